/*
 * Checks how the room window hosts a board: it takes the board when shown, passes on input,
 * drawing, time and pauses, and lets go of it when deleted. A recording board is put behind the
 * window through the overridden TakeBoard, and the tests then count the calls it wrote down. That
 * board belongs to the fixture and is shared by the windows a test shows in turn, so its counts
 * add up until they are cleared. Other tests use the game's own board to check what shutdown
 * deletes and in which order. The table at the end moves to the next level and reads the saved
 * profile back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FlowTest.h"
#include "app/TSettings.h"
#include "app/TUserInfo.h"
#include "puzzle/TBoardMahjong.h"
#include "puzzle/TBoardScreens.h"
#include "puzzle/TGameBase.h"
#include "puzzle/TLevelCatalogue.h"
#include "screens/TGameMenuWindow.h"
#include "screens/TMainMenu.h"
#include "screens/TRoomWindow.h"

namespace {
// A board that writes down what its host asks of it.
class TFakeBoard : public TGameBase {
public:
    // The one override that also runs the base's code; the others only take notes, so nothing is
    // played or drawn.
    void Activate() override
    {
        TGameBase::Activate();
        Note("activate");
    }
    void Layout() override { Note("layout"); }
    // Does not call the base, so the active flag that a test later reads as 0 is not cleared from
    // here.
    void Deactivate() override { Note("deactivate"); }
    void Draw() override { Note("draw"); }
    void DrawOverlay() override { Note("overlay"); }
    void Update(float dt) override { Note("update"); }
    void OnMouseMove(MouseEvent_t* event) override { Mouse("move", event); }
    void OnMouseUp(MouseEvent_t* event) override { Mouse("up", event); }
    void OnMouseDown(MouseEvent_t* event) override { Mouse("down", event); }
    void OnMouseDrag(MouseEvent_t* event) override { Mouse("drag", event); }
    void OnMouseWheel(MouseEvent_t* event) override { Mouse("wheel", event); }
    void OnDoubleClick(MouseEvent_t* event) override { Mouse("double", event); }
    void OnKeyUp(KeyEvent_t* event) override { Note("key " + std::to_string(event->mKey)); }
    void SetPaused(bool paused) override { Note(paused ? "pause" : "resume"); }

    void Note(const std::string& call) { mCalls.push_back(call); }
    // Notes the call with its position, as in "up 300,200", and keeps the address of the record.
    // The address serves only for comparison: the event may be gone once the call returns, so it
    // must not be read through later.
    void Mouse(const char* what, MouseEvent_t* event)
    {
        mLastEvent = event;
        Note(std::string(what) + " " + std::to_string(event->mX) + "," + std::to_string(event->mY));
    }
    // Counts exact matches: "down" alone does not find "down 300,200". The comparison binds
    // tighter than +=, so each match adds 1.
    int Count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : mCalls) n += c == call;
        return n;
    }

    std::vector<std::string> mCalls;
    MouseEvent_t* mLastEvent = nullptr;
};

// The room window with the test's board in place of the game's.
class TTestRoomWindow : public TRoomWindow {
public:
    TTestRoomWindow(TGameBase* board, bool* deleted) : mFake(board), mDeleted(deleted) {}
    // Reports the deletion through a flag outside the window, so a test need not touch a pointer
    // that may dangle. The flag has to outlive the window; null means nobody is asking.
    ~TTestRoomWindow() override
    {
        if (mDeleted) *mDeleted = true;
    }

protected:
    // The window asks for its board through this virtual method, which makes it the place to slip
    // in another one. It may return null, and one test relies on that.
    TGameBase* TakeBoard() override { return mFake; }

private:
    // Neither pointer is owned: the board belongs to the fixture and the flag to the test.
    TGameBase* mFake;
    bool* mDeleted;
};

class RoomWindowTest : public FlowTest {
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        WriteFlowLayouts();
    }

    // Installs a room window as the only screen, as the stage map does, and runs the fader out.
    TTestRoomWindow* ShowRoom(bool* deleted = nullptr)
    {
        auto* room = new TTestRoomWindow(&mBoard, deleted);
        // Hands the window over to the window manager, which deletes it when another screen
        // replaces it. The pointer returned from here is good only until then.
        Windows()->SetScreen(room, true, 1);
        RunSeconds(2.0);
        return room;
    }

    // A plain member and not allocated, so no window may ever delete it.
    TFakeBoard mBoard;
};

TEST_F(RoomWindowTest, ShowingAttachesActivatesAndLaysOutTheBoard)
{
    StartGame();
    TTestRoomWindow* room = ShowRoom();
    ASSERT_EQ(Windows()->GetTopScreen(), room);
    EXPECT_EQ(room->mId, TRoomWindow::kWindowId);
    EXPECT_EQ(room->GetBoard(), &mBoard);
    EXPECT_EQ(mBoard.mListener, room);
    EXPECT_EQ(mBoard.mActive, 1);
    EXPECT_EQ(mBoard.Count("activate"), 1);
    EXPECT_EQ(mBoard.Count("layout"), 1);
    EXPECT_GT(mBoard.Count("update"), 0) << "the board steps with the window";
}

TEST_F(RoomWindowTest, ASecondRoomWindowOnlyLaysTheActiveBoardOutAgain)
{
    StartGame();
    TTestRoomWindow* first = ShowRoom();
    // Lives on the stack and is shown directly, without the window manager. That way the first
    // window is not replaced, and both hold the same board at the same time.
    TTestRoomWindow second(&mBoard, nullptr);
    second.Show();  // while the first one still holds the active board
    EXPECT_EQ(mBoard.mListener, &second);
    EXPECT_EQ(mBoard.Count("deactivate"), 0) << "the same board is not deactivated";
    EXPECT_EQ(mBoard.Count("activate"), 1);
    EXPECT_EQ(mBoard.Count("layout"), 2) << "laid out again: the stored level starts again";
    EXPECT_EQ(first->GetBoard(), &mBoard);
}

TEST_F(RoomWindowTest, AReplacedRoomWindowIsDeletedAndTheNewOneHoldsTheBoard)
{
    StartGame();
    bool firstDeleted = false;
    ShowRoom(&firstDeleted);
    // The first window is gone by the time this returns. The checks below show that its letting go
    // did not undo what the second one set up: the board's listener is the second window and the
    // board is still active.
    TTestRoomWindow* second = ShowRoom();
    EXPECT_TRUE(firstDeleted) << "no room window is left behind";
    EXPECT_EQ(Windows()->GetScreens().size(), 1u);
    EXPECT_EQ(mBoard.mListener, second);
    EXPECT_EQ(mBoard.mActive, 1);
    EXPECT_EQ(mBoard.Count("layout"), 2);
}

TEST_F(RoomWindowTest, LeavingForTheMainMenuDeactivatesTheBoardAndDeletesTheWindow)
{
    StartGame();
    bool deleted = false;
    ShowRoom(&deleted);
    Windows()->SetScreen(new TMainMenu(), true, 1);
    RunSeconds(2.0);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(mBoard.mActive, 0);
    EXPECT_EQ(mBoard.Count("deactivate"), 1);
    EXPECT_EQ(mBoard.mListener, nullptr) << "the board is not left calling a deleted window";
}

TEST_F(RoomWindowTest, MouseAndKeysReachTheBoardAsTheWindowManagerGaveThem)
{
    StartGame();
    TTestRoomWindow* room = ShowRoom();
    // Drops the calls made while the room was being shown, so that the counts below are exact.
    mBoard.mCalls.clear();
    Click(300, 200);
    // The event carries window pixels, so x is scaled up from the layout's 300, which the board is
    // expected to see again. This press is not released, which gives two "down" calls together
    // with the one from Click, but a single "up".
    PushEvent(MakeMouseButtonEvent(true, SDL_BUTTON_LEFT, static_cast<int>(std::lround(300 * gScaleX)), 200));
    RunFrames(1);
    // The button is still held, so this motion has to arrive as a drag; the only "move" comes from
    // Click.
    PushEvent(MakeMouseMotionEvent(static_cast<int>(std::lround(320 * gScaleX)), 210, SDL_BUTTON_LMASK));
    RunFrames(1);
    // The wheel event is made without a position, so the manager has to supply the last one it
    // knows, 320,210.
    PushEvent(MakeMouseWheelEvent(0, 1));
    RunFrames(1);
    PushEvent(MakeKeyEvent(false, SDLK_SPACE));
    RunFrames(1);

    // Lists the recorded calls as a help when a count is wrong; the updates come with the frames
    // and would bury the rest.
    for (const std::string& c : mBoard.mCalls)
        if (c != "update") printf("%s\n", c.c_str());
    for (const char* call : {"move 300,200", "up 300,200", "drag 320,210", "key 32"})
        EXPECT_EQ(mBoard.Count(call), 1) << call;
    EXPECT_EQ(mBoard.Count("down 300,200"), 2);
    EXPECT_EQ(mBoard.Count("wheel 320,210"), 1) << "the wheel where the pointer is";

    MouseEvent_t event;
    // Only x is set, so the expected "5,0" also relies on y starting at 0 in a new record.
    event.mX = 5;
    room->OnDoubleClick(&event);
    room->OnMouseWheel(&event);
    EXPECT_EQ(mBoard.mLastEvent, &event) << "the same record is passed on";
    EXPECT_EQ(mBoard.Count("double 5,0"), 1);
    EXPECT_EQ(mBoard.Count("wheel 5,0"), 1);

    // The frames run so far have already drawn the board, so only the growth from here on counts.
    const int draws = mBoard.Count("draw"), overlays = mBoard.Count("overlay");
    room->Draw();
    // The window's kept layer may run its draw more than once a frame (it records it first).
    EXPECT_GT(mBoard.Count("draw"), draws);
    EXPECT_GT(mBoard.Count("overlay"), overlays);
    room->SetPaused(true);
    EXPECT_EQ(mBoard.Count("pause"), 1);
    EXPECT_FALSE(room->IsPaused()) << "the window keeps running: the board pauses itself";
}

TEST_F(RoomWindowTest, WithoutABoardNothingIsForwardedAndKeysAreStillTaken)
{
    // The board is missing from the start, so the calls below meet the null pointer both before
    // and after Show.
    TTestRoomWindow room(nullptr, nullptr);
    MouseEvent_t event;
    KeyEvent_t key{32, 0};
    room.OnMouseDown(&event);
    room.OnMouseUp(&event);
    room.OnMouseMove(&event);
    room.OnMouseDrag(&event);
    room.OnMouseWheel(&event);
    room.OnDoubleClick(&event);
    room.SetPaused(true);
    room.Draw();
    EXPECT_TRUE(room.OnKeyUp(&key));
    EXPECT_FALSE(room.Update(0.1f));
    room.Show();  // the test's board is null too
    EXPECT_EQ(room.GetBoard(), nullptr);
    EXPECT_TRUE(room.OnKeyUp(&key));
}

TEST_F(RoomWindowTest, APausedBoardStillStepsButTheWindowDoesNot)
{
    StartGame();
    TTestRoomWindow* room = ShowRoom();
    // A running fade serves as the window's clock: its value moves only if the window's own update
    // is carried out.
    room->mFade.Start(0.0f, 1.0f, 1.0f, true);
    // Set directly, because this board's SetPaused only writes down the call and would leave the
    // count alone.
    mBoard.mPauseCount = 1;
    const int updates = mBoard.Count("update");
    RunSeconds(0.5);
    // Half a second is 30 frames at 60 a second, with exactly one board update in each.
    EXPECT_EQ(mBoard.Count("update"), updates + 30) << "the board steps every frame";
    EXPECT_FLOAT_EQ(room->mFade.GetValue(), 0.0f) << "the window's fade waits";
    mBoard.mPauseCount = 0;
    RunSeconds(0.5);
    EXPECT_GT(room->mFade.GetValue(), 0.0f);
}

TEST_F(RoomWindowTest, TheShellGivesTheBoardItsScreensAndDeletesTheBoardAtShutdown)
{
    StartGame();
    TBoardScreens* screens = GetBoardScreens();
    ASSERT_NE(screens, nullptr) << "installed at start-up";
    TFlyWindowListener listener;
    screens->ShowGameMenu(&listener);
    RunFrames(1);
    EXPECT_NE(Popup(TGameMenuWindow::kWindowId), nullptr);
    screens->ShowMap();
    RunSeconds(2.0);
    EXPECT_EQ(Windows()->GetTopScreen()->mId, 6) << "a new stage map behind the fader";
    screens->ShowMainMenu();
    RunSeconds(2.0);
    EXPECT_EQ(Windows()->GetTopScreen()->mId, TMainMenu::kWindowId);

    // Makes sure that a board exists, or the last check could pass without shutdown having deleted
    // anything.
    TBoardMahjong::Instance();
    StopApplication();
    EXPECT_EQ(GetBoardScreens(), nullptr);
    EXPECT_EQ(TBoardMahjong::Existing(), nullptr);
}

// The game's own room window, which sees at its end whether the board it holds is still there.
class TWatchedRoomWindow : public TRoomWindow {
public:
    explicit TWatchedRoomWindow(bool* boardAlive) : mBoardAlive(boardAlive) {}
    // Runs before the base destructor, while the window still holds its board. The pointers are
    // only compared, so a board that is already gone is not touched. The null test is needed
    // because two null pointers would otherwise count as a living board.
    ~TWatchedRoomWindow() override { *mBoardAlive = GetBoard() != nullptr && GetBoard() == TBoardMahjong::Existing(); }

private:
    bool* mBoardAlive;
};

// Locks a departure: the board is deleted after the window manager, as the room window still on
// screen lets go of the board when it is deleted: with the board gone first, that wrote to freed memory.
TEST_F(RoomWindowTest, ARoomWindowOnScreenAtShutdownGoesBeforeTheBoardItHolds)
{
    StartGame();
    // A level the board can play, or it goes back to the map and the room leaves before shutdown.
    const std::filesystem::path picture = std::filesystem::path(mRoot) / "assets/textures/pics/apple.png";
    std::filesystem::create_directories(picture.parent_path());
    std::filesystem::copy_file(std::filesystem::path(VORLIN_SOURCE_DIR) / "assets/textures/pictures/stages/apple.png",
                               picture);
    // One stage with one level, so the progress reset below can only lead to the picture just
    // copied.
    WriteAssetFile("stages.xml", R"(<root><stages folder="pics/"><stage>)"
                                 R"(<level filename="apple.png" laytype="0" stars="complete,0error"/>)"
                                 R"(</stage></stages></root>)");
    TLevelCatalogue::Instance()->LoadStages("stages.xml");
    GetUserInfo()->GetCurrentModeProgress().Reset(GetUserInfo()->GetCurrentMode());
    // Starts false, so the test also fails if the window is never deleted.
    bool boardAlive = false;
    auto* room = new TWatchedRoomWindow(&boardAlive);
    Windows()->SetScreen(room, true, 1);
    RunSeconds(2.0);
    // Stops the test if the board went back to the map: the room would then be deleted and the
    // next line would read freed memory.
    ASSERT_EQ(Windows()->GetTopScreen(), room);
    ASSERT_NE(room->GetBoard(), nullptr) << "the board is attached";
    StopApplication();
    EXPECT_TRUE(boardAlive);
    EXPECT_EQ(TBoardMahjong::Existing(), nullptr);
}

// In the starting position, -1 stands for no stage or no level chosen yet.
struct NextLevelCase {
    const char* name;
    int32_t stage;
    int32_t level;
    int32_t wantStage;
    int32_t wantLevel;
};

class NextLevelTest : public RoomWindowTest, public ::testing::WithParamInterface<NextLevelCase> {};

TEST_P(NextLevelTest, NextLevelMovesOnSavesAndStartsIt)
{
    const NextLevelCase& c = GetParam();
    StartGame();
    // There has to be a player, as the profile's file name is built from the current player's id.
    gSettings->AddUser("Ann");
    TTestRoomWindow* room = ShowRoom();
    ModeProgress_t& progress = GetCurrentModeProgress();
    progress.mCurrentStage = c.stage;
    progress.mCurrentLevel = c.level;
    const std::string profile = "user" + gSettings->GetCurrentUserIdText();
    // The text of the file before the move; only a difference afterwards shows that the step
    // itself saved.
    const std::string before = ReadUserFile(profile);

    // Called the way a board calls its listener, with itself as the argument.
    room->OnNextLevelRequested(&mBoard);
    EXPECT_EQ(progress.mCurrentStage, c.wantStage);
    EXPECT_EQ(progress.mCurrentLevel, c.wantLevel);
    EXPECT_NE(ReadUserFile(profile), before) << "the profile is saved";
    EXPECT_EQ(mBoard.Count("layout"), 2) << "laid out again for the new level";
    EXPECT_EQ(mBoard.Count("activate"), 1) << "still active";

    // Loading replaces the progress in memory, so the level checked next comes from the file and
    // not from the change just made.
    ASSERT_TRUE(gSettings->LoadCurrentUser());
    EXPECT_EQ(GetCurrentModeProgress().mCurrentLevel, c.wantLevel) << "what was saved";
}

// In each case the level goes up by one, and a stage of -1 becomes 0: from stage 1, level 2 to
// level 3; from no stage, level 0 to stage 0, level 1; from stage 0 without a level to level 0.
INSTANTIATE_TEST_SUITE_P(Cases, NextLevelTest,
                         ::testing::Values(NextLevelCase{"InTheStage", 1, 2, 1, 3},
                                           NextLevelCase{"NoStageYet", -1, 0, 0, 1},
                                           NextLevelCase{"NoLevelYet", 0, -1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
