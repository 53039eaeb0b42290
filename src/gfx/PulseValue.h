// A four-segment pulse of one value, A to B, B to C, C to B, B to A, each over the phase time, with
// an optional pause after every segment, repeated a number of cycles (-1 endlessly).
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "gfx/IncValue.h"

struct PulseValue_t {
    enum State : int32_t { kPlaying = 0, kWaiting = 1, kIdle = 3 };

    std::vector<std::pair<float, float>> mSegments;
    int32_t mPhase = 0;
    int32_t mCycles = 0;
    int32_t mRepeat = 1;
    float mA = 0.0f;  // rest value
    float mC = 0.0f;  // peak
    float mB = 0.0f;  // middle
    int32_t mState = kIdle;
    float mPhaseTime = 0.0f;
    bool mFinished = true;
    float mPauseTime = 0.0f;
    float mPauseElapsed = 0.0f;
    bool mStopAtPeak = false;
    IncValue_t mTween;  // its current value is the pulse's output
    float mStartDelay = 0.0f;
    bool mActive = false;

    void Start(float a, float b, float c, float phaseTime);
    void StartPhase();
    bool Update(float dt);  // answers finished
    float GetValue() const { return mTween.mCurrent; }

    bool Load(TBaseBuffer& in);  // false when the stream ran short or held an impossible count
    void Save(TBaseBuffer& out) const;
};
