/*
 * Composes a grid of cells as flat colours with softened edge lines, and their number labels over
 * them, straight into 32-bit pixels. Draw picks the target, the window's own surface where it can
 * and a locked streaming area otherwise, and hands it to Compose. ComposeRows must run before
 * ComposeNumbers: it fills the colours the labels are blended over and sizes the table of edge
 * shares that both read. Column spans, edge shares and mixed looks are worked out once and reused
 * along the rows, while label stamps are kept by strip from frame to frame and remade only in the
 * stage whose inputs changed.
 */
#include "puzzle/TPaintByNumberSketch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "gfx/TLayerDraws.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"
#include "puzzle/TPaintByNumberItem.h"

namespace {
// Share of b in 0..256, each channel on its own: two at a time, as none carries into the next.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t share)
{
    // The weights add up to 256, so a share of 0 gives a exactly and 256 gives b exactly. A
    // channel of 200 mixed with 100 at share 64 gives (200 * 192 + 100 * 64) >> 8 = 175.
    const uint32_t keep = 256 - share;
    const uint32_t redBlue = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * share) >> 8) & 0xFF00FFu;
    // Alpha and green are shifted down before multiplying, so their products end up in the high
    // byte of each half, already in place; only the fractions below need masking off.
    const uint32_t alphaGreen = (((a >> 8) & 0xFF00FFu) * keep + ((b >> 8) & 0xFF00FFu) * share) & 0xFF00FF00u;
    return redBlue | alphaGreen;
}

// Turns a fraction into the 0..256 scale Mix takes, rounded to the nearest step: 0.75 becomes 192
// and 1 becomes 256, not 255.
uint32_t Share(float share)
{
    return static_cast<uint32_t>(std::clamp(share, 0.0f, 1.0f) * 256.0f + 0.5f);
}

// The texel's colour modulated by the tint, as a copy's colour modulation does.
uint32_t Tint(uint32_t texel, uint32_t tint)
{
    // Only the three colour channels are filled and alpha stays 0, so the caller has to put the
    // texel's own alpha back.
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8)
        out |= (((texel >> shift) & 0xFF) * ((tint >> shift) & 0xFF) / 255) << shift;
    return out;
}

}  // namespace

// Lays one premultiplied label pixel over what is there, keeping the alpha of the pixel beneath.
// Since p.colour is already multiplied by alpha and p.keep is 255 - alpha, the sum stays within 16
// bits.
uint32_t TPaintByNumberSketch::Blend(const StampPixel_t& p, uint32_t under)
{
    uint32_t out = under & 0xFF000000u;
    for (int i = 0, shift = 16; i < 3; ++i, shift -= 8) {
        // Adding 128 and then v >> 8 divides by 255 with rounding, without a division. White at
        // alpha 128 over black: v = 32640 + 128 = 32768, and (32768 + 128) >> 8 = 128.
        const uint32_t v = p.colour[i] + ((under >> shift) & 0xFF) * p.keep + 128;
        out |= ((v + (v >> 8)) >> 8) << shift;
    }
    return out;
}

float TPaintByNumberSketch::LineShare(int size, int pixels, int fromEnd)
{
    // The linear filter samples that column's middle at texel size - 0.5 - (fromEnd + 0.5) * size /
    // pixels, between two texels of which the last is the line.
    if (pixels <= 0) return 0.0f;
    // With size 20 drawn over 40 pixels, the columns counted from the end give 1.25, 0.75, 0.25
    // and -0.25, clamped to 1, 0.75, 0.25 and 0. Once a cell is drawn at a third of its size or
    // less, even the outermost column gets 0 and the line vanishes.
    return std::clamp(1.5f - (fromEnd + 0.5f) * size / static_cast<float>(pixels), 0.0f, 1.0f);
}

// The texture is asked for at the size of the whole output, though a draw locks and copies only
// its own area of it.
bool TPaintByNumberSketch::Prepare(int width, int height, uint32_t format)
{
    mTexture.Ensure(width, height, format);
    return mTexture.IsMade();
}

