// What the player touches on the board: the pause guard, the recharging fill, the wheel, the colour
// table's pages, the timer label, the tutorial tips and the controls of the shipped layout.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "BoardTest.h"
#include "OggFixture.h"
#include "app/Constants.h"
#include "app/File.h"
#include "app/StringHelpers.h"
#include "app/TUserInfo.h"
#include "app/XmlHelpers.h"
#include "media/TAlDevice.h"
#include "media/TSoundManager.h"
#include "puzzle/TTilesetRegistry.h"
#include "ui/TBaseSlider.h"
#include "ui/TMyButton.h"
#include "ui/TMyTutorialWindow.h"
#include "ui/TMyWindowManager.h"
#include "ui/TSimpleTextImage.h"
#include "ui/TStandartRegenerateButton.h"
#include "ui/layout/TUIInfoHolder.h"

namespace {
// Four columns by three rows: a 2 x 2 red block, a 2 x 2 blue block beside it, and a row of white
// background below. Painting four cells finishes a colour and painting eight finishes the picture.
const std::vector<std::string> kTwoColours{"0011", "0011", "2222"};
// Five colours in a row: two pages of a table that shows four swatches.
const std::vector<std::string> kFiveColours{"01234"};

// Opens the board on small known pictures, so that a test can state exact cell counts, and reads
// tips from the log.
class BoardControlsTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        SavePicture("two.png", {kRed, kBlue, kWhite}, kTwoColours);
        SavePicture("five.png", {kRed, kBlue, kGreen, kYellow, {90, 90, 90, 255}}, kFiveColours);
    }
    // Builds just enough stages to reach the one asked for. With the default stage 1 and level 0,
    // stage 0 gets three filler levels and stage 1 holds the picture alone. The tips are marked
    // seen before Open so that none lies over the board. A failed assertion here returns from this
    // helper alone, and the test carries on.
    void OpenPicture(const std::string& file, int stage = 1, int level = 0)
    {
        std::vector<std::string> stages(stage + 1, Level("other.png") + Level("other2.png") + Level("other3.png"));
        stages[stage] = "";
        for (int i = 0; i <= level; ++i) stages[stage] += Level(i == level ? file : "other.png");
        WriteStages(stages);
        MarkTipsSeen();
        Open(stage, level);
        ASSERT_EQ(mBoard->GetState(), TBoardMahjong::kStatePlaying);
    }
    int Painted() const { return mBoard->GetPaint().CountPainted(); }
    // How often the log says a tip was shown.
    int ShownCount(const std::string& tip) const
    {
        int count = 0;
        // Each matching line adds one. The match is by prefix, so a tip whose name starts with
        // another's would be counted for the shorter name too.
        for (const std::string& line : ReadLogLines()) count += line.find("show tutorial " + tip) != std::string::npos;
        return count;
    }
};

TEST_F(BoardControlsTest, ThePressAndReleaseThatEndAPauseDoNotPaint)
{
    OpenPicture("two.png");
    TMyWindowManager* manager = TMyWindowManager::Instance();
    manager->SetAllPaused(true);
    EXPECT_EQ(mBoard->mPauseCount, 1);
    Step(1.0f);
    EXPECT_EQ(mBoard->GetTimeUsed(), 0.0f) << "no time passes while paused";
    manager->SetAllPaused(false);
    // If this click reached the table, colour 1 would be selected and the check below would read
    // 1.
    ClickSwatch(1);
    EXPECT_EQ(mBoard->GetPaint().mSelectedColor, 0) << "the swatch click only dismissed the pause";
    ClickCell(0, 0);
    EXPECT_EQ(Painted(), 1) << "the next click paints";
}

