// The records of texts: a text that code looks up ("text"), the text image that windows build
// ("imagetext") and the edit field ("edit").
#pragma once
#include <string>

#include "ui/layout/TUIBaseBox.h"

class TUIText : public TUIBaseBox {
public:
    void Load(const TiXmlElement* element) override;
    void ApplyStyle(const TUIStyle* style) override;

    std::string mFont;
    int32_t mFlags = 0;  // horizontal alignment: 0 centre, 1 right, other left
    std::string mTextKey;
    bool mFinger = false;  // the hand cursor over the text
};

class TUIImageText : public TUIText {
public:
    void Load(const TiXmlElement* element) override;
    void ApplyStyle(const TUIStyle* style) override;  // a text style also gives wrapping and colours

    bool mWrapped = false;
    Color_t mOverColor;  // the record's colour unless given
    Color_t mSelectedColor;
};

class TUIEdit : public TUIText {
public:
    void Load(const TiXmlElement* element) override;

    Color_t mBackColor;
    Color_t mOutlineColor;
    Color_t mTextColor;  // the record's colour as the element gave it
    Color_t mHiliteColor;
    Color_t mHiliteTextColor;
    bool mDrawOutline = true;
};
