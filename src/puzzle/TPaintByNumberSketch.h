// A quick likeness of the board's cells for the frames of a zoom or a pan, composed by the processor
// in one streaming picture and copied once, whatever the number of cells: each cell's ground between
// the same output-pixel edges the cells are drawn on, its grid line as the scaled square shows it,
// and its number where a label can be read. The model draws every cell exactly again once the
// picture rests.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "gfx/TRenderTarget.h"

class TPaintByNumberSketch {
public:
    static constexpr uint16_t kNoLook = 0xFFFF;  // a background cell: the ground shows
    static constexpr int kLeastLabelHeight = 6;  // pixels; a smaller label is a blot, left out

    // How one kind of cell looks, 0xAARRGGBB, as the cell drawn at its art's own size shows it:
    // inside, on its edges (the square's first and last texels, where its grid lines are) and in its
    // corners, rows top first; and its number.
    struct Look_t {
        uint32_t edges[3][3] = {};  // [top, middle, bottom][left, middle, right]
        bool numbered = false;
        uint32_t numberColour = 0;  // 0xRRGGBB
        uint8_t numberAlpha = 0;
        int32_t numberRow = 0;  // the label's row in the strip
    };
    // The strip the numbers come from and how a label lands on the output.
    struct Numbers_t {
        uint64_t strip = 0;                             // the strip's look, to know it again
        const std::vector<uint32_t>* texels = nullptr;  // the strip's, 0xAARRGGBB, row by row
        int stripWidth = 0;
        int labelWidth = 0;  // texels
        int labelHeight = 0;
        bool exact = false;    // texel for pixel at the whole pixel nearest the centre, else scaled
        float pixelsX = 0.0f;  // the label's size on the output
        float pixelsY = 0.0f;
    };
    // Where the cells land: cell c spans edgesX[c] .. edgesX[c + 1], its number is centred at
    // (c * cellSize + cellSize / 2 + offsetX) * unitX, and likewise down.
    struct Grid_t {
        const std::vector<int32_t>* edgesX = nullptr;
        const std::vector<int32_t>* edgesY = nullptr;
        const std::vector<uint16_t>* looks = nullptr;  // an index into the looks a cell, row by row
        int cellSize = 1;
        float offsetX = 0.0f, offsetY = 0.0f, unitX = 1.0f, unitY = 1.0f;
    };

    // Composes the cells inside area (output pixels) over ground (0xAARRGGBB, 0 for none) and copies
    // them there, blended where the ground is see-through. False when no picture can be made.
    bool Draw(const SDL_Rect& area, const Grid_t& grid, const std::vector<Look_t>& looks, const Numbers_t& numbers,
              uint32_t ground, int outputWidth, int outputHeight, uint32_t windowFormat);
    void Drop()
    {
        mTexture.Drop();
        mStrips.clear();
        mStripDrawn = 0;
    }

    // The share of a square's last texel in a cell's pixel column fromEnd columns before its last
    // when the square of size texels is stretched over pixels with the linear filter (and of its
    // first texel, counted from the first column).
    static float LineShare(int size, int pixels, int fromEnd);

private:
    bool Prepare(int width, int height, uint32_t format);
    void Compose(uint32_t* pixels, int pitch, const SDL_Rect& area, const Grid_t& grid,
                 const std::vector<Look_t>& looks, const Numbers_t& numbers, uint32_t ground);
    // Straight into the window's pixels, where that lands as the copy would; false otherwise.
    bool ComposeInWindow(SDL_Renderer* renderer, const SDL_Rect& area, const Grid_t& grid,
                         const std::vector<Look_t>& looks, const Numbers_t& numbers, uint32_t ground);
    void ComposeRows(uint32_t* pixels, int pitch, const SDL_Rect& area, const Grid_t& grid,
                     const std::vector<Look_t>& looks, uint32_t ground);
    void ComposeNumbers(uint32_t* pixels, int pitch, const SDL_Rect& area, const Grid_t& grid,
                        const std::vector<Look_t>& looks, const Numbers_t& numbers);