// True means nothing more is needed, which includes an area that lands nowhere; false means that
// no picture could be made. The cheap ways out are tried first, and the texture is made only when
// the window cannot be composed into directly.
bool TPaintByNumberSketch::Draw(const SDL_Rect& area, const Grid_t& grid, const std::vector<Look_t>& looks,
                                const Numbers_t& numbers, uint32_t ground, int outputWidth, int outputHeight,
                                uint32_t windowFormat)
{
    if (!gRenderer || !gRenderer->renderer || area.w <= 0 || area.h <= 0) return false;
    // Over an opaque ground in the window's own format, the copy is a plain one, several times
    // faster than one that converts; its pixels are laid out as 0xAARRGGBB less the alpha.
    const bool opaque = (ground >> 24) == 0xFF;
    // Both formats keep red, green and blue in the same bits, so the composing code is the same
    // for either. A ground that is not fully opaque needs ARGB8888, whose alpha the blended copy
    // uses.
    const uint32_t format =
        opaque && windowFormat == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    SDL_Renderer* renderer = gRenderer->renderer;
    // A patch of the layer elsewhere (the zoom slider's thumb beside the moving picture) needs none of it.
    const SDL_Rect viewport = TLayerDraws::GetOutputViewport(renderer);
    if (!TLayerDraws::LandsAnywhere({area.x + viewport.x, area.y + viewport.y, area.w, area.h})) return true;
    // This format is chosen only for an opaque ground, so writing over the window's pixels without
    // blending gives the same result as the copy would.
    if (format == SDL_PIXELFORMAT_RGB888 && ComposeInWindow(renderer, area, grid, looks, numbers, ground)) return true;
    if (!Prepare(outputWidth, outputHeight, format)) return false;
    SDL_Texture* texture = mTexture.GetSdlTexture();
    void* locked = nullptr;
    int pitch = 0;
    // Through the picture, so that its look is new: a layer that saw it tells the change.
    if (!mTexture.GetTexture()->LockArea(area, &locked, &pitch)) return false;
    Compose(static_cast<uint32_t*>(locked), pitch, area, grid, looks, numbers, ground);
    mTexture.GetTexture()->Unlock();

    // Blend mode and modulation stay with an SDL texture between draws, so they are set on each
    // one.
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    TLayerDraws::CopyInPlace(renderer, texture, area);
    return true;
}

// The pitch here and in everything called from here counts pixels, not bytes, and pixels points at
// the top left corner of area rather than of the whole target.
void TPaintByNumberSketch::Compose(uint32_t* pixels, int pitch, const SDL_Rect& area, const Grid_t& grid,
                                   const std::vector<Look_t>& looks, const Numbers_t& numbers, uint32_t ground)
{
    // The cells come first because the labels read back the colours beneath them to blend.
    ComposeRows(pixels, pitch, area, grid, looks, ground);
    if (numbers.texels) ComposeNumbers(pixels, pitch, area, grid, looks, numbers);
}

// False leaves the window's pixels unchanged by the likeness, and Draw goes on to the texture.
bool TPaintByNumberSketch::ComposeInWindow(SDL_Renderer* renderer, const SDL_Rect& area, const Grid_t& grid,
                                           const std::vector<Look_t>& looks, const Numbers_t& numbers, uint32_t ground)
{
    // The software renderer draws into the window's own pixels: an opaque likeness composed there
    // saves a copy that costs as much as composing it.
    if (!gRenderer->mIsSoftware || !TLayerDraws::LandsWhole(renderer, area)) return false;
    SDL_Surface* window = SDL_GetWindowSurface(SDL_RenderGetWindow(renderer));
    // SDL queues its draws, so they are flushed before the pixels are written by hand; otherwise
    // earlier draws still waiting would land on top of the likeness. The lock is the last test, so
    // no failing path leaves the surface locked.
    if (SDL_RenderFlush(renderer) != 0 || !window || window->format->format != SDL_PIXELFORMAT_RGB888 ||
        !TLayerPatches::Contains({0, 0, window->w, window->h}, area) || SDL_LockSurface(window) != 0)
        return false;
    // SDL gives the surface's pitch in bytes, and a pixel takes four.
    uint32_t* corner =
        static_cast<uint32_t*>(window->pixels) + static_cast<size_t>(area.y) * (window->pitch / 4) + area.x;
    Compose(corner, window->pitch / 4, area, grid, looks, numbers, ground);
    SDL_UnlockSurface(window);
    return true;
}

