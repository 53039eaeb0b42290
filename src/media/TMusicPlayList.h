// Music: one track at a time. A change of track is sequential: the current track fades out, and only
// then does the next one start silent and fade in, each over up to kMusicFadeTime seconds. When a track
// ends the next entry in file order starts; after the last comes the first.
#pragma once
#include "media/TPlayList.h"

class TMusicPlayList : public TPlayList {
public:
    TMusicPlayList(const TiXmlElement* element, const std::string& tag);  // streams always open at once

    void OnSoundFinished() override;
    bool Play(const std::string& id) override;  // switches to that track; false when no entry has it
    void Pause(bool pause) override;
    void Stop() override;  // fades the current track out and forgets the queued one
    bool IsPlaying(const std::string& id) override;
    void Update(float dt) override;
    void SetVolume(float factor) override;
    virtual void StartPlaying(bool random);  // the first track, or a random one of all but the last

    bool SwitchTo(const std::string& id);
    void StartTrack(const SharedPtr<TAlSoundInfo>& entry);
    void FadeOutCurrent();
    size_t IndexOf(const SharedPtr<TAlSoundInfo>& entry) const;  // 0 when it is not in the list

    const SharedPtr<TAlSoundInfo>& GetCurrent() const { return mCurrent; }
    const SharedPtr<TAlSoundInfo>& GetQueued() const { return mQueued; }
    float GetCrossFade() const { return mCrossFade.mValue; }
    bool IsCrossFading() const { return mCrossFade.mRunning; }
    bool IsPaused() const { return mPaused; }

private:
    // A linear tween of the current track's level.
    struct CrossFade_t {
        float mFrom = 0.0f;
        float mTo = 0.0f;
        float mDuration = 0.0f;
        float mElapsed = 0.0f;
        float mValue = 0.0f;
        bool mRunning = false;

        void Start(float from, float to, float seconds);
        bool Update(float dt);  // true in the step that reaches the end
    };

    CrossFade_t mCrossFade;
    bool mPaused = false;
    SharedPtr<TAlSoundInfo> mCurrent;
    SharedPtr<TAlSoundInfo> mQueued;  // starts once the current track has faded out
};
