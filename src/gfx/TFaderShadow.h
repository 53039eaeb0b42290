// The screen fader: the shadow image drawn over everything with an alpha that rises, reports the
// screen dark, falls, waits a moment and reports the end. With stay dark set it holds at the end of
// its darkening instead.
#pragma once
#include <cstdint>

#include "gfx/FlatPng.h"
#include "gfx/IncValue.h"
#include "gfx/StaticImage.h"
#include "gfx/TFader.h"

class TFaderShadow : public TFader {
public:
    enum State : int32_t { kDarkening = 0, kLightening = 1, kWaiting = 2, kIdle = 3 };

    TFaderShadow();
    void Update(float dt) override;
    void Draw() override;  // the image at the current alpha
    void StartFade() override;
    void ReloadTexture() override;

    void Fade(float fromAlpha, float toAlpha, float time);
    float GetAlpha() const { return mAlphaTween.mCurrent; }

    StaticImage mImage;
    int32_t mState = kIdle;
    IncValue_t mAlphaTween;
    float mWaitTime = 0.2f;
    float mFadeTime = 1.0f;  // of a whole StartFade: half darkening, half lightening
    bool mStayDark = false;
    float mWaitLeft = 0.2f;

    bool IsFlat() const { return mIsFlat; }

private:
    FlatPng_t mFlat;
    bool mIsFlat = false;  // the picture is one colour, drawn as a fill; mImage stays empty
    void End();
};
