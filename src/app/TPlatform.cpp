/*
 * Finds the folders the program runs from and saves into, and turns the display's modes into a
 * window size. InitExeFolder has to come before the user folders are made, because the fallback
 * for user data is built from the program folder; CreateUserFolders may then switch every later
 * user path to that fallback. BuildScreenModeList gathers the modes and passes them to
 * ChooseScreenMode, which leaves the windowed size in globals that GetWindowWidth and
 * GetWindowHeight read. SetDisplayMode does nothing until a window has been set.
 */
#include "app/TPlatform.h"

#include <SDL.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "app/AppGlobals.h"
#include "app/File.h"
#include "app/StringHelpers.h"
#include "app/TClock.h"
#include "app/TLog.h"

extern char** environ;

namespace {
// The running maxima of the display modes keep their values between runs, starting at the layout size.
int32_t sMaxModeWidth = 0;
int32_t sMaxModeHeight = 0;
bool sMaxModeSet = false;

// 0 when a folder stands at the path now, made or found; else the error. Something else at the name
// (a file, a pipe, a link to nowhere or in a loop) is no folder to keep anything in.
int MakeFolder(const std::string& path)
{
    if (path.empty()) return ENOENT;
    // Calling mkdir first leaves no gap between a check and the making in which another process
    // could step in. The stat below follows links, so a link to a folder counts as a folder.
    if (mkdir(path.c_str(), 0700) == 0) return 0;
    if (errno != EEXIST) return errno;
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}
}  // namespace

void TPlatform::InitExeFolder()
{
    char* base = mExeFolderOverride.empty() ? SDL_GetBasePath() : nullptr;
    if (!mExeFolderOverride.empty()) {
        mExeFolder = mExeFolderOverride;
        // Later paths are joined by plain appending, as in mExeFolder + "userdata", so the folder
        // must end in a slash.
        if (mExeFolder.back() != '/') mExeFolder += '/';
    } else if (base) {
        mExeFolder = base;
        SDL_free(base);
    } else {
        char buffer[4096];
        // readlink adds no terminator, so the returned length bounds the string. Cutting after the
        // last slash turns "/opt/game/bin" into "/opt/game/"; on failure mExeFolder stays as it
        // was.
        ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
        if (n > 0) {
            std::string exe(buffer, static_cast<size_t>(n));
            mExeFolder = exe.substr(0, exe.rfind('/') + 1);
        }
    }
    if (!mExeFolder.empty() && chdir(mExeFolder.c_str()) != 0)
        TLog::Instance()->Write("cannot enter the program folder %s", mExeFolder.c_str());
}

std::string TPlatform::GetAppDataFolder() const
{
    // The fallback flag outranks the override and both variables, so setting it moves every user
    // path at once. A relative value in a variable is passed over, as it would depend on the
    // working folder.
    if (!mAppDataOverride.empty() && !mUseFallbackFolder) return mAppDataOverride;
    if (!mUseFallbackFolder) {
        const char* xdg = getenv("XDG_DATA_HOME");
        if (xdg && xdg[0] == '/') return xdg;
        const char* home = getenv("HOME");
        if (home && home[0] == '/') return std::string(home) + "/.local/share";
    }
    // Never the file-system root: without a data home the user data stays beside the program.
    return mExeFolder + "userdata";
}

std::string TPlatform::GetOrganisationFolder() const
{
    return GetAppDataFolder() + "/" + mOrganisationName;
}

std::string TPlatform::GetUserFolder() const
{
    return GetOrganisationFolder() + "/" + mApplicationName;
}

int TPlatform::MakeUserFolders() const
{
    // mkdir makes one level at a time, so each parent is tried in turn: "/home/u/.local/share"
    // gives /home, /home/u and /home/u/.local, the search starting past the leading slash. Errors
    // on the way are dropped because a missing parent makes the last call fail too, and that
    // result is returned.
    std::string data = GetAppDataFolder();
    // The XDG folder itself may not exist yet on a fresh account.
    size_t slash = 0;
    while ((slash = data.find('/', slash + 1)) != std::string::npos) MakeFolder(data.substr(0, slash));
    MakeFolder(data);
    MakeFolder(GetOrganisationFolder());
    return MakeFolder(GetUserFolder());
}

int TPlatform::CreateUserFolders()
{
    int result = MakeUserFolders();
    // Worked out before the flag is set, since afterwards the two paths are equal whatever the
    // environment says. Without a data home the second pass repeats the same path, which is
    // harmless because MakeFolder accepts a folder it finds.
    bool noHome = GetAppDataFolder() == mExeFolder + "userdata";
    if ((result != 0 || noHome) && !mUseFallbackFolder) {
        std::string wanted = noHome ? std::string("no XDG_DATA_HOME or HOME")
                                    : FormatString("%s: %s", GetUserFolder().c_str(), strerror(result));
        mUseFallbackFolder = true;
        result = MakeUserFolders();
        // Said before the log can be had, and where it may never be.
        const std::string message =
            result == 0
                ? FormatString("cannot use the user folder (%s); using %s", wanted.c_str(), GetUserFolder().c_str())
                : FormatString("cannot use the user folder (%s) nor %s (%s): nothing will be saved this run",
                               wanted.c_str(), GetUserFolder().c_str(), strerror(result));
        if (!noHome) fprintf(stderr, "vorlin: %s\n", message.c_str());
        TLog::Instance()->Write("%s", message.c_str());
    }
    return result;
}

