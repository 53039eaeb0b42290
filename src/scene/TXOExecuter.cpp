/*
 * Looks the clicked object up in the room's current list and reports a find or a miss to the
 * room's listener. Without a list the click is swallowed and nothing is reported.
 */
#include "scene/TXOExecuter.h"

#include "media/TSoundManager.h"
#include "scene/ExecuterSteps.h"
#include "scene/ItemsList.h"
#include "scene/ListItem.h"
#include "scene/TRoom.h"
#include "scene/TSceneOwnerListener.h"

bool TXOExecuter::OnClick(TObject* object, const SceneMouseEvent_t& event)
{
    TRoom* room = RoomOf(object);
    ItemsList* list = CurrentListOf(room);
    if (!list) return true;
    TSceneOwnerListener* owner = room->GetOwnerListener();
    const ListItem* item = list->FindItemWithObject(object);
    if (!item || !item->IsXo()) {
        if (owner) owner->OnXoMiss(object, room);
        return true;
    }
    // A locked object on the list is neither found nor missed: the listener hears nothing.
    if (object->IsLocked()) return true;
    PlaySoundByName("ho_item_found");
    TakeOutOfPlay(object, room);
    if (owner) owner->OnXoFound(object, room);
    return true;
}
