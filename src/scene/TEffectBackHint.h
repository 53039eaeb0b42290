// The pulsing arrow that points back to the previous room for a while.
#pragma once
#include <string>

#include "gfx/IncValue.h"
#include "gfx/PulseValue.h"
#include "gfx/StaticImage.h"

class TEffectBackHint : public DrawObject {
public:
    TEffectBackHint(float x, float y, const std::string& texture, float seconds);

    bool Update(float dt) override;
    void Draw(float parentAlpha) override { Draw(); }
    virtual void Draw();

    float GetImageScale() const { return mImage.mScaleX; }

private:
    StaticImage mImage;
    PulseValue_t mPulse;  // the image's scale
    IncValue_t mLife;     // 0 to 1 over the lifetime
};
