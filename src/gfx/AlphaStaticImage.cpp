/*
 * Drives an image's alpha from the tween mFade: SetAlpha or StartFade sets it up, then each Update
 * uses up mDelay before stepping the tween and copying its value into mAlpha.
 */
#include "gfx/AlphaStaticImage.h"

#include <cmath>

void AlphaStaticImage::SetAlpha(float alpha)
{
    // Ends ping-pong as well, so a caller that wants it sets mMode after this call.
    mMode = kFade;
    mFade.mFrom = mFade.mCurrent = mFade.mTo = alpha;
    mFade.mElapsed = 0.0f;
    mFade.mDone = true;
    mFade.mRunning = false;
    mAlpha = alpha;
}

void AlphaStaticImage::StartFade(float from, float to, float duration)
{
    mFade.mFrom = mFade.mCurrent = from;
    mFade.mTo = to;
    mFade.mElapsed = 0.0f;
    mFade.mDuration = std::fabs(duration);
    if (from == to && mFade.mFinishAtOnce) {
        mFade.mDone = true;
        mFade.mRunning = false;
    } else {
        mFade.mDone = false;
        mFade.mRunning = true;
        mFade.mPaused = false;
    }
    mAlpha = from;
}

bool AlphaStaticImage::Update(float dt)
{
    if (mFade.mDone) return true;
    if (mDelay > 0.0f) {
        // Overshoot is dropped: with 0.1 left and dt 0.25, the fade still begins at its start
        // value next step.
        mDelay -= dt;
        if (mDelay <= 0.0f && mListener) mListener->OnDelayEnded();
        return false;
    }
    bool finishedNow = false;
    if (mFade.mRunning) finishedNow = mFade.Update(dt);
    mAlpha = mFade.mCurrent;
    if (mMode == kPingPong && finishedNow && !(mListener && mListener->OnFadeEnded(mFade.mCurrent)))
        mFade.Start(mFade.mCurrent, mFade.mFrom, mFade.mDuration, true);
    return mFade.mDone;
}
