// The pause popup, opened when the game window loses the input focus.
#pragma once
#include "ui/TMyWindow.h"

class TPauseWindow : public TMyWindow {
public:
    static constexpr int kWindowId = 304;
    TPauseWindow();
    void DrawSelf() override;
};
