/*
 * Plays a movie clip inside a scene object, from activation to a closing click. OpenMovie creates
 * the player and a frame texture, and the texture doubles as the sign that a clip is open. Update
 * drives StepClip, which posts due cues, decodes by clip time and copies the picture over for
 * DrawFrame. When the player stops, both are dropped and StopRun leads through OnFinished to
 * ApplyClickStep, whose reactions may delete the object. A finished run may also start a pause
 * that activates the object again.
 */
#include "scene/objects/TVideoObject.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdlib>

#include "app/AppGlobals.h"
#include "app/StringHelpers.h"
#include "app/TBaseBuffer.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "gfx/DrawState.h"
#include "gfx/RandomFloat.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"
#include "scene/SceneEvent.h"
#include "scene/TExecuter.h"
#include "scene/TObjectListener.h"
#include "scene/objects/TObjectRecordGuard.h"

namespace {
constexpr int kStreamingTexture = 1;

void Post(const char* name, const std::string& param = std::string())
{
    PostSceneEvent(SceneEvent_t(name, 0, param));
}

// A random draw over [a, b]; a range with nothing in it gives its low end.
float RandomBetween(float a, float b)
{
    return b < a ? a : RandomFloat(a, b);
}

// Keeps the low 16 bits, low byte first: 300 is written as 44 and 1.
void WriteInt16(TBaseBuffer& out, int32_t value)
{
    out.WriteByte(value & 0xFF);
    out.WriteByte((value >> 8) & 0xFF);
}

int32_t ReadInt16(TBaseBuffer& in)
{
    const int32_t low = in.ReadByte();
    const int32_t high = in.ReadByte();
    // The cast through int16_t brings the sign back, so bytes 255 and 255 give -1, which LoadState
    // can then refuse.
    return static_cast<int16_t>(static_cast<uint16_t>(low | high << 8));
}

void WriteThousandths(TBaseBuffer& out, float seconds)
{
    const double value = std::trunc(static_cast<double>(seconds) * 1000.0);
    // A time that is not finite or does not fit is stored as 0, since casting it would be
    // undefined.
    const int32_t word = std::isfinite(value) && std::fabs(value) < 2147483647.0 ? static_cast<int32_t>(value) : 0;
    for (int shift = 0; shift < 32; shift += 8) out.WriteByte((static_cast<uint32_t>(word) >> shift) & 0xFF);
}

float ReadThousandths(TBaseBuffer& in)
{
    uint32_t word = 0;
    for (int shift = 0; shift < 32; shift += 8) word |= static_cast<uint32_t>(in.ReadByte()) << shift;
    return static_cast<float>(static_cast<int32_t>(word)) / 1000.0f;
}
}  // namespace

// "a,1.5;b,3" gives two cues. A part without exactly two fields still adds a cue with its default
// values. The order of the text is kept, and PostCue depends on it.
void ParseVideoCues(std::vector<VideoCue_t>& cues, const std::string& text)
{
    cues.clear();
    if (text.empty()) return;
    std::vector<std::string> parts;
    SplitString(text.c_str(), ';', parts);
    for (const std::string& part : parts) {
        VideoCue_t cue;
        std::vector<std::string> fields;
        SplitString(part.c_str(), ',', fields);
        if (fields.size() == 2) {
            cue.mName = fields[0];
            cue.mTime = std::strtof(fields[1].c_str(), nullptr);
            if (!std::isfinite(cue.mTime)) cue.mTime = 0.0f;
        }
        cues.push_back(cue);
    }
}

TVideoObject::~TVideoObject()
{
    // The player was given this object as its listener, so it goes first, while the other members
    // still exist.
    mPlayer.reset();
    mFrameTexture.Reset();
}

bool TVideoObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mMaxActivations = GetXmlInt(element, "maxcountactive", -1);
    mLoop = GetXmlInt(element, "loop", 1);
    mWithAlpha = GetXmlBool(element, "withalpha", false);
    mStretch = GetXmlBool(element, "stretch", false);
    mFps = GetXmlFloat(element, "fps", 0.0f);
    mFirstFrameOnLoad = GetXmlBool(element, "getfirstframeonload", true);
    mHideInterface = GetXmlBool(element, "hideinterf", false);
    mRestoreInterface = GetXmlBool(element, "restoreinterf", true);
    // Without its own attribute the frame follows "hideinterf", which therefore has to be read
    // before it.
    mShowFrame = GetXmlBool(element, "showframe", mHideInterface);
    mHideFrame = GetXmlBool(element, "hideframe", true);
    mLoadIfPlayed = GetXmlBool(element, "loadifplayed", true);
    mLockLocation = GetXmlBool(element, "locklocation", false);
    mUnlockLocation = GetXmlBool(element, "unlocklocation", true);
    mRepeatTime = GetXmlFloat(element, "repeattime", 0.0f);
    mRepeatRandom = GetXmlFloat(element, "repeatrand", 0.0f);
    mCheckCoords = GetXmlBool(element, "checkcoords", false);
    ParseVideoCues(mMonologCues, GetXmlString(element, "monologs"));
    ParseVideoCues(mSoundCues, GetXmlString(element, "sounds"));
    // Without "testalpha" the threshold becomes 0, and HitTest then answers false even if
    // "checkcoords" is set.
    if (element->Attribute("testalpha"))
        mCheckCoords = true;
    else
        mAlphaThreshold = 0;
    return true;
}

