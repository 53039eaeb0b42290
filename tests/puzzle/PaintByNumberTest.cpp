// The paint model: a level picture turned into numbered cells, zoom and hit tests, the painting
// rules, fills, completion, the progress file, previews and the drawn grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "FrameCapture.h"
#include "PaintTest.h"
#include "app/AppGlobals.h"
#include "app/File.h"
#include "app/Renderer.h"
#include "app/StringHelpers.h"
#include "gfx/StaticImage.h"
#include "gfx/TTexture.h"

namespace {
// 4 x 3: red area of three, green area of four, a lone blue, a lone red, white background on the right.
const std::vector<SDL_Color> kGridPalette{kRed, kGreen, kBlue, kWhite};
const std::vector<std::string> kGridRows{"0013", "0113", "2103"};
const Rect_t kGridView{0, 0, 4 * PaintTest::kCell, 3 * PaintTest::kCell};  // fit zoom 1, origin (0, 0)

std::string Numbers(const TPaintByNumber& model)
{
    std::string text;
    for (int r = 0; r < model.GetRows(); ++r) {
        if (r) text += " /";
        for (int c = 0; c < model.GetColumns(); ++c) {
            const TPaintByNumberItem* cell = model.GetCell(c, r);
            text += " " + std::to_string(cell->mCorrectColor) + (cell->mVisible ? "" : "w");
        }
    }
    return text;
}
}  // namespace

// --- Turning the picture into cells -------------------------------------------------------------

struct RemapCase {
    const char* name;
    std::vector<SDL_Color> palette;
    std::vector<std::string> rows;
    int colors;
    std::string numbers;         // each cell's number, "w" marking background
    std::vector<Color_t> table;  // the palette entries of the table's numbers
};

class WhiteRemapTest : public PaintTest, public ::testing::WithParamInterface<RemapCase> {};

