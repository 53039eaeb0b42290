/*
 * Turns the 0 to 1 progress of mMove into a point between the start and end of the current
 * segment. MoveTo sets up one segment, and StartPath, Restart and Update feed it from mWaypoints.
 * Update spends the start delay, then the move, then the pause, before it takes the next waypoint
 * or reports the end.
 */
#include "gfx/LineMover.h"

#include <cmath>

#include "app/TBaseBuffer.h"

void LineMover_t::SetPosition(int32_t x, int32_t y)
{
    mStartX = mEndX = mCurrentX = static_cast<float>(x);
    mStartY = mEndY = mCurrentY = static_cast<float>(y);
    mFinished = false;
    mActive = false;
    mIndex = 0;
    mMove.SetValue(0.0f);
}

void LineMover_t::MoveTo(float startX, float startY, float endX, float endY, float duration, float pause, int32_t index,
                         bool append)
{
    mStartX = mCurrentX = startX;
    mStartY = mCurrentY = startY;
    mEndX = endX;
    mEndY = endY;
    mDuration = duration;
    mFinished = false;
    mActive = true;
    mMove.StartUnit(duration);
    // SetValue leaves mPause not running, so Update goes past the pause in the very step that
    // arrives.
    if (pause != 0.0f)
        mPause.StartUnit(pause);
    else
        mPause.SetValue(0.0f);
    mIndex = index;
    if (append) mWaypoints.push_back({startX, startY, endX, endY, duration, pause});
}

void LineMover_t::StartPath(const std::vector<LineMoverWaypoint_t>& waypoints, float startDelay)
{
    mWaypoints = waypoints;
    mStartDelay = startDelay;
    mIndex = 0;
    if (!mWaypoints.empty()) {
        const LineMoverWaypoint_t& w = mWaypoints.front();
        MoveTo(w.mStartX, w.mStartY, w.mEndX, w.mEndY, w.mDuration, w.mPause, 0, false);
    }
}

bool LineMover_t::Update(float dt)
{
    if (!mActive) return false;
    if (mStartDelay > 0.0f) {
        // A delay that lands exactly on 0 costs one more update.
        mStartDelay -= dt;
        // With 0.2 left and a dt of 0.5 the delay ends, and the segment still gets the whole 0.5.
        if (mStartDelay >= 0.0f) return false;
        mStartDelay = 0.0f;
    }
    // Read before mMove.Update can set mDone. With a 1 s move, a 0.5 s pause and steps of 0.5, the
    // second update arrives, and the third ends the pause and sets up the next segment.
    const bool arrivesNow = !mMove.mDone;
    mMove.Update(dt);
    mCurrentX = mStartX + (mEndX - mStartX) * mMove.mCurrent;
    mCurrentY = mStartY + (mEndY - mStartY) * mMove.mCurrent;
    if (!mMove.mDone) return false;
    // The pause begins once the point has arrived: the step that brings it there is not pause time.
    if (mPause.mRunning && (arrivesNow || !mPause.Update(dt))) return false;
    ++mIndex;
    if (mIndex >= 0 && mIndex < static_cast<int32_t>(mWaypoints.size())) {
        const LineMoverWaypoint_t& w = mWaypoints[static_cast<size_t>(mIndex)];
        // The segment is already in the list; appending it here would lengthen the path at every
        // step, and it would never end.
        MoveTo(w.mStartX, w.mStartY, w.mEndX, w.mEndY, w.mDuration, w.mPause, mIndex, false);
        return false;
    }
    mCurrentX = mEndX;
    mCurrentY = mEndY;
    mFinished = true;
    mActive = false;
    mIndex = 0;
    // Last, with the state settled, so a path the listener starts here is not overwritten.
    if (mListener) mListener->OnLineMoverFinished(this);
    return true;
}

void LineMover_t::Restart()
{
    mCurrentX = mStartX;
    mCurrentY = mStartY;
    mFinished = false;
    mActive = true;
    mIndex = 0;
    if (!mWaypoints.empty()) {
        const LineMoverWaypoint_t& w = mWaypoints.front();
        MoveTo(w.mStartX, w.mStartY, w.mEndX, w.mEndY, w.mDuration, w.mPause, 0, false);
    } else {
        mMove.StartUnit(mDuration);
    }
}

bool LineMover_t::Load(TBaseBuffer& in)
{
    bool ok = mMove.Load(in);
    // Seven floats and two flags, counted after mMove has taken its own bytes. A short stream
    // changes only the answer; the reads go on.
    ok = in.GetBytesLeft() >= 7 * 4 + 2 && ok;
    mCurrentX = in.ReadFloat();
    mCurrentY = in.ReadFloat();
    mFinished = in.ReadBool();
    mActive = in.ReadBool();
    mStartX = in.ReadFloat();
    mStartY = in.ReadFloat();
    mEndX = in.ReadFloat();
    mEndY = in.ReadFloat();
    mDuration = in.ReadFloat();
    // The index is not stored: find the segment again among the waypoints the owner has supplied, so
    // that a path saved halfway goes on from its current segment instead of replaying the earlier ones.
    auto near = [](float a, float b) { return std::fabs(a - b) <= 0.002f; };
    // The first match wins, so of two identical segments the earlier is resumed. Without a match
    // mIndex stays as it was.
    for (size_t i = 0; i < mWaypoints.size(); ++i) {
        const LineMoverWaypoint_t& w = mWaypoints[i];
        if (near(w.mStartX, mStartX) && near(w.mStartY, mStartY) && near(w.mEndX, mEndX) && near(w.mEndY, mEndY)) {
            mIndex = static_cast<int32_t>(i);
            break;
        }
    }
    return ok;
}

void LineMover_t::Save(TBaseBuffer& out) const
{
    // mMove goes first because Load reads it first; the fields after it must keep Load's order
    // too.
    mMove.Save(out);
    out.WriteFloat(mCurrentX);
    out.WriteFloat(mCurrentY);
    out.WriteBool(mFinished);
    out.WriteBool(mActive);
    out.WriteFloat(mStartX);
    out.WriteFloat(mStartY);
    out.WriteFloat(mEndX);
    out.WriteFloat(mEndY);
    out.WriteFloat(mDuration);
}
