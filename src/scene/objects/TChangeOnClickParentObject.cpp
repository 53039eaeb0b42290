/*
 * Lets the base pass each press to the children, then judges the click pictures by their indices
 * alone, so a running fade does not hold back the reactions.
 */
#include "scene/objects/TChangeOnClickParentObject.h"

#include "scene/objects/PuzzleParts.h"
#include "scene/objects/TChangeOnClickObject.h"

bool TChangeOnClickParentObject::AllChildrenCorrect() const
{
    for (const auto& child : mChildren) {
        if (child->GetType() != TChangeOnClickObject::kTypeId) continue;
        const auto* picture = dynamic_cast<const TChangeOnClickObject*>(child.get());
        if (picture && !picture->IsCorrect()) return false;
    }
    return true;
}

bool TChangeOnClickParentObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    if (mLocked) return false;
    const TObjectLifeWatch alive = mReactions.Watch();
    if (!TTransparentObject::OnMouseDown(event)) return false;
    // The press may have deleted this parent through a child's reactions; it was taken all the
    // same.
    if (!alive.IsAlive()) return true;
    if (AllChildrenCorrect()) ApplyEventReactions(0);
    return true;
}
