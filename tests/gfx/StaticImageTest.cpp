/*
 * Checks how a StaticImage turns its position, scale, source rectangle, centre, flip flags and
 * alpha into a draw state, into pixels and into hit tests. The placement cases read the state that
 * UpdateDrawState fills in; the drawing tests paint pictures of known colours and read pixels
 * back, so expected values can be worked out by hand. For turned images the hit test is compared
 * with what was really drawn. Local render frames follow, which must give the whole screen back
 * afterwards, and last the timed fades of AlphaStaticImage, stepped by direct Update calls while
 * FadeListener records what the image reports.
 */
#include "gfx/StaticImage.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GfxTest.h"
#include "TestCaseName.h"
#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "gfx/AlphaStaticImage.h"
#include "gfx/DrawState.h"
#include "gfx/RandomFloat.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"

// ---- The draw state as pure maths: where the image lands and what it turns about.

struct PlacementCase {
    const char* name;
    bool centered;
    bool sourceRect;    // (16, 8, 64, 32)
    bool customCenter;  // (40, 20), texture pixels
    // Raises kDrawCenter before the update, as an owner might. The update clears it on a plain
    // top-left image but leaves it alone on a centred source rectangle.
    bool ownerSetsCenterFlag;
    float scale;
    // Where the image's corner lands before the global offset; the test adds 3 and -2 itself.
    float expectX, expectY;
    // The turning point in unscaled texture pixels, counted from the texture's corner even with a
    // source rectangle: the middle of (16, 8, 64, 32) is (16 + 32, 8 + 16) = (48, 24).
    float expectCenterX, expectCenterY;
    bool expectCenterFlag;
};

class PlacementTest : public GfxTest, public ::testing::WithParamInterface<PlacementCase> {};

// The corner is the position less the scaled distance from the drawn part's corner to its centre.
// Centred at scale 2, x is 200 - 50 * 2 = 100. With a custom centre and a source rectangle, the
// rectangle's origin comes off first: 200 - (40 - 16) * 2 = 152.
TEST_P(PlacementTest, TranslationAndCentreFollowTheRules)
{
    const PlacementCase& c = GetParam();
    // The size matters: a centred image without a source rectangle takes its middle, (50, 25),
    // from the texture.
    SaveSolidPng("tex.png", 100, 50, 0xFFFFFFFF);
    StaticImage image;
    image.SetTexture("tex");
    image.SetPosition(200, 100, c.centered);
    image.SetScale(c.scale);
    if (c.sourceRect) image.SetSourceRect(16, 8, 64, 32);
    if (c.customCenter) image.SetCustomCenter(40, 20);
    if (c.ownerSetsCenterFlag) image.mDrawState.mFlags |= kDrawCenter;
    // Different values per axis, so a swapped axis shows. The offset is added after scaling: a
    // top-left image at 200 lands on 203 at scale 2 as well.
    gOffsetX = 3;
    gOffsetY = -2;
    image.UpdateDrawState();
    const DrawState_t& s = image.mDrawState;
    EXPECT_FLOAT_EQ(s.mMatrix.m[2][0], c.expectX + 3);
    EXPECT_FLOAT_EQ(s.mMatrix.m[2][1], c.expectY - 2);
    EXPECT_FLOAT_EQ(s.mMatrix.m[0][0], c.scale);
    EXPECT_FLOAT_EQ(s.mMatrix.m[1][1], c.scale);
    EXPECT_FLOAT_EQ(s.mCenterX, c.expectCenterX);
    EXPECT_FLOAT_EQ(s.mCenterY, c.expectCenterY);
    EXPECT_EQ((s.mFlags & kDrawCenter) != 0, c.expectCenterFlag);
}

