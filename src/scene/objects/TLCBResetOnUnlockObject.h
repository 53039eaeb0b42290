// A push button that pops out whenever it is unlocked.
#pragma once
#include <cstdint>

#include "scene/objects/TLightCheckButtonObject.h"

class TLCBResetOnUnlockObject : public TLightCheckButtonObject {
public:
    static constexpr int32_t kTypeId = 28;

    int32_t GetType() const override { return kTypeId; }
    void Unlock() override
    {
        mLocked = false;
        Reset();
    }
};
