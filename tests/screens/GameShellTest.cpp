/*
 * Starts and stops the whole game in-process and checks what it does around its first screen. The
 * start is followed through the log, whose steps must come in the same order with an empty assets
 * folder, with broken data files and with a splash picture; only the first screen differs. The
 * later tests send window events and watch the pause windows, the paused state of the screen below
 * and the end of the frame loop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TGameStartTest.h"
#include "app/AppGlobals.h"
#include "screens/TGameShell.h"
#include "screens/TMainMenu.h"
#include "screens/TPauseWindow.h"
#include "ui/TMyWindow.h"
#include "ui/TMyWindowManager.h"

namespace {
// The whole game started in-process on a fixture assets folder, as the program starts it.
class GameShellTest : public TGameStartTest {
protected:
    // Counts instead of searching, because several pause windows with the same id can be open at
    // once. Each comparison adds 0 or 1.
    int CountPopups(int id) const
    {
        int count = 0;
        for (const TMyWindow* w : TMyWindowManager::Instance()->GetPopups()) count += w->mId == id;
        return count;
    }

    TGameShell mShell;
};

// The load list of a normal start, in its order; each step is logged even when its file is missing.
const std::vector<std::string> kStartupOrder = {
    "mWidthBeforeStart =  ",
    "mRealResolutionWidth =  ",
    "update display fullscreen = 0",
    "mRealResolutionWidth =  ",
    "create window mRealResolutionWidth =  ",
    "renderer driver ",
    "int start",
    "load ui/interface.xml complete",
    "load settings complete",
    "load stages complete",
    "load fonts complete",
    "load sounds complete",
    "load settings complete",
    "load userinfo complete",
    "InitGameToSettings complete",
    "load rewards complete",
    "load tilesets complete",
    "LayoutsInit complete",
    "int complete",
};

TEST_F(GameShellTest, EmptyAssetsFolderStillStartsAtTheMainMenu)
{
    ASSERT_EQ(StartGame(&mShell), 0);
    // A copy, so that each test can add the first screen it expects after the shared steps.
    std::vector<std::string> order = kStartupOrder;
    order.push_back("run mainmenu window");
    std::string missing;
    EXPECT_TRUE(ContainsInOrder(ReadLogLines(), order, &missing)) << "missing or out of order: " << missing;

    TMyWindowManager* windows = TMyWindowManager::Instance();
    ASSERT_EQ(windows->GetScreens().size(), 1u);
    EXPECT_EQ(windows->GetTopScreen()->mId, TMainMenu::kWindowId);
    EXPECT_TRUE(windows->GetPopups().empty());

    // RunFrames returns the number of frames it ran, so 30 of 30 means that nothing asked the game
    // to quit.
    EXPECT_EQ(RunFrames(30), 30);
    StopApplication();
    EXPECT_EQ(gGameApp, nullptr);
    EXPECT_EQ(gWindow, nullptr);
}

TEST_F(GameShellTest, FirstScreenIsTheOnlyScreenAtOnceWithoutAFader)
{
    // StartApplication and not StartGame, because the screen has to be looked at before any frame
    // has run.
    ASSERT_EQ(StartApplication(&mShell), 0);
    TMyWindowManager* windows = TMyWindowManager::Instance();
    ASSERT_EQ(windows->GetScreens().size(), 1u) << "in before the first frame";
    EXPECT_EQ(windows->GetTopScreen()->mId, TMainMenu::kWindowId);
    EXPECT_TRUE(windows->GetTopScreen()->mVisible);
    EXPECT_FALSE(windows->IsFadeRunning());
    RunFrames(30);
    EXPECT_FALSE(windows->IsFadeRunning()) << "nothing darkens over it later either";
    EXPECT_EQ(windows->GetScreens().size(), 1u) << "the first screen replaced nothing and was pushed once";
}

TEST_F(GameShellTest, BrokenDataFilesAreLoggedAndSkipped)
{
    // Neither element is closed, so none of these files is well-formed XML. The expected steps are
    // the same as with no files at all: a file that cannot be read must not stop the ones after
    // it.
    for (const char* name : {"termins.xml", "ui/interface.xml", "buy.xml", "settings.xml", "stages.xml", "fonts.xml",
                             "sounds.xml", "cursors.xml", "resources.xml", "rewards.xml", "tilesets/tilesets.xml"})
        WriteAssetFile(name, "<broken attr=\"1\"><unclosed>");
    WriteAssetFile("trajectories.dat", "\x01\x02");
    ASSERT_EQ(StartGame(&mShell), 0);
    std::vector<std::string> order = kStartupOrder;
    order.push_back("run mainmenu window");
    std::string missing;
    // Read once and searched twice: for the order of the steps and for the name of a broken file.
    const std::vector<std::string> log = ReadLogLines();
    EXPECT_TRUE(ContainsInOrder(log, order, &missing)) << "missing or out of order: " << missing;
    EXPECT_TRUE(ContainsInOrder(log, {"sounds.xml"})) << "the broken sound list is named in the log";
    EXPECT_EQ(TMyWindowManager::Instance()->GetTopScreen()->mId, TMainMenu::kWindowId);
    EXPECT_EQ(RunFrames(10), 10);
}

class SplashStartTest : public GameShellTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SplashStartTest, SplashPictureMakesTheLogosWindowTheFirstScreen)
{
    // The content is no picture at all, so the choice of the first screen can rest only on the
    // file being there.
    WriteAssetFile(GetParam(), "not decoded at start-up");
    ASSERT_EQ(StartGame(&mShell), 0);
    std::vector<std::string> order = kStartupOrder;
    order.push_back("run logos window");
    std::string missing;
    EXPECT_TRUE(ContainsInOrder(ReadLogLines(), order, &missing)) << "missing or out of order: " << missing;
    TMyWindowManager* windows = TMyWindowManager::Instance();
    ASSERT_EQ(windows->GetScreens().size(), 1u);
    EXPECT_NE(windows->GetTopScreen()->mId, TMainMenu::kWindowId);
    EXPECT_EQ(windows->GetTopScreen()->mName, "logos");
}

// Names go by position, 0 for png and anything else for jpg. A third value would get a second
// "jpg", and GoogleTest refuses duplicate names.
INSTANTIATE_TEST_SUITE_P(Pictures, SplashStartTest, ::testing::Values("branding/splash1.png", "branding/splash1.jpg"),
                         [](const auto& info) { return std::string(info.index == 0 ? "png" : "jpg"); });

TEST_F(GameShellTest, EachFocusLossAddsAPauseWindowAndEachGainRemovesOne)
{
    ASSERT_EQ(StartGame(&mShell), 0);
    TMyWindow* menu = TMyWindowManager::Instance()->GetTopScreen();
    ASSERT_NE(menu, nullptr);

    Focus(false);
    EXPECT_EQ(CountPopups(TPauseWindow::kWindowId), 1);
    EXPECT_TRUE(menu->IsPaused());
    TMyWindow* pause = TMyWindowManager::Instance()->FindWindowById(TPauseWindow::kWindowId);
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->IsPaused()) << "the pause window itself runs";

    // Losses are not merged: two in a row leave two pause windows, and it takes two gains to
    // remove them.
    Focus(false);
    EXPECT_EQ(CountPopups(TPauseWindow::kWindowId), 2) << "a second loss adds a second pause window";

    Focus(true);
    EXPECT_EQ(CountPopups(TPauseWindow::kWindowId), 1) << "one gain removes one";
    // The menu runs again after the first gain, although one pause window is still open.
    EXPECT_FALSE(menu->IsPaused());
    Focus(true);
    EXPECT_EQ(CountPopups(TPauseWindow::kWindowId), 0);
    EXPECT_TRUE(ContainsInOrder(ReadLogLines(), {"Lost Focus", "Lost Focus", "Got Focus", "Got Focus"}));

    // With no pause window left, a further gain must not take away the menu itself.
    Focus(true);
    EXPECT_EQ(TMyWindowManager::Instance()->GetTopScreen(), menu) << "a gain without a pause window changes nothing";
}

TEST_F(GameShellTest, ClosingTheWindowEndsTheGameWithoutAnotherFrame)
{
    ASSERT_EQ(StartApplication(&mShell), 0);
    RunFrames(2);
    // The close event has to get through while the menu below is paused.
    Focus(false);  // even with the pause window open
    ASSERT_TRUE(PushEvent(MakeWindowEvent(SDL_WINDOWEVENT_CLOSE)));
    // Five frames are asked for and 1 is returned: the loop ends in the very pass that takes the
    // close event.
    EXPECT_EQ(RunFrames(5), 1);
    EXPECT_TRUE(gQuit);
    StopApplication();
    EXPECT_EQ(gGameApp, nullptr);
}
}  // namespace
