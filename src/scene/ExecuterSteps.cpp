#include "scene/ExecuterSteps.h"

#include "puzzle/EffectHint.h"
#include "scene/TObject.h"
#include "scene/TRoom.h"

TRoom* RoomOf(TObject* object)
{
    return object ? dynamic_cast<TRoom*>(object->GetOwnerScene()) : nullptr;
}

ItemsList* CurrentListOf(TRoom* room)
{
    return room ? room->GetCurrentList() : nullptr;
}

void TakeOutOfPlay(TObject* object, TRoom* room)
{
    object->ExhaustClicks();
    object->SetVisible(false);
    // The target hint pointing at a found object would point at nothing.
    if (auto* hint = dynamic_cast<EffectHint*>(room->GetHintEffect(1)); hint && hint->GetOwner() == object)
        room->SetHintEffect(1, nullptr);
}
