// The board's picture costs on the software renderer, headless:
//   bench/vorlin_bench_paint [--benchmark_min_time=0.5]
// One board frame (the paint model, a 20-colour table and the navigator, stepped and drawn) for
// pictures of 20 x 20, 48 x 36, 100 x 75 and 200 x 200 at fit zoom and at 3x into the 1366 x 768
// screen, beside the same quads drawn by hand with SDL; the ratio of the two is printed (goal <= 1.5),
// and each frame's ratio to the floor frame of the same run (TFloorFrame.h): these frames are a part
// of the board's screen, whose whole must stay within 1.6x the floor when idle.
// Also: a pointer move over the picture (hit test and stroke), SaveProgress of 100 x 75 on the
// disk and on tmpfs written at once, which the game leaves to the save writer's thread (goal <=
// 0.2 ms), the frame that ends a stroke with the save handed to that thread, against the floor and
// the same board's plain frame (goal: as the plain frame), a fill of 200 x 200 cells (goal <= 2 ms)
// and the stage map's eight thumbnails of 100 x 75 pictures (goal <= 20 ms).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TBenchScreen.h"
#include "TFloorFrame.h"
#include "TRatioReporter.h"
#include "app/AppGlobals.h"
#include "app/File.h"
#include "app/Renderer.h"
#include "app/StringHelpers.h"
#include "app/TLog.h"
#include "app/TPlatform.h"
#include "app/TSaveWriter.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"
#include "puzzle/TColorsTableGrid.h"
#include "puzzle/TPaintByNumber.h"
#include "puzzle/TPaintByNumberOffsetTable.h"

namespace {
constexpr int kColors = TBenchScreen::kPictureColours;
const Rect_t kView{20, 20, 1040, 728};
const int kSizes[4][2] = {{20, 20}, {48, 36}, {100, 75}, {200, 200}};
TBenchScreen sScreen;
std::string sShmFolder;
std::vector<std::string> sShippedPage;  // the eight largest shipped level pictures

void SavePng(const std::string& name, int w, int h, Uint32 (*pixel)(int, int))
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x] = pixel(x, y);
    std::filesystem::create_directories(std::filesystem::path(sScreen.GetAssetPath(name)).parent_path());
    IMG_SavePNG(surface, sScreen.GetAssetPath(name).c_str());
    SDL_FreeSurface(surface);
}

