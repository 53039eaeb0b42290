// A texture region that slides one texture height along v every "time" seconds, for ever, after
// an optional start delay ("stime"); upwards in the texture with "asc", else the other way.
#pragma once
#include <cstdint>
#include <string>

#include "app/TTimer.h"
#include "gfx/IncValue.h"
#include "scene/objects/TUVObject.h"

class TUVSpinObject : public TUVObject {
public:
    static constexpr int32_t kTypeId = 59;

    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    bool Load(const TiXmlElement* element, const std::string& folder) override;

private:
    void StartSpin();

    float mStartDelay = 0.0f;
    float mSpinTime = 15.0f;
    float mBaseV1 = 0.0f;
    float mBaseV2 = 1.0f;
    IncValue_t mSpin;
    TTimer mDelayTimer;
    bool mAscending = true;
};
