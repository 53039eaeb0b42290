// A slider whose thumb follows the pointer only while the button is held: the held moves come as
// other input, and the release puts the thumb down.
#pragma once
#include <cstdint>

#include "scene/objects/TSliderObject.h"

class TDragSliderObject : public TSliderObject {
public:
    static constexpr int32_t kTypeId = 36;

    int32_t GetType() const override { return kTypeId; }
    bool OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken) override;
    bool OnMouseUp(const SceneMouseEvent_t& event) override;
    bool OnInputOther(const SceneMouseEvent_t& event) override;
};
