/*
 * Bakes consecutive numbers into a PNG, one label above the other, as white digits with a dark
 * rim. For each number FitNumber picks a size and tracking and leaves the digits rendered at that
 * size; SetLabel then places them, filling a coverage map and a mask of the areas enclosed by the
 * digits. GrowCoverage widens the coverage into the rim, and BakeNumberStrip blends both into the
 * label's rows. The digits are rendered anew for each number, so a longer number can come out
 * smaller than its neighbours.
 */
#include "NumberStrip.h"

#include <SDL.h>
#include <SDL_image.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "FontBaker.h"

namespace {
// Red, green and blue from the high byte down, the same shifts as in the ARGB pixel, so channel()
// can use one shift for both.
constexpr uint32_t kRimColor = 0x2A2230;

// Coverage runs from 0 to 255 in mono mode too, where only those two values occur.
struct Digit_t {
    int advance = 0;
    int left = 0;
    int top = 0;
    int w = 0;
    int h = 0;
    std::vector<uint8_t> a;
};

// The ten digits at one pixel size, hinted for it.
bool RenderDigits(FT_Face face, int pixels, bool mono, Digit_t (&digits)[10])
{
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0) return false;
    for (int d = 0; d < 10; ++d) {
        const FT_UInt index = FT_Get_Char_Index(face, '0' + d);
        // The load target has to match the render mode, so that the outlines are hinted for the
        // kind of bitmap drawn from them.
        if (index == 0 || FT_Load_Glyph(face, index, mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL) != 0 ||
            FT_Render_Glyph(face->glyph, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
            return false;
        const FT_GlyphSlot slot = face->glyph;
        Digit_t& g = digits[d];
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.w = static_cast<int>(slot->bitmap.width);
        g.h = static_cast<int>(slot->bitmap.rows);
        g.a.resize(static_cast<size_t>(g.w) * g.h);
        // Mono bitmaps hold eight pixels a byte, leftmost in the highest bit: x = 10 is read from
        // byte 1, shifted right by 5.
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x)
                g.a[static_cast<size_t>(y) * g.w + x] =
                    mono ? ((slot->bitmap.buffer[y * slot->bitmap.pitch + x / 8] >> (7 - x % 8)) & 1) * 255
                         : slot->bitmap.buffer[y * slot->bitmap.pitch + x];
    }
    return true;
}

// The ink's left edge and width of a number set with the given tracking, from a pen at 0.
void Measure(const Digit_t (&digits)[10], const std::string& text, int tracking, int& left, int& width)
{
    int pen = 0, low = 1 << 20, high = -(1 << 20);
    for (size_t i = 0; i < text.size(); ++i) {
        // The character is used as an index, so the text must consist of decimal digits.
        const Digit_t& g = digits[text[i] - '0'];
        low = std::min(low, pen + g.left);
        high = std::max(high, pen + g.left + g.w);
        pen += g.advance + tracking;
    }
    // The last digit's advance does not count. Two digits with advance 10, left 1 and width 8 at
    // tracking -1 cover 1 to 9 and 10 to 18, so left is 1 and width 17.
    left = low;
    width = high - low;
}

// Marks the pixels inside the convex hull of one digit's ink: its counters and the mouths between
// its strokes, which the rim must not darken as much as the outside.
void MarkHull(const Digit_t& g, int originX, int originY, int w, int h, std::vector<bool>& inside)
{
    // Fainter pixels are ignored, so that a soft edge does not widen the hull.
    constexpr uint8_t kInk = 96;
    std::vector<std::pair<int, int>> points;
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x)
            if (g.a[static_cast<size_t>(y) * g.w + x] >= kInk) points.emplace_back(originX + x, originY + y);
    if (points.size() < 3) return;
    // The chains below need the points ordered by x, then y.
    std::sort(points.begin(), points.end());
    auto cross = [](std::pair<int, int> o, std::pair<int, int> a, std::pair<int, int> b) {
        return static_cast<long>(a.first - o.first) * (b.second - o.second) -
               static_cast<long>(a.second - o.second) * (b.first - o.first);
    };
    std::vector<std::pair<int, int>> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {  // lower, then upper chain
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The walk back starts at the last point but one; the limit in lower keeps it from removing
    // points of the finished lower chain.
    for (size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
        hull[k++] = points[i - 1];
    }
    // The walk ends on the starting point again, so that repeat is dropped. Ink lying on one line
    // leaves two points, which the size check below rejects.
    hull.resize(k - 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool in = hull.size() >= 3;
            for (size_t i = 0; in && i < hull.size(); ++i)
                in = cross(hull[i], hull[(i + 1) % hull.size()], {x, y}) >= 0;
            // Pixels are only ever set, so the hulls of several digits add up while the gaps
            // between them stay outside.
            if (in) inside[static_cast<size_t>(y) * w + x] = true;
        }
}

// One label: the number's coverage, centred on whole pixels.
void SetLabel(const Digit_t (&digits)[10], const std::string& text, int tracking, int labelW, int labelH,
              std::vector<uint8_t>& coverage, std::vector<bool>& inside)
{
    int left = 0, width = 0;
    Measure(digits, text, tracking, left, width);
    const int digitTop = digits[0].top;  // every digit stands on the baseline and is as tall as 0
    // With a label height of 32 and digits 14 high the baseline is 23: the digits fill rows 9 to
    // 22, with 9 free rows above and below.
    const int baseline = (labelH + digitTop) / 2;
    // Subtracting left centres the ink rather than the pen: a width of 17 with left 1 in a
    // 64-pixel label puts the pen at 22 and the ink at 23.
    int pen = (labelW - width) / 2 - left;
    coverage.assign(static_cast<size_t>(labelW) * labelH, 0);
    inside.assign(coverage.size(), false);
    for (char c : text) {
        const Digit_t& g = digits[c - '0'];
        MarkHull(g, pen + g.left, baseline - g.top, labelW, labelH, inside);
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x) {
                const int px = pen + g.left + x;
                const int py = baseline - g.top + y;
                if (px < 0 || py < 0 || px >= labelW || py >= labelH) continue;
                uint8_t& out = coverage[static_cast<size_t>(py) * labelW + px];
                // Taking the maximum keeps a digit's empty box from erasing its neighbour where
                // tight tracking makes them overlap.
                out = std::max(out, g.a[static_cast<size_t>(y) * g.w + x]);
            }
        pen += g.advance + tracking;
    }
}

