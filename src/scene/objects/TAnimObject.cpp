/*
 * Turns the scene file's settings into a sheet animation plus a script of pauses and moves, and
 * steps both from Update. One script entry runs in order: NextMoveEntry draws its pause, EndPause
 * hands its line to StartLineMove, and UpdateLineMove is called until it returns false. mPausing
 * and mMoving tell which half is running and mIndex names the entry, so these three must agree
 * with each other and with mEntries. A saved state is checked against the loaded script, so Load
 * has to come before LoadState.
 */
#include "scene/objects/TAnimObject.h"

#include <cmath>

#include "app/TBaseBuffer.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "common/Saturate.h"
#include "gfx/RandomFloat.h"
#include "scene/objects/TObjectRecordGuard.h"

namespace {
// A time that is not a number would make the frame image's place one: 0 instead, with a line.
float ReadFiniteSeconds(const TiXmlElement* element, const char* key, const std::string& object)
{
    const float value = GetXmlFloat(element, key, 0.0f);
    // Infinities are turned away here too, not only NaN.
    if (std::isfinite(value)) return value;
    TLog::Instance()->Write("animation object %s: \"%s\" is not a number, 0 is used", object.c_str(), key);
    return 0.0f;
}

constexpr size_t kScriptStateBytes = 2 + 4;  // index, then four flags
}  // namespace

TAnimObject::~TAnimObject() = default;

bool TAnimObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mPlaying = GetXmlBool(element, "play", false);
    const std::string name = folder + GetXmlString(element, "filename");
    const int32_t frameWidth = GetXmlInt(element, "cadr_width", -1);
    const int32_t frameHeight = GetXmlInt(element, "cadr_height", -1);
    const int32_t frames = GrantFrames(mFrameImage.mFrames.size(), GetXmlInt(element, "frames", -1));
    const float speed = ReadFiniteSeconds(element, "speed", mName);
    mFrameImage.mSheetWidth = GetXmlInt(element, "tw", 0);
    mFrameImage.mSheetHeight = GetXmlInt(element, "th", 0);
    mFrameImage.mFileName = name;
    mFrameImage.SetFrames(speed, frames, frameWidth, frameHeight);
    // The frame image starts on whole pixels, cut toward zero: 10.7 becomes 10 and -10.7 becomes
    // -10.
    mFrameImage.mImage.SetPosition(std::trunc(GetX()), std::trunc(GetY()));
    mFrameImage.SetScale(mScaleX);
    mFrameImage.SetVisible(mVisible);
    // A "test" object is active, so it is updated and drawn, but its frames are neither played nor
    // stopped here and "play" is overruled.
    if (GetXmlBool(element, "test", false)) {
        mPlaying = false;
        mActive = true;
    } else {
        mFrameImage.Play(-1);
        if (!mPlaying) mFrameImage.Stop();
    }
    // This comes after the frame image has its position, because a first entry with "sflp" takes
    // that position as its start.
    LoadMoveScript(element);
    StartMoveScript();
    return true;
}

void TAnimObject::LoadMoveScript(const TiXmlElement* element)
{
    for (const TiXmlElement* child = element->FirstChildElement("movedat"); child;
         child = child->NextSiblingElement("movedat")) {
        auto entry = std::make_unique<MoveEntry_t>();
        entry->mPause = ReadFiniteSeconds(child, "pause", mName);
        entry->mDiff = ReadFiniteSeconds(child, "diff", mName);
        // "sflp" chains an entry to the one before it: if that one ends at (120, 40), this one
        // starts at (120, 40) and its own "startX" and "startY" are not read. The order of the
        // entries in the file therefore matters.
        if (GetXmlBool(child, "sflp", false)) {
            // The previous entry's end, or where the frame image stands for the first.
            const MoveEntry_t* last = mEntries.empty() ? nullptr : mEntries.back().get();
            entry->mStartX = last ? last->mEndX : SaturateToInt32(mFrameImage.mImage.GetX());
            entry->mStartY = last ? last->mEndY : SaturateToInt32(mFrameImage.mImage.GetY());
        } else {
            entry->mStartX = GetXmlInt(child, "startX", 0);
            entry->mStartY = GetXmlInt(child, "startY", 0);
        }
        entry->mEndX = GetXmlInt(child, "endX", 0);
        entry->mEndY = GetXmlInt(child, "endY", 0);
        entry->mTime = ReadFiniteSeconds(child, "time", mName);
        entry->mDontMove = GetXmlBool(child, "dont_move", true);
        mEntries.push_back(std::move(entry));
    }
}

