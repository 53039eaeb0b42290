// A scene object that pulses in and out once, 0 to 1 and back, when it is activated or, with
// "onshow", whenever its scene is shown, and fires its event reactions when it has gone again.
#pragma once
#include <cstdint>
#include <string>

#include "gfx/PulseValue.h"
#include "scene/TObject.h"

class TBlendingObject : public TObject {
public:
    static constexpr int32_t kTypeId = 63;

    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void OnSceneShow() override;
    void OnSceneHide() override;
    void Activate(int32_t n, int32_t x, int32_t y) override;

    bool IsPulsing() const { return !mPulse.mFinished; }

private:
    bool mOnShow = false;
    float mPhaseTime = 2.0f;
    PulseValue_t mPulse;
};
