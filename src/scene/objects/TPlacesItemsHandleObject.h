// The handle of an item swap puzzle: its children are item places; it runs event row 0 once every
// place shows its correct item. With "align_to_center" its places are centred on their position.
// Its moving time is read and left without effect: items never fly.
#pragma once
#include <cstdint>

#include "scene/objects/TPlacesHandle.h"
#include "scene/objects/TPlacesItemsObject.h"

class TPlacesItemsHandleObject : public TPlacesHandle<TPlacesItemsHandleObject, TPlacesItemsObject> {
public:
    static constexpr int32_t kTypeId = 32;
    static constexpr const char* kKey = "placesitems_handle_object";

    int32_t GetType() const override { return kTypeId; }
    void OnAfterLoad() override;
};
