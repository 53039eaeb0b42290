// Start-up, the frame loop and shutdown of the program.
#pragma once
#include "app/InputEvent.h"

class TAppShell;

// The whole program: start-up, frames until quit, ordered shutdown. 0 after a normal end, 1 when
// SDL, the window or the renderer cannot be had.
int ApplicationMain(TAppShell* shell);

// The pieces of ApplicationMain, so that a driver can run frames of its own between them.
int ApplicationStart(TAppShell* shell);  // 0 when the game is ready for its first frame
void RunGameLoopStep();
void ShutdownApplication();

bool DispatchInputEvent(InputEvent_t event);  // false only for a quit request
void UpdateApplication(float dt);
void DrawApplication();
void KeepDisplayAwake();
void ReleaseSingletons();
// The renderer, the window, SDL_image and SDL, in that order; textures must be released before.
void ShutdownVideo();

inline constexpr char kApplicationName[] = "Vorlin";
inline constexpr char kOrganisationName[] = "Brekko Games";
