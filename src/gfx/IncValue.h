// A linear tween of one float from a start value to an end value over a time, after an optional
// start delay, telling a listener when it arrives. A plain record embedded in its owner.
#pragma once
#include <cstddef>

class TBaseBuffer;
struct IncValue_t;

class IncValueListener {
public:
    virtual ~IncValueListener() = default;
    virtual void OnIncValueFinished(IncValue_t* value) {}
};

struct IncValue_t {
    float mFrom = 0.0f;
    float mElapsed = 0.0f;
    float mCurrent = 0.0f;
    float mTo = 0.0f;
    float mDuration = 0.0f;  // never negative
    bool mDone = true;
    bool mRunning = false;
    bool mPaused = false;
    bool mFinishAtOnce = true;  // a start with from equal to to is done immediately
    float mStartDelay = 0.0f;
    IncValueListener* mListener = nullptr;
    static constexpr size_t kSavedBytes = 5 * 4 + 4;  // the binary form: five floats, four flags

    void Start(float from, float to, float duration, bool run);
    void Start(int from, int to, float duration, bool run)
    {
        Start(static_cast<float>(from), static_cast<float>(to), duration, run);
    }
    void StartUnit(float duration);
    void SetValue(float value);
    bool Update(float dt);  // answers done
    float GetValue() const { return mCurrent; }

    // The binary form leaves out the start delay and the listener. Load answers false when the
    // stream ran short; the record is then still safe to step.
    bool Load(TBaseBuffer& in);
    void Save(TBaseBuffer& out) const;
};

// Consumes a start delay: false while it lasts; the update that ends it goes on with its whole dt.
bool ConsumeStartDelay(float& delay, float dt);
