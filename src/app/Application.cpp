#include "app/Application.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

#include "app/AppGlobals.h"
#include "app/EventTranslation.h"
#include "app/File.h"
#include "app/InstanceLock.h"
#include "app/Renderer.h"
#include "app/StringHelpers.h"
#include "app/TAppShell.h"
#include "app/TClock.h"
#include "app/TGameApp.h"
#include "app/TLog.h"
#include "app/TMyMessageManager.h"
#include "app/TPlatform.h"
#include "app/TSaveWriter.h"
#include "app/TSettings.h"
#include "app/TTermins.h"

TAppShell* gAppShell = nullptr;

namespace {
constexpr float kMaxFrameStep = 0.1f;  // a stall or a suspended machine must not arrive as one huge step
constexpr double kDefaultFrameMilliseconds = 1000.0 / 60.0;  // when the display names no rate
// Minimised, or paused without focus: a few frames a second keep the game alive and the pause
// window drawn, while the audio thread keeps the music going on its own.
constexpr double kIdleFrameMilliseconds = 200.0;

bool sScreenSaverBlocked = false;
uint64_t sFrameStart = 0;

// Said on the terminal only: the start ends before the log has anything to say.
void Fail(const char* what)
{
    fprintf(stderr, "vorlin: %s: %s\n", what, SDL_GetError());
}

// The copy that runs keeps its log: this one adds its line to it and stops before touching any file.
void RefuseSecondCopy(const std::string& folder)
{
    const std::string message = FormatString("Vorlin is already running for this user (%s); this copy stops so "
                                             "that it cannot overwrite that copy's saved games",
                                             folder.c_str());
    fprintf(stderr, "vorlin: %s\n", message.c_str());
    TLog::Destroy();
    TLog::SetKeepExisting(true);
    TLog::Instance()->Write("%s", message.c_str());
    TLog::Destroy();
    TLog::SetKeepExisting(false);
}

bool IsOutOfSight()
{
    return gWindow && (SDL_GetWindowFlags(gWindow) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

bool IsIdle()
{
    return !gHasFocus || IsOutOfSight();
}

double DisplayFrameMilliseconds()
{
    SDL_DisplayMode mode;
    const int display = gWindow ? SDL_GetWindowDisplayIndex(gWindow) : 0;
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0 || mode.refresh_rate <= 0)
        return kDefaultFrameMilliseconds;
    return 1000.0 / mode.refresh_rate;
}

double MillisecondsSince(uint64_t start)
{
    return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Idle, an event that may end it (the focus back, a restore, a quit: the application, display and
// window events) ends the wait within a slice; the pointer moving over an unfocused window waits
// for the next frame, or it would draw at the display's rate. SDL's own timed wait looks for events
// every millisecond where the video driver cannot block on them, which would keep the game busy.
void WaitForWake(double milliseconds)
{
    constexpr double kSlice = 20.0;
    const uint64_t start = SDL_GetPerformanceCounter();
    for (double left = milliseconds; left >= 1.0; left = milliseconds - MillisecondsSince(start)) {
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_WINDOWEVENT) > 0) return;
        SDL_Delay(static_cast<uint32_t>(std::min(left, kSlice)));
    }
}

// Whatever the renderer says of its vsync, frames never come faster than the display shows them;
// a vsync that works leaves nothing to wait. On the virtual clock frames are stepped, never paced.
void PaceFrame()
{
    if (TClock::IsVirtual()) return;
    const bool idle = IsIdle();
    const double interval = idle ? kIdleFrameMilliseconds : DisplayFrameMilliseconds();
    const double left = interval - MillisecondsSince(sFrameStart);
    if (left >= 1.0) {
        if (idle)
            WaitForWake(left);
        else
            SDL_Delay(static_cast<uint32_t>(left));
    }
    sFrameStart = SDL_GetPerformanceCounter();
}
}  // namespace

int ApplicationStart(TAppShell* shell)
{
    gAppShell = shell;
    gQuit = false;
    TPlatform* platform = TPlatform::Instance();
    platform->InitExeFolder();
    // The names come before anything can log, so the log always lands in the user folder.
    platform->SetApplicationName(kApplicationName);
    platform->SetOrganisationName(kOrganisationName);
    platform->CreateUserFolders();
    const int logHold = HoldLogForStart();
    if (!LockUserFolder()) {
        RefuseSecondCopy(platform->GetUserFolder());
        ReleaseLogHold(logHold);
        return 1;
    }
    TLog::Instance();  // truncates the last run's log now, before a copy refused from here on adds to it
    ReleaseLogHold(logHold);
    ResetSavedFileGuards();
    TSaveWriter::Create();
    TTermins::Instance()->Load("termins.xml");

    // The game keeps the display awake itself, only in full screen; SDL must not block it all the
    // time. SDL reads this hint when its video starts.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        Fail("SDL_Init failed");
        return 1;
    }
    SDL_SetHint("SDL_RENDER_SCALE_QUALITY", "2");
    SDL_SetHint("SDL_FRAMEBUFFER_ACCELERATION", "1");
    SDL_EnableScreenSaver();
    sScreenSaverBlocked = false;
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);

    gGameApp = new TGameApp();
    gAppActive = true;
    gVirtualWidth = 1366;
    gVirtualHeight = 768;
    BuildScreenModeList();
    CreateSettings("mysettings");
    gSettings->UpdateDisplay(false, false);
    TLog* log = TLog::Instance();
    log->Write("mRealResolutionWidth =  %d  mRealResolutionHeight = %d", mRealResolutionWidth, mRealResolutionHeight);
    gScaleX = static_cast<float>(mRealResolutionWidth) / static_cast<float>(GetScreenWidth());
    gScaleY = static_cast<float>(mRealResolutionHeight) / static_cast<float>(GetScreenHeight());

    std::string title = WideToUtf8(TTermins::Instance()->GetText("GameName"));
    gWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, mRealResolutionWidth,
                               mRealResolutionHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_MAXIMIZED);
    log->Write("create window mRealResolutionWidth =  %d  mRealResolutionHeight = %d", GetWindowWidth(),
               GetWindowHeight());
    if (!gWindow) {
        Fail("cannot create the window");
        return 1;
    }
    CreateRenderer();
    if (!gRenderer->renderer) {
        TLog::Instance()->Write("cannot create a renderer: %s", SDL_GetError());
        Fail("cannot create a renderer");
        return 1;
    }
    // A window manager may have given the maximised window another size than asked for.
    UpdateRenderScale();
    platform->SetWindow(gWindow);
    if (gAppShell) gAppShell->LoadResources();
    gLastTicks = TClock::GetTicks();
    sFrameStart = SDL_GetPerformanceCounter();
    return 0;
}

