/*
 * Turns a hand between two presses. PressWhileIdle notes the grab point and the starting angle,
 * OnMouseMove turns the hand by what the pointer has swept since, and PutDown lets go and snaps if
 * the right angle is near. mDragging decides which way a press, a move or a hit test goes;
 * mMarked, set by the snap, keeps the hand from being picked up again. Angles are stored in
 * radians, while nearness and pointer turns are worked out in degrees.
 */
#include "scene/objects/TClockArrowObject.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/TBaseBuffer.h"
#include "app/XmlHelpers.h"
#include "media/TSoundManager.h"
#include "scene/TExecuter.h"
#include "scene/TObjectListener.h"
#include "scene/objects/TObjectRecordGuard.h"

namespace {
constexpr float kDegreesPerRadian = 57.2957764f;
constexpr float kRadiansPerDegree = 0.017453292f;

// The record keeps thousandths of a radian in 32 bits; a right angle read from a file may be huge.
int32_t Thousandths(float radians)
{
    // Digits past the third are cut off, not rounded: 1.5708 is kept as 1570 and comes back as
    // 1.57.
    const double value = std::trunc(static_cast<double>(radians) * 1000.0);
    if (!std::isfinite(value)) return 0;
    // The clamp comes before the cast, because converting a double outside the 32-bit range is
    // undefined.
    return static_cast<int32_t>(std::clamp(value, -2147483648.0, 2147483647.0));
}
}  // namespace

bool TClockArrowObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    // "rightangle" is in degrees and wins over "rx" and "ry". Without it the angle is that of the
    // line from the origin to that point: from (100, 100) to (100, 200) it is atan2(100, 0), about
    // 1.5708 or 90 degrees.
    if (element->Attribute("rightangle")) {
        mRightAngle = GetXmlFloat(element, "rightangle", 0.0f) * kRadiansPerDegree;
    } else {
        const float rx = GetXmlFloat(element, "rx", 0.0f);
        const float ry = GetXmlFloat(element, "ry", 0.0f);
        const float ox = std::trunc(GetX()) + static_cast<float>(mTcx);
        const float oy = std::trunc(GetY()) + static_cast<float>(mTcy);
        mRightAngle = std::atan2(ry - oy, rx - ox) - std::atan2(0.0f, 100.0f);
    }
    // A right angle that is NaN would never be near any hand.
    if (!std::isfinite(mRightAngle)) mRightAngle = 0.0f;
    GetXmlString(mSlideSound, element, "slide_sound");
    return true;
}

// Round the dial: a right angle given as -90 degrees is the hand's 270, and 355 lies 5 degrees from 0.
bool TClockArrowObject::IsNearRightAngle() const
{
    const double degrees = std::fabs(static_cast<double>(mAngle) - mRightAngle) * kDegreesPerRadian;
    // The remainder drops whole turns and the minimum takes the shorter way round: -90 and 270 are
    // 360 apart, which leaves 0; 355 and 0 leave the choice of 355 or 5.
    const double apart = std::fmod(degrees, 360.0);
    return std::min(apart, 360.0 - apart) <= kSnapDegrees;
}

void TClockArrowObject::SnapToRightAngle()
{
    mAngle = mRightAngle;
    mMarked = true;
    // Runs last, with angle and mark already set, because the reactions may delete the hand.
    // Callers must check that it is alive before touching it again.
    ApplyEventReactions(0);
}

void TClockArrowObject::BeginDrag(int32_t x, int32_t y)
{
    mStartAngle = mAngle;
    mGrabX = x;
    mGrabY = y;
}

int32_t TClockArrowObject::DegreesToPoint(int32_t x, int32_t y)
{
    const float ox = std::trunc(GetX());
    const float oy = std::trunc(GetY());
    const float grab = std::atan2(static_cast<float>(mGrabY) - oy, static_cast<float>(mGrabX) - ox);
    const float here = std::atan2(static_cast<float>(y) - oy, static_cast<float>(x) - ox);
    // The sweep is added to the starting angle, so the hand does not jump to the pointer when
    // grabbed. Starting at 90 degrees, grabbed at 10 and now at 40, it goes to 90 - (10 - 40) =
    // 120.
    const double a = (static_cast<double>(mStartAngle) - (grab - here)) * kDegreesPerRadian;
    if (!std::isfinite(a)) return 0;
    const int64_t whole = static_cast<int64_t>(std::fabs(a));
    // Negative turns wrap round: -20 becomes 340. Fractions are dropped first, so -0.5 becomes 360
    // and the result runs from 0 to 360 inclusive.
    return a >= 0.0 ? static_cast<int32_t>(whole % 360) : static_cast<int32_t>(360 - whole % 360);
}

