// The board's picture kept in a render target: after strokes, a fill, a completed colour, another
// selection, zoom, pan and a lost render target it shows exactly what drawing every cell shows, over
// a coloured board, with the art the game ships and with art that cannot be kept. While zoom and pan
// move, the likeness drawn in their place shows the same picture at each frame's zoom and offset.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "PaintTest.h"
#include "app/AppGlobals.h"
#include "app/EventTranslation.h"
#include "app/Renderer.h"
#include "app/TClock.h"
#include "app/TRenderTargetScope.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"

namespace {
// 12 x 8: four colours in patches and a white background bay on the right.
const std::vector<SDL_Color> kPalette{kRed, kGreen, kBlue, kYellow, kWhite};
const std::vector<std::string> kRows{"000111222333", "001112223334", "011122233344", "111222333444",
                                     "222333000444", "223330001144", "233300011104", "333000111000"};
// The same without background: every pixel of the kept picture is opaque.
const std::vector<std::string> kFullRows{"000111222333", "001112223333", "011122233300", "111222333000",
                                         "222333000111", "223330001122", "233300011102", "333000111000"};
const Rect_t kView{40, 30, 260, 170};
constexpr uint32_t kBoardColour = 0x336699;

enum class Art { Test, Shipped, WideNumbers, SeeThroughSquares };

struct ArtCase {
    const char* name;
    Art art;
    bool kept;  // whether the picture can be kept at all
    const std::vector<std::string>* rows = &kRows;
    bool grounded = false;  // told the colour the board fills its view with, as the board does
    bool smoothed = false;  // scaled with the smoothing filter the game asks SDL for
};

class PaintCacheTest : public PaintTest, public ::testing::WithParamInterface<ArtCase> {
protected:
    void TearDown() override
    {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, mScaleQuality.c_str());
        PaintTest::TearDown();
    }

    void WriteArt(Art art)
    {
        // Read as each picture is made: from here on, the case's filter.
        const char* quality = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
        mScaleQuality = quality ? quality : "0";
        if (GetParam().smoothed) SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "2");
        namespace fs = std::filesystem;
        const fs::path assets = fs::path(mRoot) / "assets/textures";
        if (art == Art::Shipped)
            for (const char* name : {"scuare26.png", "scuare26white.png", "tilesets/basenumbers20.png"})
                fs::copy_file(fs::path(VORLIN_SOURCE_DIR) / "assets/textures" / name, assets / name,
                              fs::copy_options::overwrite_existing);
        if (art == Art::WideNumbers)  // labels across the whole 40 pixels reach into the neighbours
            SavePng("textures/tilesets/basenumbers20.png", 40, 400,
                    [](int x, int y) { return (x + y) % 3 == 0 ? 0xC0FFFFFFu : 0u; });
        if (art == Art::SeeThroughSquares)
            SavePng("textures/scuare26.png", kCell, kCell, [](int, int) { return 0x80F4F4F4u; });
    }

    Frame_t DrawOverBoard(TPaintByNumber& model, bool kept)
    {
        ClearScreen(mBoard);
        if (kept && GetParam().grounded)
            model.SetGround(Color_t{Red(mBoard) / 255.0f, Green(mBoard) / 255.0f, Blue(mBoard) / 255.0f, 1.0f});
        if (kept) {
            model.Prepare(1.0f);
            model.Draw(1.0f);
            // A zoom or a pan shows its likeness until it rests.
            if (model.IsSketching()) {
                TClock::Advance(TPaintByNumber::kRestMilliseconds);
                ClearScreen(mBoard);
                model.Prepare(1.0f);
                model.Draw(1.0f);
            }
        } else {
            model.DrawEveryCell(1.0f);
        }
        return ::ReadFrame(gRenderer->renderer);
    }
    uint32_t mBoard = kBoardColour;
    std::string mScaleQuality = "0";

    // The frame drawn into a picture of the window's size and format, read back from it.
    Frame_t DrawnIntoPicture(TPaintByNumber& model)
    {
        SDL_Renderer* renderer = gRenderer->renderer;
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer, &width, &height);
        TexturePtr picture = CreateTexture(width, height, SDL_TEXTUREACCESS_TARGET,
                                           SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer)));
        if (!picture) return {};
        const TRenderTargetScope onPicture(renderer, picture->GetSdlTexture());
        ClearScreen(mBoard);
        model.Prepare(1.0f);
        model.Draw(1.0f);
        return ::ReadFrame(renderer);
    }

    // The window point over the middle of a cell, wherever zoom and pan put it.
    static MouseEvent_t OverCell(const TPaintByNumber& model, int column, int row, int buttons = 1)
    {
        const float x = model.mOriginX + (column * kCell + kCell / 2 + model.mOffsetX) * model.mZoom;
        const float y = model.mOriginY + (row * kCell + kCell / 2 + model.mOffsetY) * model.mZoom;
        return Mouse(static_cast<int>(x), static_cast<int>(y), buttons);
    }
};

