// A container whose members act as one: they share its hints and cursor, and its activation, lock
// and visibility reach every one of them. Input travels as through a transparent container.
#pragma once
#include <cstdint>
#include <vector>

#include "scene/objects/TTransparentObject.h"

class TGroupObject : public TTransparentObject {
public:
    static constexpr int32_t kTypeId = 42;

    void SetVisible(bool visible) override;
    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    void OnLoaded() override;
    void Activate(int32_t n, int32_t x, int32_t y) override;
    void Unlock() override;
    void Lock() override;
    // The first member stands for the group.
    void CollectHintTargets(std::vector<TObject*>& list) override;
};
