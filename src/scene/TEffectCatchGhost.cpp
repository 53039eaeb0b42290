/*
 * Moves an invisible point along an arc and drops a sparkle where it stands on each update, so
 * what is seen is the trail. The constructor builds the arc and its mover, or marks the effect
 * finished when there is no way to go. After arrival no sparkle is added, and the effect waits
 * until the list is empty.
 */
#include "scene/TEffectCatchGhost.h"

#include <cmath>

namespace {
constexpr int32_t kFrameSize = 10;  // texels of one sparkle frame, side by side on the strip
constexpr int32_t kFrameCount = 14;
constexpr float kAlphaStep = 0.03f;  // a trail lasts about half a second at 60 updates a second
constexpr float kSparkleScale = 2.5f;
}  // namespace

TEffectCatchGhost::TEffectCatchGhost(int32_t bendSign, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    if (x1 == x2 && y1 == y2) {
        mFinished = true;
        return;
    }
    // Widened before subtracting, since the difference of two far-apart int32 values may not fit
    // an int32.
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    const float length = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    mTrajectory = MakeArcTrajectory(x1, y1, x2, y2, static_cast<float>(bendSign) * length);
    mSpeed = mTrajectory->mTotalLength;
    // A way too short to measure would never be travelled: nothing is left to show.
    if (!(mSpeed > 0.0f) || !std::isfinite(mSpeed)) {
        mTrajectory.reset();
        mSpeed = 0.0f;
        mFinished = true;
        return;
    }
    mMover = std::make_unique<MoveObj_t>(mSpeed, mTrajectory.get(), Point_t(0, 0));
    mSparkle.SetTexture(kSparkleTexture);
}

void TEffectCatchGhost::AddParticle(float x, float y)
{
    auto particle = std::make_unique<Particle>(0.0f, 0.0f, std::string(), 0, 0, kFrameSize, kFrameSize);
    // The sparkle is made without a texture name and borrows the one loaded in the constructor.
    particle->mImage.ShareTexture(mSparkle);
    particle->mX = x;
    particle->mY = y;
    particle->mFrameCount = kFrameCount;
    particle->mFramePeriod = 1;
    particle->mAlphaStep = kAlphaStep;
    particle->SetScale(kSparkleScale);
    particle->mAdditive = true;
    particle->mCentered = true;
    mParticles.push_back(std::move(particle));
}

bool TEffectCatchGhost::Update(float dt)
{
    if (mFinished) return true;
    const bool atEnd = mMover->Update(dt);
    if (atEnd) mArrived = true;
    // Older sparkles are stepped before the new one joins, so a sparkle is first drawn unfaded.
    UpdateAndDropFinished(mParticles, dt);
    if (!atEnd) AddParticle(std::trunc(mMover->GetX()), std::trunc(mMover->GetY()));
    mFinished = atEnd && mParticles.empty();
    return mFinished;
}

void TEffectCatchGhost::Draw()
{
    for (const auto& particle : mParticles) particle->Draw(1.0f);
}
