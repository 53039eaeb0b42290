// Text drawing costs on the software renderer, headless, with the game's own "default" font:
//   bench/vorlin_bench_font [--benchmark_min_time=0.5]
// A paragraph of 1,000 characters (Latin and Cyrillic words) is wrapped into a 600-pixel column
// and drawn every frame, the way a wrapped text widget does it. Reports the time per frame and the
// heap allocations per frame (counted by this program's own operator new); once drawn, once only
// measured and queued, so that the font's own cost shows apart from the rasterizer's. The drawn
// frame is also given as a ratio to the floor frame of the same run (TFloorFrame.h).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

#include "AllocationCounter.h"
#include "TBenchScreen.h"
#include "TFloorFrame.h"
#include "TRatioReporter.h"
#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "app/StringHelpers.h"
#include "app/TLog.h"
#include "app/TPlatform.h"
#include "gfx/TextureCache.h"
#include "gfx/font/ImageFont.h"

namespace {
constexpr int kColumnWidth = 600;
TBenchScreen sScreen;
std::unique_ptr<ImageFont> sFont;
std::wstring sParagraph;

bool SetUpScreen()
{
    if (!sScreen.Open(true)) return false;
    TPlatform::Instance()->SetAppDataFolderOverride(sScreen.GetRoot() + "/data");
    TPlatform::Instance()->CreateUserFolders();
    sFont = std::make_unique<ImageFont>("fonts/default.txt");
    if (!sFont->IsLoaded()) return false;

    const char* const words[] = {"paint",    "the", "picture", "by", "numbers,", "colour", "every", "cell;", "раскрась",
                                 "картинку", "по",  "номерам", "—",  "café",     "Zürich", "«ёлка»"};
    srand(11);
    while (sParagraph.size() < 1000) {
        sParagraph += Utf8ToWide(words[rand() % 16]);
        sParagraph += L' ';
    }
    sParagraph.resize(1000);
    return true;
}

void TearDownScreen()
{
    sFont.reset();
    ReleaseFontGlyphPool();
    sScreen.Close();
    TLog::Destroy();
    TPlatform::Destroy();
}

// Breaks at blanks as the wrapped text widget does, and draws each line; answers the line count.
int DrawWrapped(ImageFont& font, const std::wstring& text, int x, int y, bool draw, std::wstring& line)
{
    const int lineHeight = font.GetLineSpacing();
    int baseline = y + font.GetAscent() - font.GetAscentPadding();
    int lines = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t breakAt = std::wstring::npos, i = start;
        int width = 0;
        wchar_t previous = 0;
        for (; i < text.size(); ++i) {
            if (text[i] == L' ') breakAt = i;
            width += font.CharWidthKernW(text[i], previous);
            previous = text[i];
            if (width > kColumnWidth) break;
        }
        const size_t end = i == text.size() ? i : (breakAt != std::wstring::npos ? breakAt : std::max(i, start + 1));
        line.assign(text, start, end - start);
        font.DrawTextW(x, baseline, line, 0xFF302010, Rect_t{}, draw);
        baseline += lineHeight;
        ++lines;
        start = end;
        while (start < text.size() && text[start] == L' ') ++start;
    }
    return lines;
}

void RunParagraph(benchmark::State& state, bool draw)
{
    std::wstring line;
    line.reserve(sParagraph.size());
    int lines = DrawWrapped(*sFont, sParagraph, 40, 40, draw, line);  // warm: the first frame prepares
    const long before = AllocationCount();
    for (auto _ : state) {
        if (draw) SDL_RenderClear(gRenderer->renderer);
        lines = DrawWrapped(*sFont, sParagraph, 40, 40, draw, line);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(AllocationCount() - before) / frames;
    state.counters["lines"] = lines;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sParagraph.size()));
}

void BM_WrappedParagraphDrawn(benchmark::State& state)
{
    RunParagraph(state, true);
}

void BM_WrappedParagraphQueuedOnly(benchmark::State& state)
{
    RunParagraph(state, false);
}

void BM_MeasureParagraph(benchmark::State& state)
{
    const long before = AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(sFont->StringWidthW(sParagraph));
    state.counters["allocs/call"] = static_cast<double>(AllocationCount() - before) / state.iterations();
}

BENCHMARK(BM_WrappedParagraphDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WrappedParagraphQueuedOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MeasureParagraph)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!SetUpScreen()) {
        fprintf(stderr, "no headless screen or no font: %s\n", SDL_GetError());
        return 1;
    }
    RegisterFloorFrame();
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintAgainstFloor(reporter, "wrapped paragraph drawn against the floor", "BM_WrappedParagraphDrawn",
                      "(a part of a frame)");
    benchmark::Shutdown();
    CloseFloorFrame();
    TearDownScreen();
    return 0;
}
