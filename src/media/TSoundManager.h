// The game's one sound service: sounds are asked for by the id of an entry, music by id or by list
// name. It keeps named sound lists (effects in group 0, voices in group 1) and music lists, the volume
// of each group, and the "audio" thread that feeds the device's streams.
#pragma once
#include <SDL.h>
#include <tinyxml.h>

#include <map>
#include <string>

#include "common/SharedPtr.h"
#include "media/TMusicPlayList.h"
#include "media/TSoundPlayList.h"

using SoundListMap = std::map<std::string, SharedPtr<TSoundPlayList>>;  // by byte-wise name order
using MusicListMap = std::map<std::string, SharedPtr<TMusicPlayList>>;

class TSoundManager {
public:
    TSoundManager();   // starts the audio thread
    ~TSoundManager();  // stops and joins it, then releases the lists

    void LoadSounds(const std::string& path);  // "music", "music1", "sound" and "voice" of the file
    // Adds a list, or puts it in the place of the list of that name; an empty name adds nothing.
    void AddSoundList(const std::string& name, const TiXmlElement* element, const std::string& tag, bool openNow,
                      int group);
    void AddMusicList(const std::string& name, const TiXmlElement* element, const std::string& tag);

    void PlaySound(const std::string& id);  // the first open list, in name order, that holds the id
    void StopSound(const std::string& id);
    bool IsSoundPlaying(const std::string& id);
    void PlayMusic(const std::string& id);
    void PlayMusicList(const std::string& name, bool random);
    void StopAllMusic();
    bool IsMusicPlaying(const std::string& id);
    bool IsAnyMusicPlaying();

    // Volumes are stored as given and clamped to 0..1 where a list takes them.
    void SetSoundVolume(int group, float volume);
    void SetSoundVolume(float volume, int group) = delete;  // the group comes first
    void SetMusicVolume(float volume);
    float GetSoundVolume(int group) const { return group == 0 ? mSoundVolume : mVoiceVolume; }
    float GetMusicVolume() const { return mMusicVolume; }

    void Pause(bool pause);
    void Update(float dt);  // once per frame, with the frame time in seconds

    SoundListMap& GetSoundLists() { return mSoundLists; }
    MusicListMap& GetMusicLists() { return mMusicLists; }
    SharedPtr<TSoundPlayList> FindSoundList(const std::string& name) const;
    SharedPtr<TMusicPlayList> FindMusicList(const std::string& name) const;

    // Tests step the streams themselves (TAlDevice::UpdateStreams) when the thread is off; it takes
    // effect for managers made afterwards.
    static void SetAudioThreadEnabled(bool enabled) { sAudioThreadEnabled = enabled; }
    bool HasAudioThread() const { return mAudioThread != nullptr; }
    // "music", "music1", "sound" and "voice": the lists the sound file owns.
    static bool IsGlobalListName(const std::string& name);

private:
    void PutSoundList(const std::string& name, const TiXmlElement* element, const std::string& tag, bool openNow,
                      int group);
    void PutMusicList(const std::string& name, const TiXmlElement* element, const std::string& tag);

    SoundListMap mSoundLists;
    MusicListMap mMusicLists;
    float mSoundVolume = 1.0f;
    float mMusicVolume = 1.0f;
    float mVoiceVolume = 1.0f;
    SDL_Thread* mAudioThread = nullptr;
    static inline bool sAudioThreadEnabled = true;
};

TSoundManager* GetSoundManager();          // makes the device, then the manager, on first use; never null
TSoundManager* GetExistingSoundManager();  // null when there is none; never makes one
void DestroySoundManager();                // the manager (joining the audio thread), then the device
void PlaySoundByName(const char* id);
void PlaySoundByName(const std::string& id);  // an empty id plays nothing
