// The record of a "slider" object: track and thumb textures, their offsets, the thumb size and the
// initial value. Only a slider style completes it, and never its size, anchors, colour or sounds.
#pragma once
#include <string>

#include "ui/layout/TUIBaseBox.h"
#include "ui/layout/TUIStyle.h"

class TUIBaseSlider : public TUIBaseBox, public SliderLook_t {
public:
    void Load(const TiXmlElement* element) override;
    void ApplyStyle(const TUIStyle* style) override;
};
