/*
 * Checks how the in-game menu lays out its buttons and what it tells the listener that opened it.
 * The column arithmetic is tried alone first, on bare windows with no game running. The other
 * tests start the whole game, open the menu through the screens object and click its buttons at
 * their places on the screen. A recorder stands in for the board and keeps each report as text, so
 * a test can compare the full list and notice a report too many as well as one too few.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "FlowTest.h"
#include "screens/TGameMenuWindow.h"
#include "screens/TGameScreens.h"
#include "ui/TFlyWindow.h"
#include "ui/TFlyWindowListener.h"

namespace {
struct Size_t {
    int32_t w;
    int32_t h;
};
struct Point2_t {
    int32_t x;
    int32_t y;
};

struct ColumnCase {
    const char* name;
    Rect_t box;
    std::vector<Size_t> sizes;
    std::vector<Point2_t> placed;  // top-left corners
};

// GoogleTest finds this overload by the argument's type and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const ColumnCase& c, std::ostream* os)
{
    *os << c.name;
}

class ButtonColumnTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ButtonColumnTest, PlacesTheButtonsOverTheBox)
{
    const ColumnCase& c = GetParam();
    // Owns the windows, while the column holds plain pointers to them. The pointers stay good as
    // this vector grows, because only the unique_ptrs move, not the windows.
    std::vector<std::unique_ptr<TMyWindow>> windows;
    ButtonColumn_t column;
    column.mX = c.box.x;
    column.mY = c.box.y;
    column.mWidth = c.box.w;
    column.mHeight = c.box.h;
    for (const Size_t& size : c.sizes) {
        windows.push_back(std::make_unique<TMyWindow>());
        // Starts far from every expected corner, so a button that Place() skips cannot pass by
        // chance.
        windows.back()->SetRect(-999, -999, size.w, size.h);
        column.mWindows.push_back(windows.back().get());
    }
    column.Place();
    // Runs over the expected corners, so the case without buttons checks only that Place() copes
    // with an empty list.
    for (size_t i = 0; i < c.placed.size(); ++i) {
        EXPECT_EQ(windows[i]->mX, c.placed[i].x) << "button " << i;
        EXPECT_EQ(windows[i]->mY, c.placed[i].y) << "button " << i;
        EXPECT_EQ(windows[i]->mWidth, c.sizes[i].w) << "sizes stay";
    }
}

// Together 7 x 190 = 1330 wide, far more than the box of 440, which forces the column.
const std::vector<Size_t> kSevenWide(7, Size_t{190, 56});

// Gaps never go below 0. In the box 30 high, 60 of buttons leave none: tops at 0 and 20, and 40
// would lie past the box, so the third stays at 20. In the column 100 high the third top would be
// 100, the bottom edge itself, so it stays at 50. Widths of 200 + 100 just fill 300, which already
// means a column: x = (300 - 200) / 2 = 50 for both, y = (400 - 100) / 3 = 100, then 100 + 50 +
// 100 = 250. The single button gets 10 + 60 / 2 = 40 and 10 + 80 / 2 = 50.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonColumnTest,
                         ::testing::Values(
                             // 7 x 56 = 392 in 500: gaps of 108 / 8 = 13; wider together than the box: centred on 190.
                             ColumnCase{
                                 "seven wide buttons form a centred column",
                                 {40, 100, 440, 500},
                                 kSevenWide,
                                 {{165, 113}, {165, 182}, {165, 251}, {165, 320}, {165, 389}, {165, 458}, {165, 527}}},
                             // 300 of 400 wide: gaps of 25 across; 60 of 100 high: gaps of 10 down.
                             ColumnCase{"narrow buttons stand side by side with equal gaps",
                                        {0, 0, 400, 100},
                                        {{100, 20}, {100, 20}, {100, 20}},
                                        {{25, 10}, {150, 40}, {275, 70}}},
                             ColumnCase{"buttons in a box too low stay on the line that still fits",
                                        {0, 0, 400, 30},
                                        {{100, 20}, {100, 20}, {100, 20}},
                                        {{25, 0}, {150, 20}, {275, 20}}},
                             ColumnCase{"a column taller than its box stops moving down",
                                        {0, 0, 200, 100},
                                        {{150, 50}, {150, 50}, {150, 50}},
                                        {{25, 0}, {25, 50}, {25, 50}}},
                             ColumnCase{"as wide as the box together: a column on the first one's width",
                                        {0, 0, 300, 400},
                                        {{200, 50}, {100, 50}},
                                        {{50, 100}, {50, 250}}},
                             ColumnCase{"one button sits in the middle", {10, 10, 100, 100}, {{40, 20}}, {{40, 50}}},
                             ColumnCase{"no buttons", {0, 0, 100, 100}, {}, {}}),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in a test
                             // name, so the spaces and punctuation of the sentence are replaced.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// Writes down the in-game menu's report to the board.
class TMenuRecorder : public TFlyWindowListener {
public:
    // Joins both numbers as "id:result", so id 10 with result 3 becomes "10:3".
    void OnFlyOutDone(TFlyWindow* window, int32_t id, int32_t result) override
    {
        mReports.push_back(std::to_string(id) + ":" + std::to_string(result));
    }
    // Keeps repeats and their order, so comparing the whole vector also proves that nothing was
    // reported twice.
    std::vector<std::string> mReports;
};

// The buttons all start at 0,0 and in another order than the menu's, so their final places can
// only come from the menu. The help button is left out on purpose, to show that a gap in the set
// is closed up. The box is the one of the first column case.
constexpr const char* kGameMenuLayout = R"(<layout>
    <object name="window" type="flywindow" x="683" y="384" w="520" h="640" stay="-1"/>
    <object name="gamemenu_box" type="rect" rect="40.100.440.500"/>
    <object name="gamemenu_continue" type="button" id="4" x="0" y="0" w="190" h="56"/>
    <object name="gamemenu_options" type="button" id="1" x="0" y="0" w="190" h="56"/>
    <object name="gamemenu_quit" type="button" id="3" x="0" y="0" w="190" h="56"/>
    <object name="gamemenu_replay" type="button" id="5" x="0" y="0" w="190" h="56"/>
    <object name="gamemenu_changedifficulty" type="button" id="8" x="0" y="0" w="190" h="56"/>
    <object name="gamemenu_selectlevel" type="button" id="9" x="0" y="0" w="190" h="56"/>
</layout>)";

// The in-game menu as the board opens it, over the main menu of the test's layouts.
class GameMenuTest : public FlowTest {
protected:
    // The layouts are on disk before a test calls StartGame(), and a test may still overwrite
    // ui/gamemenu.xml first.
    void SetUp() override
    {
        FlowTest::SetUp();
        WriteFlowLayouts();
        WriteAssetFile("ui/gamemenu.xml", kGameMenuLayout);
    }

    // Returns null when no popup has the menu's id or it is of another type, so callers assert on
    // the result before using it.
    TGameMenuWindow* OpenMenu()
    {
        mScreens.ShowGameMenu(&mBoard);
        RunFrames(2);
        return dynamic_cast<TGameMenuWindow*>(Popup(TGameMenuWindow::kWindowId));
    }

    TGameScreens mScreens;
    TMenuRecorder mBoard;
};

TEST_F(GameMenuTest, ButtonsAreSpreadInTheirOrderSkippingMissingOnes)
{
    StartGame();
    TGameMenuWindow* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // Six of the seven, 6 x 56 = 336 in 500: gaps of 164 / 7 = 23, in the menu's order whatever the
    // layout's: options, (no help), quit, continue, replay, difficulty, level selection.
    const std::vector<std::pair<const char*, int>> order = {
        {"gamemenu_options", 123},          {"gamemenu_quit", 202},
        {"gamemenu_continue", 281},         {"gamemenu_replay", 360},
        {"gamemenu_changedifficulty", 439}, {"gamemenu_selectlevel", 518}};
    // The first top is 100 + 23 = 123 and each next one is 56 + 23 = 79 lower; x is 40 + (440 -
    // 190) / 2 = 165.
    for (const auto& [name, y] : order) {
        TMyWindow* button = menu->FindChild(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->mY, y) << name;
        EXPECT_EQ(button->mX, 165) << name;
    }
}

TEST_F(GameMenuTest, QuitAsksFirstAndOnlyYesReportsTheQuitButton)
{
    StartGame();
    TGameMenuWindow* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);

    ClickChild(menu, "gamemenu_quit");
    TMyWindow* question = Popup(TGameMenuWindow::kQuitQuestionId);
    ASSERT_NE(question, nullptr) << "the quit question opens above the menu";
    EXPECT_FALSE(menu->mVisible) << "the menu hides while the question is open";
    ClickChild(question, "quitgame_no");
    RunFrames(3);
    EXPECT_EQ(Popup(TGameMenuWindow::kQuitQuestionId), nullptr);
    ASSERT_EQ(Popup(TGameMenuWindow::kWindowId), menu);
    EXPECT_TRUE(menu->mVisible) << "no: the menu shows again";
    EXPECT_TRUE(mBoard.mReports.empty());

    ClickChild(menu, "gamemenu_quit");
    // The question is looked up anew, as the first one is gone. If it did not open, ClickChild
    // fails the test on the null.
    ClickChild(Popup(TGameMenuWindow::kQuitQuestionId), "quitgame_yes");
    RunFrames(5);
    EXPECT_EQ(Popup(TGameMenuWindow::kWindowId), nullptr) << "yes closes the menu";
    // The 3 is the id of gamemenu_quit in the menu's layout, not the 1 of quitgame_yes. A single
    // entry also shows that the earlier "no" left no late report.
    EXPECT_EQ(mBoard.mReports, std::vector<std::string>{"10:3"}) << "the board hears the quit button's id";
}

// GameMenuTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GameMenuClosingTest : public GameMenuTest, public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(GameMenuClosingTest, ClosingButtonReachesTheBoardWithItsId)
{
    StartGame();
    TGameMenuWindow* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ClickChild(menu, GetParam().first);
    RunFrames(3);
    EXPECT_EQ(Popup(TGameMenuWindow::kWindowId), nullptr);
    EXPECT_EQ(mBoard.mReports, std::vector<std::string>{"10:" + std::to_string(GetParam().second)});
}

// These buttons close the menu without a question. substr(9) drops "gamemenu_", so the first test
// is named "continue".
INSTANTIATE_TEST_SUITE_P(Buttons, GameMenuClosingTest,
                         ::testing::Values(std::pair<const char*, int>{"gamemenu_continue", 4},
                                           std::pair<const char*, int>{"gamemenu_replay", 5},
                                           std::pair<const char*, int>{"gamemenu_selectlevel", 9}),
                         [](const auto& info) { return std::string(info.param.first).substr(9); });

TEST_F(GameMenuTest, OptionsHideTheMenuUntilTheyCloseAndDifficultyKeepsItShown)
{
    StartGame();
    TGameMenuWindow* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);

    ClickChild(menu, "gamemenu_options");
    auto* options = dynamic_cast<TFlyWindow*>(Popup(24));
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(menu->mVisible);
    // Closed by a direct call, as none of the layouts written here describes the buttons of this
    // window.
    options->Close(0);
    RunFrames(3);
    EXPECT_EQ(Popup(24), nullptr);
    EXPECT_TRUE(menu->mVisible);

    ClickChild(menu, "gamemenu_changedifficulty");
    auto* difficulty = dynamic_cast<TFlyWindow*>(Popup(11));
    ASSERT_NE(difficulty, nullptr);
    EXPECT_TRUE(menu->mVisible) << "the difficulty choice opens over the shown menu";
    difficulty->Close(0);
    RunFrames(3);
    EXPECT_EQ(Popup(TGameMenuWindow::kWindowId), menu);
    EXPECT_TRUE(menu->mVisible);
    EXPECT_TRUE(mBoard.mReports.empty()) << "none of these reaches the board";
}

TEST_F(GameMenuTest, PreviewButtonIdsDoNothing)
{
    StartGame();
    TGameMenuWindow* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // The layout has no buttons with these ids, so the handler is called directly, as a click on
    // one would reach it.
    for (int id : {6, 7, 12}) menu->OnButtonClick(menu->mId, menu, id, nullptr);
    RunFrames(5);
    EXPECT_EQ(Popup(TGameMenuWindow::kWindowId), menu);
    EXPECT_EQ(Windows()->GetPopups().size(), 1u);
    EXPECT_TRUE(mBoard.mReports.empty());
}

TEST_F(GameMenuTest, MissingBoxIsLoggedAndTheButtonsStayWhereTheLayoutPutThem)
{
    // Replaces the layout from SetUp(). The button's 30,40 differs from the 0,0 used there, so an
    // untouched position can be told from a default one.
    WriteAssetFile("ui/gamemenu.xml", R"(<layout>
    <object name="window" type="flywindow" x="683" y="384" w="520" h="640" stay="-1"/>
    <object name="gamemenu_continue" type="button" id="4" x="30" y="40" w="190" h="56"/>
</layout>)");
    StartGame();
    TGameMenuWindow* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(ContainsInOrder(ReadLogLines(), {"ui/gamemenu.xml: no \"gamemenu_box\""}));
    TMyWindow* button = menu->FindChild("gamemenu_continue");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->mX, 30);
    EXPECT_EQ(button->mY, 40);
    ClickChild(menu, "gamemenu_continue");
    RunFrames(3);
    EXPECT_EQ(mBoard.mReports, std::vector<std::string>{"10:4"}) << "the menu still works";
}
}  // namespace
