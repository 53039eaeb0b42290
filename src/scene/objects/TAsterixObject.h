// A scene object that spins its own picture about its middle without end once activated: one full
// turn every "rot_time" seconds, clockwise or not.
#pragma once
#include <cstdint>

#include "gfx/IncValue.h"
#include "scene/TObject.h"

class TAsterixObject : public TObject {
public:
    static constexpr int32_t kTypeId = 14;

    bool Update(float dt) override;
    void Restart() override;  // a new turn from 0
    int32_t GetType() const override { return kTypeId; }
    void LoadResources() override;
    bool LoadState(TBaseBuffer& in) override;  // false, with the object as it was, for a short record
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    void Activate(int32_t n, int32_t x, int32_t y) override;

    bool IsStarted() const { return mStarted; }

private:
    IncValue_t mTurn;  // degrees
    float mTurnTime = 3.0f;
    bool mClockwise = true;
    bool mStarted = false;
};
