#include "app/TMySettings.h"

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

#include "app/Constants.h"
#include "app/File.h"
#include "app/SaveSeeds.h"
#include "app/StringHelpers.h"
#include "app/TBufferBin.h"
#include "app/TLog.h"
#include "app/TPlatform.h"
#include "app/TUserInfo.h"

namespace {
const float kFileVersion = 1.0f;
const size_t kMinEntryBytes = 4;  // an id and a string length
const size_t kVolumesBytes = 12;  // music, voice and sound volume

bool UserFolderExists(int32_t id)
{
    std::string path = ResolvePath("user:" + std::to_string(id));
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0;
}
}  // namespace

std::string UserProfileName(int32_t id)
{
    return FormatString("user:user%d", id);
}

void TMySettings::AddUser(const std::string& name)
{
    if (GetUserCount() >= kMaxUserCount) {
        TLog::Instance()->Write("cannot add player %s: the list holds %d already", name.c_str(), kMaxUserCount);
        return;
    }
    // A folder of that number holds the pictures of a player the list has lost (a damaged
    // settings file); a new player must not inherit them.
    int32_t id = mNextId + 1;
    while (id <= kMaxUserId && UserFolderExists(id)) ++id;
    if (id > kMaxUserId) {
        TLog::Instance()->Write("cannot add player %s: no player id is left", name.c_str());
        return;
    }
    // The first player plays on at the volumes chosen before there was one.
    const bool first = !IsValidIndex(mCurrentIndex);
    const Volumes_t heard = GetUserInfo()->GetVolumes();
    ClearUserInfo();
    if (first) GetUserInfo()->SetVolumes(heard);
    mCurrentIndex = GetUserCount();
    mNextId = id;
    mUsers.push_back({id, name});
    TPlatform::Instance()->CreateUserSubfolder(std::to_string(id));
    SaveSettings();
    NewGame();
    // A later player starts at the default volumes, which the options then show: it hears them too.
    if (!first) ApplyUserVolumes();
}

void TMySettings::RenameCurrentUser(const std::string& name)
{
    if (!IsValidIndex(mCurrentIndex)) return;
    mUsers[mCurrentIndex].mName = name;
    SaveSettings();
}

std::string TMySettings::GetUserIdText(int32_t index) const
{
    return IsValidIndex(index) ? FormatString("%d", mUsers[index].mId) : std::string();
}

std::vector<std::string> TMySettings::GetSavedFileNames() const
{
    std::vector<std::string> names{kSettingsFileName};
    for (const UserEntry_t& user : mUsers) names.push_back(UserProfileName(user.mId));
    return names;
}

std::string TMySettings::GetUserName(int32_t index) const
{
    return IsValidIndex(index) ? mUsers[index].mName : std::string();
}

void TMySettings::SelectUser(int32_t index)
{
    if (!IsValidIndex(index)) return;
    ClearUserInfo();
    mCurrentIndex = index;
    LoadUser(index);
    ApplyUserVolumes();
    SaveSettings();
}

void TMySettings::DeleteUser(int32_t index)
{
    if (!IsValidIndex(index)) return;
    if (index < mCurrentIndex)
        --mCurrentIndex;
    else if (index == mCurrentIndex)
        mCurrentIndex = -1;
    // The player's folder of picture progress stays; its number is never given again.
    std::string profile = UserProfileName(mUsers[index].mId);
    RemoveFile(profile);
    RemoveFile(profile + "_main");
    RemoveFile(profile + "_bonus");
    mUsers.erase(mUsers.begin() + index);
    SaveSettings();
}

bool TMySettings::IsUserNameUsed(const std::string& name) const
{
    std::string lower = ToLowerCopy(name);
    return std::any_of(mUsers.begin(), mUsers.end(),
                       [&](const UserEntry_t& user) { return ToLowerCopy(user.mName) == lower; });
}

bool TMySettings::RestoreScreenMode()
{
    TSettings::RestoreScreenMode();
    mWidescreenOff = false;
    return true;
}

bool TMySettings::LoadSettings()
{
    const SavedLoad result =
        LoadSavedFile(kSettingsFileName, [this](const std::string& name) { return LoadSettingsFrom(name); });
    if (result == SavedLoad::kMissing)
        TLog::Instance()->Write("%s not found: the default settings, no players", kSettingsFileName);
    const bool loaded = result == SavedLoad::kLoaded || result == SavedLoad::kLoadedBackup;
    if (loaded && !IsValidIndex(mCurrentIndex)) GetUserInfo()->SetVolumes(mNoPlayerVolumes);
    return loaded;
}

bool TMySettings::LoadSettingsFrom(const std::string& name)
{
    // Six players with names of ten characters make a few hundred bytes; a file far past that
    // is none the game wrote, and is not read into memory.
    constexpr int64_t kLargestSettingsFile = 64 << 10;
    TBufferBin stream;
    if (!stream.Load(name, true, kUserDataSeed, kLargestSettingsFile)) return false;  // the stream logged why
    if (stream.IsEmpty()) {
        TLog::Instance()->Write("%s holds no settings", name.c_str());
        return false;
    }

    // Read into a fresh object first: a file that does not hold every field changes nothing.
    TMySettings loaded;
    stream.ReadFloat();  // the version, which no reader needs
    loaded.mReserved2 = stream.ReadBool();
    loaded.mReserved3 = stream.ReadBool();
    loaded.mGameState = stream.ReadInt32();
    loaded.mFullscreen = stream.ReadBool();
    loaded.mWidescreenOff = stream.ReadBool();
    loaded.mCustomCursor = stream.ReadBool();
    stream.ReadLabel("userslist");
    bool complete = loaded.ReadUsersList(&stream) && !stream.GetLoadError();
    if (!complete) {
        TLog::Instance()->Write("%s ends inside its fields", name.c_str());
        return false;
    }
    // Older files end with the players; any other end is none the game wrote.
    if (stream.GetBytesLeft() == kVolumesBytes) loaded.ReadNoPlayerVolumes(&stream);
    if (stream.GetBytesLeft() != 0) {
        TLog::Instance()->Write("%s holds %zu bytes past its fields", name.c_str(), stream.GetBytesLeft());
        return false;
    }
    *this = loaded;
    return true;
}

