// A ring that grows and fades over a point, cycle after cycle, each cycle a little different in size
// and pace (the stars of the level-complete screen).
#pragma once
#include <cstdint>
#include <string>

#include "gfx/DrawObject.h"
#include "gfx/IncValue.h"
#include "gfx/StaticImage.h"

class EffectChange3One : public DrawObject {
public:
    // duration and the end scale shape one cycle; whiteRing takes the white ring, drawn additively,
    // for good.
    EffectChange3One(float x, float y, float duration, float endScale, float startAlpha, bool whiteRing);
    ~EffectChange3One() override = default;

    bool Update(float dt) override;  // true after mRepeats cycles; never while mRepeats is -1
    void Draw(float parentAlpha) override;
    void SetPosition(float x, float y, bool centered = false) override;  // moves the ring's centre
    void Restart() override;                                             // a new cycle with one of the coloured rings
    void RestartOval();                                                  // a new cycle with one of the coloured ovals

    // A picture of the owner's that every later cycle keeps (additive only on the white ring).
    void SetImage(const std::string& textureName);

    int32_t GetCycles() const { return mCycles; }
    float GetCurrentScale() const { return mScaleTween.GetValue(); }
    float GetCurrentAlpha() const { return mAlphaTween.GetValue(); }
    StaticImage& GetImage() { return mImage; }

    int32_t mRepeats = 1;     // cycles to play; -1 plays for ever; owners set it directly
    bool mOval = false;       // restarts pick the ovals instead of the rings
    int32_t mStarIndex = -1;  // kept for an owner that puts one ring behind each of its stars

private:
    void StartCycle(const char* const* pictures);

    float mPosX = 0.0f;
    float mPosY = 0.0f;
    StaticImage mImage;
    IncValue_t mAlphaTween;
    IncValue_t mScaleTween;
    float mStartAlpha = 1.0f;
    float mEndScale = 1.0f;
    float mDuration = 0.0f;
    int32_t mCycles = 0;
    bool mAdditive = false;
    bool mCustomPicture = false;
};
