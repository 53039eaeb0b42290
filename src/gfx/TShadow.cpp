/*
 * Moves one alpha value up or down with a tween and draws the picture or the flat fill at that
 * opacity. Update tests the alpha left by the call before, and only then steps the tween, so the
 * end of a fade is drawn first and reported in the next update.
 */
#include "gfx/TShadow.h"

#include "app/Constants.h"

// One colour over the screen, as the screen fader's: a fill where the picture says it is one.
TShadow::TShadow() : mIsFlat(ReadFlatPng(std::string(kFaderTexture) + ".png", mFlat))
{
    if (!mIsFlat) mImage.SetTexture(kFaderTexture);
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
        // The listener is called before mStay is read, so what it sets there decides between
        // holding and fading out.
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
    if (mIsFlat) {
        DrawFlatPng(mFlat, mImage.mX, mImage.mY, mAlpha);
        return;
    }
    mImage.mAlpha = mAlpha;
    mImage.Draw(1.0f);
}
