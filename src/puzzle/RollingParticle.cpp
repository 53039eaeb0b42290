/*
 * Moves one fading dot round a centre. Each update derives the position from the advancing angle
 * and steps the fade, and Render copies both into the image before drawing.
 */
#include "puzzle/RollingParticle.h"

#include <cmath>

#include "puzzle/EffectPicture.h"

namespace {
constexpr float kFadeTime = 2.5f;
constexpr float kDotScale = 0.3f;
}  // namespace

RollingParticle::RollingParticle(int32_t x, int32_t y, int32_t centerX, int32_t centerY, int32_t radius,
                                 float startAngle)
    : mCenterX(centerX), mCenterY(centerY), mPosX(x), mPosY(y), mRadius(radius), mRollAngle(startAngle)
{
    mX = static_cast<float>(x);
    mY = static_cast<float>(y);
    LoadEffectPicture(mImage, "textures/effect/adot_alpha");
    mFade.Start(1.0f, 0.0f, kFadeTime, true);
}

bool RollingParticle::Update(float dt)
{
    mTime += dt;
    mRollAngle += dt;
    const float r = static_cast<float>(mRadius);
    const float c = std::cos(-mRollAngle);
    const float s = std::sin(-mRollAngle);
    // The offset is r * (c + s) across and r * (c - s) down, a circle of radius r times the square
    // root of 2. With radius 10 and angle 0 the dot sits 10 right and 10 down.
    mPosX = mCenterX + static_cast<int32_t>(r * (c + s));
    mPosY = mCenterY + static_cast<int32_t>(r * (c - s));
    mX = static_cast<float>(mPosX);
    mY = static_cast<float>(mPosY);
    mFade.Update(dt);
    mFinished = mFade.GetValue() == 0.0f;
    return mFinished;
}

void RollingParticle::Render()
{
    mImage.SetPosition(static_cast<float>(mPosX), static_cast<float>(mPosY), true);
    mImage.SetAngle(mRollAngle);
    mImage.SetScale(kDotScale);
    mImage.mDrawState.mColor = mColor;
    mImage.mAlpha = mFade.GetValue();
    mImage.SetBlendMode(kBlendAdd);
    mImage.Draw(1.0f);
}
