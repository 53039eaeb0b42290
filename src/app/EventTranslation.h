// Turns SDL's events into the engine's input records, and keeps the window's housekeeping
// (restore after minimise, undoing resizes) that rides on the same events.
#pragma once
#include <SDL.h>

#include <vector>

#include "app/InputEvent.h"

// True when the SDL event makes an engine event. A text event makes one event per code point of
// its UTF-8 text: out gets the first, more (when given) the others in order.
bool TranslateSdlEvent(const SDL_Event& event, InputEvent_t& out, std::vector<InputEvent_t>* more = nullptr);
