/*
 * Moves a value from a to b to c and back in four phases of equal length, each run by the same
 * tween. Start builds the list of segments and begins the first; Update lets the start delay pass,
 * then advances either the tween or the pause between phases. Save and Load carry the segments and
 * the tween too, so a loaded pulse goes on in mid-phase without Start.
 */
#include "gfx/PulseValue.h"

#include <cmath>

#include "app/TBaseBuffer.h"
#include "app/TLog.h"

void PulseValue_t::Start(float a, float b, float c, float phaseTime)
{
    mA = a;
    mB = b;
    mC = c;
    mPhaseTime = phaseTime;
    mSegments = {{a, b}, {b, c}, {c, b}, {b, a}};
    mPhase = 0;
    mCycles = 0;
    mFinished = false;
    mState = kPlaying;
    mPauseElapsed = 0.0f;
    mActive = true;
    // Last, because it reads the segments, phase and phase time set above.
    StartPhase();
}

void PulseValue_t::StartPhase()
{
    if (mPhase < 0 || mPhase >= static_cast<int32_t>(mSegments.size())) {
        // Only a damaged saved state gets here: stop where the value is rather than index past the list.
        static bool logged = false;
        if (!logged) TLog::Instance()->Write("pulse phase %d outside its %d segments", mPhase, int(mSegments.size()));
        logged = true;
        mFinished = true;
        mActive = false;
        return;
    }
    const auto& segment = mSegments[static_cast<size_t>(mPhase)];
    mTween.Start(segment.first, segment.second, mPhaseTime, true);
}

bool PulseValue_t::Update(float dt)
{
    if (mFinished) return true;
    if (!ConsumeStartDelay(mStartDelay, dt)) return false;
    if (mState == kWaiting) {
        mPauseElapsed += dt;
        if (mPauseElapsed >= mPauseTime) {
            mPauseElapsed = 0.0f;
            mState = kPlaying;
            StartPhase();
        }
        return mFinished;
    }
    if (mTween.Update(dt) && mState == kPlaying) {
        // The phase advances before any pause, so StartPhase finds the next one when the pause
        // ends.
        if (++mPhase >= 4) {
            ++mCycles;
            mPhase = 0;
        }
        // A repeat count of 2 ends after eight phases, -1 never; stopping at the peak ends after
        // two, with the value at c.
        if ((mRepeat != -1 && mCycles == mRepeat && mPhase == 0) || (mStopAtPeak && mPhase == 2)) {
            mFinished = true;
            mActive = false;
            return true;
        }
        if (mPauseTime == 0.0f) {
            StartPhase();
        } else {
            mPauseElapsed = 0.0f;
            mState = kWaiting;
        }
    }
    return mFinished;
}

bool PulseValue_t::Load(TBaseBuffer& in)
{
    // Measured before the first read: ten four-byte fields, the segment count and two flags.
    const bool whole = in.GetBytesLeft() >= 11 * 4 + 2;
    mPhase = in.ReadInt32();
    mCycles = in.ReadInt32();
    mRepeat = in.ReadInt32();
    mA = in.ReadFloat();
    mC = in.ReadFloat();
    mB = in.ReadFloat();
    mState = in.ReadInt32();
    mPauseElapsed = in.ReadFloat();
    mPhaseTime = in.ReadFloat();
    mPauseTime = in.ReadFloat();
    mFinished = in.ReadBool();
    mStopAtPeak = in.ReadBool();
    // The tween loads first in the condition, so its bytes are consumed even when the data is
    // short.
    bool ok = mTween.Load(in) && whole;
    int32_t count = in.ReadInt32();
    mSegments.clear();
    if (count < 0) count = 0;
    // A segment takes 8 bytes: with 20 left, a count of 5 is cut to 2 and the load reports
    // failure.
    if (static_cast<size_t>(count) > in.GetBytesLeft() / 8) {
        count = static_cast<int32_t>(in.GetBytesLeft() / 8);
        ok = false;
    }
    for (int32_t i = 0; i < count; ++i) {
        // Read on its own line because C++ does not fix the order in which arguments are
        // evaluated.
        const float from = in.ReadFloat();
        mSegments.emplace_back(from, in.ReadFloat());
    }
    return ok;
}

// The order, with mC ahead of mB, has to match Load exactly.
void PulseValue_t::Save(TBaseBuffer& out) const
{
    out.WriteInt32(mPhase);
    out.WriteInt32(mCycles);
    out.WriteInt32(mRepeat);
    out.WriteFloat(mA);
    out.WriteFloat(mC);
    out.WriteFloat(mB);
    out.WriteInt32(mState);
    out.WriteFloat(mPauseElapsed);
    out.WriteFloat(mPhaseTime);
    out.WriteFloat(mPauseTime);
    out.WriteBool(mFinished);
    out.WriteBool(mStopAtPeak);
    mTween.Save(out);
    out.WriteInt32(static_cast<int32_t>(mSegments.size()));
    for (const auto& segment : mSegments) {
        out.WriteFloat(segment.first);
        out.WriteFloat(segment.second);
    }
}
