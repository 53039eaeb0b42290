/*
 * Steps and draws one textured sprite. Update changes position, alpha and frame, and Draw copies
 * these into the contained image just before drawing it, so a field set between the two calls
 * shows at the next Draw. Alpha 0 is the end state both test first: Update then reports the end
 * without moving, and Draw leaves the image alone.
 */
#include "gfx/Particle.h"

Particle::Particle(float startX, float startY, float velocityY, const std::string& textureName, int32_t frameX,
                   int32_t frameY, int32_t frameWidth, int32_t frameHeight)
    : mStartX(startX), mStartY(startY), mVelocityY(velocityY), mFrameX(frameX), mFrameY(frameY),
      mFrameWidth(frameWidth), mFrameHeight(frameHeight)
{
    mX = startX;
    mY = startY;
    mImage.SetTexture(textureName);
}

Particle::Particle(float velocityX, float velocityY, const std::string& textureName, int32_t frameX, int32_t frameY,
                   int32_t frameWidth, int32_t frameHeight)
    : Particle(0.0f, 0.0f, velocityY, textureName, frameX, frameY, frameWidth, frameHeight)
{
    mVelocityX = velocityX;
}

bool Particle::Update(float dt)
{
    if (mAlpha <= 0.0f) return true;
    mX += mVelocityX;
    mY += mVelocityY;
    ++mStepCount;
    mAlpha -= mAlphaStep;
    if (mAlpha < 0.0f) mAlpha = 0.0f;
    if (mAlpha > 1.0f) mAlpha = 1.0f;
    // A period below 1 would divide by zero: such a strip changes frame every step.
    const int32_t period = mFramePeriod > 0 ? mFramePeriod : 1;
    // With a period of 2 and 4 frames, step 2 shows frame 1 and step 8 is back on frame 0.
    if (mFrameCount > 0 && mStepCount % period == 0) mFrame = (mFrame + 1) % mFrameCount;
    return mAlpha <= 0.0f;
}

void Particle::Draw(float parentAlpha)
{
    if (mAlpha <= 0.0f) return;
    if (mFrameWidth != 0)
        mImage.SetSourceRect(static_cast<float>(mFrameX + mFrameWidth * mFrame), static_cast<float>(mFrameY),
                             static_cast<float>(mFrameWidth), static_cast<float>(mFrameHeight));
    mImage.SetBlendMode(mAdditive ? kBlendAdd : kBlendAlpha);
    if (mScaleX != 1.0f || mScaleY != 1.0f) mImage.SetScale(mScaleX, mScaleY);
    // The packed colour holds alpha in its top byte, then red, green and blue; the fading alpha
    // travels separately in the image's mAlpha.
    const uint32_t c = mColor.mValue;
    mImage.mDrawState.mColor =
        Color_t{static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>(c >> 24) / 255.0f};
    mImage.SetPosition(mX, mY, mCentered);
    mImage.SetAngle(-mAngle);
    mImage.mAlpha = mAlpha;
    mImage.Draw(parentAlpha);
}
