/*
 * Lays out the colour swatches once, from the grid's position and size, and afterwards moves them
 * only by a shared vertical offset. ScrollBy or the end of a drag picks the page in mPage and
 * starts mScroll, and Update feeds its running value to the swatches as their offset. A click or a
 * finished colour moves the selection and tells the listener, while SelectItem moves it silently.
 */
#include "puzzle/TColorsTableGrid.h"

#include <SDL.h>

#include <algorithm>

#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "gfx/TLayerDraws.h"

TColorsTableGrid::TColorsTableGrid()
{
    mBackground.SetTexture("textures/gui/gamescreen/colortableback");
}

// Position and height are read here, so both must be set before the call.
void TColorsTableGrid::SetColors(const std::vector<Color_t>& palette, int count)
{
    mItems.clear();
    if (count <= 0) return;
    mItems.resize(count);
    mItemWidth = mItems[0].GetWidth();
    mItemHeight = mItems[0].GetHeight();
    // A grid lower than one swatch (or swatches without a texture) still pages one row at a time.
    mRowsPerPage = mItemHeight > 0 ? static_cast<int32_t>(GetHeight() / mItemHeight) : 1;
    // Zero rows would make the divisions below divide by zero.
    mRowsPerPage = std::max(mRowsPerPage, 1);
    const int perPage = mColumns * mRowsPerPage;
    // With 30 colours, 4 columns and 3 rows a page holds 12: 30 / 4 / 3 gives 2 full pages, and
    // the remainder 6 adds a third.
    mPageCount = count / mColumns / mRowsPerPage + (count % perPage > 0 ? 1 : 0);
    mPage = 0;
    for (int i = 0; i < count; ++i) {
        TColorsTableItem& item = mItems[i];
        // Colours beyond the end of the palette become white.
        item.SetColor(static_cast<size_t>(i) < palette.size() ? palette[i] : Color_t{1.0f, 1.0f, 1.0f, 1.0f});
        item.mIndex = i;
        item.SetPosition(mX + (i % mColumns) * (mItemWidth + mSpacingX),
                         mY + (i / mColumns) * (mItemHeight + mSpacingY));
    }
}

void TColorsTableGrid::SetCompleted(const std::vector<bool>& completed)
{
    int finished = -1;
    for (size_t i = 0; i < mItems.size(); ++i) {
        TColorsTableItem& item = mItems[i];
        item.mComplete = i < completed.size() && completed[i];
        if (item.mSelected && item.mComplete) {
            if (mListener) mListener->OnColorCompleted(static_cast<int>(i));
            finished = static_cast<int>(i);
        }
    }
    // The search waits until every flag is updated, or it could pick a later colour that has just
    // been completed too. When none is left, the finished colour stays selected.
    if (finished < 0) return;
    const int next = FindNextIncomplete(finished);
    if (next == -1) return;
    DeselectOthers(&mItems[next]);
    mItems[next].Select();
    if (mListener) mListener->OnColorSelected(next);
}

int TColorsTableGrid::FindNextIncomplete(int index)
{
    const int count = static_cast<int>(mItems.size());
    auto free = [&](int i) { return !mItems[i].mSelected && !mItems[i].mComplete; };
    // An index of -1 searches from the first swatch.
    for (int i = std::max(index + 1, 0); i < count; ++i)
        if (free(i)) return i;
    for (int i = 0; i < count; ++i)
        if (free(i)) return i;
    return -1;
}

void TColorsTableGrid::DeselectOthers(TColorsTableItem* item)
{
    for (TColorsTableItem& other : mItems)
        if (&other != item) other.Deselect();
}

void TColorsTableGrid::SelectItem(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= mItems.size()) return;
    DeselectOthers(&mItems[index]);
    mItems[index].Select();
}

void TColorsTableGrid::ApplyScroll(int y)
{
    for (TColorsTableItem& item : mItems) {
        item.mOffsetX = 0.0f;
        item.mOffsetY = static_cast<float>(y);
    }
}

void TColorsTableGrid::ScrollBy(int pages)
{
    mPage = std::clamp(mPage + pages, 0, std::max(mPageCount - 1, 0));
    // Starting from the current offset lets a new scroll take over a running one without a jump.
    // Page 2 of a grid 120 high ends at -240.
    mScroll.Start(mOffsetY, -static_cast<float>(GetHeight() * mPage), 0.2f, true);
}

bool TColorsTableGrid::OnMouseUp(MouseEvent_t* event)
{
    if (mDragging) {
        // A drag from y 100 to 130 at offset 0 gives -30, and the settling scroll starts there.
        const float dragged = mOffsetY + (mPressY - event->mY);
        ApplyScroll(static_cast<int>(dragged));
        mPage = std::clamp(mPage + (event->mY - mPressY) / mRowsPerPage, 0, std::max(mPageCount - 1, 0));
        mScroll.Start(dragged, -static_cast<float>(GetHeight() * mPage), 0.2f, true);
        return false;
    }
    // Swatches scrolled out of the table are clipped away, so only a point inside it can pick one.
    const int x = event->mX;
    const int y = event->mY;
    if (x < static_cast<int>(mX) || x >= static_cast<int>(mX) + GetWidth() || y < static_cast<int>(mY) ||
        y >= static_cast<int>(mY) + GetHeight())
        return false;
    // Starts at the page's first swatch: page 2 with 4 columns and 3 rows begins at index 24.
    for (size_t i = static_cast<size_t>(mPage) * mColumns * mRowsPerPage; i < mItems.size(); ++i) {
        TColorsTableItem& item = mItems[i];
        // Selected and complete swatches are passed over, so clicking them reports nothing.
        if (!item.IsVisible() || item.mSelected || item.mComplete || !item.Contains(x, y)) continue;
        item.Select();
        DeselectOthers(&item);
        if (mListener) mListener->OnColorSelected(static_cast<int>(i));
        return true;
    }
    return false;
}

bool TColorsTableGrid::Update(float dt)
{
    if (!mScroll.mDone) {
        mScroll.Update(dt);
        mOffsetY = mScroll.GetValue();
        ApplyScroll(static_cast<int>(mOffsetY));
    }
    for (TColorsTableItem& item : mItems) item.Update(dt);
    return false;
}

void TColorsTableGrid::Draw(float alpha)
{
    mBackground.SetPosition(mX + mBackOffsetX, mY + mBackOffsetY);
    mBackground.Draw(alpha);
    SDL_Renderer* renderer = gRenderer ? gRenderer->renderer : nullptr;
    // Without a renderer or an area to clip to, only the background is drawn.
    if (!renderer || GetWidth() <= 0 || GetHeight() <= 0) return;
    const SDL_Rect clip{static_cast<int>(mX), static_cast<int>(mY), GetWidth(), GetHeight()};
    TLayerDraws::SetClip(renderer, &clip);
    for (TColorsTableItem& item : mItems) item.Draw(alpha);
    // The clip is lifted so that later drawing is not cut to the table.
    TLayerDraws::SetClip(renderer, nullptr);
}
