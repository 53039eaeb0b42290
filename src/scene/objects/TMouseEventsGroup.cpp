/*
 * Gives each event to the base handling first and then offers it to the children, and answers true
 * if either side took it.
 */
#include "scene/objects/TMouseEventsGroup.h"

// The object's own handling may delete it through a reaction; its children are then left alone.
bool TMouseEventsGroup::OnMouseDown(const SceneMouseEvent_t& event)
{
    // Taken before the base call, because mReactions goes away together with the object.
    const TObjectLifeWatch alive = mReactions.Watch();
    const bool own = TObject::OnMouseDown(event);
    // From here on no member may be touched, mChildren included. A press that deleted the object
    // counts as taken whatever the base answered; move and release pass the base's answer on.
    if (!alive.IsAlive()) return true;
    return OfferToAll(own, [&](TObject& child) { return child.OnMouseDown(event); });
}

bool TMouseEventsGroup::OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken)
{
    const TObjectLifeWatch alive = mReactions.Watch();
    const bool own = TObject::OnMouseMove(event, hoverTaken);
    if (!alive.IsAlive()) return own;
    return OfferToAll(own, [&](TObject& child) { return child.OnMouseMove(event, hoverTaken); });
}

bool TMouseEventsGroup::OnMouseUp(const SceneMouseEvent_t& event)
{
    const TObjectLifeWatch alive = mReactions.Watch();
    const bool own = TObject::OnMouseUp(event);
    if (!alive.IsAlive()) return own;
    return OfferToAll(own, [&](TObject& child) { return child.OnMouseUp(event); });
}

bool TMouseEventsGroup::OnInputOther(const SceneMouseEvent_t& event)
{
    const bool own = TObject::OnInputOther(event);
    return OfferToAll(own, [&](TObject& child) { return child.OnInputOther(event); });
}
