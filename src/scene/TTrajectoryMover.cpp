#include "scene/TTrajectoryMover.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/TLog.h"
#include "app/XmlHelpers.h"

namespace {
// A corner plus a size from a file, held to what a point can hold.
int32_t Far(int32_t start, int32_t size)
{
    const int64_t sum = static_cast<int64_t>(start) + size;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

TTrajectoryMover::TTrajectoryMover(const TTrajectoryMover& other)
    : mIndex(other.mIndex), mFile(other.mFile), mTimes(other.mTimes), mCalcAngle(other.mCalcAngle)
{
    mTrajectories.CopyFrom(other.mTrajectories);
}

bool TTrajectoryMover::Load(const TiXmlElement* element)
{
    // The motion points into the store that is about to be replaced.
    Stop();
    mMotion.reset();
    mFile = GetXmlString(element, "trajfile");
    mCalcAngle = GetXmlBool(element, "calc_angle", mCalcAngle);
    mIndex = GetXmlInt(element, "trajindex", mIndex);
    const bool read = LoadPaths(element);
    if (GetXmlBool(element, "normalize", false)) {
        const int32_t x = GetXmlInt(element, "x", 0);
        const int32_t y = GetXmlInt(element, "y", 0);
        for (int32_t i = 0; i < mTrajectories.GetCount(); ++i) mTrajectories.Get(i)->MoveOrigin(x, y);
    }
    ReadTimes(element);
    // A file that could not be read has said so already; one line is enough.
    if (read && !HasPath())
        TLog::Instance()->Write("trajectory effector: \"trajindex\" %d names none of the %d trajectories of %s; "
                                "the object will not move",
                                mIndex, mTrajectories.GetCount(), mFile.c_str());
    return read;
}

bool TTrajectoryMover::LoadPaths(const TiXmlElement* element)
{
    if (mFile.empty()) {
        mTrajectories.Clear();
        TLog::Instance()->Write("trajectory effector: no \"trajfile\"; the object will not move");
        return false;
    }
    if (mFile != "ellipse") return mTrajectories.Load(mFile);
    mTrajectories.Clear();
    const int32_t x = GetXmlInt(element, "elipsex1", 0);
    const int32_t y = GetXmlInt(element, "elipsey1", 0);
    mTrajectories.AddLoop(x, y, Far(x, GetXmlInt(element, "elipsew", 0)), Far(y, GetXmlInt(element, "elipseh", 0)),
                          static_cast<float>(GetXmlInt(element, "amplituda", 0)));
    return true;
}

void TTrajectoryMover::ReadTimes(const TiXmlElement* element)
{
    std::vector<float> pieces;
    GetXmlFloatList(element, "time", pieces);
    mTimes.assign(static_cast<size_t>(mTrajectories.GetCount()), 0.0f);
    bool bad = false;
    for (size_t i = 0; i < mTimes.size() && i < pieces.size(); ++i) {
        // A time that is not a number of seconds would give a speed that is not one either.
        const bool usable = std::isfinite(pieces[i]) && pieces[i] >= 0.0f;
        mTimes[i] = usable ? pieces[i] : 0.0f;
        bad = bad || !usable;
    }
    if (bad)
        TLog::Instance()->Write("trajectory effector on %s: a \"time\" that is not a number of seconds counts as 0",
                                mFile.c_str());
    for (size_t i = 1; i < mTimes.size(); ++i)
        if (mTimes[i] == 0.0f) mTimes[i] = mTimes[0];
}

void TTrajectoryMover::Start()
{
    Trajectory_t* path = mTrajectories.Get(mIndex);
    if (mMoving || !path) return;
    mMoving = true;
    mElapsed = 0.0f;
    const float length = path->ComputeLength();
    const float time = mTimes[static_cast<size_t>(mIndex)];
    // No speed for a path without length or a time of 0: Update ends those by the clock.
    const float speed = length > 0.0f && time > 0.0f ? length / time : 0.0f;
    // The same path again keeps its motion, so an endless run makes nothing new on each pass.
    if (!mMotion || mMotion->mTrajectory != path) mMotion = std::make_unique<MoveObj_t>(speed, path);
    mMotion->mSpeed = speed;
    mMotion->mFixedAngle = !mCalcAngle;
    mMotion->mAngle = 0.0f;
    mMotion->Restart();
}

void TTrajectoryMover::Update(float dt)
{
    if (!mMoving || !mMotion) return;
    if (mMotion->mSpeed > 0.0f) {
        if (mMotion->Update(dt)) mMoving = false;
        return;
    }
    // A path without length stands on its point for the travel time; a time of 0 ends at once.
    mElapsed += dt;
    const float time = mTimes[static_cast<size_t>(mIndex)];
    if (time > 0.0f && mElapsed < time) return;
    FinishAtOnce(*mMotion->mTrajectory);
    mMoving = false;
}

void TTrajectoryMover::FinishAtOnce(const Trajectory_t& path)
{
    // One step past the whole length leaves the motion at the end, turned as the path ends.
    mMotion->mSpeed = 1.0f;
    mMotion->Move(path.mTotalLength + 1.0f);
    mMotion->mX = static_cast<float>(path.mPoints.back().mX);
    mMotion->mY = static_cast<float>(path.mPoints.back().mY);
}

float TTrajectoryMover::GetX() const
{
    return mMotion ? mMotion->mX : 0.0f;
}

float TTrajectoryMover::GetY() const
{
    return mMotion ? mMotion->mY : 0.0f;
}

float TTrajectoryMover::GetAngle() const
{
    return mMotion && mCalcAngle ? -mMotion->mAngle : 0.0f;
}

void TTrajectoryMover::Stop()
{
    // The motion is kept for the next start; without moving it is never read.
    mMoving = false;
}

void TTrajectoryMover::Clear()
{
    mMoving = false;
    mMotion.reset();
    mTrajectories.Clear();
}