Color_t C(const SDL_Color& c)
{
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

TEST_P(WhiteRemapTest, TakesWhiteOutOfTheTableAndClosesTheGap)
{
    const RemapCase& c = GetParam();
    SavePicture("pic.png", c.palette, c.rows);
    auto model = LoadModel("pic.png", kGridView);
    ASSERT_TRUE(model->IsLoaded());
    EXPECT_EQ(model->mColorCount, c.colors);
    EXPECT_EQ(Numbers(*model), c.numbers);
    ASSERT_GE(model->mPalette.size(), c.table.size());
    for (size_t i = 0; i < c.table.size(); ++i) {
        EXPECT_FLOAT_EQ(model->mPalette[i].r, c.table[i].r) << "number " << i;
        EXPECT_FLOAT_EQ(model->mPalette[i].g, c.table[i].g) << "number " << i;
        EXPECT_FLOAT_EQ(model->mPalette[i].b, c.table[i].b) << "number " << i;
    }
    EXPECT_EQ(model->mLightness.size(), static_cast<size_t>(c.colors));
    ASSERT_EQ(model->mCompletedColors.size(), 0u);  // nothing computed before the first update
    model->UpdateCompletedColors();
    EXPECT_EQ(model->mCompletedColors.size(), static_cast<size_t>(c.colors));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, WhiteRemapTest,
    ::testing::Values(
        RemapCase{"white in the middle",
                  {kRed, kGreen, kBlue, kWhite, kYellow},
                  {"0123", "4433"},
                  4,
                  " 0 1 2 3w / 3 3 3w 3w",
                  {C(kRed), C(kGreen), C(kBlue), C(kYellow)}},
        RemapCase{"white last", {kRed, kGreen, kWhite}, {"012", "210"}, 2, " 0 1 2w / 2w 1 0", {C(kRed), C(kGreen)}},
        RemapCase{
            "no white", {kRed, kGreen, kBlue}, {"012", "210"}, 3, " 0 1 2 / 2 1 0", {C(kRed), C(kGreen), C(kBlue)}},
        // Only the white met last leaves the table; the other one stays a number without cells to paint.
        RemapCase{"two whites",
                  {kRed, kWhite, kGreen, kWhite, kBlue},
                  {"0312", "4100"},
                  4,
                  " 0 3w 1w 2 / 1 1w 0 0",
                  {C(kRed), C(kBlue), C(kGreen), C(kWhite)}}),
    [](const auto& info) { return SanitizeName(info.param.name); });

TEST_F(PaintTest, GreyRampAndLightnessFollowTheTable)
{
    SavePicture("pic.png", {kRed, kGreen, kWhite, kYellow}, {"0123"});
    auto model = LoadModel("pic.png", kGridView);
    ASSERT_EQ(model->mColorCount, 3);
    // step 195 / 3 = 65 from 60
    EXPECT_FLOAT_EQ(model->mGreyPalette[0].r, 60 / 255.0f);
    EXPECT_FLOAT_EQ(model->mGreyPalette[1].g, 125 / 255.0f);
    EXPECT_FLOAT_EQ(model->mGreyPalette[2].b, 190 / 255.0f);
    EXPECT_FLOAT_EQ(model->mLightness[0], (200 + 40) / 2 / 255.0f);
    EXPECT_FLOAT_EQ(model->mLightness[2], (240 + 60) / 2 / 255.0f);  // yellow moved into white's number
    EXPECT_EQ(model->mSelectedColor, 0);
    EXPECT_TRUE(model->GetCell(0, 0)->mHighlighted);
    EXPECT_FALSE(model->GetCell(1, 0)->mHighlighted);
}

struct RefusalCase {
    const char* name;
    std::vector<SDL_Color> palette;
    std::vector<std::string> rows;
    bool loads;
    int colors;
    const char* logged;  // part of the log line, empty when none is expected
};

class PictureRefusalTest : public PaintTest, public ::testing::WithParamInterface<RefusalCase> {};

std::vector<SDL_Color> Shades(int count, int white = -1)
{
    std::vector<SDL_Color> palette;
    for (int i = 0; i < count; ++i)
        palette.push_back(i == white ? kWhite : SDL_Color{static_cast<Uint8>(i * 10), 50, 90, 255});
    return palette;
}

// Locks two departures: a picture that does not load is not complete (it would finish and pay its
// level at once), and a palette with gaps is refused (its numbers past the table have no grey, no
// lightness and no colour to read).
TEST_P(PictureRefusalTest, PlaysOnlyPicturesItCanNumber)
{
    const RefusalCase& c = GetParam();
    if (!c.palette.empty()) SavePicture("pic.png", c.palette, c.rows);
    auto model = LoadModel("pic.png", kGridView);
    EXPECT_EQ(model->IsLoaded(), c.loads);
    EXPECT_EQ(model->mColorCount, c.colors);
    if (!c.loads) {
        EXPECT_EQ(model->GetRows(), 0);
        model->UpdateCompletedColors();
        EXPECT_FALSE(model->IsComplete()) << "a picture that did not load is no finished level";
        MouseEvent_t e = AtCell(0, 0);
        model->OnMouseDown(&e);
        model->OnMouseUp(&e);
        EXPECT_FALSE(FileExists(model->GetProgressFile())) << "no progress is kept for it";
    }
    if (*c.logged) {
        EXPECT_NE(ReadLog().find(c.logged), std::string::npos) << ReadLog();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureRefusalTest,
    ::testing::Values(RefusalCase{"missing", {}, {}, false, 0, "cannot load the picture textures/pic.png"},
                      RefusalCase{
                          "palette gap", {kRed, kGreen, kBlue, kYellow}, {"0133"}, false, 0, "a gap in its palette"},
                      RefusalCase{"twenty one colours", Shades(21), {"0123456789abcdefghijk"}, false, 0, "21 colours"},
                      RefusalCase{"twenty colours and white", Shades(21, 7), {"0123456789abcdefghijk"}, true, 20, ""},
                      RefusalCase{"twenty colours", Shades(20), {"0123456789abcdefghij"}, true, 20, ""},
                      RefusalCase{"as wide as a board plays", Shades(2), {"0" + std::string(255, '1')}, true, 2, ""},
                      RefusalCase{"wider than a board plays",
                                  Shades(2),
                                  {std::string(257, '1')},
                                  false,
                                  0,
                                  "is 257 x 1; a level picture may be at most 256 x 256: refused"},
                      RefusalCase{"taller than a board plays", Shades(2), std::vector<std::string>(257, "01"), false, 0,
                                  "is 2 x 257; a level picture may be at most 256 x 256: refused"}),
    [](const auto& info) { return SanitizeName(info.param.name); });

// A header that announces a picture far too large: refused from the header, before any pixel is
// decoded (decoding it would ask for gigabytes), and the next good picture still plays.
TEST_F(PaintTest, RefusesAHugePictureFromItsHeaderAlone)
{
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    png += std::string("\0\0\x75\x30\0\0\x75\x30\x08\x03\0\0\0", 13);  // 30000 x 30000, 8-bit palette
    png += std::string(4, '\0');                                       // the chunk's CRC; nothing follows
    WriteAssetFile("textures/huge.png", png);
    auto model = LoadModel("huge.png", kGridView);
    EXPECT_FALSE(model->IsLoaded());
    EXPECT_EQ(model->GetRows(), 0);
    EXPECT_TRUE(!model->mPicture.GetTexture()) << "nothing was decoded";
    EXPECT_NE(ReadLog().find("is 30000 x 30000; a level picture may be at most 256 x 256: refused"), std::string::npos)
        << ReadLog();

    SavePicture("small.png", {kRed, kBlue}, {"01", "10"});
    EXPECT_TRUE(LoadModel("small.png", kGridView)->IsLoaded());
}

// --- Zoom and hit tests -------------------------------------------------------------------------

struct ZoomCase {
    const char* name;
    Rect_t view;
    int columns, rows, cellSize;
    float fit, minimum, maximum;
};

class FitZoomTest : public PaintTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(FitZoomTest, FitsThePictureIntoTheView)
{
    const ZoomCase& c = GetParam();
    SaveIndexedPng("textures/pic.png", c.columns, c.rows, {kRed, kGreen}, [](int x, int y) { return (x + y) % 2; });
    auto model = LoadModel("pic.png", c.view, c.cellSize);
    ASSERT_TRUE(model->IsLoaded());
    EXPECT_NEAR(model->mFitZoom, c.fit, 1e-4);
    EXPECT_NEAR(model->mZoom, c.fit, 1e-4);
    EXPECT_NEAR(model->mMinZoom, c.minimum, 1e-4);
    EXPECT_NEAR(model->mMaxZoom, c.maximum, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Views, FitZoomTest,
    ::testing::Values(ZoomCase{"wide picture", {0, 0, 700, 500}, 100, 50, 26, 700.0f / 2600, 350.0f / 2600, 3.0f},
                      ZoomCase{"small picture", {0, 0, 1000, 700}, 5, 5, 26, 700.0f / 130, 1.5f, 700.0f / 130},
                      ZoomCase{"large picture", {0, 0, 700, 500}, 200, 200, 26, 500.0f / 5200, 0.1f, 3.0f},
                      ZoomCase{"no view yet", {0, 0, 0, 0}, 10, 10, 26, 1.0f, 0.5f, 3.0f},
                      ZoomCase{"preview cells", {0, 0, 0, 0}, 48, 36, 1, 1.0f, 0.5f, 3.0f}),
    [](const auto& info) { return SanitizeName(info.param.name); });

struct HitCase {
    const char* name;
    float zoom;
    int offsetX, offsetY;
    int x, y;
    int column, row;  // -1 for none
};

class HitTestTest : public PaintTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTestTest, FindsTheCellUnderThePoint)
{
    const HitCase& c = GetParam();
    SavePicture("grid.png", kGridPalette, kGridRows);
    // A 400 x 300 view at (100, 50): at zoom 2 the 104 x 78 picture's corner is at (196, 122), at zoom
    // 0.5 at (274, 181).
    auto model = LoadModel("grid.png", {100, 50, 400, 300});
    model->mZoom = c.zoom;
    model->mOffsetX = c.offsetX;
    model->mOffsetY = c.offsetY;
    MouseEvent_t e = Mouse(c.x, c.y);
    TPaintByNumberItem* cell = model->FindCellAt(&e);
    if (c.column < 0) {
        EXPECT_EQ(cell, nullptr) << "picture point " << e.mX << "," << e.mY;
    } else {
        ASSERT_NE(cell, nullptr) << "picture point " << e.mX << "," << e.mY;
        EXPECT_EQ(cell->mColumn, c.column);
        EXPECT_EQ(cell->mRow, c.row);
        EXPECT_EQ(e.mX / kCell, c.column) << "the record holds the picture point";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Points, HitTestTest,
    ::testing::Values(HitCase{"first cell corner", 2.0f, 0, 0, 196, 122, 0, 0},
                      HitCase{"last cell corner", 2.0f, 0, 0, 403, 277, 3, 2},
                      HitCase{"right of the picture", 2.0f, 0, 0, 404, 122, -1, -1},
                      HitCase{"below the picture", 2.0f, 0, 0, 196, 278, -1, -1},
                      // truncation toward zero: half a unit left of the corner still counts as column 0
                      HitCase{"half a unit left", 2.0f, 0, 0, 195, 122, 0, 0},
                      HitCase{"a unit left", 2.0f, 0, 0, 194, 122, -1, -1},
                      HitCase{"background answers", 2.0f, 0, 0, 196 + 3 * 52, 122, 3, 0},
                      HitCase{"panned right", 2.0f, 10, 0, 196 + 20, 122, 0, 0},
                      HitCase{"panned past the edge", 2.0f, 10, 0, 196 + 19, 122, -1, -1},
                      HitCase{"panned down", 2.0f, 0, 26, 196, 122 + 52 + 52, 0, 1},
                      HitCase{"zoomed out last column", 0.5f, 0, 0, 274 + 51, 181, 3, 0},
                      HitCase{"zoomed out beyond", 0.5f, 0, 0, 274 + 52, 181, -1, -1}),
    [](const auto& info) { return SanitizeName(info.param.name); });

// --- Strokes ------------------------------------------------------------------------------------

struct Op {
    enum Kind { kDown, kMove, kUp, kDouble, kSelect } kind;
    int column = 0, row = 0, buttons = 1;
    int dx = 0;  // pixels added to the cell's middle
};
Op Down(int c, int r, int b = 1)
{
    return {Op::kDown, c, r, b};
}
Op Move(int c, int r, int b = 1, int dx = 0)
{
    return {Op::kMove, c, r, b, dx};
}
Op Up(int c, int r, int b = 1, int dx = 0)
{
    return {Op::kUp, c, r, b, dx};
}
Op Select(int color)
{
    return {Op::kSelect, color};
}

struct StrokeCase {
    const char* name;
    std::vector<Op> ops;
    int mistakes;
    std::string painted;
    std::string heard;
};

class StrokeTest : public PaintTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(StrokeTest, PaintsCountsAndReports)
{
    const StrokeCase& c = GetParam();
    SavePicture("grid.png", kGridPalette, kGridRows);
    auto model = LoadModel("grid.png", kGridView);
    PaintRecorder recorder;
    model->mListener = &recorder;
    for (const Op& op : c.ops) {
        MouseEvent_t e = AtCell(op.column, op.row, op.buttons);
        e.mX += op.dx;
        const MouseEvent_t sent = e;
        switch (op.kind) {
        case Op::kDown:
            model->OnMouseDown(&e);
            break;
        case Op::kMove:
            model->OnMouseMove(&e);
            break;
        case Op::kUp:
            model->OnMouseUp(&e);
            break;
        case Op::kDouble:
            model->OnDoubleClick(&e);
            break;
        case Op::kSelect:
            model->SelectColor(op.column);
            break;
        }
        EXPECT_EQ(e.mX, sent.mX) << "the caller's record is left as it was";
    }
    EXPECT_EQ(model->mMistakes, c.mistakes);
    EXPECT_EQ(Painted(*model), c.painted);
    EXPECT_EQ(recorder.mLog, c.heard);
    EXPECT_EQ(model->mMode, 0);
}

// The release paints its cell without the painted notice: a click is heard by no "fillcell".
// Two cases lock in departures. "wrong colour once per cell" and "trembling pointer": the written
// rule counts a mistake at every move event over a wrong cell, so one slip costs as many mistakes
// as the mouse reports motion. "background is free": background cells keep the number of the
// colour that took white's place, so the written rule charges a mistake for touching an empty,
// unpaintable cell unless that one colour is picked.
INSTANTIATE_TEST_SUITE_P(
    Strokes, StrokeTest,
    ::testing::Values(StrokeCase{"right colour",
                                 {Down(0, 0), Move(0, 0), Move(1, 0), Up(1, 0)},
                                 0,
                                 " 0 0 . w / . . . w / . . . w",
                                 "painted 0,0; painted 1,0; done"},
                      StrokeCase{"wrong colour once per cell",
                                 {Select(1), Down(0, 0), Move(0, 0), Move(0, 0), Move(1, 0), Up(1, 0)},
                                 2,
                                 " 1 1 . w / . . . w / . . . w",
                                 "painted 0,0; painted 0,0; painted 1,0; mistakes 1,0 x2; done"},
                      StrokeCase{
                          "trembling pointer",
                          {Select(1), Down(0, 0), Move(0, 0), Move(1, 0), Move(0, 0), Move(1, 0), Move(0, 0), Up(0, 0)},
                          2,
                          " 1 1 . w / . . . w / . . . w",
                          "painted 0,0; painted 1,0; painted 0,0; painted 1,0; painted 0,0; mistakes 0,0 x2; done"},
                      StrokeCase{"background is free",
                                 {Down(3, 0), Move(3, 0), Move(3, 1), Up(3, 1)},
                                 0,
                                 " . . . w / . . . w / . . . w",
                                 "done"},
                      StrokeCase{"click paints on release",
                                 {Select(1), Down(0, 0), Up(0, 0)},
                                 1,
                                 " 1 . . w / . . . w / . . . w",
                                 "mistakes 0,0 x1; done"},
                      StrokeCase{"right-button pan paints nothing",
                                 {Down(0, 0, 2), Move(0, 0, 2, 30), Move(1, 0, 2, 30), Up(1, 0, 2, 30)},
                                 0,
                                 " . . . w / . . . w / . . . w",
                                 ""},
                      StrokeCase{"right click without movement paints",
                                 {Select(1), Down(2, 0, 2), Up(2, 0, 2)},
                                 0,
                                 " . . 1 w / . . . w / . . . w",
                                 "done"},
                      StrokeCase{"painted right stays",
                                 {Down(0, 0), Up(0, 0), Select(1), Down(0, 0), Move(0, 0), Move(1, 0), Up(1, 0)},
                                 2,
                                 " 0 1 . w / . . . w / . . . w",
                                 "done; painted 1,0; mistakes 1,0 x2; done"},
                      StrokeCase{"wrong colour is painted over",
                                 {Select(2), Down(0, 0), Up(0, 0), Select(0), Down(0, 0), Move(0, 0), Up(0, 0)},
                                 1,
                                 " 0 . . w / . . . w / . . . w",
                                 "mistakes 0,0 x1; done; painted 0,0; done"},
                      StrokeCase{"moves without a button paint nothing",
                                 {Down(0, 0), Move(0, 0, 0), Move(1, 0, 0), Up(1, 0)},
                                 0,
                                 " . 0 . w / . . . w / . . . w",
                                 "done"}),
    [](const auto& info) { return SanitizeName(info.param.name); });

TEST_F(PaintTest, RightDragPansByPointerTravelOverZoom)
{
    SavePicture("grid.png", kGridPalette, kGridRows);
    auto model = LoadModel("grid.png", {0, 0, 400, 300});
    model->mZoom = 2.0f;
    MouseEvent_t e = Mouse(100, 100, 2);
    model->OnMouseDown(&e);
    e.mX = 131;
    e.mY = 80;
    model->OnMouseMove(&e);
    EXPECT_EQ(model->mMode, 1);
    EXPECT_EQ(model->mDragX, 15);
    EXPECT_EQ(model->mDragY, -10);
    e.mButtons = 1;  // the left button joining in does not paint while panning
    model->OnMouseMove(&e);
    model->OnMouseUp(&e);
    EXPECT_EQ(model->mOffsetX, 15);
    EXPECT_EQ(model->mOffsetY, -10);
    EXPECT_EQ(model->mDragX, 0);
    EXPECT_EQ(model->CountPainted(), 0);
    EXPECT_FALSE(FileExists(model->GetProgressFile())) << "a pan saves nothing";
}

// Locks a departure: strokes reach only the cells inside the view, not those clipped away under the
// colour table and the controls.
TEST_F(PaintTest, StrokesOutsideTheViewNeitherPaintNorCountMistakes)
{
    SavePicture("grid.png", kGridPalette, kGridRows);
    // At zoom 1 the 104-wide picture overflows the 52 x 78 view at (20, 0): its corner is at x -6, so
    // column 0 lies left of the view, where the colour table or the controls could be.
    auto model = LoadModel("grid.png", {20, 0, 52, 78});
    model->mZoom = 1.0f;
    model->SelectColor(1);
    MouseEvent_t e = Mouse(10, 10);  // cell (0, 0), red
    model->OnMouseDown(&e);
    model->OnMouseMove(&e);
    e = Mouse(15, 36);  // cell (0, 1), red
    model->OnMouseMove(&e);
    model->OnMouseUp(&e);
    EXPECT_EQ(model->mMistakes, 0);
    EXPECT_EQ(model->CountPainted(), 0);
    MouseEvent_t inside = Mouse(50, 10);  // cell (2, 0), green
    model->OnMouseDown(&inside);
    model->OnMouseUp(&inside);
    EXPECT_EQ(Painted(*model), " . . 1 w / . . . w / . . . w");
    model->SelectColor(0);
    MouseEvent_t twice = Mouse(10, 10);
    model->OnDoubleClick(&twice);
    EXPECT_EQ(Painted(*model), " . . 1 w / . . . w / . . . w");
    EXPECT_EQ(model->mMistakes, 0);
}

TEST_F(PaintTest, WithoutAViewStrokesReachTheWholePicture)
{
    SavePicture("grid.png", kGridPalette, kGridRows);
    auto model = LoadModel("grid.png", {0, 0, 0, 0});  // zoom 1, the picture centred on (0, 0)
    MouseEvent_t e = Mouse(-52 + 13, -39 + 13);
    model->OnMouseDown(&e);
    model->OnMouseUp(&e);
    EXPECT_EQ(Painted(*model), " 0 . . w / . . . w / . . . w");
}

TEST_F(PaintTest, ReleaseSavesAndUpdatesCompletionBeforeReporting)
{
    SavePicture("grid.png", kGridPalette, kGridRows);
    auto model = LoadModel("grid.png", kGridView);
    struct Checker : PaintRecorder {
        TPaintByNumber* model = nullptr;
        void OnStrokeDone() override
        {
            Add(FileExists(model->GetProgressFile()) ? "saved" : "unsaved");
            Add(model->mCompletedColors.size() == 3 && model->mCompletedColors[2] ? "blue done" : "blue open");
        }
    } checker;
    checker.model = model.get();
    model->mListener = &checker;
    model->SelectColor(2);
    MouseEvent_t e = AtCell(0, 2);
    model->OnMouseDown(&e);
    model->OnMouseUp(&e);
    EXPECT_EQ(checker.mLog, "saved; blue done") << "the release paints without the painted notice";
    EXPECT_EQ(model->CountCompletedColors(), 1);
    EXPECT_FALSE(model->IsComplete());
}

// --- Fills and completion -----------------------------------------------------------------------

struct FillCase {
    const char* name;
    int column, row, selected;
    int filled, mistakes;
    std::string painted;
    bool heard;  // OnAreaFilled
};

class FillTest : public PaintTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, FloodsTheConnectedAreaOfTheNumber)
{
    const FillCase& c = GetParam();
    SavePicture("grid.png", kGridPalette, kGridRows);
    auto model = LoadModel("grid.png", kGridView);
    PaintRecorder recorder;
    model->mListener = &recorder;
    model->SelectColor(c.selected);
    EXPECT_EQ(model->FloodFill(model->GetCell(c.column, c.row)), c.filled);
    EXPECT_EQ(model->mMistakes, c.mistakes);
    EXPECT_EQ(Painted(*model), c.painted);

    // The same through a double click, on a fresh picture: the progress is saved either way.
    RemoveFile(model->GetProgressFile());
    auto clicked = LoadModel("grid.png", kGridView);
    clicked->mListener = &recorder;
    clicked->SelectColor(c.selected);
    recorder.mLog.clear();
    MouseEvent_t e = AtCell(c.column, c.row);
    EXPECT_EQ(clicked->OnDoubleClick(&e), c.heard) << "the answer tells whether an area was filled";
    EXPECT_EQ(Painted(*clicked), c.painted);
    EXPECT_EQ(recorder.mLog, c.heard ? "filled" : "");
    EXPECT_TRUE(FileExists(clicked->GetProgressFile()));
}

INSTANTIATE_TEST_SUITE_P(
    Fills, FillTest,
    ::testing::Values(FillCase{"area of three", 0, 0, 0, 3, 0, " 0 0 . w / 0 . . w / . . . w", true},
                      FillCase{"wrong colour counts per cell", 2, 0, 0, 4, 4, " . . 0 w / . 0 0 w / . 0 . w", true},
                      FillCase{"single cell fills nothing", 0, 2, 2, 0, 0, " . . . w / . . . w / . . . w", false},
                      FillCase{"background is never filled", 3, 1, 0, 0, 0, " . . . w / . . . w / . . . w", false}),
    [](const auto& info) { return SanitizeName(info.param.name); });

TEST_F(PaintTest, FillRepaintsCellsThatWereRightWithAWrongColour)
{
    SavePicture("grid.png", kGridPalette, kGridRows);
    auto model = LoadModel("grid.png", kGridView);
    model->GetCell(0, 0)->mPaintedColor = 0;
    model->SelectColor(1);
    EXPECT_EQ(model->FloodFill(model->GetCell(1, 0)), 3);
    EXPECT_EQ(Painted(*model), " 1 1 . w / 1 . . w / . . . w");
    EXPECT_EQ(model->mMistakes, 3);
}

// Locks a departure: the invisible white cells keep the number the last colour moved into, so a fill
// that entered them ran through the background into another area of that colour.
TEST_F(PaintTest, FillNeverRunsThroughTheBackgroundIntoTheColourThatTookItsNumber)
{
    // White is number 1 in the file; green (2) takes number 1 and white cells keep it too.
    SavePicture("pic.png", {kRed, kWhite, kGreen}, {"212", "212", "000"});
    auto model = LoadModel("pic.png", {0, 0, 78, 78});
    ASSERT_EQ(model->mColorCount, 2);
    model->SelectColor(1);
    EXPECT_EQ(model->FloodFill(model->GetCell(0, 0)), 2);
    EXPECT_EQ(Painted(*model), " 1 w . / 1 w . / . . .");
    EXPECT_EQ(model->FloodFill(model->GetCell(1, 0)), 0) << "a fill started on the background";
}

TEST_F(PaintTest, FillsAWholeLargePictureWithoutRecursion)
{
    SaveIndexedPng("textures/big.png", 200, 200, {kRed, kGreen}, [](int x, int y) { return 0; });
    auto model = LoadModel("big.png", {0, 0, 700, 500});
    model->SelectColor(0);
    EXPECT_EQ(model->FloodFill(model->GetCell(0, 0)), 200 * 200);
    model->UpdateCompletedColors();
    EXPECT_TRUE(model->IsComplete());
}

TEST_F(PaintTest, CompletesWhenEveryNumberedCellHoldsItsColour)
{
    SavePicture("grid.png", kGridPalette, kGridRows);
    auto model = LoadModel("grid.png", kGridView);
    model->UpdateCompletedColors();
    EXPECT_EQ(model->CountCompletedColors(), 0);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            TPaintByNumberItem* cell = model->GetCell(c, r);
            if (cell->mVisible) cell->mPaintedColor = cell->mCorrectColor;
        }
    model->UpdateCompletedColors();
    EXPECT_EQ(model->CountCompletedColors(), 3);
    EXPECT_TRUE(model->IsComplete()) << "the background needs no paint";
    model->GetCell(2, 2)->mPaintedColor = 1;
    model->UpdateCompletedColors();
    EXPECT_EQ(model->mCompletedColors, (std::vector<bool>{false, true, true}));
}

// --- The progress file --------------------------------------------------------------------------

TEST_F(PaintTest, ProgressFileHoldsMistakesThenOneByteACell)
{
    SavePicture("grid.png", kGridPalette, kGridRows);
    WriteUserFile("7/.keep", "");
    TPaintByNumber model;
    model.mViewRect = kGridView;
    ASSERT_TRUE(model.Load(kCell, "textures/grid.png", "7"));
    EXPECT_EQ(model.GetProgressFile(), "user:7/grid.dat");
    model.SelectColor(1);
    MouseEvent_t e = AtCell(0, 0);
    model.OnMouseDown(&e);
    model.OnMouseMove(&e);
    e = AtCell(1, 1);
    model.OnMouseMove(&e);
    model.OnMouseUp(&e);
    const std::string golden("\x01\x00\x00\x00"
                             "\x01\xFF\xFF\xFF"
                             "\xFF\x01\xFF\xFF"
                             "\xFF\xFF\xFF\xFF",
                             16);
    EXPECT_EQ(ReadUserFile("7/grid.dat"), golden);
    EXPECT_FALSE(FileExists("user:7/grid.dat.tmp"));

    TPaintByNumber again;
    again.mViewRect = kGridView;
    ASSERT_TRUE(again.Load(kCell, "textures/grid.png", "7"));
    EXPECT_EQ(again.mMistakes, 1);
    EXPECT_EQ(Painted(again), " 1 . . w / . 1 . w / . . . w");
    EXPECT_EQ(again.mSelectedColor, 0);
}

struct ProgressCase {
    const char* name;
    std::string bytes;
    bool restored;
    const char* logged;
};

class ProgressFileTest : public PaintTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressFileTest, RestoresOnlyAFileOfThisPicture)
{
    const ProgressCase& c = GetParam();
    SavePicture("grid.png", kGridPalette, kGridRows);
    WriteUserFile("1/grid.dat", c.bytes);
    auto model = LoadModel("grid.png", kGridView);
    ASSERT_TRUE(model->IsLoaded());
    if (c.restored) {
        EXPECT_EQ(model->mMistakes, 5);
        EXPECT_EQ(Painted(*model), " 0 2 . w / . . . w / . . . w");
    } else {
        EXPECT_EQ(model->mMistakes, 0);
        EXPECT_EQ(model->CountPainted(), 0);
    }
    if (*c.logged) {
        EXPECT_NE(ReadLog().find(c.logged), std::string::npos) << ReadLog();
    }
}

