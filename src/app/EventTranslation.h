// Turns SDL's events into the engine's input records, and keeps the window's housekeeping
// (restore after minimise, undoing resizes) that rides on the same events.
#pragma once
#include <SDL.h>

#include "app/InputEvent.h"

// True when the SDL event makes an engine event.
bool TranslateSdlEvent(const SDL_Event& event, InputEvent_t& out);
