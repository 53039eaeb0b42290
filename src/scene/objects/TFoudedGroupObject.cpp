/*
 * Lets the group handle a press first, then, if all members are used up, runs row 0's reactions.
 * Any of these calls may destroy the group, so the life watch is asked before members are touched
 * again.
 */
#include "scene/objects/TFoudedGroupObject.h"

bool TFoudedGroupObject::AllMembersUsedUp() const
{
    for (const auto& child : mChildren) {
        const bool byTool = !child->GetNeededTools().empty();
        const int64_t count = byTool ? child->GetToolClickCount() : child->GetClickCount();
        const int64_t limit = byTool ? child->GetMaxClicksTool() : child->GetMaxClicks();
        // One click short of the limit is enough: with a limit of 3, a count of 2 passes.
        if (count < limit - 1) return false;
    }
    return true;
}

bool TFoudedGroupObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    const TObjectLifeWatch alive = mReactions.Watch();
    const bool taken = TGroupObject::OnMouseDown(event);
    if (!alive.IsAlive() || !AllMembersUsedUp()) return taken;
    ApplyEventReactions(0);
    if (!alive.IsAlive()) return taken;
    // The event row's flags and states are raised a second time, as the found group always has.
    ApplyFlagGroup(0, mReactions.mEFlags);
    if (!alive.IsAlive()) return taken;
    ApplyStateGroup(0, mReactions.mEStates);
    return taken;
}
