// A named group of sound entries read from the child elements of one XML element. The sound manager
// keeps the lists by name and forwards every request to them; their streams open and close as a whole.
#pragma once
#include <tinyxml.h>

#include <string>
#include <vector>

#include "common/SharedPtr.h"
#include "common/TUncopyable.h"
#include "media/TAlSoundInfo.h"

class TPlayList : public TSoundInfoListener, public TUncopyable {
public:
    ~TPlayList() override;

    void OnSoundFinished() override = 0;
    virtual bool Play(const std::string& id) = 0;
    virtual void Pause(bool pause) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying(const std::string& id) = 0;
    virtual void Update(float dt) {}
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

protected:
    std::vector<SharedPtr<TAlSoundInfo>> mEntries;  // in file order
    float mVolume = 1.0f;
    bool mStreamsOpen = false;
};
