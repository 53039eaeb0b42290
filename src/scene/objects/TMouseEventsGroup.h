// A container that hands every event to itself and then to all its children, first to last, whether
// or not one of them took it; hidden or not.
#pragma once
#include <cstdint>

#include "scene/TObject.h"

class TMouseEventsGroup : public TObject {
public:
    static constexpr int32_t kTypeId = 55;

    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    bool OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken) override;
    bool OnMouseUp(const SceneMouseEvent_t& event) override;
    bool OnInputOther(const SceneMouseEvent_t& event) override;

private:
    template <class Offer> bool OfferToAll(bool own, Offer offer)
    {
        bool any = own;
        for (size_t i = 0; i < mChildren.size(); ++i)
            if (offer(*mChildren[i])) any = true;
        return any;
    }
};
