// The colour table, the navigator and the fly hint beside the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "PaintTest.h"
#include "app/StringHelpers.h"
#include "app/TTermins.h"
#include "app/XmlHelpers.h"
#include "gfx/font/TFontRegistry.h"
#include "puzzle/TColorsTableGrid.h"
#include "puzzle/TPaintByNumberOffsetTable.h"
#include "puzzle/TVorlinHintText.h"

namespace {
// Writes each call from the table into one string, joined by "; ", so that a single comparison
// checks which events came, with which colour and in what order. Selecting 4 after 2 completes
// reads "completed 2; selected 4".
class TableRecorder : public TColorTableListener {
public:
    void OnColorSelected(int color) override { Add(FormatString("selected %d", color)); }
    void OnColorCompleted(int color) override { Add(FormatString("completed %d", color)); }
    void Add(const std::string& entry) { mLog += (mLog.empty() ? "" : "; ") + entry; }
    std::string mLog;
};

// Gives each swatch its own colour: red rises by 0.05 a step while blue falls by as much. Colour 2
// is (0.1, 0.5, 0.9). Up to 21 colours stay within 0 to 1.
std::vector<Color_t> Palette(int count)
{
    std::vector<Color_t> palette;
    for (int i = 0; i < count; ++i) palette.push_back({i / 20.0f, 0.5f, 1.0f - i / 20.0f, 1.0f});
    return palette;
}

// Returns the first selected swatch, or -1 when none is. A second selected swatch would go unseen,
// so a test that needs the old one cleared checks its flag as well.
int Selected(const TColorsTableGrid& grid)
{
    for (size_t i = 0; i < grid.mItems.size(); ++i)
        if (grid.mItems[i].mSelected) return static_cast<int>(i);
    return -1;
}

// Sets the position alone; the event's other fields keep their defaults.
MouseEvent_t At(int x, int y)
{
    MouseEvent_t e;
    e.mX = x;
    e.mY = y;
    return e;
}
}  // namespace

class ColorsTableTest : public PaintTest {
protected:
    // A table at (1100, 100), 200 x height, with 48 x 48 swatches: rows of four at a 50-unit pitch.
    void MakeGrid(int count, int height = 100)
    {
        mGrid = TColorsTableGrid();  // its art is written after the fixture is built
        // Position and size go in before SetColors, because the tests read the swatch places and
        // page values straight after it, with no further call to lay the table out.
        mGrid.SetPosition(1100, 100);
        mGrid.SetWidth(200);
        mGrid.SetHeight(height);
        mGrid.mListener = &mRecorder;
        mGrid.SetColors(Palette(count), count);
    }
    TColorsTableGrid mGrid;
    TableRecorder mRecorder;
};

// A swatch count and table height with the split expected from them. At four to a row, nine
// swatches fill three rows; a 100-unit table shows two rows, so they take two pages.
struct PagingCase {
    const char* name;
    int count, height;
    int rows, pages;
};

// The fixture already brings in the gtest base class, so only the parameter interface is added
// here; TestWithParam would bring in that base a second time.
class TablePagingTest : public ColorsTableTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(TablePagingTest, SplitsTheSwatchesIntoPages)
{
    const PagingCase& c = GetParam();
    MakeGrid(c.count, c.height);
    EXPECT_EQ(mGrid.mItems.size(), static_cast<size_t>(c.count));
    EXPECT_EQ(mGrid.mRowsPerPage, c.rows);
    EXPECT_EQ(mGrid.mPageCount, c.pages);
    EXPECT_EQ(mGrid.mPage, 0);
}

// The edges of the rounding: eight swatches fill one page exactly, a ninth opens the second, and
// twenty make five rows and so three pages. A table of height 30 is lower than one swatch yet
// still counts one row a page, which gives nine swatches three pages. The names hold spaces, which
// gtest does not allow in a test name, hence SanitizeName.
INSTANTIATE_TEST_SUITE_P(Grids, TablePagingTest,
                         ::testing::Values(PagingCase{"nine", 9, 100, 2, 2}, PagingCase{"eight", 8, 100, 2, 1},
                                           PagingCase{"twenty", 20, 100, 2, 3}, PagingCase{"one", 1, 100, 2, 1},
                                           PagingCase{"lower than a swatch", 9, 30, 1, 3}),
                         [](const auto& info) { return SanitizeName(info.param.name); });

