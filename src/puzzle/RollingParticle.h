// One dot of the hint burst: it rolls round a centre on a tilted circle and fades out over 2.5 s.
#pragma once
#include <cstdint>

#include "common/Color.h"
#include "gfx/DrawObject.h"
#include "gfx/IncValue.h"
#include "gfx/StaticImage.h"

class RollingParticle : public DrawObject {
public:
    RollingParticle(int32_t x, int32_t y, int32_t centerX, int32_t centerY, int32_t radius, float startAngle);
    ~RollingParticle() override = default;

    bool Update(float dt) override;  // true once faded out
    void Render();                   // draws the dot; its owner decides whether to call it

    int32_t GetPosX() const { return mPosX; }
    int32_t GetPosY() const { return mPosY; }
    float GetFade() const { return mFade.GetValue(); }

private:
    int32_t mCenterX = 0;
    int32_t mCenterY = 0;
    StaticImage mImage;
    int32_t mPosX = 0;
    int32_t mPosY = 0;
    int32_t mRadius = 0;
    float mTime = 0.0f;
    float mRollAngle = 0.0f;  // radians
    IncValue_t mFade;
    Color_t mColor{1.0f, 1.0f, 1.0f, 1.0f};
};
