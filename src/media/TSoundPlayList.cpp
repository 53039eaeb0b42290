/*
 * Passes a request for an effect or voice to the first entry with that id, and pause, stop and
 * volume to all entries.
 */
#include "media/TSoundPlayList.h"

TSoundPlayList::TSoundPlayList(const TiXmlElement* element, const std::string& tag, bool openNow, int group)
{
    Load(element, tag, openNow);
    mGroup = group;
}

bool TSoundPlayList::Play(const std::string& id)
{
    SharedPtr<TAlSoundInfo> entry = FindSound(id);
    if (!entry) return false;
    entry->Play();
    // True says that the id was found, not that a sound is heard; PlaySound ends its search on it.
    return true;
}

void TSoundPlayList::Pause(bool pause)
{
    mPaused = pause;
    for (SharedPtr<TAlSoundInfo>& entry : mEntries) entry->Pause(pause);
}

void TSoundPlayList::Stop()
{
    for (SharedPtr<TAlSoundInfo>& entry : mEntries) entry->Stop();
}

bool TSoundPlayList::IsPlaying(const std::string& id)
{
    SharedPtr<TAlSoundInfo> entry = FindSound(id);
    return entry && entry->IsPlaying();
}

void TSoundPlayList::Update(float dt)
{
    // The list's own fade goes on during a pause; only the entries stand still.
    TPlayList::Update(dt);
    if (mPaused) return;
    for (SharedPtr<TAlSoundInfo>& entry : mEntries) entry->Update(dt);
}

void TSoundPlayList::SetVolume(float factor)
{
    for (SharedPtr<TAlSoundInfo>& entry : mEntries) entry->SetVolume(factor);
}
