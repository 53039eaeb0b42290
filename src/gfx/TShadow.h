// The dimming layer behind a dialog: the shadow image faded in to a target opacity, held when stay
// is set, and faded out on request.
#pragma once
#include <cstdint>

#include "gfx/FlatPng.h"
#include "gfx/IncValue.h"
#include "gfx/StaticImage.h"

class TShadow;

class TShadowListener {
public:
    virtual ~TShadowListener() = default;
    virtual void OnShadowShown(TShadow* shadow) {}
    virtual void OnShadowHidden(TShadow* shadow) {}
};

class TShadow {
public:
    enum State : int32_t { kShowing = 0, kHiding = 1, kIdle = 2 };

    TShadow();
    virtual ~TShadow() = default;
    virtual bool Update(float dt);  // true only in the update in which a fade-out ends
    virtual void Draw();

    void Show();
    void Hide();

    TShadowListener* mListener = nullptr;
    bool mStay = false;
    StaticImage mImage;
    bool mHidden = false;
    int32_t mState = kShowing;
    float mAlpha = 0.0f;
    float mTargetAlpha = 1.0f;
    float mTime = 1.0f;  // seconds of each fade
    IncValue_t mAlphaTween;

    bool IsFlat() const { return mIsFlat; }

private:
    FlatPng_t mFlat;
    bool mIsFlat = false;  // the picture is one colour, drawn as a fill; mImage stays empty
};