TEST_F(ColorsTableTest, LaysSwatchesOutInOneLongColumnOfRows)
{
    MakeGrid(9);
    EXPECT_EQ(mGrid.mItemWidth, 48);
    EXPECT_EQ(mGrid.mItemHeight, 48);
    // Swatch 5 is column 1 of row 1: 1100 + 50 across and 100 + 50 down. Rows run on below the
    // table's end at 200 instead of starting again at the top for each page.
    EXPECT_FLOAT_EQ(mGrid.mItems[5].GetX(), 1150.0f);
    EXPECT_FLOAT_EQ(mGrid.mItems[5].GetY(), 150.0f);
    EXPECT_FLOAT_EQ(mGrid.mItems[8].GetX(), 1100.0f);
    EXPECT_FLOAT_EQ(mGrid.mItems[8].GetY(), 200.0f) << "row 2, below the first page";
    EXPECT_EQ(mGrid.mItems[8].mIndex, 8);

    // The count decides, not the palette's size: three colours with a count of 0 leave no
    // swatches. A release where swatch 0 stood must then find nothing.
    mGrid.SetColors(Palette(3), 0);
    EXPECT_TRUE(mGrid.mItems.empty());
    EXPECT_EQ(mGrid.mPageCount, 2) << "an empty table keeps its page values";
    MouseEvent_t e = At(1110, 110);
    EXPECT_FALSE(mGrid.OnMouseUp(&e));
}

TEST_F(ColorsTableTest, NumberColourReadsOnTheSwatch)
{
    TColorsTableItem item;
    EXPECT_EQ(item.GetWidth(), 48);
    // Lightness is the mean of the largest and smallest channel. Pure yellow gives (1 + 0) / 2 =
    // 0.5 and takes a white number; a blue of 0.1 raises it to 0.55 and turns the number black.
    const struct {
        Color_t color;
        float numberRed;
    } cases[] = {{{1.0f, 1.0f, 1.0f, 1.0f}, 0.0f},
                 {{0.1f, 0.2f, 0.1f, 1.0f}, 1.0f},
                 {{1.0f, 1.0f, 0.0f, 1.0f}, 1.0f},  // lightness exactly 0.5 counts as dark
                 {{1.0f, 1.0f, 0.1f, 1.0f}, 0.0f}};
    for (const auto& c : cases) {
        item.SetColor(c.color);
        EXPECT_FLOAT_EQ(item.mNumberColor.r, c.numberRed) << c.color.r << "," << c.color.g << "," << c.color.b;
    }
}

// One call of SetCompleted: the colour selected before it, the new flags, what the listener hears
// and the colour selected afterwards. The flags need five entries, as the test reads one for each
// of its five swatches.
struct AdvanceCase {
    const char* name;
    int selected;
    std::vector<bool> completed;
    std::string heard;
    int selectedAfter;
};

class AutoAdvanceTest : public ColorsTableTest, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(AutoAdvanceTest, MovesTheSelectionPastCompleteColours)
{
    const AdvanceCase& c = GetParam();
    MakeGrid(5);
    // Selecting from code tells the listener nothing, so the log holds only what SetCompleted
    // causes. The first case depends on this, as it expects an empty log.
    mGrid.SelectItem(c.selected);
    mGrid.SetCompleted(c.completed);
    EXPECT_EQ(mRecorder.mLog, c.heard);
    EXPECT_EQ(Selected(mGrid), c.selectedAfter);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(mGrid.mItems[i].mComplete, c.completed[i]) << i;
}

// The search starts after the selected colour and goes round. With 2 and 3 complete it passes 3
// and stops at 4; from 4 it wraps to 0. When all are complete, the completion is still reported
// but the selection stays where it was.
INSTANTIATE_TEST_SUITE_P(
    Bits, AutoAdvanceTest,
    ::testing::Values(AdvanceCase{"another colour completes", 2, {0, 0, 0, 1, 0}, "", 2},
                      AdvanceCase{"skips a complete colour", 2, {0, 0, 1, 1, 0}, "completed 2; selected 4", 4},
                      AdvanceCase{"wraps to the start", 4, {0, 1, 0, 0, 1}, "completed 4; selected 0", 0},
                      AdvanceCase{"nothing left", 2, {1, 1, 1, 1, 1}, "completed 2", 2},
                      AdvanceCase{"restored picture", 0, {1, 1, 0, 0, 0}, "completed 0; selected 2", 2}),
    [](const auto& info) { return SanitizeName(info.param.name); });

