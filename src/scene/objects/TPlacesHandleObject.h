// The handle of a picture swap puzzle: its children are places; it runs event row 0 once every
// place shows its needed picture. Presses go to the places, first to last, unless it is locked.
// Its "align_to_center" is read and left without effect for pictures.
#pragma once
#include <cstdint>

#include "scene/objects/TPlacesHandle.h"
#include "scene/objects/TPlacesObject.h"

class TPlacesHandleObject : public TPlacesHandle<TPlacesHandleObject, TPlacesObject> {
public:
    static constexpr int32_t kTypeId = 32;
    static constexpr const char* kKey = "places_handle_object";

    void Draw(float alphaFactor) override;  // a flying picture is drawn over the other places
    int32_t GetType() const override { return kTypeId; }

    float GetMovingTime() const { return mMovingTime; }
};
