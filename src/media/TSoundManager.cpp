/*
 * Creates and destroys the one manager, and turns requests by id or name into calls on the lists
 * in its two maps. Loading or adding puts a list in a map with the stored volume of its group;
 * later calls search or walk those maps, and Update steps the lists. The device must outlive the
 * manager, since the audio thread is started and joined in between.
 */
#include "media/TSoundManager.h"

#include <algorithm>

#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "media/TAlDevice.h"

namespace {
TSoundManager* sSoundManager = nullptr;

const char kMusicList[] = "music";
const char kMusic1List[] = "music1";
const char kSoundList[] = "sound";
const char kVoiceList[] = "voice";
}  // namespace

TSoundManager* GetSoundManager()
{
    if (!sSoundManager) {
        GetAlDevice();
        sSoundManager = new TSoundManager();
    }
    return sSoundManager;
}

TSoundManager* GetExistingSoundManager()
{
    return sSoundManager;
}

void DestroySoundManager()
{
    // The destructor still asks the device to stop, so the manager has to go first.
    delete sSoundManager;
    sSoundManager = nullptr;
    DestroyAlDevice();
}

void PlaySoundByName(const char* id)
{
    // Testing here means a null or empty id does not bring the manager and its device into being.
    if (id && *id) GetSoundManager()->PlaySound(id);
}

void PlaySoundByName(const std::string& id)
{
    if (!id.empty()) GetSoundManager()->PlaySound(id);
}

TSoundManager::TSoundManager()
{
    // The device exists before the thread starts: the thread never makes one.
    GetAlDevice();
    gAudioStop = false;
    if (!sAudioThreadEnabled) return;
    mAudioThread = SDL_CreateThread(AudioThreadMain, "audio", nullptr);
    if (!mAudioThread) TLog::Instance()->Write("Cannot start the audio thread: %s", SDL_GetError());
}

TSoundManager::~TSoundManager()
{
    // The stop request precedes the wait, which would otherwise hang on a thread still running.
    // The lists go only after the join, when the thread can no longer be using their streams.
    if (gAlDevice) gAlDevice->RequestStop();
    if (mAudioThread) SDL_WaitThread(mAudioThread, nullptr);
    mAudioThread = nullptr;
    mMusicLists.clear();
    mSoundLists.clear();
}

bool TSoundManager::IsGlobalListName(const std::string& name)
{
    return name == kMusicList || name == kMusic1List || name == kSoundList || name == kVoiceList;
}

void TSoundManager::LoadSounds(const std::string& path)
{
    TiXmlElement* root = LoadXmlFile(path);
    if (!root) return;
    // The lists read their elements while being built, so the file is freed only after the last
    // one.
    PutMusicList(kMusicList, root, kMusicList);
    PutMusicList(kMusic1List, root, kMusic1List);
    PutSoundList(kSoundList, root, kSoundList, true, 0);
    PutSoundList(kVoiceList, root, kVoiceList, true, 1);
    FreeXmlFile();
}

void TSoundManager::AddSoundList(const std::string& name, const TiXmlElement* element, const std::string& tag,
                                 bool openNow, int group)
{
    if (name.empty()) return;
    PutSoundList(name, element, tag, openNow, group);
}

void TSoundManager::AddMusicList(const std::string& name, const TiXmlElement* element, const std::string& tag)
{
    if (name.empty()) return;
    PutMusicList(name, element, tag);
}

void TSoundManager::PutSoundList(const std::string& name, const TiXmlElement* element, const std::string& tag,
                                 bool openNow, int group)
{
    SharedPtr<TSoundPlayList> list(new TSoundPlayList(element, tag, openNow, group));
    mSoundLists[name] = list;
    // A new list starts at full volume, so it takes the stored setting here; any group other than
    // 0 gets the voice volume.
    list->SetListVolume(group == 0 ? mSoundVolume : mVoiceVolume);
}

void TSoundManager::PutMusicList(const std::string& name, const TiXmlElement* element, const std::string& tag)
{
    SharedPtr<TMusicPlayList> list(new TMusicPlayList(element, tag));
    mMusicLists[name] = list;
    list->SetListVolume(mMusicVolume);
}

SharedPtr<TSoundPlayList> TSoundManager::FindSoundList(const std::string& name) const
{
    // The subscript operator would add a null list for an unknown name, and the loops over the map
    // would then call through it.
    auto it = mSoundLists.find(name);
    return it == mSoundLists.end() ? SharedPtr<TSoundPlayList>() : it->second;
}

SharedPtr<TMusicPlayList> TSoundManager::FindMusicList(const std::string& name) const
{
    auto it = mMusicLists.find(name);
    return it == mMusicLists.end() ? SharedPtr<TMusicPlayList>() : it->second;
}

void TSoundManager::PlaySound(const std::string& id)
{
    if (id.empty()) return;
    // A list that is closed or lacks the id is passed over. With the id in both "sound" and
    // "voice", "sound" is tried first, as it sorts first.
    for (auto& [name, list] : mSoundLists)
        if (list->AreStreamsOpen() && list->Play(id)) return;
}

void TSoundManager::StopSound(const std::string& id)
{
    for (auto& [name, list] : mSoundLists)
        if (SharedPtr<TAlSoundInfo> entry = list->FindSound(id)) {
            entry->Stop();
            return;
        }
}

bool TSoundManager::IsSoundPlaying(const std::string& id)
{
    for (auto& [name, list] : mSoundLists)
        if (list->IsPlaying(id)) return true;
    return false;
}

void TSoundManager::PlayMusic(const std::string& id)
{
    // Only the list that accepts the id changes; tracks of the other music lists play on.
    for (auto& [name, list] : mMusicLists)
        if (list->AreStreamsOpen() && list->Play(id)) return;
}

void TSoundManager::PlayMusicList(const std::string& name, bool random)
{
    auto it = mMusicLists.find(name);
    if (it != mMusicLists.end() && it->second->AreStreamsOpen()) it->second->StartPlaying(random);
}

void TSoundManager::StopAllMusic()
{
    for (auto& [name, list] : mMusicLists) list->Stop();
}

bool TSoundManager::IsMusicPlaying(const std::string& id)
{
    for (auto& [name, list] : mMusicLists)
        if (list->IsPlaying(id)) return true;
    return false;
}

bool TSoundManager::IsAnyMusicPlaying()
{
    for (auto& [name, list] : mMusicLists) {
        const SharedPtr<TAlSoundInfo>& current = list->GetCurrent();
        if (current && current->IsPlaying()) return true;
    }
    return false;
}

void TSoundManager::SetSoundVolume(int group, float volume)
{
    // Existing lists change now; the stored value is for lists put in later. Given 1.5, the lists
    // take 1 while GetSoundVolume returns 1.5.
    for (auto& [name, list] : mSoundLists)
        if (list->GetGroup() == group) list->SetListVolume(volume);
    (group == 0 ? mSoundVolume : mVoiceVolume) = volume;
}

void TSoundManager::SetMusicVolume(float volume)
{
    for (auto& [name, list] : mMusicLists) list->SetListVolume(volume);
    mMusicVolume = volume;
}

void TSoundManager::Pause(bool pause)
{
    for (auto& [name, list] : mSoundLists) list->Pause(pause);
    for (auto& [name, list] : mMusicLists) list->Pause(pause);
}

void TSoundManager::Update(float dt)
{
    // Paused lists are stepped too; each decides itself what to hold back.
    for (auto& [name, list] : mSoundLists) list->Update(dt);
    for (auto& [name, list] : mMusicLists) list->Update(dt);
}
