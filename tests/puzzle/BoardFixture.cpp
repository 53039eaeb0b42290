/*
 * Runs the real board inside a small host window and replaces the screens it would open with
 * recorders. A test writes its stages after the set-up and then opens a level. The room becomes
 * the window manager's screen, attaches itself to the board when shown, and from then on passes on
 * updates, drawing, pausing and mouse events. Input events and frames both enter at the window
 * manager, so they reach the board through the room. mRoom and mBoard are filled in by Open, so
 * the helpers that aim at cells or swatches need a level opened first.
 */
#include "BoardTest.h"
#include "PaintCellPoint.h"
#include "TGameStartTest.h"
#include "app/StringHelpers.h"
#include "app/TSettings.h"
#include "app/TUserInfo.h"
#include "app/XmlHelpers.h"
#include "media/TSoundManager.h"
#include "puzzle/TLevelCatalogue.h"
#include "puzzle/TMosaicStar.h"
#include "puzzle/TReward.h"
#include "puzzle/TRewardConnector.h"
#include "ui/TMyButton.h"
#include "ui/TMyTutorialWindow.h"
#include "ui/TMyWindowManager.h"
#include "ui/layout/TUIInfoHolder.h"

namespace {
// Every control of the board, around a 520 x 390 view; a colour table one swatch row high, so that
// five colours make two pages.
const char* const kLayout = R"(<layout>
  <style name="btn" type="button" image="textures/gui/testbutton" states="4" font="default" flags="0"/>
  <object name="board" type="window" x="683" y="384"/>
  <object name="paintview" type="rect" x="0" y="0" w="520" h="390"/>
  <object name="colortable" type="rect" x="560" y="40" w="200" h="50" halign="-10" valign="-10"/>
  <object name="offsettable" type="rect" x="560" y="300"/>
  <object name="imageback" type="image" image="textures/gui/testframe" x="0" y="0"/>
  <object name="menubtn" type="button" style="btn" x="800" y="10" text="board_menu"/>
  <object name="rescalebtn" type="button" style="btn" x="800" y="60"/>
  <object name="colorupbtn" type="button" style="btn" x="800" y="110"/>
  <object name="colordownbtn" type="button" style="btn" x="800" y="160"/>
  <object name="fillrechargebtn" type="button" style="btn" x="800" y="210"/>
  <object name="GameTypeLbl" type="imagetext" rect="560.100.200.30" font="default"/>
  <object name="TimerValueLbl" type="imagetext" rect="560.140.200.30" font="default"/>
  <object name="scalesld" type="slider" image="textures/gui/testtrack" tumb="textures/gui/testthumb" x="560" y="200"
          xoffset="10"/>
  <object name="fillcolorsld" type="slider" image="textures/gui/testtrack" tumb="textures/gui/testthumb" x="560"
          y="240" xoffset="10"/>
  <object name="imageerror1" type="image" image="textures/gui/testerror" x="560" y="400"/>
  <object name="imageerror2" type="image" image="textures/gui/testerror" x="600" y="400"/>
  <object name="imageerror3" type="image" image="textures/gui/testerror" x="640" y="400"/>
  <object name="TipMoveToPaint" type="tutorial" statestr="TipMoveToPaint" x="683" y="600" text1="TipMoveToPaint"/>
  <object name="TipChangeColor" type="tutorial" statestr="TipChangeColor" x="683" y="600" text1="TipChangeColor"/>
</layout>)";

// A fly window that rests at once and leaves at once, standing in for a screen's popup.
const char* const kStandIn = R"(<layout>
  <object name="window" type="flywindow" w="300" h="200" x1="683" y1="384" x2="683" y2="384" x="683" y="384"
          time="0" stay="-1"/>
</layout>)";

// The time-out message box: resting at once in the middle, its button id 1.
const char* const kMessageBox = R"(<layout>
  <object name="window" type="flywindow" w="400" h="200" x1="683" y1="384" x2="683" y2="384" x="683" y="384"
          time="0" stay="-1"/>
  <object name="mess" type="imagetext" rect="20.20.360.100" font="default"/>
  <object name="ok" type="button" image="textures/gui/testbutton" states="4" id="1" x="150" y="140"/>
</layout>)";
}  // namespace

