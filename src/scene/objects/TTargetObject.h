// A mover whose eight points lie around its own place, out and back along each axis by "maxradius",
// and which counts as marked while it stands within "targetradius" of where it started.
#pragma once
#include <cstdint>

#include "scene/objects/TMoverObject.h"

class TTargetObject : public TMoverObject {
public:
    static constexpr int32_t kTypeId = 85;

    TTargetObject() { mPathFromKeys = false; }

    int32_t GetType() const override { return kTypeId; }
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    bool GetMarkFlag() override;

private:
    int32_t mTargetRadius = 25;
    int32_t mMaxRadius = 45;
};