int ApplicationMain(TAppShell* shell)
{
    int result = ApplicationStart(shell);
    if (result != 0) return result;
    while (!gQuit) RunGameLoopStep();
    ShutdownApplication();
    return 0;
}

void RunGameLoopStep()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) gQuit = true;
        InputEvent_t input;
        std::vector<InputEvent_t> further;  // the other code points of a text event
        if (!TranslateSdlEvent(event, input, &further)) continue;
        bool going = DispatchInputEvent(input);
        for (size_t i = 0; going && i < further.size(); ++i) going = DispatchInputEvent(further[i]);
        if (!going) {
            gQuit = true;
            return;
        }
    }
    if (gQuit) return;
    uint32_t now = TClock::GetTicks();
    if (now != gLastTicks) UpdateApplication(std::min(static_cast<float>(now - gLastTicks) / 1000.0f, kMaxFrameStep));
    gLastTicks = now;
    // A frame nobody can see is not drawn: the game goes on, and the frame after a restore shows it.
    if (gRenderer && gRenderer->renderer && !IsOutOfSight()) {
        // The clear is owed to the frame's first draw, which may write every pixel and waive it.
        gRenderer->OweClear();
        if (!gAppShell || !gAppShell->TakesFrameClear()) gRenderer->SettleClear();
        DrawApplication();
        gRenderer->SettleClear();  // still owed where nothing was drawn
        SDL_RenderPresent(gRenderer->renderer);
    }
    PaceFrame();
}

bool DispatchInputEvent(InputEvent_t event)
{
    if (gGameApp) {
        event.mX = static_cast<int32_t>(static_cast<float>(event.mX) * (1.0f / gScaleX) - static_cast<float>(gOffsetX));
        event.mY = static_cast<int32_t>(static_cast<float>(event.mY) * (1.0f / gScaleY) - static_cast<float>(gOffsetY));
    }
    if (event.mType == kInputQuit) {
        SDL_Event quit;
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return false;
    }
    if (event.mType == kInputFocus) {
        gHasFocus = event.mValue;
        gAppActive = event.mValue != 0;
        TLog::Instance()->Write(event.mValue ? "Got Focus" : "Lost Focus");
    }
    if (gAppShell) gAppShell->HandleInput(event);
    return true;
}

void UpdateApplication(float dt)
{
    if (gAppShell) gAppShell->UpdateServices(dt);
    if (TMyMessageManager* messages = TMyMessageManager::Existing()) messages->Update(dt);
    if (gGameApp) gGameApp->Tick();
    KeepDisplayAwake();
    KeepUserFolderLocked();
}

void DrawApplication()
{
    if (!gRenderer || !gRenderer->renderer) return;
    SDL_RenderSetScale(gRenderer->renderer, gScaleX, gScaleY);
    if (gAppShell) gAppShell->Draw();
}

void KeepDisplayAwake()
{
    bool wanted = gSettings && gSettings->IsFullscreen() && gAppActive;
    if (wanted == sScreenSaverBlocked) return;
    sScreenSaverBlocked = wanted;
    if (wanted)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void ReleaseSingletons()
{
    if (gSettings) gSettings->SaveSettings();
    DestroySettings();
    if (gAppShell) gAppShell->ReleaseServices();
    if (sScreenSaverBlocked) {
        SDL_EnableScreenSaver();
        sScreenSaverBlocked = false;
    }
    delete gGameApp;
    gGameApp = nullptr;
    if (gAppShell) gAppShell->ReleaseAudio();
    TSaveWriter::Destroy();  // every save on disk while the folder is still this copy's
    UnlockUserFolder();
    TPlatform::Destroy();
    TLog::Destroy();
}

void ShutdownApplication()
{
    ReleaseSingletons();
    ShutdownVideo();
    gAppShell = nullptr;
}

void ShutdownVideo()
{
    delete gRenderer;
    gRenderer = nullptr;
    if (gWindow) SDL_DestroyWindow(gWindow);
    gWindow = nullptr;
    IMG_Quit();
    SDL_Quit();
}