void Stroke(TPaintByNumber& model, std::vector<MouseEvent_t> path)
{
    MouseEvent_t down = path.front();
    model.OnMouseDown(&down);
    for (MouseEvent_t& move : path) model.OnMouseMove(&move);
    model.OnMouseUp(&path.back());
}

TEST_P(PaintCacheTest, ShowsWhatDrawingEveryCellShows)
{
    const ArtCase& art = GetParam();
    WriteArt(art.art);
    SavePicture("patches.png", kPalette, *art.rows);
    auto model = LoadModel("patches.png", kView);
    ASSERT_TRUE(model->IsLoaded());
    TPaintByNumber& m = *model;
    // A cell handed out before the first frame and kept, changed frames later behind the model's back.
    TPaintByNumberItem* held = nullptr;
    for (int r = 0; r < m.GetRows() && !held; ++r)
        for (int c = 0; c < m.GetColumns() && !held; ++c)
            if (m.GetCell(c, r)->mVisible && (r > 0 || c > 6)) held = m.GetCell(c, r);
    ASSERT_NE(held, nullptr);

    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Step> steps{
        {"at fit", [] {}},
        {"a stroke of the selected colour and a wrong one",
         [&] {
             m.SelectColor(1);
             Stroke(m, {OverCell(m, 3, 0), OverCell(m, 4, 0), OverCell(m, 5, 0), OverCell(m, 6, 0)});
         }},
        {"the same stroke again, which changes no cell",
         [&] {
             Stroke(m, {OverCell(m, 3, 0), OverCell(m, 4, 0), OverCell(m, 5, 0), OverCell(m, 6, 0)});
         }},
        {"a fill",
         [&] {
             m.SelectColor(2);
             MouseEvent_t at = OverCell(m, 7, 1);
             m.OnDoubleClick(&at);
         }},
        {"a colour completed",
         [&] {
             for (int r = 0; r < m.GetRows(); ++r)
                 for (int c = 0; c < m.GetColumns(); ++c)
                     if (m.GetCell(c, r)->mCorrectColor == 0) m.GetCell(c, r)->mPaintedColor = 0;
             m.UpdateCompletedColors();
         }},
        {"another colour selected", [&] { m.SelectColor(3); }},
        {"a cell held since the start repainted", [&] { held->mPaintedColor = held->mPaintedColor == 1 ? 2 : 1; }},
        {"zoomed in", [&] { m.mZoom = 2.3f; }},
        {"a cell painted at the view's edge", [&] { Stroke(m, {OverCell(m, 0, 0)}); }},
        {"panned halfway",
         [&] {
             MouseEvent_t down = Mouse(150, 100, 2), move = Mouse(110, 77, 2);
             m.OnMouseDown(&down);
             m.OnMouseMove(&move);
         }},
        {"panned",
         [&] {
             MouseEvent_t up = Mouse(110, 77, 2);
             m.OnMouseUp(&up);
         }},
        {"zoomed out past fit", [&] { m.mZoom = m.mFitZoom * 0.7f; }},
        {"the board darkened", [&] { mBoard = 0x1C1C1C; }},
        {"the renderer lost its targets",
         [&] {
             // Whatever the lost target holds now must not show.
             if (const TexturePtr& kept = m.GetPictureCache()) {
                 SDL_Renderer* renderer = gRenderer->renderer;
                 SDL_SetRenderTarget(renderer, kept->GetSdlTexture());
                 SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
                 SDL_RenderClear(renderer);
                 SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
                 SDL_SetRenderTarget(renderer, nullptr);
             }
             SDL_Event event{};
             event.type = SDL_RENDER_TARGETS_RESET;
             InputEvent_t ignored;
             TranslateSdlEvent(event, ignored, nullptr);
         }},
    };
    for (const Step& step : steps) {
        step.act();
        const Frame_t kept = DrawOverBoard(m, true);
        const Frame_t everyCell = DrawOverBoard(m, false);
        EXPECT_EQ(CountDifferentPixels(kept, everyCell), 0) << art.name << ": " << step.name;
        EXPECT_EQ(static_cast<bool>(m.GetPictureCache()), art.kept) << art.name << ": " << step.name;
    }
    EXPECT_NE(Painted(m).find('1'), std::string::npos) << "the strokes painted";
}

