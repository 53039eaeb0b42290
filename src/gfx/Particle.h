// One free sprite that moves by its velocity, fades by its alpha step and cycles the frames of a strip
// once per step; finished when it has faded out. Its position, angle and alpha are DrawObject's; the
// owner sets the other fields it needs after construction.
#pragma once
#include <cstdint>
#include <string>

#include "gfx/DrawState.h"
#include "gfx/StaticImage.h"

class Particle : public DrawObject {
public:
    // Starts at (startX, startY) falling with velocityY per step.
    Particle(float startX, float startY, float velocityY, const std::string& textureName, int32_t frameX,
             int32_t frameY, int32_t frameWidth, int32_t frameHeight);
    // Starts at (0, 0) moving by (velocityX, velocityY) per step.
    Particle(float velocityX, float velocityY, const std::string& textureName, int32_t frameX, int32_t frameY,
             int32_t frameWidth, int32_t frameHeight);
    ~Particle() override = default;

    void Draw(float parentAlpha) override;
    bool Update(float dt) override;  // one call is one step; dt is not used
    bool IsFinished() override { return mAlpha <= 0.0f; }

    float mStartX = 0.0f;
    float mStartY = 0.0f;
    float mVelocityY = 0.0f;  // per step
    float mVelocityX = 0.0f;
    float mAlphaStep = 0.1f;  // per step
    int32_t mFrame = 0;
    int32_t mStepCount = 0;
    StaticImage mImage;
    Color32_t mColor{255, 255, 255, 255};
    bool mAdditive = true;
    int32_t mFramePeriod = 2;  // steps per frame
    int32_t mFrameCount = 0;   // 0: no frame cycling
    int32_t mFrameX = 0;
    int32_t mFrameY = 0;
    int32_t mFrameWidth = 0;  // 0: the whole texture
    int32_t mFrameHeight = 0;
    bool mCentered = false;
};
