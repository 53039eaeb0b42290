/*
 * Cuts a sheet into frame rectangles and steps through them by elapsed time. Load and SetFrames
 * build mFrames and leave the animation stopped; Play rewinds and starts it. Update then spends
 * the elapsed time in calls of AdvanceFrame, which counts passes and tells the listener, and
 * ApplyFrame hands the rectangle of mFrame to the image. ApplyFrame checks its index against
 * mFrames, so an index without a rectangle leaves the picture as it was.
 */
#include "gfx/TCadrImage.h"

#include <algorithm>

#include "app/TBaseBuffer.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "gfx/TTexture.h"

namespace {
constexpr int32_t kMaxFrames = 65536;          // more than any sheet holds; guards memory against bad data
constexpr int kMaxFrameStepsPerUpdate = 4096;  // a stall of minutes does not spin through every frame
// One byte for the playing flag and four for each of the other four fields, 17 in all; it must
// change together with SaveState and ReadCadrState.
constexpr size_t kCadrStateBytes = 1 + 4 * 4;
// Frame and sheet sizes beyond any texture are cut there, so that a frame's place in the sheet
// (size times row, up to kMaxFrames rows) cannot overflow.
constexpr int32_t kMaxSheetSide = 1 << 14;

int32_t ReadSheetSize(const TiXmlElement* element, const char* name)
{
    return std::clamp(GetXmlInt(element, name, 0), -kMaxSheetSide, kMaxSheetSide);
}
}  // namespace

void TCadrImage::SetAngle(float angle)
{
    mImage.SetAngle(angle);
    const DrawState_t& s = mImage.mDrawState;
    // The centre is counted from the texture's corner and cut to whole pixels: a frame 65 wide at
    // x 130 gives 162. Without a source rectangle only the angle is set.
    if (s.mSrcW > 0.0f)
        mImage.SetCustomCenter(static_cast<float>(static_cast<int>(s.mSrcW * 0.5f + s.mSrcX)),
                               static_cast<float>(static_cast<int>(s.mSrcH * 0.5f + s.mSrcY)));
}

void TCadrImage::Load(const TiXmlElement* element, bool loadTexture, const std::string& folder)
{
    const std::string file = GetXmlAttr(element, "filename");
    const int32_t x = GetXmlInt(element, "x", 0);
    const int32_t y = GetXmlInt(element, "y", 0);
    const int32_t frames = GetXmlInt(element, "frames", 0);
    const float speed = GetXmlFloat(element, "speed", 0.0f);
    const int32_t frameWidth = ReadSheetSize(element, "cadrw");
    const int32_t frameHeight = ReadSheetSize(element, "cadrh");
    mSheetWidth = ReadSheetSize(element, "tw");
    mSheetHeight = ReadSheetSize(element, "th");
    int32_t startFrame = GetXmlInt(element, "startcadr", 0);
    mImage.SetPosition(static_cast<float>(x), static_cast<float>(y), false);
    mFileName = folder + file;
    // Loaded before SetFrames, because GetFrameRect prefers the real texture's width to the "tw"
    // attribute when it counts columns.
    if (loadTexture) mImage.SetTexture(mFileName);
    // Zero is let through unchecked, so an element with no frames at all is not reported.
    if (startFrame != 0 && (startFrame < 0 || startFrame >= frames)) {
        TLog::Instance()->Write("frame animation %s: startcadr %d is not one of its %d frames, 0 used",
                                mFileName.c_str(), startFrame, frames);
        startFrame = 0;
    }
    // Must be set before SetFrames, which takes its first frame from here.
    mStartFrame = startFrame;
    SetFrames(speed, frames, frameWidth, frameHeight);
    ApplyFrame(mFrame);
    mImage.SetBlendMode(GetXmlBool(element, "additive", false) ? kBlendAdd : kBlendAlpha);
    const float scale = GetXmlFloat(element, "scale", 1.0f);
    // A scale of 0 is the switch to separate factors; a missing scale counts as 1, so "scalex" and
    // "scaley" are read only beside an explicit 0.
    if (scale == 0.0f)
        mImage.SetScale(GetXmlFloat(element, "scalex", 1.0f), GetXmlFloat(element, "scaley", 1.0f));
    else
        mImage.SetScale(scale);
    mImage.SetAngle(DegToRad(GetXmlFloat(element, "angle", 0.0f)));
    const int32_t centerX = GetXmlInt(element, "centerx", 0);
    const int32_t centerY = GetXmlInt(element, "centery", 0);
    if (centerX > 0 || centerY > 0) mImage.SetCustomCenter(static_cast<float>(centerX), static_cast<float>(centerY));
}

