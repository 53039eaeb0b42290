// The parent of click pictures: presses travel into its children, the topmost first, and after each
// one a child took it runs its event reactions of row 0 while every click picture shows its right
// picture.
#pragma once
#include <cstdint>

#include "scene/TObject.h"

class TChangeOnClickParentObject : public TObject {
public:
    static constexpr int32_t kTypeId = 71;

    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    bool OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken) override;
    bool OnMouseUp(const SceneMouseEvent_t& event) override;

    bool AllChildrenCorrect() const;
};
