// An effector that grows a pocket open or shrinks it shut: it scales its target between two sizes
// while a pivot point moves, keeping the picture anchored on the pivot, and tells its listener when
// it is done. The pocket sets it up in code before each start.
#pragma once
#include <cstdint>

#include "gfx/IncValue.h"
#include "gfx/LineMover.h"
#include "scene/TEffector.h"

class TShowPocketEffectorListener;

class TShowPocketEffector : public TEffector {
public:
    enum Mode { kShow = 0, kHide = 1 };

    TShowPocketEffector() = default;

    // Does nothing until the first Start or Stop, so a bound effector never waits crushed to scale 0.
    void Apply(float dt) override;
    void Start() override;
    void Stop() override;  // the end scale and the to point, at once
    void ClearTracks() override {}
    TEffector* Clone() const override { return new TShowPocketEffector(*this); }

    void SetMode(int32_t mode) { mMode = mode; }
    void SetFromPoint(float x, float y);
    void SetToPoint(float x, float y);
    void SetStartScale(float sx, float sy);
    void SetEndScale(float sx, float sy);
    void SetTime(float seconds);  // one that is not a number counts as 0: done at the first update
    void SetShowListener(TShowPocketEffectorListener* listener) { mShowListener = listener; }

    int32_t GetMode() const { return mMode; }
    float GetTime() const { return mTime; }
    bool IsDone() const { return mDone; }
    TShowPocketEffectorListener* GetShowListener() const { return mShowListener; }

protected:
    TShowPocketEffector(const TShowPocketEffector& other) = default;

private:
    // Both values into the pair, or neither with one log line when either is not a number.
    void TakePair(float a, float b, const char* what, float& toA, float& toB) const;

    int32_t mMode = kShow;
    LineMover_t mPivot;
    IncValue_t mScaleX;
    IncValue_t mScaleY;
    float mFromX = 0.0f, mFromY = 0.0f;
    float mToX = 0.0f, mToY = 0.0f;
    float mStartScaleX = 0.2f, mStartScaleY = 0.2f;
    float mEndScaleX = 1.0f, mEndScaleY = 1.0f;
    float mTime = 0.3f;
    bool mDone = false;
    TShowPocketEffectorListener* mShowListener = nullptr;
    bool mSetUp = false;  // started or stopped at least once
};
