// A container whose child that takes a press moves to the top: it then draws over its siblings and is
// asked first at the next press.
#pragma once
#include <cstdint>

#include "scene/objects/TTransparentObject.h"

class TBringToTopObject : public TTransparentObject {
public:
    static constexpr int32_t kTypeId = 41;

    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
};
