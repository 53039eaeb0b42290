// A level on the board from its start to its end: painted to completion, timed out, replayed, left;
// what is recorded in the profile, the play statistics and the level-complete window.
#include "BoardTest.h"

#include "app/AppGlobals.h"
#include "app/File.h"
#include "app/Renderer.h"
#include "app/TBufferBin.h"
#include "app/TPlatform.h"
#include "app/TSettings.h"
#include "app/TUserInfo.h"
#include "puzzle/EffectGo.h"
#include "puzzle/TLevelCatalogue.h"
#include "puzzle/TRewardConnector.h"
#include "ui/TMyImage.h"
#include "ui/TMyTutorialWindow.h"
#include "ui/TMyWindowManager.h"
#include "ui/TSimpleTextImage.h"

namespace {
// 4 x 3: red on the left, blue on the right, a white (background) bottom row.
const std::vector<std::string> kTwoColours{"0011", "0011", "2222"};
// 2 x 2 of one colour: a single fill finishes it.
const std::vector<std::string> kOneColour{"00", "00"};

class BoardLevelTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        SavePicture("two.png", {kRed, kBlue, kWhite}, kTwoColours);
        for (const char* name : {"a.png", "b.png", "c.png"}) SavePicture(name, {kRed}, kOneColour);
    }
    // Stage 0 holds a and b, stage 1 holds c.
    void WriteFillStages()
    {
        WriteStages({Level("a.png") + Level("b.png"), Level("c.png")});
        MarkTipsSeen();
    }
    // A one-colour picture is finished by one fill, and the results are taken after its message.
    void CompleteByFill()
    {
        DoubleClickCell(0, 0);
        ASSERT_TRUE(mBoard->IsLevelDone()) << "the fill finishes the picture";
        Step(3.0f);
    }
    int PaintedCells() const { return mBoard->GetPaint().CountPainted(); }
};

