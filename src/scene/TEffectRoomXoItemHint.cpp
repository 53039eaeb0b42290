/*
 * Draws one particle whose position, angle, scale and alpha come from four separate animators. The
 * constructor starts three of them, but they stand still until the random wait is over; the rise
 * is set up at that moment. The alpha pulse alone decides when the sparkle is finished.
 */
#include "scene/TEffectRoomXoItemHint.h"

#include <cstdlib>

#include "gfx/DrawState.h"

TEffectRoomXoItemHint::TEffectRoomXoItemHint(int32_t x, int32_t y) : mStartX(x), mStartY(y)
{
    mImage.SetTexture("textures/effect/particles");
    mImage.SetSourceRect(32.0f, 64.0f, 32.0f, 32.0f);
    mImage.SetPosition(static_cast<float>(x), static_cast<float>(y), true);
    const float angle = DegToRad(static_cast<float>(rand() % 179));
    mSpin.Start(angle, angle + 3.1415927f, 1.5f, true);
    mScalePulse.mStopAtPeak = true;
    mScalePulse.Start(0.2f, 1.0f, 0.2f, 1.0f);
    mAlphaPulse.mStopAtPeak = true;
    mAlphaPulse.Start(1.0f, 0.5f, 1.0f, 1.0f);
    // The quotient runs from 0 to 32766/32767, so the wait stays just under a second.
    mDelay = static_cast<float>(rand() % 32767) / 32767.0f;
}

bool TEffectRoomXoItemHint::Update(float dt)
{
    mElapsed += dt;
    if (mDelay > mElapsed) return false;
    if (!mStarted) {
        const float x = static_cast<float>(mStartX);
        const float y = static_cast<float>(mStartY);
        // The random part is 0 to 49, so a start at y 300 ends between 250 and 201.
        mRise.MoveTo(x, y, x, y - 50.0f - static_cast<float>(rand() % 50), 2.5f, 0.0f, 0, false);
        mStarted = true;
    }
    mSpin.Update(dt);
    mScalePulse.Update(dt);
    mRise.Update(dt);
    mAlphaPulse.Update(dt);
    return IsFinished();
}

void TEffectRoomXoItemHint::Draw()
{
    // Before its wait is over the sparkle has no place yet.
    if (!mStarted) return;
    mImage.SetPosition(mRise.mCurrentX, mRise.mCurrentY, true);
    mImage.mAngle = mSpin.GetValue();
    mImage.mAlpha = mAlphaPulse.GetValue();
    mImage.SetScale(mScalePulse.GetValue());
    mImage.Draw(1.0f);
}