// The picture's own pixels where they differ from drawing every cell: how many differ by more than
// tolerance, and how many pixels it has.
struct Likeness {
    int far = 0;
    int pixels = 0;
};
Likeness Compare(const Frame_t& a, const Frame_t& b, const Rect_t& view, int tolerance)
{
    Likeness out;
    for (int y = view.y; y < view.y + view.h; ++y)
        for (int x = view.x; x < view.x + view.w; ++x) {
            ++out.pixels;
            for (int shift = 0; shift < 24; shift += 8)
                if (std::abs(static_cast<int>((a.At(x, y) >> shift) & 0xFF) -
                             static_cast<int>((b.At(x, y) >> shift) & 0xFF)) > tolerance) {
                    ++out.far;
                    break;
                }
        }
    return out;
}

TEST_P(PaintCacheTest, ZoomAndPanFramesShowThePictureAtTheirZoomAndOffsetAndRestExactly)
{
    const ArtCase& art = GetParam();
    if (!art.kept) GTEST_SKIP() << "drawn cell by cell at every frame";
    WriteArt(art.art);
    SavePicture("patches.png", kPalette, *art.rows);
    auto model = LoadModel("patches.png", kView);
    ASSERT_TRUE(model->IsLoaded());
    TPaintByNumber& m = *model;
    m.SelectColor(1);
    Stroke(m, {OverCell(m, 3, 0), OverCell(m, 4, 0), OverCell(m, 5, 1)});
    m.SelectColor(2);
    DrawOverBoard(m, true);
    // A zoom in by the wheel's steps and out again, then a pan, a frame each 1/60 s.
    std::vector<std::function<void()>> frames;
    for (float zoom : {1.3f, 1.4f, 1.5f, 1.9f, 2.6f, 3.0f, 2.2f, 0.9f, 0.55f, 1.7f}) {
        frames.push_back([&m, zoom] { m.mZoom = zoom; });
        // Cells painted between two frames of the zoom, by a stroke and through a cell handed out,
        // show at once.
        if (zoom == 1.9f)
            frames.push_back([&m] {
                m.mZoom = 2.0f;
                Stroke(m, {OverCell(m, 6, 3), OverCell(m, 7, 3)});
            });
        if (zoom == 2.2f)
            frames.push_back([&m] {
                m.mZoom = 2.1f;
                TPaintByNumberItem* cell = m.GetCell(9, 5);
                cell->mPaintedColor = cell->mCorrectColor;
            });
    }
    MouseEvent_t down = Mouse(150, 100, 2);
    frames.push_back([&] { m.OnMouseDown(&down); });
    for (int step = 1; step <= 6; ++step)
        frames.push_back([&m, step] {
            MouseEvent_t move = Mouse(150 - 13 * step, 100 - 7 * step, 2);
            m.OnMouseMove(&move);
        });
    int sketched = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i]();
        TClock::Advance(1000.0 / 60.0);
        ClearScreen(mBoard);
        if (GetParam().grounded)
            m.SetGround(Color_t{Red(mBoard) / 255.0f, Green(mBoard) / 255.0f, Blue(mBoard) / 255.0f, 1.0f});
        m.Prepare(1.0f);
        m.Draw(1.0f);
        const Frame_t moving = ::ReadFrame(gRenderer->renderer);
        if (!m.IsSketching()) continue;
        ++sketched;
        // Composed straight into the window's pixels or copied from a picture of its own, as into
        // a picture drawn to, the likeness is the same.
        EXPECT_EQ(CountDifferentPixels(moving, DrawnIntoPicture(m)), 0) << art.name << ", frame " << i;
        const Frame_t exact = DrawOverBoard(m, false);
        // Beyond the view nothing differs.
        EXPECT_EQ(Compare(moving, exact, Rect_t{0, 0, 1366, 768}, 0).far, Compare(moving, exact, kView, 0).far);
        // The same cells between the same pixels: every cell's corners and the middles of its edges,
        // where no number reaches, are its own colour and grid line (a cell one pixel off, a seam or
        // a gap shows its neighbour or the board there).
        const int offsetX = static_cast<int>(m.mOffsetX + m.mDragX + m.mOriginX / m.mZoom);
        const int offsetY = static_cast<int>(m.mOffsetY + m.mDragY + m.mOriginY / m.mZoom);
        auto edge = [&m](int cell, int offset) {
            return static_cast<int>(std::lround((cell * kCell + offset) * m.mZoom));
        };
        int edgePixels = 0, edgesOff = 0;
        for (int r = 0; r < m.GetRows(); ++r)
            for (int c = 0; c < m.GetColumns(); ++c) {
                const int x0 = edge(c, offsetX), x1 = edge(c + 1, offsetX) - 1;
                const int y0 = edge(r, offsetY), y1 = edge(r + 1, offsetY) - 1;
                if (x0 < kView.x || y0 < kView.y || x1 >= kView.x + kView.w || y1 >= kView.y + kView.h) continue;
                const int xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
                for (const auto& [x, y] :
                     {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}, {xm, y0}, {xm, y1}, {x0, ym}, {x1, ym}}) {
                    ++edgePixels;
                    edgesOff += Compare(moving, exact, Rect_t{x, y, 1, 1}, 16).far;
                }
            }
        EXPECT_GT(edgePixels, 0);
        EXPECT_EQ(edgesOff, 0) << art.name << ", frame " << i << " at zoom " << m.mZoom;
        // And their numbers where exact drawing shows them, a little off where the scaled strip is
        // cut in pieces.
        const Likeness likeness = Compare(moving, exact, kView, 48);
        EXPECT_LE(likeness.far, likeness.pixels / 12) << art.name << ", frame " << i << " at zoom " << m.mZoom;
    }
    EXPECT_GE(sketched, 12) << "zoom and pan moved at every frame";
    // At rest, the exact picture.
    TClock::Advance(TPaintByNumber::kRestMilliseconds);
    const Frame_t rest = DrawOverBoard(m, true);
    EXPECT_FALSE(m.IsSketching());
    EXPECT_EQ(CountDifferentPixels(rest, DrawOverBoard(m, false)), 0) << art.name;
}

