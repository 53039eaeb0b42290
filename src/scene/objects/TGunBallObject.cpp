/*
 * Flies a ball from its start to an end point and back, as a state machine stepped by Update.
 * Hitting the barrier's lower edge on the way out turns it back early; meeting the upper edge on
 * the way back makes it ride the barrier. When the barrier reaches mOffBoardX the ball flies to
 * its delivery point, hides and runs its event reactions. A ball that misses the barrier returns
 * to idle and can be fired again, while a delivered one stays done.
 */
#include "scene/objects/TGunBallObject.h"

#include <cmath>
#include <cstdlib>

#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "scene/TGameSpace.h"

namespace {
// Drops the fraction toward zero, so -3.7 gives -3. The negated test also catches NaN, which fails
// every comparison, and returns 0 for it and for values too large to cast.
int32_t Whole(float value)
{
    if (!(std::fabs(value) < 2e9f)) return 0;
    return static_cast<int32_t>(std::trunc(value));
}
}  // namespace

bool TGunBallObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mStartX = Whole(GetX());
    mStartY = Whole(GetY());
    mEndY = GetXmlInt(element, "endY", 0);
    mEndX = GetXmlInt(element, "endX", 0);
    mDeliveredY = GetXmlInt(element, "deliveredY", 0);
    mDeliveredX = GetXmlInt(element, "deliveredX", 0);
    GetXmlString(mBarrierName, element, "barrier");
    mBarrier = LookUpBarrier();
    mOffBoardX = GetXmlInt(element, "offBoardX", 0);
    mState = kIdle;
    return true;
}

TObject* TGunBallObject::LookUpBarrier()
{
    if (mBarrierName.empty()) return nullptr;
    TGameSpace* top = GetTopScene();
    TObject* barrier = top ? top->FindObject(mBarrierName) : nullptr;
    // A ball that names itself as its barrier counts as having none.
    return barrier == this ? nullptr : barrier;
}

void TGunBallObject::Activate(int32_t n, int32_t x, int32_t y)
{
    TObject::Activate(n, x, y);
    Fire();
}

void TGunBallObject::Fire()
{
    // Only an idle ball fires, so activating it in flight, while riding or after delivery changes
    // nothing here.
    if (mState != kIdle) return;
    // A barrier loaded after the ball is found at its first shot.
    if (!mBarrier) mBarrier = LookUpBarrier();
    if (!mBarrier && !mBarrierMissingTold) {
        mBarrierMissingTold = true;
        TLog::Instance()->Write("gun_ball %s has no barrier \"%s\": it flies out and back only", mName.c_str(),
                                mBarrierName.c_str());
    }
    mState = kFlyingOut;
    mFlight.MoveTo(static_cast<float>(mStartX), static_cast<float>(mStartY), static_cast<float>(mEndX),
                   static_cast<float>(mEndY), kFlightSeconds, 0.0f, 0, false);
}

void TGunBallObject::MoveTo(float x, float y)
{
    SetPosition(std::trunc(x), std::trunc(y), true);
}

// Needs a barrier, so callers test mBarrier first. Edges that merely touch do not overlap, and the
// 64-bit sums cannot overflow.
bool TGunBallObject::OverlapsBarrier(int64_t x, int64_t y, int64_t w, int64_t h) const
{
    const int64_t bx = Whole(mBarrier->GetX());
    const int64_t by = Whole(mBarrier->GetY());
    const int64_t bw = mBarrier->GetWidth();
    const int64_t bh = mBarrier->GetHeight();
    return x < bx + bw && y < by + bh && bx < x + w && by < y + h;
}

