// The records that no widget is built from: code finds them by name and reads their fields (the
// list box, the tool holder, and the hint, back and task boxes).
#pragma once
#include <string>

#include "ui/layout/TUIBaseBox.h"

class TUIListBox : public TUIBaseBox {
public:
    void Load(const TiXmlElement* element) override;

    int32_t mRows = 0;
    int32_t mCols = 0;
    int32_t mTextX = 0;
    int32_t mTextY = 0;
    float mTime = 1.0f;
    std::string mFont;
};

class TUIToolHolder : public TUIBaseBox {
public:
    void Load(const TiXmlElement* element) override;

    int32_t mSlotCount = 0;
    int32_t mOffY = 0;
    int32_t mCellW = 0;
    int32_t mCellH = 0;
    int32_t mMaxY = 0;
    Rect_t mActiveBox;
    float mUpTime = 0.25f;
    float mHideTime = 1.5f;
    std::string mFont;
};

class TUIHintBox : public TUIBaseBox {
public:
    void Load(const TiXmlElement* element) override;

    int32_t mTextX = 0;
    int32_t mTextY = 0;
    std::string mFont;
};

class TUIBackBox : public TUIBaseBox {
public:
    void Load(const TiXmlElement* element) override;

    std::string mImage;
};

class TUITaskBox : public TUIBaseBox {
public:
    void Load(const TiXmlElement* element) override;

    std::string mFont;
};
