// A periodic task on the millisecond tick counter. Due tests use the signed 32-bit difference, so
// they survive the wrap of the counter.
#pragma once
#include <cstdint>

class TMyTask {
public:
    static constexpr uint32_t kDisabled = 0xFFFFFFFFu;

    TMyTask();
    virtual ~TMyTask() = default;
    virtual bool Run() { return true; }  // true: may run again at once when catching up
    virtual void Execute();
    virtual bool IsDue() const;

    uint32_t mNextRun;
    int32_t mInterval = 0;
    bool mResetFromNow = false;  // count the next run from the time of this run
    bool mCatchUp = false;       // after a late run, run again at once while still behind
};
