// A keyframe track of one value: consecutive linear moves between (time, value) keys, played a
// number of passes (-1 endlessly). The owner appends keys, sets the passes, index 0, done false and
// starts segment 0.
#pragma once
#include <cstdint>
#include <vector>

#include "gfx/IncValue.h"

struct ValueTrack_t {
    std::vector<float> mValues;
    std::vector<float> mTimes;  // seconds, ascending, one per value
    bool mDone = true;
    IncValue_t mTween;  // its current value is the track's output
    int32_t mIndex = 0;
    int32_t mRepeats = 1;

    void StartSegment(int32_t index);
    bool Update(float dt);  // true once the track has ended, and while no segment runs
    void Restart();
    float GetValue() const { return mTween.mCurrent; }

    bool Load(TBaseBuffer& in);  // false when the stream ran short or held an impossible count
    void Save(TBaseBuffer& out) const;
};
