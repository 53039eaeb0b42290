/*
 * Runs the whole game inside the benchmark process on a virtual clock, and brings it to the screen
 * to be measured. Start builds a temporary folder of linked assets, starts the application on it
 * and clicks past the splash; ShowMap and ShowBoard move on from there, and Stop shuts down and
 * deletes the folder. The clock moves only in RunFrames, so each screen change or pushed event is
 * followed by frames that let it take effect. The game's state lives in its own globals and
 * singletons, so Start has to succeed before a screen is asked for.
 */
#include "TBenchGame.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>

#include "SdlEvents.h"
#include "TBenchScreen.h"
#include "app/AppGlobals.h"
#include "app/Application.h"
#include "app/Renderer.h"
#include "app/StringHelpers.h"
#include "app/TClock.h"
#include "app/TPlatform.h"
#include "app/TSettings.h"
#include "app/TUserInfo.h"
#include "puzzle/TBoardMahjong.h"
#include "puzzle/TLevelCatalogue.h"
#include "puzzle/TLevelInfoMosaic.h"
#include "screens/TGameShell.h"
#include "screens/TMainMenu.h"
#include "screens/TMapWindow.h"
#include "screens/TRoomWindow.h"
#include "ui/TMyTutorialWindow.h"
#include "ui/TMyWindowManager.h"

const char* const TBenchGame::kBoardPicture = "bench/board150x150white.png";

namespace {
// Handed to ApplicationStart by address; static storage keeps that pointer valid after Start has
// returned.
TGameShell sShell;
}  // namespace

// Depends on gScaleX being current for the window's size. Rounds to the nearest pixel: with a
// scale of 0.75, x = 101 gives 75.75 and so 76, where a plain cast would give 75.
int ToWindowX(int x)
{
    return static_cast<int>(std::lround(static_cast<float>(x) * gScaleX));
}

int ToWindowY(int y)
{
    return static_cast<int>(std::lround(static_cast<float>(y) * gScaleY));
}

TBenchGame* TBenchGame::Instance()
{
    static TBenchGame game;
    return &game;
}

std::string TBenchGame::GesturePicture(int size)
{
    return FormatString("bench/board%dx%dwhite.png", kGestureSizes[size][0], kGestureSizes[size][1]);
}

// The shipped assets seen through links, with a folder of the benchmark's own pictures beside them.
bool TBenchGame::MirrorAssets()
{
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(VORLIN_SOURCE_DIR) / "assets";
    const fs::path mirror = fs::path(mRoot) / "assets";
    std::error_code error;
    // A real folder, not a link: the benchmark's pictures are written below it, and through a link
    // they would land among the shipped textures. That is why the loops link the other assets
    // whole but the textures entry by entry.
    fs::create_directories(mirror / "textures", error);
    for (const auto& entry : fs::directory_iterator(shipped, error))
        if (entry.path().filename() != "textures")
            fs::create_symlink(entry.path(), mirror / entry.path().filename(), error);
    for (const auto& entry : fs::directory_iterator(shipped / "textures", error))
        fs::create_symlink(entry.path(), mirror / "textures" / entry.path().filename(), error);
    // 16 x 16 on white leaves numbers out of its palette, which no level may: in bands instead.
    for (int size = 0; size < 3; ++size)
        if (!SaveBenchPicture((mirror / "textures" / GesturePicture(size)).string(), kGestureSizes[size][0],
                              kGestureSizes[size][1], size == 0 ? BenchPicture_t::kBands : BenchPicture_t::kOnWhite))
            return false;
    return !error && SaveBenchPicture((mirror / "textures" / kBoardPicture).string(), kBoardPictureSize,
                                      kBoardPictureSize, BenchPicture_t::kOnWhite);
}

void TBenchGame::RunFrames(double seconds)
{
    // Cut down to whole frames: 1.5 s gives 90 steps, and less than 1/60 s gives none.
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
        // The clock moves before the step, so that the step already sees its 16.67 ms as passed.
        TClock::Advance(1000.0 / 60.0);
        RunGameLoopStep();
    }
}

void TBenchGame::Click(int x, int y)
{
    SDL_Event down = MakeMouseButtonEvent(true, SDL_BUTTON_LEFT, ToWindowX(x), ToWindowY(y));
    SDL_Event up = MakeMouseButtonEvent(false, SDL_BUTTON_LEFT, ToWindowX(x), ToWindowY(y));
    SDL_PushEvent(&down);
    // A step between press and release, so that the game sees the button held for a frame.
    RunFrames(1.0 / 60.0);
    SDL_PushEvent(&up);
    RunFrames(1.0 / 60.0);
}

