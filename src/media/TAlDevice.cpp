#include "media/TAlDevice.h"

#include <ogg/ogg.h>

#include "app/File.h"
#include "app/TLog.h"

TAlDevice* gAlDevice = nullptr;
SDL_mutex* gAlMutex = nullptr;
std::atomic<bool> gAudioStop{false};
uint8_t gPcmBuffer[kPcmBufferSize];

namespace {
// The name the game asks for first; OpenAL Soft has no such device, so it falls back to the default.
const char kPreferredDevice[] = "Generic Software";
// A hole in the data is skipped, but a file that yields nothing but holes is given up.
const int kMaxHolesInARow = 16;
// vorbisfile reads and keeps the headers of every link of a chained stream as it opens it, so a
// file of thousands of tiny links would take the game's memory. A sound of the game is one link.
const int kMaxOggLinks = 16;

// Whether the stream starts no more than kMaxOggLinks logical streams (each link starts one, or a
// few when streams are interleaved), found the way the decoder finds pages, past any garbage. The
// stream is left at its start.
bool HasFewLinks(FILE* handle)
{
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    ogg_page page;
    int starts = 0;
    size_t got = 0;
    do {
        char* buffer = ogg_sync_buffer(&sync, 64 * 1024);
        got = buffer ? fread(buffer, 1, 64 * 1024, handle) : 0;
        ogg_sync_wrote(&sync, static_cast<long>(got));
        // -1 is bytes skipped to the next page, as the decoder skips them; 0 wants more data.
        for (int found = 0; starts <= kMaxOggLinks && (found = ogg_sync_pageout(&sync, &page)) != 0;)
            if (found > 0) starts += ogg_page_bos(&page) != 0;
    } while (got > 0 && starts <= kMaxOggLinks);
    ogg_sync_clear(&sync);
    rewind(handle);
    return starts <= kMaxOggLinks;
}

// The sound file, read only when it is a regular file, not too large for a sound and of few links;
// null, with one line in the log, otherwise.
FILE* OpenSoundFile(const std::string& path)
{
    int64_t size = 0;
    FILE* handle = OpenRegularFile(path, size);
    if (!handle) {
        TLog::Instance()->Write("ERROR: Could not find file named \"%s\"", path.c_str());
        return nullptr;
    }
    const char* refusal = nullptr;
    if (size > kMaxMediaFileBytes)
        refusal = "is larger than a sound may be";
    else if (!HasFewLinks(handle))
        refusal = "chains more than 16 streams";
    if (!refusal) return handle;
    TLog::Instance()->Write("the sound %s %s: not played", path.c_str(), refusal);
    fclose(handle);
    return nullptr;
}

class TAlLock {
public:
    TAlLock()
    {
        if (gAlMutex) SDL_LockMutex(gAlMutex);
    }
    ~TAlLock()
    {
        if (gAlMutex) SDL_UnlockMutex(gAlMutex);
    }
    TAlLock(const TAlLock&) = delete;
    TAlLock& operator=(const TAlLock&) = delete;
};
}  // namespace

const char* AlErrorText(ALenum code)
{
    switch (code) {
    case AL_INVALID_NAME:
        return "The specified source name is not valid";
    case AL_INVALID_ENUM:
        return "The specified parameter is not valid";
    case AL_INVALID_VALUE:
        return "The value given is out of range";
    case AL_INVALID_OPERATION:
        return "There is no current context";
    default:
        return "Unknown OpenAL error";
    }
}

void CheckAlError()
{
    ALenum code = alGetError();
    if (code != AL_NO_ERROR) TLog::Instance()->Write("OpenAL error: %s", AlErrorText(code));
}

TAlDevice* GetAlDevice()
{
    if (!gAlDevice) gAlDevice = new TAlDevice();
    return gAlDevice;
}

void DestroyAlDevice()
{
    delete gAlDevice;
    gAlDevice = nullptr;
}

