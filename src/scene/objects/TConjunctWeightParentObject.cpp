/*
 * Watches its conjunct weights and solves itself when all of their indices match the target. The
 * check runs in each Update while the holder is unlocked, so the weights need not report their
 * steps.
 */
#include "scene/objects/TConjunctWeightParentObject.h"

#include "app/XmlHelpers.h"
#include "scene/objects/TConjunctWeightObject.h"

bool TConjunctWeightParentObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TTransparentObject::Load(element, folder)) return false;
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
    TTransparentObject::Update(dt);
    if (mLocked || !AllInPlace()) return false;
    // The reactions may destroy the holder, so nothing of it is touched before the watch has been
    // asked.
    const TObjectLifeWatch alive = mReactions.Watch();
    ApplyEventReactions(0);
    if (!alive.IsAlive()) return false;
    // The lock also ends the checking: the next Update stops at mLocked, so the event row is not
    // run again each frame.
    Lock();
    for (TConjunctWeightObject* weight : Weights()) weight->Lock();
    return false;
}
