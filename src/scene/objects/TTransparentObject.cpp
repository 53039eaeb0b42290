/*
 * Joins the object's own answer to an event with that of its children. For mouse down, move and up
 * the base handling runs first; a child that takes the event makes the result true, otherwise the
 * base's answer stands. The life watch has to be made before the base call, since afterwards the
 * object may be gone.
 */
#include "scene/objects/TTransparentObject.h"

// The object's own handling may delete it through a reaction; its children are then left alone.
bool TTransparentObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    if (!mVisible) return false;
    const TObjectLifeWatch alive = mReactions.Watch();
    const bool own = TObject::OnMouseDown(event);
    // A press that deleted the object counts as taken, while move and up hand back the answer they
    // stored.
    if (!alive.IsAlive()) return true;
    if (OfferLastToFirst([&](TObject& child) { return child.OnMouseDown(event); })) return true;
    return own;
}

bool TTransparentObject::OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken)
{
    if (!mVisible) return false;
    const TObjectLifeWatch alive = mReactions.Watch();
    const bool own = TObject::OnMouseMove(event, hoverTaken);
    if (!alive.IsAlive()) return own;
    if (OfferLastToFirst([&](TObject& child) { return child.OnMouseMove(event, hoverTaken); })) return true;
    return own;
}

bool TTransparentObject::OnMouseUp(const SceneMouseEvent_t& event)
{
    if (!mVisible) return false;
    const TObjectLifeWatch alive = mReactions.Watch();
    const bool own = TObject::OnMouseUp(event);
    if (!alive.IsAlive()) return own;
    if (OfferLastToFirst([&](TObject& child) { return child.OnMouseUp(event); })) return true;
    return own;
}

bool TTransparentObject::OnInputOther(const SceneMouseEvent_t& event)
{
    if (!mVisible) return false;
    // With no base call here, the watch inside the walk is enough.
    return OfferLastToFirst([&](TObject& child) { return child.OnInputOther(event); });
}
