/*
 * Builds a press area from a text list of corners and tests presses against it. Load parses the
 * corners and derives position and size from their extremes. HitTest rejects cheaply by that
 * rectangle first and asks InsideOutline only when there are enough corners to enclose an area.
 * The corners stay as the file gave them, without the owner's offset, so HitTest takes that offset
 * off the press before the outline test.
 */
#include "scene/objects/TShapeObject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/StringHelpers.h"
#include "app/XmlHelpers.h"
#include "common/Saturate.h"

bool TShapeObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mDummy = true;
    mPoints.clear();
    std::vector<std::string> pieces, parts;
    SplitString(GetXmlString(element, "points").c_str(), ';', pieces);
    for (const std::string& piece : pieces) {
        SplitString(piece.c_str(), '.', parts);
        // A piece that does not split into exactly two parts is dropped and the rest still count.
        if (parts.size() == 2) mPoints.emplace_back(std::atoi(parts[0].c_str()), std::atoi(parts[1].c_str()));
    }
    // With fewer than two corners the position and size from the base Load stay in force.
    if (mPoints.size() < 2) return true;
    int32_t left = mPoints[0].x, top = mPoints[0].y, right = left, bottom = top;
    for (const Point_t& p : mPoints) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    SetPosition(static_cast<float>(left), static_cast<float>(top));
    // Both end pixels belong to the area, so corners at 10 and 19 give a width of 10. The
    // difference is taken in 64 bits because two int32 extremes can lie further apart than int32
    // holds.
    mWidth = static_cast<float>(static_cast<int64_t>(right) - left + 1);
    mHeight = static_cast<float>(static_cast<int64_t>(bottom) - top + 1);
    return true;
}

bool TShapeObject::HitTest(int32_t x, int32_t y)
{
    if (mLocked || !mVisible) return false;
    const int64_t dx = SaturateToInt32(GetOwnerOffsetX());
    const int64_t dy = SaturateToInt32(GetOwnerOffsetY());
    // Each term is saturated to int32 and summed in 64 bits, so the sums cannot overflow.
    const int64_t left = SaturateToInt32(mX) + dx;
    const int64_t top = SaturateToInt32(mY) + dy;
    if (x < left || x >= left + SaturateToInt32(mWidth) || y < top || y >= top + SaturateToInt32(mHeight)) return false;
    // One or two corners enclose nothing, so the rectangle alone decides.
    if (mPoints.size() < 3) return true;
    return InsideOutline(x - dx, y - dy);
}

// Crossing number in whole numbers. The outline is closed: the edge from the last point back to the
// first counts like every other, however the file lists the corners.
bool TShapeObject::InsideOutline(int64_t x, int64_t y) const
{
    bool inside = false;
    for (size_t i = 0; i < mPoints.size(); ++i) {
        const Point_t& a = mPoints[i];
        const Point_t& b = mPoints[(i + 1) % mPoints.size()];
        // Skips edges that do not cross the press's row. A horizontal edge has both ends on the
        // same side and is skipped too, which keeps the divisor below from being zero.
        if ((a.y < y) == (b.y < y)) continue;
        // How far right of a the edge meets the row: from (0,0) to (10,10) at y 4 it is 10 * 4 /
        // 10 = 4, so a press at x 3 flips the result and one at x 4 does not.
        const int64_t crossing = (int64_t(b.x) - a.x) * (y - a.y) / (int64_t(b.y) - a.y);
        if (x - a.x < crossing) inside = !inside;
    }
    return inside;
}
