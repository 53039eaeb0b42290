/*
 * Makes item places centred, moving each by half its scaled size: width 100 at scale 0.5 turns x
 * 200 into 225.
 */
#include "scene/objects/TPlacesItemsHandleObject.h"

void TPlacesItemsHandleObject::OnAfterLoad()
{
    TTransparentObject::OnAfterLoad();
    if (!mAlignToCenter) return;
    for (const auto& child : mChildren) {
        auto* place = dynamic_cast<TPlacesItemsObject*>(child.get());
        // A place already centred would be shifted needlessly.
        if (!place || place->GetDrawType() == 1) continue;
        const float dx = place->mWidth * 0.5f * place->mScaleX;
        const float dy = place->mHeight * 0.5f * place->mScaleY;
        place->SetDrawType(1);
        place->SetPosition(place->mX + dx, place->mY + dy, true);
    }
}
