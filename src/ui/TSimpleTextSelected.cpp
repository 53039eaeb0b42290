/*
 * Keeps a list row's look in the inherited mTextColor: selecting, entering and leaving each store
 * one of three colours there, and the base class draws with it. Drawing goes from back to front,
 * first the fill of a selected row, then the frame, then the text.
 */
#include "ui/TSimpleTextSelected.h"

#include <algorithm>

#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "app/TDrawBlendScope.h"
#include "gfx/DrawState.h"
#include "ui/layout/TUITextSelected.h"

namespace {
// Row colours come with their own opacity: the renderer must blend them.
template <typename Draw> void Blended(Draw draw)
{
    if (!gRenderer || !gRenderer->renderer) return;
    const TDrawBlendScope blend(gRenderer->renderer, SDL_BLENDMODE_BLEND);
    draw();
}
}  // namespace

void TSimpleTextSelected::ApplyInfo(const TUITextSelected* info)
{
    if (!info) return;
    ApplyStyle(info);
    // Replaces the hover colour that ApplyStyle has just copied. mTextColor still holds the
    // record's general colour until SetSelected, an enter or a leave picks one of the row's own.
    mOverColor = info->mRowOverColor;
    mBackColor = info->mBackColor;
    mSelectedColor = info->mRowSelectedColor;
    mNormalColor = info->mNormalColor;
    mFrameColor = info->mFrameColor;
}

void TSimpleTextSelected::SetSelected(bool selected)
{
    mSelected = selected;
    // The pointer is not considered: a row deselected while hovered shows its normal colour until
    // the next enter.
    mTextColor = selected ? mSelectedColor : mNormalColor;
}

void TSimpleTextSelected::OnMouseEnter()
{
    if (!mSelected) mTextColor = mOverColor;
}

void TSimpleTextSelected::OnMouseLeave()
{
    if (!mSelected) mTextColor = mNormalColor;
}

void TSimpleTextSelected::DrawSelf()
{
    if (!mVisible) return;
    const int32_t x = GetX() + mDrawOffsetX;
    const int32_t y = GetY() + mDrawOffsetY;
    const float alpha = GetDrawAlpha();
    // An opacity of 0 means no fill. The fill is also left out when the row's left or top edge is
    // at a negative coordinate, a test the frame and the text do not have.
    if (mSelected && mBackColor.a != 0.0f && x >= 0 && y >= 0) {
        Color_t back = mBackColor;
        // Scales a copy; scaling the member would fade the fill further with every frame.
        back.a *= alpha;
        Blended([&] { FillRect(SDL_Rect{x, y, GetWidth(), GetHeight()}, back); });
    }
    if (mFrameColor.a != 0.0f) {
        Color_t frame = mFrameColor;
        frame.a *= alpha;
        Blended([&] { DrawRectFrame(x, y, GetWidth(), GetHeight(), frame); });
    }
    TSimpleTextImage::DrawSelf();
}

TSimpleTextSelected* CreateSimpleTextSelected(const TUITextSelected* info, TMyWindow* parent)
{
    TSimpleTextSelected* row = new TSimpleTextSelected();
    if (parent && std::find(parent->mChildren.begin(), parent->mChildren.end(), row) == parent->mChildren.end())
        parent->AddChild(row);
    row->ApplyInfo(info);
    return row;
}
