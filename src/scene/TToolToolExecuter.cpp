/*
 * Both handlers pass the object's tool entries to MarkToolUsed and return its answer; only the
 * counter differs, plain clicks or tool clicks.
 */
#include "scene/TToolToolExecuter.h"

#include "scene/TObject.h"

bool TToolToolExecuter::OnClick(TObject* object, const SceneMouseEvent_t& event)
{
    return object->MarkToolUsed(object->GetClickCount(), object->GetToolEntries());
}

bool TToolToolExecuter::OnTool(TObject* object, const SceneMouseEvent_t& event)
{
    return object->MarkToolUsed(object->GetToolClickCount(), object->GetToolEntries());
}