TEST_F(BoardControlsTest, ADoubleClickFillsOnlyWhenTheFillIsCharged)
{
    // Set before the board opens, since the fill button is expected to come up with this recharge
    // time.
    GetUserInfo()->GetPreset().mFillColorRecharge = 2;
    OpenPicture("two.png");
    TStandartRegenerateButton* fill = mBoard->GetFillButton();
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->mRechargeTime, 2.0f);
    EXPECT_EQ(fill->GetCharge(), 1.0f);

    // The recharge starts even when the double click fills nothing: here the white background.
    DoubleClickCell(0, 2);
    EXPECT_EQ(Painted(), 0);
    EXPECT_LT(fill->GetCharge(), 1.0f) << "a double click inside the view spends the charge";
    EXPECT_TRUE(FileExists(mBoard->GetPaint().GetProgressFile())) << "and saves the progress";
    DoubleClickCell(0, 0);
    EXPECT_EQ(Painted(), 0) << "recharging";
    Step(2.1f);
    ASSERT_EQ(fill->GetCharge(), 1.0f);

    DoubleClickCell(0, 0);
    EXPECT_EQ(Painted(), 4) << "the red area";
    EXPECT_LT(fill->GetCharge(), 1.0f);
    // Red is finished, so the table has moved on to blue; the double clicks on (2, 0) rely on that
    // and pick no swatch.
    EXPECT_EQ(mBoard->GetPaint().mSelectedColor, 1);

    Step(1.0f);
    DoubleClickCell(2, 0);
    EXPECT_EQ(Painted(), 4) << "still recharging";
    // The refused double click must not restart the recharge. 1.0 and 1.1 seconds make 2.1, past
    // the 2 needed; had the refusal started it afresh, the charge would be a little over half
    // here.
    Step(1.1f);
    EXPECT_EQ(fill->GetCharge(), 1.0f);
    // Outside the picture's view a double click neither fills nor spends the charge.
    Send(kInputDoubleClick, 1, 700, 500);
    EXPECT_EQ(fill->GetCharge(), 1.0f);
    DoubleClickCell(2, 0);
    EXPECT_EQ(Painted(), 8);
    EXPECT_TRUE(mBoard->IsLevelDone());
}

TEST_F(BoardControlsTest, TheWheelZoomsInStepsUpToTheLimits)
{
    OpenPicture("two.png");
    TPaintByNumber& paint = mBoard->GetPaint();
    const SDL_Point inside = CellPoint(1, 1);
    const float fit = paint.mZoom;
    Wheel(-1, inside.x, inside.y);
    // One notch is 0.1 of zoom. The max covers a fitted zoom less than a notch above the minimum,
    // where the step stops at the limit.
    EXPECT_FLOAT_EQ(paint.mZoom, std::max(fit - 0.1f, paint.mMinZoom));
    for (int i = 0; i < 60; ++i) Wheel(1, inside.x, inside.y);
    // Compared exactly: past the limit the zoom must be the limit itself, not a sum of steps that
    // comes near it.
    EXPECT_EQ(paint.mZoom, paint.mMaxZoom);
    EXPECT_FLOAT_EQ(mBoard->GetScaleSlider()->GetPosition(), 1.0f);
    for (int i = 0; i < 60; ++i) Wheel(-1, inside.x, inside.y);
    EXPECT_EQ(paint.mZoom, paint.mMinZoom);
    EXPECT_FLOAT_EQ(mBoard->GetScaleSlider()->GetPosition(), 0.0f);

    // The rescale button fits the picture again.
    Click(board_layout::kRescaleX + 20, board_layout::kRescaleY + 20);
    EXPECT_FLOAT_EQ(paint.mZoom, fit);
}

TEST_F(BoardControlsTest, TheColourTablePagesWithTheWheelAndItsButtons)
{
    OpenPicture("five.png");
    TColorsTableGrid& table = mBoard->GetColorTable();
    ASSERT_EQ(table.mPageCount, 2);
    EXPECT_TRUE(mBoard->GetColorUpButton()->mDisabled);
    EXPECT_FALSE(mBoard->GetColorDownButton()->mDisabled);

    Wheel(-1, board_layout::kTableX + 10, board_layout::kTableY + 10);
    EXPECT_EQ(table.mPage, 1);
    EXPECT_FALSE(mBoard->GetColorUpButton()->mDisabled);
    EXPECT_TRUE(mBoard->GetColorDownButton()->mDisabled);
    // Read on the table's last page. The next turn has no page to go to, and even then it must not
    // be handed on to the picture.
    const float zoom = mBoard->GetPaint().mZoom;
    Wheel(-1, board_layout::kTableX + 10, board_layout::kTableY + 10);
    EXPECT_EQ(table.mPage, 1) << "no page past the last";
    EXPECT_EQ(mBoard->GetPaint().mZoom, zoom) << "the wheel over the table does not zoom";

    Click(board_layout::kColorUpX + 20, board_layout::kColorUpY + 20);
    EXPECT_EQ(table.mPage, 0);
    EXPECT_TRUE(mBoard->GetColorUpButton()->mDisabled);
    Click(board_layout::kColorDownX + 20, board_layout::kColorDownY + 20);
    EXPECT_EQ(table.mPage, 1);
}

