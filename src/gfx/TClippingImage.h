// An image drawn inside a clip rectangle of the virtual screen that its owner sets.
#pragma once
#include <cstdint>

#include "gfx/StaticImage.h"

class TClippingImage : public StaticImage {
public:
    void DrawClipped();  // all four clip values 0: drawn unclipped

    int32_t mClipX = 0;
    int32_t mClipY = 0;
    int32_t mClipW = 0;
    int32_t mClipH = 0;
};
