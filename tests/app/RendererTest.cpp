#include "app/Renderer.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "THeadlessTest.h"
#include "app/AppGlobals.h"

namespace {
class RendererTest : public THeadlessTest {
protected:
    void SetUp() override
    {
        THeadlessTest::SetUp();
        ASSERT_TRUE(InitVideo(64, 48));
        SDL_SetRenderDrawColor(gRenderer->renderer, 0, 0, 0, 255);
        SDL_RenderClear(gRenderer->renderer);
    }
};

TEST_F(RendererTest, FillRectTruncatesComponentsAndKeepsTheDrawColour)
{
    SDL_SetRenderDrawColor(gRenderer->renderer, 1, 2, 3, 4);
    gRenderer->FillRect({0, 0, 8, 8}, 1.0f, 0.5f, 0.25f, 1.0f);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(gRenderer->renderer, &r, &g, &b, &a);
    EXPECT_EQ(r + g + b + a, 1 + 2 + 3 + 4) << "the draw colour is restored";
    EXPECT_EQ(ReadPixel(4, 4), 0xFFFF7F3Fu);
}

// Locks a departure: a component outside 0..1 made a float out of a byte's range, an undefined
// conversion that wrapped (2.0 red came out as 254 or worse, -1 as 1).
TEST_F(RendererTest, ComponentsOutsideTheRangeAreClampedNotWrapped)
{
    gRenderer->FillRect({0, 0, 8, 8}, 2.0f, -1.0f, 1.5f, 7.0f);
    EXPECT_EQ(ReadPixel(4, 4), 0xFFFF00FFu);
}

TEST_F(RendererTest, RectFrameDrawsFourStripsAndSkipsThoseOffTheTopOrLeft)
{
    struct Case {
        const char* name;
        int x, y, w, h;
        std::vector<std::pair<int, int>> lit, dark;
    };
    const Case cases[] = {
        {"inside",
         10,
         10,
         8,
         6,
         {{10, 10}, {17, 10}, {10, 15}, {17, 15}, {13, 10}, {13, 15}, {10, 12}, {17, 12}},
         {{13, 12}, {9, 10}, {18, 15}}},
        // Off the left: the top, bottom and left strips need x >= 0; the right one only its own x.
        {"off the left", -3, 10, 8, 6, {{4, 12}}, {{0, 10}, {0, 15}, {2, 12}}},
        // Off the top: only the bottom strip is drawn.
        {"off the top", 10, -3, 8, 6, {{12, 2}}, {{10, 0}, {17, 1}}},
    };
    for (const Case& c : cases) {
        SDL_SetRenderDrawColor(gRenderer->renderer, 0, 0, 0, 255);
        SDL_RenderClear(gRenderer->renderer);
        ForEachFrameStrip(c.x, c.y, c.w, c.h,
                          [](const SDL_Rect& strip) { gRenderer->FillRect(strip, 1.0f, 1.0f, 1.0f, 1.0f); });
        for (auto [x, y] : c.lit) EXPECT_EQ(ReadPixel(x, y), 0xFFFFFFFFu) << c.name << " at " << x << "," << y;
        for (auto [x, y] : c.dark) EXPECT_EQ(ReadPixel(x, y), 0xFF000000u) << c.name << " at " << x << "," << y;
    }
}
}  // namespace