struct TimerCase {
    const char* name;
    float secondsLeft;
    bool useTimer;
    const wchar_t* text;  // nullptr: the label stays hidden
};

class BoardTimerTest : public BoardControlsTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(BoardTimerTest, TheLabelShowsTheTimeLeft)
{
    const TimerCase& c = GetParam();
    GetUserInfo()->GetPreset().mUseTimer = c.useTimer ? 1 : 0;
    GetUserInfo()->GetPreset().mSecsPerOneCell = 1000.0f;
    OpenPicture("two.png");
    // The step below takes one frame off, so a frame is added first and the label sees secondsLeft
    // itself. The fractions in the cases keep float error from moving the value across a whole
    // second.
    mBoard->GetTimer().mSeconds = c.secondsLeft + kFrame;
    Step(kFrame);
    TSimpleTextImage* label = mBoard->GetTimerLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->mVisible, c.text != nullptr);
    if (c.text) {
        EXPECT_EQ(label->mText, c.text);
    }
}

// 125.7 is cut to 125 seconds, 2 minutes and 5 seconds. 9.9 gives 09, not 10, because the fraction
// is dropped. 3725.5 is 62 minutes and 5 seconds; without the hour, 2 minutes remain. Test names
// may not hold spaces, hence SanitizeName.
INSTANTIATE_TEST_SUITE_P(Cases, BoardTimerTest,
                         ::testing::Values(TimerCase{"minutes and seconds", 125.7f, true, L"2 : 05"},
                                           TimerCase{"seconds below ten", 9.9f, true, L"0 : 09"},
                                           TimerCase{"a whole minute", 60.2f, true, L"1 : 00"},
                                           TimerCase{"hours are dropped", 3725.5f, true, L"2 : 05"},
                                           TimerCase{"ten seconds", 10.5f, true, L"0 : 10"},
                                           TimerCase{"without the timer", 125.7f, false, nullptr}),
                         [](const auto& info) { return SanitizeName(info.param.name); });

// The tips scheduled when play begins; a later one replaces an earlier one.
struct TipCase {
    const char* name;
    int stage;
    int level;
    const char* picture;
    bool moveToPaintSeen;
    const char* tip;  // nullptr: none
    float due;        // seconds after the start
};

class BoardTipTest : public BoardControlsTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(BoardTipTest, TipScheduledWhenPlayBegins)
{
    const TipCase& c = GetParam();
    // Not done by OpenPicture, which marks the tips seen. The case's picture takes level 0 or 1 of
    // its stage; a case with level 2 would open two.png whatever its picture says.
    std::vector<std::string> stages(c.stage + 1, Level("two.png") + Level("two.png") + Level("two.png"));
    stages[c.stage] =
        Level(c.level == 0 ? c.picture : "two.png") + Level(c.level == 1 ? c.picture : "two.png") + Level("two.png");
    WriteStages(stages);
    if (c.moveToPaintSeen) GetUserInfo()->AddProperty(kPropIHelpShown, kTipMoveToPaint);
    Open(c.stage, c.level);
    ASSERT_EQ(mBoard->GetState(), TBoardMahjong::kStatePlaying);
    if (!c.tip) {
        // Twice the longest delay among the cases, so a tip scheduled by mistake would be in the
        // log by now.
        Step(2.0f);
        for (const std::string& line : ReadLogLines()) EXPECT_EQ(line.find("show tutorial"), std::string::npos) << line;
        return;
    }
    // Brackets the due time by a tenth of a second on each side: a tip due at 1.0 must be absent
    // at 0.9 and shown once at 1.1.
    Step(c.due - 0.1f);
    EXPECT_EQ(ShownCount(c.tip), 0) << "not before it is due";
    Step(0.2f);
    EXPECT_EQ(ShownCount(c.tip), 1);
    ASSERT_NE(TMyTutorialWindow::Existing(), nullptr);
    EXPECT_EQ(TMyTutorialWindow::Existing()->mTipName, c.tip);
}