// The largest setting at most the asked size whose number with its rim fits the width and height.
bool FitNumber(FT_Face face, const NumberStripOptions_t& o, const std::string& text, Digit_t (&digits)[10],
               int& tracking)
{
    const int labelW = 2 * o.mLabelHeight;
    // The rim takes room on both sides: a 64-pixel label at a share of 0.9 gives 57, and a rim of
    // 2 leaves 53 for the ink.
    const int maxWidth = static_cast<int>(std::floor(labelW * o.mMaxWidth)) - 2 * o.mRim;
    for (int pixels = std::max(1, static_cast<int>(std::lround(o.mEm * o.mLabelHeight))); pixels >= 3; --pixels) {
        if (!RenderDigits(face, pixels, o.mMono, digits)) return false;
        if (digits[0].top + 2 * o.mRim > o.mLabelHeight) continue;
        // Closing the gaps by one pixel is tried before a smaller size. A single digit has no gap
        // to close, so it gets only tracking 0.
        for (tracking = 0; tracking >= (text.size() > 1 ? -1 : 0); --tracking) {
            int left = 0, width = 0;
            Measure(digits, text, tracking, left, width);
            if (width <= maxWidth) return true;
        }
    }
    // Nothing fitted, so 3 pixels is used regardless and SetLabel clips what sticks out. The loop
    // has left tracking below its last tried value, hence the reset.
    tracking = 0;
    return RenderDigits(face, 3, o.mMono, digits);
}
}  // namespace

bool BakeNumberStrip(const NumberStripOptions_t& o, std::string& error)
{
    const int labelW = 2 * o.mLabelHeight;
    const int labelH = o.mLabelHeight;
    if (labelH < 4 || labelH > 512 || o.mCount < 1 || o.mRim < 0 || o.mRim > 16) {
        error = "a label of 4 to 512 pixels, one number or more and a rim of 0 to 16 pixels";
        return false;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, o.mFontFile.c_str(), 0, &face) != 0) {
        error = "cannot read the font " + o.mFontFile;
        FT_Done_FreeType(library);
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, labelW, labelH * o.mCount, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = surface != nullptr;
    std::vector<uint8_t> figure;
    std::vector<bool> inside;
    for (int i = 0; ok && i < o.mCount; ++i) {
        const std::string text = std::to_string(o.mFirst + i);
        Digit_t digits[10];
        int tracking = 0;
        if (!FitNumber(face, o, text, digits, tracking)) {
            error = "the font " + o.mFontFile + " lacks a digit";
            ok = false;
            break;
        }
        SetLabel(digits, text, tracking, labelW, labelH, figure, inside);
        // The rim is grown inside the label's own buffer, so it cannot spill into the label above
        // or below.
        const std::vector<uint8_t> rim = GrowCoverage(figure, labelW, labelH, o.mRim);
        for (int y = 0; y < labelH; ++y) {
            uint32_t* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + (i * labelH + y) * surface->pitch);
            for (int x = 0; x < labelW; ++x) {
                const size_t at = static_cast<size_t>(y) * labelW + x;
                const float g = figure[at] / 255.0f;
                // The rim lies under the figure and shows only where the figure leaves room. With
                // g = 0.5, full rim coverage and a rim alpha of 0.8, r is 0.4 and the total alpha
                // 0.9; rim alphas up to 1 keep the total within 1.
                const float r = (1.0f - g) * rim[at] / 255.0f * (inside[at] ? o.mCounterRimAlpha : o.mRimAlpha);
                const float alpha = g + r;
                uint32_t pixel = 0x00FFFFFFu;  // white where nothing shows, so the filter blends no dark in
                if (alpha > 0.0f) {
                    // Dividing by alpha gives straight, not premultiplied, colour. In that example
                    // red is (0.5 + 0.4 * 42 / 255) / 0.9, which comes to 160.
                    auto channel = [&](int shift) {
                        const float rimChannel = ((kRimColor >> shift) & 0xFF) / 255.0f;
                        return static_cast<uint32_t>(std::lround((g + r * rimChannel) / alpha * 255.0f)) << shift;
                    };
                    pixel = (static_cast<uint32_t>(std::lround(alpha * 255.0f)) << 24) | channel(16) | channel(8) |
                            channel(0);
                }
                row[x] = pixel;
            }
        }
    }
    if (ok && IMG_SavePNG(surface, o.mOut.c_str()) != 0) {
        error = "cannot write " + o.mOut;
        ok = false;
    }
    // Success and a failure in the loop both end here, so everything is released once, the face
    // before its library.
    if (surface) SDL_FreeSurface(surface);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ok;
}
