/*
 * Turns one SDL event into an input event for RunGameLoopStep, which passes it to
 * DispatchInputEvent when the result is true. Positions stay in window pixels here; the dispatcher
 * applies scale and offset. Some window and render events act at once on the window, scale or
 * renderer and yield nothing to dispatch. Modifiers and the minimised flag are kept in globals
 * because they link separate events.
 */
#include "app/EventTranslation.h"

#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "app/StringHelpers.h"
#include "app/TAppShell.h"
#include "app/TLog.h"
#include "app/TSettings.h"

namespace {
bool IsFullscreenSetting()
{
    return gSettings && gSettings->IsFullscreen();
}

// Close, leave and focus fill the event; the other cases act here and leave it empty.
void HandleWindowEvent(const SDL_WindowEvent& window, InputEvent_t& out)
{
    TLog* log = TLog::Instance();
    switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        out.mType = kInputQuit;
        break;
    case SDL_WINDOWEVENT_LEAVE:
        out.mType = kInputMouseLeave;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // DispatchInputEvent copies this value into gHasFocus and derives gAppActive from it.
        out.mType = kInputFocus;
        out.mValue = 1;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        out.mType = kInputFocus;
        out.mValue = 0;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        // The flag set on minimising lets one exposure bring the window back; clearing it keeps
        // later exposures from maximising again.
        if (gMinimized && !IsFullscreenSetting() && !(gRenderer && gRenderer->mIsDirect3D) && gWindow) {
            SDL_RestoreWindow(gWindow);
            SDL_MaximizeWindow(gWindow);
            gMinimized = false;
            log->Write("SDL_RestoreWindow");
            log->Write("Window %d exposed", static_cast<int>(window.windowID));
        }
        break;
    case SDL_WINDOWEVENT_RESIZED:
        // SDL sends this for size changes from outside the program, so setting the size here does
        // not call for another round.
        if (!IsFullscreenSetting() && gWindow) {
            log->Write("Window %d moved to %d,%d", static_cast<int>(window.windowID), window.data1, window.data2);
            SDL_SetWindowSize(gWindow, mWindowedResolutionWidth, mWindowedResolutionHeight);
            log->Write("ERROR: %s", SDL_GetError());
            SDL_SetWindowPosition(gWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        UpdateRenderScale();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        gMinimized = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
        log->Write("SDL_WINDOWEVENT_RESTORED");
        break;
    default:
        break;
    }
}

// A second release in quick succession is a double click of its own.
void SetButtonKind(const SDL_MouseButtonEvent& button, bool down, InputEvent_t& out)
{
    // Replaces the plain release: two quick left clicks give down, up, down, double click. A third
    // release has clicks at 3 and is an ordinary up.
    if (!down && button.clicks == 2) {
        out.mType = kInputDoubleClick;
        out.mValue = button.button == SDL_BUTTON_LEFT ? 1 : 0;
    } else if (button.button == SDL_BUTTON_LEFT) {
        out.mType = down ? kInputLeftDown : kInputLeftUp;
        out.mValue = 1;
    } else if (button.button == SDL_BUTTON_RIGHT) {
        // One type serves both directions, told apart by the value, while the left button has two
        // types.
        out.mType = kInputRightButton;
        out.mValue = down ? 1 : 0;
    }
}

// A button the game does not use leaves the event empty.
void TranslateMouseButton(const SDL_MouseButtonEvent& button, bool down, InputEvent_t& out)
{
    SetButtonKind(button, down, out);
    if (out.mType == kInputNone) return;
    out.mX = button.x;
    out.mY = button.y;
    out.mModifiers = gKeyModifiers;
}
}  // namespace

// False means nothing to dispatch, though the event may have had its effect here. Further code
// points are appended to the list; with a null list they are dropped.
bool TranslateSdlEvent(const SDL_Event& event, InputEvent_t& out, std::vector<InputEvent_t>* more)
{
    out = InputEvent_t();
    switch (event.type) {
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window, out);
        break;
    case SDL_KEYDOWN:
        gKeyModifiers = event.key.keysym.mod;
        out.mType = event.key.keysym.sym == SDLK_F4 && (event.key.keysym.mod & KMOD_ALT) ? kInputQuit : kInputKeyDown;
        out.mValue = event.key.keysym.sym;
        out.mModifiers = event.key.keysym.mod;
        break;
    case SDL_KEYUP:
        out.mType = kInputKeyUp;
        out.mValue = event.key.keysym.sym;
        // Reports the modifiers of the last key-down: with Ctrl+C, the release of C still carries
        // Ctrl, then the saved state is cleared.
        out.mModifiers = gKeyModifiers;
        gKeyModifiers = 0;
        break;
    case SDL_TEXTINPUT: {
        // Every code point of the text, so that a typed "é" arrives whole and not as its bytes.
        const std::wstring text = Utf8ToWide(event.text.text);
        // "aé" puts "a" in the result and "é" in the list; empty text leaves the result empty.
        for (size_t i = 0; i < text.size(); ++i) {
            InputEvent_t typed;
            typed.mType = kInputText;
            typed.mValue = static_cast<int32_t>(text[i]);
            if (i == 0)
                out = typed;
            else if (more)
                more->push_back(typed);
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        gLastMouseX = event.button.x;
        gLastMouseY = event.button.y;
        TranslateMouseButton(event.button, true, out);
        break;
    case SDL_MOUSEBUTTONUP:
        TranslateMouseButton(event.button, false, out);
        break;
    case SDL_MOUSEWHEEL:
        out.mType = kInputWheel;
        // Only the direction counts: a turn of 3 gives 1, of -2 gives -1.
        out.mValue = event.wheel.y > 0 ? 1 : -1;
        out.mModifiers = gKeyModifiers;
        break;
    case SDL_MOUSEMOTION:
        out.mType = kInputMouseMove;
        // Compares the whole button mask, so a drag with both buttons held matches neither branch.
        if (event.motion.state == SDL_BUTTON_LMASK) {
            out.mValue = 1;
            gLastMouseX = event.motion.x;
            gLastMouseY = event.motion.y;
        } else if (event.motion.state == SDL_BUTTON_RMASK) {
            out.mValue = 2;
        }
        out.mX = event.motion.x;
        out.mY = event.motion.y;
        out.mModifiers = gKeyModifiers;
        break;
    case SDL_RENDER_TARGETS_RESET:
        TLog::Instance()->Write("SDL_RENDER_TARGETS_RESET");
        // The renderer is told before the shell, and the shell only while the application is
        // active.
        if (gRenderer) gRenderer->OnTargetsLost();
        if (gAppActive && gAppShell) gAppShell->OnRenderTargetsReset();
        break;
    case SDL_RENDER_DEVICE_RESET:
        TLog::Instance()->Write("SDL_RENDER_DEVICE_RESET");
        if (gRenderer) gRenderer->OnTargetsLost();
        break;
    default:
        break;
    }
    return out.mType != kInputNone;
}