// "row below the table" locks in a departure: the written release tests every swatch from the
// page on, so a click below the table picks a swatch of the next page that the clip hides.
TEST_F(ColorsTableTest, ReleasePicksOnlyAFreeSwatchInsideTheTable)
{
    MakeGrid(9);
    mGrid.SelectItem(0);
    // The list is shorter than the nine swatches: it completes swatch 1, and those past its end
    // stay free to pick.
    mGrid.SetCompleted({false, true});
    // Swatch 2 spans 1200 to 1247, so x = 1248 is the first unit of the gap before the next
    // column. The free swatch comes last because picking it moves the selection, which the cases
    // before it rely on.
    const struct {
        const char* what;
        int x, y;
        bool picked;
    } releases[] = {{"complete swatch", 1160, 110, false},
                    {"selected swatch", 1110, 110, false},
                    {"between swatches", 1248, 110, false},
                    {"row below the table", 1110, 210, false},
                    {"free swatch", 1210, 140, true}};
    for (const auto& r : releases) {
        MouseEvent_t e = At(r.x, r.y);
        EXPECT_EQ(mGrid.OnMouseUp(&e), r.picked) << r.what;
    }
    // One entry for five releases: the four refused ones told the listener nothing.
    EXPECT_EQ(mRecorder.mLog, "selected 2");
    EXPECT_EQ(Selected(mGrid), 2);

    // A scroll takes 0.2 seconds, so the two updates bring it to its end. One page is two rows of
    // 50, which moves swatch 8 from y = 200 to 100, under the same point that was swatch 0 before.
    mGrid.ScrollBy(1);
    mGrid.Update(0.1f);
    mGrid.Update(0.1f);
    MouseEvent_t e = At(1110, 110);  // swatch 8, scrolled up to the table's first row
    EXPECT_TRUE(mGrid.OnMouseUp(&e));
    EXPECT_EQ(mRecorder.mLog, "selected 2; selected 8");
    EXPECT_FALSE(mGrid.mItems[2].mSelected);
}

// The page number changes at once, while the offset slides there over 0.2 seconds: -50 after half
// the time, then -100. Each swatch checked carries the same offset as the table. Steps past either
// end are held to the first or last page.
TEST_F(ColorsTableTest, ScrollsByPagesWithinTheTable)
{
    MakeGrid(9);
    mGrid.ScrollBy(-1);
    EXPECT_EQ(mGrid.mPage, 0);
    EXPECT_TRUE(mGrid.mScroll.mDone) << "the empty scroll is done at once";
    mGrid.ScrollBy(1);
    EXPECT_EQ(mGrid.mPage, 1);
    mGrid.Update(0.1f);
    EXPECT_NEAR(mGrid.mOffsetY, -50.0f, 0.01f);
    EXPECT_FLOAT_EQ(mGrid.mItems[3].mOffsetY, -50.0f);
    mGrid.Update(0.1f);
    EXPECT_FLOAT_EQ(mGrid.mOffsetY, -100.0f);
    EXPECT_FLOAT_EQ(mGrid.mItems[8].mOffsetY, -100.0f);
    mGrid.ScrollBy(5);
    EXPECT_EQ(mGrid.mPage, 1);
}

TEST_F(ColorsTableTest, DragReleaseSettlesOnAPage)
{
    // Twenty swatches leave a page on either side of the middle one, so the test can see a release
    // move on, stay and clamp at both ends.
    MakeGrid(20);  // three pages
    mGrid.mDragging = true;
    mGrid.mPressY = 150;
    // The release is 2 past the press at 150, and a page has two rows, which gives one page on.
    // The later release at 149 differs by 1, short of a page, so page 1 stays.
    MouseEvent_t e = At(1150, 152);
    EXPECT_FALSE(mGrid.OnMouseUp(&e));
    EXPECT_FLOAT_EQ(mGrid.mItems[0].mOffsetY, -2.0f) << "the swatches stay where the drag left them";
    EXPECT_EQ(mGrid.mPage, 1) << "two units down is one page on";
    mGrid.Update(0.2f);
    EXPECT_FLOAT_EQ(mGrid.mOffsetY, -100.0f);

    mGrid.mPressY = 150;
    e = At(1150, 149);  // one unit up: less than a page's rows
    mGrid.OnMouseUp(&e);
    EXPECT_EQ(mGrid.mPage, 1);
    e = At(1150, 90);  // far up: clamped to the first page
    mGrid.OnMouseUp(&e);
    EXPECT_EQ(mGrid.mPage, 0);
    MouseEvent_t far = At(1150, 400);
    mGrid.OnMouseUp(&far);
    EXPECT_EQ(mGrid.mPage, 2);
}

