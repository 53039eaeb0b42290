// The shipped number art, drawn and read back: the board's numbers keep the holes of 6, 8 and 0
// apart from their strokes, black on light cells as white on the highlight grey, down to the
// smallest labels with room for a hole; and the colour table's done badge leaves every number of
// its swatch uncovered.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameCapture.h"
#include "PaintTest.h"
#include "app/AppGlobals.h"
#include "app/Renderer.h"

namespace {
namespace fs = std::filesystem;

struct CounterCase {
    const char* name;
    float zoom;  // the label is 20 x zoom pixels high
    bool dark;   // black numbers of light colours; else white ones of dark colours
};

class NumberCounterTest : public PaintTest, public ::testing::WithParamInterface<CounterCase> {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        const fs::path shipped = fs::path(VORLIN_SOURCE_DIR) / "assets/textures/tilesets";
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
            if (entry.path().filename().string().rfind("basenumbers20", 0) == 0)
                fs::copy_file(entry.path(), fs::path(mRoot) / "assets/textures/tilesets" / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
    }
};

// Inside one cell, with ink the darker side (black numbers) or the lighter one (white numbers):
// the cell's own colour and the rim reach the cell's edge; what the strokes shut in is a counter.
struct CounterReading_t {
    int counterPixels = 0;
    int contrast = 0;  // the counter's clearest pixel against the stroke's, 0 to 255
};

CounterReading_t ReadCounters(const Frame_t& frame, const SDL_Rect& cell, bool dark)
{
    auto value = [&](int x, int y) {
        const int red = Red(frame.At(x, y));
        return dark ? red : 255 - red;
    };
    int stroke = 255;
    for (int y = cell.y; y < cell.y + cell.h; ++y)
        for (int x = cell.x; x < cell.x + cell.w; ++x) stroke = std::min(stroke, value(x, y));
    const int threshold = (stroke + value(cell.x, cell.y)) / 2;
    std::vector<uint8_t> outside(static_cast<size_t>(cell.w) * cell.h, 0);
    std::vector<std::pair<int, int>> work;
    for (int x = 0; x < cell.w; ++x) work.insert(work.end(), {{x, 0}, {x, cell.h - 1}});
    for (int y = 0; y < cell.h; ++y) work.insert(work.end(), {{0, y}, {cell.w - 1, y}});
    while (!work.empty()) {
        const auto [x, y] = work.back();
        work.pop_back();
        if (x < 0 || y < 0 || x >= cell.w || y >= cell.h) continue;
        uint8_t& seen = outside[static_cast<size_t>(y) * cell.w + x];
        if (seen || value(cell.x + x, cell.y + y) <= threshold) continue;
        seen = 1;
        work.insert(work.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    CounterReading_t reading;
    for (int y = 0; y < cell.h; ++y)
        for (int x = 0; x < cell.w; ++x) {
            const int v = value(cell.x + x, cell.y + y);
            if (v <= threshold || outside[static_cast<size_t>(y) * cell.w + x]) continue;
            ++reading.counterPixels;
            reading.contrast = std::max(reading.contrast, v - stroke);
        }
    return reading;
}
}  // namespace

TEST_P(NumberCounterTest, HolesOfSixEightAndTenStayApartFromTheStrokes)
{
    const CounterCase& c = GetParam();
    std::vector<SDL_Color> palette;
    for (int i = 0; i < 10; ++i)
        palette.push_back(c.dark ? SDL_Color{240, static_cast<Uint8>(200 + i), 180, 255}
                                 : SDL_Color{60, static_cast<Uint8>(40 + i), 90, 255});
    SavePicture("counters.png", palette, {"0123456789"});
    auto model = LoadModel("counters.png", {0, 0, 1366, 768});
    // A zoom range that puts the numbers at full strength at this zoom, so that the test reads the
    // glyphs and not their fade.
    model->mZoom = c.zoom;
    model->mMinZoom = 0.0f;
    model->mMaxZoom = c.zoom;
    // White numbers stand on the highlight grey, the darkest a cell under them gets.
    for (int column = 0; column < 10; ++column) model->GetCell(column, 0)->mHighlighted = !c.dark;
    ClearScreen(0x000000);
    model->Prepare(1.0f);
    model->Draw(1.0f);
    const Frame_t frame = ::ReadFrame(gRenderer->renderer);

    const float offsetX = static_cast<float>(static_cast<int>(model->mOriginX / c.zoom));
    const float offsetY = static_cast<float>(static_cast<int>(model->mOriginY / c.zoom));
    for (int number : {6, 8, 10}) {
        const int column = number - 1;  // colour c is labelled c + 1
        const int left = static_cast<int>(std::lround((column * kCell + offsetX) * c.zoom)) + 1;
        const int right = static_cast<int>(std::lround(((column + 1) * kCell + offsetX) * c.zoom)) - 1;
        const int top = static_cast<int>(std::lround(offsetY * c.zoom)) + 1;
        const int bottom = static_cast<int>(std::lround((kCell + offsetY) * c.zoom)) - 1;
        const CounterReading_t reading = ReadCounters(frame, {left, top, right - left, bottom - top}, c.dark);
        EXPECT_GE(reading.counterPixels, 1) << number << " has its holes filled";
        EXPECT_GE(reading.contrast, 60) << number << ": its holes barely stand apart from its strokes";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, NumberCounterTest,
    ::testing::Values(CounterCase{"label_8_black", 0.4f, true}, CounterCase{"label_8_white", 0.4f, false},
                      CounterCase{"label_13_black", 0.65f, true}, CounterCase{"label_13_white", 0.65f, false},
                      CounterCase{"cell_42_black", 42.0f / 26.0f, true},
                      CounterCase{"cell_42_white", 42.0f / 26.0f, false}, CounterCase{"zoom_3_black", 3.0f, true},
                      CounterCase{"zoom_3_white", 3.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A strip the board picks but the game does not ship would leave its sizes to the main strip,
// shrunk and blurred.
TEST(NumberStripArt, EveryStripTheBoardPicksIsShippedAtItsSize)
{
    for (int32_t height : TPaintByNumber::kDigitStripHeights) {
        const fs::path path =
            fs::path(VORLIN_SOURCE_DIR) / "assets" / (TPaintByNumber::DigitStripName(height) + ".png");
        SDL_Surface* strip = IMG_Load(path.string().c_str());
        ASSERT_NE(strip, nullptr) << path << ": " << IMG_GetError();
        EXPECT_EQ(strip->w, 2 * height) << path;
        EXPECT_EQ(strip->h, 20 * height) << path << ": 20 labels";
        SDL_FreeSurface(strip);
    }
}

// The badge of a finished colour lies on its swatch's corner; the swatch's number, centred and
// grown by the selection's 1.1, must show whole beside it.
TEST(TableBadgeArt, TheDoneBadgeLeavesEveryNumberUncovered)
{
    const fs::path tilesets = fs::path(VORLIN_SOURCE_DIR) / "assets/textures/tilesets";
    auto load = [&](const char* name) {
        SDL_Surface* loaded = IMG_Load((tilesets / name).string().c_str());
        SDL_Surface* surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(loaded);
        return surface;
    };
    SDL_Surface* badge = load("complete.png");
    SDL_Surface* numbers = load("basenumbers20white.png");
    SDL_Surface* swatch = load("color.png");
    ASSERT_TRUE(badge && numbers && swatch) << IMG_GetError();
    auto alpha = [](const SDL_Surface* s, int x, int y) {
        return static_cast<const uint32_t*>(s->pixels)[static_cast<size_t>(y) * (s->pitch / 4) + x] >> 24;
    };
    const int labelWidth = numbers->w;
    const int labelHeight = numbers->h / 20;
    const float centreX = swatch->w * 0.5f;
    const float centreY = swatch->h * 0.5f;
    for (int label = 0; label < 20; ++label)
        for (float scale : {1.0f, 1.1f}) {
            int covered = 0;
            for (int y = 0; y < badge->h; ++y)
                for (int x = 0; x < badge->w; ++x) {
                    if (alpha(badge, x, y) <= 32) continue;
                    const int u = static_cast<int>(std::floor((x + 0.5f - centreX) / scale + labelWidth * 0.5f));
                    const int v = static_cast<int>(std::floor((y + 0.5f - centreY) / scale + labelHeight * 0.5f));
                    if (u < 0 || v < 0 || u >= labelWidth || v >= labelHeight) continue;
                    covered += alpha(numbers, u, label * labelHeight + v) > 32;
                }
            EXPECT_EQ(covered, 0) << "number " << label + 1 << " at scale " << scale;
        }
    SDL_FreeSurface(badge);
    SDL_FreeSurface(numbers);
    SDL_FreeSurface(swatch);
}
