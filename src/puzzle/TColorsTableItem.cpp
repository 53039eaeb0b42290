/*
 * Shows one colour swatch with its number label and tests whether a point falls on it. The
 * constructor loads the four images once; after that SetColor, Select and Deselect only change
 * state that Draw reads. Select and Deselect also start the scale animation of the number, which
 * moves on only while Update is called.
 */
#include "puzzle/TColorsTableItem.h"

#include <algorithm>

#include "gfx/TTexture.h"

TColorsTableItem::TColorsTableItem()
{
    mColorImage.SetTexture("textures/tilesets/color");
    mNumberImage.SetTexture("textures/tilesets/basenumbers20white");
    mFrameImage.SetTexture("textures/tilesets/frame");
    mCompleteImage.SetTexture("textures/tilesets/complete");
    mWidth = static_cast<float>(mColorImage.GetWidth());
    mHeight = static_cast<float>(mColorImage.GetHeight());
    mScale.SetValue(1.0f);
}

void TColorsTableItem::SetColor(const Color_t& color)
{
    mColor = color;
    // Midpoint of the strongest and weakest channel. Orange (1, 0.5, 0) gives 0.5, which is not
    // above the limit, so its number is white; (1, 1, 0.2) gives 0.6 and a black number.
    const float lightness = (std::max({color.r, color.g, color.b}) + std::min({color.r, color.g, color.b})) / 2.0f;
    mNumberColor = lightness > 0.5f ? Color_t{0.0f, 0.0f, 0.0f, 1.0f} : Color_t{1.0f, 1.0f, 1.0f, 1.0f};
}

void TColorsTableItem::Select()
{
    mSelected = true;
    mScale.Start(1.0f, 1.1f, 0.2f, true);
}

void TColorsTableItem::Deselect()
{
    mSelected = false;
    // Shrinks from the current value, so deselecting halfway through the growth causes no jump; a
    // number already at 1.0 starts no animation.
    if (mScale.GetValue() != 1.0f) mScale.Start(mScale.GetValue(), 1.0f, 0.2f, true);
}

bool TColorsTableItem::Contains(int x, int y)
{
    const float left = mX + mOffsetX;
    const float top = mY + mOffsetY;
    // The right and bottom edges are excluded, so two swatches that touch never both claim the
    // same point.
    return x >= left && x < left + GetWidth() && y >= top && y < top + GetHeight();
}

void TColorsTableItem::Draw(float alpha)
{
    if (!mVisible) return;
    const float y = mY + mOffsetY;
    mColorImage.SetPosition(mX, y);
    mColorImage.mDrawState.mColor = mColor;
    mColorImage.Draw(alpha);

    TexturePtr strip = mNumberImage.GetTexture();
    if (strip && mIndex >= 0 && mIndex < kLabels) {
        // The strip stacks its labels from top to bottom. With a height of 400 each label is 20
        // high, and index 3 is cut out from y = 60.
        const int labelHeight = strip->GetHeight() / kLabels;
        mNumberImage.SetSourceRect(0.0f, static_cast<float>(mIndex * labelHeight),
                                   static_cast<float>(strip->GetWidth()), static_cast<float>(labelHeight));
        mNumberImage.SetScale(mScale.GetValue());
        mNumberImage.SetPosition(mX + mWidth * 0.5f, mY + mHeight * 0.5f + mOffsetY, true);
        mNumberImage.mDrawState.mColor = mNumberColor;
        mNumberImage.Draw(alpha);
    }
    if (mSelected) {
        mFrameImage.SetPosition(mX, y);
        mFrameImage.Draw(alpha);
    }
    if (mComplete) {
        mCompleteImage.SetPosition(mX, y);
        mCompleteImage.Draw(alpha);
    }
}
