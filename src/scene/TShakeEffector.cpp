#include "scene/TShakeEffector.h"

#include <cmath>

#include "gfx/DrawObject.h"
#include "gfx/RandomFloat.h"

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kFirstRadius = 10.0f;
constexpr float kRadiusLow = 10.0f, kRadiusHigh = 15.0f;
constexpr float kLegLow = 0.2f, kLegHigh = 0.3f;  // seconds per leg
}  // namespace

TShakeEffector::TShakeEffector(const TShakeEffector& other) : TEffector(other), mMover(other.mMover)
{
    mStopping = other.mStopping;
    mHomeX = other.mHomeX;
    mHomeY = other.mHomeY;
    mStartPending = other.mStartPending || other.IsShaking();
    // The points copied lie round the other object; this one takes its own home when it starts.
    if (mStartPending) mMover.mActive = false;
}

void TShakeEffector::Start()
{
    mPlaying = true;
    mStartPending = !mTarget;
    if (!mTarget || IsShaking()) return;
    if (IsReturning()) {
        // Shaken again on its way home: the same home, from where it is now.
        mStopping = false;
        BeginPass(mMover.mCurrentX, mMover.mCurrentY);
        return;
    }
    mHomeX = mTarget->mX;
    mHomeY = mTarget->mY;
    mStopping = false;
    BeginPass(mHomeX, mHomeY);
}

void TShakeEffector::BeginPass(float fromX, float fromY)
{
    float xs[kPassPoints], ys[kPassPoints];
    xs[0] = fromX;
    ys[0] = fromY;
    float radius = kFirstRadius;
    for (int i = 1; i <= 4; ++i) {
        // 180, 90, 300 and 45 degrees.
        float degrees = (i % 2 == 0 ? 180.0f : -180.0f) / static_cast<float>(i);
        if (degrees < 0.0f) degrees += 360.0f;
        const float radians = degrees * kPi / 180.0f;
        xs[i] = std::trunc(mHomeX - std::cos(radians) * radius);
        ys[i] = std::trunc(mHomeY - std::sin(radians) * radius);
        radius = RandomFloat(kRadiusLow, kRadiusHigh);
    }
    xs[kPassPoints - 1] = mHomeX;
    ys[kPassPoints - 1] = mHomeY;
    mMover.mWaypoints.resize(kPassPoints - 1);
    for (size_t k = 0; k + 1 < kPassPoints; ++k)
        mMover.mWaypoints[k] = {xs[k], ys[k], xs[k + 1], ys[k + 1], RandomFloat(kLegLow, kLegHigh), 0.0f};
    mMover.mStartDelay = 0.0f;
    mMover.Restart();
}

void TShakeEffector::Stop()
{
    mPlaying = false;
    mStartPending = false;
    // A shake that is not running has nowhere to return from; one on its way home keeps going.
    if (!IsShaking()) {
        mStopping = true;
        return;
    }
    mStopping = true;
    mMover.mWaypoints.assign(1, {mMover.mCurrentX, mMover.mCurrentY, mHomeX, mHomeY, kReturnTime, 0.0f});
    mMover.Restart();
}

void TShakeEffector::Apply(float dt)
{
    TEffector::Apply(dt);
    if (mStartPending && mTarget) Start();
    if (!mTarget || !mMover.mActive) return;
    mMover.Update(dt);
    WritePosition(mMover.mCurrentX, mMover.mCurrentY);
    if (!mMover.mActive && !mStopping) BeginPass(mHomeX, mHomeY);
}
