// A flexible object stretched upwards from its bottom edge, which stays where it is.
#pragma once
#include <cstdint>

#include "scene/objects/TFlexibleObject.h"

class TUDFlexibleObject : public TFlexibleObject {
public:
    void SetStretch(float stretch) override;
    // The base height over the given height; 0 for a height of 0 or less.
    float StretchRatio(int32_t height) override;
    int32_t StretchedHeight() override;
};
