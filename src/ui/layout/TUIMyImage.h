// The record of an "image" object: a main texture with an optional second one and a checked
// overlay, their offsets, how they are fitted, the opacity and the cursor shown over it.
#pragma once
#include <string>

#include "ui/layout/TUIBaseBox.h"

class TUIMyImage : public TUIBaseBox {
public:
    void Load(const TiXmlElement* element) override;

    std::string mImage;
    std::string mCheckedImage;  // drawn over the main one while checked
    std::string mImage2;
    int32_t mDrawMode = 0;  // 1: fitted into the widget keeping the aspect, centred
    bool mFinger = false;
    std::string mCursorName = "handspot";
    float mAlpha = 1.0f;
    bool mNeedCache = false;  // the main texture keeps its alpha mask for pixel hit tests
    int32_t mCheckedX = 0;
    int32_t mCheckedY = 0;
    bool mChecked = false;
    bool mDraw2 = false;
    int32_t mDraw2X = 0;
    int32_t mDraw2Y = 0;
    int32_t mDraw1X = 0;
    int32_t mDraw1Y = 0;
    Rect_t mExtraRect;  // its width and height are added to the widget's size
};
