#include "gfx/TShadow.h"

#include "app/Constants.h"

TShadow::TShadow()
{
    mImage.SetTexture(kFaderTexture);
}

void TShadow::Show()
{
    mAlphaTween.Start(0.0f, mTargetAlpha, mTime, true);
}

void TShadow::Hide()
{
    mState = kHiding;
    mAlphaTween.Start(mAlpha, 0.0f, mTime, true);
}

bool TShadow::Update(float dt)
{
    if (mState == kShowing && mAlpha >= mTargetAlpha) {
        mAlpha = mTargetAlpha;
        if (mListener) mListener->OnShadowShown(this);
        if (mStay) {
            mState = kIdle;
        } else {
            mState = kHiding;
            mAlphaTween.Start(mAlpha, 0.0f, mTime, true);
        }
        return false;
    }
    if (mState == kHiding && mAlpha <= 0.0f) {
        mState = kIdle;
        mHidden = true;
        mAlpha = 0.0f;
        if (mListener) mListener->OnShadowHidden(this);
        return true;
    }
    mAlphaTween.Update(dt);
    mAlpha = mAlphaTween.mCurrent;
    return false;
}

void TShadow::Draw()
{
    mImage.mAlpha = mAlpha;
    mImage.Draw(1.0f);
}