int TPlatform::CreateUserSubfolder(const std::string& name)
{
    // Comes first because it may switch to the fallback and so change what GetUserFolder returns.
    // Its result can be dropped: without the user folder, MakeFolder fails as well.
    CreateUserFolders();
    return MakeFolder(GetUserFolder() + "/" + name);
}

bool TPlatform::MakeMissingSubfolder(const std::string& name) const
{
    return !name.empty() && mkdir((GetUserFolder() + "/" + name).c_str(), 0700) == 0;
}

void TPlatform::ListDisplayModes(DisplayModeList& list) const
{
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
        if (mode.format != SDL_PIXELFORMAT_RGB888 && mode.format != SDL_PIXELFORMAT_ARGB8888) continue;
        DisplayMode_t m;
        m.width = static_cast<uint32_t>(mode.w);
        m.height = static_cast<uint32_t>(mode.h);
        m.format = mode.format;
        uint32_t larger = std::max(m.width, m.height), smaller = std::min(m.width, m.height);
        // Longer over shorter side gives 1920x1080 and 1080x1920 the same aspect, about 1.78; a
        // zero side gives 0 instead of a division by zero.
        m.aspect = smaller ? static_cast<float>(larger) / static_cast<float>(smaller) : 0.0f;
        // The set compares areas only, so the same size listed again at another refresh rate is
        // dropped.
        list.insert(m);
    }
}

void TPlatform::SetDisplayMode(int width, int height, bool fullScreen)
{
    TLog* log = TLog::Instance();
    if (!mWindow) return;
    // SDL_SetWindowSize returns nothing, so its failure shows only in the error string; clearing
    // that here keeps errors from before this call out of the check below.
    SDL_ClearError();
    SDL_DisplayMode mode{SDL_PIXELFORMAT_RGB888, width, height, 0, nullptr};
    if (SDL_SetWindowDisplayMode(mWindow, &mode) != 0) log->Write("ERROR SET DISPLAY MODE: %s", SDL_GetError());
    if (fullScreen) {
        CoverDisplay();
        if (SDL_SetWindowFullscreen(mWindow, SDL_WINDOW_FULLSCREEN) != 0) log->Write("Error SDL_SetWindowFullscreen");
    } else {
        uint32_t start = TClock::GetTicks();
        if (SDL_SetWindowFullscreen(mWindow, 0) != 0) log->Write("Error SDL_SetWindowFullscreen");
        log->Write("END SDL_SetWindowFullscreen = %d", static_cast<int>(TClock::GetTicks() - start));
        log->Write("SDL_SetWindowSize  w = %d   h= %d ", width, height);
        SDL_SetWindowSize(mWindow, width, height);
        const char* error = SDL_GetError();
        if (error && error[0]) log->Write("ERROR: %s", error);
    }
    SDL_SetWindowPosition(mWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    int w = 0, h = 0;
    SDL_GetWindowSize(mWindow, &w, &h);
    log->Write("set window size: w=%d h=%d  neww=%d newh=%d", width, height, w, h);
    if (fullScreen && (w != width || h != height))
        log->Write("full screen %dx%d was not given: the game fills its %dx%d instead", width, height, w, h);
}

// Without a window manager nobody grants a full-screen request: the window keeps its size and
// place while SDL takes it for the mode asked for, and the frame is drawn cut off. A window that
// already covers its display is the same thing as full screen there; with a window manager the
// windowed size is set again on leaving full screen.
void TPlatform::CoverDisplay() const
{
    if (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN) return;
    const int display = SDL_GetWindowDisplayIndex(mWindow);
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return;
    // The origin matters with several screens: one to the right of a 1920 wide screen starts at x
    // = 1920.
    SDL_SetWindowPosition(mWindow, bounds.x, bounds.y);
    SDL_SetWindowSize(mWindow, bounds.w, bounds.h);
}

namespace {
std::function<void(const std::string&)> sUrlOpener;
}

void SetUrlOpener(std::function<void(const std::string& url)> opener)
{
    sUrlOpener = std::move(opener);
}

void OpenUrl(const std::string& url)
{
    bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    bool clean = true;
    // With a signed char, UTF-8 bytes above 0x7F would be negative and fail the comparison with a
    // space.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F) clean = false;
    if (!web || !clean) {
        TLog::Instance()->Write("refused to open link %s", url.c_str());
        return;
    }
    if (sUrlOpener) {
        sUrlOpener(url);
        return;
    }
    // The address is one argv element of xdg-open: no shell ever sees it.
    std::string copy = url;
    char program[] = "xdg-open";
    char* argv[] = {program, copy.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        TLog::Instance()->Write("cannot start xdg-open for %s", url.c_str());
        return;
    }
    // An ended child stays a zombie until it is waited for; the detached thread does that, so the
    // caller is not held up until xdg-open ends.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

std::string GetLanguageCode()
{
    return std::string();
}

std::vector<ScreenMode_t> gScreenModes;
int32_t gScreenModeIndex = 0;

namespace {
const ScreenMode_t* CurrentScreenMode()
{
    if (gScreenModeIndex < 0 || static_cast<size_t>(gScreenModeIndex) >= gScreenModes.size()) return nullptr;
    return &gScreenModes[static_cast<size_t>(gScreenModeIndex)];
}
}  // namespace

int32_t GetScreenWidth()
{
    const ScreenMode_t* mode = CurrentScreenMode();
    return mode ? mode->width : gVirtualWidth;
}

int32_t GetScreenHeight()
{
    const ScreenMode_t* mode = CurrentScreenMode();
    return mode ? mode->height : gVirtualHeight;
}

std::string GetResolutionFolder()
{
    const ScreenMode_t* mode = CurrentScreenMode();
    return mode ? mode->folder : std::string();
}

int32_t GetWindowWidth()
{
    SDL_Window* window = TPlatform::Instance()->GetWindow();
    if (window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN)) return mRealResolutionWidth;
    return mWindowedResolutionWidth;
}

int32_t GetWindowHeight()
{
    SDL_Window* window = TPlatform::Instance()->GetWindow();
    if (window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN)) return mRealResolutionHeight;
    return mWindowedResolutionHeight;
}

