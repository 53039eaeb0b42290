// A StaticImage whose alpha follows a tween after an optional start delay; in ping-pong mode the
// fade reverses every time it ends until the listener stops it.
#pragma once
#include "gfx/IncValue.h"
#include "gfx/StaticImage.h"

class AlphaStaticImageListener {
public:
    virtual ~AlphaStaticImageListener() = default;
    virtual void OnDelayEnded() {}
    virtual bool OnFadeEnded(float value) { return false; }  // true stops the ping-pong
};

class AlphaStaticImage : public StaticImage {
public:
    enum Mode : int32_t { kFade = 0, kPingPong = 1 };

    bool Update(float dt) override;  // answers whether the fade is done
    bool IsFinished() override { return mFade.mDone; }

    void SetAlpha(float alpha);  // at once, stopping any fade
    void StartFade(float from, float to, float duration);

    AlphaStaticImageListener* mListener = nullptr;
    float mDelay = 0.0f;  // seconds before the fade advances
    IncValue_t mFade;
    int32_t mMode = kFade;
};
