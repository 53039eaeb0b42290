/*
 * Passes mouse and other input events to the children through one shared loop: each handler wraps
 * the child's method of the same name in a callback, and with no taker, or no children, it returns
 * false.
 */
#include "scene/objects/TAnimFileObject.h"

bool TAnimFileObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    return OfferFirstToLast([&](TObject& child) { return child.OnMouseDown(event); });
}

bool TAnimFileObject::OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken)
{
    return OfferFirstToLast([&](TObject& child) { return child.OnMouseMove(event, hoverTaken); });
}

bool TAnimFileObject::OnMouseUp(const SceneMouseEvent_t& event)
{
    return OfferFirstToLast([&](TObject& child) { return child.OnMouseUp(event); });
}

bool TAnimFileObject::OnInputOther(const SceneMouseEvent_t& event)
{
    return OfferFirstToLast([&](TObject& child) { return child.OnInputOther(event); });
}
