// The game's settings: full screen, wide screen and drawn cursor, and the players in creation
// order, kept in "user:settings.dat". A player's id names the profile "user:user<id>" and the
// folder of the player's picture progress; ids are never given twice.
#pragma once
#include <string>
#include <vector>

#include "app/TBaseUserInfo.h"
#include "app/TSettings.h"

class TBaseBuffer;

struct UserEntry_t {
    int32_t mId = 0;
    std::string mName;
};

class TMySettings : public TSettings {
public:
    static constexpr int32_t kMaxUserCount = 6;   // the player list offers no more
    static constexpr int32_t kMaxUserId = 32767;  // ids are stored in 16 bits

    void AddUser(const std::string& name) override;  // nothing when the list is full
    void RenameCurrentUser(const std::string& name) override;
    std::string GetCurrentUserIdText() const override { return GetUserIdText(mCurrentIndex); }
    std::string GetUserIdText(int32_t index) const override;
    std::vector<std::string> GetSavedFileNames() const override;
    std::string GetUserName(int32_t index) const override;
    void SelectUser(int32_t index) override;
    int32_t GetCurrentUserIndex() const override { return mCurrentIndex; }
    int32_t GetUserCount() const override { return static_cast<int32_t>(mUsers.size()); }
    void DeleteUser(int32_t index) override;
    bool IsUserNameUsed(const std::string& name) const override;  // ignoring the case of A to Z
    bool IsFullscreen() const override { return mFullscreen; }
    void RefreshFullscreenFlag() override { mFullscreen = IsWindowFullscreen(); }
    bool IsWidescreenOff() const override { return mWidescreenOff; }
    bool RestoreScreenMode() override;
    bool IsCustomCursor() const override { return mCustomCursor; }
    void SetCustomCursor(bool custom) override { mCustomCursor = custom; }
    bool LoadCurrentUser() override { return LoadUser(mCurrentIndex); }
    // A missing file keeps the defaults; a damaged one is kept as "settings.dat.bad" and its last
    // good copy "settings.dat.bak" is read, or failing that the defaults are used. Without a current
    // player the profile in memory takes the volumes the file keeps for that case.
    bool LoadSettings() override;
    bool SaveCurrentUser() override { return SaveUser(mCurrentIndex); }
    // Without a player, the volumes go into the settings file: there is no profile to keep them.
    void Save() override;
    bool SaveSettings() override;

    bool LoadUser(int32_t index);  // the entry's profile into the one profile object
    bool SaveUser(int32_t index);
    // The users section; the reader answers false when the section does not fit the data or counts
    // fewer than no players. Only players the game could have made are kept (six, ids from 1, each
    // once), with one line for the rest.
    bool ReadUsersList(TBaseBuffer* stream);
    void WriteUsersList(TBaseBuffer* stream) const;
    const Volumes_t& GetNoPlayerVolumes() const { return mNoPlayerVolumes; }

    const std::vector<UserEntry_t>& GetUsers() const { return mUsers; }
    int32_t GetNextId() const { return mNextId; }

private:
    bool IsValidIndex(int32_t index) const { return index >= 0 && index < GetUserCount(); }
    bool LoadSettingsFrom(const std::string& name);  // one copy of the file, whole or nothing
    void ReadNoPlayerVolumes(TBaseBuffer* stream);

    std::vector<UserEntry_t> mUsers;
    bool mFullscreen = true;
    bool mWidescreenOff = false;  // the options screen shows it inverted as its wide-screen switch
    bool mCustomCursor = true;
    int32_t mCurrentIndex = -1;  // -1: no current player
    int32_t mNextId = 0;         // the last id given; the first player gets 1
    // The volumes the game plays at while no player is chosen, as the options set them before the
    // first player. Stored after the players, so that a file without them is still read.
    Volumes_t mNoPlayerVolumes;
};

// "user:user<id>", the profile file of a player.
std::string UserProfileName(int32_t id);
