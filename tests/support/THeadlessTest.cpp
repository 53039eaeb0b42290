/*
 * Gives each test a throwaway world. SetUp makes a temporary folder, points the environment and
 * the platform singleton at it and makes the clock virtual; TearDown stops what runs and removes
 * the folder. In between, a test takes a bare window through InitVideo or the whole game through
 * StartApplication, and mVideo and mApplicationStarted record which, so that TearDown releases the
 * right things. Pushed input waits in SDL's queue until RunFrames steps the loop, and results are
 * read back as pixels, files or log lines.
 */
#include "THeadlessTest.h"

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/AppGlobals.h"
#include "app/Application.h"
#include "app/File.h"
#include "app/Renderer.h"
#include "app/TAppShell.h"
#include "app/TClock.h"
#include "app/TLog.h"
#include "app/TPlatform.h"
#include "gfx/ImageFile.h"
#include "gfx/TKeptLayer.h"

namespace fs = std::filesystem;

void THeadlessTest::SetUp()
{
    // The libraries read these names when they open a device, so they are set before any subsystem
    // starts. The last argument, 1, overrides whatever the developer's own environment holds.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    // mkdtemp writes the folder's real name over the six X, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/vorlin-test-XXXXXX";
    mRoot = mkdtemp(pattern);
    setenv("XDG_DATA_HOME", mRoot.c_str(), 1);
    char cwd[4096];
    mOldCwd = getcwd(cwd, sizeof(cwd)) ? cwd : ".";
    fs::create_directories(mRoot + "/assets");
    if (chdir(mRoot.c_str()) != 0) ADD_FAILURE() << "cannot enter " << mRoot;

    // Both singletons may survive from an earlier test with its folders in them. Dropping them
    // makes the next Instance() start anew.
    TLog::Destroy();
    TPlatform::Destroy();
    ForgetSaidRefusals();  // each test is a run of its own
    TPlatform* platform = TPlatform::Instance();
    // The override and both names have to be in place before CreateUserFolders, and the user
    // folder is asked for only after that.
    platform->SetAppDataFolderOverride(mRoot + "/data");
    platform->SetApplicationName(kApplicationName);
    platform->SetOrganisationName(kOrganisationName);
    platform->CreateUserFolders();
    mUserFolder = platform->GetUserFolder();
    TClock::SetVirtual(true, 0);
    // A frame's draw takes time: between a kept layer's runs of it the clock moves on, and is back
    // once the frame is drawn, so that a draw that reads the clock differs from straight drawing.
    TKeptLayer::SetBetweenRuns([moved = 0.0](bool lastRun) mutable {
        if (!TClock::IsVirtual()) return;
        // With three runs of one frame the steps are +2, +2 and then -4, so the clock ends where
        // the frame began. The sum lives in the lambda's own capture, which is why it is mutable
        // and is set back to 0 on the last run.
        const double step = lastRun ? -moved : kLayerRunMilliseconds;
        TClock::Advance(step);
        moved = lastRun ? 0.0 : moved + step;
    });
}

