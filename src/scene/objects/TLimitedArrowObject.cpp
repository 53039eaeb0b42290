/*
 * Routes mouse input so that the base class's drag handling is reached from OnInputOther, while a
 * plain move gets only the TObject handling. RotateToPoint then turns a point into whole degrees,
 * holds them within the bounds and stores the angle in radians.
 */
#include "scene/objects/TLimitedArrowObject.h"

#include <cmath>

#include "app/XmlHelpers.h"

namespace {
constexpr float kDegreesPerRadian = 57.2957764f;
constexpr float kRadiansPerDegree = 0.017453292f;
}  // namespace

bool TLimitedArrowObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TDragClockArrowObject::Load(element, folder)) return false;
    mLowerBound = GetXmlInt(element, "lbound", 0);
    mUpperBound = GetXmlInt(element, "ubound", 359);
    return true;
}

bool TLimitedArrowObject::OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken)
{
    return TObject::OnMouseMove(event, hoverTaken);
}

bool TLimitedArrowObject::OnInputOther(const SceneMouseEvent_t& event)
{
    return TDragClockArrowObject::OnMouseMove(event, nullptr);
}

bool TLimitedArrowObject::OnMouseUp(const SceneMouseEvent_t& event)
{
    mDragging = false;
    return false;
}

// Both bounds are inside. With 300 and 40, 350 and 20 pass but 100 fails; equal bounds admit no
// angle at all.
bool TLimitedArrowObject::WithinBounds(int32_t degrees) const
{
    if (mLowerBound < mUpperBound) return mLowerBound <= degrees && degrees <= mUpperBound;
    if (mUpperBound < mLowerBound)
        return (degrees >= mLowerBound && degrees < 360) || (0 <= degrees && degrees <= mUpperBound);
    return false;
}

// Out of bounds, the hand stops at the bound nearer to where it is now.
void TLimitedArrowObject::RotateToPoint(int32_t x, int32_t y)
{
    const int32_t candidate = DegreesToPoint(x, y);
    int32_t degrees = candidate;
    if (!WithinBounds(candidate)) {
        const int64_t current = std::lround(static_cast<double>(mAngle) * kDegreesPerRadian);
        // With bounds 30 and 120 and the hand at 50, 20 is less than 70, so it stops at 30; a tie
        // goes to the upper bound.
        degrees = current - mLowerBound < int64_t(mUpperBound) - current ? mLowerBound : mUpperBound;
    }
    mAngle = static_cast<float>(degrees) * kRadiansPerDegree;
}
