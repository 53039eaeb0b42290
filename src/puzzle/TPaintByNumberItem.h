// One cell of the picture being coloured: the number it must get, the number it was painted with,
// and how it draws on the board and in a preview. Positions and sizes are picture units.
#pragma once
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/Color.h"
#include "gfx/DrawObject.h"

class StaticImage;
class TTexture;

// The model's images and colour tables that every cell draws with; owned by the model.
struct PaintCellArt_t {
    StaticImage* mDigits = nullptr;  // the strip of colour numbers, 40 x 20 per label (or a multiple)
    // The strip this frame's numbers come from, mDigits or one baked for the labels' size on the
    // screen, and its texels per picture unit; an exact strip is drawn unscaled at whole pixels.
    StaticImage* mDrawnDigits = nullptr;
    float mDrawnDigitsBake = 1.0f;
    bool mDrawnDigitsExact = false;
    // For an exact strip, each label's box of texels that show anything (FindLabelBoxes): copied
    // alone, it gives the pixels the whole label gives at its own size, for a share of the blending.
    const std::vector<SDL_Rect>* mDrawnDigitsBoxes = nullptr;
    StaticImage* mSquare = nullptr;        // the plain cell square
    StaticImage* mColorSquareA = nullptr;  // tinted with a painted colour
    StaticImage* mColorSquareB = nullptr;  // tinted with a grey
    const std::vector<Color_t>* mGreyPalette = nullptr;
    const std::vector<Color_t>* mPalette = nullptr;
    const std::vector<float>* mLightness = nullptr;
};

// Where a cell lands on the screen, in output pixels. Neighbouring cells share their edges, so a
// zoom that gives cells a fractional size leaves no seams between them.
struct CellRect_t {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    float centerX = 0.0f;  // where the number is centred
    float centerY = 0.0f;
    float unitX = 1.0f;  // output pixels per picture unit: the scale of the number
    float unitY = 1.0f;
};

// Where the cells land in one frame, in output pixels at the renderer's scale of 1.
struct PaintFrame_t {
    float offsetX = 0.0f;  // picture units
    float offsetY = 0.0f;
    float unitX = 1.0f;  // output pixels per picture unit
    float unitY = 1.0f;
    float t = 0.0f;  // the numbers' fade
    SDL_Rect clip{0, 0, 0, 0};
    bool clipped = false;
    int outputWidth = 0;
    int outputHeight = 0;
    bool grounded = false;  // the kept picture holds the ground where nothing is drawn
    SDL_Color ground{0, 0, 0, 0};
    bool SameAs(const PaintFrame_t& other) const;
};

// A picture is known by its look (TTexture::GetLook), never by its address: one made again in the
// same place differs. 0 for none.
uint64_t LookOfPicture(const TTexture* texture);
bool SameColours(const std::vector<Color_t>& a, const std::vector<Color_t>& b);

class TPaintByNumberItem : public DrawObject {
public:
    static constexpr int32_t kUnpainted = 255;

    ~TPaintByNumberItem() override = default;
    bool Update(float dt) override { return true; }
    void Reset() override { mCorrectColor = mPaintedColor = 0; }

    // t is the zoom's share of the zoom range times the draw's alpha: numbers fade in with it and
    // the grey of unpainted cells fades out.
    void DrawCell(float t, const CellRect_t& rect);
    void DrawThumbnail(const CellRect_t& rect);
    bool IsPaintedRight() const { return mPaintedColor == mCorrectColor; }
    // Whether every label of the number strip, baked at bake texels per picture unit, shows only
    // inside a cell of that size, with a texel to spare for the scale filter's reach. False when the
    // strip kept no alpha to tell.
    static bool LabelsFitCells(const TTexture& digits, float bake, int cellSize);
    // Texels per picture unit of a strip of 40 x 20 labels baked at a whole multiple of that size.
    static float DigitBakeScale(const TTexture* digits);
    // The box of each label of a strip (labels of labelWidth x labelHeight texels, one under the
    // other) around its texels for which shows(x, y) holds, from the label's corner; {0, 0, 0, 0}
    // for a label that shows nothing.
    template <typename Shows>
    static std::vector<SDL_Rect> FindLabelBoxes(int labels, int labelWidth, int labelHeight, Shows shows);

    const PaintCellArt_t* mArt = nullptr;  // shared, not owned
    int32_t mCorrectColor = 0;
    int32_t mPaintedColor = kUnpainted;
    bool mHighlighted = false;  // its number is the selected colour
    Color_t mDarkNumberColor{0.0f, 0.0f, 0.0f, 1.0f};
    Color_t mLightNumberColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color_t mHighlightGrey{127.0f / 255.0f, 127.0f / 255.0f, 127.0f / 255.0f, 1.0f};
    int32_t mRow = 0;
    int32_t mColumn = 0;
    bool mVisited = false;  // flood fill

private:
    void DrawNumber(float t, const CellRect_t& rect);
};

template <typename Shows>
std::vector<SDL_Rect> TPaintByNumberItem::FindLabelBoxes(int labels, int labelWidth, int labelHeight, Shows shows)
{
    std::vector<SDL_Rect> boxes(std::max(labels, 0), SDL_Rect{0, 0, 0, 0});
    for (int label = 0; label < labels; ++label) {
        int left = labelWidth, top = labelHeight, right = -1, bottom = -1;
        for (int y = 0; y < labelHeight; ++y)
            for (int x = 0; x < labelWidth; ++x)
                if (shows(x, label * labelHeight + y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        if (right >= 0) boxes[label] = {left, top, right - left + 1, bottom - top + 1};
    }
    return boxes;
}
