#include "scene/objects/TDragSliderObject.h"

bool TDragSliderObject::OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken)
{
    return TObject::OnMouseMove(event, hoverTaken);
}

bool TDragSliderObject::OnInputOther(const SceneMouseEvent_t& event)
{
    if (!mDragging) return false;
    return HandleMove(event, nullptr);
}

// The release counts as a press on the slider, and it always ends the drag, whatever buttons the
// release record carries.
bool TDragSliderObject::OnMouseUp(const SceneMouseEvent_t& event)
{
    if (!mDragging) return false;
    const TObjectLifeWatch alive = mReactions.Watch();
    const bool taken = HandlePress(event);
    if (alive.IsAlive()) mDragging = false;
    return taken;
}