// The name is that of the window object in kLayout, which SetUp has loaded before Open makes a
// room.
TTestRoom::TTestRoom() : TClassicWindow(InfoName_t{"board"}) {}

void TTestRoom::OnShow()
{
    TClassicWindow::OnShow();
    // mAttached is set only after Attach returns, so a pause that arrives while the level is still
    // starting is not passed on to the board.
    TBoardMahjong::Instance()->Attach(this);
    mAttached = true;
}

void TTestRoom::OnHide()
{
    TClassicWindow::OnHide();
    // Existing() can give null, and a board that is already gone needs no detaching.
    if (mAttached)
        if (TBoardMahjong* board = TBoardMahjong::Existing()) board->Detach();
    mAttached = false;
}

// While attached, the result is mFinished and the base window's own result is dropped; without a
// board the base decides.
bool TTestRoom::Update(float dt)
{
    TBoardMahjong* board = TBoardMahjong::Existing();
    if (!board || !mAttached) return TClassicWindow::Update(dt);
    board->Update(dt);
    // Asked after the board's update, so a pause that begins in this very frame already holds the
    // window's controls still.
    if (!board->IsPaused()) TClassicWindow::Update(dt);
    return mFinished;
}

void TTestRoom::DrawSelf()
{
    // The window goes first, so the board's picture lands on top of its background.
    TClassicWindow::DrawSelf();
    if (mAttached) TBoardMahjong::Instance()->Draw();
}

void TTestRoom::DrawOverlay()
{
    if (mAttached) TBoardMahjong::Instance()->DrawOverlay();
}

// Like the other mouse handlers below, this hands the event to the board alone: the base handler
// is not called, and an unattached room swallows the event.
void TTestRoom::OnMouseDown(MouseEvent_t* event)
{
    if (mAttached) TBoardMahjong::Instance()->OnMouseDown(event);
}

void TTestRoom::OnMouseUp(MouseEvent_t* event)
{
    if (mAttached) TBoardMahjong::Instance()->OnMouseUp(event);
}

void TTestRoom::OnMouseMove(MouseEvent_t* event)
{
    if (mAttached) TBoardMahjong::Instance()->OnMouseMove(event);
}

void TTestRoom::OnMouseDrag(MouseEvent_t* event)
{
    if (mAttached) TBoardMahjong::Instance()->OnMouseDrag(event);
}

void TTestRoom::OnMouseWheel(MouseEvent_t* event)
{
    if (mAttached) TBoardMahjong::Instance()->OnMouseWheel(event);
}

void TTestRoom::OnDoubleClick(MouseEvent_t* event)
{
    if (mAttached) TBoardMahjong::Instance()->OnDoubleClick(event);
}

void TTestRoom::SetPaused(bool paused)
{
    TClassicWindow::SetPaused(paused);
    if (mAttached) TBoardMahjong::Instance()->SetPaused(paused);
}

// Stands in for the game screen's step to the next level. A player without a position, stage -1
// and level -1, arrives at stage 0, level 0; one at level 0 goes on to level 1. There is no check
// against the end of the stage.
void TTestRoom::OnNextLevelRequested(TGameBase* board)
{
    ++mNextRequests;
    ModeProgress_t& progress = GetCurrentModeProgress();
    if (progress.mCurrentStage == -1) progress.mCurrentStage = 0;
    ++progress.mCurrentLevel;
    // Saved before attaching, so the stored profile already names the level that Attach is about
    // to start.
    gSettings->SaveCurrentUser();
    // The same room attaches again without being hidden and shown, so mAttached stays true
    // throughout.
    board->Attach(this);
}

// Records the call and opens a bare popup under the real menu's id, by which FindWindow finds it.
// A test answers by calling Close on mWindow with a result code, which goes to the board as the
// listener.
void TRecordingScreens::ShowGameMenu(TFlyWindowListener* listener)
{
    mCalls.push_back("gamemenu");
    mWindow = new TFlyWindow(listener, true, "ui/standin.xml");
    mWindow->mId = GameMenuIds::kWindowId;
    TMyWindowManager::Instance()->AddPopup(mWindow, 0.0f);
}

