/*
 * Drives one of two animations along a path and keeps particles at the same place. Load picks the
 * animation and the path type, and the other methods branch on these choices, so it comes first.
 * Each Update moves the path object, then places and turns the animation from its result. When the
 * path ends, its listener call starts the pause timer, and the timer's own finish call restarts
 * path and animation, closing the cycle.
 */
#include "gfx/TrajectoryMoverCadrImage2.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "gfx/DrawState.h"
#include "gfx/Trajectory.h"

void TrajectoryMoverCadrImage2::Load(const TiXmlElement* element, const std::string& folder)
{
    GetXmlBool(element, "loadtex", true);  // the textures load whatever it says
    std::vector<const TiXmlElement*> items;
    GetXmlChildren(element, "item", items);
    // The presence of "item" children alone decides which animation is loaded, updated and drawn
    // from here on.
    mUseFrameAnim = items.empty();
    if (mUseFrameAnim)
        mFrameAnim.Load(element, true, folder);
    else
        mKeyAnim.Load(element, true, folder);
    // The current value serves as the default, so a missing attribute leaves the field as it was.
    mPathOffsetY = GetXmlInt(element, "offy", mPathOffsetY);
    mPathOffsetX = GetXmlInt(element, "offx", mPathOffsetX);
    mScale = GetXmlFloat(element, "scale", mScale);
    mId = GetXmlInt(element, "id", mId);
    const float moveTime = GetXmlFloat(element, "movetime", 0.0f);
    mAddAngle = DegToRad(GetXmlFloat(element, "addangle", mAddAngle));
    mStartAgainTime = GetXmlFloat(element, "startagaintime", mStartAgainTime);
    mPathType = GetXmlInt(element, "trtype", mPathType);

    if (mPathType == kPathTrajectory) {
        const std::string name = GetXmlString(element, "tr", "");
        if (Trajectory_t* trajectory = FindTrajectory(name)) {
            mMove.SetTrajectory(trajectory);
            mMove.mSpeed = moveTime;
        } else {
            TLog::Instance()->Write("trajectory sprite %d: trajectory \"%s\" is not in trajectories.dat, it stays put",
                                    mId, name.c_str());
        }
        if (GetXmlBool(element, "enablerotate", true)) mMove.mFixedAngle = false;
        // The movers keep a pointer to this object, which would go stale in a copy; the class
        // forbids copying.
        mMove.mListener = this;
    } else if (mPathType == kPathSegments) {
        std::vector<std::pair<int32_t, int32_t>> points;
        std::vector<float> durations, pauses;
        GetXmlPointList(element, "points", points);
        GetXmlFloatList(element, "movetime", durations);
        GetXmlFloatList(element, "delayafter", pauses);
        std::vector<LineMoverWaypoint_t> waypoints;
        // Points are used in pairs, start and end, so segments need not touch. Five points give
        // two segments and the fifth is dropped. Segments beyond the end of the "movetime" or
        // "delayafter" list get 0.
        for (size_t i = 0; 2 * i + 1 < points.size(); ++i) {
            LineMoverWaypoint_t w;
            w.mStartX = static_cast<float>(points[2 * i].first);
            w.mStartY = static_cast<float>(points[2 * i].second);
            w.mEndX = static_cast<float>(points[2 * i + 1].first);
            w.mEndY = static_cast<float>(points[2 * i + 1].second);
            w.mDuration = i < durations.size() ? durations[i] : 0.0f;
            w.mPause = i < pauses.size() ? pauses[i] : 0.0f;
            waypoints.push_back(w);
        }
        mLine.StartPath(waypoints, 0.0f);
        mLine.mListener = this;
    }
    mParticles.Load(element);
    // An inactive sprite is fully set up but waits for a call to Restart.
    if (GetXmlBool(element, "active", true)) Restart();
}

void TrajectoryMoverCadrImage2::Restart()
{
    if (mUseFrameAnim)
        mFrameAnim.Play(-1);
    else
        mKeyAnim.Restart();
    if (mPathType == kPathTrajectory)
        mMove.Restart();
    else if (mPathType == kPathSegments)
        mLine.Restart();
}

