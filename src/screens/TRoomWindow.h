// The screen a level is played on. It holds no game logic: it attaches the one game board when it
// is shown, hands it drawing, updating, pausing and every mouse and key event, and moves the
// player on when the board asks for the next level.
#pragma once
#include <cstdint>

#include "gfx/TKeptLayer.h"
#include "puzzle/TGameBaseListener.h"
#include "ui/TClassicWindow.h"

class TGameBase;

class TRoomWindow : public TClassicWindow, public TGameBaseListener {
public:
    static constexpr int32_t kWindowId = 4;

    TRoomWindow();            // from the global layout record "board"
    ~TRoomWindow() override;  // the board outlives it

    bool Update(float dt) override;
    void PrepareSelf() override;
    void Draw() override;
    bool TakesFrameClear() const override { return true; }
    void DrawSelf() override;
    void DrawOverlay() override;
    void OnMouseDown(MouseEvent_t* event) override;
    void OnMouseMove(MouseEvent_t* event) override;
    void OnMouseUp(MouseEvent_t* event) override;
    void OnMouseDrag(MouseEvent_t* event) override;
    void OnMouseWheel(MouseEvent_t* event) override;
    void OnDoubleClick(MouseEvent_t* event) override;
    void Show() override;
    void Hide() override;
    bool OnKeyUp(KeyEvent_t* event) override;  // always handled
    void SetPaused(bool paused) override;

    void OnNextLevelRequested(TGameBase* board) override;

    // Takes the board (made on first use), makes this window its listener, activates it when it is
    // not active and lays it out, which starts the level the player's progress names.
    void AttachBoard();
    TGameBase* GetBoard() const { return mBoard; }

protected:
    virtual TGameBase* TakeBoard();  // the board singleton; tests hand in one of their own

private:
    TGameBase* mBoard = nullptr;  // not owned; null until shown
    TKeptLayer mLayer;            // the whole window while it stays the same
};
