// A counter of seconds that counts up or down once per frame from its owner's update and tells a
// listener each time. The level timer and the play-time counters of a profile hold one; it is a plain
// copyable record, and copies share the listener.
#pragma once
#include <cstdint>

struct TimeCounter_t;

class TimeCounterListener {
public:
    virtual ~TimeCounterListener() = default;
    // Reads the value from the counter; answering false detaches the listener.
    virtual bool OnTimeChanged(TimeCounter_t* counter) { return true; }
};

struct TimeCounter_t {
    float mSeconds = 0.0f;
    bool mStopped = false;
    bool mCountDown = false;  // counts below 0 without stopping: that is for the owner or listener to decide
    TimeCounterListener* mListener = nullptr;

    int32_t GetSeconds() const { return static_cast<int32_t>(mSeconds) % 60; }       // within the minute
    int32_t GetMinutes() const { return static_cast<int32_t>(mSeconds) / 60 % 60; }  // within the hour
    void Update(float dt)
    {
        if (mStopped) return;
        mSeconds += mCountDown ? -dt : dt;
        if (mListener && !mListener->OnTimeChanged(this)) mListener = nullptr;
    }
};