void TVideoObject::OpenMovie(const std::string& name, bool stretch, int32_t loop, bool withAlpha)
{
    // An open clip is left alone, so Activate can call this after LoadResources without starting
    // the movie afresh.
    if (mFrameTexture) return;
    mPlayer = std::make_unique<TVideoWindow>();
    mPlayer->SetDataListener(this);
    mWithAlpha = withAlpha;
    mLoop = loop;
    mPlayer->SetAlphaMode(withAlpha);
    mPlayer->SetLoopLimit(loop);
    mDelayLeft = 0.0f;
    float rate = mPlayer->Open(name);
    // A rate given by the scene replaces the one the movie reports.
    if (mFps != 0.0f) rate = mFps;
    if (rate == 0.0f) {
        TLog::Instance()->Debug("Failed to initialize movie: %s", name.c_str());
        return;
    }
    // A clip that could not be read plays nothing, whatever rate the scene asks for.
    if (!mPlayer->IsPlaying()) return;
    // Seconds per picture: a rate of 25 gives 0.04.
    mFrameTime = 1.0f / rate;
    const uint32_t width = mPlayer->GetPictureWidth();
    const uint32_t height = mPlayer->GetPictureHeight();
    // A size of 0 takes the movie's own; any other size is kept, and DrawFrame scales to it when
    // stretching.
    if (mWidth == 0.0f) mWidth = static_cast<float>(width);
    if (mHeight == 0.0f) mHeight = static_cast<float>(height);
    mFrameTexture = CreateTexture(static_cast<int>(width), static_cast<int>(height), kStreamingTexture);
    if (!mFrameTexture) return;
    mStretch = stretch;
    mRunFinished = false;
}

void TVideoObject::CopyFrameFromPlayer()
{
    // The player is asked for an alpha map only when HitTest could make use of it.
    const bool buildMap = mCheckCoords && mAlphaThreshold != 0;
    if (mWithAlpha)
        mPlayer->CopyFrameAlpha(mFrameTexture, buildMap);
    else
        mPlayer->CopyFrame(mFrameTexture, buildMap);
}

void TVideoObject::ShowFirstFrame()
{
    if (!mFrameTexture || !mPlayer) return;
    if (mPlayer->DecodeUntil(0.0f)) CopyFrameFromPlayer();
}

void TVideoObject::LoadResources()
{
    // With "loadifplayed" off, a clip that has finished once is not opened here; Activate can
    // still open it.
    if (mLoadIfPlayed || !mPlayed) {
        OpenMovie(mTextureName, mStretch, mLoop, mWithAlpha);
        if (mFirstFrameOnLoad) ShowFirstFrame();
    }
    // The base method is not called, so the children have to be loaded from here.
    for (const auto& child : mChildren) child->LoadResources();
}

void TVideoObject::FreeResources()
{
    mPlayer.reset();
    mFrameTexture.Reset();
    for (const auto& child : mChildren) child->FreeResources();
}

void TVideoObject::Activate(int32_t n, int32_t x, int32_t y)
{
    TObject::Activate(n, x, y);
    // -1 means no limit. The base activation has already run when this returns.
    if (mMaxActivations != -1 && mActivations > mMaxActivations) return;
    OpenMovie(mTextureName, mStretch, mLoop, mWithAlpha);
    if (mHideInterface) Post("hideinterf");
    if (mLockLocation) Post("locklocation");
    if (mShowFrame) Post("showframe");
    mActive = true;
    mClipTime = 0.0f;
    mDelayLeft = 0.0f;
    mFrameTimer = 0.0f;
    ++mActivations;
    // Both cue lists start over, so a new activation posts them again.
    mNextMonologCue = 0;
    mNextSoundCue = 0;
}

