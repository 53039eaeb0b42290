// The splash pictures shown before the main menu.
#pragma once
#include "ui/TMyWindow.h"

class TLogosWindow : public TMyWindow {
public:
    TLogosWindow();
    void DrawSelf() override;
};
