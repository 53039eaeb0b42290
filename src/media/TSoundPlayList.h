// Effects and voices: any entry can start at any time, each on its own source, several at once.
#pragma once
#include "media/TPlayList.h"

class TSoundPlayList : public TPlayList {
public:
    TSoundPlayList(const TiXmlElement* element, const std::string& tag, bool openNow, int group);

    void OnSoundFinished() override {}
    bool Play(const std::string& id) override;  // false when no entry has that id
    void Pause(bool pause) override;
    void Stop() override;
    bool IsPlaying(const std::string& id) override;
    void Update(float dt) override;
    void SetVolume(float factor) override;

    int GetGroup() const { return mGroup; }
    bool IsPaused() const { return mPaused; }

private:
    int mGroup = 0;  // 0 sound effects, 1 voices
    // While paused the entries are not stepped: a delayed sound waits instead of starting unheard.
    bool mPaused = false;
};
