// The board's frame cost on the software renderer, headless, with the game's render hints:
//   bench/vorlin_bench_frame [--benchmark_repetitions=5]
// A frame (clear, the paint model, present) for pictures of 16 x 16, 150 x 150 and 200 x 200 cells of
// 20 colours at fit zoom in the board's view: drawn from the kept picture with no cell changed,
// after one cell changed (a stroke), and every cell drawn one by one as before the picture was
// kept; each against the floor frame (TFloorFrame.h) of the same run. The model is only part of
// the board's screen, whose goals it must fit in: idle <= 1.6x the floor, after a stroke <= 1.8x
// (the whole screen is measured by vorlin_bench_screens).
// Every benchmark loads its picture afresh and saves nothing, so none leaks progress into another.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TBenchScreen.h"
#include "TFloorFrame.h"
#include "TRatioReporter.h"
#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "app/StringHelpers.h"
#include "app/TLog.h"
#include "app/TPlatform.h"
#include "puzzle/TPaintByNumber.h"

namespace {
constexpr int kColors = TBenchScreen::kPictureColours;
const Rect_t kView{20, 20, 1040, 728};
constexpr int kSizeCount = 3;
const int kSizes[kSizeCount][2] = {{16, 16}, {150, 150}, {200, 200}};
TBenchScreen sScreen;

bool SetUpScreen()
{
    // The game's own hints, before any texture exists: the scale filter is chosen at creation.
    SDL_SetHint("SDL_RENDER_SCALE_QUALITY", "2");
    SDL_SetHint("SDL_FRAMEBUFFER_ACCELERATION", "1");
    if (!sScreen.Open(false)) return false;
    sScreen.UseUserFolders();
    // The shipped cell art and number strip: whether the picture can be kept depends on them.
    for (const char* name : {"scuare26.png", "scuare26white.png", "tilesets/basenumbers20.png"}) {
        const std::filesystem::path to = sScreen.GetAssetPath(std::string("textures/") + name);
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(std::filesystem::path(VORLIN_SOURCE_DIR) / "assets/textures" / name, to,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    for (const auto& size : kSizes) sScreen.SavePicture(size[0], size[1]);
    return true;
}

// A board as a level in progress: a third of the cells painted right, some wrong, colour 3 selected.
std::unique_ptr<TPaintByNumber> MakeBoard(int sizeIndex)
{
    auto model = std::make_unique<TPaintByNumber>();
    model->mViewRect = kView;
    model->Load(26, FormatString("textures/bench/pic%dx%d.png", kSizes[sizeIndex][0], kSizes[sizeIndex][1]), "1");
    for (int r = 0; r < model->GetRows(); ++r)
        for (int c = 0; c < model->GetColumns(); ++c) {
            TPaintByNumberItem* cell = model->GetCell(c, r);
            if ((c + r) % 3 == 0) cell->mPaintedColor = cell->mCorrectColor;
            if ((c * 7 + r) % 11 == 0) cell->mPaintedColor = (cell->mCorrectColor + 1) % kColors;
        }
    model->UpdateCompletedColors();
    model->SelectColor(3);
    return model;
}

enum Kind { kKept, kStroke, kEveryCell };

void BM_BoardFrame(benchmark::State& state)
{
    const int sizeIndex = static_cast<int>(state.range(0));
    const Kind kind = static_cast<Kind>(state.range(1));
    SDL_Renderer* renderer = gRenderer->renderer;
    auto model = MakeBoard(sizeIndex);
    model->Prepare(1.0f);
    model->Draw(1.0f);  // the picture kept once, as after the level's first frame
    const int cells = model->GetColumns() * model->GetRows();
    int step = 0;
    for (auto _ : state) {
        if (kind == kStroke) {
            // One cell a frame changes its colour, as a stroke across the picture does.
            TPaintByNumberItem* cell =
                model->GetCell((step * 37) % cells % model->GetColumns(), (step * 37) % cells / model->GetColumns());
            cell->mPaintedColor = cell->IsPaintedRight() ? (cell->mCorrectColor + 1) % kColors : cell->mCorrectColor;
            ++step;
        }
        SDL_RenderClear(renderer);
        if (kind != kEveryCell) {
            model->Prepare(1.0f);
            model->Draw(1.0f);
        }
        if (kind == kEveryCell) model->DrawEveryCell(1.0f);
        SDL_RenderPresent(renderer);
    }
    static const char* const kNames[] = {"kept", "after a stroke", "every cell"};
    state.SetLabel(FormatString("%dx%d fit, %s", kSizes[sizeIndex][0], kSizes[sizeIndex][1], kNames[kind]));
}

bool SetUpAndRegister()
{
    if (!SetUpScreen()) return false;
    RegisterFloorFrame();
    for (int size = 0; size < kSizeCount; ++size)
        for (int kind : {kKept, kStroke, kEveryCell})
            benchmark::RegisterBenchmark("BM_BoardFrame", BM_BoardFrame)
                ->Args({size, kind})
                ->Unit(benchmark::kMillisecond);
    return true;
}

void PrintRatios(const TRatioReporter& reporter)
{
    for (int size = 0; size < kSizeCount; ++size) {
        const std::string base = FormatString("BM_BoardFrame/%d/", size);
        const std::string label = FormatString("board model %dx%d at fit", kSizes[size][0], kSizes[size][1]);
        PrintAgainstFloor(reporter, label + ", kept, against the floor", base + "0", "(goal <= 1.6)");
        PrintAgainstFloor(reporter, label + ", after a stroke, against the floor", base + "1", "(goal <= 1.8)");
        PrintAgainstFloor(reporter, label + ", every cell drawn, against the floor", base + "2", "(as before)");
    }
}

void TearDown()
{
    CloseFloorFrame();
    TPlatform::Destroy();
    TLog::Destroy();
    sScreen.Close();
}
}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, SetUpAndRegister, PrintRatios, TearDown);
}
