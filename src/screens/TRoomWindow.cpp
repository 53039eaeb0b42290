#include "screens/TRoomWindow.h"

#include "app/TSettings.h"
#include "app/TUserInfo.h"
#include "puzzle/TBoardMahjong.h"
#include "puzzle/TGameBase.h"

TRoomWindow::TRoomWindow() : TClassicWindow(InfoName_t{"board"})
{
    mId = kWindowId;
    mAutoDelete = true;  // every visit to a level builds a new one: the old one goes with its screen
}

TRoomWindow::~TRoomWindow()
{
    // The board outlives this window: it must not call back into it.
    if (mBoard && mBoard->mListener == this) mBoard->mListener = nullptr;
}

TGameBase* TRoomWindow::TakeBoard()
{
    return TBoardMahjong::Instance();
}

void TRoomWindow::AttachBoard()
{
    TGameBase* board = TakeBoard();
    if (mBoard && mBoard != board && mBoard->mActive) mBoard->Detach();
    mBoard = board;
    if (mBoard) mBoard->Attach(this);  // listener, activation when inactive, then the layout
}

bool TRoomWindow::Update(float dt)
{
    if (!mBoard) return false;
    mBoard->Update(dt);
    // A paused board freezes the controls it put on this window too.
    if (mBoard->IsPaused()) return false;
    // The classic window's own steps without its finished flag: a screen change replaces the room
    // screen, it never finishes.
    TMyWindowContainer::Update(dt);
    mFade.Update(dt);
    mAlpha = mFade.GetValue();
    return false;
}

// The layer holds the whole window, its controls and the board's effects too, recorded at every
// frame and drawn again where any of them changes: cells painted patch it where they lie, and while
// the picture zooms or pans its view alone is drawn again (TPaintByNumber::Draw while recording).
void TRoomWindow::Draw()
{
    mLayer.Draw([this] { TClassicWindow::Draw(); });
}

void TRoomWindow::PrepareSelf()
{
    if (mBoard) mBoard->Prepare();
}

void TRoomWindow::DrawSelf()
{
    DrawBackground(mAlpha);
    if (mBoard) mBoard->Draw();
}

void TRoomWindow::DrawOverlay()
{
    DrawBackground(mAlpha);
    if (mBoard) mBoard->DrawOverlay();
}

void TRoomWindow::OnMouseDown(MouseEvent_t* event)
{
    if (mBoard) mBoard->OnMouseDown(event);
}

void TRoomWindow::OnMouseMove(MouseEvent_t* event)
{
    if (mBoard) mBoard->OnMouseMove(event);
}

void TRoomWindow::OnMouseUp(MouseEvent_t* event)
{
    if (mBoard) mBoard->OnMouseUp(event);
}

void TRoomWindow::OnMouseDrag(MouseEvent_t* event)
{
    if (mBoard) mBoard->OnMouseDrag(event);
}

void TRoomWindow::OnMouseWheel(MouseEvent_t* event)
{
    if (mBoard) mBoard->OnMouseWheel(event);
}

void TRoomWindow::OnDoubleClick(MouseEvent_t* event)
{
    if (mBoard) mBoard->OnDoubleClick(event);
}

void TRoomWindow::Show()
{
    mVisible = true;
    OnShow();
    AttachBoard();
}

void TRoomWindow::Hide()
{
    if (mBoard) mBoard->Detach();
    mVisible = false;
    mIsHovered = false;
    OnHide();
}

bool TRoomWindow::OnKeyUp(KeyEvent_t* event)
{
    if (mBoard) mBoard->OnKeyUp(event);
    return true;
}

void TRoomWindow::SetPaused(bool paused)
{
    if (mBoard) mBoard->SetPaused(paused);
}

void TRoomWindow::OnNextLevelRequested(TGameBase* board)
{
    ModeProgress_t& progress = GetCurrentModeProgress();
    if (progress.mCurrentStage == -1) progress.mCurrentStage = 0;
    ++progress.mCurrentLevel;
    if (gSettings) gSettings->SaveCurrentUser();
    AttachBoard();
}