void TCadrImage::SetFrames(float speed, int32_t count, int32_t frameWidth, int32_t frameHeight)
{
    mFrame = mStartFrame;
    // Sizes from any caller are cut like those of the file, so a frame's place cannot overflow.
    mFrameWidth = std::clamp(frameWidth, -kMaxSheetSide, kMaxSheetSide);
    mFrameHeight = std::clamp(frameHeight, -kMaxSheetSide, kMaxSheetSide);
    mFrameCount = count;
    mSpeed = speed;
    mElapsed = 0.0f;
    mPlaying = false;
    mFinished = false;
    BuildFrames(count);
    if (!mFrames.empty()) ApplyFrame(mFrame);
}

Rect_t TCadrImage::GetFrameRect(int32_t index)
{
    // Returns before the divisions below, which a zero frame width would break.
    if (mFrameWidth == 0 || mFrameHeight == 0) return Rect_t{0, 0, mFrameWidth, mFrameHeight};
    const int32_t sheetWidth =
        std::clamp(mImage.mTexture && mImage.mTexture->GetWidth() > 0 ? mImage.mTexture->GetWidth() : mSheetWidth,
                   -kMaxSheetSide, kMaxSheetSide);
    int32_t columns = sheetWidth / mFrameWidth;
    if (columns < 1) columns = 1;  // a sheet narrower than a frame is one column
    // Frames run left to right, then down. A sheet 512 wide with frames 100 wide has 5 columns, so
    // index 7 lies in column 2 of row 1, at x 200 and y one frame height.
    return Rect_t{mFrameWidth * (index % columns), mFrameHeight * (index / columns), mFrameWidth, mFrameHeight};
}

void TCadrImage::BuildFrames(int32_t count)
{
    mFrames.clear();
    if (count > kMaxFrames) {
        TLog::Instance()->Write("frame animation %s: %d frames, only the first %d kept", NameForLog(), count,
                                kMaxFrames);
        count = kMaxFrames;
    }
    for (int32_t i = 0; i < count; ++i) mFrames.push_back(GetFrameRect(i));
}

void TCadrImage::SetFrame(int32_t index)
{
    mFrame = index;
    if (mFrames.empty()) BuildFrames(mFrameCount);
    ApplyFrame(index);
}

void TCadrImage::ApplyFrame(int32_t index)
{
    if (!IsFrameIndex(index)) return;
    const Rect_t& r = mFrames[static_cast<size_t>(index)];
    mImage.SetSourceRect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                         static_cast<float>(r.h));
}

void TCadrImage::Play(int32_t loops)
{
    if (mFrames.empty()) return;
    mFinished = false;
    // Only the first pass starts at mStartFrame; AdvanceFrame starts the later ones at 0.
    mFrame = mStartFrame;
    mElapsed = 0.0f;
    ApplyFrame(mFrame);
    mLoops = loops;
    mLoopsDone = 0;
    mPlaying = true;
}

