// The parent of activation pictures: once its activation children show the pictures "idxs" lists,
// one entry a child in child order, it runs its event reactions of row 0 and locks itself.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "scene/TObject.h"

class TChangeOnActivateObject;

class TChangeOnActivateParentObject : public TObject {
public:
    static constexpr int32_t kTypeId = 77;

    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void OnLoaded() override;

    // Never without an activation child, nor for a child that has no entry.
    bool ChildrenMatch() const;

private:
    std::vector<TChangeOnActivateObject*> Pictures() const;

    std::vector<int32_t> mIndices;
};
