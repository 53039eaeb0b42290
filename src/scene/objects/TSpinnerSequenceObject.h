// A see-through panel of spinners that runs its event row 0 once every spinner shows its "correct"
// position, then locks itself and the spinners so the solved combination stays put.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "scene/objects/TTransparentObject.h"

class TSpinnerObject;

class TSpinnerSequenceObject : public TTransparentObject {
public:
    static constexpr int32_t kTypeId = 73;

    bool Update(float dt) override;  // never finished
    int32_t GetType() const override { return kTypeId; }
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void OnLoaded() override;

    const std::vector<TSpinnerObject*>& GetSpinners() const { return mSpinners; }

private:
    // The spinners among the children, in child order. Taken again before each use, since a
    // reaction may take a child away.
    void CollectSpinners();
    bool IsSolved() const;

    std::vector<int32_t> mCorrect;
    std::vector<TSpinnerObject*> mSpinners;  // children, not owned
};
