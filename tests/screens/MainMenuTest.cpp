#include <gtest/gtest.h>

#include <string>

#include "FlowTest.h"
#include "app/Renderer.h"
#include "app/TSettings.h"
#include "app/TUserInfo.h"
#include "screens/TGameScreens.h"
#include "screens/TMainMenu.h"
#include "screens/TMapWindow.h"
#include "screens/TSelectUserWindow.h"
#include "screens/TUserNameWindow.h"
#include "ui/TFlyWindow.h"
#include "ui/TMyButton.h"
#include "ui/TMyEditWindow.h"
#include "ui/TSimpleTextImage.h"

namespace {
// The main menu on the test's layouts, in the running game.
class MainMenuTest : public FlowTest {
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        WriteFlowLayouts();
    }

    TMainMenu* Menu() const { return dynamic_cast<TMainMenu*>(Windows()->GetTopScreen()); }

    // A button of the menu, pressed as its listener hears it, past the window manager's modality.
    void Press(const char* name)
    {
        auto* button = dynamic_cast<TMyButton*>(Menu()->FindChild(name));
        ASSERT_NE(button, nullptr) << name;
        Menu()->OnButtonClick(Menu()->mId, Menu(), button->mId, button);
    }

    void AddPlayer(const std::string& name)
    {
        gSettings->AddUser(name);
        gSettings->LoadCurrentUser();
    }
};

TEST_F(MainMenuTest, ExitQuestionCancelKeepsTheMenuAndOkEndsTheGame)
{
    StartGame();
    TMainMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);

    ClickChild(menu, "main_exit");
    TMyWindow* question = Popup(TMainMenu::kExitQuestionId);
    ASSERT_NE(question, nullptr);
    ClickChild(question, "cancel");
    EXPECT_EQ(RunSeconds(1.0), 60) << "cancel leaves the game running";
    EXPECT_EQ(Popup(TMainMenu::kExitQuestionId), nullptr);
    EXPECT_EQ(Menu(), menu) << "on the same main menu";

    ClickChild(menu, "main_exit");
    ClickChild(Popup(TMainMenu::kExitQuestionId), "ok");
    EXPECT_LT(RunSeconds(1.0), 60) << "OK ends the frame loop";
    EXPECT_TRUE(gQuit);
}

// Without a window manager a full-screen request for the desktop the game believes in is refused:
// the window keeps the size the video driver gives it, and drawing and input must follow that size.
// Locks a departure: scaled from the size asked for, the frame was drawn cut off (or short of the
// window's edges) and every click landed beside the control drawn under it.
TEST_F(MainMenuTest, AWindowRefusedFullScreenScalesToItsRealSizeAndClicksLandOnTheControls)
{
    StartGame();
    mWidthBeforeStart = 1366;  // larger than the dummy display's only mode
    mHeightBeforeStart = 768;
    gSettings->UpdateDisplay(true, true);
    int width = 0, height = 0;
    ASSERT_EQ(SDL_GetRendererOutputSize(gRenderer->renderer, &width, &height), 0);
    ASSERT_NE(width, 1366) << "the driver gave the size asked for: nothing was refused";
    EXPECT_FLOAT_EQ(gScaleX, width / 1366.0f);
    EXPECT_FLOAT_EQ(gScaleY, height / 768.0f);

    // The exit button's centre in the window's own pixels, from the window's real size.
    const TMyWindow* exit = Menu()->FindChild("main_exit");
    ASSERT_NE(exit, nullptr);
    int x = 0, y = 0;
    exit->GetAbsolutePosition(x, y);
    const int wx = static_cast<int>((x + exit->mWidth / 2) * width / 1366.0);
    const int wy = static_cast<int>((y + exit->mHeight / 2) * height / 768.0);
    ClickWindowPoint(wx, wy);
    EXPECT_NE(Popup(TMainMenu::kExitQuestionId), nullptr) << "the click at " << wx << "," << wy << " of a " << width
                                                          << " x " << height << " window missed the exit button";
}

