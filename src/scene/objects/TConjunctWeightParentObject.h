// The holder of coupled weights: solved (event row 0, then locked with its weights) once every one
// of its conjunct weights stands on position "cor_pos". Input goes on into the weights, topmost first.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "scene/objects/TTransparentObject.h"

class TConjunctWeightObject;

class TConjunctWeightParentObject : public TTransparentObject {
public:
    static constexpr int32_t kTypeId = 80;

    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    bool Load(const TiXmlElement* element, const std::string& folder) override;

    // True without weights.
    bool AllInPlace() const;

private:
    // The children that are conjunct weights, found afresh each time: a reaction may take one away.
    std::vector<TConjunctWeightObject*> Weights() const;

    int32_t mTargetIndex = 0;
};
