/*
 * After the base draw, draws the places still in flight, so a moving picture lies above its
 * siblings.
 */
#include "scene/objects/TPlacesHandleObject.h"

void TPlacesHandleObject::Draw(float alphaFactor)
{
    TTransparentObject::Draw(alphaFactor);
    if (!mVisible) return;
    for (size_t i = 0; i < mChildren.size(); ++i) {
        auto* place = dynamic_cast<TPlacesObject*>(mChildren[i].get());
        if (place && place->IsFlying()) place->Draw(alphaFactor);
    }
}
