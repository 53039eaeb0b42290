/*
 * Adds a burst of particles on each Update until mBurstCount runs out, 20 x 6 = 120 in all
 * whatever dt is, and then only waits for the list to empty.
 */
#include "puzzle/EffectHint.h"

#include "puzzle/RollingParticle.h"

namespace {
constexpr int kParticlesPerBurst = 6;
constexpr float kStartAngle = 72.0f;
}  // namespace

EffectHint::EffectHint(int32_t x, int32_t y, TObject* owner) : mOwner(owner), mCenterX(x), mCenterY(y)
{
    mX = static_cast<float>(x);
    mY = static_cast<float>(y);
    mParticles.mOwns = true;
}

bool EffectHint::Update(float dt)
{
    if (mBurstCount > 0) {
        for (int i = 0; i < kParticlesPerBurst; ++i)
            mParticles.Add(0.0f, new RollingParticle(mCenterX + mRadius, mCenterY + mRadius, mCenterX, mCenterY,
                                                     mRadius, kStartAngle));
        --mBurstCount;
    }
    mParticles.Update(dt);
    // The burst above comes first, so the list is not found empty before the dots exist.
    mFinished = mParticles.GetCount() == 0;
    return mFinished;
}
