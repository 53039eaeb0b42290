// The OpenAL device and its Ogg Vorbis streams. Every stream owns two buffers that the "audio" thread
// refills every 100 ms; the lists of sounds and music are the only users. One mutex (gAlMutex)
// serialises the main thread's requests and the thread's passes: every OpenAL call goes through here.
#pragma once
#include <AL/al.h>
#include <AL/alc.h>
#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

enum AlStreamState_t : int32_t {
    kStreamOpened = 0,
    kStreamPlaying = 1,
    kStreamStopped = 2,
    kStreamPaused = 3,
};

// One open stream. Lives in the device's map, so its decoder state never moves.
struct AlStream_t {
    uint32_t mSource = 0;  // 0 = none
    uint32_t mBuffers[2] = {0, 0};
    OggVorbis_File mFile{};
    FILE* mHandle = nullptr;
    vorbis_info* mInfo = nullptr;
    bool mLooping = false;
    int32_t mFormat = AL_FORMAT_MONO16;
    int32_t mState = kStreamOpened;
    float mGain = 1.0f;
    bool mHoleSaid = false;  // its first damaged part was said in the log
    bool mBroken = false;    // the decoder gave up on this file: it ends there, and plays no more until reopened
    std::string mPath;
};

class TAlDevice {
public:
    TAlDevice();
    ~TAlDevice();  // runs after the audio thread has been joined
    TAlDevice(const TAlDevice&) = delete;
    TAlDevice& operator=(const TAlDevice&) = delete;

    bool IsOpen() const { return mContext != nullptr; }
    const std::string& GetDeviceName() const { return mDeviceName; }

    uint32_t OpenStream(const std::string& path);  // the stream's handle, 0 on failure
    void CloseStream(uint32_t handle);
    uint32_t Play(uint32_t handle, bool looping, float gain);  // the source, 0 on failure
    void Stop(uint32_t source);
    void Pause(uint32_t source, bool pause);
    bool IsPlaying(uint32_t source);
    bool IsPaused(uint32_t source);
    void SetGain(uint32_t source, float gain);
    // The source that the stream plays on now, 0 when it has none. OpenAL reuses the names of deleted
    // sources, so a holder checks this before it touches a source it was given earlier.
    uint32_t GetSource(uint32_t handle);
    size_t GetStreamCount();
    // Streams that play now (paused ones not counted); with loopingOnly only the endless loops.
    size_t CountPlayingStreams(bool loopingOnly = false);

    bool UpdateStreams();    // one streaming pass; false once the thread is told to stop
    void WaitForNextPass();  // sleeps 100 ms; a stop is seen at the next pass
    void RequestStop();

private:
    bool FillBuffer(uint32_t buffer, AlStream_t& stream);  // the caller holds the mutex
    void UnqueueAll(uint32_t source);                      // the caller holds the mutex
    void ReleaseSource(AlStream_t& stream);                // the caller holds the mutex
    AlStream_t* FindBySource(uint32_t source);
    void ReleaseStream(AlStream_t& stream);

    ALCcontext* mContext = nullptr;
    ALCdevice* mDevice = nullptr;
    std::map<uint32_t, std::unique_ptr<AlStream_t>> mStreams;
    std::string mDeviceName;
};

inline constexpr size_t kPcmBufferSize = 49152;
inline constexpr uint32_t kAudioPassMs = 100;

extern TAlDevice* gAlDevice;
extern SDL_mutex* gAlMutex;
extern std::atomic<bool> gAudioStop;
extern uint8_t gPcmBuffer[kPcmBufferSize];

TAlDevice* GetAlDevice();  // creates the device on first use
void DestroyAlDevice();
void CheckAlError();
const char* AlErrorText(ALenum code);
int AudioThreadMain(void* data);