bool SetUpScreen()
{
    if (!sScreen.Open(false)) return false;
    sScreen.UseUserFolders();

    for (int size : {26, 1}) {
        static int s;
        s = size;
        SavePng(FormatString("textures/scuare%d.png", size), size, size,
                [](int x, int y) -> Uint32 { return (s > 2 && (x == 0 || y == 0)) ? 0xFFB8B8B8u : 0xFFF4F4F4u; });
        SavePng(FormatString("textures/scuare%dwhite.png", size), size, size,
                [](int, int) -> Uint32 { return 0xFFFFFFFFu; });
    }
    SavePng("textures/tilesets/basenumbers20.png", 40, 400,
            [](int x, int y) -> Uint32 { return (x > 14 && x < 26 && y % 20 > 4 && y % 20 < 16) ? 0xFFFFFFFFu : 0u; });
    SavePng("textures/tilesets/basenumbers20white.png", 48, 960,
            [](int x, int y) -> Uint32 { return (x > 16 && x < 32 && y % 48 > 12 && y % 48 < 36) ? 0xFFFFFFFFu : 0u; });
    SavePng("textures/tilesets/color.png", 48, 48, [](int, int) -> Uint32 { return 0xFFFFFFFFu; });
    SavePng("textures/tilesets/frame.png", 48, 48,
            [](int x, int y) -> Uint32 { return (x < 3 || y < 3) ? 0xFFFFC000u : 0u; });
    SavePng("textures/tilesets/complete.png", 48, 48,
            [](int x, int y) -> Uint32 { return x > 30 && y > 30 ? 0xFF20A020u : 0u; });
    SavePng("textures/gui/gamescreen/colortableback.png", 220, 420, [](int, int) -> Uint32 { return 0xFF6A5A48u; });
    SavePng("textures/gui/gamescreen/tableback.png", 101, 61, [](int, int) -> Uint32 { return 0xFF303848u; });
    SavePng("textures/gui/gamescreen/tablepoint.png", 9, 9, [](int, int) -> Uint32 { return 0xFFFF4040u; });
    for (const auto& size : kSizes) sScreen.SavePicture(size[0], size[1]);
    sScreen.SavePicture(200, 200, BenchPicture_t::kOneColour);

    // A map page of the largest level pictures the game ships, copied into the bench's assets.
    namespace fs = std::filesystem;
    std::vector<std::pair<uintmax_t, fs::path>> shipped;
    const fs::path folder = fs::path(VORLIN_SOURCE_DIR) / "assets/textures/pictures";
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error))
        if (entry.path().extension() == ".png") shipped.emplace_back(entry.file_size(), entry.path());
    std::sort(shipped.rbegin(), shipped.rend());
    for (size_t i = 0; i < shipped.size() && i < 8; ++i) {
        const std::string name = "textures/shipped/" + shipped[i].second.filename().string();
        fs::create_directories(fs::path(sScreen.GetAssetPath(name)).parent_path());
        fs::copy_file(shipped[i].second, sScreen.GetAssetPath(name), fs::copy_options::overwrite_existing, error);
        sShippedPage.push_back(name);
    }

    char pattern[] = "/dev/shm/vorlin-bench-XXXXXX";
    if (mkdtemp(pattern)) sShmFolder = pattern;
    return true;
}

void TearDownScreen()
{
    CloseFloorFrame();
    TPlatform::Destroy();
    TLog::Destroy();
    std::error_code ignored;
    if (!sShmFolder.empty()) std::filesystem::remove_all(sShmFolder, ignored);
    sScreen.Close();
}

// A board as the level start sets it up: a third of the cells painted right, some wrong.
struct Board_t {
    Board_t(int w, int h, bool zoomed)
    {
        model.mViewRect = kView;
        model.Load(26, FormatString("textures/bench/pic%dx%d.png", w, h), "1");
        for (int r = 0; r < model.GetRows(); ++r)
            for (int c = 0; c < model.GetColumns(); ++c) {
                TPaintByNumberItem* cell = model.GetCell(c, r);
                if ((c + r) % 3 == 0) cell->mPaintedColor = cell->mCorrectColor;
                if ((c * 7 + r) % 11 == 0) cell->mPaintedColor = (cell->mCorrectColor + 1) % kColors;
            }
        model.UpdateCompletedColors();
        model.SelectColor(3);
        if (zoomed) model.mZoom = 3.0f;
        table.SetPosition(1110, 60);
        table.SetWidth(200);
        table.SetHeight(400);
        table.SetColors(model.mPalette, model.mColorCount);
        table.SelectItem(3);
        table.SetCompleted(model.mCompletedColors);
        navigator.SetPosition(1160, 560);
    }
    void Frame()
    {
        SDL_RenderClear(gRenderer->renderer);
        table.Update(1.0f / 60.0f);
        model.Prepare(1.0f);
        model.Draw(1.0f);
        table.Draw(1.0f);
        navigator.Draw(1.0f);
    }
    TPaintByNumber model;
    TColorsTableGrid table;
    TPaintByNumberOffsetTable navigator;
};

// One textured quad as a hand-written renderer would issue it.
struct Quad_t {
    SDL_Texture* texture;
    SDL_Rect src;
    SDL_FRect dst;
    SDL_Color tint;  // its alpha is the draw's
};

struct RawFrame_t {
    SDL_Rect viewClip;
    std::vector<Quad_t> cells;
    SDL_Rect tableClip;
    Quad_t tableBack;
    std::vector<Quad_t> items;
    std::vector<Quad_t> navigator;
};

