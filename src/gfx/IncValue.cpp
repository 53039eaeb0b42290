/*
 * Each update adds time to mElapsed and works out mCurrent afresh from the share of mDuration that
 * has passed. Start, StartUnit and SetValue set up the state that Update steps, and Update does
 * nothing while mPaused or mDone is set. Save and Load handle the same nine fields in the same
 * order.
 */
#include "gfx/IncValue.h"

#include <cmath>

#include "app/TBaseBuffer.h"

bool ConsumeStartDelay(float& delay, float dt)
{
    if (delay <= 0.0f) return true;
    delay -= dt;
    if (delay > 0.0f) return false;
    delay = 0.0f;
    return true;
}

void IncValue_t::Start(float from, float to, float duration, bool run)
{
    mFrom = mCurrent = from;
    mTo = to;
    mDuration = std::fabs(duration);
    mElapsed = 0.0f;
    // With run false and no instant finish, mDone and mRunning keep their earlier values, so a
    // finished tween stays finished.
    if (from == to && mFinishAtOnce) {
        mDone = true;
        mRunning = false;
    } else if (run) {
        mDone = false;
        mRunning = true;
        mPaused = false;
    }
}

void IncValue_t::StartUnit(float duration)
{
    mFrom = mCurrent = 0.0f;
    mTo = 1.0f;
    mDuration = std::fabs(duration);
    mElapsed = 0.0f;
    mDone = false;
    mRunning = true;
    mPaused = false;
}

void IncValue_t::SetValue(float value)
{
    mFrom = mCurrent = mTo = value;
    mElapsed = 0.0f;
    mDuration = std::fabs(mDuration);
    mDone = true;
    mRunning = false;
}

bool IncValue_t::Update(float dt)
{
    if (mPaused || mDone) return mDone;
    if (!ConsumeStartDelay(mStartDelay, dt)) return false;
    mElapsed += dt;
    if (mElapsed > mDuration) mElapsed = mDuration;
    // A zero duration counts as complete, which avoids dividing by zero. From 10 to 20 over 2 s,
    // 0.5 s elapsed gives 0.25 and so 12.5.
    const float ratio = mDuration != 0.0f ? mElapsed / mDuration : 1.0f;
    mCurrent = mFrom + (mTo - mFrom) * ratio;
    mDone = mElapsed >= mDuration;
    if (mDone) {
        mRunning = false;
        mPaused = false;
        mCurrent = mTo;
        // The state is final before this call, so the listener may start the tween again; the
        // return reads mDone afterwards.
        if (mListener) mListener->OnIncValueFinished(this);
    }
    return mDone;
}

bool IncValue_t::Load(TBaseBuffer& in)
{
    // Measured before the first read uses up bytes.
    const bool whole = in.GetBytesLeft() >= kSavedBytes;
    mCurrent = in.ReadFloat();
    mFrom = in.ReadFloat();
    mTo = in.ReadFloat();
    mDuration = std::fabs(in.ReadFloat());
    mElapsed = in.ReadFloat();
    mDone = in.ReadBool();
    mRunning = in.ReadBool();
    mPaused = in.ReadBool();
    mFinishAtOnce = in.ReadBool();
    return whole;
}

void IncValue_t::Save(TBaseBuffer& out) const
{
    out.WriteFloat(mCurrent);
    out.WriteFloat(mFrom);
    out.WriteFloat(mTo);
    out.WriteFloat(mDuration);
    out.WriteFloat(mElapsed);
    out.WriteBool(mDone);
    out.WriteBool(mRunning);
    out.WriteBool(mPaused);
    out.WriteBool(mFinishAtOnce);
}
