// The program-wide geometry, timing and input state shared by start-up, the frame loop and drawing.
#pragma once
#include <cstdint>

struct SDL_Window;
struct Renderer_t;
class TGameApp;

extern TGameApp* gGameApp;
extern int32_t gVirtualWidth;  // the layout size every screen is laid out and drawn in
extern int32_t gVirtualHeight;
extern int32_t mRealResolutionWidth;  // the drawing resolution of the window
extern int32_t mRealResolutionHeight;
extern int32_t mWindowedResolutionWidth;  // the window size outside full screen
extern int32_t mWindowedResolutionHeight;
extern int32_t mWidthBeforeStart;  // the desktop size read at start
extern int32_t mHeightBeforeStart;
extern float gScaleX;  // drawing resolution / layout size
extern float gScaleY;
extern SDL_Window* gWindow;
extern Renderer_t* gRenderer;
extern bool gQuit;
extern uint32_t gLastTicks;
extern bool gAppActive;
extern bool gPortrait;

// Input translation state.
extern int32_t gKeyModifiers;  // saved at the last key-down, handed to mouse events and the next key-up
extern int32_t gLastMouseX;
extern int32_t gLastMouseY;
extern bool gMinimized;
extern int32_t gHasFocus;
extern int32_t gOffsetX;  // global drawing offset; subtracted from input positions
extern int32_t gOffsetY;
