/*
 * Passes the click to the room's listener as a miss and answers true even without a room or
 * listener.
 */
#include "scene/TXOMissExecuter.h"

#include "scene/ExecuterSteps.h"
#include "scene/TRoom.h"
#include "scene/TSceneOwnerListener.h"

bool TXOMissExecuter::OnClick(TObject* object, const SceneMouseEvent_t& event)
{
    TRoom* room = RoomOf(object);
    if (room && room->GetOwnerListener()) room->GetOwnerListener()->OnXoMiss(object, room);
    return true;
}
