/*
 * Shows the pause picture with disabled controls and closes on the keyboard: Escape as a key press
 * or a typed character, Space as a typed character only.
 */
#include "screens/TPauseWindow.h"

#include <SDL.h>

namespace {
constexpr char kLayout[] = "ui/pause.xml";
constexpr int32_t kSpace = 32;
constexpr int32_t kEscape = 27;
}  // namespace

TPauseWindow::TPauseWindow() : TClassicWindow(kLayout, true)
{
    mId = kWindowId;
    mName = "pause";
    // Comes after the base constructor, which is given the layout.
    SetChildrenDisabled(true);
}

void TPauseWindow::DrawSelf()
{
    DrawBackground(GetDrawAlpha());
}

bool TPauseWindow::OnKeyDown(KeyEvent_t* event)
{
    // SDL types no character for Escape: the key itself closes the window.
    if (event && event->mKey == SDLK_ESCAPE) {
        Close(0);
        return true;
    }
    return TClassicWindow::OnKeyDown(event);
}

void TPauseWindow::OnTextInput(int32_t character)
{
    if (character == kSpace || character == kEscape) Close(0);
}