bool TGunBallObject::Update(float dt)
{
    TObject::Update(dt);
    const int64_t w = GetWidth();
    const int64_t h = GetHeight();
    switch (mState) {
    case kFlyingOut:
    case kFlyingBack: {
        const bool ended = mFlight.Update(dt);
        MoveTo(mFlight.mCurrentX, mFlight.mCurrentY);
        const int64_t x = Whole(GetX());
        const int64_t y = Whole(GetY());
        if (mState == kFlyingOut) {
            // The end of the flight is handled before the barrier test, so a hit in the same step
            // replaces the pause with the flight back.
            if (ended) {
                mState = kPausing;
                mPause.Start(kPauseSeconds);
            }
            // Compares the ball's top with the barrier's bottom: for a barrier at y 100 with
            // height 20, a ball at y 118 is 2 away. A ball overlapping farther from that edge
            // flies on.
            if (mBarrier && OverlapsBarrier(x, y, w, h) &&
                std::llabs(y - Whole(mBarrier->GetY()) - mBarrier->GetHeight()) <= kEdgeTolerance) {
                mState = kFlyingBack;
                mFlight.MoveTo(static_cast<float>(x), static_cast<float>(y), static_cast<float>(mStartX),
                               static_cast<float>(mStartY), kFlightSeconds, 0.0f, 0, false);
            }
        } else {
            // Here the ball's bottom is compared with the barrier's top: height 10 at y 92 reaches
            // 102, 2 past a barrier at y 100.
            if (mBarrier && OverlapsBarrier(x, y, w, h) &&
                std::llabs(h + y - Whole(mBarrier->GetY())) <= kEdgeTolerance) {
                mState = kRiding;
                const int32_t bx = Whole(mBarrier->GetX());
                const int32_t by = Whole(mBarrier->GetY());
                // Sets the ball exactly on top before the offsets are taken, so it rides without a
                // gap: height 10 on a barrier at y 100 gives y 90 and mRideY -10.
                MoveTo(static_cast<float>(x), static_cast<float>(by - h));
                mRideX = Whole(GetX()) - bx;
                mRideY = Whole(GetY()) - by;
                // The starting side decides which comparison ends the ride: from 300 with
                // mOffBoardX at 50, steps to 55 and then 45 deliver at 45.
                mRideStartBarrierX = bx;
            }
            if (ended) mState = kIdle;
        }
        break;
    }
    case kPausing:
        mPause.Update(dt);
        if (!mPause.IsRunning()) {
            mState = kFlyingBack;
            mFlight.MoveTo(static_cast<float>(Whole(GetX())), static_cast<float>(Whole(GetY())),
                           static_cast<float>(mStartX), static_cast<float>(mStartY), kFlightSeconds, 0.0f, 0, false);
        }
        break;
    case kRiding: {
        if (!mBarrier) {
            mState = kIdle;
            break;
        }
        const int32_t bx = Whole(mBarrier->GetX());
        // The barrier moves in steps: reaching "offBoardX" or passing it from the side it started on
        // both deliver, where only landing on it exactly would leave the ball riding for ever.
        const bool reached = mRideStartBarrierX >= mOffBoardX ? bx <= mOffBoardX : bx >= mOffBoardX;
        if (reached) {
            mState = kDelivering;
            mFlight.MoveTo(static_cast<float>(Whole(GetX())), static_cast<float>(Whole(GetY())),
                           static_cast<float>(mDeliveredX), static_cast<float>(mDeliveredY), kDeliverySeconds, 0.0f, 0,
                           false);
            // The barrier stays locked for the delivery flight and is unlocked when that flight
            // ends.
            mBarrier->Lock();
        } else {
            MoveTo(static_cast<float>(int64_t(bx) + mRideX),
                   static_cast<float>(int64_t(Whole(mBarrier->GetY())) + mRideY));
        }
        break;
    }
    case kDelivering: {
        const bool ended = mFlight.Update(dt);
        MoveTo(mFlight.mCurrentX, mFlight.mCurrentY);
        if (ended) {
            mState = kDone;
            if (mBarrier) mBarrier->Unlock();
            SetVisible(false);
            // Runs last, after the state is done, the barrier unlocked and the ball hidden, so the
            // reactions see the finished delivery.
            ApplyEventReactions(0);
        }
        break;
    }
    default:
        break;
    }
    return false;
}
