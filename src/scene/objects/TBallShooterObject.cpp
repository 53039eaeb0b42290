/*
 * Runs a state machine over four children that OnSceneShow looks up: ball, bar, spring and handle.
 * OnEffectorSignal makes the launcher ready, OnMouseUp turns the handle's value into a speed and
 * starts the flight, and Update then carries the ball through flying, riding the bar and delivery.
 * The flight moves once per update whatever dt is, while the delivery is timed by dt. Y grows
 * downward, so a positive speed means the ball is rising.
 */
#include "scene/objects/TBallShooterObject.h"

#include <cmath>
#include <cstdlib>

#include "app/TBaseBuffer.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "media/TSoundManager.h"
#include "scene/objects/TObjectRecordGuard.h"
#include "scene/objects/TSpringedObject.h"
#include "scene/objects/TUDFlexibleObject.h"

namespace {
int32_t Whole(float value)
{
    // The negated test also catches NaN. The limit lies below the int32_t maximum, so the cast is
    // always defined: 2.5e9 gives 0, -3.7 gives -3.
    if (!(std::fabs(value) < 2e9f)) return 0;
    return static_cast<int32_t>(std::trunc(value));
}

void PlayById(const std::string& id)
{
    if (!id.empty()) GetSoundManager()->PlaySound(id);
}
}  // namespace

bool TBallShooterObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TTransparentObject::Load(element, folder)) return false;
    GetXmlString(mBallId, element, "ball");
    GetXmlString(mBarId, element, "bar");
    GetXmlString(mHandleId, element, "handle");
    GetXmlString(mSpringId, element, "spring");
    mDeliveryBarX = GetXmlInt(element, "del_pos", 0);
    mDeliveryY = GetXmlInt(element, "ach_py", 0);
    mDeliveryX = GetXmlInt(element, "ach_px", 0);
    GetXmlString(mShotSound, element, "shot_sound");
    GetXmlString(mKickSound, element, "kick_sound");
    return true;
}

void TBallShooterObject::OnSceneShow()
{
    TTransparentObject::OnSceneShow();
    mBar = FindChild(mBarId);
    mBall = FindChild(mBallId);
    // The cast gives null for a child of another type as well as for an unknown id, so a 0 in the
    // log can mean either.
    mSpring = dynamic_cast<TUDFlexibleObject*>(FindChild(mSpringId));
    mHandle = dynamic_cast<TSpringedObject*>(FindChild(mHandleId));
    if (!HasParts())
        TLog::Instance()->Write("ball_shooter_object %s lacks a part (bar \"%s\" %d, ball \"%s\" %d, udflex spring "
                                "\"%s\" %d, springedobj handle \"%s\" %d): it stays still",
                                mName.c_str(), mBarId.c_str(), mBar != nullptr, mBallId.c_str(), mBall != nullptr,
                                mSpringId.c_str(), mSpring != nullptr, mHandleId.c_str(), mHandle != nullptr);
}

float TBallShooterObject::HandleValue() const
{
    return mHandle ? mHandle->GetValue() : 0.0f;
}

void TBallShooterObject::OnEffectorSignal(int code)
{
    // The ball may still be null here. The state becomes ready whatever the code and the previous
    // state; apart from a loaded record, nothing else leaves kIdle.
    if (mBall) {
        mBall->DeactivateNow();
        mBall->UnbindEffector();
    }
    mState = kReady;
}

// The launcher's children never see the pointer through the container: only the handle is handed
// the events, so each handler calls the object's own handling past the container's routing.
bool TBallShooterObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    TObject::OnMouseDown(event);
    if (!IsLocked() && mHandle) mHandle->OnMouseDown(event);
    return false;
}

bool TBallShooterObject::OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken)
{
    TObject::OnMouseMove(event, hoverTaken);
    if (!IsLocked() && mHandle) mHandle->OnInputOther(event);
    return false;
}

bool TBallShooterObject::OnInputOther(const SceneMouseEvent_t& event)
{
    if (!IsLocked() && mHandle) mHandle->OnInputOther(event);
    return false;
}

bool TBallShooterObject::OnMouseUp(const SceneMouseEvent_t& event)
{
    TObject::OnMouseUp(event);
    // The handle gets the release even while the launcher is locked, so a drag begun before the
    // lock can end.
    if (mHandle) mHandle->OnMouseUp(event);
    if (mState == kReady && HasParts()) {
        // Read after the handle has had the release. A value of 0.5 gives a speed of 16.5.
        mSpeed = HandleValue() * kFullSpeed;
        mPull = kPull;
        mBall->ActivateNow();
        mState = kFlying;
        PlayById(mShotSound);
    }
    return false;
}

void TBallShooterObject::MoveBall(float x, float y)
{
    mBall->SetPosition(std::trunc(x), std::trunc(y), true);
}

