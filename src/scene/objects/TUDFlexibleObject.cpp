/*
 * Scales the image along y and moves its top so that the bottom edge keeps its place. The stretch
 * is stored first because StretchedHeight reads it.
 */
#include "scene/objects/TUDFlexibleObject.h"

#include <algorithm>
#include <cmath>

#include "gfx/StaticImage.h"

void TUDFlexibleObject::SetStretch(float stretch)
{
    if (!mImage || !std::isfinite(stretch)) return;
    mStretch = stretch;
    const int32_t height = StretchedHeight();
    mImage->mScaleX = 1.0f;
    mImage->mScaleY = stretch;
    // A base at y 100 with height 50, stretched by 1.5, is 75 high and starts at 75; the bottom
    // stays at 150.
    const int32_t y =
        static_cast<int32_t>(std::clamp<int64_t>(int64_t(mBase.y) + mBase.h - height, INT32_MIN, INT32_MAX));
    SetPosition(static_cast<float>(mBase.x), static_cast<float>(y), true);
    mCurrent = {mBase.x, y, mImage->GetWidth(), height};
}

float TUDFlexibleObject::StretchRatio(int32_t height)
{
    if (height <= 0) return 0.0f;
    return static_cast<float>(mBase.h) / static_cast<float>(height);
}

int32_t TUDFlexibleObject::StretchedHeight()
{
    const double height = std::trunc(static_cast<double>(mBase.h) * mStretch);
    return static_cast<int32_t>(std::clamp(height, -2147483648.0, 2147483647.0));
}