TAlDevice::TAlDevice()
{
    // The mutex exists even without a device: the audio thread sleeps on it all the same.
    if (!gAlMutex) gAlMutex = SDL_CreateMutex();

    TLog* log = TLog::Instance();
    bool preferred = true;
    mDevice = alcOpenDevice(kPreferredDevice);
    if (!mDevice) {
        preferred = false;
        mDevice = alcOpenDevice(nullptr);
    }
    if (!mDevice) {
        log->Write("No sound device could be opened: the game runs silent");
        return;
    }
    ALCcontext* context = alcCreateContext(mDevice, nullptr);
    if (!context) {
        log->Write("Cannot create an OpenAL context: the game runs silent");
        alcCloseDevice(mDevice);
        mDevice = nullptr;
        return;
    }
    if (!alcMakeContextCurrent(context)) {
        log->Write("Cannot make the OpenAL context current: the game runs silent");
        alcDestroyContext(context);
        alcCloseDevice(mDevice);
        mDevice = nullptr;
        return;
    }
    mContext = context;
    const ALCchar* name = alcGetString(mDevice, ALC_DEVICE_SPECIFIER);
    mDeviceName = name ? name : "";
    if (preferred)
        log->Write("Sound device \"%s\" opened", mDeviceName.c_str());
    else
        log->Write("Sound device \"%s\" not found, opened the default device \"%s\"", kPreferredDevice,
                   mDeviceName.c_str());
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    CheckAlError();
}

TAlDevice::~TAlDevice()
{
    {
        TAlLock lock;
        for (auto& entry : mStreams) ReleaseStream(*entry.second);
        mStreams.clear();
        if (mContext) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(mContext);
            mContext = nullptr;
        }
        if (mDevice) {
            alcCloseDevice(mDevice);
            mDevice = nullptr;
        }
    }
    SDL_DestroyMutex(gAlMutex);
    gAlMutex = nullptr;
}

uint32_t TAlDevice::OpenStream(const std::string& path)
{
    if (!mContext) return 0;
    // Checked before the lock: the audio thread plays on meanwhile.
    FILE* handle = OpenSoundFile(path);
    if (!handle) return 0;
    TAlLock lock;
    TLog* log = TLog::Instance();
    auto stream = std::make_unique<AlStream_t>();
    if (ov_open(handle, &stream->mFile, nullptr, 0) < 0) {
        log->Write("Cannot open og file %s", path.c_str());
        fclose(handle);
        return 0;
    }
    stream->mHandle = handle;
    stream->mInfo = ov_info(&stream->mFile, -1);
    if (!stream->mInfo) {
        log->Write("ERROR: \"%s\" is not a valid Ogg Vorbis file.", path.c_str());
        ov_clear(&stream->mFile);
        return 0;
    }
    ALuint buffers[2] = {0, 0};
    alGenBuffers(2, buffers);
    CheckAlError();
    stream->mBuffers[0] = buffers[0];
    stream->mBuffers[1] = buffers[1];
    stream->mFormat = stream->mInfo->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    stream->mPath = path;
    if (buffers[0] == 0 || buffers[1] == 0) log->Write("Buffers Error");
    if (buffers[0] == 0) {
        // Without its first buffer a stream has no handle to be known by.
        if (buffers[1]) alDeleteBuffers(1, &buffers[1]);
        ov_clear(&stream->mFile);
        return 0;
    }
    mStreams[buffers[0]] = std::move(stream);
    return buffers[0];
}

void TAlDevice::CloseStream(uint32_t handle)
{
    TAlLock lock;
    auto it = mStreams.find(handle);
    if (it == mStreams.end()) return;
    ReleaseStream(*it->second);
    mStreams.erase(it);
}

void TAlDevice::ReleaseStream(AlStream_t& stream)
{
    ReleaseSource(stream);
    for (uint32_t& buffer : stream.mBuffers) {
        if (buffer && mContext) {
            ALuint name = buffer;
            alDeleteBuffers(1, &name);
            CheckAlError();
        }
        buffer = 0;
    }
    ov_clear(&stream.mFile);  // closes the file too
    stream.mHandle = nullptr;
    stream.mInfo = nullptr;
}