std::string Progress(int extra, uint8_t second = 2, int32_t mistakes = 5)
{
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(static_cast<uint32_t>(mistakes) >> shift);
    bytes += static_cast<char>(0);
    bytes += static_cast<char>(second);
    bytes += std::string(10, '\xFF');
    if (extra < 0) bytes.resize(bytes.size() + extra);
    if (extra > 0) bytes += std::string(extra, '\x00');
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProgressFileTest,
    ::testing::Values(ProgressCase{"exact", Progress(0), true, ""},
                      ProgressCase{"short", Progress(-1), false, "has 15 bytes, not the 16 of its picture"},
                      ProgressCase{"long, refused before it is read", Progress(3), false,
                                   "is 19 bytes, more than such a file can be (16)"},
                      ProgressCase{"empty", "", false, "has 0 bytes"},
                      ProgressCase{"colour beyond the table", Progress(0, 7), false,
                                   "paints a cell with colour 7 of 3"},
                      // A count that one more mistake would overflow, or that no play can reach.
                      ProgressCase{"most mistakes", Progress(0, 2, INT32_MAX), false,
                                   "counts 2147483647 mistakes, outside 0 to 1000000"},
                      ProgressCase{"least mistakes", Progress(0, 2, INT32_MIN), false,
                                   "counts -2147483648 mistakes, outside 0 to 1000000"},
                      ProgressCase{"one under none", Progress(0, 2, -1), false, "counts -1 mistakes"},
                      ProgressCase{"one past the limit", Progress(0, 2, TPaintByNumber::kMaxMistakes + 1), false,
                                   "counts 1000001 mistakes"}),
    [](const auto& info) { return SanitizeName(info.param.name); });

