// One sparkle of an object's XO hint: after a random wait of up to a second it rises 50 to 99 units
// over 2.5 seconds, turning, swelling and fading to half and back over 2 seconds.
#pragma once
#include <cstdint>

#include "gfx/IncValue.h"
#include "gfx/LineMover.h"
#include "gfx/PulseValue.h"
#include "gfx/StaticImage.h"

class TEffectRoomXoItemHint : public DrawObject {
public:
    TEffectRoomXoItemHint(int32_t x, int32_t y);

    bool Update(float dt) override;
    bool IsFinished() override { return mStarted && mAlphaPulse.mFinished; }
    void Draw(float parentAlpha) override { Draw(); }
    virtual void Draw();

    bool IsStarted() const { return mStarted; }
    float GetAlphaValue() const { return mAlphaPulse.GetValue(); }
    float GetRiseY() const { return mRise.mCurrentY; }

private:
    StaticImage mImage;
    IncValue_t mSpin;
    PulseValue_t mScalePulse;
    PulseValue_t mAlphaPulse;
    LineMover_t mRise;
    int32_t mStartX = 0;
    int32_t mStartY = 0;
    bool mStarted = false;
    float mDelay = 0.0f;
    float mElapsed = 0.0f;
};