TEST_F(BoardLevelTest, PaintingAPictureToTheEndRecordsItsResult)
{
    WriteStages({Level("two.png", 0, "maxerrors=\"2\"") + Level("a.png") + Level("b.png"), Level("c.png")});
    MarkTipsSeen();
    Open(0, 0);
    ASSERT_EQ(mBoard->GetState(), TBoardMahjong::kStatePlaying);
    ASSERT_EQ(mBoard->GetPaint().mColorCount, 2);
    EXPECT_TRUE(GetCurrentModeProgress().mFlags[ModeProgress_t::kFlagLevelInProgress]);
    EXPECT_TRUE(GetCurrentModeProgress().mFlags[ModeProgress_t::kFlagModeStarted])
        << "from now on the main menu's Play continues this player's game instead of resetting it";
    ASSERT_EQ(mBoard->GetErrorImages().size(), 3u);
    EXPECT_TRUE(mBoard->GetErrorImages()[1]->mVisible);
    EXPECT_FALSE(mBoard->GetErrorImages()[2]->mVisible) << "the level allows two mistakes";

    // One sweep paints every cell it passes, not only the one it ends on.
    Stroke({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_EQ(PaintedCells(), 4);
    EXPECT_TRUE(mBoard->GetColorTable().mItems[0].mComplete);
    EXPECT_EQ(mBoard->GetPaint().mSelectedColor, 1) << "the table moves on to the colour still to do";
    EXPECT_FALSE(mBoard->IsLevelDone());
    Step(0.5f);
    Stroke({{2, 0}, {3, 0}, {3, 1}, {2, 1}});
    ASSERT_TRUE(mBoard->IsLevelDone());
    EXPECT_FALSE(GetCurrentModeProgress().mFlags[ModeProgress_t::kFlagLevelInProgress]);
    EXPECT_EQ(mBoard->GetEffects3().GetCount(), 1u) << "the picture-complete message";
    const float timeAtEnd = mBoard->GetTimeUsed();
    EXPECT_NEAR(timeAtEnd, 0.5f, 0.02f);
    // Locks in a departure: the written board takes strokes while the message shows, and their
    // mistakes, counted after the picture was finished, would cost its stars.
    Stroke({{0, 0}, {1, 0}});
    EXPECT_EQ(mBoard->GetPaint().mMistakes, 0);
    EXPECT_EQ(SavedResult(0, 0).mBestScore, 100) << "paid the moment the picture is complete, before the window";
    EXPECT_EQ(SavedResult(0, 0).mBestStars, 2);

    // The window opens once the message has faded, about 2.5 s later; the clock stood still.
    Step(2.3f);
    EXPECT_TRUE(mScreens.mCalls.empty());
    Step(0.4f);
    ASSERT_EQ(mScreens.mCalls, std::vector<std::string>{"levelcomplete"});
    EXPECT_EQ(mBoard->GetTimeUsed(), timeAtEnd);
    EXPECT_EQ(mScreens.mResult.mCompleted, 1);
    EXPECT_EQ(mScreens.mResult.mScore, 100);
    EXPECT_EQ(mScreens.mResult.mStars, 2) << "complete, and without a mistake";
    EXPECT_EQ(mScreens.mResult.mNewBestScore, 1);
    EXPECT_EQ(mScreens.mResult.mLevelTitle, "two");
    EXPECT_EQ(mScreens.mResult.mTimeSeconds, 0);
    EXPECT_EQ(mScreens.mStats.mMistakes, 0);
    EXPECT_FALSE(mScreens.mNextDisabled);
    EXPECT_TRUE(mScreens.mNewReward) << "the 100-point reward";
    EXPECT_EQ(mBoard->mPauseCount, 1) << "the window pauses the board";

    // What the saved profile holds, read back from its bytes.
    const LevelProgress_t saved = SavedResult(0, 0);
    EXPECT_EQ(saved.mBestScore, 100);
    EXPECT_EQ(saved.mBestStars, 2);
    TUserInfo reloaded;
    ASSERT_TRUE(reloaded.Load("user:user1"));
    EXPECT_EQ(reloaded.GetModeProgress(0).mScoreTotal, 100);
    EXPECT_EQ(reloaded.GetModeProgress(0).mCurrentLevel, 0) << "more levels follow in this stage";

    EXPECT_EQ(gRewardStats.mStarredLevels, 1);
    EXPECT_EQ(gRewardStats.mThreeStarLevels, 0);
    EXPECT_EQ(gRewardStats.mNoHintLevels, 1);
    EXPECT_EQ(gRewardStats.mNoShuffleLevels, 1);
    EXPECT_EQ(gRewardStats.mLastScore, 100);
    EXPECT_EQ(gRewardStats.mTotalScore, 100);
}

TEST_F(BoardLevelTest, MistakesCostStarsAndABetterScoreIsKept)
{
    WriteStages({Level("two.png") + Level("a.png")});
    MarkTipsSeen();
    TUserInfo* user = GetUserInfo();
    LevelProgress_t* stored = FindLevelResult(*user, 0, 0, 0);
    ASSERT_NE(stored, nullptr);
    stored->mBestScore = 300;
    stored->mBestStars = 2;
    Open(0, 0);
    // A red cell painted blue first, then right.
    ClickSwatch(1);
    ASSERT_EQ(mBoard->GetPaint().mSelectedColor, 1);
    ClickCell(0, 0);
    ClickSwatch(0);
    Stroke({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    Stroke({{2, 0}, {3, 0}, {3, 1}, {2, 1}});
    Step(3.0f);
    ASSERT_EQ(mScreens.mCalls, std::vector<std::string>{"levelcomplete"});
    EXPECT_EQ(mScreens.mStats.mMistakes, 1);
    EXPECT_EQ(mScreens.mResult.mStars, 1);
    EXPECT_EQ(mScreens.mResult.mNewBestScore, 0);
    EXPECT_EQ(SavedResult(0, 0).mBestScore, 300);
    EXPECT_EQ(SavedResult(0, 0).mBestStars, 2);
    EXPECT_EQ(gRewardStats.mStarredLevels, 0) << "the level had its star already";
}

struct ScoreCase {
    const char* name;
    int layType;
    const char* gameTypeKey;
    int score;
};

class BoardScoreTest : public BoardLevelTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(BoardScoreTest, ScoresByGameType)
{
    const ScoreCase& c = GetParam();
    WriteStages({Level("a.png", c.layType) + Level("b.png")});
    MarkTipsSeen();
    Open(0, 0);
    EXPECT_EQ(mBoard->GetGameTypeLabel()->mTextKey, c.gameTypeKey);
    EXPECT_FALSE(mBoard->GetGameTypeLabel()->mVisible);
    CompleteByFill();
    ASSERT_EQ(mScreens.mCalls, std::vector<std::string>{"levelcomplete"});
    EXPECT_EQ(mScreens.mResult.mScore, c.score);
    EXPECT_EQ(mScreens.mResult.mGameType, c.layType);
    EXPECT_EQ(GetCurrentModeProgress().mScoreTotal, c.score);
    EXPECT_TRUE(mBoard->GetGameTypeLabel()->mTextKey.empty()) << "cleared at the end of the level";
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardScoreTest,
                         ::testing::Values(ScoreCase{"one colour", 0, "GameOneColor", 100},
                                           ScoreCase{"three colours", 11, "GameThreeColor", 100},
                                           ScoreCase{"bricks", 13, "GameLego", 100},
                                           ScoreCase{"unnamed type", 9, "", 100},
                                           ScoreCase{"type 21 scores nothing", 21, "", 0}),
                         [](const auto& info) { return SanitizeName(info.param.name); });

// The level-complete window's answers.
struct AnswerCase {
    const char* name;
    int stage;
    int level;
    int result;
    std::vector<std::string> calls;  // after "levelcomplete"
    bool nextDisabled;
    int playingStage;  // -1: nothing is playing afterwards
    int playingLevel;
};

class BoardAnswerTest : public BoardLevelTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(BoardAnswerTest, LevelCompleteAnswer)
{
    const AnswerCase& c = GetParam();
    WriteFillStages();
    Open(c.stage, c.level);
    CompleteByFill();
    ASSERT_EQ(mScreens.mCalls, std::vector<std::string>{"levelcomplete"});
    EXPECT_EQ(mScreens.mNextDisabled, c.nextDisabled);
    const std::string progressFile = mBoard->GetPaint().GetProgressFile();
    ASSERT_TRUE(FileExists(progressFile));

    mScreens.mWindow->Close(c.result);
    Step(0.1f);
    EXPECT_EQ(FindWindow(LevelCompleteIds::kWindowId), nullptr);
    std::vector<std::string> calls{"levelcomplete"};
    calls.insert(calls.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(mScreens.mCalls, calls);
    EXPECT_FALSE(mBoard->IsCompleteWindowOpen());
    if (c.playingStage < 0) {
        EXPECT_EQ(mBoard->GetState(), TBoardMahjong::kStateIdle);
        return;
    }
    EXPECT_EQ(mBoard->GetState(), TBoardMahjong::kStatePlaying);
    EXPECT_EQ(mBoard->GetStageIndex(), c.playingStage);
    EXPECT_EQ(mBoard->GetLevelIndex(), c.playingLevel);
    EXPECT_EQ(mBoard->mPauseCount, 0);
    EXPECT_EQ(PaintedCells(), 0) << "a fresh picture";
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardAnswerTest,
                         ::testing::Values(AnswerCase{"replay", 0, 0, 1, {}, false, 0, 0},
                                           AnswerCase{"replay after the stage's last level", 0, 1, 1, {}, false, 0, 1},
                                           AnswerCase{"main menu", 0, 0, 2, {"menu"}, false, -1, -1},
                                           AnswerCase{"next level of the stage", 0, 0, 3, {}, false, 0, 1},
                                           AnswerCase{"next after the last stage", 1, 0, 3, {"map"}, true, -1, -1}),
                         [](const auto& info) { return SanitizeName(info.param.name); });

TEST_F(BoardLevelTest, NextLevelIsAskedOfTheHostingWindow)
{
    WriteFillStages();
    Open(0, 0);
    CompleteByFill();
    mScreens.mWindow->Close(3);
    Step(0.1f);
    EXPECT_EQ(mRoom->mNextRequests, 1);
    EXPECT_EQ(GetCurrentModeProgress().mCurrentLevel, 1);
}

// After the first stage's last level the player goes back to a level of it that has no star yet.
struct RedirectCase {
    const char* name;
    bool firstLevelStarred;
    int stage;
    int level;
};

class BoardRedirectTest : public BoardLevelTest, public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(BoardRedirectTest, FinishingTheFirstStage)
{
    const RedirectCase& c = GetParam();
    WriteFillStages();
    if (c.firstLevelStarred) {
        LevelProgress_t* first = FindLevelResult(*GetUserInfo(), 0, 0, 0);
        ASSERT_NE(first, nullptr);
        first->mBestScore = 100;
        first->mBestStars = 1;
    }
    Open(0, 1);
    CompleteByFill();
    ASSERT_FALSE(mScreens.mNextDisabled);
    EXPECT_EQ(GetCurrentModeProgress().mCurrentStage, 1) << "the profile moved on to the next stage";
    mScreens.mWindow->Close(3);
    Step(0.1f);
    EXPECT_EQ(mScreens.mCalls, (std::vector<std::string>{"levelcomplete", "map"}));
    EXPECT_EQ(GetCurrentModeProgress().mCurrentStage, c.stage);
    EXPECT_EQ(GetCurrentModeProgress().mCurrentLevel, c.level);
    TUserInfo saved;
    ASSERT_TRUE(saved.Load("user:user1"));
    EXPECT_EQ(saved.GetModeProgress(0).mCurrentStage, c.stage);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardRedirectTest,
                         ::testing::Values(RedirectCase{"back to the unstarred level", false, 0, 0},
                                           RedirectCase{"first stage done", true, 1, -1}),
                         [](const auto& info) { return SanitizeName(info.param.name); });

// Locks a departure: a level whose time ran out takes no strokes and cannot complete before it restarts.
TEST_F(BoardLevelTest, RunningOutOfTimeRestartsTheLevelWithItsPaintKept)
{
    WriteStages({Level("two.png")});
    MarkTipsSeen();
    TBasePaintByNumberSettings& preset = GetUserInfo()->GetPreset();
    preset.mUseTimer = 1;
    preset.mSecsPerOneCell = 0.25f;  // 3 rows x 4 cells: 3 seconds
    Open(0, 0);
    EXPECT_FLOAT_EQ(mBoard->GetStats().mTimeLimit, 3.0f);
    ClickCell(0, 0);
    ASSERT_EQ(PaintedCells(), 1);
    Step(2.9f);
    EXPECT_FALSE(mBoard->IsTimedOut());
    EXPECT_TRUE(mBoard->GetTimerLabel()->mVisible);
    Step(0.2f);
    ASSERT_TRUE(mBoard->IsTimedOut());
    EXPECT_EQ(mBoard->GetEffects3().GetCount(), 1u) << "the time-over message";
    EXPECT_EQ(mBoard->GetTimerLabel()->mText, L"0 : 00");

    // Nothing can be painted any more, and the picture cannot be finished now.
    Stroke({{1, 0}, {1, 1}, {0, 1}});
    EXPECT_EQ(PaintedCells(), 1);
    Step(2.6f);
    TMyWindow* box = FindWindow(TBoardMahjong::kTimeOverBoxId);
    ASSERT_NE(box, nullptr) << "the time-over message box";
    EXPECT_EQ(mBoard->mPauseCount, 1);
    EXPECT_EQ(mBoard->GetEffects3().GetCount(), 0u);

    ClickChild(box, "ok");
    Step(0.1f);
    EXPECT_EQ(FindWindow(TBoardMahjong::kTimeOverBoxId), nullptr);
    EXPECT_EQ(mBoard->GetState(), TBoardMahjong::kStatePlaying);
    EXPECT_FALSE(mBoard->IsTimedOut());
    EXPECT_EQ(mBoard->mPauseCount, 0);
    EXPECT_EQ(PaintedCells(), 1) << "the painted cell stays";
    EXPECT_NEAR(mBoard->GetTimer().mSeconds, 3.0f, 0.1f);
    EXPECT_TRUE(mScreens.mCalls.empty()) << "no level-complete window";
    Stroke({{1, 0}, {1, 1}, {0, 1}});
    EXPECT_EQ(PaintedCells(), 4) << "playing again";
}

// Both messages stand in the middle of the screen, which the shipped picture view holds.
class BoardMessageTest : public BoardLevelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BoardMessageTest, StandsInTheMiddleOfTheScreen)
{
    const bool timeOut = GetParam();
    WriteFillStages();
    GetUserInfo()->GetPreset().mUseTimer = timeOut ? 1 : 0;
    GetUserInfo()->GetPreset().mSecsPerOneCell = 0.25f;
    Open(0, 0);
    if (timeOut)
        Step(2.0f);
    else
        DoubleClickCell(0, 0);
    ASSERT_TRUE(timeOut ? mBoard->IsTimedOut() : mBoard->IsLevelDone());
    ASSERT_EQ(mBoard->GetEffects3().GetCount(), 1u);
    const auto* message = dynamic_cast<const EffectGo*>(mBoard->GetEffects3().GetEntries().front().mObject);
    ASSERT_NE(message, nullptr);
    EXPECT_FLOAT_EQ(message->mX, static_cast<float>(GetScreenWidth() / 2));
    EXPECT_FLOAT_EQ(message->mY, static_cast<float>(GetScreenHeight() / 2));
}

INSTANTIATE_TEST_SUITE_P(TimeOverAndPictureComplete, BoardMessageTest, ::testing::Bool());

// Full screen on a display of another size the layout is scaled to it, and every frame of the board
// covers the whole display, to its last column and row: the picture is drawn in a local frame, and
// coming back from it must not narrow what the next frame can reach.
struct OutputSize {
    int outputW, outputH;
};

using BoardOutputTest = OutputSizedTest<BoardLevelTest, OutputSize>;

TEST_P(BoardOutputTest, EveryFrameFillsTheWholeDisplay)
{
    const OutputSize size = GetParam();
    ScaleToTheOutput();
    WriteFillStages();
    Open(0, 0);
    Step(1.0f);
    SDL_Renderer* renderer = gRenderer->renderer;
    for (int frame = 0; frame < 3; ++frame) {  // as the frame loop draws them
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        ScaleToTheOutput();
        TMyWindowManager::Instance()->Draw();
    }
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    EXPECT_EQ(CountUnpaintedEdgePixels(ReadFrame(), [](uint32_t rgb) { return rgb == 0u; }), 0)
        << "pixels of the last column and row left black at " << size.outputW << "x" << size.outputH;
}

INSTANTIATE_TEST_SUITE_P(Displays, BoardOutputTest, ::testing::Values(OutputSize{1024, 768}, OutputSize{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.outputW) + "x" + std::to_string(info.param.outputH);
                         });

TEST_F(BoardLevelTest, WithoutTheTimerTheCountdownNeverEndsTheLevel)
{
    WriteStages({Level("two.png")});
    MarkTipsSeen();
    GetUserInfo()->GetPreset().mSecsPerOneCell = 0.25f;
    Open(0, 0);
    Step(4.0f);
    EXPECT_LT(mBoard->GetTimer().mSeconds, 0.0f) << "it runs in the background";
    EXPECT_FALSE(mBoard->IsTimedOut());
    EXPECT_FALSE(mBoard->GetTimerLabel()->mVisible);
    ClickCell(0, 0);
    EXPECT_EQ(PaintedCells(), 1);
}

TEST_F(BoardLevelTest, APictureThatDoesNotLoadSendsThePlayerBackToTheMap)
{
    WriteStages({Level("missing.png")});
    MarkTipsSeen();
    Open(0, 0);
    EXPECT_EQ(mScreens.mCalls, std::vector<std::string>{"map"});
    EXPECT_EQ(mBoard->GetState(), TBoardMahjong::kStateIdle);
    Step(0.5f);
    ClickCell(0, 0);
    EXPECT_EQ(mBoard->GetPaint().CountPainted(), 0);
}

// Locks in a departure: the written results close the tip window whatever it shows, so an idle one
// flew out with its "flywindow" sound over the level-complete window.
TEST_F(BoardLevelTest, TheResultsFlyNoIdleTipWindowOut)
{
    WriteFillStages();
    Open(0, 0);
    TMyTutorialWindow* tip = TMyTutorialWindow::Instance();
    ASSERT_FALSE(tip->IsShowingTip());
    CompleteByFill();
    ASSERT_EQ(mScreens.mCalls, std::vector<std::string>{"levelcomplete"});
    EXPECT_NE(tip->GetFlyState(), TFlyWindow::kFlyingOut);
}

// Locks a departure: a picture opened complete pays nothing and does not move the player on, where
// the written start completes it and takes the results again (its score added to the total each time).
TEST_F(BoardLevelTest, APictureFinishedBeforeCompletesWithoutAwardsAgain)
{
    WriteFillStages();
    TUserInfo* user = GetUserInfo();
    LevelProgress_t* stored = FindLevelResult(*user, 0, 1, 0);
    ASSERT_NE(stored, nullptr);
    stored->mBestScore = 100;
    stored->mBestStars = 1;
    GetCurrentModeProgress().mScoreTotal = 500;
    // The progress file of b, every cell painted.
    TBufferBin progress;
    progress.WriteInt32(0);
    for (int i = 0; i < 4; ++i) progress.WriteByte(0);
    ASSERT_TRUE(progress.Save("user:1/b.dat", false, 0));

    Open(0, 1);
    EXPECT_TRUE(mBoard->IsLevelDone()) << "complete at once";
    Step(3.0f);
    ASSERT_EQ(mScreens.mCalls, std::vector<std::string>{"levelcomplete"});
    EXPECT_EQ(mScreens.mResult.mScore, 100);
    EXPECT_EQ(mScreens.mResult.mStars, 1);
    EXPECT_EQ(mScreens.mResult.mNewBestScore, 0);
    EXPECT_FALSE(mScreens.mNewReward);
    const ModeProgress_t& mode = GetCurrentModeProgress();
    EXPECT_EQ(mode.mScoreTotal, 500);
    EXPECT_EQ(mode.mCurrentStage, 0) << "the player does not move on twice";
    EXPECT_EQ(mode.mCurrentLevel, 1);
    EXPECT_EQ(gRewardStats.mStarredLevels, 0);
    EXPECT_EQ(gRewardStats.mNoHintLevels, 0);

    // Replaying it is the way to paint it again.
    mScreens.mWindow->Close(1);
    Step(0.1f);
    EXPECT_FALSE(FileExists("user:1/b.dat"));
    EXPECT_EQ(mBoard->GetState(), TBoardMahjong::kStatePlaying);
    EXPECT_FALSE(mBoard->IsLevelDone());
}

// The in-game menu's answers.
struct MenuCase {
    const char* name;
    int result;
    std::vector<std::string> calls;  // after "gamemenu"
    bool restarted;
};

class BoardMenuTest : public BoardLevelTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(BoardMenuTest, GameMenuAnswer)
{
    const MenuCase& c = GetParam();
    WriteStages({Level("two.png")});
    MarkTipsSeen();
    Open(0, 0);
    ClickCell(0, 0);
    Click(board_layout::kMenuX + 20, board_layout::kMenuY + 20);
    ASSERT_EQ(mScreens.mCalls, std::vector<std::string>{"gamemenu"});
    EXPECT_EQ(mBoard->mPauseCount, 1);
    EXPECT_TRUE(mBoard->GetTimer().mStopped);
    const std::string progressFile = mBoard->GetPaint().GetProgressFile();

    mScreens.mWindow->Close(c.result);
    Step(0.1f);
    std::vector<std::string> calls{"gamemenu"};
    calls.insert(calls.end(), c.calls.begin(), c.calls.end());
    EXPECT_EQ(mScreens.mCalls, calls);
    EXPECT_EQ(mBoard->mPauseCount, 0);
    EXPECT_EQ(FileExists(progressFile), !c.restarted);
    EXPECT_EQ(PaintedCells(), c.restarted ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardMenuTest,
                         ::testing::Values(MenuCase{"play again", 5, {}, true},
                                           MenuCase{"main menu", 3, {"menu"}, false},
                                           MenuCase{"stage map", 9, {"map"}, false},
                                           MenuCase{"continue", 1, {}, false}),
                         [](const auto& info) { return SanitizeName(info.param.name); });

TEST_F(BoardLevelTest, ButtonsAreIgnoredWhileTheGameMenuIsOpen)
{
    WriteStages({Level("two.png")});
    MarkTipsSeen();
    Open(0, 0);
    Click(board_layout::kMenuX + 20, board_layout::kMenuY + 20);
    ASSERT_NE(FindWindow(GameMenuIds::kWindowId), nullptr);
    // The menu's own popup takes the input; a click that still reached the board is refused.
    mBoard->OnButtonClick(4, mRoom, 0, mBoard->GetMenuButton());
    EXPECT_EQ(mScreens.mCalls, std::vector<std::string>{"gamemenu"});
}
TEST_F(BoardLevelTest, APlayerWithoutACurrentLevelStartsAtTheFirst)
{
    WriteFillStages();
    Open(0, -1);
    EXPECT_EQ(mBoard->GetState(), TBoardMahjong::kStatePlaying);
    EXPECT_EQ(mBoard->GetLevelIndex(), 0);
    EXPECT_TRUE(mScreens.mCalls.empty());
}

// Locks a departure: "Play again" after completion restarts the picture played, where the written
// answer deletes its progress and starts the level the profile has moved on to.
TEST_F(BoardLevelTest, PlayingAgainRightAfterAStagesLastPictureReplaysThatPicture)
{
    WriteFillStages();
    Open(0, 1);
    DoubleClickCell(0, 0);
    ASSERT_TRUE(mBoard->IsLevelDone());
    ASSERT_EQ(GetCurrentModeProgress().mCurrentLevel, -1) << "the profile has moved on to the next stage";
    // The game menu, opened while the picture-complete message still shows.
    Click(board_layout::kMenuX + 20, board_layout::kMenuY + 20);
    ASSERT_NE(mScreens.mWindow, nullptr);
    mScreens.mWindow->Close(5);
    Step(0.1f);
    EXPECT_EQ(mBoard->GetState(), TBoardMahjong::kStatePlaying);
    EXPECT_EQ(mBoard->GetStageIndex(), 0);
    EXPECT_EQ(mBoard->GetLevelIndex(), 1);
    EXPECT_EQ(PaintedCells(), 0);
}
}  // namespace
