// The hint burst a room places at a point: for its first 20 updates it sends out six rolling dots, and
// it is finished once the last of them has faded. It draws nothing itself; a room that wants the dots
// seen draws them through GetParticles.
#pragma once
#include <cstdint>

#include "gfx/DelayedDrawList.h"
#include "gfx/DrawObject.h"

class TObject;

class EffectHint : public DrawObject {
public:
    // The owner is kept for the creator, which compares it with what the player finds.
    EffectHint(int32_t x, int32_t y, TObject* owner);
    ~EffectHint() override = default;

    bool Update(float dt) override;

    TObject* GetOwner() const { return mOwner; }
    DelayedDrawList& GetParticles() { return mParticles; }  // RollingParticles

private:
    TObject* mOwner = nullptr;
    int32_t mBurstCount = 20;
    int32_t mRadius = 50;
    int32_t mCenterX = 0;
    int32_t mCenterY = 0;
    DelayedDrawList mParticles;  // owns its particles
};
