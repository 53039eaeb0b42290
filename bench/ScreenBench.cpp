// The main menu's and the stage map's frame, the whole game started headless on the shipped assets
// (software renderer, the game's own render hints, the virtual clock):
//   bench/vorlin_bench_screens [--benchmark_repetitions=5] [--window=1024x600]
// Each frame (clear, every window drawn, present) with opaque pictures copied plainly, against the
// same frame with every copy blended as the game drew before (goal <= 0.5). With --window the
// game plays in a window of that size, scaled from the layout size, to see the scale filter's cost;
// SDL_RENDER_SCALE_QUALITY=0 in the environment overrides the game's linear filter to compare, and
// --shots=FOLDER writes the menu's and the map's frame there as menu.png and map.png instead.
// The game's state is the same in every repetition: frames are drawn without stepping the game.
// The main menu's frame stepped (update + draw) with its shipped backdrop room, against the same
// frame with the room emptied (goal <= 2.0). Last, the game idle on the real clock, without focus
// and hidden: the frames a second it draws and its main thread's share of a core.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

#include "SdlEvents.h"
#include "TRatioReporter.h"
#include "app/AppGlobals.h"
#include "app/Application.h"
#include "app/Renderer.h"
#include "app/StringHelpers.h"
#include "app/TClock.h"
#include "app/TPlatform.h"
#include "app/TSettings.h"
#include "gfx/TTexture.h"
#include "screens/TGameShell.h"
#include "screens/TMainMenu.h"
#include "screens/TMapWindow.h"
#include "ui/TMyWindowManager.h"

namespace {
TGameShell sShell;
std::string sRoot;

void RunGameFrames(double seconds)
{
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
        TClock::Advance(1000.0 / 60.0);
        RunGameLoopStep();
    }
}

bool StartGame(int windowWidth, int windowHeight)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    char pattern[] = "/tmp/vorlin-bench-screens-XXXXXX";
    if (!mkdtemp(pattern)) return false;
    sRoot = pattern;
    std::filesystem::create_directory_symlink(std::filesystem::path(VORLIN_SOURCE_DIR) / "assets", sRoot + "/assets");
    TPlatform* platform = TPlatform::Instance();
    platform->SetExeFolderOverride(sRoot);
    platform->SetAppDataFolderOverride(sRoot + "/data");
    TClock::SetVirtual(true, 0);
    if (ApplicationStart(&sShell) != 0) return false;
    // Past the first fade and the splash to the main menu.
    RunGameFrames(1.5);
    SDL_Event down = MakeMouseButtonEvent(true, SDL_BUTTON_LEFT, 10, 10);
    SDL_Event up = MakeMouseButtonEvent(false, SDL_BUTTON_LEFT, 10, 10);
    SDL_PushEvent(&down);
    SDL_PushEvent(&up);
    RunGameFrames(3.0);
    if (windowWidth > 0) {
        // The game starts full screen, where a size asked for is ignored; and the dummy driver
        // tells of no change on leaving it, so the drawing scale is brought up to date here.
        SDL_SetWindowFullscreen(gWindow, 0);
        SDL_SetWindowSize(gWindow, windowWidth, windowHeight);
        RunGameFrames(0.1);
        UpdateRenderScale();
    }
    return dynamic_cast<TMainMenu*>(TMyWindowManager::Instance()->GetTopScreen()) != nullptr;
}

void DrawFrame()
{
    SDL_Renderer* renderer = gRenderer->renderer;
    SDL_RenderClear(renderer);
    DrawApplication();
    SDL_RenderPresent(renderer);
}

// The frame the benchmarks measure, as the window shows it, to judge the look at that size.
bool SaveShot(const std::string& path)
{
    SDL_Renderer* renderer = gRenderer->renderer;
    SDL_RenderClear(renderer);
    DrawApplication();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    const bool saved = shot &&
                       SDL_RenderReadPixels(renderer, nullptr, shot->format->format, shot->pixels, shot->pitch) == 0 &&
                       IMG_SavePNG(shot, path.c_str()) == 0;
    SDL_FreeSurface(shot);
    SDL_RenderPresent(renderer);
    if (!saved) fprintf(stderr, "could not save %s: %s\n", path.c_str(), SDL_GetError());
    return saved;
}

void ShowMap()
{
    if (dynamic_cast<TMapWindow*>(TMyWindowManager::Instance()->GetTopScreen())) return;
    if (gSettings->GetUserCount() < 1) {
        gSettings->AddUser("Bench");
        gSettings->LoadCurrentUser();
    }
    TMyWindowManager::Instance()->SetScreen(new TMapWindow(), true, 1);
    RunGameFrames(3.0);
}

