/*
 * Steps a frame animation by a list of times read from XML, each time saying how long one frame
 * stays up. Play shows frame 0 and starts the timer; each Update then spends its time on the timer
 * and, whenever that runs out, lets NextFrame move on. The position in the times and the shown
 * frame are separate counters, both saved after the base state. LoadTimes must come before Play,
 * which does nothing without times.
 */
#include "gfx/TTimeCadrImage.h"

#include <cstdlib>
#include <string>

#include "app/TBaseBuffer.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"

namespace {
// Two integers, a flag and an integer, 13 bytes: must match what SaveState writes after the base
// state.
constexpr size_t kTimedStateBytes = 4 + 4 + 1 + 4;
// Bounds the catch-up after a long update: 10 s over frames of 0.001 s would take 10000 steps, so
// it stops at 4096 and drops the rest.
constexpr int kMaxFrameStepsPerUpdate = 4096;
}  // namespace

void TTimeCadrImage::LoadTimes(const TiXmlElement* element)
{
    std::vector<std::string> pieces;
    GetXmlStringList(element, "ctime", ',', pieces);
    // Text that is no number becomes 0, a frame shown for one update.
    for (const std::string& piece : pieces) mFrameTimes.push_back(static_cast<float>(atof(piece.c_str())));
    mTimeIndex = 0;
}

void TTimeCadrImage::Play(int32_t loops)
{
    if (mFrameTimes.empty()) {
        if (!mLoggedNoTimes)
            TLog::Instance()->Write("frame animation %s has no frame times (\"ctime\"): not played", NameForLog());
        mLoggedNoTimes = true;
        return;
    }
    mTimeIndex = 0;
    mLoopsLeft = loops;
    mTimedPlaying = true;
    // A replay starts from the first frame, not from where the last run stopped.
    mTimedFrame = 0;
    SetFrame(0);
    const float t = mFrameTimes.front();
    if (t > 0.0f) mTimer.Start(t);
}

// True when the last loop ends. Loops are counted by the times, not the frames: with 3 times and 5
// frames, the second loop opens on frame 3.
bool TTimeCadrImage::NextFrame()
{
    ++mTimeIndex;
    if (mTimeIndex >= static_cast<int32_t>(mFrameTimes.size())) {
        if (mLoopsLeft != -1) {
            if (mLoopsLeft-- == 1) {
                Stop();
                return true;
            }
        }
        mTimeIndex = 0;
    }
    ++mTimedFrame;
    if (mTimedFrame >= FrameCount()) mTimedFrame = 0;
    SetFrame(mTimedFrame);
    return false;
}

bool TTimeCadrImage::Update(float dt)
{
    if (!mTimedPlaying) return true;
    float carry = dt;  // time of this update not yet spent on a frame
    for (int steps = 0; steps < kMaxFrameStepsPerUpdate; ++steps) {
        if (mTimer.IsRunning()) {
            // Worked out before the timer moves: 0.08 elapsed of 0.1 plus 0.05 leaves 0.03 for the
            // next frame, so slow updates don't stretch the animation.
            const float over = mTimer.GetElapsed() + carry - mTimer.GetDuration();
            if (!mTimer.Update(carry)) return false;
            carry = over > 0.0f ? over : 0.0f;
        } else {
            carry = steps == 0 ? carry : 0.0f;
        }
        if (NextFrame()) return true;
        // Index 0 is no valid position in an empty list.
        if (mFrameTimes.empty()) return false;
        const float t = mFrameTimes[static_cast<size_t>(mTimeIndex)];
        if (!(t > 0.0f)) return false;  // shown for this one update; the next moves on at once
        mTimer.Start(t);
        if (carry <= 0.0f) return false;
    }
    return false;
}

void TTimeCadrImage::SaveState(TBaseBuffer& stream) const
{
    TCadrImage::SaveState(stream);
    stream.WriteInt32(mTimedFrame);
    stream.WriteInt32(mLoopsLeft);
    stream.WriteBool(mTimedPlaying);
    stream.WriteInt32(mTimeIndex);
}

bool TTimeCadrImage::LoadState(TBaseBuffer& stream)
{
    CadrState_t base;
    const bool baseWhole = ReadCadrState(stream, base);
    // Measured before the reads below use the bytes up.
    const bool whole = baseWhole && stream.GetBytesLeft() >= kTimedStateBytes;
    const int32_t timedFrame = stream.ReadInt32();
    const int32_t loopsLeft = stream.ReadInt32();
    const bool timedPlaying = stream.ReadBool();
    const int32_t timeIndex = stream.ReadInt32();
    if (!whole) {
        TLog::Instance()->Write("frame animation %s: saved state is cut short, not loaded", NameForLog());
        return false;
    }
    const bool frameOk = IsFrameIndex(timedFrame) || (timedFrame == 0 && mFrames.empty());
    const bool timeOk = timeIndex >= 0 && (timeIndex < static_cast<int32_t>(mFrameTimes.size()) || timeIndex == 0);
    const bool baseOk = IsFrameIndex(base.mFrame) || (base.mFrame == 0 && mFrames.empty());
    if (!frameOk || !timeOk || !baseOk) {
        TLog::Instance()->Write("frame animation %s: saved frame %d or time %d is not in its %d frames and %d times, "
                                "not loaded",
                                NameForLog(), timedFrame, timeIndex, static_cast<int>(mFrames.size()),
                                static_cast<int>(mFrameTimes.size()));
        return false;
    }
    // Nothing is applied until every check has passed, so a refused state leaves the current
    // playback as it was.
    ApplyCadrState(base);
    mTimedFrame = timedFrame;
    mLoopsLeft = loopsLeft;
    mTimedPlaying = timedPlaying;
    mTimeIndex = timeIndex;
    if (mTimedPlaying) {
        SetFrame(mTimedFrame);
        // The time of the frame shown, as stored at its position in the list.
        if (mTimedFrame < static_cast<int32_t>(mFrameTimes.size()) &&
            mFrameTimes[static_cast<size_t>(mTimedFrame)] > 0.0f)
            mTimer.Start(mFrameTimes[static_cast<size_t>(mTimedFrame)]);
    }
    return true;
}
