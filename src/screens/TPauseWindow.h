// The pause popup, opened when the game window loses the input focus: the pause picture with its
// controls shown but inert. Focus coming back removes it; Space or Escape close it as well.
#pragma once
#include <cstdint>

#include "ui/TClassicWindow.h"

class TPauseWindow : public TClassicWindow {
public:
    static constexpr int32_t kWindowId = 304;

    TPauseWindow();

    void DrawSelf() override;
    // Pausing every window must not freeze this one halfway through its fade.
    void SetPaused(bool /*paused*/) override { mPaused = false; }
    bool OnKeyDown(KeyEvent_t* event) override;
    void OnTextInput(int32_t character) override;
};
