/*
 * Gives the shared state its values from before start-up: a 1366 by 768 layout at scale 1, no
 * window or renderer, and focus assumed, so frames are not paced as idle before a focus event.
 */
#include "app/AppGlobals.h"

TGameApp* gGameApp = nullptr;
int32_t gVirtualWidth = 1366;
int32_t gVirtualHeight = 768;
int32_t mRealResolutionWidth = 1366;
int32_t mRealResolutionHeight = 768;
int32_t mWindowedResolutionWidth = 1366;
int32_t mWindowedResolutionHeight = 768;
int32_t mWidthBeforeStart = 0;
int32_t mHeightBeforeStart = 0;
float gScaleX = 1.0f;
float gScaleY = 1.0f;
SDL_Window* gWindow = nullptr;
Renderer_t* gRenderer = nullptr;
bool gQuit = false;
uint32_t gLastTicks = 0;
bool gAppActive = false;
bool gPortrait = false;

int32_t gKeyModifiers = 0;
int32_t gLastMouseX = 0;
int32_t gLastMouseY = 0;
bool gMinimized = false;
int32_t gHasFocus = 1;
int32_t gOffsetX = 0;
int32_t gOffsetY = 0;