TEST_F(MainMenuTest, ButtonsDoNothingWhileADialogIsOpenOrAFaderRuns)
{
    StartGame();
    Press("main_exit");
    ASSERT_NE(Popup(TMainMenu::kExitQuestionId), nullptr);
    for (const char* name : {"main_help", "main_exit", "main_profiles", "main_options", "main_play"}) Press(name);
    RunFrames(2);
    EXPECT_EQ(Windows()->GetPopups().size(), 1u) << "only the exit question is open";
    EXPECT_EQ(Windows()->GetPendingScreen(), nullptr);
    static_cast<TFlyWindow*>(Popup(TMainMenu::kExitQuestionId))->Close(2);
    RunFrames(3);
    ASSERT_TRUE(Windows()->GetPopups().empty());

    TGameScreens screens;
    screens.ShowMainMenu();
    ASSERT_TRUE(Windows()->IsFadeRunning());
    Press("main_help");
    EXPECT_TRUE(Windows()->GetPopups().empty()) << "no dialog opens while the screen fades";
    // Locks in a departure: the written label opens the player list at any time, here to report to
    // a menu that the fade is about to delete.
    MouseEvent_t up;
    Menu()->OnWindowMouseUp(Menu()->FindChild("notyoulbl"), &up);
    EXPECT_TRUE(Windows()->GetPopups().empty()) << "nor the player list from its label";
}

TEST_F(MainMenuTest, ShadowDimsBehindADialogThatReportsToTheMenuOnly)
{
    StartGame();
    Press("main_help");
    RunSeconds(1.5);
    ASSERT_NE(Menu()->GetShadow(), nullptr);
    EXPECT_FLOAT_EQ(Menu()->GetShadow()->mAlpha, TMainMenu::kShadowAlpha) << "faded in and held";
    static_cast<TFlyWindow*>(Windows()->GetPopups().front())->Close(2);
    RunSeconds(1.5);
    EXPECT_TRUE(Windows()->GetPopups().empty());
    EXPECT_EQ(Menu()->GetShadow(), nullptr) << "faded out with the dialog and gone";

    Press("main_options");
    RunSeconds(1.5);
    ASSERT_EQ(Windows()->GetPopups().size(), 1u);
    EXPECT_EQ(Menu()->GetShadow(), nullptr) << "the options report to nobody: no shadow";
}

TEST_F(MainMenuTest, FirstStartWithoutPlayerAsksTheNameAndStartsANewGameOnTheMap)
{
    StartGame();
    ASSERT_EQ(gSettings->GetUserCount(), 0);
    ClickChild(Menu(), "main_play");
    TMyWindow* entry = Popup(101);
    ASSERT_NE(entry, nullptr) << "no player: the name entry opens";
    auto* nameEntry = dynamic_cast<TUserNameWindow*>(entry);
    ASSERT_NE(nameEntry, nullptr);
    ASSERT_NE(nameEntry->mEdit, nullptr);
    nameEntry->mEdit->SetText(L"Ann", true);
    ClickChild(entry, "ok");
    RunSeconds(2.0);

    ASSERT_EQ(gSettings->GetUserCount(), 1);
    EXPECT_EQ(gSettings->GetCurrentUserName(), "Ann");
    ASSERT_NE(Windows()->GetTopScreen(), nullptr);
    EXPECT_EQ(Windows()->GetTopScreen()->mId, TMapWindow::kWindowId) << "a new game opens the stage map";
    EXPECT_EQ(Windows()->GetScreens().size(), 1u) << "the main menu is gone";
    EXPECT_EQ(GetUserInfo()->mDifficultyMode, 0) << "casual when none was chosen";
    EXPECT_EQ(GetUserInfo()->GetCurrentMode(), 0);
    EXPECT_FALSE(ReadUserFile("user" + gSettings->GetCurrentUserIdText()).empty()) << "the profile is saved";
}

TEST_F(MainMenuTest, PlayResetsAnUnstartedModeButContinuesAStartedOne)
{
    StartGame();
    AddPlayer("Ann");
    ModeProgress_t& progress = GetCurrentModeProgress();
    progress.mCurrentStage = 2;
    progress.mFlags[ModeProgress_t::kFlagModeStarted] = true;
    GetUserInfo()->mDifficultyMode = 2;
    ASSERT_TRUE(gSettings->SaveCurrentUser());

    Press("main_play");
    RunSeconds(2.0);
    ASSERT_EQ(Windows()->GetTopScreen()->mId, TMapWindow::kWindowId);
    EXPECT_EQ(GetCurrentModeProgress().mCurrentStage, 2) << "a started game goes on where it was";
    EXPECT_EQ(GetUserInfo()->mDifficultyMode, 2);

    TGameScreens screens;
    screens.ShowMainMenu();
    RunSeconds(2.0);
    ASSERT_NE(Menu(), nullptr);
    GetCurrentModeProgress().mFlags[ModeProgress_t::kFlagModeStarted] = false;
    GetCurrentModeProgress().mCurrentStage = 2;
    Press("main_play");
    RunSeconds(2.0);
    ASSERT_EQ(Windows()->GetTopScreen()->mId, TMapWindow::kWindowId);
    EXPECT_EQ(GetCurrentModeProgress().mCurrentStage, 0) << "an unstarted one begins anew";
    EXPECT_EQ(GetUserInfo()->mDifficultyMode, 0) << "the reset chose no difficulty: casual";
}