// Steps mFrame and handles the end of a pass. With mLoops 2 the first end leaves mLoopsDone at 1
// and answers true; the second stops the animation and answers false.
bool TCadrImage::AdvanceFrame()
{
    if (++mFrame < mFrameCount) return true;
    if (mLoops == -1) {
        // The listener runs before mFrame is reset, so a frame it sets is overwritten, but a Stop
        // from it holds and ends the loop in Update.
        if (mListener) mListener->OnLoopEnd(this);
        mFrame = 0;
        return true;
    }
    if (mListener) mListener->OnLoopEnd(this);
    const bool last = ++mLoopsDone == mLoops;
    if (last) {
        mLoopsDone = 0;
        mPlaying = false;
        mFinished = true;
    }
    // Only the end of the last pass holds the last frame: an earlier pass starts again from the first.
    mFrame = last && mStayOnLastFrame ? mFrameCount - 1 : 0;
    return !last;
}

bool TCadrImage::Update(float dt)
{
    if (!mPlaying) return true;
    mElapsed += dt;
    if (mElapsed < mSpeed) return false;
    // Written as a negation so that a NaN speed takes this branch too, as zero and negative ones
    // do.
    if (!(mSpeed > 0.0f)) {
        // No time per frame: one frame per update.
        mElapsed = 0.0f;
        AdvanceFrame();
    } else {
        // At 0.1 seconds per frame, 0.35 elapsed moves three frames and keeps about 0.05 for the
        // next update. mPlaying is tested on each step because the last pass or the listener may
        // stop the animation midway.
        for (int steps = 0; mPlaying && mElapsed >= mSpeed; ++steps) {
            if (steps == kMaxFrameStepsPerUpdate) {
                // The backlog is dropped, or the next update would go on working it off.
                mElapsed = 0.0f;
                break;
            }
            mElapsed -= mSpeed;
            AdvanceFrame();
        }
        if (!mPlaying) mElapsed = 0.0f;
    }
    ApplyFrame(mFrame);
    // The update that ends the last pass still answers false; the one after it answers true.
    return false;
}

void TCadrImage::SaveState(TBaseBuffer& stream) const
{
    stream.WriteBool(mPlaying);
    stream.WriteFloat(mElapsed);
    stream.WriteInt32(mFrame);
    stream.WriteInt32(mLoopsDone);
    stream.WriteInt32(mLoops);
}

// Fills only the given struct, so that a caller can refuse the values before the animation is
// touched.
bool TCadrImage::ReadCadrState(TBaseBuffer& stream, CadrState_t& state)
{
    // Measured before the reads, which use the bytes up.
    const bool whole = stream.GetBytesLeft() >= kCadrStateBytes;
    state.mPlaying = stream.ReadBool();
    state.mElapsed = stream.ReadFloat();
    state.mFrame = stream.ReadInt32();
    state.mLoopsDone = stream.ReadInt32();
    state.mLoops = stream.ReadInt32();
    return whole;
}

// Takes the values unchecked; LoadState tests the frame index first.
void TCadrImage::ApplyCadrState(const CadrState_t& state)
{
    mPlaying = state.mPlaying;
    mElapsed = state.mElapsed;
    mFrame = state.mFrame;
    mLoopsDone = state.mLoopsDone;
    mLoops = state.mLoops;
    // A stopped animation gets its fields back but keeps the picture it was showing.
    if (mPlaying) ApplyFrame(mFrame);
}

bool TCadrImage::LoadState(TBaseBuffer& stream)
{
    CadrState_t state;
    if (!ReadCadrState(stream, state)) {
        TLog::Instance()->Write("frame animation %s: saved state is cut short, not loaded", NameForLog());
        return false;
    }
    // Frame 0 is accepted without any frames, since that is what an animation not yet set up
    // saves.
    if (!IsFrameIndex(state.mFrame) && !(state.mFrame == 0 && mFrames.empty())) {
        TLog::Instance()->Write("frame animation %s: saved frame %d is not one of its %d frames, not loaded",
                                NameForLog(), state.mFrame, static_cast<int>(mFrames.size()));
        return false;
    }
    ApplyCadrState(state);
    return true;
}
