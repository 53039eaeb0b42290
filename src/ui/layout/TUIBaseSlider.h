// The record of a "slider" object: track and thumb textures, their offsets, the thumb size and the
// initial value. Only a slider style completes it, and never its size, anchors, colour or sounds.
#pragma once
#include <string>

#include "ui/layout/TUIBaseBox.h"

class TUIBaseSlider : public TUIBaseBox {
public:
    void Load(const TiXmlElement* element) override;
    void ApplyStyle(const TUIStyle* style) override;

    std::string mImage;  // the track
    std::string mThumb;
    int32_t mYOffset = 0;
    int32_t mXOffset = 0;
    int32_t mThumbYOffset = 0;
    int32_t mThumbW = 0;
    int32_t mThumbH = 0;
    float mValue = 0.0f;
};
