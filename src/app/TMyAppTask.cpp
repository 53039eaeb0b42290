/*
 * Steps the app shell's windows by the time since the previous run.
 */
#include "app/TMyAppTask.h"

#include <algorithm>

#include "app/TAppShell.h"
#include "app/TClock.h"

TMyAppTask::TMyAppTask() = default;

bool TMyAppTask::Run()
{
    uint32_t now = TClock::GetTicks();
    // A gap of 250 ms is cut to 0.1 s.
    mStep = std::min(static_cast<float>(now - mLastRun) / 1000.0f, kMaxStep);
    if (gAppShell) gAppShell->UpdateWindows(mStep);
    mLastRun = now;
    return true;
}
