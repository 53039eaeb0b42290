/*
 * Steps a message through three states in Update and draws it from two tweens; elapsed time drives
 * the first two states, the alpha tween the last.
 */
#include "puzzle/EffectGo.h"

#include "puzzle/EffectPicture.h"

namespace {
constexpr float kAppearTime = 0.4f;
constexpr float kHoldUntil = 1.0f;  // seconds after the start, whatever the show time
}  // namespace

EffectGo::EffectGo(const std::string& textureName, int32_t x, int32_t y, float showTime, EffectGoListener* listener,
                   int32_t kind, float fadeOutTime)
    : mKind(kind), mPosX(static_cast<float>(x)), mPosY(static_cast<float>(y)), mShowTime(showTime),
      mFadeOutTime(fadeOutTime), mListener(listener)
{
    mX = mPosX;
    mY = mPosY;
    mScaleTween.SetValue(1.0f);
    mAlphaTween.Start(0.0f, 1.0f, kAppearTime, true);
    LoadEffectPicture(mImage, textureName);
    mImage.SetPosition(mPosX, mPosY, true);
}

bool EffectGo::Update(float dt)
{
    if (mFinished) return true;
    if (mState == kAppear) {
        mTime += dt;
        mAlphaTween.Update(dt);
        // Both must be met: a show time of 0.2 still waits for the 0.4 s fade-in, while one of 1.5
        // outlasts kHoldUntil, so the next Update goes straight on to kFade.
        if (mAlphaTween.mDone && mTime >= mShowTime) {
            // Both tweens are started here but not stepped before kFade, so the picture stays
            // still through the hold.
            mAlphaTween.Start(1.0f, 0.0f, mFadeOutTime, true);
            mScaleTween.Start(1.0f, mGrowScale, mGrowTime, true);
            mState = kHold;
        }
    } else if (mState == kHold) {
        mTime += dt;
        if (mTime >= kHoldUntil) {
            mState = kFade;
            if (mListener) mListener->OnEffectGoShown(this);
        }
    } else {
        mScaleTween.Update(dt);
        // The alpha tween alone ends the effect: a fade-out shorter than mGrowTime cuts the growth
        // off.
        if (mAlphaTween.Update(dt)) {
            mFinished = true;
            if (mListener) mListener->OnEffectGoFinished(this);
        }
    }
    return mFinished;
}

void EffectGo::Draw(float /*parentAlpha*/)
{
    mImage.SetScale(mScaleTween.GetValue());
    mImage.Draw(mAlphaTween.GetValue());
}
