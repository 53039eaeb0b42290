// What the application core asks of the game above it. The core owns start-up, the frame loop and
// the clock; the services of the higher libraries (windows, sound, cursors, screens) are reached
// through this one interface, so the libraries depend on each other one way only.
#pragma once

#include <cstdint>

#include "app/InputEvent.h"

class TAppShell {
public:
    virtual ~TAppShell() = default;
    virtual void LoadResources() {}                         // the load list and the first screen
    virtual void HandleInput(const InputEvent_t& event) {}  // layout coordinates; never a quit request
    virtual void UpdateServices(float dt) {}                // every frame: sound and cursors
    virtual void UpdateWindows(float step) {}               // the 16 ms application task
    virtual void Draw() {}                                  // windows, popups, fader, drawn cursor
    // Whether Draw makes the frame's owed clear itself before it draws (Renderer_t::OweClear).
    virtual bool TakesFrameClear() const { return false; }
    // Shutdown, after the settings are saved: every service from the message manager to the
    // window manager, in their fixed order; then, after the application object, the sound.
    virtual void ReleaseServices() {}
    virtual void ReleaseAudio() {}
    virtual void OnRenderTargetsReset() {}
    // The current profile's volumes (0..1) for music and the sound groups 0 (effects) and 1 (voice).
    virtual void ApplyVolumes(float /*music*/, float /*sound*/, float /*voice*/) {}
    // The current game mode's score total after the profile added to it.
    virtual void OnScoreTotalChanged(int32_t /*total*/) {}
};

extern TAppShell* gAppShell;
