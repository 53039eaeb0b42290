// The play state of a sprite animation that is given no frames and no image: the level-complete
// window holds one and restarts it. It advances nothing and draws nothing.
#pragma once
#include <cstdint>

#include "gfx/StaticImage.h"

class AnimObject2 : public DrawObject {
public:
    AnimObject2() { mFinished = true; }
    ~AnimObject2() override = default;

    void Restart() override
    {
        mCurrentFrame = mStartFrame;
        mFinished = false;
    }

    int32_t mCurrentFrame = 0;
    int32_t mStartFrame = 0;
    StaticImage mSprite;  // never gets a texture
};
