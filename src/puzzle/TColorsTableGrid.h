// The colour table beside the picture: one swatch per colour number in rows of four, in pages that
// scroll. The player picks the colour to paint with here; complete colours are marked and skipped.
#pragma once
#include <cstdint>
#include <vector>

#include "common/Color.h"
#include "gfx/DrawObject.h"
#include "gfx/IncValue.h"
#include "gfx/StaticImage.h"
#include "puzzle/TColorsTableItem.h"
#include "ui/MouseEvent.h"

class TColorTableListener {
public:
    virtual ~TColorTableListener() = default;
    virtual void OnColorSelected(int color) {}
    virtual void OnColorCompleted(int color) {}
};

class TColorsTableGrid : public DrawObject {
public:
    TColorsTableGrid();

    void Draw(float alpha) override;
    bool Update(float dt) override;

    void SetColors(const std::vector<Color_t>& palette, int count);  // rebuilds the swatches, page 0
    // Marks complete colours; when the selected one is complete, selects the next incomplete one.
    void SetCompleted(const std::vector<bool>& completed);
    int FindNextIncomplete(int index);  // after index, then from 0; -1 when none
    void DeselectOthers(TColorsTableItem* item);
    void SelectItem(int index);  // selects it and deselects the others, without telling the listener
    void ApplyScroll(int y);     // every swatch's vertical offset
    void ScrollBy(int pages);
    // True when the release picked a colour. A drag-scroll ends here by settling on a page.
    bool OnMouseUp(MouseEvent_t* event);

    TColorTableListener* mListener = nullptr;  // not owned
    std::vector<TColorsTableItem> mItems;
    int32_t mPageCount = 1;
    int32_t mPage = 0;
    int32_t mPressX = 0;
    int32_t mPressY = 0;
    int32_t mItemWidth = 0;
    int32_t mItemHeight = 0;
    bool mDragging = false;
    IncValue_t mScroll;
    int32_t mRowsPerPage = 1;
    int32_t mColumns = 4;
    int32_t mSpacingY = 2;
    int32_t mSpacingX = 2;
    StaticImage mBackground;
    int32_t mBackOffsetX = 0;  // of the background, from the grid's corner
    int32_t mBackOffsetY = 0;
};
