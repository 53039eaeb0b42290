// The parent of click pictures: presses travel into its children, the topmost first, and after each
// one a child took it runs its event reactions of row 0 while every click picture shows its right
// picture.
#pragma once
#include <cstdint>

#include "scene/objects/TTransparentObject.h"

class TChangeOnClickParentObject : public TTransparentObject {
public:
    static constexpr int32_t kTypeId = 71;

    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;

    bool AllChildrenCorrect() const;
};