// The shares of the edge line for a cell drawn over this many pixels, outermost first and ended by
// a 0, so the number of edge pixels is the list's size less one. Size 20 over 40 pixels gives 256,
// 192, 64, 0. Lists are filed by pixels alone, so size must be the one ComposeRows last cleared
// the table for.
const std::vector<uint32_t>& TPaintByNumberSketch::EdgeShares(int size, int pixels)
{
    // Sized for the frame beforehand (ComposeRows), so that the lists handed out stay where they are.
    pixels = std::clamp(pixels, 0, static_cast<int>(mEdgeShares.size()) - 1);
    std::vector<uint32_t>& shares = mEdgeShares[pixels];
    if (shares.empty()) {
        for (int k = 0; k < pixels; ++k) {
            const float share = LineShare(size, pixels, k);
            if (share <= 0.0f) break;
            shares.push_back(Share(share));
        }
        // A cell too small to show its line gets this 0 alone; were the list left empty, it would
        // be worked out again at each call.
        shares.push_back(0);  // ends the list, and tells it is made
    }
    return shares;
}

// Works out once for the frame which pixels of a line belong to each visible column and how many
// at either side are edge pixels, so that ComposeLine need not look at the column edges again.
// Positions are counted from the left of area.
void TPaintByNumberSketch::FindColumnSpans(const SDL_Rect& area, const Grid_t& grid)
{
    // Cells come in two widths or so: the shares of the last one serve again.
    const std::vector<int32_t>& edgesX = *grid.edgesX;
    const int columns = static_cast<int>(edgesX.size()) - 1;
    const int right = area.x + area.w;
    mColumnSpans.clear();
    int c = 0;
    while (c < columns && edgesX[c + 1] <= area.x) ++c;
    int sharesWidth = -1;
    const uint32_t* shares = nullptr;
    int edge = 0;
    for (; c < columns && edgesX[c] < right; ++c) {
        ColumnSpan_t span;
        span.column = c;
        const int left = std::max(edgesX[c], area.x), stop = std::min(edgesX[c + 1], right);
        span.left = left - area.x;
        span.stop = stop - area.x;
        // The edges are a few pixels wide at most.
        const int width = edgesX[c + 1] - edgesX[c];
        if (width != sharesWidth) {
            const std::vector<uint32_t>& list = EdgeShares(grid.cellSize, width);
            shares = list.data();
            edge = static_cast<int>(list.size()) - 1;
            sharesWidth = width;
        }
        // Pixels of the cell cut off by the area use up the first shares. With three edge pixels
        // and one column cut at the left, two are left and their shares start at the second entry.
        const int fromLeft = left - edgesX[c], fromRight = edgesX[c + 1] - stop;
        span.leftEdge = std::clamp(edge - fromLeft, 0, stop - left);
        // The right edge gets only what the left one leaves, so in a narrow span the two never
        // overlap and the middle fill in ComposeLine never has a negative length.
        span.rightEdge = std::clamp(edge - fromRight, 0, stop - left - span.leftEdge);
        // Only inside the list: a column cut far from its edge has none of them.
        if (span.leftEdge > 0) span.leftShares = shares + fromLeft;
        // These shares run inwards from the right, so ComposeLine walks them backwards from the
        // span's stop.
        if (span.rightEdge > 0) span.rightShares = shares + fromRight;
        mColumnSpans.push_back(span);
    }
}

