/*
 * Takes an unlocked object out of play, then reports the find to the room's listener if there is
 * one; the click is answered true even when nothing was done.
 */
#include "scene/TXODoubleScoresExecuter.h"

#include "scene/ExecuterSteps.h"
#include "scene/TObject.h"
#include "scene/TRoom.h"
#include "scene/TSceneOwnerListener.h"

bool TXODoubleScoresExecuter::OnClick(TObject* object, const SceneMouseEvent_t& event)
{
    TRoom* room = RoomOf(object);
    if (!room || object->IsLocked()) return true;
    TakeOutOfPlay(object, room);
    if (room->GetOwnerListener()) room->GetOwnerListener()->OnXoFound(object, room);
    return true;
}
