#include "scene/objects/TConjunctWeightParentObject.h"

#include "app/XmlHelpers.h"
#include "scene/objects/TConjunctWeightObject.h"

bool TConjunctWeightParentObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mTargetIndex = GetXmlInt(element, "cor_pos", 0);
    return true;
}

std::vector<TConjunctWeightObject*> TConjunctWeightParentObject::Weights() const
{
    std::vector<TConjunctWeightObject*> weights;
    for (const auto& child : mChildren)
        if (auto* weight = dynamic_cast<TConjunctWeightObject*>(child.get())) weights.push_back(weight);
    return weights;
}

bool TConjunctWeightParentObject::AllInPlace() const
{
    for (const TConjunctWeightObject* weight : Weights())
        if (weight->GetCurrentPosition() != mTargetIndex) return false;
    return true;
}

bool TConjunctWeightParentObject::Update(float dt)
{
    TObject::Update(dt);
    if (mLocked || !AllInPlace()) return false;
    const TObjectLifeWatch alive = mReactions.Watch();
    ApplyEventReactions(0);
    if (!alive.IsAlive()) return false;
    Lock();
    for (TConjunctWeightObject* weight : Weights()) weight->Lock();
    return false;
}

template <class Handle> bool TConjunctWeightParentObject::Route(const TObjectLifeWatch& alive, bool own, Handle handle)
{
    if (!alive.IsAlive()) return own;
    // A child's handling may change the list: walk it by index and recheck the bound.
    for (size_t i = mChildren.size(); i > 0; --i) {
        if (i > mChildren.size()) continue;
        if (handle(*mChildren[i - 1])) return true;
        if (!alive.IsAlive()) return true;
    }
    return own;
}

bool TConjunctWeightParentObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    if (!mVisible) return false;
    const TObjectLifeWatch alive = mReactions.Watch();
    const bool own = TObject::OnMouseDown(event);
    return Route(alive, own, [&event](TObject& child) { return child.OnMouseDown(event); });
}

bool TConjunctWeightParentObject::OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken)
{
    if (!mVisible) return false;
    const TObjectLifeWatch alive = mReactions.Watch();
    const bool own = TObject::OnMouseMove(event, hoverTaken);
    return Route(alive, own, [&event, hoverTaken](TObject& child) { return child.OnMouseMove(event, hoverTaken); });
}

bool TConjunctWeightParentObject::OnMouseUp(const SceneMouseEvent_t& event)
{
    if (!mVisible) return false;
    const TObjectLifeWatch alive = mReactions.Watch();
    const bool own = TObject::OnMouseUp(event);
    return Route(alive, own, [&event](TObject& child) { return child.OnMouseUp(event); });
}

bool TConjunctWeightParentObject::OnInputOther(const SceneMouseEvent_t& event)
{
    if (!mVisible) return false;
    return Route(mReactions.Watch(), false, [&event](TObject& child) { return child.OnInputOther(event); });
}
