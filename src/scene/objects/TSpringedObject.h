// A drag slider that springs back to its default value over "time" seconds whenever it is let go.
#pragma once
#include <cstdint>

#include "gfx/IncValue.h"
#include "scene/objects/TDragSliderObject.h"

class TSpringedObject : public TDragSliderObject {
public:
    static constexpr int32_t kTypeId = 37;

    bool Update(float dt) override;  // never finished
    int32_t GetType() const override { return kTypeId; }
    bool OnMouseUp(const SceneMouseEvent_t& event) override;
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;

    bool IsSpringing() const { return !mSpring.mDone; }

private:
    IncValue_t mSpring;
    float mSpringTime = 0.1f;
};
