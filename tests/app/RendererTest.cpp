/*
 * Draws filled rectangles through gRenderer and judges them by the pixels read back from a 64 by
 * 48 window. The fixture brings up video and clears to opaque black, so a pixel nothing has
 * touched reads 0xFF000000, with alpha in the top byte, then red, green and blue. The first tests
 * look at single pixels; the last compares whole frames, taking SDL's own fill as the reference.
 * FillRect has to leave the renderer's draw colour as it met it, so two tests set a marker colour
 * first and read it back afterwards.
 */
#include "app/Renderer.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "FrameCapture.h"
#include "THeadlessTest.h"
#include "app/AppGlobals.h"

namespace {
class RendererTest : public THeadlessTest {
protected:
    void SetUp() override
    {
        THeadlessTest::SetUp();
        // A fatal failure here leaves SetUp before gRenderer is used, and GoogleTest then skips
        // the test body.
        ASSERT_TRUE(InitVideo(64, 48));
        SDL_SetRenderDrawColor(gRenderer->renderer, 0, 0, 0, 255);
        SDL_RenderClear(gRenderer->renderer);
    }
};

TEST_F(RendererTest, FillRectTruncatesComponentsAndKeepsTheDrawColour)
{
    SDL_SetRenderDrawColor(gRenderer->renderer, 1, 2, 3, 4);
    // Components are multiplied by 255 and cut, not rounded: 0.5 gives 127.5, so 0x7F, and 0.25
    // gives 63.75, so 0x3F.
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
    // Red 2.0 and blue 1.5 stop at 0xFF, green -1.0 stops at 0, and alpha 7.0 counts as opaque.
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
    // The first frame covers columns 10 to 17 and rows 10 to 15, so 17 and 15 are its last lit
    // column and row. At x = -3 a width of 8 ends on column 4, where the right strip stands. At y
    // = -3 a height of 6 ends on row 2. Strips starting off the window are left out whole, not cut
    // to the part in view, hence the dark (0, 10) in the second case.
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
        // Each case starts from black again, or strips of the case before would spoil the dark
        // points.
        SDL_SetRenderDrawColor(gRenderer->renderer, 0, 0, 0, 255);
        SDL_RenderClear(gRenderer->renderer);
        ForEachFrameStrip(c.x, c.y, c.w, c.h,
                          [](const SDL_Rect& strip) { gRenderer->FillRect(strip, 1.0f, 1.0f, 1.0f, 1.0f); });
        for (auto [x, y] : c.lit) EXPECT_EQ(ReadPixel(x, y), 0xFFFFFFFFu) << c.name << " at " << x << "," << y;
        for (auto [x, y] : c.dark) EXPECT_EQ(ReadPixel(x, y), 0xFF000000u) << c.name << " at " << x << "," << y;
    }
}
// On SDL's software renderer the window's pixels are written past SDL's streaming fills: every
// fill must still give exactly SDL's own pixels, with the render state it meets, and leave that
// state as it was.
TEST_F(RendererTest, FillsOnTheWindowGiveSdlsOwnPixels)
{
    // The direct pixel path belongs to the software renderer, so on another renderer the
    // comparison would not exercise it.
    ASSERT_TRUE(gRenderer->mIsSoftware);
    SDL_Renderer* renderer = gRenderer->renderer;
    struct Case {
        const char* name;
        SDL_Rect rect;
        float alpha;
        SDL_BlendMode blend;
        float scale;
        SDL_Rect viewport;  // empty: the whole window
        SDL_Rect clip;      // empty: none
        // The case without width keeps true as well: SDL's fill must still mark pixels there.
        bool seen = true;   // the fill lands somewhere
    };
    // SDL takes the clip relative to the viewport. With a viewport at (10, 8) of 30 by 20, the
    // clip {5, 5, 40, 4} starts at window point (15, 13) and is cut at column 40, while a clip
    // starting at 35 lies beyond the viewport's width of 30 and nothing is drawn. The scale of
    // 0.75 puts edges between pixels, as 5 becomes 3.75, so rounding has to agree too.
    const Case cases[] = {
        {"inside", {5, 6, 20, 9}, 1.0f, SDL_BLENDMODE_NONE, 1.0f, {}, {}},
        {"a narrow strip", {30, 0, 2, 48}, 1.0f, SDL_BLENDMODE_NONE, 1.0f, {}, {}},
        {"past every edge", {-5, -5, 80, 70}, 1.0f, SDL_BLENDMODE_NONE, 1.0f, {}, {}},
        {"an opaque blend", {5, 6, 20, 9}, 1.0f, SDL_BLENDMODE_BLEND, 1.0f, {}, {}},
        {"half seen through", {5, 6, 20, 9}, 0.5f, SDL_BLENDMODE_BLEND, 1.0f, {}, {}},
        {"a moved viewport", {2, 3, 40, 30}, 1.0f, SDL_BLENDMODE_NONE, 1.0f, {10, 8, 30, 20}, {}},
        {"a clip", {0, 0, 64, 48}, 1.0f, SDL_BLENDMODE_NONE, 1.0f, {}, {7, 9, 11, 13}},
        {"a clip in a moved viewport", {0, 0, 64, 48}, 1.0f, SDL_BLENDMODE_NONE, 1.0f, {10, 8, 30, 20}, {5, 5, 40, 4}},
        {"a clip outside the viewport",
         {0, 0, 64, 48},
         1.0f,
         SDL_BLENDMODE_NONE,
         1.0f,
         {10, 8, 30, 20},
         {35, 0, 9, 9},
         false},
        {"scaled", {5, 6, 21, 9}, 1.0f, SDL_BLENDMODE_NONE, 0.75f, {}, {}},
        {"no width", {5, 6, 0, 9}, 1.0f, SDL_BLENDMODE_NONE, 1.0f, {}, {}},
    };
    // Runs one draw under a case's state and returns the resulting frame. The background is green
    // rather than black so that blending shows, and the colour 1, 2, 3, 4 is the marker a fill
    // must restore. Clip, viewport and scale are undone before the frame is read, so neither the
    // reading nor the next run inherits them.
    const auto withState = [&](const Case& c, const auto& draw) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 10, 200, 30, 255);
        SDL_RenderClear(renderer);
        SDL_RenderSetScale(renderer, c.scale, c.scale);
        SDL_RenderSetViewport(renderer, c.viewport.w > 0 ? &c.viewport : nullptr);
        SDL_RenderSetClipRect(renderer, c.clip.w > 0 ? &c.clip : nullptr);
        SDL_SetRenderDrawBlendMode(renderer, c.blend);
        SDL_SetRenderDrawColor(renderer, 1, 2, 3, 4);
        draw();
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderSetViewport(renderer, nullptr);
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        return ::ReadFrame(renderer);
    };
    for (const Case& c : cases) {
        const Frame_t sdl = withState(c, [&] {
            SDL_SetRenderDrawColor(renderer, 250, 128, 64, ColorByte(c.alpha));
            SDL_RenderFillRect(renderer, &c.rect);
        });
        const Frame_t ours = withState(c, [&] {
            // The same colour as the reference, given as fractions: FillRect must turn them back
            // into exactly 250, 128 and 64.
            gRenderer->FillRect(c.rect, 250 / 255.0f, 128 / 255.0f, 64 / 255.0f, c.alpha);
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
            EXPECT_EQ(r + g + b + a, 1 + 2 + 3 + 4) << c.name << ": the draw colour is restored";
        });
        EXPECT_EQ(CountDifferentPixels(sdl, ours), 0) << c.name;
        // A third run that draws nothing gives the bare background. Comparing it with the
        // reference proves that the fill changed something, so two untouched frames cannot pass as
        // a match.
        EXPECT_EQ(CountDifferentPixels(sdl, withState(c, [] {})) != 0, c.seen) << c.name << ": what the fill draws";
    }
}
}  // namespace
