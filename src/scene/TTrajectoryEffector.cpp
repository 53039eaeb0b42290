#include "scene/TTrajectoryEffector.h"

#include "app/XmlHelpers.h"
#include "gfx/DrawObject.h"

TTrajectoryEffector::TTrajectoryEffector(const TTrajectoryEffector& other)
    : TEffector(other), mMover(other.mMover), mHide(other.mHide), mShowOnBind(other.mShowOnBind)
{
    // A moving original gives a clone that runs from the start, shown on its own object if it hides.
    if (!other.mMover.IsMoving()) return;
    mMover.Start();
    mShowOnBind = mHide && mMover.IsMoving();
}

bool TTrajectoryEffector::Load(const TiXmlElement* element)
{
    if (!element) return false;
    mHide = GetXmlBool(element, "hide", mHide);
    mMover.Load(element);  // a path that cannot be had leaves the effector inert, not unloaded
    return TEffector::Load(element);
}

void TTrajectoryEffector::Start()
{
    mPlaying = true;
    mMover.Start();
    // An effector with no path shows nothing it will never move.
    if (!mHide || !mMover.IsMoving()) return;
    if (mTarget)
        mTarget->SetVisible(true);
    else
        mShowOnBind = true;  // started at load, before any object was bound
}

void TTrajectoryEffector::Stop()
{
    mPlaying = false;
    mShowOnBind = false;
    mMover.Stop();
}

void TTrajectoryEffector::Apply(float dt)
{
    TEffector::Apply(dt);
    if (!mTarget || !mMover.IsMoving()) return;
    if (mShowOnBind) mTarget->SetVisible(true);
    mShowOnBind = false;
    mMover.Update(dt);
    WritePosition(mMover.GetX(), mMover.GetY());
    WriteAngle(mMover.GetAngle());
    if (mMover.IsMoving()) return;
    if (mLoop == -1)
        mMover.Start();  // back to the first point, and round again
    else if (mHide)
        mTarget->SetVisible(false);
}
