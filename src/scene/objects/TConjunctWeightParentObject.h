// The holder of coupled weights: solved (event row 0, then locked with its weights) once every one
// of its conjunct weights stands on position "cor_pos". Presses go on into the weights.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "scene/TObject.h"

class TConjunctWeightObject;

class TConjunctWeightParentObject : public TObject {
public:
    static constexpr int32_t kTypeId = 80;

    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    bool OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken) override;
    bool OnMouseUp(const SceneMouseEvent_t& event) override;
    bool OnInputOther(const SceneMouseEvent_t& event) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;

    // True without weights.
    bool AllInPlace() const;

private:
    // The holder answers first (while visible), then its children from the last to the first until one takes it.
    template <class Handle> bool Route(const TObjectLifeWatch& alive, bool own, Handle handle);

    // The children that are conjunct weights, found afresh each time: a reaction may take one away.
    std::vector<TConjunctWeightObject*> Weights() const;

    int32_t mTargetIndex = 0;
};
