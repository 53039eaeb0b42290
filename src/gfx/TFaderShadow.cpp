#include "gfx/TFaderShadow.h"

#include "app/Constants.h"

// The shade is one colour over the whole screen: a fill of it costs nothing to load and little to
// draw, where the picture would be decoded and uploaded before the first frame.
TFaderShadow::TFaderShadow() : mIsFlat(ReadFlatPng(std::string(kFaderTexture) + ".png", mFlat))
{
    if (!mIsFlat) mImage.SetTexture(kFaderTexture);
}

void TFaderShadow::ReloadTexture()
{
    if (mIsFlat) return;  // no texture to lose
    mImage.FreeTexture();
    mImage.SetTexture(kFaderTexture);
}

void TFaderShadow::StartFade()
{
    mAlphaTween.Start(0.0f, 1.0f, mFadeTime * 0.5f, true);
    mState = kDarkening;
    mWaitLeft = 0.0f;
    if (mListener) mListener->OnFadeStarted(this);
}

void TFaderShadow::Fade(float fromAlpha, float toAlpha, float time)
{
    mAlphaTween.Start(fromAlpha, toAlpha, time, true);
    mState = kDarkening;
    if (mListener) mListener->OnFadeStarted(this);
}

void TFaderShadow::End()
{
    mState = kIdle;
    if (mListener) mListener->OnFadeFinished(this);
}

void TFaderShadow::Update(float dt)
{
    switch (mState) {
    case kDarkening:
        if (mAlphaTween.Update(dt) && !mStayDark) {
            mAlphaTween.Start(mAlphaTween.mTo, mAlphaTween.mFrom, mAlphaTween.mDuration, true);
            mState = kLightening;
            if (mListener) mListener->OnFaderDimmed(this);
        }
        break;
    case kLightening:
        if (mAlphaTween.Update(dt)) {
            if (mWaitTime == 0.0f) {
                End();
            } else {
                mWaitLeft = mWaitTime;
                mState = kWaiting;
            }
        }
        break;
    case kWaiting:
        mWaitLeft -= dt;
        if (mWaitLeft > 0.0f) break;
        mWaitLeft = 0.0f;
        End();
        break;
    default:
        break;
    }
}

void TFaderShadow::Draw()
{
    if (mIsFlat) {
        DrawFlatPng(mFlat, mImage.mX, mImage.mY, mAlphaTween.mCurrent);
        return;
    }
    mImage.mAlpha = mAlphaTween.mCurrent;
    mImage.Draw(1.0f);
}
