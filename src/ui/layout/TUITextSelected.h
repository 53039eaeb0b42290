// The record of one selectable text row ("textselectuser"): an image text with the colours of its
// states, its fill while selected and its frame.
#pragma once
#include "ui/layout/TUIText.h"

class TUITextSelected : public TUIImageText {
public:
    void Load(const TiXmlElement* element) override;
    // The base and text parts, then the colours of a selectable-text style; nothing more.
    void ApplyStyle(const TUIStyle* style) override;

    Color_t mRowOverColor;
    Color_t mBackColor;
    Color_t mRowSelectedColor;
    Color_t mNormalColor;  // the record's "color"
    Color_t mFrameColor;
};
