// The alpha hit test of a picture a scene object draws besides its own, in scene coordinates.
#pragma once
#include <cmath>
#include <cstdint>

#include "gfx/StaticImage.h"

// True when (x, y) lands on an opaque texel of the image; an image without a texture is never hit.
inline bool HitsImage(StaticImage& image, int32_t x, int32_t y)
{
    if (!image.GetTexture()) return false;
    if (image.mCustomCenter) return image.HitTest(x, y);
    double left = std::trunc(static_cast<double>(image.mX));
    double top = std::trunc(static_cast<double>(image.mY));
    if (image.mCentered) {
        left -= image.GetWidth() * image.mScaleX * 0.5;
        top -= image.GetHeight() * image.mScaleY * 0.5;
    }
    const double dx = std::trunc(x - left);
    const double dy = std::trunc(y - top);
    if (!(std::fabs(dx) < 1e9) || !(std::fabs(dy) < 1e9)) return false;
    return image.HitTest(static_cast<int>(dx), static_cast<int>(dy));
}