// Posts at most one cue per call and looks only at the next one. Cues due together go out in
// successive updates, and a cue listed after a later one waits for it: with times 2 and 1, both
// come after 2 seconds.
void TVideoObject::PostCue(std::vector<VideoCue_t>& cues, int32_t& next, const char* event)
{
    if (next < 0 || next >= static_cast<int32_t>(cues.size())) return;
    const VideoCue_t& cue = cues[static_cast<size_t>(next)];
    if (cue.mTime > mClipTime) return;
    Post(event, cue.mName);
    ++next;
}

void TVideoObject::StepClip(float dt)
{
    if (!mFrameTexture || !mPlayer) return;
    mClipTime += dt;
    PostCue(mSoundCues, mNextSoundCue, "play_sound");
    PostCue(mMonologCues, mNextMonologCue, "videomonolog");
    mFrameTimer += dt;
    if (mFrameTimer < mFrameTime) return;
    // The remainder is dropped without slowing the clip, because decoding goes by mClipTime. At
    // 0.04 per picture, steps of 0.016 reach 0.048 on the third update, and the player decodes up
    // to the full clip time.
    mFrameTimer = 0.0f;
    const bool ok = mPlayer->DecodeUntil(mClipTime);
    if (mLockLocation) Post("locklocation");
    if (!ok) return;
    if (mPlayer->HasRestarted()) {
        // Only the clock goes back on a loop. The cue positions stay, so a cue already posted is
        // not repeated in the next pass.
        mClipTime = 0.0f;
        mPlayer->ClearRestarted();
    }
    if (!mPlayer->IsPlaying()) {
        // Both are dropped before StopRun, because a reaction may activate this object again and
        // OpenMovie does nothing while a texture exists. After StopRun no member may be touched,
        // as the object may be gone.
        mPlayer.reset();
        mFrameTexture.Reset();
        StopRun();
        return;
    }
    CopyFrameFromPlayer();
    mFrameShown = true;
}

void TVideoObject::StartRepeatIfDue()
{
    if (mRepeatTime <= 0.0f || mRepeatTween.mRunning || !mPlayed) return;
    // A time of 10 with a spread of 3 gives a pause between 7 and 13 seconds.
    const float pause = mRepeatTime + RandomBetween(-mRepeatRandom, mRepeatRandom);
    mRepeatTween.Start(0.0f, 1.0f, pause, true);
}

bool TVideoObject::Update(float dt)
{
    TObject::Update(dt);
    if (!mVisible) return false;
    // The end of a run may run reactions that take this object away.
    const TObjectLifeWatch alive = mReactions.Watch();
    if (mActive) {
        if (!mFrameTexture) return false;
        StepClip(dt);
        if (!alive.IsAlive()) return false;
    }
    // Tested anew rather than as an else branch, since StepClip may just have ended the run; the
    // pause then begins in the same update.
    if (!mActive) StartRepeatIfDue();
    // The tween serves as a clock: its value is not used, only the moment it ends.
    if (mRepeatTween.mRunning && mRepeatTween.Update(dt)) Activate(0, 0, 0);
    return false;
}

void TVideoObject::StopRun()
{
    mFrameShown = false;
    mRunFinished = true;
    OnFinished();
}

void TVideoObject::OnFinished()
{
    // The scene events are posted before the listener is called, as the members they depend on may
    // not exist afterwards.
    if (mHideInterface && mRestoreInterface) Post("showinterf");
    if (mLockLocation && mUnlockLocation) Post("unlocklocation");
    if (mHideFrame) Post("hideframe");
    const TObjectLifeWatch alive = mReactions.Watch();
    if (mVideoListener) mVideoListener->OnVideoFinished();
    if (!alive.IsAlive()) return;
    ApplyClickStep();
}

// The end of a run counts as a click, unless the counter has reached its limit; then the object
// stays activated without a clip.
void TVideoObject::ApplyClickStep()
{
    // A full pass raises the count twice, before and after the reactions, hence the limit less
    // one. Starting from 0 with a limit of 4, two runs pass (0 to 2, 2 to 4) and the third stops
    // here.
    if (mClickCount >= mMaxClicks - 1) return;
    ++mClickCount;
    mPlayed = true;
    mClipTime = 0.0f;
    mDelayLeft = 0.0f;
    mFrameTimer = 0.0f;
    // Cleared before the reactions, so that an activation made by one of them lasts.
    mActive = false;  // not Deactivate: the activation sounds play on
    const TObjectLifeWatch alive = mReactions.Watch();
    MarkToolUsed(mClickCount, mToolEntriesAe);
    if (!alive.IsAlive()) return;
    ApplyEventReactions(0);
    if (!alive.IsAlive()) return;
    if (mExecuter) mExecuter->OnClick(this, SceneMouseEvent_t());
    if (!alive.IsAlive()) return;
    if (mListener) mListener->OnClicked(this);
    if (!alive.IsAlive()) return;
    ++mClickCount;
}