bool TMySettings::SaveSettings()
{
    TBufferBin stream;
    stream.WriteFloat(kFileVersion);
    stream.WriteBool(mReserved2);
    stream.WriteBool(mReserved3);
    stream.WriteInt32(mGameState);
    stream.WriteBool(mFullscreen);
    stream.WriteBool(mWidescreenOff);
    stream.WriteBool(mCustomCursor);
    stream.WriteLabel("userslist");
    WriteUsersList(&stream);
    if (!IsValidIndex(mCurrentIndex)) mNoPlayerVolumes = GetUserInfo()->GetVolumes();
    stream.WriteLabel("volumes");
    stream.WriteFloat(mNoPlayerVolumes.mMusic);
    stream.WriteFloat(mNoPlayerVolumes.mVoice);
    stream.WriteFloat(mNoPlayerVolumes.mSound);
    return stream.Save(kSettingsFileName, true, kUserDataSeed);
}

void TMySettings::ReadNoPlayerVolumes(TBaseBuffer* stream)
{
    stream->ReadLabel("volumes");
    Volumes_t volumes;
    volumes.mMusic = stream->ReadFloat();
    volumes.mVoice = stream->ReadFloat();
    volumes.mSound = stream->ReadFloat();
    const auto within = [](float volume) { return volume >= 0.0f && volume <= 1.0f; };
    if (!within(volumes.mMusic) || !within(volumes.mVoice) || !within(volumes.mSound)) {
        TLog::Instance()->Write("%s: volumes %g, %g, %g out of range, using the defaults", kSettingsFileName,
                                volumes.mMusic, volumes.mVoice, volumes.mSound);
        volumes = Volumes_t();
    }
    mNoPlayerVolumes = volumes;
}

void TMySettings::Save()
{
    if (IsValidIndex(mCurrentIndex))
        SaveCurrentUser();
    else
        SaveSettings();
}

bool TMySettings::LoadUser(int32_t index)
{
    if (!IsValidIndex(index)) return false;
    return GetUserInfo()->Load(UserProfileName(mUsers[index].mId));
}

bool TMySettings::SaveUser(int32_t index)
{
    if (!IsValidIndex(index)) return false;
    return GetUserInfo()->Save(UserProfileName(mUsers[index].mId));
}

bool TMySettings::ReadUsersList(TBaseBuffer* stream)
{
    mCurrentIndex = stream->ReadInt16();
    mNextId = stream->ReadInt16();
    int32_t count = stream->ReadInt16();
    mUsers.clear();
    if (count < 0) {
        TLog::Instance()->Write("%s: player count %d", kSettingsFileName, count);
        return false;
    }
    if (static_cast<size_t>(count) > stream->GetBytesLeft() / kMinEntryBytes) return false;
    // Every entry is read, so that the fields after the list are found where they are; only the
    // players the game could have made are kept, and a current index follows its entry.
    int32_t current = -1;
    int32_t refused = 0;
    for (int32_t i = 0; i < count; ++i) {
        UserEntry_t user;
        user.mId = stream->ReadInt16();
        user.mName = stream->ReadString();
        const bool takenId =
            std::any_of(mUsers.begin(), mUsers.end(), [&](const UserEntry_t& kept) { return kept.mId == user.mId; });
        if (user.mId < 1 || takenId || GetUserCount() >= kMaxUserCount) {
            ++refused;
            continue;
        }
        if (i == mCurrentIndex) current = GetUserCount();
        mUsers.push_back(std::move(user));
    }
    if (refused > 0)
        TLog::Instance()->Write("%s: %d of its %d players not taken (beyond %d players, an id below 1 or given twice)",
                                kSettingsFileName, refused, count, kMaxUserCount);
    if (mCurrentIndex < -1 || mCurrentIndex >= count) {
        TLog::Instance()->Write("%s: current player %d is not in the list of %d", kSettingsFileName, mCurrentIndex,
                                count);
    }
    mCurrentIndex = current;
    if (mNextId < 0) {
        TLog::Instance()->Write("%s: next player id %d is below 0; using 0", kSettingsFileName, mNextId);
        mNextId = 0;
    }
    for (const UserEntry_t& user : mUsers) {
        if (user.mId > mNextId) {
            TLog::Instance()->Write("%s: next player id %d is below the id %d in use; using %d", kSettingsFileName,
                                    mNextId, user.mId, user.mId);
            mNextId = user.mId;
        }
    }
    return true;
}

void TMySettings::WriteUsersList(TBaseBuffer* stream) const
{
    stream->WriteInt16(mCurrentIndex);
    stream->WriteInt16(mNextId);
    stream->WriteInt16(GetUserCount());
    for (const UserEntry_t& user : mUsers) {
        stream->WriteInt16(user.mId);
        stream->WriteString(user.mName);
    }
}
