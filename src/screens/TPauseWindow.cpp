#include "screens/TPauseWindow.h"

#include <SDL.h>

#include "media/TSoundManager.h"
#include "ui/TMyWindowManager.h"

namespace {
constexpr char kLayout[] = "ui/pause.xml";
constexpr int32_t kSpace = 32;
constexpr int32_t kEscape = 27;
}  // namespace

TPauseWindow::TPauseWindow() : TClassicWindow(kLayout, true)
{
    mId = kWindowId;
    mName = "pause";
    SetChildrenDisabled(true);
}

void TPauseWindow::DrawSelf()
{
    DrawBackground(GetDrawAlpha());
}

bool TPauseWindow::OnKeyDown(KeyEvent_t* event)
{
    // Escape sends no text: the key itself closes the window.
    if (event && event->mKey == SDLK_ESCAPE) {
        CloseByKey();
        return true;
    }
    return TClassicWindow::OnKeyDown(event);
}

void TPauseWindow::OnTextInput(int32_t character)
{
    if (character == kSpace || character == kEscape) CloseByKey();
}

void TPauseWindow::CloseByKey()
{
    if (mFinished) return;
    Close(0);
    if (TMyWindowManager* windows = TMyWindowManager::Existing()) windows->SetAllPaused(false);
    if (TSoundManager* sounds = GetExistingSoundManager()) sounds->Pause(false);
}