bool TBallShooterObject::Update(float dt)
{
    TTransparentObject::Update(dt);
    if (IsLocked() || !HasParts()) return false;
    float stretch = 1.0f - HandleValue();
    // The stretch never goes below a fifth: a handle value of 0.3 gives 0.7, 0.9 gives 0.2 instead
    // of 0.1, and NaN gives 0.2 too.
    if (!(stretch > 0.2f)) stretch = 0.2f;
    mSpring->SetStretch(stretch);
    const int32_t top = mSpring->GetCurrentRect().y;
    const int32_t ballX = Whole(mBall->GetX());
    const int32_t ballH = mBall->GetHeight();
    // The resting ball overlaps the spring's top by a fifth of its height: top 500 and height 40
    // give y 468.
    const int32_t rest = Whole(static_cast<float>(top) - static_cast<float>(ballH) * 0.8f);
    switch (mState) {
    case kReady:
        MoveBall(static_cast<float>(ballX), static_cast<float>(rest));
        break;
    case kFlying: {
        // Only the move is cut to whole units, mSpeed keeps its fraction: 16.5 lifts the ball by
        // 16 and leaves 15.44 for the next update.
        MoveBall(static_cast<float>(ballX), static_cast<float>(Whole(mBall->GetY()) - Whole(mSpeed)));
        mSpeed -= mPull;
        const int64_t bx = Whole(mBall->GetX());
        const int64_t by = Whole(mBall->GetY());
        const int64_t bw = mBall->GetWidth();
        const int64_t barX = Whole(mBar->GetX());
        const int64_t barY = Whole(mBar->GetY());
        const int64_t barW = mBar->GetWidth();
        const int64_t barH = mBar->GetHeight();
        const int64_t sideA = std::llabs(bx + bw - barX);
        const int64_t sideB = std::llabs(bx - barX - barW);
        const int64_t under = std::llabs(by - barY - barH);
        const int64_t over = std::llabs(by + ballH - barY);
        const bool clearOfEnds = sideA >= 15 && sideB >= 15;
        // The speed is already reduced, so its sign is that of the next step. A rising ball needs
        // its top within 10 of the bar's bottom, a falling one its bottom within 10 of the bar's
        // top. The return to the spring is tested last, so a bar contact wins.
        if (under <= 10 && clearOfEnds && mSpeed > 0.0f) {
            PlayById(mKickSound);
            mSpeed = -std::fabs(mSpeed);
            MoveBall(static_cast<float>(bx), static_cast<float>(Whole(static_cast<float>(barY) + barH * 0.5f)));
        } else if (over <= 10 && clearOfEnds && mSpeed < 0.0f) {
            mState = kRiding;
            MoveBall(static_cast<float>(bx), static_cast<float>(Whole(static_cast<float>(barY) - ballH * 0.9f)));
            mBall->DeactivateNow();
            // Measured after MoveBall, so riding repeats the offset of the position just set.
            mRideX = Whole(mBall->GetX()) - static_cast<int32_t>(barX);
            mRideY = Whole(mBall->GetY()) - static_cast<int32_t>(barY);
        } else if (mSpeed < 0.0f && by > rest) {
            MoveBall(static_cast<float>(bx), static_cast<float>(rest));
            mBall->DeactivateNow();
            mState = kReady;
        }
        break;
    }
    case kRiding: {
        const int32_t barX = Whole(mBar->GetX());
        MoveBall(static_cast<float>(int64_t(barX) + mRideX), static_cast<float>(int64_t(Whole(mBar->GetY())) + mRideY));
        if (barX < mDeliveryBarX) {
            // The bar must get left of the mark: with "del_pos" 200, x 200 still rides and 199
            // starts the delivery.
            mState = kDelivering;
            mDeliveryMover.MoveTo(static_cast<float>(Whole(mBall->GetX())), static_cast<float>(Whole(mBall->GetY())),
                                  static_cast<float>(mDeliveryX), static_cast<float>(mDeliveryY), kDeliverySeconds,
                                  0.0f, 0, false);
        }
        break;
    }
    case kDelivering: {
        const bool ended = mDeliveryMover.Update(dt);
        MoveBall(mDeliveryMover.mCurrentX, mDeliveryMover.mCurrentY);
        if (ended) {
            // The state stays kDelivering; it is the lock that makes later updates return before
            // the switch.
            ApplyEventReactions(0);
            Lock();
        }
        break;
    }
    default:
        break;
    }
    return false;
}

void TBallShooterObject::SaveState(TBaseBuffer& out)
{
    TTransparentObject::SaveState(out);
    out.WriteInt16(mState);
    out.WriteFloat(mSpeed);
    out.WriteFloat(mPull);
    mDeliveryMover.Save(out);
}

bool TBallShooterObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    LineMover_t mover;
    int32_t state = kIdle;
    float speed = 0.0f;
    float pull = 0.0f;
    bool read = TTransparentObject::LoadState(in) && in.GetBytesLeft() >= 10;
    if (read) {
        // Read as unsigned, so the one upper bound also refuses negative values: -1 becomes 65535.
        // Members are set only once the mover has loaded as well.
        state = static_cast<uint16_t>(in.ReadInt16());
        speed = in.ReadFloat();
        pull = in.ReadFloat();
        read = state <= kDelivering && mover.Load(in);
    }
    if (!read) {
        before.Restore();
        return false;
    }
    mState = state;
    mSpeed = speed;
    mPull = pull;
    mDeliveryMover = mover;
    return true;
}
