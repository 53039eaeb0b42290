/*
 * Draws one numbered cell as a stack of tinted squares with a label cut from a digit strip, or as
 * a single flat square for a thumbnail. The images belong to the art the cell points to and serve
 * cell after cell, so each draw sets position, scale, tint and alpha anew before drawing. The
 * painted colour, the correct colour and the highlight decide the look, while t fades the grey
 * square out and the number in. The free functions compare looks, palettes and frames.
 */
#include "puzzle/TPaintByNumberItem.h"

#include <algorithm>
#include <cmath>

#include "gfx/StaticImage.h"
#include "gfx/TTexture.h"

namespace {
constexpr int kDigitWidth = 40;
constexpr int kDigitHeight = 20;
const Color_t kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A square stretched over the rectangle. The quarter pixel keeps a renderer that truncates sizes
// from dropping the last column; it never reaches the next pixel.
void DrawSquare(StaticImage* image, const CellRect_t& rect, const Color_t& tint, float alpha)
{
    const TTexture* texture = image ? image->mTexture.Get() : nullptr;
    if (!texture) return;
    const int w = texture->GetWidth();
    const int h = texture->GetHeight();
    if (w <= 0 || h <= 0) return;
    image->StaticImage::SetPosition(static_cast<float>(rect.x), static_cast<float>(rect.y), false);
    image->SetScale((rect.w + 0.25f) / w, (rect.h + 0.25f) / h);
    image->mDrawState.mColor = tint;
    image->mAlpha = alpha;
    image->Draw(1.0f);
}

}  // namespace

uint64_t LookOfPicture(const TTexture* texture)
{
    return texture ? texture->GetLook() : 0;
}

bool SameColours(const std::vector<Color_t>& a, const std::vector<Color_t>& b)
{
    // Sizes are compared first, so the walk over a cannot run past the end of b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const Color_t& x, const Color_t& y) {
               return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
           });
}

bool PaintFrame_t::SameAs(const PaintFrame_t& o) const
{
    // Floats are compared exactly, so the slightest change of pan or zoom makes two frames differ.
    return offsetX == o.offsetX && offsetY == o.offsetY && unitX == o.unitX && unitY == o.unitY && t == o.t &&
           clipped == o.clipped && clip.x == o.clip.x && clip.y == o.clip.y && clip.w == o.clip.w &&
           clip.h == o.clip.h && outputWidth == o.outputWidth && outputHeight == o.outputHeight &&
           grounded == o.grounded && ground.r == o.ground.r && ground.g == o.ground.g && ground.b == o.ground.b;
}

// The strip is baked at a whole multiple of its label size, so that a zoomed cell samples a finer
// source; a label still covers 40 x 20 picture units.
float TPaintByNumberItem::DigitBakeScale(const TTexture* digits)
{
    const int width = digits ? digits->GetWidth() : 0;
    // Whole division: a strip 160 texels wide gives 4, one of 100 gives 2; below 80, or without a
    // texture, the scale is 1.
    return width >= 2 * kDigitWidth ? static_cast<float>(width / kDigitWidth) : 1.0f;
}

namespace {
const Color_t& Entry(const std::vector<Color_t>* colours, int32_t index)
{
    // An index outside the palette tints white, which keeps kUnpainted and bad colours from
    // reading past the end.
    if (!colours || index < 0 || static_cast<size_t>(index) >= colours->size()) return kWhite;
    return (*colours)[index];
}
}  // namespace

void TPaintByNumberItem::DrawCell(float t, const CellRect_t& rect)
{
    if (!mArt) return;
    const bool right = IsPaintedRight();
    if (!right) DrawSquare(mArt->mSquare, rect, kWhite, 1.0f);
    if (mPaintedColor == kUnpainted) {
        // The grey fades as t rises, but a highlighted cell never drops below half: t = 0.8 gives
        // 0.2, which becomes 0.8.
        float alpha = 1.0f - t;
        if (mHighlighted && alpha <= 0.5f) alpha = t;
        DrawSquare(mArt->mColorSquareB, rect, mHighlighted ? mHighlightGrey : Entry(mArt->mGreyPalette, mCorrectColor),
                   alpha);
    }
    if (!right && mArt->mDigits) DrawNumber(t, rect);
    // A wrong colour goes on last at 0.6, so the number beneath shows through. The right colour is
    // opaque, which is why the white square and number were skipped.
    if (mPaintedColor != kUnpainted)
        DrawSquare(mArt->mColorSquareA, rect, Entry(mArt->mPalette, mPaintedColor), right ? 1.0f : 0.6f);
}

