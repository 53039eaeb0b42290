// The main menu screen.
#pragma once
#include "ui/TMyWindow.h"

class TMainMenu : public TMyWindow {
public:
    static constexpr int kWindowId = 5;
    TMainMenu();
    void DrawSelf() override;
};
