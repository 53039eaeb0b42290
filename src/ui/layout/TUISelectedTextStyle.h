// The style of selectable text rows ("textselectuser"): the colours of a row under the pointer,
// selected and not, its fill while selected and its frame.
#pragma once
#include "ui/layout/TUIStyle.h"

class TUISelectedTextStyle : public TUIStyle {
public:
    void Load(const TiXmlElement* element) override;

    Color_t mOverColor;
    Color_t mBackColor;
    Color_t mSelectedColor;
    Color_t mNormalColor;  // the style's "color"
    Color_t mFrameColor;
};
