#include "media/TPlayList.h"

#include <algorithm>

#include "app/XmlHelpers.h"

TPlayList::~TPlayList()
{
    // An entry that somebody else still holds must not call back into a list that is gone.
    for (SharedPtr<TAlSoundInfo>& entry : mEntries) entry->SetListener(nullptr);
}

void TPlayList::Load(const TiXmlElement* element, const std::string& tag, bool openNow)
{
    std::vector<const TiXmlElement*> children;
    GetXmlChildren(element, tag.c_str(), children);
    for (const TiXmlElement* child : children) {
        SharedPtr<TAlSoundInfo> entry = CreateSoundInfo(child, openNow);
        entry->SetListener(this);
        mEntries.push_back(entry);
    }
    mStreamsOpen = openNow;
}

void TPlayList::OpenStreams()
{
    for (SharedPtr<TAlSoundInfo>& entry : mEntries) entry->OpenStream();
    mStreamsOpen = true;
}

void TPlayList::CloseStreams()
{
    for (SharedPtr<TAlSoundInfo>& entry : mEntries) entry->CloseStream();
    mStreamsOpen = false;
}

SharedPtr<TAlSoundInfo> TPlayList::FindSound(const std::string& id) const
{
    for (const SharedPtr<TAlSoundInfo>& entry : mEntries)
        if (entry->GetId() == id) return entry;
    return SharedPtr<TAlSoundInfo>();
}

void TPlayList::SetListVolume(float volume)
{
    mVolume = std::clamp(volume, 0.0f, 1.0f);
    SetVolume(mVolume);
}
