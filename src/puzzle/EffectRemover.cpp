/*
 * Builds an arc and a mover for each target point, then lets the movers shed sparks as they go.
 * Points, arcs, movers and arrival flags share one index, which the listener also gets. Update
 * moves the movers, adds sparks, reports arrivals and then ages the sparks; once all trails are
 * in, no new sparks come, and the effect ends when the last one is gone. Only the sparks are
 * drawn.
 */
#include "puzzle/EffectRemover.h"

#include <cmath>
#include <cstdlib>

#include "puzzle/EffectPicture.h"

namespace {
constexpr float kBendDivisor = 6.0f;
constexpr float kSpeedShare = 0.8f;  // of the path's length per second: every trail takes 1.25 s
constexpr float kSparkAlphaStep = 0.03f;
constexpr int32_t kSparkFrames = 19;
constexpr int32_t kSparkSize = 20;
constexpr const char* kSparkPicture = "textures/effect/particle_lightning";

const Color32_t kSparkColors[] = {
    Color32_t(255, 0, 0, 255),   Color32_t(0, 255, 0, 255),   Color32_t(0, 0, 255, 255),
    Color32_t(255, 0, 255, 255), Color32_t(0, 255, 255, 255),
};
constexpr size_t kSparkColorCount = sizeof(kSparkColors) / sizeof(kSparkColors[0]);
}  // namespace

EffectRemover::EffectRemover(int32_t x, int32_t y, const std::vector<Point_t>& points, EffectRemoverListener* listener,
                             void* /*owner*/)
    : mListener(listener), mPoints(points), mArrived(points.size(), false)
{
    mX = static_cast<float>(x);
    mY = static_cast<float>(y);
    for (size_t i = 0; i < mPoints.size(); ++i)
        AddPath(x, y, mPoints[i].x, mPoints[i].y, i % 2 == 0 ? 1.0f : -1.0f, kBendDivisor);
}

EffectRemover::~EffectRemover() = default;

void EffectRemover::AddPath(int32_t x0, int32_t y0, int32_t x1, int32_t y1, float side, float divisor)
{
    const float dx = static_cast<float>(x1 - x0);
    const float dy = static_cast<float>(y1 - y0);
    const float d = std::sqrt(dx * dx + dy * dy);
    // A chord of 300 with divisor 6 gives a bend of 50, signed by side.
    std::unique_ptr<Trajectory_t> path = MakeArcTrajectory(x0, y0, x1, y1, side * d / divisor);
    // The mover gets a plain pointer; moving the unique_ptr into the vector below leaves the arc
    // itself in place, so the pointer stays good.
    auto mover = std::make_unique<MoveObj_t>(kSpeedShare * path->mTotalLength, path.get());
    mover->Restart();
    mTrajectories.push_back(std::move(path));
    mMovers.push_back(std::move(mover));
}

// The negated comparison also counts a length that is not a number as arrived.
bool EffectRemover::HasArrived(size_t index) const
{
    // A target on the start point has no length to travel: a mover would wait there for ever.
    return mMovers[index]->mFinished || !(mTrajectories[index]->mTotalLength > 0.0f);
}

bool EffectRemover::Update(float dt)
{
    if (mFinished) return true;
    for (auto& mover : mMovers) mover->Update(dt);
    if (!mAllArrived) {
        // Every mover sheds a spark on each Update, those already arrived included, until the last
        // one is in.
        for (size_t i = 0; i < mMovers.size(); ++i) SpawnLightning(mMovers[i]->mX, mMovers[i]->mY, i);
        // With no points this stays true, so the first Update ends the effect with the finish
        // notice alone.
        bool all = true;
        for (size_t i = 0; i < mMovers.size(); ++i) {
            if (!HasArrived(i)) {
                all = false;
                continue;
            }
            // An arrived trail is looked at again while others still fly; the flag keeps its
            // notice to one.
            if (mArrived[i]) continue;
            mArrived[i] = true;
            if (mListener) mListener->OnRemoverPointReached(this, static_cast<int32_t>(i), mTag);
        }
        mAllArrived = all;
    }
    UpdateAndDropFinished(mSparks, dt);
    mFinished = mAllArrived && mSparks.empty();
    // mFinished is read again after this call, so the listener must not delete the effect from
    // inside it.
    if (mFinished && mListener) mListener->OnRemoverFinished(this, mTag);
    return mFinished;
}

void EffectRemover::Draw(float /*parentAlpha*/)
{
    for (auto& spark : mSparks) spark->Draw(1.0f);
}

void EffectRemover::SpawnLightning(float x, float y, size_t colorIndex)
{
    const float velocityY = static_cast<float>(rand() % 100) / 5000.0f;
    auto spark = std::make_unique<Particle>(0.0f, velocityY, kSparkPicture, 0, 0, kSparkSize, kSparkSize);
    if (!spark->mImage.GetTexture()) ReportMissingPicture(kSparkPicture);
    // Whole pixels, cut towards zero: 12.7 becomes 12 and -3.4 becomes -3.
    spark->mX = std::trunc(x);
    spark->mY = std::trunc(y);
    if (rand() % 2 == 0) {
        spark->mColor.mValue = 0xFFFFFFFFu;
        spark->mAlpha = 1.0f;
    } else {
        // More trails than colours take the colours round again.
        const Color32_t color = kSparkColors[colorIndex % kSparkColorCount];
        spark->mColor = color;
        spark->mAlpha = static_cast<float>(color.mValue >> 24) / 255.0f;
    }
    spark->mCentered = true;
    spark->mAlphaStep = kSparkAlphaStep;
    spark->mFrameCount = kSparkFrames;
    spark->mAdditive = true;
    mSparks.push_back(std::move(spark));
}
