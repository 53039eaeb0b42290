// A single twinkle: after a random wait up to a maximum delay the image turns half a turn while its
// scale and alpha rise from 0 to 1 and fall back, each over the lifetime.
#pragma once
#include <string>

#include "gfx/IncValue.h"
#include "gfx/PulseValue.h"
#include "gfx/StaticImage.h"

class EffectBlink : public DrawObject {
public:
    EffectBlink(float x, float y, float lifetime, const std::string& texture, float maxDelay);

    void Start();
    bool Update(float dt) override;
    bool IsFinished() override { return mStarted && mAlphaPulse.mFinished; }
    void Draw(float parentAlpha) override { Draw(); }
    virtual void Draw();

    bool IsStarted() const { return mStarted; }
    const StaticImage& GetImage() const { return mImage; }
    float GetSpin() const { return mSpin.GetValue(); }
    float GetAlphaValue() const { return mAlphaPulse.GetValue(); }

private:
    StaticImage mImage;
    IncValue_t mSpin;
    PulseValue_t mScalePulse;
    PulseValue_t mAlphaPulse;
    float mDelay = 0.0f;  // seconds still to wait
    float mLifetime = 0.0f;
    bool mStarted = false;
};