// The two centred source-rectangle rows differ in the owner's flag as well as in scale: the centre
// (48, 24) is filled in both times, but the update does not raise the flag by itself. A custom
// centre does raise it, centred or not.
INSTANTIATE_TEST_SUITE_P(
    Rules, PlacementTest,
    ::testing::Values(
        PlacementCase{"top_left", false, false, false, false, 2, 200, 100, 0, 0, false},
        PlacementCase{"top_left_drops_an_old_centre", false, false, false, true, 1, 200, 100, 0, 0, false},
        PlacementCase{"centred_turns_about_its_middle", true, false, false, false, 2, 100, 50, 50, 25, true},
        PlacementCase{"centred_source_rect_shifts_by_half_its_size", true, true, false, false, 2, 136, 68, 48, 24,
                      false},
        PlacementCase{"centred_source_rect_keeps_the_owners_flag", true, true, false, true, 1, 168, 84, 48, 24, true},
        PlacementCase{"custom_centre_lands_on_the_position", false, false, true, false, 2, 120, 60, 40, 20, true},
        PlacementCase{"custom_centre_counts_the_source_origin", false, true, true, false, 2, 152, 76, 40, 20, true},
        PlacementCase{"centred_with_custom_centre_keeps_it", true, false, true, false, 1, 160, 80, 40, 20, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawRecords, MatrixStateAndColourPacking)
{
    // Position, alpha, scale and flags. The translation sits in the matrix's third row, the scale
    // on its diagonal, and the blend mode starts as normal alpha blending.
    DrawState_t state(7, 9, 0.5f, 2.0f, kDrawFlipX);
    EXPECT_FLOAT_EQ(state.mMatrix.m[0][0], 2.0f);
    EXPECT_FLOAT_EQ(state.mMatrix.m[1][1], 2.0f);
    EXPECT_FLOAT_EQ(state.mMatrix.m[2][0], 7.0f);
    EXPECT_FLOAT_EQ(state.mMatrix.m[2][1], 9.0f);
    EXPECT_FLOAT_EQ(state.mMatrix.m[2][2], 1.0f);
    EXPECT_EQ(state.mBlendMode, kBlendAlpha);
    EXPECT_EQ(state.mFlags, kDrawFlipX);

    Matrix3_t a = Matrix3_t::Diagonal(2, 3);
    a.SetTranslation(5, 6);
    // Scaling multiplies the diagonal, 2 * 0.5 = 1 and 3 * 2 = 6, and leaves the translation as it
    // was, so x stays 5 instead of becoming 2.5.
    a.Scale(0.5f, 2.0f);
    EXPECT_FLOAT_EQ(a.m[0][0], 1.0f);
    EXPECT_FLOAT_EQ(a.m[1][1], 6.0f);
    EXPECT_FLOAT_EQ(a.m[2][0], 5.0f);

    // From the top byte down the packed value holds alpha, red, green and blue.
    EXPECT_EQ(Color32_t(255, 128, 0, 255).mValue, 0xFFFF8000u);
    // Channels above 255 keep their low byte and are not clamped: 0x101 becomes 0x01 and 0x180
    // becomes 0x80. Without the cut their high bits would spill into the neighbouring channel.
    EXPECT_EQ(Color32_t(0x1FF, 0x101, 0x2AB, 0x180).mValue, 0x80FF01ABu);
    EXPECT_NEAR(DegToRad(180.0f), 3.14159265f, 1e-5f);
}

TEST(DrawRecords, RandomFloatStaysInItsHalfOpenRange)
{
    srand(11);
    for (int i = 0; i < 1000; ++i) {
        const float v = RandomFloat(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LT(v, 3.0f);
    }
    // Equal ends leave a half-open range with nothing in it; the call must still answer, with that
    // end value.
    EXPECT_FLOAT_EQ(RandomFloat(4.0f, 4.0f), 4.0f);
}

// ---- Pixels read back.

class ImageDrawTest : public GfxTest {
protected:
    // 20 x 10: the left half red, the right half green; the top row of the left half is blue.
    void SetUp() override
    {
        GfxTest::SetUp();
        // The two halves tell left from right and the blue row tells top from bottom, so one
        // picture serves both flips.
        SavePng("halves.png", 20, 10, [](int x, int y) {
            if (x < 10) return y == 0 ? 0xFF0000FFu : 0xFFFF0000u;
            return 0xFF00FF00u;
        });
        image.SetTexture("halves");
        ASSERT_TRUE(image.mTexture);
    }
    StaticImage image;
};

// At (10, 10) the picture covers x 10..29 and y 10..19. Unflipped, probe (12, 15) reads texel (2,
// 5), which is red; flipped in x it reads column 19 - 2 = 17, which is green. Flipped in y, the
// blue row moves from y 10 to y 19.
TEST_F(ImageDrawTest, FlipsMirrorTheImage)
{
    struct Case {
        int flags;
        int probeX, probeY;
        uint32_t color;
    };
    for (const Case& c :
         {Case{0, 12, 15, 0xFF0000}, Case{0, 12, 10, 0x0000FF}, Case{kDrawFlipX, 12, 15, 0x00FF00},
          Case{kDrawFlipX, 27, 10, 0x0000FF}, Case{kDrawFlipY, 12, 19, 0x0000FF}, Case{kDrawFlipY, 12, 10, 0xFF0000}}) {
        ClearScreen(0);
        image.SetPosition(10, 10);
        // Assigned, not or-ed in, so the flip of the case before does not stay on the shared
        // image.
        image.mDrawState.mFlags = c.flags;
        image.Draw(1.0f);
        EXPECT_TRUE(Near(ReadPixel(c.probeX, c.probeY), c.color))
            << "flags " << c.flags << " at " << c.probeX << "," << c.probeY << ": "
            << Hex(ReadPixel(c.probeX, c.probeY));
    }
}

// Unturned, the picture would cover x 40..59 and y 45..54; after the quarter turn it covers x
// 45..54 and y 40..59. The probes at y 43 and 57 fall in the red and green halves, clear of the
// blue row, which ends up along the right edge.
TEST_F(ImageDrawTest, CentredImageTurnsAboutItsPosition)
{
    image.SetPosition(50, 50, true);
    image.SetAngle(static_cast<float>(M_PI / 2));  // clockwise: the left half ends on top
    image.Draw(1.0f);
    EXPECT_TRUE(Near(ReadPixel(50, 43), 0xFF0000)) << Hex(ReadPixel(50, 43));
    EXPECT_TRUE(Near(ReadPixel(50, 57), 0x00FF00)) << Hex(ReadPixel(50, 57));
    EXPECT_EQ(ReadPixel(58, 50) & 0xFFFFFF, 0u);  // inside the unturned image, outside the turned one
    EXPECT_EQ(ReadPixel(42, 50) & 0xFFFFFF, 0u);
}

// At scale 2 the 100 x 50 picture is 200 x 100, and centring puts its corner at (200 - 100, 100 -
// 50). It covers x 100..299 and y 50..149, so the probes are its first and last pixels and those
// just outside.
TEST_F(ImageDrawTest, CentredScaledImageCoversTwiceItsSize)
{
    SaveSolidPng("big.png", 100, 50, 0xFFFFFFFF);
    StaticImage big;
    big.SetTexture("big");
    big.SetPosition(200, 100, true);
    big.SetScale(2.0f);
    big.Draw(1.0f);
    EXPECT_EQ(ReadPixel(100, 50) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(ReadPixel(299, 149) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(ReadPixel(99, 50) & 0xFFFFFF, 0u);
    EXPECT_EQ(ReadPixel(100, 49) & 0xFFFFFF, 0u);
    EXPECT_EQ(ReadPixel(300, 150) & 0xFFFFFF, 0u);
}

TEST_F(ImageDrawTest, SourceRectangleFrameTurnsAboutItsOwnMiddle)
{
    // The green half as a frame, centred at (60, 60) and turned a quarter: it stays a 10 x 10 square there.
    image.SetSourceRect(10, 0, 10, 10);
    // Given in texture pixels, not frame pixels: the frame starts at column 10, so its middle is
    // 10 + 5 = 15. With (5, 5) the frame would turn about a point outside itself.
    image.SetCustomCenter(15, 5);
    image.SetPosition(60, 60);
    image.SetAngle(static_cast<float>(M_PI / 2));
    image.Draw(1.0f);
    for (auto [x, y] : {std::pair{56, 56}, std::pair{63, 63}, std::pair{56, 63}, std::pair{63, 56}})
        EXPECT_TRUE(Near(ReadPixel(x, y), 0x00FF00)) << x << "," << y << ": " << Hex(ReadPixel(x, y));
    EXPECT_EQ(ReadPixel(54, 60) & 0xFFFFFF, 0u);
    EXPECT_EQ(ReadPixel(66, 60) & 0xFFFFFF, 0u);
}

struct BlendCase {
    const char* name;
    int mode;
    // The colour of (200, 100, 0) at half alpha over grey 0x80, that is 128.
    uint32_t expect;
};

class BlendTest : public GfxTest, public ::testing::WithParamInterface<BlendCase> {};

// Red, worked through: blend gives 200 * 0.5 + 128 * 0.5 = 164 (0xA4), add gives 128 + 200 * 0.5 =
// 228 (0xE4), mod gives 200 * 128 / 255 = 100 (0x64) and takes no account of the alpha. None
// writes the colour as it is. The tolerance of 3 absorbs rounding.
TEST_P(BlendTest, ModesMixWithTheBackground)
{
    const BlendCase& c = GetParam();
    SaveSolidPng("c.png", 8, 8, 0xFFC86400);  // (200, 100, 0)
    TexturePtr texture = GetTexture("c");
    ClearScreen(0x808080);
    DrawState_t state(0, 0, 0.5f, 1.0f, 0);
    state.mBlendMode = c.mode;
    texture->Draw(state);
    EXPECT_TRUE(Near(ReadPixel(4, 4), c.expect, 3)) << c.name << ": " << Hex(ReadPixel(4, 4));
}

// An unlisted mode such as 7 must behave like none, replacing the background, and not keep the
// mode of an earlier draw.
INSTANTIATE_TEST_SUITE_P(Modes, BlendTest,
                         ::testing::Values(BlendCase{"none", 0, 0xC86400}, BlendCase{"blend", 1, 0xA47240},
                                           BlendCase{"add", 2, 0xE4B280}, BlendCase{"mod", 3, 0x643200},
                                           BlendCase{"unknown_is_none", 7, 0xC86400}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageDrawTest, AlphaZeroDrawsNothingAndValuesAboveOneClamp)
{
    SaveSolidPng("white.png", 8, 8, 0xFFFFFFFF);
    TexturePtr white = GetTexture("white");
    ClearScreen(0x202020);
    DrawState_t invisible(0, 0, 0.0f, 1.0f, 0);
    white->Draw(invisible);
    EXPECT_TRUE(Near(ReadPixel(2, 2), 0x202020)) << Hex(ReadPixel(2, 2));

    // Alpha 3 counts as 1. Of the colour factors, 2 counts as 1, 0.5 gives 127 (0x7F) and -1
    // counts as 0, hence 0xFF7F00.
    DrawState_t loud(0, 0, 3.0f, 1.0f, 0);
    loud.mColor = {2.0f, 0.5f, -1.0f, 1.0f};
    white->Draw(loud);
    EXPECT_TRUE(Near(ReadPixel(2, 2), 0xFF7F00)) << Hex(ReadPixel(2, 2));

    // Drawn at (20, 20), clear of the white square in the corner. Image and parent alpha multiply,
    // so a zero on either side must leave the background exactly as it was.
    image.SetPosition(20, 20);
    image.mAlpha = 0.0f;
    image.Draw(1.0f);
    image.mAlpha = 1.0f;
    image.Draw(0.0f);  // the parent's alpha counts too
    EXPECT_EQ(ReadPixel(25, 25) & 0xFFFFFF, 0x202020u);
}

TEST_F(ImageDrawTest, TrianglesDrawWithTheStatesModulation)
{
    TexturePtr texture = image.GetTexture();
    // The green half of the texture over a 40 x 40 square.
    const SDL_Color white{255, 255, 255, 255};
    // Each vertex holds a place in pixels, a colour and a texture coordinate from 0 to 1; u from
    // 0.5 to 1 selects the green half. White vertices leave the texture's colour unchanged.
    const SDL_Vertex quad[6] = {{{0, 0}, white, {0.5f, 0}}, {{40, 0}, white, {1, 0}},  {{40, 40}, white, {1, 1}},
                                {{0, 0}, white, {0.5f, 0}}, {{40, 40}, white, {1, 1}}, {{0, 40}, white, {0.5f, 1}}};
    DrawState_t state(0, 0, 0.5f, 1.0f, 0);
    texture->DrawTriangles(quad, 6, state);
    // Half of 255 over black is 0x80. The probe lies on the diagonal the two triangles share, so a
    // pixel blended by both would come out near 0xBF instead.
    EXPECT_TRUE(Near(ReadPixel(20, 20), 0x008000, 3)) << Hex(ReadPixel(20, 20));
}

// ---- Sizes and hit tests.

TEST_F(ImageDrawTest, SizeComesFromTheSourceRectangleOrTheTexture)
{
    EXPECT_EQ(image.GetWidth(), 20);
    EXPECT_EQ(image.GetHeight(), 10);
    // Sizes are cut to whole pixels, not rounded: 7.9 gives 7.
    image.SetSourceRect(0, 0, 7.9f, 3);
    EXPECT_EQ(image.GetWidth(), 7);
    EXPECT_EQ(image.GetHeight(), 3);
    // Without a texture the image has no size, is never hit, and drawing it must pass quietly.
    StaticImage empty;
    EXPECT_EQ(empty.GetWidth(), 0);
    EXPECT_FALSE(empty.HitTest(0, 0));
    empty.Draw(1.0f);
}

TEST_F(ImageDrawTest, HitTestUsesTheMaskThresholdAndScale)
{
    SavePng("alphas.png", 4, 1, [](int x, int) { return (uint32_t(62 + x) << 24) | 0xFFFFFF; });  // 62..65
    StaticImage alphas;
    alphas.SetTexture("alphas");
    // A point is hit when its alpha is at least 63: column 0 has 62 and misses, column 1 has 63
    // and hits. IsOpaqueAt takes its own threshold, also inclusive, and answers false for columns
    // outside the picture.
    EXPECT_FALSE(alphas.HitTest(0, 0));
    EXPECT_TRUE(alphas.HitTest(1, 0));  // exactly 63
    EXPECT_FALSE(alphas.IsOpaqueAt(4, 0, 0));
    EXPECT_FALSE(alphas.IsOpaqueAt(-1, 0, 0));
    EXPECT_TRUE(alphas.IsOpaqueAt(3, 0, 65));
    // The point is divided by the scale to find the texel: x 1 gives 0 and x 7 gives 3, while y 1
    // still falls in the single row.
    alphas.SetScale(2.0f);
    EXPECT_FALSE(alphas.HitTest(1, 0));  // texel 0
    EXPECT_TRUE(alphas.HitTest(7, 1));   // texel 3
    // No texel can be found by dividing by zero, so an image scaled to nothing is simply missed.
    alphas.SetScale(0.0f);
    EXPECT_FALSE(alphas.HitTest(1, 0));
}

// An L-shaped mask, centred, turned 30 degrees and scaled: every point that is clearly inside or
// clearly outside the drawn picture must hit-test the same way.
TEST_F(ImageDrawTest, TurnedCentredImageIsHitWhereItIsDrawn)
{
    // The L has no symmetry that a wrong turning direction or a mirrored mask could hide behind.
    SavePng("ell.png", 24, 16, [](int x, int y) { return (x < 8 || y >= 10) ? 0xFFFFFFFFu : 0x00000000u; });
    StaticImage ell;
    ell.SetTexture("ell");
    ell.SetCustomCenter(12, 8);
    ell.SetPosition(100, 80, true);
    ell.SetAngle(DegToRad(30));
    ell.SetScale(1.5f);
    // GetX answers the position that was set, the centre, not the left edge.
    EXPECT_FLOAT_EQ(ell.GetX(), 100.0f);
    ell.Draw(1.0f);
    int checked = 0, hits = 0;
    // The turned picture reaches at most sqrt(18 * 18 + 12 * 12), about 21.6 pixels, from (100,
    // 80), so this window holds all of it with a margin of background.
    for (int y = 50; y < 110; ++y)
        for (int x = 70; x < 130; ++x) {
            // A point counts only if the 5 x 5 pixels around it are all drawn or all empty. Along
            // an edge, the rasteriser and the hit test may round to different sides.
            bool uniform = true;
            const bool drawn = (ReadPixel(x, y) & 0xFFFFFF) != 0;
            for (int dy = -2; dy <= 2 && uniform; ++dy)
                for (int dx = -2; dx <= 2 && uniform; ++dx)
                    uniform = ((ReadPixel(x + dx, y + dy) & 0xFFFFFF) != 0) == drawn;
            if (!uniform) continue;
            ++checked;
            hits += drawn;
            EXPECT_EQ(ell.HitTest(x, y), drawn) << "at " << x << "," << y;
        }
    // Floors on both counts, so the comparison cannot pass because nothing was drawn or nearly
    // every point was skipped.
    EXPECT_GT(checked, 1000);
    EXPECT_GT(hits, 100);
}

// Locks a departure: a centred frame answered its centre moved by half the frame's width, so a
// turned one was hit a whole width to the right of where it is drawn.
TEST_F(ImageDrawTest, CentredFrameAnswersItsCentreAndIsHitWhereItIsDrawn)
{
    // The texture is wider than the frame and transparent beyond it, so a hit test that took the
    // whole texture for the frame would miss where the frame is drawn.
    SavePng("frames.png", 20, 10, [](int x, int) { return x < 10 ? 0xFFFFFFFFu : 0x00000000u; });
    StaticImage frame;
    frame.SetTexture("frames");
    frame.SetSourceRect(0, 0, 10, 10);
    frame.SetCustomCenter(5, 5);
    frame.SetPosition(60, 60, true);
    frame.SetAngle(static_cast<float>(M_PI / 2));
    EXPECT_FLOAT_EQ(frame.GetX(), 60.0f);
    EXPECT_FLOAT_EQ(frame.GetY(), 60.0f);
    frame.Draw(1.0f);
    int hits = 0, misses = 0;
    for (int y = 45; y < 76; ++y)
        for (int x = 45; x < 76; ++x) {
            const bool drawn = (ReadPixel(x, y) & 0xFFFFFF) != 0;
            bool uniform = true;
            for (int dy = -2; dy <= 2 && uniform; ++dy)
                for (int dx = -2; dx <= 2 && uniform; ++dx)
                    uniform = ((ReadPixel(x + dx, y + dy) & 0xFFFFFF) != 0) == drawn;
            if (!uniform) continue;
            (drawn ? hits : misses) += 1;
            EXPECT_EQ(frame.HitTest(x, y), drawn) << "at " << x << "," << y;
        }
    // The frame covers 10 x 10 pixels, of which those at least two from an edge, 6 x 6 = 36, can
    // count as hits.
    EXPECT_GT(hits, 30);
    EXPECT_GT(misses, 400);
}

// Scene files can place an image anywhere a float reaches; far outside the int range it is simply
// not under the pointer (the sanitizer build fails on any conversion that overflows on the way).
TEST_F(ImageDrawTest, TurnedImageFarOutsideTheIntRangeIsMissed)
{
    SavePng("solid.png", 8, 8, [](int, int) { return 0xFFFFFFFFu; });
    StaticImage far;
    far.SetTexture("solid");
    far.SetCustomCenter(4, 4);
    // A turn mixes the axes, so a huge distance along one of them reaches both texture
    // coordinates.
    far.SetAngle(DegToRad(30));
    // 3.0e9 lies just past the largest 32-bit int, about 2.147e9; the other two are far beyond it
    // on either side. Each is tried on one axis with the other at 0.
    for (float at : {5.3e35f, -5.3e35f, 3.0e9f})
        for (bool x : {true, false}) {
            far.SetPosition(x ? at : 0.0f, x ? 0.0f : at, true);
            EXPECT_FALSE(far.HitTest(0, 0)) << at << (x ? " across" : " down");
        }
}

// ---- AlphaStaticImage.

// ---- Local frames: the board and the rooms draw scaled or shifted, then go back to the screen's.

struct LocalFrameCase {
    const char* name;
    int outputW, outputH;  // the window's output, scaled from the 1366 x 768 layout
    float x, y, scale;     // the local frame
};

using LocalFrameTest = OutputSizedTest<GfxTest, LocalFrameCase>;

// Back from a local frame the whole output is drawn again, to its last column and row.
TEST_P(LocalFrameTest, TheScreenIsWholeAgainAfterIt)
{
    const LocalFrameCase& c = GetParam();
    ScaleToTheOutput();
    SDL_Renderer* renderer = gRenderer->renderer;
    for (int frame = 0; frame < 3; ++frame) {  // one frame after another must not narrow it further
        SetRenderOffsetScale(c.x, c.y, c.scale, c.scale);
        gRenderer->FillRect({0, 0, 10, 10}, 1.0f, 0.0f, 0.0f, 1.0f);
        ResetRenderOffsetScale();
    }
    // Covers the whole layout in white. Any offset, clip or scale left over from the local frame
    // would leave part of the last column or row without it.
    gRenderer->FillRect({0, 0, 1366, 768}, 1.0f, 1.0f, 1.0f, 1.0f);
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    EXPECT_EQ(CountUnpaintedEdgePixels(ReadFrame(), [](uint32_t rgb) { return rgb != 0xFFFFFFu; }), 0)
        << "pixels of the last column and row left unpainted";
}

// Inside the frame, drawing starts at its origin, in output pixels as the screen's scale puts it.
TEST_P(LocalFrameTest, DrawsFromItsOrigin)
{
    const LocalFrameCase& c = GetParam();
    ScaleToTheOutput();
    SDL_Renderer* renderer = gRenderer->renderer;
    SetRenderOffsetScale(c.x, c.y, c.scale, c.scale);
    gRenderer->FillRect({0, 0, 20, 20}, 1.0f, 0.0f, 0.0f, 1.0f);
    ResetRenderOffsetScale();
    // From here coordinates are output pixels, not layout units.
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    // The origin is scaled and then cut down to a whole pixel: in the case shifted by 40 at 1024
    // wide, 40 * 1024 / 1366 = 29.98 gives 29.
    const int left = static_cast<int>(std::floor(c.x * gScaleX)), top = static_cast<int>(std::floor(c.y * gScaleY));
    EXPECT_EQ(ReadPixel(left, top) & 0xFFFFFF, 0xFF0000u) << "at the origin (" << left << ", " << top << ")";
    // A frame starting at 0, as in both zoomed cases, has no pixel beside it to read.
    if (left > 0) {
        EXPECT_EQ(ReadPixel(left - 1, top) & 0xFFFFFF, 0u) << "left of it";
    }
    if (top > 0) {
        EXPECT_EQ(ReadPixel(left, top - 1) & 0xFFFFFF, 0u) << "above it";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalFrameTest,
                         ::testing::Values(LocalFrameCase{"full screen 1024x768 zoomed", 1024, 768, 0.0f, 0.0f, 1.7f},
                                           LocalFrameCase{"full screen 1920x1080 zoomed", 1920, 1080, 0.0f, 0.0f, 3.0f},
                                           LocalFrameCase{"1024x600 shifted", 1024, 600, 40.0f, 30.0f, 1.0f},
                                           LocalFrameCase{"1920x1080 shifted", 1920, 1080, 41.0f, 7.0f, 1.0f},
                                           LocalFrameCase{"the layout size", 1366, 768, 12.0f, 5.0f, 2.0f}),
                         [](const auto& info) { return CaseName(info.param.name); });

// Counts the ends of delays and keeps the value passed at each fade end. Returning true from
// OnFadeEnded asks the image to stop, which happens once stopAfter ends, the current one included,
// have been recorded; the default of 1000 is out of reach for these tests.
class FadeListener : public AlphaStaticImageListener {
public:
    void OnDelayEnded() override { ++delays; }
    bool OnFadeEnded(float value) override
    {
        ends.push_back(value);
        return static_cast<int>(ends.size()) >= stopAfter;
    }
    int delays = 0;
    std::vector<float> ends;
    int stopAfter = 1000;
};

// A new image counts as finished, and a fade with nowhere to go sets its alpha and is finished
// without any Update.
TEST(AlphaStaticImageTest, EqualEndsFinishAtOnce)
{
    AlphaStaticImage image;
    EXPECT_TRUE(image.IsFinished());
    image.StartFade(1, 1, 0.5f);
    EXPECT_TRUE(image.IsFinished());
    EXPECT_FLOAT_EQ(image.mAlpha, 1.0f);
}

TEST(AlphaStaticImageTest, DelayHoldsTheFadeThenItRuns)
{
    AlphaStaticImage image;
    FadeListener listener;
    image.mListener = &listener;
    image.mDelay = 0.5f;
    image.StartFade(0, 1, 1.0f);
    EXPECT_FALSE(image.Update(0.3f));
    EXPECT_EQ(listener.delays, 0);
    // The delay of 0.5 runs out during this step, since 0.3 + 0.3 = 0.6. The 0.1 left over is not
    // spent on the fade: alpha is still 0 and only moves with the next Update.
    EXPECT_FALSE(image.Update(0.3f));
    EXPECT_EQ(listener.delays, 1);
    EXPECT_FLOAT_EQ(image.mAlpha, 0.0f);
    EXPECT_FALSE(image.Update(0.5f));
    EXPECT_FLOAT_EQ(image.mAlpha, 0.5f);
    EXPECT_TRUE(image.Update(0.5f));
    EXPECT_FLOAT_EQ(image.mAlpha, 1.0f);
    EXPECT_TRUE(image.IsFinished());
    EXPECT_TRUE(listener.ends.empty());  // plain mode tells nothing at the end
}

// Without a listener nothing ends the bouncing, so Update keeps answering false. With one, each
// end reached is reported, and Update answers true at the third.
TEST(AlphaStaticImageTest, PingPongBouncesUntilTheListenerStopsIt)
{
    AlphaStaticImage image;
    image.mMode = AlphaStaticImage::kPingPong;
    image.StartFade(0.2f, 1.0f, 0.5f);
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(image.Update(0.1f));
        lowest = std::min(lowest, image.mAlpha);
        highest = std::max(highest, image.mAlpha);
    }
    // The extremes equal the two ends, so a step that would overshoot is held at the end before
    // the fade turns round.
    EXPECT_FLOAT_EQ(lowest, 0.2f);
    EXPECT_FLOAT_EQ(highest, 1.0f);

    FadeListener listener;
    listener.stopAfter = 3;
    // Attached while the image is already bouncing; ends reached before this are not counted.
    image.mListener = &listener;
    bool done = false;
    // The limit of 100 steps keeps a fade that never stops from hanging the test.
    for (int i = 0; i < 100 && !done; ++i) done = image.Update(0.1f);
    EXPECT_TRUE(done);
    EXPECT_EQ(listener.ends.size(), 3u);
    // Setting the alpha directly also drops the ping-pong mode, so the image stays at 0.4 instead
    // of starting to bounce again.
    image.SetAlpha(0.4f);
    EXPECT_EQ(image.mMode, AlphaStaticImage::kFade);
    EXPECT_TRUE(image.IsFinished());
    EXPECT_FLOAT_EQ(image.mAlpha, 0.4f);
}
