// A row of page dots, one marked as the current page; a click on a dot chooses that page when the
// page listener agrees (the stage map's stages).
#pragma once
#include <cstdint>
#include <vector>

#include "gfx/DrawState.h"
#include "gfx/StaticImage.h"
#include "ui/TMyWindow.h"
#include "ui/TPointPageShowerListener.h"

class TUIMyButton;

class TPointPageShower : public TMyWindow {
public:
    explicit TPointPageShower(TMyWindow* parent);  // appended to the parent's children when given

    int32_t GetType() const override { return kPlainWindow; }
    void DrawSelf() override;
    void OnMouseUp(MouseEvent_t* event) override;
    void OnMouseMove(MouseEvent_t* event) override;

    void ApplyInfo(TUIMyButton* info);
    // Spreads mPageCount dots evenly over the width, on the middle line.
    void LayoutDots();
    int32_t DotAt(int32_t x, int32_t y);  // local point; -1 off the dots

    TPointPageShowerListener* mPageListener = nullptr;  // not owned
    StaticImage mDotImage;                              // two frames side by side: a plain dot, then the current page's
    int32_t mCurrentPage = 0;
    int32_t mPageCount = 0;
    std::vector<Point_t> mDots;  // centres, relative to the widget
};
