#include "app/TTimer.h"

#include "app/TBaseBuffer.h"

void TTimer::Start(float duration)
{
    mDuration = duration;
    mElapsed = 0.0f;
    mRunning = true;
    if (mListener) mListener->OnTimerStart();
}

bool TTimer::Update(float dt)
{
    if (!mRunning) return true;
    mElapsed += dt;
    if (mElapsed < mDuration) return false;
    mRunning = false;
    // The listener may restart or even delete this timer, so nothing of it is read afterwards.
    if (TTimerListener* listener = mListener) {
        listener->OnTimerStop();
        listener->OnTimerFinish();
    }
    return true;
}

bool TTimer::Load(TBaseBuffer* stream)
{
    if (!stream) return false;
    mDuration = stream->ReadFloat();
    mRunning = stream->ReadBool();
    return mRunning;
}

void TTimer::Save(TBaseBuffer* stream) const
{
    if (!stream) return;
    stream->WriteFloat(mDuration);
    stream->WriteBool(mRunning);
}
