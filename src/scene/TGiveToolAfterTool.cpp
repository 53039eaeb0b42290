/*
 * Answers a tool used on an object by giving out the object's own tools, then hides it where
 * asked.
 */
#include "scene/TGiveToolAfterTool.h"

#include <algorithm>

#include "scene/TObject.h"

bool TGiveToolAfterTool::OnTool(TObject* object, const SceneMouseEvent_t& event)
{
    const int32_t cap = object->GetFreezeToolClicks() - 1;
    // With 3 freeze clicks, a count of 5 drops to 2.
    if (object->GetToolClickCount() > cap) object->SetToolClickCount(cap);
    const TObjectLifeWatch alive = object->GetReactions().Watch();
    object->MarkToolUsed(object->GetToolClickCount(), object->GetToolEntries());
    // The call above may have destroyed the object.
    if (!alive.IsAlive()) return true;
    if (object->HidesAfterTakeTool()) object->SetVisible(false);
    return true;
}