// state.range(0): 0 the main menu, 1 the map; state.range(1): 0 as before, 1 with plain copies.
void BM_ScreenFrame(benchmark::State& state)
{
    if (state.range(0) == 1) ShowMap();
    TTexture::SetPlainCopies(state.range(1) != 0);
    for (auto _ : state) DrawFrame();
    TTexture::SetPlainCopies(true);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(gRenderer->renderer, &w, &h);
    state.SetLabel(FormatString("%s %dx%d, %s", state.range(0) ? "map" : "main menu", w, h,
                                state.range(1) ? "opaque pictures copied plainly" : "every copy blended"));
}
// state.range(0): 1 the shipped backdrop, 0 the room emptied (so it runs last).
void BM_MenuBackdropFrame(benchmark::State& state)
{
    auto* menu = dynamic_cast<TMainMenu*>(TMyWindowManager::Instance()->GetTopScreen());
    if (!menu) {
        state.SkipWithError("the main menu is not on top");
        return;
    }
    if (state.range(0) == 0) menu->GetBackdrop().Clear(true);
    for (auto _ : state) {
        TClock::Advance(1000.0 / 60.0);
        RunGameLoopStep();
    }
    state.SetLabel(state.range(0) ? "main menu stepped, shipped backdrop" : "main menu stepped, empty room");
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The game on the real clock with its window out of use, as a player leaves it: state.range(0) 0
// the focus lost (which pauses it), 1 the same with the pointer moving over the window (an event
// every 5 ms from another thread), 2 the window hidden (the dummy driver cannot minimise one, and
// the loop treats both alike). Counts the frames a second it still draws and the share of a core
// its main thread takes meanwhile; the audio thread is not counted. Runs last: it leaves the game
// without focus.
void BM_IdleLoop(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    SDL_Event lost = MakeWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, 0, 0, SDL_GetWindowID(gWindow));
    SDL_PushEvent(&lost);
    if (kind == 2) SDL_HideWindow(gWindow);
    TClock::SetVirtual(false);
    RunGameLoopStep();
    std::atomic<bool> moving{true};
    std::thread pointer;
    if (kind == 1)
        pointer = std::thread([&moving] {
            for (int x = 0; moving; x = (x + 7) % 600) {
                SDL_Event motion = MakeMouseMotionEvent(100 + x, 300, 0, 7, 0, SDL_GetWindowID(gWindow));
                SDL_PushEvent(&motion);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    constexpr int kSteps = 10;
    double cpu = 0.0, wall = 0.0;
    for (auto _ : state) {
        const double cpuStart = ThreadCpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteps; ++i) RunGameLoopStep();
        cpu += ThreadCpuSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    }
    moving = false;
    if (pointer.joinable()) pointer.join();
    if (kind == 2) SDL_ShowWindow(gWindow);
    TClock::SetVirtual(true, TClock::GetTicks());
    state.counters["frames_per_s"] = wall > 0.0 ? kSteps * static_cast<double>(state.iterations()) / wall : 0.0;
    state.counters["main_thread_cpu_%"] = wall > 0.0 ? 100.0 * cpu / wall : 0.0;
    const char* labels[] = {"focus lost, paused", "focus lost, the pointer moving", "window hidden"};
    state.SetLabel(labels[kind]);
}
}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    int windowWidth = 0, windowHeight = 0;
    std::string shotFolder;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--shots=", 0) == 0)
            shotFolder = argument.substr(8);
        else if (sscanf(argv[i], "--window=%dx%d", &windowWidth, &windowHeight) != 2) {
            fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 1;
        }
    }
    if (!StartGame(windowWidth, windowHeight)) {
        fprintf(stderr, "the game did not reach its main menu: %s\n", SDL_GetError());
        return 1;
    }
    if (!shotFolder.empty()) {
        const bool saved = SaveShot(shotFolder + "/menu.png") && (ShowMap(), SaveShot(shotFolder + "/map.png"));
        ShutdownApplication();
        return saved ? 0 : 1;
    }
    // In this order: the menu's frames, its backdrop then its emptied room, then the map.
    for (int screen = 0; screen < 2; ++screen) {
        for (int plain = 0; plain < 2; ++plain)
            benchmark::RegisterBenchmark("BM_ScreenFrame", BM_ScreenFrame)
                ->Args({screen, plain})
                ->Unit(benchmark::kMillisecond);
        if (screen == 0)
            for (int backdrop : {1, 0})
                benchmark::RegisterBenchmark("BM_MenuBackdropFrame", BM_MenuBackdropFrame)
                    ->Arg(backdrop)
                    ->Unit(benchmark::kMillisecond);
    }
    for (int kind : {0, 1, 2})
        benchmark::RegisterBenchmark("BM_IdleLoop", BM_IdleLoop)
            ->Arg(kind)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("main menu frame against the frame as before", "BM_ScreenFrame/0/1", "BM_ScreenFrame/0/0",
                        "(goal <= 0.5)");
    reporter.PrintRatio("main menu frame with its backdrop against an empty room", "BM_MenuBackdropFrame/1",
                        "BM_MenuBackdropFrame/0", "(goal <= 2.0)");
    reporter.PrintRatio("map frame against the frame as before", "BM_ScreenFrame/1/1", "BM_ScreenFrame/1/0",
                        "(goal <= 0.5)");
    benchmark::Shutdown();
    ShutdownApplication();
    std::error_code ignored;
    std::filesystem::remove_all(sRoot, ignored);
    return 0;
}
