/*
 * Plays one track at a time and changes tracks by fading the current one out to silence before the
 * next fades in. SwitchTo starts a track at once when none is current, and otherwise queues it
 * behind the fade-out. The rest happens in Update, which has to be called regularly: it advances
 * the fade, drops the silent track and starts the queued one. A track that runs out of plays leads
 * to the next in the list, wrapping round at the end.
 */
#include "media/TMusicPlayList.h"

#include <cstdlib>

#include "app/TLog.h"

namespace {
// A fade with nothing left to cover still takes a moment, so its end is seen by an update.
const float kShortFade = 0.1f;
}  // namespace

void TMusicPlayList::CrossFade_t::Start(float from, float to, float seconds)
{
    mFrom = from;
    mTo = to;
    mDuration = seconds < 0.0f ? -seconds : seconds;
    mElapsed = 0.0f;
    mValue = from;
    mRunning = true;
}

// True only on the update that ends the fade. A duration of 0 ends here too, before the division
// below.
bool TMusicPlayList::CrossFade_t::Update(float dt)
{
    if (!mRunning) return false;
    mElapsed += dt;
    if (mElapsed >= mDuration) {
        mElapsed = mDuration;
        mValue = mTo;
        mRunning = false;
        return true;
    }
    mValue = mFrom + (mTo - mFrom) * mElapsed / mDuration;
    return false;
}

TMusicPlayList::TMusicPlayList(const TiXmlElement* element, const std::string& tag)
{
    Load(element, tag, true);
}

void TMusicPlayList::StartTrack(const SharedPtr<TAlSoundInfo>& entry)
{
    mCurrent = entry;
    if (entry->GetStream() == 0)
        TLog::Instance()->Debug("Cannot play sound %s", entry->GetId().c_str());
    else
        entry->Play();
    entry->SetVolume(0.0f);
    mCrossFade.Start(0.0f, 1.0f, kMusicFadeTime);
}

void TMusicPlayList::FadeOutCurrent()
{
    float level = mCrossFade.mValue;
    // The time shrinks with the level to keep the slope constant: from 0.5 the fade takes half of
    // kMusicFadeTime.
    mCrossFade.Start(level, 0.0f, level > 0.0f ? level * kMusicFadeTime : kShortFade);
}

bool TMusicPlayList::SwitchTo(const std::string& id)
{
    SharedPtr<TAlSoundInfo> entry = FindSound(id);
    if (!entry) return false;
    if (mCurrent && mCurrent == entry) {
        // Asking for the current track cancels a pending switch and fades it back up from its
        // present level, without restarting it.
        mQueued.Reset();
        float level = mCrossFade.mValue;
        mCrossFade.Start(level, 1.0f, 1.0f - level > 0.0f ? (1.0f - level) * kMusicFadeTime : kShortFade);
    } else if (!mCurrent) {
        StartTrack(entry);
    } else {
        mQueued = entry;
        FadeOutCurrent();
    }
    return true;
}

bool TMusicPlayList::Play(const std::string& id)
{
    StartFadeIn();
    return SwitchTo(id);
}

void TMusicPlayList::StartPlaying(bool random)
{
    if (mEntries.empty()) return;
    // Never the last track; a list of one track plays that one.
    size_t index = random && mEntries.size() > 1 ? static_cast<size_t>(rand()) % (mEntries.size() - 1) : 0;
    StartFadeIn();
    SwitchTo(mEntries[index]->GetId());
}

void TMusicPlayList::Stop()
{
    if (!mCurrent) return;
    mQueued.Reset();
    FadeOutCurrent();
}

void TMusicPlayList::Pause(bool pause)
{
    if (!mCurrent) return;
    mPaused = pause;
    mCurrent->Pause(pause);
}

void TMusicPlayList::Update(float dt)
{
    if (mPaused) return;
    TPlayList::Update(dt);
    // The exact comparison holds because a finished fade copies its target into mValue; a finished
    // fade-in ends at 1 and is passed by.
    if (mCrossFade.mRunning && mCrossFade.Update(dt) && mCrossFade.mValue == 0.0f) {
        if (mCurrent) mCurrent->Stop();
        mCurrent.Reset();
        if (mQueued) {
            SharedPtr<TAlSoundInfo> next = mQueued;
            mQueued.Reset();
            StartTrack(next);
        }
    }
    // The local reference keeps the entry alive: its Update can call OnSoundFinished, which resets
    // mCurrent.
    if (SharedPtr<TAlSoundInfo> current = mCurrent) {
        current->SetVolume(mVolume * GetFadeFactor() * mCrossFade.mValue);
        current->Update(dt);
    }
}

void TMusicPlayList::SetVolume(float factor)
{
    if (mCurrent) mCurrent->SetVolume(factor * mCrossFade.mValue);
}

bool TMusicPlayList::IsPlaying(const std::string& id)
{
    return mCurrent && mCurrent->GetId() == id && mCurrent->IsPlaying();
}

size_t TMusicPlayList::IndexOf(const SharedPtr<TAlSoundInfo>& entry) const
{
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i] == entry) return i;
    return 0;
}

void TMusicPlayList::OnSoundFinished()
{
    if (!mCurrent || mEntries.empty()) return;
    size_t index = IndexOf(mCurrent);
    size_t next = index + 1 < mEntries.size() ? index + 1 : 0;
    // With no current track, SwitchTo starts the next one at once, and a list of one track
    // restarts it.
    mCurrent.Reset();
    SwitchTo(mEntries[next]->GetId());
}