    TRenderTarget mTexture{SDL_TEXTUREACCESS_STREAMING};
    // The pixels a column of cells covers in one output row of the area, and how many at each end
    // take a share of its left or right edge: the same for every row of the frame.
    struct ColumnSpan_t {
        int column = 0;
        int left = 0, stop = 0;  // from the area's left
        int leftEdge = 0, rightEdge = 0;
        const uint32_t* leftShares = nullptr;   // from left on
        const uint32_t* rightShares = nullptr;  // from stop back
    };
    void FindColumnSpans(const SDL_Rect& area, const Grid_t& grid);
    // Each look's left edge, middle and right edge in one output row, that share of the way to its
    // top (side 0) or bottom (side 2) edge: the same for every row of cells at that share.
    using Across_t = std::array<uint32_t, 3>;
    const std::vector<Across_t>& FindAcross(const std::vector<Look_t>& looks, int side, uint32_t share);
    // One output row of a row of cells, with their looks across it, over the frame's column spans.
    void ComposeLine(uint32_t* line, const Grid_t& grid, const std::vector<Across_t>& across, int row,
                     uint32_t ground) const;
    // The shares (0..256) of LineShare for a cell that many pixels across, from its edge in, as
    // far as they are above 0, then a 0; kept for the frame's square size.
    const std::vector<uint32_t>& EdgeShares(int size, int pixels);
    // A label's pixels as this frame draws them, premultiplied by their alpha, for one look.
    struct StampPixel_t {
        uint16_t colour[3] = {};  // red, green, blue, times alpha
        uint8_t keep = 255;       // 255 - alpha: the share of what lies under it
        uint32_t overInside = 0;  // the pixel over the cell's inside
        int32_t offset = 0;       // from the stamp's corner in the frame's picture, at its pitch
    };
    // A run of the label's pixels that show, in one of its rows.
    struct StampSpan_t {
        int y = 0, x = 0, count = 0;  // from the stamp's corner
        int pixel = 0;                // its first in pixels
    };
    struct Stamp_t {
        // The number it shows over its label's box, each texel in the number's colour with its
        // alpha (0xAARRGGBB): the same at every zoom and fade.
        bool texelsMade = false;
        int32_t number = 0;
        uint32_t colour = 0;
        std::vector<uint32_t> texels;
        // Where the texels that show anything land at the frame's size, from the label's corner:
        // the same through a fade, which only blends them anew.
        bool placed = false;
        int x = 0, y = 0, w = 0, h = 0;
        std::vector<StampPixel_t> pixels;
        std::vector<StampSpan_t> spans;
        std::vector<int32_t> pixelTexels;    // each pixel's texel
        std::vector<int32_t> pixelsInBlock;  // and place in block
        // The pixels as this fade blends them over the look's inside.
        bool made = false;
        uint8_t alpha = 0;
        uint32_t inside = 0;
        std::vector<uint32_t> block;  // w x h, the label over the inside
    };
    // What the stamps' pixels owe to the frame.
    struct StampGround_t {
        uint64_t strip = 0;
        int labelWidth = 0, labelHeight = 0;  // texels
        int width = 0, height = 0;            // pixels
        int pitch = 0;
        bool operator==(const StampGround_t&) const = default;
    };
    // What one strip's labels give the frames that draw them: where each label shows anything, in
    // its texels, and its stamps, a look each, with what their pixels owe to the frame. Kept by the
    // strip's look while the sketch lives, since a zoom passes the same strips again and again.
    struct StripLabels_t {
        int labelWidth = 0, labelHeight = 0;
        std::vector<SDL_Rect> boxes;  // a label each
        std::vector<Stamp_t> stamps;
        StampGround_t ground;
    };
    static uint32_t Blend(const StampPixel_t& p, uint32_t under);
    static void MakeStampTexels(Stamp_t& stamp, const Look_t& look, const SDL_Rect& box, const Numbers_t& numbers);
    void PlaceStamp(Stamp_t& stamp, const SDL_Rect& box, int pitch) const;
    static void BlendStamp(Stamp_t& stamp, const Look_t& look);
    const Stamp_t& FindStamp(Stamp_t& stamp, const Look_t& look, const SDL_Rect& box, const Numbers_t& numbers,
                             int pitch);
    // The strip's labels, their stamps ready for ground; those of the strip drawn before keep their
    // texels alone.
    StripLabels_t& FindStripLabels(const Numbers_t& numbers, const StampGround_t& ground, size_t looks);
    std::unordered_map<uint64_t, StripLabels_t> mStrips;
    uint64_t mStripDrawn = 0;                        // the strip of the last labels drawn
    std::vector<std::vector<uint32_t>> mEdgeShares;  // by pixels across
    int mShareSize = 0;
    std::vector<ColumnSpan_t> mColumnSpans;
    std::vector<Across_t> mAcross;  // as FindAcross last found them, for this side and share
    int mAcrossSide = -1;
    uint32_t mAcrossShare = 0;
    std::vector<uint32_t> mInsideLine;
    std::vector<uint32_t> mBottomLine;
    std::vector<int> mTexelColumns;  // of a label's pixels
    std::vector<int> mTexelRows;
};