void TPaintByNumberItem::DrawNumber(float t, const CellRect_t& rect)
{
    const std::vector<float>* lightness = mArt->mLightness;
    const bool light = lightness && mCorrectColor >= 0 && static_cast<size_t>(mCorrectColor) < lightness->size() &&
                       (*lightness)[mCorrectColor] > 0.5f;
    StaticImage* digits = mArt->mDrawnDigits ? mArt->mDrawnDigits : mArt->mDigits;
    const float bake = mArt->mDrawnDigits ? mArt->mDrawnDigitsBake : DigitBakeScale(digits->mTexture.Get());
    const float labelWidth = kDigitWidth * bake;
    const float labelHeight = kDigitHeight * bake;
    // Labels are stacked downwards by colour: at bake 2 a label is 40 texels high, so colour 3
    // starts at 120.
    digits->SetSourceRect(0.0f, mCorrectColor * labelHeight, labelWidth, labelHeight);
    if (mArt->mDrawnDigits && mArt->mDrawnDigitsExact) {
        // Texel for pixel, so that the strokes the hinter put on whole pixels stay there.
        float left = std::round(rect.centerX - labelWidth * 0.5f);
        float top = std::round(rect.centerY - labelHeight * 0.5f);
        const std::vector<SDL_Rect>* boxes = mArt->mDrawnDigitsBoxes;
        if (boxes && mCorrectColor >= 0 && static_cast<size_t>(mCorrectColor) < boxes->size()) {
            // The box is relative to its label. Its corner shifts both the source and the target,
            // so the trimmed label lands where the whole one would; an empty box draws nothing.
            const SDL_Rect& box = (*boxes)[mCorrectColor];
            if (box.w <= 0) return;
            digits->SetSourceRect(static_cast<float>(box.x), mCorrectColor * labelHeight + box.y,
                                  static_cast<float>(box.w), static_cast<float>(box.h));
            left += static_cast<float>(box.x);
            top += static_cast<float>(box.y);
        }
        digits->SetScale(1.0f, 1.0f);
        digits->StaticImage::SetPosition(left, top, false);
    } else {
        // Dividing by the bake keeps the label at 40 x 20 picture units: at bake 2 and 1.5 pixels
        // per unit, 80 texels scale by 0.75 to 60 pixels.
        digits->SetScale(rect.unitX / bake, rect.unitY / bake);
        digits->StaticImage::SetPosition(rect.centerX, rect.centerY, true);
    }
    digits->mDrawState.mColor = light ? mDarkNumberColor : mLightNumberColor;
    digits->mAlpha = t;
    digits->Draw(1.0f);
}

bool TPaintByNumberItem::LabelsFitCells(const TTexture& digits, float bake, int cellSize)
{
    // True when every texel with alpha lies inside the cell, one picture unit short of its edges.
    // A missing or short mask answers false, which also keeps the scan within bounds.
    const std::vector<uint8_t>& mask = digits.GetAlphaMask();
    const int width = digits.GetWidth();
    const int height = digits.GetHeight();
    if (width <= 0 || mask.size() < static_cast<size_t>(width) * height) return false;
    const int labelWidth = static_cast<int>(std::lround(kDigitWidth * bake));
    const int labelHeight = static_cast<int>(std::lround(kDigitHeight * bake));
    if (labelHeight <= 0) return false;
    // For cell size 20 and bake 2 the reach is 18, so ink may span columns 22 to 57 and rows 2 to
    // 37 of an 80 x 40 label.
    const int reach = static_cast<int>((cellSize / 2 - 1) * bake);
    const int left = labelWidth / 2 - reach;
    const int right = labelWidth / 2 + reach;
    const int top = labelHeight / 2 - reach;
    const int bottom = labelHeight / 2 + reach;
    for (int y = 0; y < height; ++y) {
        const int labelY = y % labelHeight;
        for (int x = 0; x < std::min(width, labelWidth); ++x)
            if (mask[static_cast<size_t>(y) * width + x] != 0 &&
                (x < left || x >= right || labelY < top || labelY >= bottom))
                return false;
    }
    return true;
}

void TPaintByNumberItem::DrawThumbnail(const CellRect_t& rect)
{
    if (!mArt || !mVisible) return;
    // Unlike the full cell, a wrong colour is opaque here and no number is drawn.
    if (mPaintedColor == kUnpainted)
        DrawSquare(mArt->mColorSquareB, rect, Entry(mArt->mGreyPalette, mCorrectColor), 1.0f);
    else
        DrawSquare(mArt->mColorSquareA, rect, Entry(mArt->mPalette, mPaintedColor), 1.0f);
}