bool TAlDevice::FillBuffer(uint32_t buffer, AlStream_t& stream)
{
    if (stream.mBroken || !stream.mInfo || buffer == 0) return false;
    size_t filled = 0;
    int holes = 0;
    bool rewound = false;
    while (filled < kPcmBufferSize) {
        int section = 0;
        long got = ov_read(&stream.mFile, reinterpret_cast<char*>(gPcmBuffer) + filled,
                           static_cast<int>(kPcmBufferSize - filled), 0, 2, 1, &section);
        if (got > 0) {
            filled += static_cast<size_t>(got);
            holes = 0;
            rewound = false;
            continue;
        }
        if (got == 0) {
            // A looping stream goes on from its start within the same buffer, so short loops have no gap;
            // a rewind that yields nothing at once means an empty file.
            if (!stream.mLooping || rewound || ov_raw_seek(&stream.mFile, 0) != 0) break;
            rewound = true;
            continue;
        }
        if (got == OV_HOLE && ++holes < kMaxHolesInARow) {
            // Once a stream: a looping one meets the same hole at every pass.
            if (!stream.mHoleSaid)
                TLog::Instance()->Write("Error streaming audio %s: a damaged part is passed over",
                                        stream.mPath.c_str());
            stream.mHoleSaid = true;
            continue;
        }
        TLog::Instance()->Write("Error streaming audio %s: the stream ends here", stream.mPath.c_str());
        stream.mBroken = true;
        break;
    }
    if (filled == 0) return false;
    alBufferData(buffer, stream.mFormat, gPcmBuffer, static_cast<ALsizei>(filled),
                 static_cast<ALsizei>(stream.mInfo->rate));
    CheckAlError();
    return true;
}

void TAlDevice::UnqueueAll(uint32_t source)
{
    if (!alIsSource(source)) return;
    alSourceStop(source);
    CheckAlError();
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    CheckAlError();
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        CheckAlError();
    }
}

void TAlDevice::ReleaseSource(AlStream_t& stream)
{
    if (stream.mSource && mContext && alIsSource(stream.mSource)) {
        UnqueueAll(stream.mSource);
        ALuint source = stream.mSource;
        alDeleteSources(1, &source);
        CheckAlError();
    }
    stream.mSource = 0;
    stream.mState = kStreamStopped;
}

AlStream_t* TAlDevice::FindBySource(uint32_t source)
{
    if (source == 0) return nullptr;
    for (auto& entry : mStreams)
        if (entry.second->mSource == source) return entry.second.get();
    return nullptr;
}

uint32_t TAlDevice::Play(uint32_t handle, bool looping, float gain)
{
    TAlLock lock;
    if (!mContext || handle == 0) return 0;
    auto it = mStreams.find(handle);
    if (it == mStreams.end()) return 0;
    AlStream_t& stream = *it->second;
    ov_raw_seek(&stream.mFile, 0);

    ALuint source = stream.mSource;
    if (source && alIsSource(source)) {
        UnqueueAll(source);
    } else {
        source = 0;
        alGenSources(1, &source);
        CheckAlError();
        if (source == 0) {
            stream.mSource = 0;
            stream.mState = kStreamStopped;
            return 0;
        }
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        CheckAlError();
    }
    stream.mSource = source;
    stream.mLooping = looping;

    if (!FillBuffer(stream.mBuffers[0], stream)) {
        ReleaseSource(stream);
        return 0;
    }
    ALuint queue[2] = {stream.mBuffers[0], 0};
    ALsizei count = 1;
    if (FillBuffer(stream.mBuffers[1], stream)) queue[count++] = stream.mBuffers[1];

    stream.mGain = gain;
    stream.mState = kStreamPlaying;
    alSourcef(source, AL_GAIN, gain);
    CheckAlError();
    alSourceQueueBuffers(source, count, queue);
    CheckAlError();
    alSourcePlay(source);
    CheckAlError();
    return source;
}

void TAlDevice::Stop(uint32_t source)
{
    TAlLock lock;
    if (!mContext || source == 0 || !alIsSource(source)) return;
    alSourceStop(source);
    CheckAlError();
    if (AlStream_t* stream = FindBySource(source)) ReleaseSource(*stream);
}