// The number grows from 1.0 to 1.1 in 0.2 seconds. Once another swatch is selected, half that time
// brings the old one halfway back, to 1.05, though its selected flag is already cleared.
TEST_F(ColorsTableTest, SelectedNumberGrowsAndShrinksBack)
{
    MakeGrid(3);
    mGrid.SelectItem(1);
    mGrid.Update(0.2f);
    EXPECT_FLOAT_EQ(mGrid.mItems[1].mScale.GetValue(), 1.1f);
    mGrid.SelectItem(2);
    mGrid.Update(0.1f);
    EXPECT_NEAR(mGrid.mItems[1].mScale.GetValue(), 1.05f, 1e-4);
    EXPECT_FALSE(mGrid.mItems[1].mSelected);
}

TEST_F(ColorsTableTest, DrawsSwatchesClippedToTheTable)
{
    MakeGrid(9);
    mGrid.mBackOffsetX = -10;
    mGrid.mBackOffsetY = -10;
    mGrid.SelectItem(0);
    mGrid.SetCompleted({false, true});
    ClearScreen(0x000000);
    mGrid.Draw(1.0f);
    EXPECT_EQ(ReadPixel(1095, 95) & 0xFFFFFF, 0x6A5A48u) << "the background, at its offset";
    // Colour 2 is (0.1, 0.5, 0.9), which in bytes is about 0x19, 0x7F, 0xE5; the tolerance of 1
    // allows for rounding.
    EXPECT_TRUE(Near(ReadPixel(1205, 105), 0x197FE5u, 1)) << "swatch 2's colour " << Hex(ReadPixel(1205, 105));
    EXPECT_EQ(ReadPixel(1101, 120) & 0xFFFFFF, 0xFFC000u) << "the selected frame";
    EXPECT_EQ(ReadPixel(1190, 140) & 0xFFFFFF, 0x20A020u) << "the complete mark";
    // This point lies inside swatch 8, whose top is at the table's lower edge of 200, so
    // background colour here shows that the clip held.
    EXPECT_EQ(ReadPixel(1105, 205) & 0xFFFFFF, 0x6A5A48u) << "swatch 8 lies below the table: clipped";
}

// --- The navigator ------------------------------------------------------------------------------

class OffsetRecorder : public TPaintByNumberOffsetTableListener {
public:
    void OnOffsetChanged(TPaintByNumberOffsetTable* table, float* fractions) override
    {
        mCalls++;
        mX = fractions[0];
        mY = fractions[1];
        if (mModel) mModel->SetViewCenter(fractions[0], fractions[1]);
    }
    int mCalls = 0;
    float mX = 0.0f, mY = 0.0f;
    TPaintByNumber* mModel = nullptr;
};

TEST_F(PaintTest, NavigatorCentresThePictureWhenPlacedOrReset)
{
    // Locks in a departure: the written reset reports the point's rounded pixel, 50 of 101, so Fit,
    // which is to centre the picture, would leave it off the centre. A picture as large as the
    // shipped scenes: a pan of 1 / 101 of it would be ten cells' pixels.
    SavePicture("grid.png", {kRed, kGreen, kBlue, kWhite},
                std::vector<std::string>(60, std::string(40, '0') + std::string(40, '1')));
    auto model = LoadModel("grid.png", {0, 0, 1010, 728});
    // Starts the picture off its centre, so that the zero offset checked below can only come from
    // the navigator's report.
    model->mOffsetX = 30;
    OffsetRecorder recorder;
    recorder.mModel = model.get();
    TPaintByNumberOffsetTable navigator;
    // The listener is set before the position, because placing the navigator already sends the
    // first report, counted as call 1 below.
    navigator.mListener = &recorder;
    navigator.SetPosition(1150.0f, 500.0f);
    EXPECT_EQ(navigator.GetWidth(), 101);
    EXPECT_EQ(navigator.GetHeight(), 61);
    // Half of 101 and of 61 in whole pixels is 50 and 30. As a fraction the point would be 50 /
    // 101, about 0.495, whereas the report must be exactly 0.5.
    EXPECT_EQ(navigator.mPointX, 50);
    EXPECT_EQ(navigator.mPointY, 30);
    EXPECT_EQ(recorder.mCalls, 1);
    EXPECT_FLOAT_EQ(recorder.mX, 0.5f) << "the centre, not the point's rounded pixel";
    EXPECT_FLOAT_EQ(recorder.mY, 0.5f);
    EXPECT_EQ(model->mOffsetX, 0);
    EXPECT_EQ(model->mOffsetY, 0);
    navigator.Reset();
    EXPECT_EQ(recorder.mCalls, 2);

    ClearScreen(0x000000);
    navigator.Draw(1.0f);
    EXPECT_EQ(ReadPixel(1151, 501) & 0xFFFFFF, 0x303848u);
    // The point is drawn at the navigator's corner plus its pixel: 1150 + 50 and 500 + 30.
    EXPECT_EQ(ReadPixel(1200, 530) & 0xFFFFFF, 0xFF4040u) << "the point at the centre";
}

