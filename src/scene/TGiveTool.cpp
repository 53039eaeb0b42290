#include "scene/TGiveTool.h"

#include "scene/TObject.h"

bool TGiveTool::OnClick(TObject* object, const SceneMouseEvent_t& event)
{
    const TObjectLifeWatch alive = object->GetReactions().Watch();
    const bool given = object->MarkToolUsed(object->GetClickCount(), object->GetToolEntries());
    // Handing out a tool may lead the room anywhere, even to dropping this object.
    if (!alive.IsAlive()) return true;
    if (given && object->IsClicksExhausted() && object->HidesAfterTakeTool()) object->SetVisible(false);
    return true;
}