void TRecordingScreens::ShowLevelComplete(LevelResult_t* result, TLevelInfoMosaic*, StarStats_t* stats,
                                          TFlyWindowListener* listener, bool nextDisabled, bool newReward)
{
    mCalls.push_back("levelcomplete");
    // Copies, so a test can still read the figures after the board has gone on to another level.
    // Both pointers must be valid.
    mResult = *result;
    mStats = *stats;
    mNextDisabled = nextDisabled;
    mNewReward = newReward;
    mWindow = new TFlyWindow(listener, true, "ui/standin.xml");
    mWindow->mId = LevelCompleteIds::kWindowId;
    TMyWindowManager::Instance()->AddPopup(mWindow, 0.0f);
}

void BoardTest::SetUp()
{
    PaintTest::SetUp();
    // Switched off before anything here can need sound; TearDown switches it back on only once the
    // sound manager is destroyed.
    TSoundManager::SetAudioThreadEnabled(false);
    // Four states of 40 x 40, one above the other: 160 / 4.
    SaveSolidPng("textures/gui/testbutton.png", 40, 160, 0xFF808080u);
    SaveSolidPng("textures/gui/testtrack.png", 120, 20, 0xFF404040u);
    SaveSolidPng("textures/gui/testthumb.png", 20, 20, 0xFFFFFFFFu);
    SaveSolidPng("textures/gui/testerror.png", 20, 20, 0xFFFF0000u);
    // Alpha zero, so the frame image hides nothing of the board.
    SaveSolidPng("textures/gui/testframe.png", 8, 8, 0x00000000u);
    WriteAssetFile("ui/standin.xml", kStandIn);
    WriteAssetFile("ui/mbok.xml", kMessageBox);
    WriteAssetFile("ui/board.xml", kLayout);
    gInterfaceInfoHolder.Clear();
    gInterfaceInfoHolder.Load(LoadXmlFile("ui/board.xml"));

    WriteAssetFile("rewards.xml",
                   R"(<rewards><reward type="scores" value="100" hint="r1" hintcomplete="r1done"/></rewards>)");
    // One picture worth 100 points is enough to earn this reward, which is how a single level can
    // report a new one.
    LoadRewards("rewards.xml");
    CreateMosaicStars();
    gRewardStats = TRewardConnector();

    gSettings = CreateSettings("mysettings");
    // The first user's profile is stored as user:user1, the name SavedResult reads back.
    gSettings->AddUser("Ann");
    // Set before any level opens, so the board's requests for other screens end up in mScreens.
    SetBoardScreens(&mScreens);
}

void BoardTest::TearDown()
{
    if (TMyWindowManager* manager = TMyWindowManager::Existing()) {
        // The room goes first, as the game screen does when it is hidden: the board lets go of it.
        if (mRoom && manager->IsRegistered(mRoom)) {
            // Hiding runs OnHide, which detaches the board while both still exist. The room is
            // then taken from the manager and deleted here, so the manager's own destruction does
            // not meet it.
            mRoom->Hide();
            manager->RemoveWindow(mRoom);
            delete mRoom;
        }
        mRoom = nullptr;
        TMyTutorialWindow::Destroy();
        TMyWindowManager::Destroy();
    }
    // The board goes before its recorder is unset and before the catalogue, the settings and the
    // sound manager are destroyed.
    TBoardMahjong::Destroy();
    SetBoardScreens(nullptr);
    FreeMosaicStars();
    FreeRewards();
    TLevelCatalogue::Destroy();
    DestroySettings();
    DestroySoundManager();
    TSoundManager::SetAudioThreadEnabled(true);
    gInterfaceInfoHolder.Clear();
    gRewardStats = TRewardConnector();
    PaintTest::TearDown();
}

// Each string is the inside of one stage element, so {a + b, c} makes stage 0 with two levels and
// stage 1 with one. The profile is reset here, so stored scores and timer presets must be set
// after this call.
void BoardTest::WriteStages(const std::vector<std::string>& stages)
{
    std::string body = "<?xml version=\"1.0\"?>\n<root><stages folder=\"\">";
    for (const std::string& stage : stages) body += "<stage>" + stage + "</stage>";
    body += "</stages></root>";
    WriteAssetFile("stages.xml", body);
    TLevelCatalogue::Instance()->LoadStages("stages.xml");
    // The profile sizes its results to the catalogue; the player has chosen the casual difficulty.
    GetUserInfo()->Reset();
    GetUserInfo()->mDifficultyMode = 0;
}

