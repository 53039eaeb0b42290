#include "scene/objects/TBringToTopObject.h"

#include <algorithm>

bool TBringToTopObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    const TObjectLifeWatch alive = mReactions.Watch();
    TObject::OnMouseDown(event);  // counts the press on the container; the children decide the answer
    if (!alive.IsAlive()) return true;
    TObject* taker = nullptr;
    OfferLastToFirst([&](TObject& child) {
        if (!child.OnMouseDown(event)) return false;
        taker = &child;
        return true;
    });
    if (!taker || !alive.IsAlive()) return taker != nullptr;
    // The child's press may have removed it; it moves only while it is still one of ours.
    auto it = std::find_if(mChildren.begin(), mChildren.end(), [&](const auto& child) { return child.get() == taker; });
    if (it != mChildren.end()) std::rotate(it, it + 1, mChildren.end());
    return true;
}