TEST_P(PaintCacheTest, APictureOfManyCellsIsKeptOverFramesAndThenShowsEveryCellAsItIsThen)
{
    const ArtCase& art = GetParam();
    if (!art.kept) GTEST_SKIP() << "drawn cell by cell at every frame";
    WriteArt(art.art);
    // More cells than a frame draws into the kept picture: two frames' worth.
    std::vector<std::string> rows(36, std::string(100, '0'));
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 100; ++x) rows[y][x] = static_cast<char>('0' + (x / 5 + y / 7) % 4);
    ASSERT_GT(100 * 36, TPaintByNumber::kCellsPerFrame);
    ASSERT_LE(100 * 36, 2 * TPaintByNumber::kCellsPerFrame);
    SavePicture("many.png", kPalette, rows);
    auto model = LoadModel("many.png", kView);
    ASSERT_TRUE(model->IsLoaded());
    TPaintByNumber& m = *model;
    ClearScreen(mBoard);
    if (GetParam().grounded)
        m.SetGround(Color_t{Red(mBoard) / 255.0f, Green(mBoard) / 255.0f, Blue(mBoard) / 255.0f, 1.0f});
    m.Prepare(1.0f);
    m.Draw(1.0f);
    // A cell of the rows drawn already changes before the picture is whole.
    m.GetCell(3, 2)->mPaintedColor = 1;
    const Frame_t whole = DrawOverBoard(m, true);
    EXPECT_EQ(CountDifferentPixels(whole, DrawOverBoard(m, false)), 0) << art.name;
    EXPECT_EQ(CountDifferentPixels(DrawOverBoard(m, true), DrawOverBoard(m, false)), 0) << art.name;
}

INSTANTIATE_TEST_SUITE_P(Art, PaintCacheTest,
                         ::testing::Values(ArtCase{"the test art", Art::Test, true},
                                           ArtCase{"the shipped art", Art::Shipped, true},
                                           ArtCase{"no background", Art::Shipped, true, &kFullRows},
                                           ArtCase{"over the board's colour", Art::Shipped, true, &kRows, true},
                                           ArtCase{"smoothed over the board's colour, as the game draws", Art::Shipped,
                                                   true, &kRows, true, true},
                                           ArtCase{"numbers wider than a cell", Art::WideNumbers, false},
                                           ArtCase{"see-through squares", Art::SeeThroughSquares, false}),
                         [](const auto& info) { return SanitizeName(info.param.name); });
}  // namespace
