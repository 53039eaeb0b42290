/*
 * Shows a main picture with up to two more over it, one drawn while checked and one while the
 * second picture is switched on. ApplyInfo loads the pictures and settles the rectangle, and
 * DrawSelf places and scales all three anew on each call, so changes to position or size need no
 * other step. Hovering can select a named cursor, which leaving puts back to the default.
 */
#include "ui/TMyImage.h"

#include <algorithm>

#include "gfx/TGameCursors.h"
#include "gfx/TPictureLoadScope.h"
#include "gfx/TTexture.h"
#include "ui/layout/TUIMyImage.h"

TMyImage::TMyImage(TMyWindow* parent)
{
    if (parent && std::find(parent->mChildren.begin(), parent->mChildren.end(), this) == parent->mChildren.end())
        parent->AddChild(this);
}

void TMyImage::SetImage(const std::string& name)
{
    // Must stay alive until the load is done; it covers the main picture alone.
    const TPictureLoadScope load(mNeedCache);
    mImage.SetTexture(name);
}

void TMyImage::ApplyInfo(TUIMyImage* info)
{
    if (!info) return;
    mId = info->mId;
    mName = info->mName;
    mVAlign = info->mVAlign;
    mHAlign = info->mHAlign;
    mNeedCache = info->mNeedCache;  // before the load it decides
    SetImage(info->mImage);
    mCheckedImage.SetTexture(info->mCheckedImage);
    mSecondImage.SetTexture(info->mImage2);
    mChecked = info->mChecked;
    mDrawSecond = info->mDraw2;
    // A size of 0 takes the picture's own, so the main picture must be loaded by now. With mW 0, a
    // picture 64 wide and an extra width of 10, the rectangle is 74 wide.
    const int32_t width = info->mW != 0 ? info->mW : mImage.GetWidth();
    const int32_t height = info->mH != 0 ? info->mH : mImage.GetHeight();
    mExtraRect = info->mExtraRect;
    SetRect(info->mX, info->mY, width + mExtraRect.w, height + mExtraRect.h);
    mHandCursor = info->mFinger;
    mDrawMode = info->mDrawMode;
    mCursorName = info->mCursorName;
    mAlpha = info->mAlpha;
    mImage.SetPosition(static_cast<float>(mX), static_cast<float>(mY));
    mCheckedX = info->mCheckedX;
    mCheckedY = info->mCheckedY;
    mDraw1X = info->mDraw1X;
    mDraw1Y = info->mDraw1Y;
    mDraw2X = info->mDraw2X;
    mDraw2Y = info->mDraw2Y;
    mMouseEnabled = info->mAllowMouseReaction;
}

void TMyImage::DrawSelf()
{
    if (!mVisible) return;
    float scale = 1.0f;
    mFitOffsetX = mFitOffsetY = 0;
    const int32_t pictureWidth = mImage.GetWidth();
    const int32_t pictureHeight = mImage.GetHeight();
    // Fits the whole picture in the rectangle, keeps its proportions and centres it: 400 x 200 in
    // 100 x 100 gets scale 0.25 and a vertical offset of 25. The size test avoids dividing by zero
    // when there is no picture.
    if (mDrawMode == 1 && pictureWidth > 0 && pictureHeight > 0) {
        scale = std::min(static_cast<float>(mWidth) / pictureWidth, static_cast<float>(mHeight) / pictureHeight);
        mFitOffsetX = (mWidth - static_cast<int32_t>(pictureWidth * scale)) / 2;
        mFitOffsetY = (mHeight - static_cast<int32_t>(pictureHeight * scale)) / 2;
    }
    const int32_t x = mX + mDrawOffsetX + mFitOffsetX;
    const int32_t y = mY + mDrawOffsetY + mFitOffsetY;
    const float alpha = GetDrawAlpha();
    // All three share the main picture's scale and origin; their own offsets are added unscaled.
    auto draw = [&](StaticImage& image, int32_t dx, int32_t dy) {
        image.SetScale(scale);
        image.SetPosition(static_cast<float>(x + dx), static_cast<float>(y + dy));
        image.Draw(alpha);
    };
    // The tint applies to the main picture only.
    mImage.mDrawState.mColor = mColor;
    draw(mImage, mDraw1X, mDraw1Y);
    if (mCheckedImage.GetTexture() && mChecked) draw(mCheckedImage, mCheckedX, mCheckedY);
    if (mSecondImage.GetTexture() && mDrawSecond) draw(mSecondImage, mDraw2X, mDraw2Y);
}

void TMyImage::OnMouseEnter()
{
    TMyWindow::OnMouseEnter();
    if (mHandCursor) SetHandCursor(true);
}

void TMyImage::OnMouseLeave()
{
    if (mHandCursor) SetHandCursor(false);
    TMyWindow::OnMouseLeave();
}

void TMyImage::SetHandCursor(bool hand)
{
    TGameCursors* cursors = TGameCursors::Existing();
    if (!cursors) return;
    if (hand)
        cursors->Select(mCursorName);
    else
        cursors->SelectDefault();
}

// A null record creates nothing, so callers must be ready for a null result.
TMyImage* CreateMyImage(TUIMyImage* info, TMyWindow* parent)
{
    if (!info) return nullptr;
    TMyImage* image = new TMyImage(parent);
    image->ApplyInfo(info);
    return image;
}
