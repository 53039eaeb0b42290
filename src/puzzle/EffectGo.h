// A message picture ("time is over", "picture complete") in the middle of the board: it fades in,
// holds until one second after its start, then grows a little while it fades out. Each notice goes
// to the listener once.
#pragma once
#include <cstdint>
#include <string>

#include "gfx/DrawObject.h"
#include "gfx/IncValue.h"
#include "gfx/StaticImage.h"
#include "puzzle/EffectGoListener.h"

class EffectGo : public DrawObject {
public:
    enum State : int32_t { kAppear = 0, kHold = 1, kFade = 2 };

    // (x, y) is the picture's centre; times are seconds. A missing picture is logged and the effect
    // still runs its timeline, so its owner hears both notices.
    EffectGo(const std::string& textureName, int32_t x, int32_t y, float showTime, EffectGoListener* listener,
             int32_t kind, float fadeOutTime);
    ~EffectGo() override = default;

    bool Update(float dt) override;  // true once faded out
    void Draw(float parentAlpha) override;

    int32_t GetState() const { return mState; }
    float GetTime() const { return mTime; }
    float GetCurrentAlpha() const { return mAlphaTween.GetValue(); }
    float GetCurrentScale() const { return mScaleTween.GetValue(); }
    StaticImage& GetImage() { return mImage; }

    int32_t mKind = 0;  // the creator's number, for the listener to tell its effects apart

private:
    IncValue_t mScaleTween;
    IncValue_t mAlphaTween;
    StaticImage mImage;
    float mPosX = 0.0f;
    float mPosY = 0.0f;
    int32_t mState = kAppear;
    float mTime = 0.0f;  // counted while appearing and holding
    float mShowTime = 0.0f;
    float mFadeOutTime = 0.0f;
    EffectGoListener* mListener = nullptr;
    float mGrowScale = 1.1f;
    float mGrowTime = 0.75f;
};
