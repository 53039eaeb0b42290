// One sound entry of a play list: an Ogg Vorbis file with how often, how loud and after what delay it
// plays. While its list's streams are open it owns a stream of the device; while it plays, a source.
#pragma once
#include <tinyxml.h>

#include <cstdint>
#include <string>

#include "app/TTimer.h"
#include "common/SharedPtr.h"
#include "common/TUncopyable.h"

class TSoundInfoListener {
public:
    virtual ~TSoundInfoListener() = default;
    virtual void OnSoundFinished() {}  // the entry's playback ended with no plays left
};

class TAlSoundInfo : public TUncopyable, public TTimerListener {
public:
    TAlSoundInfo() = default;
    ~TAlSoundInfo() override;  // closes the stream

    void Load(const TiXmlElement* element, bool openNow);
    void OpenStream();
    void CloseStream();

    void Play();         // restarts the plays, after the delay when there is one
    void StartSource();  // one play from the start, now
    void Stop();
    void Pause(bool pause);
    void SetVolume(float factor);  // clamped to 0..1; the gain becomes volume x factor
    void Update(float dt);         // replays, tells the listener about the end, counts the delay down
    bool IsPlaying();
    bool IsPaused();
    void OnTimerFinish() override;

    const std::string& GetId() const { return mId; }
    const std::string& GetFile() const { return mFile; }
    uint32_t GetStream() const { return mStream; }
    uint32_t GetSource();
    int32_t GetLoopCount() const { return mLoopCount; }
    int32_t GetPlaysLeft() const { return mPlaysLeft; }
    float GetGain() const { return mGain; }
    float GetVolume() const { return mVolume; }
    float GetDelay() const { return mDelay; }
    bool IsWaiting() const { return mDelayTimer.IsRunning(); }  // the delay of a request is running
    void SetListener(TSoundInfoListener* listener) { mListener = listener; }

private:
    uint32_t mStream = 0;  // device stream handle; 0 = none
    uint32_t mSource = 0;  // OpenAL source while playing; 0 = none
    std::string mId;
    std::string mFile;  // "assets/" + name + ".ogg"; empty when the name was refused
    int32_t mLoopCount = 1;
    int32_t mPlaysLeft = 1;
    float mGain = 1.0f;
    float mVolume = 1.0f;
    float mDelay = 0.0f;
    TTimer mDelayTimer{this};
    TSoundInfoListener* mListener = nullptr;  // the owning list
    bool mStreamed = true;
};

SharedPtr<TAlSoundInfo> CreateSoundInfo(const TiXmlElement* element, bool openNow);
