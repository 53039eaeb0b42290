#include "gfx/MoveObj.h"

#include <cmath>

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kHeadingLookAhead = 0.1f;
constexpr uint32_t kMaxArcSteps = 1u << 20;  // a segment longer than this is searched coarser
}  // namespace

MoveObj_t::MoveObj_t(float speed, Trajectory_t* trajectory, Point_t offset) : mSpeed(speed), mOwnerOffset(offset)
{
    SetTrajectory(trajectory);
}

void MoveObj_t::SetTrajectory(Trajectory_t* trajectory)
{
    mTrajectory = trajectory;
    mCubicsX.clear();
    mCubicsY.clear();
    mPointCount = trajectory ? static_cast<int32_t>(trajectory->mPoints.size()) : 0;
    if (trajectory) trajectory->BuildCubics(mCubicsX, mCubicsY);
    PlaceOnFirstPoint();
}

void MoveObj_t::PlaceOnFirstPoint()
{
    if (!mTrajectory || mTrajectory->mPoints.empty()) return;
    const TrajectoryPoint_t& first = mTrajectory->mPoints.front();
    mX = static_cast<float>(first.mX);
    mY = static_cast<float>(first.mY);
}

void MoveObj_t::Restart()
{
    mElapsed = 0.0f;
    mFinished = false;
    PlaceOnFirstPoint();
}

bool MoveObj_t::Update(float dt)
{
    Move(dt);
    return IsMoveFinished();
}

void MoveObj_t::Place(size_t i, float t)
{
    const std::vector<TrajectoryPoint_t>& points = mTrajectory->mPoints;
    const SplineCubic_t& sx = mCubicsX[i];
    const SplineCubic_t& sy = mCubicsY[i];
    mX = sx.At(t);
    mY = sy.At(t);
    const TrajectoryPoint_t& p = points[i];
    const TrajectoryPoint_t& q = points[i + 1];
    if (!mFixedAngle) {
        // The x difference comes first: 0 points down the screen, and the heading is turned half round.
        const float heading = std::atan2(sx.At(t + kHeadingLookAhead) - mX, sy.At(t + kHeadingLookAhead) - mY) + kPi;
        mAngle = p.mAngle + (q.mAngle - p.mAngle) * t * p.mAngleBlend + heading;
    }
    const float scale = p.mScale + (q.mScale - p.mScale) * t * p.mScaleBlend;
    SetScale(scale, scale);
}

bool MoveObj_t::PlaceByArcLength(size_t i, float remaining)
{
    const std::vector<TrajectoryPoint_t>& points = mTrajectory->mPoints;
    const float length = points[i].mLength;
    if (!(length > 0.0f)) return false;
    const float target = length - remaining;
    uint32_t steps = kMaxArcSteps;
    float step = 1.0f / static_cast<float>(kMaxArcSteps);
    if (length < static_cast<float>(kMaxArcSteps)) {
        steps = static_cast<uint32_t>(length);
        step = 1.0f / length;
    }
    const SplineCubic_t& sx = mCubicsX[i];
    const SplineCubic_t& sy = mCubicsY[i];
    float t = 0.0f;
    float sum = 0.0f;
    float x = sx.At(0.0f), y = sy.At(0.0f);
    for (uint32_t k = 0; k < steps; ++k) {
        const float next = t + step;
        const float nx = sx.At(next), ny = sy.At(next);
        const float dx = nx - x, dy = ny - y;
        sum += std::sqrt(dx * dx + dy * dy);
        if (sum >= target) {
            mX = nx;
            mY = ny;
            const TrajectoryPoint_t& p = points[i];
            const TrajectoryPoint_t& q = points[i + 1];
            if (!mFixedAngle)
                mAngle = p.mAngle + (q.mAngle - p.mAngle) * next * p.mAngleBlend + std::atan2(dx, dy) + kPi;
            const float scale = (p.mScale + (q.mScale - p.mScale) * next) * p.mScaleBlend;
            SetScale(scale, scale);
            return true;
        }
        t = next;
        x = nx;
        y = ny;
    }
    return false;
}

void MoveObj_t::Move(float dt)
{
    // Without a path the object stays where it is.
    if (!mTrajectory || mTrajectory->mPoints.empty()) return;
    mElapsed += dt;
    float distance = mSpeed * mElapsed;
    const float total = mTrajectory->mTotalLength;
    if (distance > total) {
        mFinished = true;
        if (mListener) mListener->OnMoveObjFinished(this);
        distance = total;
    }
    const size_t segments = mCubicsX.size();
    // The trajectory may have changed under the mover; only the cubics built for it are used.
    if (segments == 0 || mTrajectory->mPoints.size() < segments + 1) return;
    for (size_t i = 0; i < segments; ++i) {
        const float length = mTrajectory->mPoints[i].mLength;
        distance -= length;
        if (distance > 0.0f) continue;
        const float remaining = std::fabs(distance);
        if (mConstantSpeed) {
            if (PlaceByArcLength(i, remaining)) return;
            continue;  // the steps ran out: the next segment takes the object at its first step
        }
        // A segment without length is a point: the object is at its end.
        float t = length > 0.0f ? 1.0f - remaining / length : 1.0f;
        t = std::fmin(std::fmax(t, 0.0f), 1.0f);
        Place(i, t);
        return;
    }
    // Rounding left the distance a hair beyond the last segment: the end.
    Place(segments - 1, 1.0f);
}