// Locks a departure: with players but none chosen (settings naming player 5 of 1), Play opened the
// pictures with no player folder to keep them; now it asks which player plays.
TEST_F(MainMenuTest, PlayWithPlayersButNoneChosenAsksWhoPlaysFirst)
{
    StartGame();
    AddPlayer("Ann");
    gSettings->DeleteUser(0);
    AddPlayer("Bob");
    AddPlayer("Cid");
    gSettings->DeleteUser(1);  // the current one: none is chosen, Bob is left
    ASSERT_EQ(gSettings->GetCurrentUserIndex(), -1);
    Press("main_play");
    RunSeconds(2.0);
    EXPECT_EQ(Windows()->GetTopScreen()->mId, TMainMenu::kWindowId) << "no picture without a player";
    TMyWindow* players = Popup(305);
    ASSERT_NE(players, nullptr) << "the player selection opens";
    auto* selection = dynamic_cast<TSelectUserWindow*>(players);
    ASSERT_NE(selection, nullptr);
    constexpr int32_t kOk = 3;  // the layout's ok
    selection->OnButtonClick(selection->mId, selection, kOk, nullptr);
    RunSeconds(2.0);
    EXPECT_EQ(gSettings->GetCurrentUserName(), "Bob") << "the player the window showed chosen";
    Press("main_play");
    RunSeconds(2.0);
    EXPECT_EQ(Windows()->GetTopScreen()->mId, TMapWindow::kWindowId);
}

TEST_F(MainMenuTest, NameLabelShowsTheCurrentPlayerAndTheOtherLabelOpensThePlayers)
{
    StartGame();
    TSimpleTextImage* label = Menu()->GetNameLabel();
    ASSERT_NE(label, nullptr);
    RunFrames(1);
    EXPECT_TRUE(label->mText.empty()) << "no player, no name";
    ASSERT_NE(Menu()->FindChild("notyoulbl"), nullptr);
    EXPECT_FALSE(Menu()->FindChild("notyoulbl")->mVisible) << "no player to change yet";
    ClickChild(Menu(), "notyoulbl");
    EXPECT_EQ(Popup(305), nullptr);
    AddPlayer("\xD0\x90\xD0\xBD\xD1\x8F");  // Аня, as the settings keep it
    RunFrames(1);
    EXPECT_EQ(label->mText, L"\u0410\u043D\u044F");
    EXPECT_TRUE(Menu()->FindChild("notyoulbl")->mVisible);

    ClickChild(Menu(), "notyoulbl");
    EXPECT_NE(Popup(305), nullptr) << "the player selection opens";
}

// Locks a departure: used unchecked, a layout without "namelbl" crashed the menu's constructor.
TEST_F(MainMenuTest, MissingNameLabelIsLoggedAndTheMenuGoesOn)
{
    WriteAssetFile("ui/mainmenu.xml", R"(<layout>
    <object name="window" type="window" x="683" y="384" w="1366" h="768"/>
    <object name="main_exit" type="button" id="6" x="543" y="656" w="280" h="60"/>
</layout>)");
    StartGame();
    ASSERT_NE(Menu(), nullptr);
    EXPECT_TRUE(ContainsInOrder(ReadLogLines(),
                                {"mainmenu start constructor", "no text \"namelbl\"", "mainmenu end constructor"}));
    AddPlayer("Ann");
    EXPECT_EQ(RunFrames(30), 30);
    ClickChild(Menu(), "main_exit");
    EXPECT_NE(Popup(TMainMenu::kExitQuestionId), nullptr) << "the buttons it has still work";
}

TEST_F(MainMenuTest, EveryReturnBuildsANewMenuAfterTheFader)
{
    StartGame();
    TMyWindow* first = Menu();
    TGameScreens screens;
    screens.ShowMainMenu();
    RunFrames(1);
    EXPECT_EQ(Windows()->GetTopScreen(), first) << "the old screen stays until the picture is dark";
    RunSeconds(2.0);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_NE(Menu(), first);
    EXPECT_EQ(Windows()->GetScreens().size(), 1u) << "the replaced menu has gone";
    EXPECT_FALSE(Windows()->IsFadeRunning());

    TMyWindow* second = Menu();
    screens.ShowMainMenu();
    RunSeconds(2.0);
    EXPECT_NE(Menu(), second);
    EXPECT_EQ(Windows()->GetScreens().size(), 1u);
}
}  // namespace