// At the limit the count stays: a wrong stroke neither overflows it nor makes the file unreadable.
TEST_F(PaintTest, MistakesStopCountingAtTheirLimit)
{
    SavePicture("grid.png", kGridPalette, kGridRows);
    WriteUserFile("1/grid.dat", Progress(0, 2, TPaintByNumber::kMaxMistakes));
    auto model = LoadModel("grid.png", kGridView);
    ASSERT_EQ(model->mMistakes, TPaintByNumber::kMaxMistakes);
    PaintRecorder recorder;
    model->mListener = &recorder;
    model->SelectColor(2);
    MouseEvent_t e = AtCell(1, 1);  // a green cell painted blue
    model->OnMouseDown(&e);
    model->OnMouseUp(&e);
    EXPECT_EQ(model->mMistakes, TPaintByNumber::kMaxMistakes);
    EXPECT_EQ(recorder.mLog, "mistakes 1,1 x1; done") << "the stroke still reports its mistake";
    auto again = LoadModel("grid.png", kGridView);
    EXPECT_EQ(again->mMistakes, TPaintByNumber::kMaxMistakes) << "the saved count loads again";
    EXPECT_EQ(again->GetCell(1, 1)->mPaintedColor, 2);
}

// --- Previews and drawing -----------------------------------------------------------------------

