/*
 * Starts and stops one sound from the scene's show and hide and from the object's lock changes,
 * with the base class's handling first each time.
 */
#include "scene/objects/TSoundObject.h"

#include "media/TSoundManager.h"

void TSoundObject::OnSceneShow()
{
    TObject::OnSceneShow();
    if (!IsLocked()) GetSoundManager()->PlaySound(mName);
}

void TSoundObject::OnSceneHide()
{
    TObject::OnSceneHide();
    GetSoundManager()->StopSound(mName);
}

void TSoundObject::Unlock()
{
    TObject::Unlock();
    GetSoundManager()->PlaySound(mName);
}

void TSoundObject::Lock()
{
    TObject::Lock();
    GetSoundManager()->StopSound(mName);
}
