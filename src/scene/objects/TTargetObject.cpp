#include "scene/objects/TTargetObject.h"

#include <cmath>

#include "app/XmlHelpers.h"
#include "scene/objects/ObjectTimes.h"

bool TTargetObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TMoverObject::Load(element, folder)) return false;
    mTargetRadius = GetXmlInt(element, "targetradius", 25);
    mMaxRadius = GetXmlInt(element, "maxradius", 45);
    const int32_t x = static_cast<int32_t>(GetX());
    const int32_t y = static_cast<int32_t>(GetY());
    const int32_t m = mMaxRadius;
    std::vector<Point_t> points = {{x, y}, {x + m, y}, {x, y}, {x - m, y}, {x, y}, {x, y + m}, {x, y}, {x, y - m}};
    const float seconds = ReadObjectSeconds(element, "time", 0.0f, mName, false);
    SetPath(std::move(points), std::vector<float>(8, seconds));
    if (mActive) TMoverObject::Activate(0, 0, 0);
    return true;
}

bool TTargetObject::GetMarkFlag()
{
    const double dx = static_cast<int32_t>(GetX()) - mOriginX;
    const double dy = static_cast<int32_t>(GetY()) - mOriginY;
    mMarked = std::sqrt(dx * dx + dy * dy) <= mTargetRadius;
    return mMarked;
}