void TAlDevice::Pause(uint32_t source, bool pause)
{
    TAlLock lock;
    if (!mContext || source == 0 || !alIsSource(source)) return;
    AlStream_t* stream = FindBySource(source);
    if (pause) {
        alSourcePause(source);
        CheckAlError();
        if (stream) stream->mState = kStreamPaused;
        return;
    }
    // Playing a source that already plays rewinds it to the start of its queue: resume only what is paused.
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) {
        alSourcePlay(source);
        CheckAlError();
    }
    if (stream && stream->mState == kStreamPaused) stream->mState = kStreamPlaying;
}

bool TAlDevice::IsPlaying(uint32_t source)
{
    TAlLock lock;
    if (!mContext || source == 0 || !alIsSource(source)) return false;
    if (AlStream_t* stream = FindBySource(source)) return stream->mState == kStreamPlaying;
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

bool TAlDevice::IsPaused(uint32_t source)
{
    TAlLock lock;
    if (!mContext || source == 0 || !alIsSource(source)) return false;
    if (AlStream_t* stream = FindBySource(source)) return stream->mState == kStreamPaused;
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PAUSED;
}

void TAlDevice::SetGain(uint32_t source, float gain)
{
    TAlLock lock;
    if (!mContext || source == 0 || !alIsSource(source)) return;
    if (AlStream_t* stream = FindBySource(source)) stream->mGain = gain;
    alSourcef(source, AL_GAIN, gain);
    CheckAlError();
}

uint32_t TAlDevice::GetSource(uint32_t handle)
{
    TAlLock lock;
    auto it = mStreams.find(handle);
    return it == mStreams.end() ? 0 : it->second->mSource;
}

size_t TAlDevice::GetStreamCount()
{
    TAlLock lock;
    return mStreams.size();
}

size_t TAlDevice::CountPlayingStreams(bool loopingOnly)
{
    TAlLock lock;
    size_t playing = 0;
    for (const auto& entry : mStreams) {
        const AlStream_t& stream = *entry.second;
        if (stream.mState == kStreamPlaying && (stream.mLooping || !loopingOnly)) ++playing;
    }
    return playing;
}

bool TAlDevice::UpdateStreams()
{
    {
        TAlLock lock;
        if (mContext)
            for (auto& entry : mStreams) {
                AlStream_t& stream = *entry.second;
                ALuint source = stream.mSource;
                if (!source || !alIsSource(source) || stream.mState == kStreamPaused) continue;
                alSourcef(source, AL_GAIN, stream.mGain);
                CheckAlError();

                ALint processed = 0;
                alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
                CheckAlError();
                bool drained = false;
                for (ALint i = 0; i < processed; ++i) {
                    ALuint buffer = 0;
                    alSourceUnqueueBuffers(source, 1, &buffer);
                    CheckAlError();
                    if (!drained && FillBuffer(buffer, stream)) {
                        alSourceQueueBuffers(source, 1, &buffer);
                        CheckAlError();
                    } else {
                        drained = true;  // the buffer stays out of the queue
                    }
                }
                ALint state = 0;
                alGetSourcei(source, AL_SOURCE_STATE, &state);
                // A source with no queued buffers left has reached the end of its data.
                ALint queued = 0;
                alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
                if (state != AL_PLAYING && (drained || queued == 0)) {
                    ReleaseSource(stream);
                    continue;
                }
                // Ran dry because the pass came late: go on.
                if (stream.mState == kStreamPlaying && state != AL_PLAYING) {
                    alSourcePlay(source);
                    CheckAlError();
                }
            }
    }
    return !gAudioStop;
}

void TAlDevice::WaitForNextPass()
{
    SDL_Delay(kAudioPassMs);
}

void TAlDevice::RequestStop()
{
    TAlLock lock;
    gAudioStop = true;
}

int AudioThreadMain(void* data)
{
    // The device is made before the thread starts and destroyed after it ends; the thread never makes one.
    while (TAlDevice* device = gAlDevice) {
        // A stop asked for during the sleep is seen at the end of the next pass.
        if (!device->UpdateStreams()) break;
        device->WaitForNextPass();
    }
    return 0;
}