void TVideoObject::OnLoopEnd(int32_t passes)
{
    if (mVideoListener) mVideoListener->OnVideoLoopEnd(passes);
}

bool TVideoObject::HitTest(int32_t x, int32_t y)
{
    if (!mCheckCoords || !mVisible || mAlpha <= 0.0f || mAlphaThreshold == 0) return false;
    const float left = GetX();
    const float top = GetY();
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    // The right and bottom edges are outside, so a width of 100 accepts offsets from 0 up to, but
    // not including, 100.
    if (!(left <= fx && fx < left + mWidth && top <= fy && fy < top + mHeight)) return false;
    if (!mPlayer) return false;
    float column = std::trunc(fx - left);
    float row = std::trunc(fy - top);
    if (mStretch) {
        // Maps the place on screen back to the movie's pixels: with a 320 wide picture shown 640
        // wide, column 100 becomes 50.
        column = std::trunc(static_cast<float>(mPlayer->GetPictureWidth()) * column / mWidth);
        row = std::trunc(static_cast<float>(mPlayer->GetPictureHeight()) * row / mHeight);
    }
    return mPlayer->AlphaAt(static_cast<uint32_t>(column), static_cast<uint32_t>(row)) > mAlphaThreshold;
}

void TVideoObject::DrawSelf(float alphaFactor)
{
    TObject::DrawSelf(alphaFactor);
    DrawFrame();
}

void TVideoObject::DrawFrame()
{
    if (!mVisible || !mActive || !mFrameTexture || !mPlayer || !mPlayer->IsFrameReady()) return;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // Without a stretch the picture keeps its own size whatever mWidth and mHeight say. The size
    // tests prevent a division by zero.
    if (mStretch && mPlayer->GetPictureWidth() > 0 && mPlayer->GetPictureHeight() > 0) {
        scaleX = mWidth / static_cast<float>(mPlayer->GetPictureWidth());
        scaleY = mHeight / static_cast<float>(mPlayer->GetPictureHeight());
    }
    DrawState_t state;
    state.mAlpha = mAlpha;
    state.mMatrix = Matrix3_t::Diagonal(scaleX, scaleY);
    state.mMatrix.SetTranslation(GetX() + static_cast<float>(gOffsetX), GetY() + static_cast<float>(gOffsetY));
    mFrameTexture->Draw(state);
}

void TVideoObject::SaveState(TBaseBuffer& out)
{
    // LoadState reads the fields in this same order, so a change here needs the same change there
    // and in its byte count.
    TObject::SaveState(out);
    out.WriteByte(mReservedFlag ? 1 : 0);
    out.WriteByte(mRunFinished ? 1 : 0);
    out.WriteByte(mPlayed ? 1 : 0);
    WriteInt16(out, mActivations);
    WriteInt16(out, mNextMonologCue);
    WriteInt16(out, mNextSoundCue);
    WriteThousandths(out, mClipTime);
    WriteThousandths(out, mFrameTimer);
    WriteThousandths(out, mFrameTime);
    mRepeatTween.Save(out);
}

bool TVideoObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    // Three flag bytes, three 16-bit numbers and three 32-bit times, followed by the tween.
    const bool whole = TObject::LoadState(in) && in.GetBytesLeft() >= 3 + 6 + 12 + IncValue_t::kSavedBytes;
    const bool reserved = in.ReadByte() != 0;
    const bool finished = in.ReadByte() != 0;
    const bool played = in.ReadByte() != 0;
    const int32_t activations = ReadInt16(in);
    const int32_t monolog = ReadInt16(in);
    const int32_t sound = ReadInt16(in);
    const float clipTime = ReadThousandths(in);
    const float frameTimer = ReadThousandths(in);
    const float frameTime = ReadThousandths(in);
    // Loaded into a copy, so a refused record leaves the running tween as it was. The other fields
    // wait in locals for the same reason.
    IncValue_t repeat = mRepeatTween;
    const bool tween = repeat.Load(in);
    if (!whole || !tween || activations < 0 || monolog < 0 || sound < 0) {
        before.Restore();
        return false;
    }
    mReservedFlag = reserved;
    mRunFinished = finished;
    mPlayed = played;
    mActivations = activations;
    mNextMonologCue = monolog;
    mNextSoundCue = sound;
    mClipTime = clipTime;
    mFrameTimer = frameTimer;
    mFrameTime = frameTime;
    mRepeatTween = repeat;
    return true;
}
