/*
 * Turns the loaded place into a closed path for the base mover to run, then judges the mark by
 * straight-line distance from the origin.
 */
#include "scene/objects/TTargetObject.h"

#include <cmath>

#include "app/XmlHelpers.h"
#include "common/Saturate.h"
#include "scene/objects/ObjectTimes.h"

bool TTargetObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TMoverObject::Load(element, folder)) return false;
    mTargetRadius = GetXmlInt(element, "targetradius", 25);
    mMaxRadius = GetXmlInt(element, "maxradius", 45);
    const int32_t x = SaturateToInt32(GetX());
    const int32_t y = SaturateToInt32(GetY());
    // Held in 64 bits so that the sums below cannot overflow before they are clamped.
    const int64_t m = mMaxRadius;
    const int32_t left = ClampToInt32(x - m), right = ClampToInt32(x + m);
    const int32_t top = ClampToInt32(y - m), bottom = ClampToInt32(y + m);
    std::vector<Point_t> points = {{x, y}, {right, y}, {x, y}, {left, y}, {x, y}, {x, bottom}, {x, y}, {x, top}};
    const float seconds = ReadObjectSeconds(element, "time", 0.0f, mName, false);
    SetPath(std::move(points), std::vector<float>(8, seconds));
    if (mActive) TMoverObject::Activate(0, 0, 0);
    return true;
}

bool TTargetObject::GetMarkFlag()
{
    const double dx = static_cast<double>(SaturateToInt32(GetX())) - mOriginX;
    const double dy = static_cast<double>(SaturateToInt32(GetY())) - mOriginY;
    // The edge counts as inside: offsets of 15 and 20 give a distance of 25, which a radius of 25
    // still marks.
    mMarked = std::sqrt(dx * dx + dy * dy) <= mTargetRadius;
    return mMarked;
}
