/*
 * Waits out a random delay, then turns one image and pulses its scale and alpha through three
 * animations that share a lifetime. Start comes from the constructor or from the Update that ends
 * the delay.
 */
#include "scene/EffectBlink.h"

#include <cstdlib>

#include "gfx/DrawState.h"

namespace {
float RandomUnit()
{
    // The remainder runs from 0 to 32766, so the result can be 0 but stays below 1.
    return static_cast<float>(rand() % 32767) / 32767.0f;
}
}  // namespace

EffectBlink::EffectBlink(float x, float y, float lifetime, const std::string& texture, float maxDelay)
    : mLifetime(lifetime)
{
    mImage.SetTexture(texture);
    mImage.SetPosition(x, y, true);
    mDelay = RandomUnit() * maxDelay;
    if (mDelay <= 0.0f) Start();
}

void EffectBlink::Start()
{
    const float angle = DegToRad(RandomUnit() * 179.0f);
    mSpin.Start(angle, angle + 3.1415927f, mLifetime, true);
    for (PulseValue_t* pulse : {&mScalePulse, &mAlphaPulse}) {
        pulse->mStopAtPeak = true;  // one rise and fall
        pulse->Start(0.0f, 1.0f, 0.0f, mLifetime);
    }
    mStarted = true;
}

bool EffectBlink::Update(float dt)
{
    if (!mStarted) {
        mDelay -= dt;
        if (mDelay > 0.0f) return false;
        // The same dt then also steps the fresh animations.
        Start();
    }
    mSpin.Update(dt);
    mScalePulse.Update(dt);
    mAlphaPulse.Update(dt);
    return IsFinished();
}

void EffectBlink::Draw()
{
    if (!mStarted) return;
    mImage.mAngle = mSpin.GetValue();
    mImage.mAlpha = mAlphaPulse.GetValue();
    mImage.SetScale(mScalePulse.GetValue());
    mImage.Draw(1.0f);
}