// Mixes each look's middle row of colours with its top (side 0) or bottom (side 2) row for one
// line of pixels. ComposeLine then mixes the result sideways, which makes the corners a blend of
// both directions. The list returned is overwritten by the next call with another side or share.
const std::vector<TPaintByNumberSketch::Across_t>& TPaintByNumberSketch::FindAcross(const std::vector<Look_t>& looks,
                                                                                    int side, uint32_t share)
{
    // The colours of the looks are not compared, which is why ComposeRows resets mAcrossSide at
    // the start of each frame.
    if (side == mAcrossSide && share == mAcrossShare && mAcross.size() == looks.size()) return mAcross;
    mAcross.resize(looks.size());
    for (size_t n = 0; n < looks.size(); ++n)
        for (int i = 0; i < 3; ++i)
            mAcross[n][i] =
                share == 0 ? looks[n].edges[1][i] : Mix(looks[n].edges[1][i], looks[n].edges[side][i], share);
    mAcrossSide = side;
    mAcrossShare = share;
    return mAcross;
}

// Fills one line of a row of cells from the spans found by FindColumnSpans, which must be those of
// the same area and grid. A cell without a look takes the ground colour across its whole span.
void TPaintByNumberSketch::ComposeLine(uint32_t* line, const Grid_t& grid, const std::vector<Across_t>& across, int row,
                                       uint32_t ground) const
{
    const int columns = static_cast<int>(grid.edgesX->size()) - 1;
    const uint16_t* rowLooks = grid.looks->data() + static_cast<size_t>(row) * columns;
    for (const ColumnSpan_t& span : mColumnSpans) {
        if (rowLooks[span.column] == kNoLook) {
            std::fill(line + span.left, line + span.stop, ground);
            continue;
        }
        const Across_t& a = across[rowLooks[span.column]];  // left edge, middle, right edge of this line
        for (int k = 0; k < span.leftEdge; ++k) line[span.left + k] = Mix(a[1], a[0], span.leftShares[k]);
        for (int k = 0; k < span.rightEdge; ++k) line[span.stop - 1 - k] = Mix(a[1], a[2], span.rightShares[k]);
        std::fill(line + span.left + span.leftEdge, line + span.stop - span.rightEdge, a[1]);
    }
}

// Composes each row of cells from few distinct lines: those near its top or bottom edge one by
// one, and the inside line once, copied for every other line of the row.
void TPaintByNumberSketch::ComposeRows(uint32_t* pixels, int pitch, const SDL_Rect& area, const Grid_t& grid,
                                       const std::vector<Look_t>& looks, uint32_t ground)
{
    const std::vector<int32_t>& edgesX = *grid.edgesX;
    const std::vector<int32_t>& edgesY = *grid.edgesY;
    if (edgesX.size() < 2 || edgesY.size() < 2) return;
    const int rows = static_cast<int>(edgesY.size()) - 1;
    const int bottom = area.y + area.h;
    mInsideLine.resize(area.w);
    mBottomLine.resize(area.w);
    // The shares depend on the cell's size as well as its pixels, so another size makes every kept
    // list wrong.
    if (mShareSize != grid.cellSize) {
        mShareSize = grid.cellSize;
        mEdgeShares.clear();
    }
    // No single cell can be wider or taller than the whole grid, so this bounds each index
    // EdgeShares will be asked for. The table has to grow here, before FindColumnSpans stores
    // pointers into its lists.
    const size_t widest =
        static_cast<size_t>(std::max({edgesX.back() - edgesX.front(), edgesY.back() - edgesY.front(), 0}));
    if (mEdgeShares.size() <= widest) mEdgeShares.resize(widest + 1);
    FindColumnSpans(area, grid);
    mAcrossSide = -1;  // the looks are this frame's
    for (int r = 0; r < rows; ++r) {
        const int top = std::max(edgesY[r], area.y), end = std::min(edgesY[r + 1], bottom);
        if (top >= end) continue;
        // Taken from the uncut cell, so a row partly outside the area keeps its edge lines at
        // their true thickness and place.
        const int height = edgesY[r + 1] - edgesY[r];
        const std::vector<uint32_t>& shares = EdgeShares(grid.cellSize, height);
        const int edge = static_cast<int>(shares.size()) - 1;
        bool inside = false;
        for (int y = top; y < end; ++y) {
            uint32_t* out = pixels + static_cast<size_t>(y - area.y) * pitch;
            const int fromTop = y - edgesY[r], fromBottom = edgesY[r + 1] - 1 - y;
            const uint32_t toTop = fromTop < edge ? shares[fromTop] : 0;
            const uint32_t toBottom = fromBottom < edge ? shares[fromBottom] : 0;
            if (toTop > 0 || toBottom > 0) {
                // In a row so low that a line lies near both edges, only the stronger one is mixed
                // in, the top on a tie. mBottomLine serves for either edge.
                const bool upper = toTop >= toBottom;
                ComposeLine(mBottomLine.data(), grid, FindAcross(looks, upper ? 0 : 2, upper ? toTop : toBottom), r,
                            ground);
                std::memcpy(out, mBottomLine.data(), area.w * sizeof(uint32_t));
                continue;
            }
            if (!inside) ComposeLine(mInsideLine.data(), grid, FindAcross(looks, 1, 0), r, ground);
            inside = true;
            std::memcpy(out, mInsideLine.data(), area.w * sizeof(uint32_t));
        }
    }
}

