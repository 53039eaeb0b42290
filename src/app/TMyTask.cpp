#include "app/TMyTask.h"

#include "app/TClock.h"

TMyTask::TMyTask() : mNextRun(TClock::GetTicks()) {}

bool TMyTask::IsDue() const
{
    if (mNextRun == kDisabled) return false;
    return static_cast<int32_t>(TClock::GetTicks() - mNextRun) >= 0;
}

void TMyTask::Execute()
{
    uint32_t now = TClock::GetTicks();
    // More than a second late (a stall, a suspended machine): start counting again from now.
    if (static_cast<int32_t>(now - mNextRun) > 1000) mNextRun = TClock::GetTicks();
    bool again = false;
    do {
        mNextRun = mResetFromNow ? now + static_cast<uint32_t>(mInterval) : mNextRun + static_cast<uint32_t>(mInterval);
        again = Run();
    } while (again && mCatchUp && mNextRun < now);
}