// five.png needs two swatch pages, which calls for the arrows tip. With the move-to-paint tip
// unseen as well, the one due at 0.5 has to replace the one due at 1.0. On stage 1 no tip is
// marked seen, and still none comes.
INSTANTIATE_TEST_SUITE_P(Cases, BoardTipTest,
                         ::testing::Values(TipCase{"first picture", 0, 0, "two.png", false, kTipMoveToPaint, 1.0f},
                                           TipCase{"two pages", 0, 0, "five.png", true, kTipUseArrowsToScroll, 0.5f},
                                           TipCase{"two pages replace the first tip", 0, 0, "five.png", false,
                                                   kTipUseArrowsToScroll, 0.5f},
                                           TipCase{"second picture", 0, 1, "two.png", true, kTipUseRightMouse, 0.5f},
                                           TipCase{"later stage", 1, 0, "two.png", false, nullptr, 0.0f}),
                         [](const auto& info) { return SanitizeName(info.param.name); });

TEST_F(BoardControlsTest, DismissingTheFirstTipLeadsToTheNext)
{
    WriteStages({Level("two.png") + Level("two.png")});
    Open(0, 0);
    Step(1.1f);
    ASSERT_EQ(ShownCount(kTipMoveToPaint), 1);
    // A click on the picture through the tip paints and ends the tip.
    ClickCell(0, 0);
    EXPECT_EQ(Painted(), 1);
    // The next tip follows the paint after a delay: it must be absent after 0.3 seconds and there
    // after 0.7.
    Step(0.3f);
    EXPECT_EQ(ShownCount(kTipChangeColor), 0);
    Step(0.4f);
    EXPECT_EQ(ShownCount(kTipChangeColor), 1);
    EXPECT_TRUE(
        ContainsInOrder(ReadLogLines(), {"show tutorial TipMoveToPaint", "tutorial window done = TipMoveToPaint",
                                         "show tutorial TipChangeColor"}));
}

TEST_F(BoardControlsTest, FinishingAColourOnTheFirstStageShowsATipAtOnce)
{
    WriteStages({Level("two.png") + Level("two.png")});
    MarkTipsSeen();
    // Takes two tips back from those marked seen: the one that must show and the fill tip that
    // must be scheduled. The properties are copied without them, the user info is reset and the
    // copy is added back. Nothing but properties is restored, so other settings belong after this.
    std::vector<std::pair<std::string, std::string>> kept;
    for (const auto& property : GetUserInfo()->GetProperties())
        if (property.second != kTipChangeScale && property.second != kTipDoubleToFill) kept.push_back(property);
    GetUserInfo()->Reset();
    for (const auto& [key, value] : kept) GetUserInfo()->AddProperty(key, value);
    Open(0, 1);
    // Three of the four red cells. (0, 1) is left out, so the next stroke completes the colour.
    Stroke({{0, 0}, {1, 0}, {1, 1}});
    EXPECT_EQ(ShownCount(kTipChangeScale), 0) << "no colour is complete yet";
    Stroke({{0, 1}});
    EXPECT_EQ(ShownCount(kTipChangeScale), 1) << "the first complete colour";
    EXPECT_EQ(mBoard->GetTipNumber(), 6) << "from the second picture on, the fill tip follows every stroke";
}

