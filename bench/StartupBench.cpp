// Start-up to the first shown frame of the first screen, the whole game headless on the shipped
// assets (dummy video driver, software renderer, OpenAL Soft's null backend):
//   bench/vorlin_bench_startup [--benchmark_repetitions=5]
// The game: ApplicationStart (SDL, window, renderer, every load of the start list) and the frames
// until the first screen is drawn with its first picture. The screen fader's darkening is an
// animation, not work: its frames are run with 100 ms steps of the virtual clock, each still drawn.
// The raw SDL twin does the least such a frame needs: SDL_Init, the window, the renderer, the first
// screen's picture decoded and uploaded, one copy and a present. Both end with a full shutdown,
// outside the time. The ratio is printed at the end (goal <= 4).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TBenchScreen.h"
#include "TRatioReporter.h"
#include "app/AppGlobals.h"
#include "app/Application.h"
#include "app/TClock.h"
#include "app/TPlatform.h"
#include "screens/TGameShell.h"
#include "screens/TLogosWindow.h"
#include "ui/TMyWindowManager.h"

namespace {
constexpr char kFirstPicture[] = "branding/splash1.png";
constexpr int kMaxFrames = 100;
std::string sRoot;

bool SetUp()
{
    UseHeadlessDrivers();
    sRoot = MakeBenchFolder("startup");
    if (sRoot.empty()) return false;
    std::filesystem::create_directory_symlink(std::filesystem::path(VORLIN_SOURCE_DIR) / "assets", sRoot + "/assets");
    return std::filesystem::exists(sRoot + "/assets/" + kFirstPicture);
}

void TearDown()
{
    std::error_code ignored;
    if (!sRoot.empty()) std::filesystem::remove_all(sRoot, ignored);
}

// True once the frame just run drew the first screen with its first picture: the splash takes its
// picture in the update that comes before the drawing of the same frame.
bool FirstScreenShown()
{
    const TMyWindow* top = TMyWindowManager::Instance()->GetTopScreen();
    if (!top) return false;
    const auto* logos = dynamic_cast<const TLogosWindow*>(top);
    return !logos || logos->GetIndex() >= 0;  // the main menu loads its pictures when it is built
}

void BM_GameStartup(benchmark::State& state)
{
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ignored;
        std::filesystem::remove_all(sRoot + "/data", ignored);
        TPlatform* platform = TPlatform::Instance();
        platform->SetExeFolderOverride(sRoot);
        platform->SetAppDataFolderOverride(sRoot + "/data");
        TClock::SetVirtual(true, 0);
        TGameShell shell;
        state.ResumeTiming();

        if (ApplicationStart(&shell) != 0) {
            state.SkipWithError("the game did not start");
            break;
        }
        for (frames = 0; frames < kMaxFrames; ++frames) {
            TClock::Advance(TMyWindowManager::Instance()->IsFadeRunning() ? 100.0 : 1000.0 / 60.0);
            RunGameLoopStep();
            if (FirstScreenShown()) break;
        }

        state.PauseTiming();
        if (frames == kMaxFrames) state.SkipWithError("the first screen never came");
        ShutdownApplication();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames + 1;
    state.SetLabel("ApplicationStart and the frames to the first screen's first picture");
}

void BM_RawSdlStartup(benchmark::State& state)
{
    const std::string picture = sRoot + "/assets/" + kFirstPicture;
    for (auto _ : state) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
            state.SkipWithError(SDL_GetError());
            break;
        }
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        SDL_Window* window =
            SDL_CreateWindow("raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1366, 768, SDL_WINDOW_SHOWN);
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        SDL_Surface* surface = IMG_Load(picture.c_str());
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);

        state.PauseTiming();
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        IMG_Quit();
        SDL_Quit();
        state.ResumeTiming();
    }
    state.SetLabel("SDL_Init, window, renderer, one picture, present");
}

void Report(const TRatioReporter& reporter)
{
    reporter.PrintRatio("start-up to the first screen against raw SDL's", "BM_GameStartup", "BM_RawSdlStartup",
                        "(goal <= 4)");
}
}  // namespace

BENCHMARK(BM_RawSdlStartup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameStartup)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, SetUp, Report, TearDown);
}