// Two stars can be won: one for completing, one for doing so without a mistake. The extra text
// goes into the tag as it is, so it must be well-formed attributes such as maxerrors="2".
std::string BoardTest::Level(const std::string& file, int layType, const std::string& extra)
{
    return FormatString("<level filename=\"%s\" laytype=\"%d\" stars=\"complete,0error\" %s/>", file.c_str(), layType,
                        extra.c_str());
}

// The leading :: picks the free function; without it the method would call itself without end.
void BoardTest::MarkTipsSeen()
{
    ::MarkTipsSeen();
}

// The position is written first because showing the room starts the level it names. The board is
// looked up last, since attaching is what brings it into being.
void BoardTest::Open(int stage, int level)
{
    ModeProgress_t& progress = GetCurrentModeProgress();
    progress.mCurrentStage = stage;
    progress.mCurrentLevel = level;
    mRoom = new TTestRoom();
    TMyWindowManager::Instance()->SetScreen(mRoom, false, 0);
    mBoard = TBoardMahjong::Existing();
}

void BoardTest::Step(float seconds)
{
    // Rounds to the nearest whole frame, so a quotient such as 29.999 still runs 30 frames; less
    // than half a frame runs none.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) TMyWindowManager::Instance()->Update(kFrame);
}

void BoardTest::Send(int type, int value, int x, int y)
{
    InputEvent_t event;
    event.mType = type;
    event.mValue = value;
    event.mX = x;
    event.mY = y;
    TMyWindowManager::Instance()->HandleEvent(&event);
}

SDL_Point BoardTest::CellPoint(int column, int row) const
{
    return PaintCellPoint(mBoard->GetPaint(), column, row);
}

void BoardTest::ClickCell(int column, int row)
{
    const SDL_Point p = CellPoint(column, row);
    Click(p.x, p.y);
}

// One press, a drag to every listed cell in turn and one release at the last. Each point is worked
// out just before it is used, so it follows the picture if the view moves during the stroke.
void BoardTest::Stroke(const std::vector<std::pair<int, int>>& cells)
{
    if (cells.empty()) return;
    SDL_Point p = CellPoint(cells[0].first, cells[0].second);
    Press(p.x, p.y);
    for (const auto& [column, row] : cells) {
        p = CellPoint(column, row);
        DragTo(p.x, p.y);
    }
    Release(p.x, p.y);
}

void BoardTest::DoubleClickCell(int column, int row)
{
    const SDL_Point p = CellPoint(column, row);
    // The second press of a double click; its release arrives as the double click itself.
    Press(p.x, p.y);
    Send(kInputDoubleClick, 1, p.x, p.y);
}

// Aims at the table's single visible row: with four columns, index 5 lands on column 1. A swatch
// on a later page is hit only if that page is showing.
void BoardTest::ClickSwatch(int index)
{
    const TColorsTableGrid& table = mBoard->GetColorTable();
    const int x = board_layout::kTableX + (index % table.mColumns) * (table.mItemWidth + table.mSpacingX);
    Click(x + table.mItemWidth / 2, board_layout::kTableY + table.mItemHeight / 2);
}

void BoardTest::Wheel(int step, int x, int y)
{
    // The pointer is moved there first, so the wheel turns over the place it is meant for.
    MoveTo(x, y);
    Send(kInputWheel, step, x, y);
}

// A failed ASSERT leaves only this helper; the calling test runs on.
void BoardTest::ClickChild(TMyWindow* window, const std::string& name)
{
    ASSERT_NE(window, nullptr);
    TMyWindow* child = window->FindChild(name);
    ASSERT_NE(child, nullptr) << name;
    int x = 0, y = 0;
    child->GetAbsolutePosition(x, y);
    Click(x + child->mWidth / 2, y + child->mHeight / 2);
}

TMyWindow* BoardTest::FindWindow(int id) const
{
    return TMyWindowManager::Instance()->FindWindowById(id);
}

// Reads the stored profile into a fresh object, so it shows what was really saved and not the live
// state. A level with no entry gives a default result, and the copy outlives the local profile it
// came from.
LevelProgress_t BoardTest::SavedResult(int stage, int level) const
{
    TUserInfo saved;
    EXPECT_TRUE(saved.Load("user:user1"));
    LevelProgress_t* result = FindLevelResult(saved, stage, level, 0);
    return result ? *result : LevelProgress_t();
}