// Finds what is kept for the current strip and discards just what no longer fits: everything when
// the label size changes, and the placed and blended pixels when the drawn size, pitch or strip
// does. Stamps are filed by look index, one a look.
TPaintByNumberSketch::StripLabels_t& TPaintByNumberSketch::FindStripLabels(const Numbers_t& numbers,
                                                                           const StampGround_t& ground, size_t looks)
{
    if (numbers.strip != mStripDrawn) {
        // The frame-sized pixels of the strip left are made again when it comes back anyway.
        const auto left = mStrips.find(mStripDrawn);
        if (left != mStrips.end())
            for (Stamp_t& stamp : left->second.stamps) {
                // The tinted texels and the number and colour they were made for stay, so a strip
                // that comes back only needs its stamps placed and blended again.
                stamp.placed = stamp.made = false;
                stamp.pixels = {};
                stamp.spans = {};
                stamp.pixelTexels = {};
                stamp.pixelsInBlock = {};
                stamp.block = {};
            }
        mStripDrawn = numbers.strip;
    }
    StripLabels_t& strip = mStrips[numbers.strip];
    if (strip.labelWidth != numbers.labelWidth || strip.labelHeight != numbers.labelHeight) {
        strip = StripLabels_t{};
        strip.labelWidth = numbers.labelWidth;
        strip.labelHeight = numbers.labelHeight;
        const std::vector<uint32_t>& texels = *numbers.texels;
        const int stripWidth = numbers.stripWidth;
        // The labels lie one below another in the strip: 4000 texels at a width of 20 are 200
        // rows, or 10 labels of height 20.
        const int labels = static_cast<int>(texels.size() / std::max(stripWidth, 1)) / numbers.labelHeight;
        strip.boxes = TPaintByNumberItem::FindLabelBoxes(
            labels, std::min(numbers.labelWidth, stripWidth), numbers.labelHeight,
            [&](int x, int y) { return (texels[static_cast<size_t>(y) * stripWidth + x] >> 24) != 0; });
    }
    strip.stamps.resize(looks);
    if (!(ground == strip.ground))
        for (Stamp_t& stamp : strip.stamps) stamp.placed = stamp.made = false;
    strip.ground = ground;
    return strip;
}

// Cuts the label's visible box out of the strip and tints it, at the strip's own size. Clear
// texels stay 0, which PlaceStamp uses to pass over them.
void TPaintByNumberSketch::MakeStampTexels(Stamp_t& stamp, const Look_t& look, const SDL_Rect& box,
                                           const Numbers_t& numbers)
{
    stamp.number = look.numberRow;
    stamp.colour = look.numberColour;
    stamp.texels.assign(static_cast<size_t>(box.w) * box.h, 0);
    const size_t labelTop = static_cast<size_t>(look.numberRow) * numbers.labelHeight;
    for (int y = 0; y < box.h; ++y) {
        const uint32_t* from = numbers.texels->data() + (labelTop + box.y + y) * numbers.stripWidth + box.x;
        for (int x = 0; x < box.w; ++x)
            if (from[x] >> 24)
                stamp.texels[static_cast<size_t>(y) * box.w + x] =
                    (from[x] & 0xFF000000u) | Tint(from[x], look.numberColour);
    }
}