TEST_F(BoardControlsTest, TheShippedLayoutHoldsEveryControlOfTheBoard)
{
    WriteAssetFile("ui/interface.xml", ReadWholeFile(std::string(VORLIN_SOURCE_DIR) + "/assets/ui/interface.xml"));
    // Cleared first, so that no entry loaded earlier can stand in for one that the shipped file
    // lacks. The load comes before Open, which has to find the new layout in the holder.
    gInterfaceInfoHolder.Clear();
    gInterfaceInfoHolder.Load(LoadXmlFile("ui/interface.xml"));
    WriteStages({Level("two.png")});
    MarkTipsSeen();
    Open(0, 0);
    EXPECT_NE(mBoard->GetFillButton(), nullptr);
    EXPECT_NE(mBoard->GetMenuButton(), nullptr);
    EXPECT_NE(mBoard->GetRescaleButton(), nullptr);
    EXPECT_NE(mBoard->GetColorUpButton(), nullptr);
    EXPECT_NE(mBoard->GetColorDownButton(), nullptr);
    EXPECT_NE(mBoard->GetScaleSlider(), nullptr);
    EXPECT_NE(mBoard->GetFillColorSlider(), nullptr);
    EXPECT_NE(mBoard->GetGameTypeLabel(), nullptr);
    EXPECT_NE(mBoard->GetTimerLabel(), nullptr);
    EXPECT_NE(mBoard->GetBackImage(), nullptr);
    EXPECT_EQ(mBoard->GetErrorImages().size(), 15u) << "as many as the custom difficulty allows";
    EXPECT_EQ(mBoard->GetPaint().mViewRect.w, 994);
    for (const char* tip : {kTipMoveToPaint, kTipChangeColor, kTipScaleFit, kTipUseArrowsToScroll, kTipUseRightMouse,
                            kTipDoubleToFill, kTipChangeScale, kTipChangeBackColor, kTipFillAllToComplete})
        EXPECT_NE(gInterfaceInfoHolder.FindInfo(tip), nullptr) << tip;
    // Leaving the room takes every control with it.
    mRoom->Hide();
    // The board has to drop its pointers along with the room's children; a getter still answering
    // a control here would hand out one that has left the room.
    EXPECT_TRUE(mRoom->mChildren.empty());
    EXPECT_EQ(mBoard->GetFillButton(), nullptr);
    EXPECT_TRUE(mBoard->GetErrorImages().empty());
}

TEST_F(BoardControlsTest, TheBackgroundSliderShadesTheBoardAndIsRemembered)
{
    WriteStages({Level("two.png")});
    MarkTipsSeen();
    // Set before Open, so that the slider and the board's colour must both take it up. 0.25
    // differs from both ends of the slider, so neither end can pass for it.
    GetUserInfo()->mBackgroundShade = 0.25f;
    Open(0, 0);
    EXPECT_FLOAT_EQ(mBoard->GetFillColorSlider()->GetPosition(), 0.25f);
    EXPECT_FLOAT_EQ(mBoard->GetBackColor().r, 0.25f);
    // A click on the slider's far end.
    TBaseSlider* slider = mBoard->GetFillColorSlider();
    Click(slider->mX + slider->mWidth - slider->mMargin, slider->mY + slider->mHeight / 2);
    EXPECT_FLOAT_EQ(mBoard->GetBackColor().g, 1.0f);
    EXPECT_FLOAT_EQ(GetUserInfo()->mBackgroundShade, 1.0f);
    mBoard->Draw();
    // The mask keeps the three colour bytes and drops the top one. A shade of 1 makes all three
    // 255.
    EXPECT_EQ(ReadPixel(1200, 700) & 0xFFFFFF, 0xFFFFFFu) << "the board behind the picture";
}