TEST_F(PaintTest, NavigatorWithoutItsArtStillCentres)
{
    // The art goes before the navigator is built, which leaves it with a width of 0. The centre
    // must still be reported as 0.5, so it cannot come from dividing a point by that width.
    std::remove((mRoot + "/assets/textures/gui/gamescreen/tableback.png").c_str());
    OffsetRecorder recorder;
    TPaintByNumberOffsetTable navigator;
    navigator.mListener = &recorder;
    navigator.SetPosition(10.0f, 10.0f);
    EXPECT_EQ(navigator.GetWidth(), 0);
    EXPECT_FLOAT_EQ(recorder.mX, 0.5f);
    EXPECT_FLOAT_EQ(recorder.mY, 0.5f);
}

// --- The fly hint -------------------------------------------------------------------------------

TEST_F(PaintTest, HintFadesInHoldsAndFadesOut)
{
    const std::vector<std::string> keys{"flyhint1", "flyhint2", "flyhint3", "flyhint4"};
    TVorlinHintText hint(keys, 200, 644, 900, 124, "big", {0.0f, 0.0f, 0.0f, 1.0f});
    // Any of the four keys will do, as the test does not fix which one the hint picks. The key
    // itself is the text here.
    const std::string shown = WideToNarrow(hint.mText.mText);
    EXPECT_NE(std::find(keys.begin(), keys.end(), shown), keys.end()) << shown;
    // Without its font the text takes the bar of the fixture's 64-wide art as it is.
    EXPECT_EQ(hint.mText.GetX(), 200 + (64 - hint.mText.GetWidth()) / 2);
    EXPECT_EQ(hint.mText.GetY(), 650);
    EXPECT_EQ(hint.mText.GetHeight(), 78);

    struct Step {
        float dt;
        int phase;
        float fade;
        bool finished;
    };
    // Half a second of fading in, three seconds of holding and half a second of fading out, with
    // the phase going from 0 to 3. A phase changes in the very update that uses up its time. The
    // steps are quarters and halves, which floats hold exactly, so no rounding shifts a boundary.
    const Step steps[] = {{0.25f, 0, 0.5f, false}, {0.25f, 1, 1.0f, false}, {0.5f, 1, 1.0f, false},
                          {0.5f, 1, 1.0f, false},  {0.5f, 1, 1.0f, false},  {0.5f, 1, 1.0f, false},
                          {0.5f, 1, 1.0f, false},  {0.5f, 2, 1.0f, false},  {0.25f, 2, 0.5f, false},
                          {0.25f, 3, 0.0f, true}};
    int n = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(hint.Update(s.dt), s.finished) << "step " << n;
        EXPECT_EQ(hint.mPhase, s.phase) << "step " << n;
        EXPECT_FLOAT_EQ(hint.mFade.GetValue(), s.fade) << "step " << n;
        ++n;
    }
    EXPECT_TRUE(hint.IsFinished());
}