// Finds which pixels of the drawn label show something, relative to the label's corner, and files
// them both singly and as horizontal runs. It needs the maps from pixel to texel that
// ComposeNumbers fills first.
void TPaintByNumberSketch::PlaceStamp(Stamp_t& stamp, const SDL_Rect& box, int pitch) const
{
    // The label's pixels that sample a texel it shows, from its corner.
    auto reach = [](const std::vector<int>& map, int first, int count, int& from, int& to) {
        // The maps never decrease, so a binary search finds the range. Ten texels over five pixels
        // map to 0, 2, 4, 6, 8; a box of texels 3 to 6 is then sampled by pixels 2 and 3. A box
        // that falls between two samples gives an empty stamp.
        from = static_cast<int>(std::lower_bound(map.begin(), map.end(), first) - map.begin());
        to = static_cast<int>(std::lower_bound(map.begin(), map.end(), first + count) - map.begin());
    };
    int toX = 0, toY = 0;
    reach(mTexelColumns, box.x, box.w, stamp.x, toX);
    reach(mTexelRows, box.y, box.h, stamp.y, toY);
    stamp.w = std::max(toX - stamp.x, 0);
    stamp.h = std::max(toY - stamp.y, 0);
    stamp.pixels.clear();
    stamp.spans.clear();
    stamp.pixelTexels.clear();
    stamp.pixelsInBlock.clear();
    for (int y = 0; y < stamp.h; ++y) {
        const size_t row = static_cast<size_t>(mTexelRows[stamp.y + y] - box.y) * box.w;
        for (int x = 0; x < stamp.w; ++x) {
            const size_t texel = row + (mTexelColumns[stamp.x + x] - box.x);
            if ((stamp.texels[texel] >> 24) == 0) continue;
            // A gap or a new row starts another run. Visible pixels at x 1, 2 and 5 of a row give
            // two runs, of two pixels and of one.
            if (stamp.spans.empty() || stamp.spans.back().y != y ||
                stamp.spans.back().x + stamp.spans.back().count != x)
                stamp.spans.push_back({y, x, 0, static_cast<int>(stamp.pixels.size())});
            ++stamp.spans.back().count;
            // The offset has the target's pitch built in, which is why the pitch is part of
            // StampGround_t.
            stamp.pixels.emplace_back().offset = y * pitch + x;
            stamp.pixelTexels.push_back(static_cast<int32_t>(texel));
            stamp.pixelsInBlock.push_back(y * stamp.w + x);
        }
    }
}

void TPaintByNumberSketch::BlendStamp(Stamp_t& stamp, const Look_t& look)
{
    // Each pixel tinted and premultiplied at the fade's alpha, and what it gives over the cell's
    // inside, where nearly all of them land. One the fade leaves clear gives what lies under it.
    stamp.alpha = look.numberAlpha;
    stamp.inside = look.edges[1][1];
    // Starting from the inside colour makes the block a complete rectangle, clear pixels included,
    // so it can be copied row by row without testing any.
    stamp.block.assign(static_cast<size_t>(stamp.w) * stamp.h, stamp.inside);
    for (size_t i = 0; i < stamp.pixels.size(); ++i) {
        const uint32_t texel = stamp.texels[stamp.pixelTexels[i]];
        // The fade scales the texel's own alpha: a solid texel at a fade of 128 gets alpha 128 and
        // keeps 127 parts of what is beneath.
        const uint32_t alpha = (texel >> 24) * look.numberAlpha / 255;
        StampPixel_t& p = stamp.pixels[i];
        p.keep = static_cast<uint8_t>(255 - alpha);
        for (int c = 0, shift = 16; c < 3; ++c, shift -= 8)
            p.colour[c] = static_cast<uint16_t>(((texel >> shift) & 0xFF) * alpha);
        p.overInside = Blend(p, stamp.inside);
        stamp.block[stamp.pixelsInBlock[i]] = p.overInside;
    }
    stamp.made = true;
}