void TAnimObject::StartMoveScript()
{
    // A script already in a pause or a move is left alone, so calling this again does not throw it
    // back to its first entry.
    if (mEntries.empty() || mMoving || mPausing) return;
    mIndex = -1;
    NextMoveEntry();
}

// The script repeats for ever: after the last entry comes the first again.
void TAnimObject::NextMoveEntry()
{
    if (mEntries.empty()) return;
    mPausing = true;
    // With three entries, -1 leads to 0, 0 to 1 and 2 back to 0; an index below -1 also leads to
    // 0.
    mIndex = mIndex + 1 >= static_cast<int32_t>(mEntries.size()) || mIndex < -1 ? 0 : mIndex + 1;
    const MoveEntry_t& entry = *mEntries[static_cast<size_t>(mIndex)];
    // The draw can fall below zero when the spread is larger than the mean, and the absolute value
    // keeps the pause a valid length: a pause of 1 with a diff of 3 draws from -2 to 4, and -2
    // then waits 2 seconds.
    mPauseTimer.StartUnit(std::fabs(RandomFloat(entry.mPause - entry.mDiff, entry.mPause + entry.mDiff)));
    if (entry.mDontMove) StopAnimation();
}

void TAnimObject::EndPause()
{
    // mIndex must name an entry here. NextMoveEntry sees to that for a running script, and
    // ReadAnimState refuses a record that is pausing at -1.
    const MoveEntry_t& entry = *mEntries[static_cast<size_t>(mIndex)];
    mMoving = true;
    mPausing = false;
    // This undoes the stop made when the pause began. Restart also sets mPlaying, so the frames
    // run from here on even if the object was loaded with "play" off.
    if (entry.mDontMove) Restart();
    StartLineMove(entry.mStartX, entry.mStartY, entry.mEndX, entry.mEndY, entry.mTime);
}

bool TAnimObject::Update(float dt)
{
    // While the object is inactive nothing advances, the pause timer included, so a script goes on
    // from the same point once the object is active again.
    if (!mActive) return false;
    if (mPausing && mPauseTimer.Update(dt)) EndPause();
    // A pause that ends on the line above gets its first move step in this same call, with the
    // whole dt. The base UpdateLineMove returns false, which clears mMoving at once.
    if (mMoving) mMoving = UpdateLineMove(dt);
    mFrameImage.Update(dt);
    return false;
}

void TAnimObject::DrawAnimation()
{
    if (mActive) mFrameImage.Draw(1.0f);
}

void TAnimObject::Restart()
{
    mPlaying = true;
    mFrameImage.Play(-1);
}

void TAnimObject::StopAnimation()
{
    mPlaying = false;
    mFrameImage.Stop();
}

void TAnimObject::SetVisible(bool visible)
{
    TObject::SetVisible(visible);
    mFrameImage.SetVisible(visible);
}

// Swaps in another sheet: the old texture is freed first, then the new name and frame layout are
// stored, from which LoadResources sets the texture and builds the frames.
void TAnimObject::SetAnimation(const std::string& name, int32_t frames, float speed, int32_t frameWidth,
                               int32_t frameHeight)
{
    mFrameImage.mImage.FreeTexture();
    mFrameImage.mFileName = name;
    mFrameImage.SetFrames(speed, GrantFrames(mFrameImage.mFrames.size(), frames), frameWidth, frameHeight);
}