Uint8 Byte(float v)
{
    return static_cast<Uint8>(std::clamp(static_cast<int>(v * 255.0f), 0, 255));
}

Quad_t MakeQuad(const TexturePtr& texture, SDL_Rect src, SDL_FRect dst, const Color_t& tint, float alpha)
{
    return {texture->GetSdlTexture(), src, dst, {Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(alpha)}};
}

// A hand-written renderer skips what it would draw invisibly, as the engine does.
void AddQuad(std::vector<Quad_t>& quads, const Quad_t& quad)
{
    if (quad.tint.a > 0) quads.push_back(quad);
}

// The quads the board frame draws, worked out once: the picture's visible cells with shared edges,
// the swatches and the navigator.
RawFrame_t BuildRawFrame(Board_t& board)
{
    RawFrame_t raw;
    TPaintByNumber& m = board.model;
    const float zoom = m.mZoom;
    const int cs = m.GetCellSize();
    const int originX = kView.w / 2 - static_cast<int>(m.GetPictureWidth() * zoom * 0.5f) + kView.x;
    const int originY = kView.h / 2 - static_cast<int>(m.GetPictureHeight() * zoom * 0.5f) + kView.y;
    const int ox = static_cast<int>(m.mOffsetX + originX / zoom);
    const int oy = static_cast<int>(m.mOffsetY + originY / zoom);
    raw.viewClip = {kView.x, kView.y, kView.w, kView.h};
    const float t = zoom / std::max(m.mMaxZoom - m.mMinZoom, 0.1f);
    const TexturePtr square = m.mSquare.GetTexture(), a = m.mColorSquareA.GetTexture(),
                     b = m.mColorSquareB.GetTexture(), digits = m.mDigits.GetTexture();
    const Color_t white{1, 1, 1, 1};
    for (int r = 0; r < m.GetRows(); ++r) {
        const int y0 = static_cast<int>(std::lround((r * cs + oy) * zoom));
        const int y1 = static_cast<int>(std::lround(((r + 1) * cs + oy) * zoom));
        if (y1 + cs * zoom <= kView.y || y0 - cs * zoom >= kView.y + kView.h) continue;
        for (int c = 0; c < m.GetColumns(); ++c) {
            const int x0 = static_cast<int>(std::lround((c * cs + ox) * zoom));
            const int x1 = static_cast<int>(std::lround(((c + 1) * cs + ox) * zoom));
            if (x1 + cs * zoom <= kView.x || x0 - cs * zoom >= kView.x + kView.w) continue;
            const TPaintByNumberItem* cell = m.GetCell(c, r);
            if (!cell->mVisible) continue;
            const SDL_Rect whole{0, 0, cs, cs};
            const SDL_FRect dst{static_cast<float>(x0), static_cast<float>(y0), x1 - x0 + 0.25f, y1 - y0 + 0.25f};
            const bool right = cell->IsPaintedRight();
            if (!right) AddQuad(raw.cells, MakeQuad(square, whole, dst, white, 1.0f));
            if (cell->mPaintedColor == TPaintByNumberItem::kUnpainted) {
                float alpha = 1.0f - t;
                if (cell->mHighlighted && alpha <= 0.5f) alpha = t;
                raw.cells.push_back(
                    MakeQuad(b, whole, dst,
                             cell->mHighlighted ? cell->mHighlightGrey : m.mGreyPalette[cell->mCorrectColor], alpha));
            }
            if (!right) {
                const float cx = (c * cs + cs / 2 + ox) * zoom, cy = (r * cs + cs / 2 + oy) * zoom;
                AddQuad(raw.cells, MakeQuad(digits, {0, cell->mCorrectColor * 20, 40, 20},
                                            {cx - 20 * zoom, cy - 10 * zoom, 40 * zoom, 20 * zoom},
                                            m.mLightness[cell->mCorrectColor] > 0.5f ? cell->mDarkNumberColor
                                                                                     : cell->mLightNumberColor,
                                            t));
            }
            if (cell->mPaintedColor != TPaintByNumberItem::kUnpainted)
                AddQuad(raw.cells, MakeQuad(a, whole, dst, m.mPalette[cell->mPaintedColor], right ? 1.0f : 0.6f));
        }
    }
    TColorsTableGrid& g = board.table;
    raw.tableBack = MakeQuad(g.mBackground.GetTexture(), {0, 0, 220, 420}, {g.GetX(), g.GetY(), 220, 420}, white, 1.0f);
    raw.tableClip = {static_cast<int>(g.GetX()), static_cast<int>(g.GetY()), g.GetWidth(), g.GetHeight()};
    for (TColorsTableItem& item : g.mItems) {
        const float x = item.GetX(), y = item.GetY() + item.mOffsetY;
        raw.items.push_back(MakeQuad(item.mColorImage.GetTexture(), {0, 0, 48, 48}, {x, y, 48, 48}, item.mColor, 1.0f));
        const float s = item.mScale.GetValue();
        raw.items.push_back(MakeQuad(item.mNumberImage.GetTexture(), {0, item.mIndex * 48, 48, 48},
                                     {x + 24 - 24 * s, y + 24 - 24 * s, 48 * s, 48 * s}, item.mNumberColor, 1.0f));
        if (item.mSelected)
            raw.items.push_back(MakeQuad(item.mFrameImage.GetTexture(), {0, 0, 48, 48}, {x, y, 48, 48}, white, 1.0f));
        if (item.mComplete)
            raw.items.push_back(
                MakeQuad(item.mCompleteImage.GetTexture(), {0, 0, 48, 48}, {x, y, 48, 48}, white, 1.0f));
    }
    TPaintByNumberOffsetTable& n = board.navigator;
    raw.navigator.push_back(
        MakeQuad(n.mBack.GetTexture(), {0, 0, 101, 61}, {n.GetX(), n.GetY(), 101, 61}, white, 1.0f));
    raw.navigator.push_back(MakeQuad(n.mPoint.GetTexture(), {0, 0, 9, 9},
                                     {n.GetX() + n.mPointX - 4.5f, n.GetY() + n.mPointY - 4.5f, 9, 9}, white, 1.0f));
    return raw;
}