TEST_F(PaintTest, PreviewShowsPaintedColoursAndGreysCentredInTheTarget)
{
    // red painted right, green painted blue, blue unpainted, white background
    SavePicture("tiny.png", {kRed, kGreen, kBlue, kWhite}, {"01", "23"});
    TPaintByNumber model;
    ASSERT_TRUE(model.Load(1, "textures/tiny.png", "1"));
    model.GetCell(0, 0)->mPaintedColor = 0;
    model.GetCell(1, 0)->mPaintedColor = 2;
    StaticImage shot;
    gScaleX = gScaleY = 1.0f;
    model.CreateScreenShoot(&shot, 40, 20);
    ASSERT_TRUE(shot.GetTexture());
    EXPECT_EQ(shot.GetWidth(), 40);
    EXPECT_EQ(gOffsetX, 0);
    EXPECT_EQ(gOffsetY, 0);
    EXPECT_FLOAT_EQ(gScaleX, 1.0f);

    ClearScreen(0x000000);
    shot.SetPosition(0, 0);
    shot.Draw(1.0f);
    EXPECT_TRUE(Near(ReadPixel(15, 5), 0xC82828u, 1)) << "red " << Hex(ReadPixel(15, 5));
    EXPECT_TRUE(Near(ReadPixel(25, 5), 0x2846C8u, 1)) << "painted blue " << Hex(ReadPixel(25, 5));
    EXPECT_TRUE(Near(ReadPixel(15, 15), 0xBEBEBEu, 1)) << "the grey of number 2 (60 + 2 x 65)";
    EXPECT_EQ(ReadPixel(25, 15) & 0xFFFFFF, 0u) << "background stays clear";
    EXPECT_EQ(ReadPixel(5, 5) & 0xFFFFFF, 0u) << "outside the centred picture";
    EXPECT_EQ(ReadPixel(35, 15) & 0xFFFFFF, 0u);
    EXPECT_NE(ReadLog().find("RENDERER SCALE  3 10.000000"), std::string::npos);
}

