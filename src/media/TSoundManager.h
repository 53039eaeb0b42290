// Sounds and music played by id. The audio device, the play lists and the audio thread come later;
// until then every request is accepted and plays nothing.
#pragma once
#include <string>

class TSoundManager {
public:
    bool LoadSounds(const std::string& name);
    void Update(float dt) {}
    void Pause(bool paused) { mPaused = paused; }
    bool IsPaused() const { return mPaused; }
    void PlaySound(const std::string& id) {}
    bool IsSoundPlaying(const std::string& id) const { return false; }
    void StopAllMusic() {}
    void PlayMusicList(const std::string& name, bool randomStart) {}
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume, int group);
    float GetMusicVolume() const { return mMusicVolume; }
    float GetSoundVolume(int group) const { return group == 0 ? mSoundVolume : mVoiceVolume; }

private:
    bool mPaused = false;
    float mMusicVolume = 1.0f;
    float mSoundVolume = 1.0f;
    float mVoiceVolume = 1.0f;
};

TSoundManager* GetSoundManager();  // never null after the first call
void DestroySoundManager();
void PlaySoundByName(const char* id);
void PlaySoundByName(const std::string& id);  // an empty id plays nothing
