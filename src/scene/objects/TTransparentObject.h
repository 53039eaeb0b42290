// A container that passes input on to its children, topmost (last) first, after its own handling;
// the first child that takes an event keeps it from the others. Hidden, it takes nothing.
#pragma once
#include <cstdint>

#include "scene/TObject.h"

class TTransparentObject : public TObject {
public:
    static constexpr int32_t kTypeId = 40;

    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    bool OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken) override;
    bool OnMouseUp(const SceneMouseEvent_t& event) override;
    bool OnInputOther(const SceneMouseEvent_t& event) override;

protected:
    // Offers the event to the children from the last to the first until one takes it. A child's
    // reaction may change the list, so the place is checked again at every step; one that deletes
    // the container ends the walk, the event counted as taken.
    template <class Offer> bool OfferLastToFirst(Offer offer)
    {
        const TObjectLifeWatch alive = mReactions.Watch();
        for (size_t i = mChildren.size(); i-- > 0;) {
            if (i >= mChildren.size()) continue;
            if (offer(*mChildren[i])) return true;
            if (!alive.IsAlive()) return true;
        }
        return false;
    }
};