TEST_F(PaintTest, PreviewOfAMissingPictureIsClear)
{
    TPaintByNumber model;
    EXPECT_FALSE(model.Load(1, "textures/none.png", "1"));
    StaticImage shot;
    model.CreateScreenShoot(&shot, 200, 200);
    ASSERT_TRUE(shot.GetTexture());
    ClearScreen(0x102030);
    shot.Draw(1.0f);
    EXPECT_EQ(ReadPixel(100, 100) & 0xFFFFFF, 0x102030u);
}

TEST_F(PaintTest, DrawsTheGridInsideTheViewOnly)
{
    SavePicture("grid.png", kGridPalette, kGridRows);
    // The view starts at (100, 100); at zoom 3 the 312 x 234 picture overflows the 200 x 200 view.
    auto model = LoadModel("grid.png", {100, 100, 200, 200});
    model->mZoom = 3.0f;
    model->GetCell(1, 1)->mPaintedColor = 1;  // right
    model->GetCell(0, 0)->mPaintedColor = 2;  // wrong
    ClearScreen(0x000000);
    model->Prepare(1.0f);
    model->Draw(1.0f);
    EXPECT_EQ(gOffsetX, 0);
    EXPECT_EQ(gOffsetY, 0);
    // corner at (200 / 2 - 156 + 100, 100 / 1 - 117 + 100) = (44, 83); cell (1, 1) covers 122..199, 161..238
    EXPECT_TRUE(Near(ReadPixel(150, 200), 0x28A03Cu, 1)) << "a cell painted right shows its colour";
    EXPECT_EQ(ReadPixel(99, 150) & 0xFFFFFF, 0u) << "left of the view";
    EXPECT_EQ(ReadPixel(150, 99) & 0xFFFFFF, 0u) << "above the view";
    EXPECT_EQ(ReadPixel(290, 120) & 0xFFFFFF, 0u) << "background cell (3, 0) draws nothing";
    const uint32_t wrong = ReadPixel(110, 110);  // cell (0, 0): blue at 0.6 over the square
    EXPECT_GT(Blue(wrong), Red(wrong) + 40) << Hex(wrong);
    EXPECT_GT(Red(wrong), 0x50) << Hex(wrong);
    // Zoomed in fully the grey of unpainted cells is gone and the plain square shows, but cells of the
    // selected colour (red) keep the highlight grey.
    EXPECT_EQ(ReadPixel(205, 105) & 0xFFFFFF, 0xF4F4F4u) << "green cell (2, 0)";
    EXPECT_EQ(ReadPixel(125, 110) & 0xFFFFFF, 0x7F7F7Fu) << "red cell (1, 0)";

    // Drawing ends with the screen's scale and no clipping: a later fill reaches the corner.
    SDL_Rect clip;
    SDL_RenderGetClipRect(gRenderer->renderer, &clip);
    EXPECT_TRUE(SDL_RectEmpty(&clip));
    float sx = 0.0f, sy = 0.0f;
    SDL_RenderGetScale(gRenderer->renderer, &sx, &sy);
    EXPECT_FLOAT_EQ(sx, 1.0f);
}