// The application stops while the log, the platform and the virtual clock still exist, since its
// shutdown may use them. The between-runs hook goes before that, so no late draw moves the clock.
void THeadlessTest::TearDown()
{
    TKeptLayer::SetBetweenRuns(nullptr);
    StopApplication();
    // Only a window made by InitVideo is freed here, and its renderer goes first because it
    // belongs to the window.
    if (mVideo) {
        delete gRenderer;
        gRenderer = nullptr;
        SDL_DestroyWindow(gWindow);
        gWindow = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    TLog::Destroy();
    TPlatform::Destroy();
    TClock::SetVirtual(false);
    if (chdir(mOldCwd.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << mOldCwd;
    std::error_code ignored;
    // The working folder has been left by now. The error_code form keeps a file that cannot be
    // removed from throwing, and remove_all does not follow links, so an assets folder linked to
    // the real sources loses only the link.
    fs::remove_all(mRoot, ignored);
}

bool THeadlessTest::InitVideo(int width, int height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    gWindow = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (!gWindow) return false;
    gRenderer = new Renderer_t(gWindow);
    // Set before the renderer is checked, so that TearDown also frees the window when the renderer
    // could not be made.
    mVideo = true;
    return gRenderer->renderer != nullptr;
}

int THeadlessTest::StartApplication(TAppShell* shell)
{
    TPlatform::Instance()->SetExeFolderOverride(mRoot);
    // The input state a fresh process starts with.
    gHasFocus = 1;
    gMinimized = false;
    gKeyModifiers = 0;
    gLastMouseX = gLastMouseY = 0;
    gOffsetX = gOffsetY = 0;
    // Set before the call, so a start that fails halfway is still shut down by StopApplication.
    mApplicationStarted = true;
    return ApplicationStart(shell);
}

// The clock moves before the step, so a frame already sees its new time. The quit flag is tested
// before each frame: a game that has quit gives 0, which callers can use to end their own loops.
int THeadlessTest::RunFrames(int count, double milliseconds)
{
    int run = 0;
    for (; run < count && !gQuit; ++run) {
        TClock::Advance(milliseconds);
        RunGameLoopStep();
    }
    return run;
}

void THeadlessTest::StopApplication()
{
    if (!mApplicationStarted) return;
    // Cleared first, so the call from TearDown does nothing when a test has already stopped the
    // application.
    mApplicationStarted = false;
    ShutdownApplication();
}

// The event is a copy, so stamping it leaves the caller's untouched. SDL_PushEvent answers 1 only
// when the event was queued; a filtered event (0) and an error (negative) both give false.
bool THeadlessTest::PushEvent(SDL_Event event) const
{
    if (gWindow) {
        // SDL stamps window events with the id of the window they belong to.
        Uint32 id = SDL_GetWindowID(gWindow);
        switch (event.type) {
        case SDL_WINDOWEVENT:
            event.window.windowID = id;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            event.key.windowID = id;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            event.button.windowID = id;
            break;
        case SDL_MOUSEMOTION:
            event.motion.windowID = id;
            break;
        case SDL_MOUSEWHEEL:
            event.wheel.windowID = id;
            break;
        case SDL_TEXTINPUT:
            event.text.windowID = id;
            break;
        default:
            break;
        }
    }
    return SDL_PushEvent(&event) == 1;
}

// The hover is settled before the press and the press before the release. The three frames move
// the clock by 50 ms.
void THeadlessTest::ClickWindowPoint(int x, int y)
{
    PushEvent(MakeMouseMotionEvent(x, y));
    RunFrames(1);
    PushEvent(MakeMouseButtonEvent(true, SDL_BUTTON_LEFT, x, y));
    RunFrames(1);
    PushEvent(MakeMouseButtonEvent(false, SDL_BUTTON_LEFT, x, y));
    RunFrames(1);
}

uint32_t THeadlessTest::ReadPixel(int x, int y) const
{
    uint32_t pixel = 0;
    SDL_Rect rect{x, y, 1, 1};
    // The 4 is the row length in bytes, one pixel of four bytes. If the read fails, the pixel
    // stays 0.
    SDL_RenderReadPixels(gRenderer->renderer, &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return pixel;
}

void THeadlessTest::ClearScreen(uint32_t rgb)
{
    SDL_Renderer* renderer = gRenderer->renderer;
    SDL_SetRenderDrawColor(renderer, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
    SDL_RenderClear(renderer);
}

uint32_t THeadlessTest::DrawnAt(uint32_t background, const std::function<void()>& draw, int x, int y)
{
    ClearScreen(background);
    draw();
    return ReadPixel(x, y);
}

bool THeadlessTest::SavePng(const std::string& path) const
{
    return SaveFramePng(ReadFrame(), path);
}

Frame_t THeadlessTest::ReadFrame() const
{
    return ::ReadFrame(gRenderer ? gRenderer->renderer : nullptr);
}

std::string THeadlessTest::WriteUserFile(const std::string& name, const std::string& bytes) const
{
    std::string path = mUserFolder + "/" + name;
    fs::create_directories(fs::path(path).parent_path());
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string THeadlessTest::WriteAssetFile(const std::string& name, const std::string& bytes) const
{
    std::string path = mRoot + "/assets/" + name;
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string THeadlessTest::ReadUserFile(const std::string& name) const
{
    FinishSavedFiles();  // the file as the saves handed to the save writer leave it
    return ReadWholeFile(mUserFolder + "/" + name);
}

std::vector<std::string> THeadlessTest::ReadLogLines() const
{
    std::vector<std::string> lines;
    std::istringstream in(ReadUserFile("log.txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int THeadlessTest::LogLinesWith(const std::string& text) const
{
    int count = 0;
    // A line counts once however often it holds the text, as the comparison adds 0 or 1. An empty
    // text matches each line.
    for (const std::string& line : ReadLogLines()) count += line.find(text) != std::string::npos;
    return count;
}

// A file that is missing and one that is empty both give an empty string.
std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool ContainsInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted,
                     std::string* missing)
{
    size_t at = 0;
    for (const std::string& text : wanted) {
        while (at < lines.size() && lines[at].find(text) == std::string::npos) ++at;
        if (at == lines.size()) {
            if (missing) *missing = text;
            return false;
        }
        // Stepping past the match makes a repeated text need a second line: wanted "a", "a" fails
        // on a single line "a". Taking the earliest match each time leaves the most lines for the
        // texts that follow.
        ++at;
    }
    return true;
}