void DrawQuads(SDL_Renderer* renderer, const std::vector<Quad_t>& quads)
{
    for (const Quad_t& q : quads) {
        SDL_SetTextureColorMod(q.texture, q.tint.r, q.tint.g, q.tint.b);
        SDL_SetTextureAlphaMod(q.texture, q.tint.a);
        SDL_RenderCopyExF(renderer, q.texture, &q.src, &q.dst, 0.0, nullptr, SDL_FLIP_NONE);
    }
}

void BM_BoardFrame(benchmark::State& state)
{
    const auto& size = kSizes[state.range(0)];
    Board_t board(size[0], size[1], state.range(1) != 0);
    for (auto _ : state) board.Frame();
    state.SetLabel(FormatString("%dx%d %s", size[0], size[1], state.range(1) ? "zoom 3" : "fit"));
}

void BM_RawFrame(benchmark::State& state)
{
    const auto& size = kSizes[state.range(0)];
    Board_t board(size[0], size[1], state.range(1) != 0);
    board.table.Update(1.0f);  // the selected swatch's number at its full size
    const RawFrame_t raw = BuildRawFrame(board);
    SDL_Renderer* renderer = gRenderer->renderer;
    for (const auto* list : {&raw.cells, &raw.items, &raw.navigator})
        for (const Quad_t& q : *list) SDL_SetTextureBlendMode(q.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(raw.tableBack.texture, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_RenderClear(renderer);
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        SDL_RenderSetClipRect(renderer, &raw.viewClip);
        DrawQuads(renderer, raw.cells);
        SDL_RenderSetClipRect(renderer, nullptr);
        DrawQuads(renderer, {raw.tableBack});
        SDL_RenderSetClipRect(renderer, &raw.tableClip);
        DrawQuads(renderer, raw.items);
        SDL_RenderSetClipRect(renderer, nullptr);
        DrawQuads(renderer, raw.navigator);
    }
    state.SetLabel(FormatString("%dx%d %s, %d quads", size[0], size[1], state.range(1) ? "zoom 3" : "fit",
                                static_cast<int>(raw.cells.size() + raw.items.size() + 3)));
}

// Each engine frame runs right beside its raw twin, so that a busy machine skews both alike.
void RegisterFrames()
{
    RegisterFloorFrame();
    for (int zoom = 0; zoom < 2; ++zoom)
        for (int size = 0; size < 4; ++size) {
            benchmark::RegisterBenchmark("BM_BoardFrame", BM_BoardFrame)
                ->Args({size, zoom})
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("BM_RawFrame", BM_RawFrame)->Args({size, zoom})->Unit(benchmark::kMillisecond);
        }
}

// Moves of the held left button across the picture: the hit test and the stroke rules.
void BM_PointerMove(benchmark::State& state)
{
    Board_t board(100, 75, false);
    board.model.Prepare(1.0f);
    board.model.Draw(1.0f);
    MouseEvent_t press;
    press.mX = kView.x + kView.w / 2;
    press.mY = kView.y + kView.h / 2;
    board.model.OnMouseDown(&press);
    int step = 0;
    for (auto _ : state) {
        MouseEvent_t move;
        move.mX = kView.x + (step * 7) % kView.w;
        move.mY = kView.y + (step * 13) % kView.h;
        move.mButtons = 1;
        board.model.OnMouseMove(&move);
        ++step;
    }
}

void BM_FindCellAt(benchmark::State& state)
{
    Board_t board(100, 75, false);
    int step = 0;
    for (auto _ : state) {
        MouseEvent_t at;
        at.mX = kView.x + (step * 7) % kView.w;
        at.mY = kView.y + (step * 13) % kView.h;
        benchmark::DoNotOptimize(board.model.FindCellAt(&at));
        ++step;
    }
}

// The progress file after a stroke: state.range(0) 1 writes on tmpfs, 0 in the temporary folder.
void BM_SaveProgress(benchmark::State& state)
{
    const bool shm = state.range(0) != 0;
    if (shm) {
        if (sShmFolder.empty()) {
            state.SkipWithError("no /dev/shm");
            return;
        }
        sScreen.UseUserFolders(sShmFolder);
    }
    Board_t board(100, 75, false);
    for (auto _ : state) board.model.SaveProgress(board.model.GetProgressFile());
    state.SetLabel(shm ? "tmpfs" : "disk");
    sScreen.UseUserFolders();
}

// A frame that ends a stroke as the game has it: the release paints a cell wrong and hands the
// progress file over to the save writer, then the board is drawn.
void BM_StrokeEndFrame(benchmark::State& state)
{
    TSaveWriter::Create();
    Board_t board(100, 75, false);
    board.Frame();  // places the picture, so that the point below is over a cell
    MouseEvent_t release;
    release.mX = kView.x + kView.w / 2;
    release.mY = kView.y + kView.h / 2;
    release.mButtons = 1;
    MouseEvent_t at = release;
    const TPaintByNumberItem* cell = board.model.FindCellAt(&at);
    if (!cell) {
        state.SkipWithError("no cell in the middle of the view");
        TSaveWriter::Destroy();
        return;
    }
    board.model.SelectColor((cell->mCorrectColor + 1) % kColors);
    for (auto _ : state) {
        MouseEvent_t e = release;
        board.model.OnMouseDown(&e);
        board.model.OnMouseMove(&e);
        board.model.OnMouseUp(&e);
        board.Frame();
    }
    TSaveWriter::Destroy();  // every save on disk before the next benchmark
}

void BM_Fill200(benchmark::State& state)
{
    TPaintByNumber model;
    model.mViewRect = kView;
    model.Load(26, "textures/bench/pic200x200one.png", "1");
    model.SelectColor(0);
    int filled = 0;
    for (auto _ : state) filled = model.FloodFill(model.GetCell(0, 0));
    state.SetLabel(FormatString("%d cells", filled));
}

// The stage map's page: eight level thumbnails of 200 x 200, each through a model made, loaded with
// its progress, rendered and deleted. state.range(0) 0: the eight largest pictures the game ships;
// 1: eight 100 x 75 pictures of 20 colours in small patches, larger than any level.
void BM_MapThumbnails(benchmark::State& state)
{
    std::vector<std::string> pictures =
        state.range(0) == 0 ? sShippedPage : std::vector<std::string>(8, "textures/bench/pic100x75.png");
    if (pictures.size() < 8) {
        state.SkipWithError("the shipped pictures are missing");
        return;
    }
    for (const std::string& name : pictures) {  // each half painted, as a page in progress would be
        TPaintByNumber model;
        model.Load(1, name, "1");
        for (int r = 0; r < model.GetRows(); r += 2)
            for (int c = 0; c < model.GetColumns(); ++c)
                model.GetCell(c, r)->mPaintedColor = model.GetCell(c, r)->mCorrectColor;
        model.SaveProgress(model.GetProgressFile());
    }
    std::vector<StaticImage> thumbnails(8);
    TLog* log = TLog::Instance();
    int completed = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < thumbnails.size(); ++i) {
            StaticImage& thumbnail = thumbnails[i];
            thumbnail.FreeTexture();
            auto test = std::make_unique<TPaintByNumber>();
            log->Write("test.Load");
            test->Load(1, pictures[i], "1");
            log->Write("test.CreateScreenShoot");
            test->CreateScreenShoot(&thumbnail, 200, 200);
            test->UpdateCompletedColors();
            completed += test->IsComplete() ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(completed);
    state.SetLabel(state.range(0) == 0 ? "the largest shipped pictures" : "100x75, 20 colours");
}

BENCHMARK(BM_PointerMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindCellAt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveProgress)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokeEndFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapThumbnails)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void PrintFrameRatios(const TRatioReporter& reporter)
{
    for (int zoom = 0; zoom < 2; ++zoom)
        for (int size = 0; size < 4; ++size) {
            const std::string args = FormatString("/%d/%d", size, zoom);
            double ratio = 0.0;
            if (!reporter.GetRatio("BM_BoardFrame" + args, "BM_RawFrame" + args, ratio)) continue;
            printf("board frame %dx%d %s against raw SDL: %.3f (goal <= 1.5)\n", kSizes[size][0], kSizes[size][1],
                   zoom ? "zoom 3" : "fit", ratio);
            PrintAgainstFloor(reporter,
                              FormatString("board frame %dx%d %s against the floor", kSizes[size][0], kSizes[size][1],
                                           zoom ? "zoom 3" : "fit"),
                              "BM_BoardFrame" + args, "(a part of the board's screen: the whole <= 1.6)");
        }
    PrintAgainstFloor(reporter, "the frame that ends a stroke, its save handed over, against the floor",
                      "BM_StrokeEndFrame", "(goal: as the board frame 100x75 fit)");
    reporter.PrintRatio("the frame that ends a stroke against the board frame 100x75 fit", "BM_StrokeEndFrame",
                        "BM_BoardFrame/2/0", "(goal <= 1.1: the disk costs the frame nothing)");
}

bool SetUpFrames()
{
    if (!SetUpScreen()) return false;
    RegisterFrames();
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, SetUpFrames, PrintFrameRatios, TearDownScreen);
}
