// A named group of sound entries read from the child elements of one XML element. The sound manager
// keeps the lists by name and forwards every request to them; their streams open and close as a whole.
#pragma once
#include <tinyxml.h>

#include <string>
#include <vector>

#include "common/SharedPtr.h"
#include "common/TUncopyable.h"
#include "gfx/ValueTrack.h"
#include "media/TAlSoundInfo.h"

// Seconds of a music cross-fade half and of a list's fade-in from silence.
inline constexpr float kMusicFadeTime = 5.0f;

class TPlayList : public TSoundInfoListener, public TUncopyable {
public:
    ~TPlayList() override;

    void OnSoundFinished() override = 0;
    virtual bool Play(const std::string& id) = 0;
    virtual void Pause(bool pause) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying(const std::string& id) = 0;
    // Steps the list's fade track while it runs and applies it to the entries; a finished track
    // forgets its points, so the list plays at its own volume again.
    virtual void Update(float dt);
    virtual void SetVolume(float factor) = 0;  // the gain factor given to the entries

    void Load(const TiXmlElement* element, const std::string& tag, bool openNow);
    void OpenStreams();   // also when some files fail: those entries stay silent
    void CloseStreams();  // keeps the entries
    bool AreStreamsOpen() const { return mStreamsOpen; }

    SharedPtr<TAlSoundInfo> FindSound(const std::string& id) const;  // the first entry with that id
    const std::vector<SharedPtr<TAlSoundInfo>>& GetEntries() const { return mEntries; }

    // The list's share of the gain, clamped to 0..1 when it is taken, then applied to the entries.
    void SetListVolume(float volume);
    float GetListVolume() const { return mVolume; }

    // A list whose fade track has points fades from the track's current level up to full over
    // the music fade time; a list without points is left as it is.
    void StartFadeIn();
    float GetFadeFactor() const { return mFadeTrack.mValues.empty() ? 1.0f : mFadeTrack.GetValue(); }
    ValueTrack_t& GetFadeTrack() { return mFadeTrack; }

protected:
    std::vector<SharedPtr<TAlSoundInfo>> mEntries;  // in file order
    float mVolume = 1.0f;
    bool mStreamsOpen = false;
    ValueTrack_t mFadeTrack;  // no points: the fade factor is 1
};
