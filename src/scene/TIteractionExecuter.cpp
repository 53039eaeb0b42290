/*
 * Takes a clicked find-list object out of play first, and only then reports it to the room's owner
 * listener.
 */
#include "scene/TIteractionExecuter.h"

#include "scene/ExecuterSteps.h"
#include "scene/ItemsList.h"
#include "scene/TObject.h"
#include "scene/TRoom.h"
#include "scene/TSceneOwnerListener.h"

bool TIteractionExecuter::OnClick(TObject* object, const SceneMouseEvent_t& event)
{
    TRoom* room = RoomOf(object);
    ItemsList* list = CurrentListOf(room);
    // A click that changes nothing is still answered with true.
    if (!list || !list->HasObject(object) || object->IsLocked()) return true;
    TakeOutOfPlay(object, room);
    if (room->GetOwnerListener()) room->GetOwnerListener()->OnInteraction(object, room);
    return true;
}
