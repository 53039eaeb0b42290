// The main menu's painting pictures: where the digits of each line put their cells, the order in
// which the cells fade in for each mode, the loop between painting and holding, what is drawn, and
// pictures whose description is missing or names an image it does not list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "WidgetTest.h"
#include "screens/EffectVorlinPaint.h"

namespace {
// A sixteenth of a second is exact in binary floating point, so the sums of steps are exact too.
// That is why the tests can look at the last step before a change and at the step that makes it,
// and compare alphas with ==.
constexpr float kStep = 1.0f / 16.0f;
// The top byte is the alpha. The drawing tests mask it off with 0xFFFFFF before comparing with a
// pixel that was read back.
constexpr uint32_t kRed = 0xFFE04030;
constexpr uint32_t kGreen = 0xFF30A050;

// A test writes paint.xml with Describe, loads it into an EffectVorlinPaint, starts it in one of
// its modes and moves time on by kStep. The helpers then turn the cells from GetLines into plain
// strings and numbers that can be compared in one go.
class PaintingPicturesTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        SaveSolidPng("cells/a.png", 10, 10, kRed);
        SaveSolidPng("cells/b.png", 6, 6, kGreen);  // only the first image's size spaces the cells
    }
    // A description with the two cell images, the root's extra attributes and one "line" per row.
    void Describe(const std::string& attributes, const std::vector<std::string>& lines)
    {
        // The attributes go in as they are, so a caller writes them as XML with their quotes. In a
        // line, one character is one column: 1 stands for the first image, cells/a, and 2 for the
        // second, cells/b.
        std::string xml = "<paint images=\"cells/a;cells/b\" " + attributes + ">";
        for (const std::string& line : lines) xml += "<line line=\"" + line + "\"/>";
        WriteAssetFile("paint.xml", xml + "</paint>");
    }
    // "row x,y image" for every cell, row by row.
    static std::vector<std::string> Cells(const EffectVorlinPaint& paint)
    {
        // A row without cells adds no entry, but the number of the next row still counts it: an
        // empty middle row shows as a jump from 0 to 2. Positions are cut to whole pixels.
        std::vector<std::string> cells;
        const auto& lines = paint.GetLines();
        for (size_t r = 0; r < lines.size(); ++r)
            for (const AlphaStaticImage& cell : lines[r])
                cells.push_back(std::to_string(r) + " " + std::to_string(static_cast<int>(cell.mX)) + "," +
                                std::to_string(static_cast<int>(cell.mY)) + " " + cell.GetTextureName());
        return cells;
    }
    // The cells named "r<row>c<index in row>", in the order of their start delays.
    static std::vector<std::string> StartOrder(const EffectVorlinPaint& paint)
    {
        // The pairs sort by delay first and by name on a tie, so the result is the start order
        // only if the delays differ. The tests that use it therefore set celldelaytime to 0.25.
        std::vector<std::pair<float, std::string>> started;
        const auto& lines = paint.GetLines();
        // The index counts the cells of a row and not its columns. In the line "012" the first
        // cell, c0, is the 1 in the second column.
        for (size_t r = 0; r < lines.size(); ++r)
            for (size_t c = 0; c < lines[r].size(); ++c)
                started.emplace_back(lines[r][c].mDelay, "r" + std::to_string(r) + "c" + std::to_string(c));
        std::sort(started.begin(), started.end());
        std::vector<std::string> order;
        for (const auto& entry : started) order.push_back(entry.second);
        return order;
    }
    // Row by row in one flat list, so that a picture of six cells can be compared with six equal
    // values.
    static std::vector<float> Alphas(const EffectVorlinPaint& paint)
    {
        std::vector<float> alphas;
        for (const auto& line : paint.GetLines())
            for (const AlphaStaticImage& cell : line) alphas.push_back(cell.mAlpha);
        return alphas;
    }
    static void Run(EffectVorlinPaint& paint, float seconds)
    {
        // The 0.5 rounds to the nearest step before the cast cuts off the fraction: 1.4375 s are
        // 23 steps and 6 s are 96.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) paint.Update(kStep);
    }
    void Draw(EffectVorlinPaint& paint)
    {
        // Cleared to black first, so a pixel that no cell has painted reads as 0.
        ClearScreen(0x000000);
        paint.Draw(1.0f);
    }
};

// A description and the cells it must give, written in the format of Cells.
struct LayoutCase {
    const char* name;
    std::string attributes;
    std::vector<std::string> lines;
    std::vector<std::string> cells;
    bool logged;  // a digit past the image list
};