void TAnimObject::SetAnimationPos(int32_t x, int32_t y)
{
    mFrameImage.mImage.SetPosition(static_cast<float>(x), static_cast<float>(y));
}

// Ends a pause or a move but keeps mIndex, so GetIndex still tells which entry was reached.
void TAnimObject::StopMoving()
{
    mMoving = false;
    mPausing = false;
}

void TAnimObject::ResetMoveScript()
{
    // The flags must be cleared as well as the index: StartMoveScript refuses to begin while
    // either of them is set.
    StopMoving();
    mIndex = -1;
}

// Replaces the base activation instead of extending it. The script's flags and index are not
// touched, so activating does not rewind the script.
void TAnimObject::Activate(int32_t n, int32_t x, int32_t y)
{
    mActive = true;
    Restart();
}

void TAnimObject::LoadResources()
{
    mFrameImage.mImage.SetTexture(mFrameImage.mFileName);
    // Builds as many frames as the image already holds, then selects the current frame again, so
    // reloading the resources does not send the animation back to its first frame.
    mFrameImage.BuildFrames(static_cast<int32_t>(mFrameImage.mFrames.size()));
    mFrameImage.SetFrame(mFrameImage.mFrame);
}

void TAnimObject::FreeResources()
{
    mFrameImage.mImage.FreeTexture();
}

void TAnimObject::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    // ReadAnimState reads these fields in the same order, and kScriptStateBytes counts them: two
    // bytes for the index and one for each flag. A change here has to be made in all three places.
    out.WriteInt16(mIndex);
    out.WriteBool(mPlaying);
    out.WriteBool(mMoving);
    out.WriteBool(mPausing);
    out.WriteBool(mActive);
}

// Sets the fields and brings the frame image in line with mPlaying. It serves both a newly read
// state and the return to the old one when LoadState fails.
void TAnimObject::ApplyAnimState(const AnimState_t& state)
{
    mIndex = state.mIndex;
    mPlaying = state.mPlaying;
    mMoving = state.mMoving;
    mPausing = state.mPausing;
    mActive = state.mActive;
    if (mPlaying)
        mFrameImage.Play(-1);
    else
        mFrameImage.Stop();
}

// An index outside the script, or a pause or move without an entry, would read past the entries.
bool TAnimObject::ReadAnimState(TBaseBuffer& in)
{
    // The object's own record comes first in the buffer, so the bytes left are counted after it
    // has been read.
    if (!TObject::LoadState(in) || in.GetBytesLeft() < kScriptStateBytes) return false;
    AnimState_t state;
    state.mIndex = in.ReadInt16();
    state.mPlaying = in.ReadBool();
    state.mMoving = in.ReadBool();
    state.mPausing = in.ReadBool();
    state.mActive = in.ReadBool();
    // With three entries the indexes -1 to 2 pass, but -1 only for a script that is neither moving
    // nor pausing, since EndPause uses the index to pick an entry.
    const bool inScript = state.mIndex >= -1 && state.mIndex < static_cast<int32_t>(mEntries.size());
    const bool busy = state.mMoving || state.mPausing;
    if (!inScript || (busy && state.mIndex < 0)) {
        TLog::Instance()->Write("animation object %s: saved entry %d is not in its script of %d", mName.c_str(),
                                state.mIndex, static_cast<int>(mEntries.size()));
        return false;
    }
    ApplyAnimState(state);
    return true;
}

bool TAnimObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    // Both copies are taken before anything is read, because TObject::LoadState runs before the
    // script's fields are checked. The guard covers the object's record, and this one the five
    // script fields.
    const AnimState_t kept = CaptureAnimState();
    if (ReadAnimState(in)) return true;
    before.Restore();
    ApplyAnimState(kept);
    return false;
}
