/*
 * Builds a list's entries from XML, opens and closes their streams together, and turns the list's
 * volume and its fade into one gain. Load fills the entries; SetListVolume and Update then hand
 * the gain to the derived list's SetVolume. StartFadeIn only sets up the track that later Update
 * calls step through.
 */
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

void TPlayList::Update(float dt)
{
    if (mFadeTrack.mDone) {
        mFadeTrack.Restart();
        return;
    }
    const bool done = mFadeTrack.Update(dt);
    mVolume = std::clamp(mVolume, 0.0f, 1.0f);
    SetVolume(mVolume * GetFadeFactor());
    // Dropped only after the final gain has gone out, so the last step of the fade is applied.
    if (done) mFadeTrack.Restart();
}

void TPlayList::StartFadeIn()
{
    if (mFadeTrack.mValues.empty()) return;
    // Read first, because restarting the track drops the points this level comes from.
    const float level = mFadeTrack.GetValue();
    mFadeTrack.Restart();
    if (kMusicFadeTime == 0.0f || level == 1.0f) return;
    mFadeTrack.mValues = {level, 1.0f};
    // Only the missing part takes time: from level 0.25 the fade lasts 0.75 * 5 = 3.75 seconds.
    mFadeTrack.mTimes = {0.0f, (1.0f - level) * kMusicFadeTime};
    mFadeTrack.mIndex = 0;
    mFadeTrack.mRepeats = 1;
    mFadeTrack.mDone = false;
    mFadeTrack.StartSegment(0);
}