TEST_F(BoardControlsTest, AtFitZoomTheEdgeRowsAndColumnsOfALargePictureAreWholeInTheView)
{
    // 80 x 60 cells into the 520 x 390 view: cells of 6.5 pixels that fill it exactly, so any pan
    // cuts an edge row or column. The edges are painted, each in a colour of its own.
    enum : uint8_t { kTop, kBottom, kLeft, kRight, kInside };
    // The enum values are written as the PNG's indices, so the palette has to keep their order:
    // kTop is red and kInside is the grey. White, at index 5, is used by no cell.
    const std::vector<SDL_Color> palette{kRed, kBlue, kGreen, kYellow, {90, 90, 90, 255}, kWhite};
    SaveIndexedPng("textures/large.png", 80, 60, palette, [](int x, int y) {
        // The rows are tested before the columns, so the corners belong to them: (0, 0) is kTop,
        // and the left column is kLeft from row 1 to row 58.
        return static_cast<uint8_t>(y == 0 ? kTop : y == 59 ? kBottom : x == 0 ? kLeft : x == 79 ? kRight : kInside);
    });
    OpenPicture("large.png");
    TPaintByNumber& paint = mBoard->GetPaint();
    ASSERT_EQ(paint.GetColumns(), 80);
    ASSERT_FLOAT_EQ(paint.mZoom, paint.mFitZoom);
    for (int r = 0; r < 60; ++r)
        for (int c = 0; c < 80; ++c) {
            TPaintByNumberItem* cell = paint.GetCell(c, r);
            // Set straight on the cells, so the 276 edge cells (2 x 80 and 2 x 58) need no
            // strokes. The inside stays unpainted.
            if (cell->mCorrectColor != kInside) cell->mPaintedColor = cell->mCorrectColor;
        }
    mBoard->Draw();
    const Frame_t frame = ReadFrame();
    const Rect_t view = paint.mViewRect;
    // How many pixels of a colour lie on a line across the view, and the first and last of them.
    struct Run {
        int count = 0, first = -1, last = -1;
    };
    // Walks one line of pixels, down the column or along the row given by "at". It starts ten
    // pixels before the view and ends ten after it, clipped to the frame, so that an edge drawn
    // outside the view is found too.
    auto runOf = [&](SDL_Color colour, bool down, int at) {
        const uint32_t rgb = (colour.r << 16) | (colour.g << 8) | colour.b;
        Run run;
        const int from = down ? view.y : view.x, length = down ? view.h : view.w;
        const int limit = down ? frame.mHeight : frame.mWidth;
        for (int i = std::max(from - 10, 0); i < std::min(from + length + 10, limit); ++i)
            if (Near(down ? frame.At(at, i) : frame.At(i, at), rgb, 6)) {
                // Stays -1 when the colour is not found; the count is then 0 and fails the check
                // for six pixels.
                if (run.first < 0) run.first = i;
                run.last = i;
                ++run.count;
            }
        return run;
    };
    // Lines through the middle of the view cross the edges away from the corners, which have the
    // colours of the rows.
    const int middleX = view.x + view.w / 2, middleY = view.y + view.h / 2;
    const struct {
        const char* edge;
        SDL_Color colour;
        bool down;
        int at;
    } edges[]{{"top row", kRed, true, middleX},
              {"bottom row", kBlue, true, middleX},
              {"left column", kGreen, false, middleY},
              {"right column", kYellow, false, middleY}};
    for (const auto& e : edges) {
        const Run run = runOf(e.colour, e.down, e.at);
        const int start = e.down ? view.y : view.x, end = start + (e.down ? view.h : view.w);
        // A cell of 6.5 pixels covers six or seven pixels, depending on where it starts, so six is
        // the least that a whole one shows.
        EXPECT_GE(run.count, 6) << e.edge << ": a whole cell of 6.5 pixels shows";
        EXPECT_GE(run.first, start) << e.edge;
        EXPECT_LT(run.last, end) << e.edge;
    }
}

TEST_F(BoardControlsTest, ALevelStartReleasesTheLastLevelsTileTextures)
{
    for (const char* name : {"wood", "stone"})
        SaveSolidPng(std::string("textures/tiles/") + name + ".png", 4, 4, 0xFF20A040u);
    WriteAssetFile("tilesets/wood.xml", R"(<tileset><tile sprite="textures/tiles/wood"/></tileset>)");
    WriteAssetFile("tilesets/stone.xml", R"(<tileset><tile sprite="textures/tiles/stone"/></tileset>)");
    WriteAssetFile("tilesets/tilesets.xml", R"(<tilesets><tileset name="wood" path="tilesets/wood.xml"/>
        <tileset name="stone" path="tilesets/stone.xml"/></tilesets>)");
    LoadTilesets("tilesets/tilesets.xml");
    // Levels 0, 1 and 2 use wood, stone and stone: the first change goes to another set, the
    // second stays on the same one.
    WriteStages({Level("two.png", 0, "tileset=\"wood\"") + Level("two.png", 0, "tileset=\"stone\"") +
                 Level("five.png", 0, "tileset=\"stone\"")});
    MarkTipsSeen();
    // The sets stand in the order of tilesets.xml, wood at 0 and stone at 1. This refers to the
    // registry's own list, so it is not for use after FreeTilesets.
    const auto& sets = TTilesetRegistry::Instance()->GetTilesets();
    ASSERT_EQ(sets.size(), 2u);
    Open(0, 0);
    ASSERT_TRUE(sets[0]->mLoaded);
    ASSERT_TRUE(sets[0]->mTiles[0]->mImage.GetTexture());

    mBoard->StartLevel(0, 1);
    // Flag and texture are both checked, since a set marked as not loaded could still hold its
    // texture.
    EXPECT_FALSE(sets[0]->mLoaded) << "the first level's set let go";
    EXPECT_FALSE(sets[0]->mTiles[0]->mImage.GetTexture());
    EXPECT_TRUE(sets[1]->mLoaded);
    EXPECT_TRUE(sets[1]->mTiles[0]->mImage.GetTexture());

    mBoard->StartLevel(0, 2);  // the same set again: loaded afresh, still one set holding textures
    EXPECT_FALSE(sets[0]->mLoaded);
    EXPECT_TRUE(sets[1]->mLoaded);
    EXPECT_TRUE(sets[1]->mTiles[0]->mImage.GetTexture());
    // The registry is a shared instance, so sets left in it could reach a later test of the same
    // run.
    FreeTilesets();
}
}  // namespace

