// A picture widget: a main picture with an optional second picture and a check mark, drawn at
// their own size or fitted into the widget keeping the main picture's aspect ratio.
#pragma once
#include <cstdint>
#include <string>

#include "common/Color.h"
#include "gfx/DrawState.h"
#include "gfx/StaticImage.h"
#include "ui/TMyWindow.h"

class TUIMyImage;

class TMyImage : public TMyWindow {
public:
    explicit TMyImage(TMyWindow* parent);  // appended to the parent's children

    int32_t GetType() const override { return kImage; }
    void DrawSelf() override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void SetHandCursor(bool hand) override;  // this widget's pointer is the one it names

    void ApplyInfo(TUIMyImage* info);
    void SetImage(const std::string& name);  // keeps the alpha mask only when mNeedCache is set

    StaticImage mImage;
    StaticImage mCheckedImage;
    StaticImage mSecondImage;
    int32_t mDrawMode = 0;  // 1 fits the pictures into the widget
    int32_t mFitOffsetX = 0;
    int32_t mFitOffsetY = 0;
    Color_t mColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string mCursorName = "handspot";  // while hovered, when mHandCursor is set
    bool mNeedCache = false;
    bool mChecked = false;
    bool mDrawSecond = false;
    int32_t mCheckedX = 0;
    int32_t mCheckedY = 0;
    int32_t mDraw1X = 0;
    int32_t mDraw1Y = 0;
    int32_t mDraw2X = 0;
    int32_t mDraw2Y = 0;
    Rect_t mExtraRect;  // its width and height are added to the widget's size
};

// An image for the record in the parent; null for a null record.
TMyImage* CreateMyImage(TUIMyImage* info, TMyWindow* parent);
