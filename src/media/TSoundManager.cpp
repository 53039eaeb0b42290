#include "media/TSoundManager.h"

#include <algorithm>

#include "app/File.h"

namespace {
TSoundManager* sSoundManager = nullptr;
}

TSoundManager* GetSoundManager()
{
    if (!sSoundManager) sSoundManager = new TSoundManager();
    return sSoundManager;
}

void DestroySoundManager()
{
    delete sSoundManager;
    sSoundManager = nullptr;
}

bool TSoundManager::LoadSounds(const std::string& name)
{
    return FileExists(name);
}

void TSoundManager::SetMusicVolume(float volume)
{
    mMusicVolume = std::clamp(volume, 0.0f, 1.0f);
}

void TSoundManager::SetSoundVolume(float volume, int group)
{
    (group == 0 ? mSoundVolume : mVoiceVolume) = std::clamp(volume, 0.0f, 1.0f);
}

void PlaySoundByName(const char* id)
{
    GetSoundManager()->PlaySound(id ? id : "");
}

void PlaySoundByName(const std::string& id)
{
    if (!id.empty()) GetSoundManager()->PlaySound(id);
}