// Brings a stamp up to date in three stages, texels, placing and blending, where redoing one
// forces those after it. During a fade, when only the alpha or the inside colour changes, just the
// last is repeated.
const TPaintByNumberSketch::Stamp_t& TPaintByNumberSketch::FindStamp(Stamp_t& stamp, const Look_t& look,
                                                                     const SDL_Rect& box, const Numbers_t& numbers,
                                                                     int pitch)
{
    if (!stamp.texelsMade || stamp.number != look.numberRow || stamp.colour != look.numberColour) {
        MakeStampTexels(stamp, look, box, numbers);
        stamp.texelsMade = true;
        stamp.placed = false;
    }
    if (!stamp.placed) {
        PlaceStamp(stamp, box, pitch);
        stamp.placed = true;
        stamp.made = false;
    }
    if (!stamp.made || stamp.alpha != look.numberAlpha || stamp.inside != look.edges[1][1]) BlendStamp(stamp, look);
    return stamp;
}

// Draws each visible cell's label by the cheapest way that is still exact: a block copied over the
// plain inside, single pixels blended where it touches the cell's edge lines, or clipped runs
// where the cell or the area cuts it.
void TPaintByNumberSketch::ComposeNumbers(uint32_t* pixels, int pitch, const SDL_Rect& area, const Grid_t& grid,
                                          const std::vector<Look_t>& looks, const Numbers_t& numbers)
{
    if (numbers.pixelsY < kLeastLabelHeight || numbers.labelWidth <= 0 || numbers.labelHeight <= 0) return;
    const std::vector<int32_t>& edgesX = *grid.edgesX;
    const std::vector<int32_t>& edgesY = *grid.edgesY;
    const int columns = static_cast<int>(edgesX.size()) - 1;
    const int rows = static_cast<int>(edgesY.size()) - 1;
    const int right = area.x + area.w, bottom = area.y + area.h;
    // A label stays inside its cell (the model keeps no picture otherwise), so it is cut by the cell.
    const int width = numbers.exact ? numbers.labelWidth : static_cast<int>(numbers.pixelsX);
    const int height = numbers.exact ? numbers.labelHeight : static_cast<int>(numbers.pixelsY);
    if (width <= 0 || height <= 0) return;
    // The texel each pixel of a label samples, nearest.
    mTexelColumns.resize(width);
    mTexelRows.resize(height);
    // Whole-number scaling rounds down, so the first pixel samples texel 0 and the map never
    // decreases, as the searches in PlaceStamp require.
    for (int x = 0; x < width; ++x) mTexelColumns[x] = std::min(x * numbers.labelWidth / width, numbers.labelWidth - 1);
    for (int y = 0; y < height; ++y)
        mTexelRows[y] = std::min(y * numbers.labelHeight / height, numbers.labelHeight - 1);
    // Kept from frame to frame while the labels' strip, size and place in the picture stay.
    const StampGround_t ground{numbers.strip, numbers.labelWidth, numbers.labelHeight, width, height, pitch};
    StripLabels_t& strip = FindStripLabels(numbers, ground, looks.size());
    for (int r = 0; r < rows; ++r) {
        const int cellTop = std::max(edgesY[r], area.y), cellBottom = std::min(edgesY[r + 1], bottom);
        if (cellTop >= cellBottom) continue;
        const float centerY = (r * grid.cellSize + grid.cellSize / 2 + grid.offsetY) * grid.unitY;
        // An exact label goes to the nearest whole pixel, while a scaled one drops the fraction: a
        // centre of 100.5 and a height of 16 give 92.5, so 93 or 92.
        const int y0 = static_cast<int>(numbers.exact ? std::round(centerY - height * 0.5f) : centerY - height * 0.5f);
        const uint16_t* rowLooks = grid.looks->data() + static_cast<size_t>(r) * columns;
        const int edgeY = static_cast<int>(EdgeShares(grid.cellSize, edgesY[r + 1] - edgesY[r]).size()) - 1;
        const int innerTop = std::max(edgesY[r] + edgeY, area.y);
        const int innerBottom = std::min(edgesY[r + 1] - edgeY, bottom);
        for (int c = 0; c < columns; ++c) {
            const int cellLeft = std::max(edgesX[c], area.x), cellRight = std::min(edgesX[c + 1], right);
            if (cellLeft >= cellRight || rowLooks[c] == kNoLook) continue;
            const Look_t& look = looks[rowLooks[c]];
            if (!look.numbered || look.numberAlpha == 0 || look.numberRow < 0 ||
                look.numberRow >= static_cast<int>(strip.boxes.size()))
                continue;
            const SDL_Rect& box = strip.boxes[look.numberRow];
            // A label with no visible texel has nothing to stamp.
            if (box.w <= 0) continue;
            const float centerX = (c * grid.cellSize + grid.cellSize / 2 + grid.offsetX) * grid.unitX;
            const int x0 =
                static_cast<int>(numbers.exact ? std::round(centerX - width * 0.5f) : centerX - width * 0.5f);
            // Cells of the same look share one stamp, so a label is prepared once however many
            // cells show it.
            const Stamp_t& stamp = FindStamp(strip.stamps[rowLooks[c]], look, box, numbers, pitch);
            const int stampLeft = x0 + stamp.x, stampTop = y0 + stamp.y;
            // Clear of the cell's edges, where the likeness has the inside's colour alone (ComposeRows),
            // the label is copied whole as it lies over it.
            const int edgeX = static_cast<int>(EdgeShares(grid.cellSize, edgesX[c + 1] - edgesX[c]).size()) - 1;
            // The bounds take in the area too, so a block that passes can be copied without
            // clipping.
            if (stampLeft >= std::max(edgesX[c] + edgeX, area.x) &&
                stampLeft + stamp.w <= std::min(edgesX[c + 1] - edgeX, right) && stampTop >= innerTop &&
                stampTop + stamp.h <= innerBottom) {
                uint32_t* corner = pixels + static_cast<size_t>(stampTop - area.y) * pitch + (stampLeft - area.x);
                for (int y = 0; y < stamp.h; ++y)
                    std::memcpy(corner + static_cast<size_t>(y) * pitch,
                                stamp.block.data() + static_cast<size_t>(y) * stamp.w, stamp.w * sizeof(uint32_t));
                continue;
            }
            if (stampLeft >= cellLeft && stampLeft + stamp.w <= cellRight && stampTop >= cellTop &&
                stampTop + stamp.h <= cellBottom) {
                // Wholly inside its cell, as nearly every label is: no pixel is cut.
                uint32_t* corner = pixels + static_cast<size_t>(stampTop - area.y) * pitch + (stampLeft - area.x);
                // Where the pixel beneath still has the inside colour, the stored result equals
                // what Blend would give, so the sum is done only over edge pixels.
                for (const StampPixel_t& p : stamp.pixels) {
                    uint32_t* d = corner + p.offset;
                    *d = *d == stamp.inside ? p.overInside : Blend(p, *d);
                }
                continue;
            }
            for (const StampSpan_t& span : stamp.spans) {
                const int y = stampTop + span.y;
                if (y < cellTop || y >= cellBottom) continue;
                const int first = stampLeft + span.x;
                const int left = std::max(first, cellLeft), stop = std::min(first + span.count, cellRight);
                // Shifted back by the run's first x, as line is by area.x, so that both are
                // indexed by the same x of the picture and clipping only has to narrow the loop.
                const StampPixel_t* from = stamp.pixels.data() + span.pixel - first;
                uint32_t* line = pixels + static_cast<size_t>(y - area.y) * pitch - area.x;
                for (int x = left; x < stop; ++x)
                    line[x] = line[x] == stamp.inside ? from[x].overInside : Blend(from[x], line[x]);
            }
        }
    }
}
