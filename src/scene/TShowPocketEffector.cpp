/*
 * Steps a pivot point and two scale tweens together and writes the resulting scale and position to
 * the target. The setters only store numbers: Start hands them to the tweens, Stop puts the tweens
 * at their end, and Apply waits until one of the two has run. A setter called during a run leaves
 * the tweens as they are until the next Start or Stop, though Apply reads the stored scales
 * directly for its anchor.
 */
#include "scene/TShowPocketEffector.h"

#include <cmath>

#include "app/TLog.h"
#include "gfx/DrawObject.h"
#include "scene/TShowPocketEffectorListener.h"

void TShowPocketEffector::TakePair(float a, float b, const char* what, float& toA, float& toB) const
{
    if (!std::isfinite(a) || !std::isfinite(b)) {
        TLog::Instance()->Write("show-pocket effector %s: %s is not a number, kept as it was", mName.c_str(), what);
        return;
    }
    toA = a;
    toB = b;
}

void TShowPocketEffector::SetFromPoint(float x, float y)
{
    TakePair(x, y, "the from point", mFromX, mFromY);
}

void TShowPocketEffector::SetToPoint(float x, float y)
{
    TakePair(x, y, "the to point", mToX, mToY);
}

void TShowPocketEffector::SetStartScale(float sx, float sy)
{
    TakePair(sx, sy, "the start scale", mStartScaleX, mStartScaleY);
}

void TShowPocketEffector::SetEndScale(float sx, float sy)
{
    TakePair(sx, sy, "the end scale", mEndScaleX, mEndScaleY);
}

void TShowPocketEffector::SetTime(float seconds)
{
    // A time that is not a number would never end, and the pocket would never close.
    if (!std::isfinite(seconds)) {
        TLog::Instance()->Write("show-pocket effector %s: its time is not a number, 0 is used", mName.c_str());
        seconds = 0.0f;
    }
    mTime = seconds;
}

void TShowPocketEffector::Start()
{
    mPlaying = true;
    mSetUp = true;
    mPivot.MoveTo(mFromX, mFromY, mToX, mToY, mTime, 0.0f, 0, false);
    mScaleX.Start(mStartScaleX, mEndScaleX, mTime, true);
    mScaleY.Start(mStartScaleY, mEndScaleY, mTime, true);
    mDone = false;
}

void TShowPocketEffector::Stop()
{
    mSetUp = true;
    mPivot.MoveTo(mToX, mToY, mToX, mToY, 0.0f, 0.0f, 0, false);
    mPivot.mActive = false;
    mPivot.mFinished = true;
    mPivot.mMove.SetValue(1.0f);
    mScaleX.SetValue(mEndScaleX);
    mScaleY.SetValue(mEndScaleY);
    mDone = true;
}

void TShowPocketEffector::Apply(float dt)
{
    if (!mTarget || !mSetUp) return;
    mPivot.Update(dt);
    mScaleX.Update(dt);
    mScaleY.Update(dt);
    if (CanWrite(mScaleX.mCurrent, mScaleY.mCurrent)) mTarget->SetScale(mScaleX.mCurrent, mScaleY.mCurrent);
    // Read back from the target, so the position matches the scale it really has even when
    // CanWrite refused the new one.
    const float sx = mTarget->GetScaleX();
    const float sy = mTarget->GetScaleY();
    const float anchorX = mMode == kShow ? mEndScaleX : mStartScaleX;
    const float anchorY = mMode == kShow ? mEndScaleY : mStartScaleY;
    // The offset is the pivot times the scale still missing from the anchor. Showing towards 1
    // with a current scale of 0.2 and a pivot x of 100 gives 80, falling to 0 as the scale
    // arrives; hiding measures from the start scale, so it begins at 0.
    const float x = (anchorX - sx) * mPivot.mCurrentX;
    const float y = (anchorY - sy) * mPivot.mCurrentY;
    if (CanWrite(x, y)) mTarget->SetPosition(x, y);
    // The pockets grow and shrink alike on both axes, so the height's end is the animation's.
    mDone = mScaleY.mDone;
    // The listener may take the target away; nothing of it is read afterwards.
    if (mDone && mShowListener) mShowListener->OnShowPocketEffectorDone(this);
}
