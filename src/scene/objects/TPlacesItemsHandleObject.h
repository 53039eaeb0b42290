// The handle of an item swap puzzle: its children are item places; it runs event row 0 once every
// place shows its correct item. With "align_to_center" its places are centred on their position.
#pragma once
#include <cstdint>
#include <string>

#include "scene/objects/TTransparentObject.h"

class TPlacesItemsHandleObject : public TTransparentObject {
public:
    static constexpr int32_t kTypeId = 32;

    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    bool OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken) override;
    bool OnMouseUp(const SceneMouseEvent_t& event) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void OnLoaded() override;
    void OnAfterLoad() override;
    void OnSceneShow() override;
    void Unlock() override;
    void Lock() override;

    // Marks every right place set; true when all are right.
    bool CheckAll();
    // CheckAll, and the handle's event row 0 when all are right and it is not locked.
    void CheckAndComplete();

private:
    float mMovingTime = 0.001f;  // read; items never fly
    bool mAlignToCenter = false;
};