TEST_F(PaintTest, HintPanelShowsWithItsFade)
{
    TVorlinHintText hint({}, 100, 600, 900, 124, "big", {0.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(hint.mText.mText.empty()) << "no keys, no text";
    // Completes the fade-in, so the panel is drawn with its own alpha alone. Over black, 0xFF at
    // alpha 0xE0 gives 0xE0, and 0xE0 gives 0xC4.
    hint.Update(0.5f);
    ClearScreen(0x000000);
    hint.Draw(1.0f);
    EXPECT_TRUE(Near(ReadPixel(110, 610), 0xE0D9C4u, 2)) << Hex(ReadPixel(110, 610));  // 0xFFF8E0 at alpha 0xE0
}

// The game's own panel, fonts and texts, where the board puts the panel: every hint stands in the
// middle of the bar on one line, the longest in the smaller font, and none reaches the bulb or the
// bar's ends.
TEST_F(PaintTest, HintTextStandsInTheMiddleOfItsBarAndFitsIt)
{
    // The shipped files replace the fixture's small art and tables, and must be in place before
    // the registry, the texts and the hints load from them.
    const std::filesystem::path shipped = std::filesystem::path(VORLIN_SOURCE_DIR) / "assets";
    std::filesystem::create_directory_symlink(shipped / "fonts", mRoot + "/assets/fonts");
    for (const char* file : {"fonts.xml", "termins.xml", "textures/gui/windows/hint.png"})
        std::filesystem::copy_file(shipped / file, mRoot + "/assets/" + file,
                                   std::filesystem::copy_options::overwrite_existing);
    TFontRegistry::Instance()->Load(LoadXmlFile("fonts.xml"));
    FreeXmlFile();
    ASSERT_TRUE(TTermins::Instance()->Load("termins.xml"));
    constexpr int kX = 27, kY = 644;  // the board's view x and the screen's height less 124
    // Half the panel's width of 994.
    constexpr int kBarCentre = kX + 497;
    const struct {
        const char* key;  // a key the table lacks shows as itself
        const char* font;
        bool wrapped;
    } cases[] = {{"flyhint1", "big", false},
                 {"flyhint2", "default", false},
                 {"flyhint3", "big", false},
                 {"flyhint4", "big", false},
                 {"a hint so long that not even the smaller font holds it on the one line of the bar, so "
                  "it takes two",
                  "default", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        TVorlinHintText hint({c.key}, kX, kY, 994, 124, "big", {0.0f, 0.0f, 0.0f, 1.0f});
        // The font is settled when the hint is built, before the first update: a text too long for
        // the big one falls back to the default, and wraps only if that is too wide as well.
        EXPECT_EQ(hint.mText.mFont, TFontRegistry::Instance()->Find(c.font));
        // Ends the fade-in; a half-faded text would be too pale on white for the threshold of 60
        // below.
        hint.Update(0.5f);
        ClearScreen(0xFFFFFF);
        hint.Draw(1.0f);
        // The text's black within the bar, right of the bulb (up to 62) and short of the rounded ends.
        int left = 9999, right = -1, top = 9999, bottom = -1;
        std::set<int> rows;
        for (int y = kY + 8; y < kY + 82; ++y)
            for (int x = kX + 64; x < kX + 956; ++x)
                if (Red(ReadPixel(x, y)) < 60) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                    rows.insert(y);
                }
        ASSERT_GE(right, left) << "no text drawn";
        EXPECT_NEAR((left + right) / 2.0, kBarCentre, 4.0) << "from " << left << " to " << right;
        EXPECT_GE(left, kX + 72) << "clear of the bulb";
        EXPECT_LE(right, kX + 922) << "clear of the bar's right end";
        // The scan covers rows kY + 8 to kY + 81, so text touching its first or last row may run
        // on beyond it; both checks therefore leave those rows out.
        EXPECT_GT(top, kY + 8);
        EXPECT_LT(bottom, kY + 81) << "inside the bar";
        EXPECT_NEAR((top + bottom) / 2.0, kY + 45, 6.0) << "in the bar's middle, from " << top << " to " << bottom;
        EXPECT_EQ(hint.mText.mWrapped, c.wrapped);
        // Counts the pixel rows that hold text, whatever the hint says of itself: one line takes
        // at most 30, two lines take more.
        EXPECT_EQ(rows.size() > 30, c.wrapped) << rows.size() << " rows of pixels high";
        // Saves a picture of this hint to look at, only when the environment names a folder;
        // otherwise the test writes none.
        if (const char* folder = std::getenv("VORLIN_SHOT_DIR"); folder && c.key == std::string("flyhint2")) {
            EXPECT_TRUE(THeadlessTest::SavePng(std::string(folder) + "/hint-longest.png"));
        }
    }
    // Both are shared singletons, so the shipped fonts and texts would otherwise stay loaded for
    // the tests that run after this one.
    TTermins::Destroy();
    TFontRegistry::Destroy();
}
