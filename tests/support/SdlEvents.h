// SDL event records filled in the way SDL itself fills them, for tests and the autoplay driver:
// pushed through SDL's queue (SDL_PushEvent) or handed straight to the event translation.
#pragma once
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

// A windowId of 0 names no window, as SDL numbers its windows from 1. The second press of a double
// click needs clicks = 2 from the caller; nothing is counted here.
inline SDL_Event MakeMouseButtonEvent(bool down, Uint8 button, int x, int y, Uint8 clicks = 1, Uint32 windowId = 0)
{
    SDL_Event event;
    // The event is a union on the stack: cleared whole, the fields not set below, such as the
    // timestamp and the mouse's id, read as 0 instead of garbage.
    SDL_zero(event);
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = windowId;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = clicks;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// buttons: the SDL_BUTTON_*MASK bits held during the move.
inline SDL_Event MakeMouseMotionEvent(int x, int y, Uint32 buttons = 0, int dx = 0, int dy = 0, Uint32 windowId = 0)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = windowId;
    event.motion.state = buttons;
    event.motion.x = x;
    event.motion.y = y;
    // Taken as passed, not worked out from earlier positions: left out, the pointer arrives at x,
    // y with no relative motion.
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    return event;
}

inline SDL_Event MakeMouseWheelEvent(int dx, int dy, Uint32 windowId = 0)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = windowId;
    event.wheel.x = dx;
    event.wheel.y = dy;
    // The same amount in both forms, so that a reader of either the whole or the precise fields
    // sees it.
    event.wheel.preciseX = static_cast<float>(dx);
    event.wheel.preciseY = static_cast<float>(dy);
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return event;
}

inline SDL_Event MakeKeyEvent(bool down, SDL_Keycode key, Uint16 modifiers = KMOD_NONE, Uint32 windowId = 0)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = windowId;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    // Looked up in the current keyboard layout; a key the layout lacks gives SDL_SCANCODE_UNKNOWN.
    // The repeat field stays 0, which marks a first press.
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.keysym.mod = modifiers;
    return event;
}

// SDL cuts text input into events of at most 31 bytes; so does this.
inline SDL_Event MakeTextInputEvent(const std::string& text, Uint32 windowId = 0)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_TEXTINPUT;
    event.text.windowID = windowId;
    // The byte held back stays zero from SDL_zero and ends the string, since memcpy copies no
    // terminator. A text of 40 bytes keeps its first 31.
    size_t length = std::min(text.size(), sizeof(event.text.text) - 1);
    memcpy(event.text.text, text.data(), length);
    return event;
}

inline SDL_Event MakeWindowEvent(Uint8 kind, int data1 = 0, int data2 = 0, Uint32 windowId = 0)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId;
    event.window.event = kind;
    // What the two numbers mean depends on kind: width and height for SDL_WINDOWEVENT_RESIZED, x
    // and y for SDL_WINDOWEVENT_MOVED.
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

// Suits events whose type says it all, such as SDL_QUIT.
inline SDL_Event MakeEventOfType(Uint32 type)
{
    SDL_Event event;
    SDL_zero(event);
    event.type = type;
    return event;
}