void TClockArrowObject::RotateToPoint(int32_t x, int32_t y)
{
    mAngle = static_cast<float>(DegreesToPoint(x, y)) * kRadiansPerDegree;
}

bool TClockArrowObject::HitTestTree(int32_t x, int32_t y, bool respectLock)
{
    // A held hand counts as hit everywhere, so the pointer may leave its picture during the drag.
    if (mDragging) return true;
    return TObject::HitTestTree(x, y, respectLock);
}

bool TClockArrowObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    // Reset on each press, so the flag speaks of the latest one only.
    mToolRejected = false;
    return mDragging ? PutDown(event) : PressWhileIdle(event);
}

// A press on a resting hand: counted like a click or a tool use, it picks the hand up. A marked hand
// stays where it is.
bool TClockArrowObject::PressWhileIdle(const SceneMouseEvent_t& event)
{
    TTool* tool = event.mTool;
    const bool hit = (tool && mMarked) || HitTestTree(event.mX, event.mY, false);
    if (!hit) return false;
    // This check and the delay come before the counters, so a press refused here uses up no click.
    if (mExecuter && !mExecuter->CanClick(this, event)) return false;
    if (mDelayLeft > 0.0f) return false;
    if (tool) {
        // A tool the hand does not need is neither counted nor able to pick it up, though the
        // press is taken.
        if (!NeedsTool()) return hit;
        if (!CanAcceptTool(tool)) {
            mToolRejected = true;
            return hit;
        }
        if (!mToolToOpenPocket.empty()) {
            if (mListener) mListener->OnClicked(this);
            return true;
        }
    }
    // Presses with a tool and bare clicks have separate counters and limits.
    const bool stepped = tool ? StepCounter(mToolClickCount, mMaxClicksTool) : StepCounter(mClickCount, mMaxClicks);
    if (stepped && !mDragging && !mMarked) {
        BeginDrag(event.mX, event.mY);
        mDragging = true;
    }
    return hit;
}

// The press that puts a held hand down; its snap and reactions may delete the hand.
bool TClockArrowObject::PutDown(const SceneMouseEvent_t& event)
{
    const TObjectLifeWatch alive = mReactions.Watch();
    if (TTool* tool = event.mTool) {
        // A tool that does not fit takes the press but leaves the hand held. One that fits puts it
        // down, and is applied only if the hand also snaps.
        if (NeedsTool() && CanAcceptTool(tool)) {
            mDragging = false;
            if (IsNearRightAngle()) {
                SnapToRightAngle();
                if (alive.IsAlive()) ApplyTool(event);
            }
        }
        return true;
    }
    // Must come before the final hit test, which would otherwise report a hit for every point.
    mDragging = false;
    if (IsNearRightAngle()) {
        SnapToRightAngle();
        if (!alive.IsAlive()) return true;
        ApplyClick(event);
        if (!alive.IsAlive()) return true;
    }
    return HitTestTree(event.mX, event.mY, true);
}

bool TClockArrowObject::OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken)
{
    if (!mDragging) return TObject::OnMouseMove(event, hoverTaken);
    if (!mSlideSound.empty()) {
        TSoundManager* sounds = GetSoundManager();
        // Started again only when it has ended, so a stream of moves does not stack copies of the
        // sound.
        if (!sounds->IsSoundPlaying(mSlideSound)) sounds->PlaySound(mSlideSound);
    }
    RotateToPoint(event.mX, event.mY);
    if (hoverTaken) *hoverTaken = true;
    return true;
}

void TClockArrowObject::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    out.WriteInt32(Thousandths(mAngle));
    out.WriteInt32(Thousandths(mRightAngle));
}

bool TClockArrowObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    // The two angles take 4 bytes each. The guard is made before the base reads, so a short record
    // can be undone.
    if (!TObject::LoadState(in) || in.GetBytesLeft() < 8) {
        before.Restore();
        return false;
    }
    mAngle = static_cast<float>(in.ReadInt32()) / 1000.0f;
    mRightAngle = static_cast<float>(in.ReadInt32()) / 1000.0f;
    // The grab point and starting angle are not in the record, so a loaded hand is always at rest.
    mDragging = false;
    return true;
}