TEST_F(PaintTest, UnpaintedCellsShowTheirGreyAtFitZoomAndTheSelectedOnesStayGrey)
{
    SavePicture("grid.png", kGridPalette, kGridRows);
    auto model = LoadModel("grid.png", kGridView);  // zoom 1: t = 1 / 2.5
    model->SelectColor(1);
    ClearScreen(0x000000);
    model->Prepare(1.0f);
    model->Draw(1.0f);
    // cell (0, 0): number 0's grey 60 at alpha 0.6 over the 0xF4 square
    const uint32_t grey = ReadPixel(3, 3);
    EXPECT_NEAR(Red(grey), 0xF4 * 0.4 + 60 * 0.6, 3) << Hex(grey);
    // cell (2, 0) is highlighted: 127 grey at 0.6
    const uint32_t highlighted = ReadPixel(2 * kCell + 3, 3);
    EXPECT_NEAR(Red(highlighted), 0xF4 * 0.4 + 127 * 0.6, 3) << Hex(highlighted);

    model->mZoom = 3.0f;  // t = 1.2: plain squares, but the highlighted ones keep full grey
    model->mViewRect = {0, 0, 312, 234};
    ClearScreen(0x000000);
    model->Prepare(1.0f);
    model->Draw(1.0f);
    EXPECT_EQ(ReadPixel(5, 5) & 0xFFFFFF, 0xF4F4F4u);
    EXPECT_EQ(ReadPixel(2 * 78 + 5, 5) & 0xFFFFFF, 0x7F7F7Fu);
}

// The number strip baked at a multiple of its 40 x 20 labels: drawn at the same place and size, and
// at the zoom it was baked for every pixel is the glyph's or the cell's, with no blur between.
class DigitBakeTest : public PaintTest, public ::testing::WithParamInterface<int> {};

TEST_P(DigitBakeTest, NumberCoversTheSameCellAreaAndIsSharpAtItsBakeZoom)
{
    const int bake = GetParam();
    WriteModelDigits(bake);
    SavePicture("grid.png", kGridPalette, kGridRows);
    auto model = LoadModel("grid.png", {0, 0, 12 * kCell, 9 * kCell});  // fit zoom 3
    model->SelectColor(0);  // the red cells keep their highlight grey, so their white numbers show
    ClearScreen(0x000000);
    model->Prepare(1.0f);
    model->Draw(1.0f);
    // Cell (0, 0) spans 0..77; its "1", 3 x 5 dots of 2 label pixels, is centred on (39, 39).
    int left = 78, top = 78, right = -1, bottom = -1, blurred = 0;
    for (int y = 0; y < 78; ++y)
        for (int x = 0; x < 78; ++x) {
            const int red = Red(ReadPixel(x, y));
            if (red > 0xBF) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            blurred += red > 0x7F + 4 && red < 0xFF - 4;
        }
    EXPECT_NEAR(left, 30, 1);
    EXPECT_NEAR(right, 47, 1);
    EXPECT_NEAR(top, 24, 1);
    EXPECT_NEAR(bottom, 53, 1);
    if (bake == 3) {
        EXPECT_EQ(blurred, 0) << "a strip baked for zoom 3 is drawn texel for pixel";
    }
}

INSTANTIATE_TEST_SUITE_P(Bakes, DigitBakeTest, ::testing::Values(1, 3),
                         [](const auto& info) { return "x" + std::to_string(info.param); });

// Labels near a size a strip was baked for come from that strip, texel for pixel; labels smaller
// than every strip from the smallest, scaled down; larger ones, and sizes whose strip is missing,
// from the main strip.
struct StripChoiceCase {
    const char* name;
    float zoom;       // the label is 20 x zoom pixels high
    uint32_t colour;  // of the strip that must be drawn
    bool checker;     // the 13-pixel strip's pattern, which must come through unblurred
};

class DigitStripChoiceTest : public PaintTest, public ::testing::WithParamInterface<StripChoiceCase> {};

