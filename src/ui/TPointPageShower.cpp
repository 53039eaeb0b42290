/*
 * Spreads page dots across the widget, draws them from one two-frame picture, and turns a mouse
 * release on a dot into the current page. ApplyInfo supplies the picture and the size; LayoutDots
 * then turns size and mPageCount into the centres in mDots, which both drawing and hit testing
 * read. LayoutDots therefore has to run again after the size or the page count changes, as nothing
 * here calls it.
 */
#include "ui/TPointPageShower.h"

#include <algorithm>

#include "gfx/TGameCursors.h"
#include "gfx/TTexture.h"
#include "ui/layout/TUIMyButton.h"

namespace {
// The whole picture's size: the image's own measures follow its source rectangle.
int32_t PictureWidth(const StaticImage& image)
{
    return image.GetTexture() ? image.GetTexture()->GetWidth() : 0;
}

int32_t PictureHeight(const StaticImage& image)
{
    return image.GetTexture() ? image.GetTexture()->GetHeight() : 0;
}
}  // namespace

TPointPageShower::TPointPageShower(TMyWindow* parent)
{
    if (parent && std::find(parent->mChildren.begin(), parent->mChildren.end(), this) == parent->mChildren.end())
        parent->AddChild(this);
}

void TPointPageShower::ApplyInfo(TUIMyButton* info)
{
    if (!info) return;
    // The picture goes in before the size, because a width or height of 0 in the record falls back
    // to the picture's, both frames included.
    mDotImage.SetTexture(info->mImage);
    mVAlign = info->mVAlign;
    mHAlign = info->mHAlign;
    const int32_t width = info->mW != 0 ? info->mW : PictureWidth(mDotImage);
    const int32_t height = info->mH != 0 ? info->mH : PictureHeight(mDotImage);
    SetRect(info->mX, info->mY, width, height);
    mDisabled = info->mDisabled;
    mId = info->mId;
    mName = info->mName;
    mSoundEnter = info->mSoundEnter;
    mSoundLeave = info->mSoundLeave;
    mSoundDown = info->mSoundDown;
    mVisible = info->mVisible;
    mMouseEnabled = info->mAllowMouseReaction;
}

void TPointPageShower::LayoutDots()
{
    // A negative page count is taken as 0; cast to size_t it would ask for an enormous vector.
    const int32_t count = std::max(mPageCount, 0);
    mDots.resize(static_cast<size_t>(count));
    if (count == 0) return;
    // Integer steps leave a remainder, which the first centre shares out between both ends: width
    // 100 with 3 dots gives step 33, first (100 - 66) / 2 = 17, and centres 17, 50 and 83.
    const int32_t step = mWidth / count;
    const int32_t first = (mWidth - step * (count - 1)) / 2;
    for (int32_t i = 0; i < count; ++i) mDots[static_cast<size_t>(i)] = Point_t(first + i * step, mHeight / 2);
}

int32_t TPointPageShower::DotAt(int32_t x, int32_t y)
{
    const int32_t w = PictureWidth(mDotImage);
    const int32_t b = PictureHeight(mDotImage);
    for (size_t i = 0; i < mDots.size(); ++i) {
        const Point_t& dot = mDots[i];
        // A dot shows one frame, half the picture wide, so it reaches a quarter of the picture to
        // each side. With a 40 by 20 picture and a centre of (50, 10), x 40 to 59 and y 0 to 19
        // hit. Without a texture both measures are 0 and nothing hits.
        if (x >= dot.x - w / 4 && x < dot.x - w / 4 + w / 2 && y >= dot.y - b / 2 && y < dot.y - b / 2 + b)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void TPointPageShower::DrawSelf()
{
    if (!mVisible || !mDotImage.GetTexture()) return;
    const int32_t half = PictureWidth(mDotImage) / 2;
    const int32_t height = PictureHeight(mDotImage);
    const float alpha = GetDrawAlpha();
    for (size_t i = 0; i < mDots.size(); ++i) {
        const bool current = static_cast<int32_t>(i) == mCurrentPage;
        // One image serves all dots, so its source and position are set anew before each draw; the
        // right half is the current page's frame.
        mDotImage.SetSourceRect(current ? static_cast<float>(half) : 0.0f, 0.0f, static_cast<float>(half),
                                static_cast<float>(height));
        mDotImage.SetPosition(static_cast<float>(mX + mDots[i].x + mDrawOffsetX),
                              static_cast<float>(mY + mDots[i].y + mDrawOffsetY), true);
        mDotImage.Draw(alpha);
    }
}

void TPointPageShower::OnMouseUp(MouseEvent_t* event)
{
    if (!AcceptsInput()) return;
    const int32_t dot = DotAt(event->mX, event->mY);
    if (dot < 0) return;
    // A refusal only keeps the page: the base handler still gets the release. A release off the
    // dots has already returned and never reaches it.
    if (!mPageListener || mPageListener->CanChangePage()) mCurrentPage = dot;
    TMyWindow::OnMouseUp(event);
}

void TPointPageShower::OnMouseMove(MouseEvent_t* event)
{
    if (!AcceptsInput()) return;
    if (TGameCursors* cursors = TGameCursors::Existing()) {
        if (DotAt(event->mX, event->mY) >= 0)
            cursors->Select("hand");
        else
            cursors->SelectDefault();
    }
    TMyWindow::OnMouseMove(event);
}