bool TBenchGame::Start(int windowWidth, int windowHeight, bool openGl)
{
    // The drivers are chosen through the environment, which has to be done before SDL starts. With
    // openGl two of them are then replaced, and the audio stays on its dummy drivers.
    UseHeadlessDrivers();
    if (openGl) {  // on the X server DISPLAY names, as under xvfb-run
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_RENDER_DRIVER", "opengl", 1);
    }
    mRoot = MakeBenchFolder("screens");
    if (mRoot.empty()) return false;
    if (!MirrorAssets()) return false;
    TPlatform* platform = TPlatform::Instance();
    // The folders and the virtual clock are in place before ApplicationStart, so that the start-up
    // itself already runs on them.
    platform->SetExeFolderOverride(mRoot);
    platform->SetAppDataFolderOverride(mRoot + "/data");
    TClock::SetVirtual(true, 0);
    if (ApplicationStart(&sShell) != 0) return false;
    // Past the first fade and the splash to the main menu.
    RunFrames(1.5);
    SDL_Event down = MakeMouseButtonEvent(true, SDL_BUTTON_LEFT, 10, 10);
    SDL_Event up = MakeMouseButtonEvent(false, SDL_BUTTON_LEFT, 10, 10);
    SDL_PushEvent(&down);
    SDL_PushEvent(&up);
    RunFrames(3.0);
    if (windowWidth > 0) UseWindow(windowWidth, windowHeight);
    // Success is judged by the screen reached, not by the steps having run; the cast also gives
    // false when there is no top screen.
    return dynamic_cast<TMainMenu*>(TMyWindowManager::Instance()->GetTopScreen()) != nullptr;
}

void TBenchGame::UseWindow(int width, int height)
{
    // The game starts full screen, where a size asked for is ignored; and the dummy driver tells of
    // no change on leaving it, so the drawing scale is brought up to date here.
    SDL_SetWindowFullscreen(gWindow, 0);
    SDL_SetWindowSize(gWindow, width, height);
    // Six frames for the loop to take in the window's change before the scale is computed from it.
    RunFrames(0.1);
    UpdateRenderScale();
}

void TBenchGame::Stop()
{
    ShutdownApplication();
    std::error_code ignored;
    // The folder goes after the application that uses it. remove_all deletes the links themselves
    // and does not follow them, so the shipped assets stay.
    if (!mRoot.empty()) std::filesystem::remove_all(mRoot, ignored);
    mRoot.clear();
}

// The map and the board work on a current user, and a fresh data folder has none. An existing user
// is left as it is.
void TBenchGame::EnsurePlayer()
{
    if (gSettings->GetUserCount() >= 1) return;
    gSettings->AddUser("Bench");
    gSettings->LoadCurrentUser();
}

void TBenchGame::ShowMap()
{
    if (dynamic_cast<TMapWindow*>(TMyWindowManager::Instance()->GetTopScreen())) return;
    EnsurePlayer();
    TMyWindowManager::Instance()->SetScreen(new TMapWindow(), true, 1);
    RunFrames(3.0);
}

bool TBenchGame::DismissTip()
{
    TMyTutorialWindow* tutorial = TMyTutorialWindow::Existing();
    // False here is what ends the loop in ShowBoard; true says that a click was made, not that the
    // tip has gone.
    if (!tutorial || !tutorial->IsShowingTip()) return false;
    SDL_Event down = MakeMouseButtonEvent(true, SDL_BUTTON_LEFT, 10, 10);
    SDL_Event up = MakeMouseButtonEvent(false, SDL_BUTTON_LEFT, 10, 10);
    SDL_PushEvent(&down);
    SDL_PushEvent(&up);
    RunFrames(1.0);
    return true;
}

bool TBenchGame::ShowBoard(const std::string& picture, int columns, int rows)
{
    // A reference into the board's singleton, so the check at the end reads the picture loaded
    // since. Boards are told apart by size alone, so a new benchmark picture needs dimensions that
    // no other has.
    const TPaintByNumber& paint = TBoardMahjong::Instance()->GetPaint();
    if (dynamic_cast<TRoomWindow*>(TMyWindowManager::Instance()->GetTopScreen()) && paint.GetColumns() == columns &&
        paint.GetRows() == rows)
        return true;
    // Another picture's board goes first, by the map, as a player leaves it.
    if (dynamic_cast<TRoomWindow*>(TMyWindowManager::Instance()->GetTopScreen())) ShowMap();
    EnsurePlayer();
    const int32_t mode = GetUserInfo()->GetCurrentMode();
    TLevelInfoMosaic* level = TLevelCatalogue::Instance()->GetMosaicLevel(0, 0, mode);
    if (!level) return false;
    // The level's picture and the player's place (stage 0, level 0) are set before the room window
    // is made, as it is to open on them.
    level->mFileName = picture;
    ModeProgress_t& progress = GetCurrentModeProgress();
    progress.mCurrentStage = 0;
    progress.mCurrentLevel = 0;
    TMyWindowManager::Instance()->SetScreen(new TRoomWindow(), true, 1);
    RunFrames(3.0);
    // The first tips dismissed with a click each, as a player does: the board is measured as played.
    for (int tip = 0; tip < 8 && DismissTip(); ++tip) {}
    return paint.GetColumns() == columns && paint.GetRows() == rows;
}

bool TBenchGame::ShowGestureBoard(int size)
{
    return ShowBoard(GesturePicture(size), kGestureSizes[size][0], kGestureSizes[size][1]);
}