namespace {
// Adds tones under three sound ids, so that a test can ask which of them is playing after a click
// or a stroke.
class BoardSoundTest : public BoardControlsTest {
protected:
    void LoadSounds()
    {
        // WriteAssetFile is called without content for the path it answers; WriteToneOgg then
        // writes the tone there.
        ASSERT_TRUE(WriteToneOgg(WriteAssetFile("sounds/done.ogg", ""), {{660.0f, 0.3f}}));
        ASSERT_TRUE(WriteToneOgg(WriteAssetFile("sounds/pick.ogg", ""), {{880.0f, 0.3f}}));
        ASSERT_TRUE(WriteToneOgg(WriteAssetFile("sounds/cell.ogg", ""), {{440.0f, 0.3f}}));
        WriteAssetFile("sounds.xml", R"(<sounds>
            <sound id="colorcomplete" name="sounds/done"/>
            <sound id="colorselected" name="sounds/pick"/>
            <sound id="fillcell" name="sounds/cell"/>
        </sounds>)");
        GetSoundManager()->LoadSounds("sounds.xml");
    }
    bool Playing(const char* id) { return GetSoundManager()->IsSoundPlaying(id); }
    // The mixer plays in real time: streams are stepped until the sound has ended.
    bool WaitForEnd(const char* id)
    {
        // A limit in wall-clock time: a sound that has not ended after three seconds gives false
        // instead of hanging the run.
        const uint64_t end = SDL_GetTicks64() + 3000;
        while (Playing(id)) {
            if (SDL_GetTicks64() > end) return false;
            SDL_Delay(2);
            if (gAlDevice) gAlDevice->UpdateStreams();
            GetSoundManager()->Update(0.0f);
        }
        return true;
    }
};

// A click paints its cell on release without the painted notice, so it plays no "fillcell"; the
// cells a sweep crosses are heard.
TEST_F(BoardSoundTest, OneClickPaintsSilentlyAndASweepIsHeard)
{
    LoadSounds();
    OpenPicture("two.png");
    ClickCell(0, 0);
    ASSERT_EQ(Painted(), 1);
    // One of four red cells is painted, so the colour is not finished and its sound is not
    // involved.
    EXPECT_FALSE(mBoard->GetColorTable().mItems[0].mComplete);
    EXPECT_FALSE(Playing("fillcell"));
    Stroke({{0, 1}, {1, 1}});
    EXPECT_GE(Painted(), 2);
    EXPECT_TRUE(Playing("fillcell"));
}

TEST_F(BoardSoundTest, PickingAColourIsNotHeardOverAFinishedColour)
{
    LoadSounds();
    OpenPicture("five.png");
    // Each colour of five.png has one cell, so this click finishes red. The table then selects the
    // next colour, and that change must not sound over "colorcomplete".
    ClickCell(0, 0);
    ASSERT_TRUE(mBoard->GetColorTable().mItems[0].mComplete);
    EXPECT_EQ(mBoard->GetPaint().mSelectedColor, 1) << "the table moved on by itself";
    EXPECT_TRUE(Playing("colorcomplete"));
    EXPECT_FALSE(Playing("colorselected"));
    // The first sound has to be over, or the pick below could stay silent as it did above. Swatch
    // 2 is clicked because colour 1 is already selected.
    ASSERT_TRUE(WaitForEnd("colorcomplete"));
    ClickSwatch(2);
    EXPECT_EQ(mBoard->GetPaint().mSelectedColor, 2);
    EXPECT_TRUE(Playing("colorselected"));
}
}  // namespace