TEST_P(DigitStripChoiceTest, DrawsTheStripBakedNearestTheLabelsSize)
{
    const StripChoiceCase& c = GetParam();
    SavePng("textures/tilesets/basenumbers20.png", 40, 400, [](int, int) { return 0xFF0000FFu; });
    SavePng("textures/tilesets/basenumbers20-6.png", 12, 120, [](int, int) { return 0xFFFF0000u; });
    SavePng("textures/tilesets/basenumbers20-13.png", 26, 260,
            [](int x, int y) { return (x + y) % 2 == 0 ? 0xFF00FF00u : 0u; });
    SavePicture("dark.png", {kBlue}, {"00", "00"});  // a dark colour: its numbers are white, untinted
    auto model = LoadModel("dark.png", {0, 0, 1366, 768});
    model->mZoom = c.zoom;
    model->mMinZoom = 0.0f;
    model->mMaxZoom = c.zoom;  // the numbers at full strength, over the highlight grey
    model->SelectColor(0);
    ClearScreen(0x000000);
    model->Prepare(1.0f);
    model->Draw(1.0f);
    const Frame_t frame = ::ReadFrame(gRenderer->renderer);
    // Cell (0, 0)'s centre: its label covers at least the middle two pixels every way.
    const float offsetX = static_cast<float>(static_cast<int>(model->mOriginX / c.zoom));
    const float offsetY = static_cast<float>(static_cast<int>(model->mOriginY / c.zoom));
    const int cx = static_cast<int>((offsetX + kCell / 2) * c.zoom);
    const int cy = static_cast<int>((offsetY + kCell / 2) * c.zoom);
    int strip = 0, grey = 0, between = 0;
    for (int y = cy - 1; y <= cy; ++y)
        for (int x = cx - 1; x <= cx; ++x) {
            const uint32_t pixel = frame.At(x, y) & 0xFFFFFF;
            strip += pixel == c.colour;
            grey += pixel == 0x7F7F7Fu;
            between += pixel != c.colour && pixel != 0x7F7F7Fu;
        }
    if (c.checker) {
        EXPECT_EQ(strip, 2) << "the 13-pixel strip, one texel a pixel";
        EXPECT_EQ(grey, 2);
        EXPECT_EQ(between, 0) << "its checker blurred: the strip was scaled";
    } else {
        EXPECT_GE(strip, 2) << Hex(frame.At(cx, cy));
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DigitStripChoiceTest,
                         ::testing::Values(StripChoiceCase{"label_13_its_own_strip", 0.65f, 0x00FF00u, true},
                                           StripChoiceCase{"label_13_4_still_its_own", 0.67f, 0x00FF00u, true},
                                           StripChoiceCase{"label_4_the_smallest_strip_scaled", 0.2f, 0xFF0000u, false},
                                           StripChoiceCase{"label_20_missing_strip_the_main_one", 1.0f, 0x0000FFu,
                                                           false},
                                           StripChoiceCase{"label_60_the_main_strip", 3.0f, 0x0000FFu, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A label of a strip drawn texel for pixel is copied as the box of its texels that show alone: the
// pixels of the whole label copied, for numbers drawn dark and light, on any centre.
struct TrimmedLabelCase {
    const char* name;
    int labelHeight;  // of the strip the game ships for labels of that height
    int number;
    bool light;  // a light colour's number, drawn dark
    float centerX, centerY;
};

class TrimmedLabelTest : public PaintTest, public ::testing::WithParamInterface<TrimmedLabelCase> {};

TEST_P(TrimmedLabelTest, GivesThePixelsOfTheWholeLabel)
{
    const TrimmedLabelCase& c = GetParam();
    const std::string name = TPaintByNumber::DigitStripName(c.labelHeight);
    std::filesystem::copy_file(std::filesystem::path(VORLIN_SOURCE_DIR) / "assets" / (name + ".png"),
                               std::filesystem::path(mRoot) / "assets" / (name + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
    StaticImage strip;
    strip.SetTexture(name);
    const TTexture* texture = strip.mTexture.Get();
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->GetHeight(), 20 * c.labelHeight);
    const std::vector<uint8_t>& mask = texture->GetAlphaMask();
    const int width = texture->GetWidth();
    ASSERT_EQ(mask.size(), static_cast<size_t>(width) * texture->GetHeight());
    const std::vector<SDL_Rect> boxes =
        TPaintByNumberItem::FindLabelBoxes(20, 2 * c.labelHeight, c.labelHeight,
                                           [&](int x, int y) { return mask[static_cast<size_t>(y) * width + x] != 0; });
    ASSERT_GT(boxes[c.number].w, 0);
    ASSERT_LT(boxes[c.number].w * boxes[c.number].h, 2 * c.labelHeight * c.labelHeight) << "nothing to trim";

    const std::vector<float> lightness(20, c.light ? 1.0f : 0.0f);
    PaintCellArt_t art;
    art.mDigits = art.mDrawnDigits = &strip;
    art.mDrawnDigitsBake = c.labelHeight / 20.0f;
    art.mDrawnDigitsExact = true;
    art.mLightness = &lightness;
    TPaintByNumberItem cell;
    cell.mArt = &art;
    cell.mCorrectColor = c.number;
    const float size = 3.0f * c.labelHeight;
    const CellRect_t rect{static_cast<int32_t>(c.centerX - size / 2),
                          static_cast<int32_t>(c.centerY - size / 2),
                          static_cast<int32_t>(size),
                          static_cast<int32_t>(size),
                          c.centerX,
                          c.centerY,
                          art.mDrawnDigitsBake,
                          art.mDrawnDigitsBake};
    auto draw = [&](const std::vector<SDL_Rect>* labelBoxes) {
        art.mDrawnDigitsBoxes = labelBoxes;
        ClearScreen(0x807060);
        cell.DrawCell(1.0f, rect);
        return ::ReadFrame(gRenderer->renderer);
    };
    const Frame_t whole = draw(nullptr);
    ClearScreen(0x807060);
    EXPECT_GT(CountDifferentPixels(whole, ::ReadFrame(gRenderer->renderer)), 0) << "the label drew nothing";
    EXPECT_EQ(CountDifferentPixels(draw(&boxes), whole), 0);
}

INSTANTIATE_TEST_SUITE_P(Labels, TrimmedLabelTest,
                         ::testing::Values(TrimmedLabelCase{"label_13_first_dark", 13, 0, true, 200.0f, 120.0f},
                                           TrimmedLabelCase{"label_13_off_the_pixel_grid_light", 13, 7, false, 300.4f,
                                                            80.6f},
                                           TrimmedLabelCase{"label_20_two_digits", 20, 11, true, 401.5f, 233.5f},
                                           TrimmedLabelCase{"label_48_last", 48, 19, false, 600.7f, 300.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintTest, SetViewCenterPansByFractionsOfThePicture)
{
    SavePicture("grid.png", kGridPalette, kGridRows);
    auto model = LoadModel("grid.png", kGridView);
    model->SetViewCenter(0.5f, 0.5f);
    EXPECT_EQ(model->mOffsetX, 0);
    model->SetViewCenter(0.25f, 1.0f);
    EXPECT_EQ(model->mOffsetX, -26);  // int(52 * -0.5)
    EXPECT_EQ(model->mOffsetY, 39);   // int(39 * 1.0)
    model->mZoom = 2.0f;
    model->ResetView();
    EXPECT_FLOAT_EQ(model->mZoom, model->mFitZoom);
    EXPECT_EQ(model->mOffsetX, 0);
    EXPECT_EQ(model->mOffsetY, 0);
}