void TrajectoryMoverCadrImage2::SetPosition(float x, float y, bool centered)
{
    // Whole pixels for the sheet, by cutting towards zero; the keyframe animation gets the exact
    // position. The next Update overwrites this for the animation in use, from path and offsets.
    mFrameAnim.mImage.SetPosition(static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y)),
                                  false);
    mKeyAnim.SetPosition(x, y, false);
}

void TrajectoryMoverCadrImage2::LoadTextures()
{
    // Uses the file name kept by the animation, so textures can return after FreeTextures without
    // reading the XML again.
    if (mUseFrameAnim)
        mFrameAnim.mImage.SetTexture(mFrameAnim.mFileName);
    else
        mKeyAnim.LoadTextures();
}

void TrajectoryMoverCadrImage2::FreeTextures()
{
    if (mUseFrameAnim)
        mFrameAnim.mImage.FreeTexture();
    else
        mKeyAnim.FreeTextures();
}

bool TrajectoryMoverCadrImage2::Update(float dt)
{
    float x = static_cast<float>(mPathOffsetX);
    float y = static_cast<float>(mPathOffsetY);
    float pathAngle = 0.0f;
    // Stays true when no path type matches, so a sprite without motion reports itself finished at
    // once.
    bool finished = true;
    // A pause that the end of the path starts in this update begins counting in the next one.
    const bool pausing = mStartAgain.mRunning;
    if (mPathType == kPathTrajectory) {
        finished = mMove.Update(dt);
        x += mMove.GetX();
        y += mMove.GetY();
        pathAngle = mMove.GetAngle();
    } else if (mPathType == kPathSegments) {
        finished = mLine.Update(dt);
        x += mLine.mCurrentX;
        y += mLine.mCurrentY;
    }

    mParticles.Update(dt);
    mParticles.SetPosition(x, y, true);

    if (mUseFrameAnim) {
        mFrameAnim.Update(dt);
        mFrameAnim.mImage.SetPosition(static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y)),
                                      true);
        mFrameAnim.SetScale(mScale, mScale);
        // The path's angle is subtracted from the fixed one: 0.5 added and 0.2 from the path give
        // 0.3 radians.
        mFrameAnim.SetAngle(mAddAngle - pathAngle);
    } else {
        mKeyAnim.Update(dt);
        mKeyAnim.SetPosition(x, y, true);
        mKeyAnim.SetScale(mScale, mScale);
        mKeyAnim.SetAngle(mAddAngle - pathAngle);
    }

    // Running the timer last means that a restart it triggers shows from the next update, after
    // this one's pose is set.
    if (pausing && mStartAgain.mRunning) mStartAgain.Update(dt);
    return finished;
}

void TrajectoryMoverCadrImage2::Draw(float alpha)
{
    mParticles.DrawLayer(-1, alpha);
    if (mUseFrameAnim)
        mFrameAnim.Draw(alpha);
    else
        mKeyAnim.Draw(alpha);
    mParticles.DrawLayer(0, alpha);
}

// The line mover's callback passes null here, so mover must not be dereferenced.
void TrajectoryMoverCadrImage2::OnMoveObjFinished(MoveObj_t* mover)
{
    // A pause already running is left alone, so a repeated finish call cannot lengthen it.
    if (mStartAgainTime > 0.0f && !mStartAgain.mRunning) {
        mStartAgain.mListener = this;
        // Only the timer's end matters; its value from 0 to 1 is not read here.
        mStartAgain.Start(0.0f, 1.0f, mStartAgainTime, true);
    }
}

void TrajectoryMoverCadrImage2::OnIncValueFinished(IncValue_t* value)
{
    mStartAgain.mFrom = mStartAgain.mCurrent = mStartAgain.mTo = 0.0f;
    mStartAgain.mElapsed = 0.0f;
    mStartAgain.mDone = true;
    // Cleared before Restart, because OnMoveObjFinished refuses to begin a new pause while the
    // timer counts as running.
    mStartAgain.mRunning = false;
    Restart();
}
