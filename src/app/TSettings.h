// The settings object: the display choices, the list of players with the current one, and the
// drawing resolution and render scale computed from the desktop. Reached through gSettings; every
// call goes through its virtual operations, whose game behaviour is TMySettings'.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class TSettings {
public:
    virtual ~TSettings() = default;

    virtual void Apply();  // the display mode of the full-screen choice, then the profile's volumes
    virtual void AddUser(const std::string& /*name*/) {}
    virtual void NewGame();  // resets the current player's profile but its volumes, and saves it
    virtual void ResetUserInfo();
    virtual void RenameCurrentUser(const std::string& /*name*/) {}
    virtual std::string GetCurrentUserIdText() const { return std::string(); }            // "" without a current player
    virtual std::string GetUserIdText(int32_t /*index*/) const { return std::string(); }  // names the folder
    // The resource names of the files kept for the players in the list: the settings and the profiles.
    virtual std::vector<std::string> GetSavedFileNames() const { return {}; }
    virtual std::string GetCurrentUserName() const { return GetUserName(GetCurrentUserIndex()); }
    virtual std::string GetUserName(int32_t /*index*/) const { return std::string(); }
    virtual void SelectUser(int32_t /*index*/) {}
    virtual int32_t GetCurrentUserIndex() const { return -1; }
    virtual int32_t GetUserCount() const { return 0; }
    virtual void DeleteUser(int32_t /*index*/) {}
    virtual bool IsUserNameUsed(const std::string& /*name*/) const { return false; }
    virtual void ClearUserInfo();
    virtual bool IsFullscreen() const { return false; }
    virtual void RefreshFullscreenFlag() {}
    virtual bool ToggleFullscreen();
    virtual bool IsWidescreenOff() const { return false; }
    virtual bool RestoreScreenMode();
    virtual bool IsCustomCursor() const { return false; }
    virtual void SetCustomCursor(bool /*custom*/) {}
    virtual bool LoadCurrentUser() { return false; }
    virtual bool LoadSettings() { return false; }
    virtual bool SaveCurrentUser() { return false; }
    virtual bool SaveSettings() { return false; }
    virtual void Save() { SaveCurrentUser(); }
    // Computes the drawing resolution from the desktop; with apply also the render scale, and
    // switches the window.
    virtual void UpdateDisplay(bool fullScreen, bool apply);

    int32_t GetGameState() const { return mGameState; }

protected:
    // Kept for the settings file only (the first is not even stored).
    uint8_t mReserved1 = 0;
    bool mReserved2 = false;
    bool mReserved3 = false;
    int32_t mGameState = 3;
};

// "mysettings" is the only kind; it names no file.
TSettings* CreateSettings(const std::string& kind);
void DestroySettings();  // the settings and the profile they load
extern TSettings* gSettings;

// The folder of every listed player that lacks one, made again with one line each: a tidy-up, a
// restore from a backup or a copied settings file may leave a player without the folder its
// pictures' progress is saved in.
void MakeMissingPlayerFolders();
// Before a save into a listed player's folder ("user:<id>/..."): that folder, made again when missing.
void MakeMissingPlayerFolderOf(const std::string& savedName);

// The current profile's volumes to the sound manager.
void ApplyUserVolumes();
// Whether the main window is in full screen now.
bool IsWindowFullscreen();
