// The application task: steps the window manager, and with it every screen, the board and the
// scenes, at most once every 16 ms.
#pragma once
#include "app/TMyTask.h"

class TMyAppTask : public TMyTask {
public:
    static constexpr float kMaxStep = 0.1f;  // a stall must not spend a level's countdown at once

    TMyAppTask();
    bool Run() override;

private:
    uint32_t mLastRun = 0;  // so the first step counts from SDL's start, as far as the cap lets it
    float mStep = 0.0f;
};