namespace {
// The player has seen every tip but these.
void ForgetTips(const std::vector<std::string>& tips)
{
    // Matches a tip's name against the property's value, not its key. Call this after
    // MarkTipsSeen, which would mark the tips again, and before Open, so that the board starts
    // with them unseen.
    std::vector<std::pair<std::string, std::string>> kept;
    for (const auto& property : GetUserInfo()->GetProperties())
        if (std::find(tips.begin(), tips.end(), property.second) == tips.end()) kept.push_back(property);
    GetUserInfo()->Reset();
    for (const auto& [key, value] : kept) GetUserInfo()->AddProperty(key, value);
}
}  // namespace

TEST_F(BoardControlsTest, SkipOnATipTakesItsClickAndPaintsNothingBelow)
{
    // Every cell is paintable and blue, while red is selected: a click through would be a mistake.
    SavePicture("under.png", {kRed, kBlue, kWhite}, {"0111", "1111", "1112"});
    std::ifstream shipped(std::string(VORLIN_SOURCE_DIR) + "/assets/ui/tutorial.xml");
    std::stringstream layout;
    layout << shipped.rdbuf();
    WriteAssetFile("ui/tutorial.xml", layout.str());  // the shipped tip window, with its skip button
    // The tips are not marked seen here, so opening the first picture schedules the move-to-paint
    // tip.
    WriteStages({Level("under.png") + Level("two.png")});
    Open(0, 0);
    Step(2.5f);  // the first tip is due after a second, then flies in
    ASSERT_EQ(ShownCount(kTipMoveToPaint), 1);
    ASSERT_NE(gTutorialSkipButton, nullptr);
    ASSERT_TRUE(gTutorialSkipButton->mVisible);
    int32_t x = 0, y = 0;
    gTutorialSkipButton->GetAbsolutePosition(x, y);
    x += gTutorialSkipButton->GetWidth() / 2;
    y += gTutorialSkipButton->GetHeight() / 2;
    // Asks the picture's own hit test about the middle of the button. With no cell there, the
    // click would paint nothing whoever took it, and the test would prove nothing.
    MouseEvent_t probe{};
    probe.mX = x;
    probe.mY = y;
    ASSERT_NE(mBoard->GetPaint().FindCellAt(&probe), nullptr) << "a cell lies under the skip button";

    MoveTo(x, y);
    Click(x, y);
    Step(0.1f);
    EXPECT_EQ(Painted(), 0) << "the skip button took the click";
    EXPECT_EQ(mBoard->GetPaint().mMistakes, 0);
    EXPECT_EQ(mBoard->GetPaint().GetCell(0, 0)->mPaintedColor, TPaintByNumberItem::kUnpainted);
    EXPECT_TRUE(ContainsInOrder(ReadLogLines(), {"tutorial window done = TipMoveToPaint"})) << "and ended the tip";
}

// Locks a departure: no tip on the stroke that completes the picture, and none left waiting: it would
// lie over the level-complete window and take its first click.
TEST_F(BoardControlsTest, TheStrokeThatFinishesThePictureShowsNoTipAndDropsTheScheduledOne)
{
    // Four colours: the fourth complete colour would ask for the last cells, which are done.
    SavePicture("four.png", {kRed, kBlue, kGreen, kYellow, kWhite}, {"01234"});
    WriteStages({Level("two.png") + Level("four.png")});
    MarkTipsSeen();
    // The tips that the last stroke could bring up are left unseen. Were they marked seen, their
    // absence below would prove nothing.
    ForgetTips({kTipFillAllToComplete, kTipDoubleToFill});
    Open(0, 1);
    // The picture is one row with colour n in column n, so each click on a cell finishes a colour.
    // Column 4 is white background, and the level is done without it.
    for (int colour = 0; colour < 4; ++colour) {
        ClickSwatch(colour);
        ClickCell(colour, 0);
    }
    ASSERT_TRUE(mBoard->IsLevelDone());
    EXPECT_EQ(ShownCount(kTipFillAllToComplete), 0);
    // The second picture schedules its fill tip after every stroke; the last one is dropped.
    Step(2.0f);
    EXPECT_EQ(ShownCount(kTipDoubleToFill), 0);
    // Passes when no tutorial window exists and also when one exists without a tip, so the window
    // is looked up before it is asked.
    EXPECT_FALSE(TMyTutorialWindow::Existing() && TMyTutorialWindow::Existing()->IsShowingTip());
}
