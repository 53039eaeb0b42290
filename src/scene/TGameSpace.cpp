#include "scene/TGameSpace.h"

#include "media/TSoundManager.h"

void TGameSpace::PlaySound(const std::string& id)
{
    PlaySoundByName(id);
}
