// The holder of an animation file's objects: it takes no input itself and offers each event to its
// children, first to last, until one takes it.
#pragma once
#include <cstdint>

#include "scene/TObject.h"

class TAnimFileObject : public TObject {
public:
    static constexpr int32_t kTypeId = 39;

    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    bool OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken) override;
    bool OnMouseUp(const SceneMouseEvent_t& event) override;
    bool OnInputOther(const SceneMouseEvent_t& event) override;

private:
    template <class Offer> bool OfferFirstToLast(Offer offer)
    {
        for (size_t i = 0; i < mChildren.size(); ++i)
            if (offer(*mChildren[i])) return true;
        return false;
    }
};
