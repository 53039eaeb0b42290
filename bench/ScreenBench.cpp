// The main menu's, the stage map's and the board's frames, the whole game started headless on the
// shipped assets (software renderer, the game's own render hints, the virtual clock):
//   bench/vorlin_bench_screens [--benchmark_repetitions=5] [--window=1024x768] [--opengl]
// Every frame is reported as a ratio to the floor frame (TFloorFrame.h: one opaque picture of the
// output's size copied at its own size, the least a frame of the game can cost) drawn in the same
// run. Goals against the floor: the main menu stepped with its backdrop <= 2.5, the map <= 2.0, the
// board with a 150 x 150 picture on white idle <= 1.6, both at the zoom that fits it and at the
// largest, and after a stroke (one cell changed a frame) <= 1.8. The menu and the map
// are also drawn with the textures' own shortcuts off (TTexture::SetPlainCopies: opaque pictures
// blended, one-colour ones copied rather than filled, cut ones copied whole), beside their frames
// with them on; what the screens keep for themselves (the map's plain middles and kept cards, the
// cloud spans, the frames drawn beforehand) stays on in both. Without --window the game plays full
// screen on the dummy display, 1024 x 768, the output the goals are set for; with it, in a window
// of that size, scaled from the layout size; SDL_RENDER_SCALE_QUALITY=0 in the environment
// overrides the game's linear filter to compare, and --shots=FOLDER writes the menu's, the map's and
// the board's frames there as menu.png, map.png, board.png, board-zoomed.png and board-zooming.png
// (a frame of a zoom, its likeness) instead; --opengl
// plays on the X server DISPLAY names with SDL's OpenGL renderer (xvfb-run -s "-screen 0
// 1024x768x24" for Mesa's, as a desktop without a graphics card has).
// Frames are drawn without stepping the game (but the menu's stepped one), so its state is the
// same in every repetition. Last, the game idle on the real clock, without focus and hidden: the
// frames a second it draws and its main thread's share of a core. The board is also zoomed and
// panned on pictures of 16 x 16, 80 x 60 and 256 x 256, each frame against the floor's scaled
// copies (nearest and linear, TFloorFrame.h): goal <= 3.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>

#include "SdlEvents.h"
#include "TBenchGame.h"
#include "TBenchScreen.h"
#include "TFloorFrame.h"
#include "TRatioReporter.h"
#include "app/AppGlobals.h"
#include "app/Application.h"
#include "app/Renderer.h"
#include "app/StringHelpers.h"
#include "app/TClock.h"
#include "gfx/TTexture.h"
#include "puzzle/TBoardMahjong.h"
#include "screens/TMainMenu.h"
#include "ui/TMyWindowManager.h"

