// What the engine needs of the operating system: the program folder (made the working folder),
// the per-user folder, display modes, switching full screen, opening links and the system cursor.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/TSingleton.h"

struct DisplayMode_t {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t format = 0;
    float aspect = 0.0f;  // longer side / shorter side
    std::string name;
};

// At most one mode per area, the largest first; a mode whose area is already present is dropped.
struct DisplayModeAreaOrder {
    bool operator()(const DisplayMode_t& a, const DisplayMode_t& b) const
    {
        return a.width * a.height > b.width * b.height;
    }
};
using DisplayModeList = std::set<DisplayMode_t, DisplayModeAreaOrder>;

class TPlatform : public TSingleton<TPlatform> {
public:
    void InitExeFolder();
    void SetApplicationName(const std::string& name) { mApplicationName = name; }
    void SetOrganisationName(const std::string& name) { mOrganisationName = name; }
    std::string GetOrganisationFolder() const;
    std::string GetUserFolder() const;
    int CreateUserFolders();
    int CreateUserSubfolder(const std::string& name);
    // The folders down to the user folder where they are missing, at the path in use: no fallback.
    int MakeUserFolders() const;
    // A folder in the user folder as it stands, never the user folder itself (a folder made again
    // is the instance lock's to take): true when it was missing and is made now.
    bool MakeMissingSubfolder(const std::string& name) const;
    void SetDisplayMode(int width, int height, bool fullScreen);
    void ListDisplayModes(DisplayModeList& list) const;
    void SetWindow(SDL_Window* window) { mWindow = window; }
    SDL_Window* GetWindow() const { return mWindow; }

    // Tests point the user folder at a temporary folder; empty restores the normal one.
    void SetAppDataFolderOverride(const std::string& folder) { mAppDataOverride = folder; }
    // Tests run the whole start-up on a fixture folder (holding assets/) in place of the program's.
    void SetExeFolderOverride(const std::string& folder) { mExeFolderOverride = folder; }

private:
    void CoverDisplay() const;  // the window over its whole display, in the display's own size
    std::string GetAppDataFolder() const;

    std::string mExeFolder;
    std::string mApplicationName;
    std::string mOrganisationName;
    SDL_Window* mWindow = nullptr;
    std::string mAppDataOverride;
    std::string mExeFolderOverride;
    bool mUseFallbackFolder = false;  // the data home could not be had: user data beside the program
};

// Opens an http:// or https:// address in the desktop's browser; anything else is logged and refused.
void OpenUrl(const std::string& url);
// Tests record the addresses that OpenUrl accepts in place of starting a browser; an empty
// function restores the browser.
void SetUrlOpener(std::function<void(const std::string& url)> opener);
std::string GetLanguageCode();  // never set in this game: always empty

// Screen modes for layouts of other sizes with their own asset folders. Nothing in this game adds
// one, so the queries below answer from the layout size when the index is outside the table.
struct ScreenMode_t {
    int32_t width = 0;
    int32_t height = 0;
    int32_t flags = 0;
    std::string folder;
};
extern std::vector<ScreenMode_t> gScreenModes;
extern int32_t gScreenModeIndex;

void BuildScreenModeList();
void ChooseScreenMode(const DisplayModeList& list);
int32_t GetScreenWidth();
int32_t GetScreenHeight();
std::string GetResolutionFolder();
int32_t GetWindowWidth();
int32_t GetWindowHeight();
