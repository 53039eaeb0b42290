// The base of the board tests: a small content pack written by the test (level pictures, stages,
// rewards, a layout with every control of the board), a player, the window manager with a tiny
// room window that hosts the board the way the game screen does, and stand-in screens that record
// what the board opens. Input goes through the window manager as the frame loop hands it on.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "PaintTest.h"
#include "app/InputEvent.h"
#include "puzzle/TBoardMahjong.h"
#include "puzzle/TBoardScreens.h"
#include "puzzle/TGameBaseListener.h"
#include "ui/TClassicWindow.h"
#include "ui/TFlyWindow.h"

struct LevelProgress_t;

// The game screen's part as the board sees it: attach on show, detach on hide, forward the rest.
class TTestRoom : public TClassicWindow, public TGameBaseListener {
public:
    TTestRoom();

    void OnShow() override;
    void OnHide() override;
    bool Update(float dt) override;
    void DrawSelf() override;
    void DrawOverlay() override;
    void OnMouseDown(MouseEvent_t* event) override;
    void OnMouseUp(MouseEvent_t* event) override;
    void OnMouseMove(MouseEvent_t* event) override;
    void OnMouseDrag(MouseEvent_t* event) override;
    void OnMouseWheel(MouseEvent_t* event) override;
    void OnDoubleClick(MouseEvent_t* event) override;
    void SetPaused(bool paused) override;
    // Moves the player on by one level, saves and starts it, as the game screen does.
    void OnNextLevelRequested(TGameBase* board) override;

    int mNextRequests = 0;
    bool mAttached = false;
};

// Records what the board opens. The game menu and the level-complete window are stand-in fly
// windows with their ids, so that the board hears their show, hide and answer as from the real ones.
class TRecordingScreens : public TBoardScreens {
public:
    void ShowMainMenu() override { mCalls.push_back("menu"); }
    void ShowMap() override { mCalls.push_back("map"); }
    void ShowGameMenu(TFlyWindowListener* listener) override;
    void ShowLevelComplete(LevelResult_t* result, TLevelInfoMosaic* level, StarStats_t* stats,
                           TFlyWindowListener* listener, bool nextDisabled, bool newReward) override;

    std::vector<std::string> mCalls;
    LevelResult_t mResult;
    StarStats_t mStats;
    bool mNextDisabled = false;
    bool mNewReward = false;
    TFlyWindow* mWindow = nullptr;  // the last stand-in opened; the window manager deletes it
};

class BoardTest : public PaintTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // "stages.xml" with these stage bodies (level elements) in the first game mode's list.
    void WriteStages(const std::vector<std::string>& stages);
    // A level element of a picture under "textures/".
    static std::string Level(const std::string& file, int layType = 0, const std::string& extra = "");
    // The tips the board would show are marked as seen, so that none covers the board.
    void MarkTipsSeen();
    // Places the player, then shows the room, which starts that level.
    void Open(int stage, int level);

    void Step(float seconds);  // window-manager updates of one frame each
    void Send(int type, int value, int x, int y);
    void Press(int x, int y) { Send(kInputLeftDown, 1, x, y); }
    void Release(int x, int y) { Send(kInputLeftUp, 1, x, y); }
    void DragTo(int x, int y) { Send(kInputMouseMove, 1, x, y); }
    void MoveTo(int x, int y) { Send(kInputMouseMove, 0, x, y); }
    void Click(int x, int y)
    {
        Press(x, y);
        Release(x, y);
    }
    void ClickCell(int column, int row);
    // One stroke from the first cell through the others, released on the last.
    void Stroke(const std::vector<std::pair<int, int>>& cells);
    void DoubleClickCell(int column, int row);
    void ClickSwatch(int index);  // a colour of the table's first page
    void Wheel(int step, int x, int y);
    void ClickChild(TMyWindow* window, const std::string& name);  // a button of a popup, by name

    SDL_Point CellPoint(int column, int row) const;  // the screen point at a cell's middle
    TMyWindow* FindWindow(int id) const;
    // The player's stored result as the saved profile holds it, read back from its file.
    LevelProgress_t SavedResult(int stage, int level) const;

    TBoardMahjong* mBoard = nullptr;
    TTestRoom* mRoom = nullptr;
    TRecordingScreens mScreens;
};

// The layout the fixture loads as the global one; positions the tests click at.
namespace board_layout {
inline constexpr int kMenuX = 810, kMenuY = 20;
inline constexpr int kRescaleX = 810, kRescaleY = 70;
inline constexpr int kColorUpX = 810, kColorUpY = 120;
inline constexpr int kColorDownX = 810, kColorDownY = 170;
inline constexpr int kTableX = 560, kTableY = 40;
}  // namespace board_layout