namespace {
constexpr int kBoardPictureSize = TBenchGame::kBoardPictureSize;
const char* const kBoardPicture = TBenchGame::kBoardPicture;
constexpr const int (&kGestureSizes)[3][2] = TBenchGame::kGestureSizes;

void RunGameFrames(double seconds)
{
    TBenchGame::Instance()->RunFrames(seconds);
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
    TBenchGame::Instance()->ShowMap();
}

bool ShowBoard(const std::string& picture = kBoardPicture, int columns = kBoardPictureSize,
               int rows = kBoardPictureSize)
{
    return TBenchGame::Instance()->ShowBoard(picture, columns, rows);
}

// state.range(0): 0 the main menu, 1 the map; state.range(1): 0 the textures' shortcuts off, 1 on.
void BM_ScreenFrame(benchmark::State& state)
{
    if (state.range(0) == 1) ShowMap();
    TTexture::SetPlainCopies(state.range(1) != 0);
    for (auto _ : state) DrawFrame();
    TTexture::SetPlainCopies(true);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(gRenderer->renderer, &w, &h);
    state.SetLabel(FormatString("%s %dx%d, %s", state.range(0) ? "map" : "main menu", w, h,
                                state.range(1) ? "textures' plain copies, fills and pieces on"
                                               : "textures' plain copies, fills and pieces off"));
}
// The zoom that fits the picture, or the largest: the wheel turned over the picture until the zoom
// stops growing, as a player does.
void ZoomBoard(bool largest)
{
    TPaintByNumber& paint = TBoardMahjong::Instance()->GetPaint();
    if (!largest) {
        paint.ResetView();
        return;
    }
    SDL_Event motion = MakeMouseMotionEvent(static_cast<int>(600 * gScaleX), static_cast<int>(380 * gScaleY));
    SDL_PushEvent(&motion);
    for (int notch = 0; notch < 100; ++notch) {
        const float before = paint.mZoom;
        SDL_Event wheel = MakeMouseWheelEvent(0, 1);
        SDL_PushEvent(&wheel);
        RunGameFrames(1.0 / 60.0);
        if (paint.mZoom == before) break;
    }
}

// A frame of a zoom out from the largest, shown by its likeness until the zoom rests.
void ZoomMoving()
{
    TPaintByNumber& paint = TBoardMahjong::Instance()->GetPaint();
    RunGameFrames(0.25);
    DrawFrame();
    paint.mZoom = std::max(paint.mMinZoom, paint.mZoom * 0.8f);
    TClock::Advance(1000.0 / 60.0);
}

// state.range(0): 0 nothing changes, 1 one cell a frame changes its colour, as a stroke does;
// state.range(1): 0 the zoom that fits the picture, 1 the largest.
void BM_BoardScreenFrame(benchmark::State& state)
{
    if (!ShowBoard()) {
        state.SkipWithError("the board did not show the benchmark's picture");
        return;
    }
    ZoomBoard(state.range(1) == 1);
    RunGameFrames(0.25);  // the zoom at rest, drawn exactly and kept
    TPaintByNumber& paint = TBoardMahjong::Instance()->GetPaint();
    const int columns = paint.GetColumns(), cells = columns * paint.GetRows();
    int step = 0;
    for (auto _ : state) {
        if (state.range(0) == 1) {
            TPaintByNumberItem* cell = nullptr;
            do {  // a painted cell, never a background one
                const int at = (step++ * 37) % cells;
                cell = paint.GetCell(at % columns, at / columns);
            } while (!cell->mVisible);
            cell->mPaintedColor = cell->IsPaintedRight() ? (cell->mCorrectColor + 1) % TBenchScreen::kPictureColours
                                                         : cell->mCorrectColor;
        }
        DrawFrame();
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(gRenderer->renderer, &w, &h);
    state.SetLabel(FormatString("board %dx%d, zoom %.2f, %s", w, h, paint.mZoom,
                                state.range(0) ? "after a stroke" : "nothing changing"));
}

// A zoom or a pan on the board, a frame each 1/60 s on the virtual clock, as a slider dragged or the
// picture dragged with the right button: state.range(0) the picture (kGestureSizes), state.range(1)
// 0 the zoom moving between the zoom that fits and one whole step past it, 1 the pan moving by
// 4 picture units a frame, 2 the frame the zoom rests on (drawn exactly); 3 and 4 zooming and
// panning drawn exactly at every frame, as before the likeness (TPaintByNumber::SetSketches).
void BM_BoardGestureFrame(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const int kind = static_cast<int>(state.range(1));
    if (!TBenchGame::Instance()->ShowGestureBoard(size)) {
        state.SkipWithError("the board did not show the benchmark's picture");
        return;
    }
    TPaintByNumber& paint = TBoardMahjong::Instance()->GetPaint();
    paint.ResetView();
    const float low = std::max(paint.mMinZoom, paint.mFitZoom - 0.3f);
    const float high = std::min(paint.mMaxZoom, paint.mFitZoom + 1.0f);
    float zoom = paint.mFitZoom, step = 0.1f;
    int pan = 0, panStep = 4;
    TPaintByNumber::SetSketches(kind < 3);
    for (auto _ : state) {
        if (kind == 1 || kind == 4) {
            if (std::abs(pan + panStep) > 60) panStep = -panStep;
            pan += panStep;
            paint.mOffsetX = pan;
            paint.mOffsetY = pan / 2;
        } else {
            if (zoom + step > high || zoom + step < low) step = -step;
            zoom += step;
            paint.mZoom = zoom;
        }
        TClock::Advance(kind == 2 ? 1000.0 : 1000.0 / 60.0);
        DrawFrame();
    }
    TPaintByNumber::SetSketches(true);
    paint.ResetView();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(gRenderer->renderer, &w, &h);
    const char* kinds[] = {"zooming", "panning", "zoom at rest", "zooming, every frame exact",
                           "panning, every frame exact"};
    state.SetLabel(FormatString("board %dx%d, picture %dx%d, %s", w, h, kGestureSizes[size][0], kGestureSizes[size][1],
                                kinds[kind]));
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
    bool openGl = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--shots=", 0) == 0)
            shotFolder = argument.substr(8);
        else if (argument == "--opengl")
            openGl = true;
        else if (sscanf(argv[i], "--window=%dx%d", &windowWidth, &windowHeight) != 2) {
            fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 1;
        }
    }
    if (!TBenchGame::Instance()->Start(windowWidth, windowHeight, openGl)) {
        fprintf(stderr, "the game did not reach its main menu: %s\n", SDL_GetError());
        return 1;
    }
    if (!shotFolder.empty()) {
        const bool saved = SaveShot(shotFolder + "/menu.png") && (ShowMap(), SaveShot(shotFolder + "/map.png")) &&
                           ShowBoard() && SaveShot(shotFolder + "/board.png") &&
                           (ZoomBoard(true), SaveShot(shotFolder + "/board-zoomed.png")) &&
                           (ZoomMoving(), SaveShot(shotFolder + "/board-zooming.png"));
        TBenchGame::Instance()->Stop();
        return saved ? 0 : 1;
    }
    // In this order: the floor, the menu's frames, its backdrop then its emptied room, the map, the
    // board, and the idle game last.
    RegisterFloorFrame(true);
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
    for (const auto& [stroke, largest] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}})
        benchmark::RegisterBenchmark("BM_BoardScreenFrame", BM_BoardScreenFrame)
            ->Args({stroke, largest})
            ->Unit(benchmark::kMillisecond);
    for (int size = 0; size < 3; ++size)
        for (int kind = 0; kind < 5; ++kind)
            benchmark::RegisterBenchmark("BM_BoardGestureFrame", BM_BoardGestureFrame)
                ->Args({size, kind})
                ->Unit(benchmark::kMillisecond);
    for (int kind : {0, 1, 2})
        benchmark::RegisterBenchmark("BM_IdleLoop", BM_IdleLoop)
            ->Arg(kind)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintAgainstFloor(reporter, "main menu stepped with its backdrop, against the floor", "BM_MenuBackdropFrame/1",
                      "(goal <= 2.5)");
    PrintAgainstFloor(reporter, "main menu drawn, against the floor", "BM_ScreenFrame/0/1", "(drawing alone)");
    PrintAgainstFloor(reporter, "main menu stepped with its room emptied, against the floor", "BM_MenuBackdropFrame/0",
                      "(without the backdrop)");
    PrintAgainstFloor(reporter, "main menu drawn, textures' shortcuts off, against the floor", "BM_ScreenFrame/0/0",
                      "(plain copies, fills and pieces off)");
    PrintAgainstFloor(reporter, "map, against the floor", "BM_ScreenFrame/1/1", "(goal <= 2.0)");
    PrintAgainstFloor(reporter, "map drawn, textures' shortcuts off, against the floor", "BM_ScreenFrame/1/0",
                      "(plain copies, fills and pieces off)");
    PrintAgainstFloor(reporter, "board 150x150 idle, against the floor", "BM_BoardScreenFrame/0/0", "(goal <= 1.6)");
    PrintAgainstFloor(reporter, "board 150x150 after a stroke, against the floor", "BM_BoardScreenFrame/1/0",
                      "(goal <= 1.8)");
    PrintAgainstFloor(reporter, "board 150x150 at the largest zoom, idle, against the floor", "BM_BoardScreenFrame/0/1",
                      "(goal <= 1.6)");
    for (int size = 0; size < 3; ++size)
        for (int kind = 0; kind < 5; ++kind) {
            const std::string name = FormatString("BM_BoardGestureFrame/%d/%d", size, kind);
            const char* kinds[] = {"zooming", "panning", "zoom at rest", "zooming, every frame exact",
                                   "panning, every frame exact"};
            const std::string what =
                FormatString("board %dx%d %s", kGestureSizes[size][0], kGestureSizes[size][1], kinds[kind]);
            const char* goal = kind < 2 ? "(goal <= 3)" : kind == 2 ? "(one frame)" : "(as before)";
            reporter.PrintRatio((what + ", against the nearest floor").c_str(), name, kNearestFloor, goal);
            reporter.PrintRatio((what + ", against the linear floor").c_str(), name, kLinearFloor, goal);
        }
    CloseFloorFrame();
    benchmark::Shutdown();
    TBenchGame::Instance()->Stop();
    return 0;
}
