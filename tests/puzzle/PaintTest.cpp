/*
 * Makes the art, models and frames that the board's tests run on. Pictures are computed pixel by
 * pixel: LabelPixel and Square give the ARGB value at one point, and the Write functions hand them
 * to SavePng with the sizes of each sheet. SetUp writes the board's art before a test's body runs,
 * so a model loaded there finds it; digit strips of other heights are left to the tests that want
 * them. Level pictures go through SavePicture and then LoadModel, as LoadPatches shows, while
 * PaintRecorder and Painted turn events and cells into text to compare.
 */
#include "PaintTest.h"

#include <algorithm>
#include <cstdio>

#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "app/StringHelpers.h"
#include "puzzle/TPaintByNumberItem.h"

namespace {
// Digits of three by five dots.
const char* const kDigitDots[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                    "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                    "111101111101111", "111101111001111"};

// White digits of n on transparency, dot size s, centred on (cx, cy) of an ARGB picture.
uint32_t LabelPixel(int n, int s, int cx, int cy, int x, int y)
{
    const std::string text = std::to_string(n);
    // Each digit takes four dot columns, three drawn and one gap, less the gap after the last: 12
    // at dot size 2 is 2 * 4 * 2 - 2 = 14 pixels wide.
    const int width = static_cast<int>(text.size()) * 4 * s - s;
    const int left = cx - width / 2;
    const int top = cy - 5 * s / 2;
    // Leaving here outside the label also keeps the divisions below from negative offsets and the
    // digit index within the text.
    if (y < top || y >= top + 5 * s || x < left || x >= left + width) return 0;
    const int column = (x - left) / s;
    const int digit = column / 4;
    if (column % 4 == 3) return 0;
    const char* dots = kDigitDots[text[digit] - '0'];
    return dots[((y - top) / s) * 3 + column % 4] == '1' ? 0xFFFFFFFFu : 0u;
}

// A border one pixel wide; a square of one or two pixels would be all border.
uint32_t Square(int x, int y, int w, int h, uint32_t fill, uint32_t border)
{
    return (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? border : fill;
}
}  // namespace

void PaintRecorder::OnMistakes(TPaintByNumberItem* cell, int count)
{
    // A null cell is a valid report and is logged as "none"; OnCellPainted, by contrast, needs a
    // cell.
    Add(cell ? FormatString("mistakes %d,%d x%d", cell->mColumn, cell->mRow, count)
             : FormatString("mistakes none x%d", count));
}

void PaintRecorder::OnCellPainted(TPaintByNumberItem* cell)
{
    Add(FormatString("painted %d,%d", cell->mColumn, cell->mRow));
}

void PaintTest::SetUp()
{
    GfxTest::SetUp();
    WriteBoardArt();
}

void PaintTest::WriteCellArt(int cellSize) const
{
    const int s = cellSize;
    // At size 1 the only pixel would be border, so the smallest squares are plain fill.
    SavePng(FormatString("textures/scuare%d.png", s), s, s,
            [s](int x, int y) { return s > 2 ? Square(x, y, s, s, 0xFFF4F4F4u, 0xFFB8B8B8u) : 0xFFF4F4F4u; });
    SavePng(FormatString("textures/scuare%dwhite.png", s), s, s, [](int, int) { return 0xFFFFFFFFu; });
}

void PaintTest::WriteBoardArt() const
{
    WriteCellArt(kCell);
    WriteCellArt(1);
    // At bake 1 a label is 40 x 20 with dots of 2; bake 2 doubles both, so the digits keep their
    // proportions.
    WriteModelDigits(1);
    // The table's strip: 48 x 48 per label, row n labelled n + 1.
    SavePng("textures/tilesets/basenumbers20white.png", 48, 960,
            [](int x, int y) { return LabelPixel(y / 48 + 1, 3, 24, y / 48 * 48 + 24, x, y); });
    SavePng("textures/tilesets/color.png", 48, 48,
            [](int x, int y) { return Square(x, y, 48, 48, 0xFFFFFFFFu, 0xFF505050u); });
    // Three opaque pixels on each side, 0 to 2 and 45 to 47, around a transparent middle.
    SavePng("textures/tilesets/frame.png", 48, 48,
            [](int x, int y) { return (x < 3 || y < 3 || x > 44 || y > 44) ? 0xFFFFC000u : 0u; });
    SavePng("textures/tilesets/complete.png", 48, 48,
            [](int x, int y) { return (x > 30 && y > 30) ? 0xFF20A020u : 0u; });
    SavePng("textures/gui/gamescreen/colortableback.png", 220, 420, [](int, int) { return 0xFF6A5A48u; });
    SavePng("textures/gui/gamescreen/tableback.png", 101, 61,
            [](int x, int y) { return Square(x, y, 101, 61, 0xFF303848u, 0xFF9098A8u); });
    SavePng("textures/gui/gamescreen/tablepoint.png", 9, 9, [](int, int) { return 0xFFFF4040u; });
    SavePng("textures/gui/windows/hint.png", 64, 32, [](int, int) { return 0xE0FFF8E0u; });
}

void PaintTest::WriteModelDigits(int bake) const
{
    const int w = 40 * bake;
    const int h = 20 * bake;
    // y / h * h + h / 2 is the middle of the row y falls in: with h = 20, y = 47 is in row 2,
    // labelled 3 and centred on 50.
    SavePng("textures/tilesets/basenumbers20.png", w, 20 * h,
            [=](int x, int y) { return LabelPixel(y / h + 1, 2 * bake, w / 2, y / h * h + h / 2, x, y); });
}

void PaintTest::WriteDigitStrip(int labelHeight) const
{
    const int h = labelHeight;
    // Dots grow with the height, 3 pixels at 30 and 4 at 48, and stay at least 1 because
    // LabelPixel divides by the dot size.
    SavePng(FormatString("textures/tilesets/basenumbers20-%d.png", h), 2 * h, 20 * h,
            [h](int x, int y) { return LabelPixel(y / h + 1, std::max(h / 10, 1), h, y / h * h + h / 2, x, y); });
}

std::string PaintTest::SavePicture(const std::string& name, const std::vector<SDL_Color>& palette,
                                   const std::vector<std::string>& rows) const
{
    // The first row sets the width, so the others must be at least as long.
    const int w = static_cast<int>(rows.empty() ? 0 : rows[0].size());
    const int h = static_cast<int>(rows.size());
    return SaveIndexedPng("textures/" + name, w, h, palette, [&rows](int x, int y) {
        const char c = rows[y][x];
        return static_cast<uint8_t>(c <= '9' ? c - '0' : c - 'a' + 10);
    });
}

std::unique_ptr<TPaintByNumber> PaintTest::LoadModel(const std::string& name, Rect_t view, int cellSize) const
{
    WriteUserFile("1/.keep", "");
    auto model = std::make_unique<TPaintByNumber>();
    model->mViewRect = view;
    // The view is set before loading, and the outcome is not checked here: callers ask IsLoaded.
    model->Load(cellSize, "textures/" + name, "1");
    return model;
}

MouseEvent_t PaintTest::Mouse(int x, int y, int buttons)
{
    MouseEvent_t event;
    event.mX = event.mScreenX = x;
    event.mY = event.mScreenY = y;
    event.mButtons = buttons;
    return event;
}

// Each cell adds a space and its mark, so the text starts with a space: two rows of two may read "
// 0 1 / . w". A background cell that holds a colour shows as W.
std::string PaintTest::Painted(const TPaintByNumber& model)
{
    std::string text;
    for (int r = 0; r < model.GetRows(); ++r) {
        if (r) text += " /";
        for (int c = 0; c < model.GetColumns(); ++c) {
            const TPaintByNumberItem* cell = model.GetCell(c, r);
            text += ' ';
            if (!cell->mVisible)
                text += cell->mPaintedColor == TPaintByNumberItem::kUnpainted ? "w" : "W";
            else if (cell->mPaintedColor == TPaintByNumberItem::kUnpainted)
                text += ".";
            else
                text += std::to_string(cell->mPaintedColor);
        }
    }
    return text;
}

std::unique_ptr<TPaintByNumber> PaintTest::LoadPatches() const
{
    const std::vector<SDL_Color> palette{kRed, kGreen, kBlue, kYellow, kWhite};
    const std::vector<std::string> rows{"000111222333", "001112223334", "011122233344", "111222333444",
                                        "222333000444", "223330001144", "233300011104", "333000111000"};
    SavePicture("patches.png", palette, rows);
    // At the default cell size the picture is 312 x 208, a little larger than its view at zoom 1.
    return LoadModel("patches.png", kPatchesView);
}

PaintFrame_t PaintTest::PatchesFrame(float unit, float offsetX, float offsetY, bool grounded)
{
    PaintFrame_t frame;
    frame.offsetX = offsetX;
    frame.offsetY = offsetY;
    frame.unitX = frame.unitY = unit;
    frame.t = 0.7f;
    frame.clip = {kPatchesView.x, kPatchesView.y, kPatchesView.w, kPatchesView.h};
    frame.clipped = true;
    frame.grounded = grounded;
    // The same colour as 0x336699, to which the likeness test clears the screen before drawing.
    if (grounded) frame.ground = SDL_Color{51, 102, 153, 255};
    // The output size comes from the live renderer, so this works only after SetUp.
    SDL_GetRendererOutputSize(gRenderer->renderer, &frame.outputWidth, &frame.outputHeight);
    return frame;
}
