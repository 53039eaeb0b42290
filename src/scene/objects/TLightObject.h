// A scene object whose alpha flickers for ever: each ramp eases from the present alpha into a band
// at the far end (within "da" of "mina" or of "maxa"), speeding up as it goes, then the next begins.
#pragma once
#include <cstdint>
#include <random>
#include <string>

#include "scene/TObject.h"

class TLightObject : public TObject {
public:
    static constexpr int32_t kTypeId = 58;

    TLightObject();

    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    bool Load(const TiXmlElement* element, const std::string& folder) override;

    // Chooses the next ramp from the present alpha.
    void PlanRamp();
    void Seed(uint32_t seed) { mRandom.seed(seed); }

    float GetRampEnd() const { return mEnd; }

private:
    float RandomUnit();

    float mBand = 0.2f;
    float mMinAlpha = 0.0f;
    float mMaxAlpha = 1.0f;
    float mMinTime = 0.5f;
    float mMaxTime = 1.0f;
    float mAcceleration = 0.0f;
    float mStartSpeed = 0.0f;
    float mStart = 0.0f;
    float mCurrent = 0.0f;
    float mEnd = 0.0f;
    float mDuration = 0.0f;
    float mElapsed = 0.0f;
    bool mRunning = false;
    std::minstd_rand mRandom;
};