class PaintingLayoutTest : public PaintingPicturesTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PaintingLayoutTest, DigitsPlaceCellsAndEverythingElseLeavesAGap)
{
    const LayoutCase& c = GetParam();
    Describe(c.attributes, c.lines);
    EffectVorlinPaint paint;
    ASSERT_TRUE(paint.LoadFile("paint.xml"));
    EXPECT_EQ(Cells(paint), c.cells);
    // Compared with the flag in both directions: the message must be there in the case with the
    // digit 3 and absent in the others.
    EXPECT_EQ(ContainsInOrder(ReadLogLines(), {"paint picture: cell image 3 of 2"}), c.logged);
    // Loading only places the cells; the picture stays idle until Start.
    EXPECT_EQ(paint.GetState(), EffectVorlinPaint::kIdle);
}

// The first image is 10 x 10, so a column takes 10 + spacex and a row 10 + spacey, even where the
// cell shows the 6 x 6 image. With spacex 2 the columns of "1021" lie at 0, 12, 24 and 36, and the
// 0 leaves 12 free. With y 50 and spacey 3 the third row lies at 50 + 2 * 13 = 76, as the empty
// row between counts. In "1 a-2" the 2 is the fifth character and lands at 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaintingLayoutTest,
    ::testing::Values(
        // The 0 leaves one cell width plus spacex.
        LayoutCase{
            "zero_is_a_gap", "spacex=\"2\"", {"1021"}, {"0 0,0 cells/a", "0 24,0 cells/b", "0 36,0 cells/a"}, false},
        LayoutCase{"rows_step_by_height_and_spacey",
                   "x=\"100\" y=\"50\" spacex=\"1\" spacey=\"3\"",
                   {"12", "", "21"},
                   {"0 100,50 cells/a", "0 111,50 cells/b", "2 100,76 cells/b", "2 111,76 cells/a"},
                   false},
        LayoutCase{"blanks_and_letters_are_gaps", "", {"1 a-2"}, {"0 0,0 cells/a", "0 40,0 cells/b"}, false},
        // Locks a departure: a digit past the image list would share an image that does not exist.
        LayoutCase{
            "an_unlisted_image_is_a_gap_and_logged", "", {"131", "3"}, {"0 0,0 cells/a", "0 20,0 cells/a"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct OrderCase {
    const char* name;
    int32_t mode;
    std::vector<std::string> order;  // empty: no cell is started
};

class PaintingOrderTest : public PaintingPicturesTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(PaintingOrderTest, ModesOrderTheCells)
{
    const OrderCase& c = GetParam();
    // Three, one and two cells make six, in rows of unequal length and with a gap at the start of
    // the last, so an order that assumed full rows would show. The fade time is negative on
    // purpose: its amount, 0.5, must be used.
    Describe("celldelaytime=\"0.25\" cellappeartime=\"-0.5\"", {"121", "2", "012"});
    EffectVorlinPaint paint;
    ASSERT_TRUE(paint.LoadFile("paint.xml"));
    paint.Start(c.mode);
    EXPECT_EQ(paint.GetState(), EffectVorlinPaint::kPainting);
    // A mode outside the known ones still moves the picture to the painting state but starts no
    // cell. The cells keep their full alpha of 1 and the picture counts as painted at once.
    if (c.order.empty()) {
        EXPECT_TRUE(paint.IsPainted()) << "no cell was started";
        EXPECT_EQ(Alphas(paint), std::vector<float>(6, 1.0f));
        return;
    }
    EXPECT_EQ(StartOrder(paint), c.order);
    // Sorted by themselves, apart from the cells, to check the spacing whatever the mode: the k-th
    // cell to start waits k * 0.25 s, from 0 to 1.25. These values are exact as floats, so ==
    // holds.
    std::vector<float> delays;
    for (const auto& line : paint.GetLines())
        for (const AlphaStaticImage& cell : line) {
            delays.push_back(cell.mDelay);
            EXPECT_EQ(cell.mAlpha, 0.0f);
            EXPECT_EQ(cell.mFade.mDuration, 0.5f) << "the fade takes |cellappeartime|";
            EXPECT_FALSE(cell.mFade.mDone);
        }
    std::sort(delays.begin(), delays.end());
    EXPECT_EQ(delays, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.25f}));
    EXPECT_FALSE(paint.IsPainted());
}

// Mode 2 goes row by row from the top and mode 0 is its exact reverse. Mode 1 has no fixed order
// and is tested separately below. The values 3 and -1 lie on either side of the modes in use.
INSTANTIATE_TEST_SUITE_P(Cases, PaintingOrderTest,
                         ::testing::Values(OrderCase{"mode_0_from_the_bottom_right_back",
                                                     EffectVorlinPaint::kLastFirst,
                                                     {"r2c1", "r2c0", "r1c0", "r0c2", "r0c1", "r0c0"}},
                                           OrderCase{"mode_2_from_the_top_left_on",
                                                     EffectVorlinPaint::kFirstFirst,
                                                     {"r0c0", "r0c1", "r0c2", "r1c0", "r2c0", "r2c1"}},
                                           OrderCase{"other_modes_start_nothing", 3, {}},
                                           OrderCase{"negative_mode", -1, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintingPicturesTest, Mode1ShufflesEveryCellOnce)
{
    Describe("celldelaytime=\"0.25\"", {"121", "2", "012"});
    EffectVorlinPaint paint;
    ASSERT_TRUE(paint.LoadFile("paint.xml"));
    const std::vector<std::string> all = {"r0c0", "r0c1", "r0c2", "r1c0", "r2c0", "r2c1"};
    std::set<std::vector<std::string>> orders;
    // A fixed seed, so that rand gives the same sequence whenever the test runs with the same C
    // library.
    srand(7);
    for (int i = 0; i < 12; ++i) {
        // The same picture is started again without loading it anew, so a start has to replace the
        // delays left by the one before.
        paint.Start(EffectVorlinPaint::kRandom);
        std::vector<std::string> order = StartOrder(paint);
        std::vector<std::string> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, all) << "every cell exactly once";
        orders.insert(order);
    }
    // Six cells have 720 possible orders, so repeats among twelve shuffles are possible but few.
    // Asking for just more than three leaves ample room for them.
    EXPECT_GT(orders.size(), 3u) << "twelve shuffles of six cells give different orders";
}

TEST_F(PaintingPicturesTest, PaintsHoldsAndPaintsAgain)
{
    // Cell k waits k quarter seconds, then fades in over a quarter: the sixth is done after 1.5 s.
    Describe("celldelaytime=\"0.25\" cellappeartime=\"0.25\" picturedelaytime=\"1\"", {"121", "212"});
    EffectVorlinPaint paint;
    ASSERT_TRUE(paint.LoadFile("paint.xml"));
    paint.Start(EffectVorlinPaint::kFirstFirst);
    // Twenty-three steps, one short of the end. The sixth cell waits 5 * 0.25 = 1.25 s and fades
    // for 0.25 s, so it is still fading at 1.4375 s.
    Run(paint, 1.4375f);
    EXPECT_EQ(paint.GetState(), EffectVorlinPaint::kPainting);
    EXPECT_FALSE(paint.IsPainted());
    Run(paint, kStep);
    EXPECT_TRUE(paint.IsPainted());
    EXPECT_EQ(paint.GetState(), EffectVorlinPaint::kHolding);
    // Fifteen steps of the hold, which lasts sixteen. The next single step completes the second
    // and must start the picture over with all its cells invisible.
    Run(paint, 0.9375f);
    EXPECT_EQ(paint.GetState(), EffectVorlinPaint::kHolding);
    EXPECT_EQ(Alphas(paint), std::vector<float>(6, 1.0f)) << "the finished picture stays whole";
    Run(paint, kStep);
    EXPECT_EQ(paint.GetState(), EffectVorlinPaint::kPainting) << "painted again after the hold";
    EXPECT_EQ(Alphas(paint), std::vector<float>(6, 0.0f));
    EXPECT_FALSE(paint.IsPainted());
}

TEST_F(PaintingPicturesTest, WithoutHoldTheLastCellRestartsThePictureInItsFrame)
{
    // With no delay and no hold, all six cells end their fade together in the eighth step, at 0.5
    // s. Four steps bring them to an alpha of exactly 0.5.
    Describe("celldelaytime=\"0\" cellappeartime=\"0.5\" picturedelaytime=\"0\"", {"121", "212"});
    EffectVorlinPaint paint;
    ASSERT_TRUE(paint.LoadFile("paint.xml"));
    paint.Start(EffectVorlinPaint::kLastFirst);
    Run(paint, 0.25f);
    EXPECT_EQ(Alphas(paint), std::vector<float>(6, 0.5f)) << "no delay: all cells fade together";
    Run(paint, 0.25f);
    // The holding state is never seen here: the step that ends the fades also starts the next
    // round, so the state is painting and the alphas are back at 0.
    EXPECT_EQ(paint.GetState(), EffectVorlinPaint::kPainting);
    EXPECT_EQ(Alphas(paint), std::vector<float>(6, 0.0f)) << "finished and started again in the same frame";
}

TEST_F(PaintingPicturesTest, DrawsEachCellAtItsPlaceWithItsFade)
{
    // The cells are 12 apart, so the columns start at x 20, 32 and 44 and the rows at y 30 and 42.
    // The points read below follow from that: 34,32 is inside the second cell, 39,32 is past its 6
    // x 6 image, x 31 and y 41 are in the gaps, and 46,45 is inside the last cell.
    Describe("x=\"20\" y=\"30\" spacex=\"2\" spacey=\"2\" celldelaytime=\"0.25\" cellappeartime=\"0.25\"",
             {"121", "212"});
    EffectVorlinPaint paint;
    ASSERT_TRUE(paint.LoadFile("paint.xml"));
    paint.Start(EffectVorlinPaint::kFirstFirst);
    Run(paint, 0.25f);
    Draw(paint);
    EXPECT_EQ(At(25, 35), kRed & 0xFFFFFF) << "the first cell has faded in";
    EXPECT_EQ(At(34, 32), 0u) << "the second is still waiting";
    // Brings the time to 1.5 s, when the last of the six cells has faded in. The description sets
    // no picturedelaytime, so the default hold keeps the picture whole for the drawing.
    Run(paint, 1.25f);
    Draw(paint);
    EXPECT_EQ(At(25, 35), kRed & 0xFFFFFF);
    EXPECT_EQ(At(34, 32), kGreen & 0xFFFFFF);
    EXPECT_EQ(At(39, 32), 0u) << "a 6 x 6 image in a 10 x 10 place";
    EXPECT_EQ(At(31, 35), 0u) << "spacex between the cells";
    EXPECT_EQ(At(46, 45), kGreen & 0xFFFFFF) << "the last cell, second row";
    EXPECT_EQ(At(25, 41), 0u) << "spacey between the rows";
}

TEST_F(PaintingPicturesTest, MissingDescriptionPaintsNothingAndKeepsLooping)
{
    EffectVorlinPaint paint;
    // A failed load is reported by the result, yet the object stays usable: it has no cells and
    // can be started, updated and drawn as below.
    EXPECT_FALSE(paint.LoadFile("nothere.xml"));
    EXPECT_EQ(paint.CountCells(), 0);
    EXPECT_TRUE(paint.IsPainted());
    paint.Start(EffectVorlinPaint::kLastFirst);
    paint.Update(kStep);
    EXPECT_EQ(paint.GetState(), EffectVorlinPaint::kHolding) << "an empty picture counts as painted";
    // Thirty-one steps of the two-second hold, one short of its end. The single update after it is
    // the thirty-second and starts the empty picture again.
    Run(paint, 1.9375f);
    EXPECT_EQ(paint.GetState(), EffectVorlinPaint::kHolding) << "the default hold of 2 s";
    paint.Update(kStep);
    EXPECT_EQ(paint.GetState(), EffectVorlinPaint::kPainting);
    paint.Update(kStep);
    EXPECT_EQ(paint.GetState(), EffectVorlinPaint::kHolding) << "and again";
    Draw(paint);
    EXPECT_EQ(At(5, 5), 0u);
}

TEST_F(PaintingPicturesTest, ShippedPicturesHaveCellsAndFitBesideTheMenu)
{
    UseShippedAssets({"mainleft.xml", "mainright.xml", "textures/mainmenu", "textures/gui"});
    StaticImage background;
    // The menu's background is drawn first and both pictures over it, so the shot saved at the end
    // shows them together as on the menu.
    background.SetTexture("textures/gui/backgrounds/mainmenu");
    ClearScreen(0x000000);
    background.Draw(1.0f);
    for (const char* file : {"mainleft.xml", "mainright.xml"}) {
        EffectVorlinPaint paint;
        ASSERT_TRUE(paint.LoadFile(file)) << file;
        paint.Start(EffectVorlinPaint::kLastFirst);
        Run(paint, 6.0f);  // painted and holding
        paint.Draw(1.0f);
        EXPECT_GT(paint.CountCells(), 40) << file;
        for (const auto& line : paint.GetLines())
            for (const AlphaStaticImage& cell : line) {
                // A cell whose image file is missing would still have its place and pass the
                // position checks, so its texture is checked too.
                ASSERT_TRUE(cell.GetTexture()) << file << ": " << cell.GetTextureName();
                // Clear of the menu's button column (x 543 to 823) and on the screen.
                const float right = cell.mX + 22.0f;
                // The cell's size is taken as 22. It must end by 530 or begin at 836 or later,
                // which leaves 13 pixels free on either side of the button column.
                EXPECT_TRUE(right <= 530.0f || cell.mX >= 836.0f) << file << " x " << cell.mX;
                EXPECT_LE(right, 1366.0f) << file;
                EXPECT_LE(cell.mY + 22.0f, 768.0f) << file;
            }
    }
    // None of the picture's messages may be in the log, so no digit in the two shipped
    // descriptions goes past its image list.
    EXPECT_FALSE(ContainsInOrder(ReadLogLines(), {"paint picture:"}));
    SaveShot("main_menu_paintings");
}
}  // namespace