void BuildScreenModeList()
{
    TLog* log = TLog::Instance();
    if (!sMaxModeSet) {
        sMaxModeSet = true;
        sMaxModeWidth = gVirtualWidth;
        sMaxModeHeight = gVirtualHeight;
    }
    DisplayModeList list;
    TPlatform::Instance()->ListDisplayModes(list);
    for (const DisplayMode_t& mode : list) {
        sMaxModeWidth = std::max(sMaxModeWidth, static_cast<int32_t>(mode.width));
        sMaxModeHeight = std::max(sMaxModeHeight, static_cast<int32_t>(mode.height));
        log->Write("screen resolution %d %d", static_cast<int>(mode.width), static_cast<int>(mode.height));
    }
    // The maxima start at the layout size and never shrink, so these come out as the layout size
    // for as long as that size stays the same.
    mRealResolutionWidth = std::min(sMaxModeWidth, gVirtualWidth);
    mRealResolutionHeight = std::min(sMaxModeHeight, gVirtualHeight);
    gPortrait = mWidthBeforeStart < mHeightBeforeStart;
    if (gPortrait) {
        log->Write("portrait mode");
        std::swap(mRealResolutionWidth, mRealResolutionHeight);
    }
    log->Write("mRealResolutionWidth =  %d  mRealResolutionHeight = %d", mRealResolutionWidth, mRealResolutionHeight);
    ChooseScreenMode(list);
}

void ChooseScreenMode(const DisplayModeList& list)
{
    const uint32_t w = static_cast<uint32_t>(GetScreenWidth());
    const uint32_t h = static_cast<uint32_t>(GetScreenHeight());
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    // Strictly smaller than the size before the start in both directions, and no larger than the
    // layout in either.
    auto fits = [&](const DisplayMode_t& m) {
        return m.width < static_cast<uint32_t>(mWidthBeforeStart) &&
               m.height < static_cast<uint32_t>(mHeightBeforeStart) && m.width <= w && m.height <= h;
    };
    // The list runs from the largest area down, so the first match is the largest. For a 1024x768
    // layout and 1920x1080 before the start, 1280x1024 passes the aspect test (1.25 against 1.33)
    // but is too wide, and 1024x768 is taken.
    for (const DisplayMode_t& m : list) {
        if (std::fabs(m.aspect - aspect) <= 0.1f && fits(m)) {
            mWindowedResolutionWidth = static_cast<int32_t>(m.width);
            mWindowedResolutionHeight = static_cast<int32_t>(m.height);
            return;
        }
    }
    const float fourThirds = 4.0f / 3.0f;
    for (const DisplayMode_t& m : list) {
        // Exact comparison works because equal ratios round to the same float: 1024/768 and
        // 800/600 both give 4.0f / 3.0f.
        if (m.aspect == fourThirds && fits(m)) {
            mWindowedResolutionWidth = static_cast<int32_t>(m.width);
            mWindowedResolutionHeight = static_cast<int32_t>(m.height);
            return;
        }
    }
    // Reached when no listed mode fits, which includes an empty list.
    mWindowedResolutionWidth = 800;
    mWindowedResolutionHeight = 600;
}
