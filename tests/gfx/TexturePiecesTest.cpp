#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "FrameCapture.h"
#include "GfxTest.h"
#include "TestCaseName.h"
#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "gfx/StaticImage.h"
#include "gfx/TScaledPicture.h"
#include "gfx/TTexture.h"
#include "gfx/TTexturePieces.h"
#include "gfx/TextureCache.h"

#if VORLIN_XVFB
#include "TXvfbServer.h"
#endif

namespace {
constexpr int kFrameW = 420, kFrameH = 360;

// A frame like the board's: an opaque border with rounded, smoothed corners, a soft shadow inside it,
// a see-through middle with one small opaque badge and a faint glow, and a see-through margin.
uint32_t FramePixel(int x, int y)
{
    const float cx = std::clamp(static_cast<float>(x), 24.0f, kFrameW - 25.0f);
    const float cy = std::clamp(static_cast<float>(y), 24.0f, kFrameH - 25.0f);
    const float outside = std::hypot(x - cx, y - cy) - 20.0f;  // > 0 beyond the rounded outer edge
    const int inner = std::min({x - 26, y - 26, kFrameW - 27 - x, kFrameH - 27 - y});  // < 0 in the border
    const uint32_t wood = 0xB07030u + static_cast<uint32_t>((x * 7 + y * 3) % 40);
    if (outside >= 1.0f) return 0x00FFFFFFu;
    if (outside > 0.0f) return (static_cast<uint32_t>(255 * (1.0f - outside)) << 24) | wood;
    if (inner < 0) return 0xFF000000u | wood;
    if (inner < 6) return static_cast<uint32_t>(150 - inner * 25) << 24 | 0x302010u;
    if (x >= 140 && x < 160 && y >= 120 && y < 136) return 0xFF2060A0u;  // the badge
    if (x >= 60 && x < 70 && y >= 200 && y < 204) return 0x40FFFFFFu;
    return 0x00000000u;
}

std::vector<uint32_t> FramePixels()
{
    std::vector<uint32_t> pixels(kFrameW * kFrameH);
    for (int y = 0; y < kFrameH; ++y)
        for (int x = 0; x < kFrameW; ++x) pixels[y * kFrameW + x] = FramePixel(x, y);
    return pixels;
}

bool Inside(const SDL_Rect& r, int x, int y)
{
    return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
}

// Every visible pixel lies in a piece and no see-through pixel outside a piece's cell is taken in;
// opaque pieces hold only opaque pixels; the pieces that blend never overlap one another.
void ExpectPiecesCoverTheVisiblePixels(const TTexturePieces& pieces, const uint32_t* argb, int w, int h,
                                       const std::string& what)
{
    int uncovered = 0, blendedTwice = 0, fadedTwice = 0, notOpaque = 0;
    long coveredSeeThrough = 0, seeThrough = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t alpha = argb[y * w + x] >> 24;
            int opaque = 0, blended = 0, faded = 0;
            for (const SDL_Rect& r : pieces.GetOpaquePieces()) opaque += Inside(r, x, y);
            for (const SDL_Rect& r : pieces.GetBlendedPieces()) blended += Inside(r, x, y);
            for (const SDL_Rect& r : pieces.GetFadedPieces()) faded += Inside(r, x, y);
            if (alpha != 0 && (opaque + blended == 0 || faded == 0)) ++uncovered;
            blendedTwice += blended > 1;
            fadedTwice += faded > 1;
            notOpaque += opaque > 0 && alpha != 255;
            seeThrough += alpha == 0;
            coveredSeeThrough += alpha == 0 && faded > 0;
        }
    EXPECT_EQ(uncovered, 0) << what;
    EXPECT_EQ(blendedTwice, 0) << what;
    EXPECT_EQ(fadedTwice, 0) << what;
    EXPECT_EQ(notOpaque, 0) << what;
    // Only the see-through corners of the cells that bound visible pixels are taken in.
    EXPECT_LT(coveredSeeThrough * 20, seeThrough) << what;
}
}  // namespace

TEST(TexturePiecesCut, PiecesCoverExactlyTheVisiblePixels)
{
    const std::vector<uint32_t> pixels = FramePixels();
    auto pieces = TTexturePieces::Cut(pixels.data(), kFrameW, kFrameH, kFrameW);
    ASSERT_TRUE(pieces);
    ExpectPiecesCoverTheVisiblePixels(*pieces, pixels.data(), kFrameW, kFrameH, "the fixture frame");
    // The straight runs of the border are plain copies; the corners and the shadow blend.
    EXPECT_GE(pieces->GetOpaquePieces().size(), 4u);
    EXPECT_LE(pieces->GetOpaquePieces().size() + pieces->GetBlendedPieces().size(), 64u);
}

TEST(TexturePiecesCut, ShippedBoardFrameIsAFewPiecesAroundItsBorder)
{
    SDL_Surface* loaded = IMG_Load(VORLIN_SOURCE_DIR "/assets/textures/gui/gamescreen/boardframe.png");
    ASSERT_TRUE(loaded) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(argb);
    ASSERT_EQ(argb->pitch, argb->w * 4);
    const auto* pixels = static_cast<const uint32_t*>(argb->pixels);
    auto pieces = TTexturePieces::Cut(pixels, argb->w, argb->h, argb->w);
    ASSERT_TRUE(pieces);
    ExpectPiecesCoverTheVisiblePixels(*pieces, pixels, argb->w, argb->h, "boardframe");
    long blendedArea = 0;
    for (const SDL_Rect& r : pieces->GetBlendedPieces()) blendedArea += static_cast<long>(r.w) * r.h;
    EXPECT_LT(blendedArea * 5, static_cast<long>(argb->w) * argb->h) << "a fifth of the screen blended at most";
    EXPECT_LE(pieces->GetOpaquePieces().size() + pieces->GetBlendedPieces().size(), 64u);
    SDL_FreeSurface(argb);
}

TEST(TexturePiecesCut, SmallOrMostlyVisiblePicturesStayWhole)
{
    std::vector<uint32_t> small(100 * 100, 0u);
    small[0] = 0xFFFFFFFFu;
    EXPECT_FALSE(TTexturePieces::Cut(small.data(), 100, 100, 100)) << "below the size where cutting pays";
    std::vector<uint32_t> busy(300 * 300);
    for (int i = 0; i < 300 * 300; ++i) busy[i] = (i % 3 == 0) ? 0u : 0x80FFFFFFu;
    EXPECT_FALSE(TTexturePieces::Cut(busy.data(), 300, 300, 300)) << "visible pixels everywhere";
    EXPECT_FALSE(TTexturePieces::Cut(nullptr, 300, 300, 300));
}

// Where the cut stops: at three quarters of the picture to copy, or past 64 copies, wherever in the
// picture that shows (the cut gives up there and reads no further).
struct CutLimitCase {
    const char* name;
    std::function<uint32_t(int x, int y)> pixel;  // of a 512 x 512 picture
    bool cut;
};

class CutLimitTest : public ::testing::TestWithParam<CutLimitCase> {};

TEST_P(CutLimitTest, CutsOnlyWhatPays)
{
    const CutLimitCase& c = GetParam();
    constexpr int kSide = 512;
    std::vector<uint32_t> pixels(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) pixels[y * kSide + x] = c.pixel(x, y);
    auto pieces = TTexturePieces::Cut(pixels.data(), kSide, kSide, kSide);
    ASSERT_EQ(pieces != nullptr, c.cut) << c.name;
    if (pieces) ExpectPiecesCoverTheVisiblePixels(*pieces, pixels.data(), kSide, kSide, c.name);
}

// A dot in every other cell of the 8-pixel grid along a few rows: n dots make n copies.
uint32_t Dots(int x, int y, int count)
{
    const int cell = (y / 16) * 32 + x / 16;
    return x % 16 == 3 && y % 16 == 5 && cell < count ? 0xFFFFFFFFu : 0u;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutLimitTest,
    ::testing::Values(
        CutLimitCase{"a veil with a hole", [](int x, int y) { return x < 64 && y < 64 ? 0u : 0x80203040u; }, false},
        CutLimitCase{"a veil over more than its bottom three quarters",
                     [](int x, int y) { return y >= 120 || y == 0 ? 0x80203040u : 0u; }, false},
        CutLimitCase{"a veil over its bottom quarter", [](int, int y) { return y >= 384 ? 0x80203040u : 0u; }, true},
        CutLimitCase{"64 dots", [](int x, int y) { return Dots(x, y, 64); }, true},
        CutLimitCase{"65 dots", [](int x, int y) { return Dots(x, y, 65); }, false},
        CutLimitCase{"a hollow square in each cell",
                     [](int x, int y) {
                         const bool corner = (x % 8 == 0 || x % 8 == 7) && (y % 8 == 0 || y % 8 == 7);
                         return corner && x < 40 && y < 8 ? 0xFF808080u : 0u;
                     },
                     true}),
    [](const auto& info) { return CaseName(info.param.name); });

// --- Drawn as pieces, the same pixels as drawn whole ----------------------------------------------

struct PiecesDrawCase {
    const char* name;
    float x, y;
    float alpha;
    float scale = 1.0f;        // the image's own
    float renderScale = 1.0f;  // the renderer's, as for a window of another size
    Color_t tint{1.0f, 1.0f, 1.0f, 1.0f};
    float renderScaleY = 0.0f;  // when not the same as across
    SDL_Rect clip{0, 0, 0, 0};  // in output pixels, when set
    int viewportW = 0;          // in output pixels, when narrower than the window
};

class PiecesDrawBase : public GfxTest {
protected:
    int WindowWidth() const override { return 600; }
    int WindowHeight() const override { return 450; }
    void SetUp() override
    {
        GfxTest::SetUp();
        if (IsSkipped()) return;
        SavePng("frame.png", kFrameW, kFrameH, FramePixel);
    }
    // A background with detail, so that a blend shows against it.
    void DrawBackground()
    {
        ClearScreen(0x406080);
        for (int i = 0; i < 12; ++i)
            gRenderer->FillRect({i * 53, (i * 71) % 420, 80, 50}, 0.1f * (i % 10), 0.9f, 0.3f, 1.0f);
    }
    // The frame drawn by pieces looks as drawn whole, with either filter, at every draw; and pieces
    // stand in where this renderer lets them: every unscaled copy and, with smoothing, every scaled
    // one kept from its third frame on on the software renderer; only copies that land on whole
    // pixels unscaled on a graphics card's.
    void ExpectPiecesLookWhole(const PiecesDrawCase& c, bool softwareRenderer);
};

void PiecesDrawBase::ExpectPiecesLookWhole(const PiecesDrawCase& c, bool softwareRenderer)
{
    StaticImage image;
    image.SetTexture("frame");
    ASSERT_TRUE(image.GetTexture());
    ASSERT_TRUE(image.GetTexture()->GetPieces()) << "the fixture is cut";
    image.SetPosition(c.x, c.y, false);
    image.SetScale(c.scale);
    image.mAlpha = c.alpha;
    image.mDrawState.mColor = c.tint;
    const float renderScaleY = c.renderScaleY > 0.0f ? c.renderScaleY : c.renderScale;
    auto draw = [&](bool pieces) {
        TTexture::SetPlainCopies(pieces);
        SDL_Renderer* renderer = gRenderer->renderer;
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        TScaledPicture::PrepareFrame(renderer);  // a frame begins
        DrawBackground();
        // A viewport or clip set at scale 1 stays in output pixels, as the game's rounded viewport.
        const SDL_Rect viewport{0, 0, c.viewportW, WindowHeight()};
        if (c.viewportW > 0) SDL_RenderSetViewport(renderer, &viewport);
        if (c.clip.w > 0) SDL_RenderSetClipRect(renderer, &c.clip);
        SDL_RenderSetScale(renderer, c.renderScale, renderScaleY);
        image.Draw(1.0f);
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderSetViewport(renderer, nullptr);
        TTexture::SetPlainCopies(true);
        return ::ReadFrame(gRenderer->renderer);
    };
    const bool scaled = c.scale * c.renderScale != 1.0f || c.scale * renderScaleY != 1.0f;
    const bool onWholePixels =
        std::floor(c.x * c.renderScale) == c.x * c.renderScale && std::floor(c.y * renderScaleY) == c.y * renderScaleY;
    for (SDL_ScaleMode filter : {SDL_ScaleModeNearest, SDL_ScaleModeLinear}) {
        SDL_SetTextureScaleMode(image.GetTexture()->GetSdlTexture(), filter);
        const char* filterName = filter == SDL_ScaleModeLinear ? "linear" : "nearest";
        const Frame_t whole = draw(false);
        // Scaled, the copy is made before the frame after its second draw, when it has shown to stay
        // the same; without smoothing SDL's blend rounds its own way, and those draws stay whole.
        const bool inPieces = softwareRenderer ? !scaled || filter == SDL_ScaleModeLinear : !scaled && onWholePixels;
        // The software renderer's scaled copies are kept from a later draw on; a card's are never.
        for (int time = 1; time <= (softwareRenderer ? 3 : 1); ++time) {
            const uint64_t before = TTexturePieces::GetDrawCount();
            EXPECT_EQ(CountDifferentPixels(draw(true), whole), 0) << c.name << ", " << filterName << ", draw " << time;
            const bool expected = inPieces && (!scaled || time > 2);
            EXPECT_EQ(TTexturePieces::GetDrawCount(), before + (expected ? 1 : 0))
                << c.name << ", " << filterName << ", draw " << time;
        }
    }
}

const PiecesDrawCase kPiecesDrawCases[] = {
    {"at a whole position", 40.0f, 30.0f, 1.0f},
    {"between pixels", 40.6f, 30.3f, 1.0f},
    {"partly off the top left", -31.0f, -17.0f, 1.0f},
    {"between pixels off the top left", -31.5f, -17.25f, 1.0f},
    {"partly off the bottom right", 350.0f, 250.0f, 1.0f},
    {"fading", 40.0f, 30.0f, 0.55f},
    {"tinted", 40.0f, 30.0f, 1.0f, 1.0f, 1.0f, {0.9f, 0.6f, 0.3f, 1.0f}},
    {"tinted and fading", 40.0f, 30.0f, 0.3f, 1.0f, 1.0f, {0.5f, 1.0f, 0.8f, 1.0f}},
    {"scaled up", 10.0f, 5.0f, 1.0f, 1.5f},
    {"scaled down and fading", 10.3f, 5.0f, 0.7f, 0.7f},
    {"scaled down off the top left", -40.5f, -30.0f, 1.0f, 0.8f},
    {"in a smaller window", 40.0f, 30.0f, 1.0f, 1.0f, 0.75f},
    {"twice the size in a smaller window", 0.0f, 0.0f, 1.0f, 2.0f, 0.5f},
    {"tinted in a smaller window", 40.0f, 30.0f, 1.0f, 1.0f, 0.75f, {0.8f, 0.8f, 0.8f, 1.0f}},
    {"narrowed only", 0.0f, 0.0f, 1.0f, 1.0f, 0.749634f, {1.0f, 1.0f, 1.0f, 1.0f}, 1.0f},
    {"filling a narrower window", 0.0f, 0.0f, 1.0f, 1.428f, 0.749634f, {1.0f, 1.0f, 1.0f, 1.0f}, 1.0f},
    // SDL resamples a scaled copy that its viewport or clip cuts.
    {"cut by a narrower viewport",
     0.0f,
     0.0f,
     1.0f,
     1.428f,
     0.749634f,
     {1.0f, 1.0f, 1.0f, 1.0f},
     1.0f,
     {0, 0, 0, 0},
     420},
    {"scaled and clipped", 20.0f, 10.0f, 1.0f, 1.2f, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, {50, 40, 300, 200}},
    {"clipped", 20.0f, 10.0f, 1.0f, 1.0f, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, {50, 40, 300, 200}},
};

class PiecesDrawTest : public PiecesDrawBase, public ::testing::WithParamInterface<PiecesDrawCase> {};

TEST_P(PiecesDrawTest, LookTheSameAsTheWholeCopy)
{
    ExpectPiecesLookWhole(GetParam(), true);
}

// A picture whose scaled copy changes at every draw is drawn whole: keeping each would cost a copy
// of the screen a frame.
TEST_F(PiecesDrawTest, AScaleChangingAtEveryDrawIsNotKept)
{
    StaticImage image;
    image.SetTexture("frame");
    ASSERT_TRUE(image.GetTexture());
    SDL_SetTextureScaleMode(image.GetTexture()->GetSdlTexture(), SDL_ScaleModeLinear);
    const uint64_t before = TTexturePieces::GetDrawCount();
    const auto frame = [&] {
        TScaledPicture::PrepareFrame(gRenderer->renderer);
        image.Draw(1.0f);
    };
    for (int i = 0; i < 5; ++i) {
        image.SetScale(0.9f + 0.01f * i);
        frame();
    }
    EXPECT_EQ(TTexturePieces::GetDrawCount(), before);
    frame();  // the last scale, twice running: made before the next frame
    EXPECT_EQ(TTexturePieces::GetDrawCount(), before);
    frame();
    EXPECT_EQ(TTexturePieces::GetDrawCount(), before + 1);
    // Drawn again within a frame, as a kept layer's runs draw it, a copy is asked for once.
    image.SetScale(0.8f);
    for (int i = 0; i < 2; ++i) {
        TScaledPicture::PrepareFrame(gRenderer->renderer);
        image.Draw(1.0f);
        image.Draw(1.0f);
    }
    EXPECT_EQ(TTexturePieces::GetDrawCount(), before + 1) << "asked for in two frames, made before the third";
    frame();
    EXPECT_EQ(TTexturePieces::GetDrawCount(), before + 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, PiecesDrawTest, ::testing::ValuesIn(kPiecesDrawCases),
                         [](const auto& info) { return CaseName(info.param.name); });

#if VORLIN_XVFB
// The same draws on OpenGL, the renderer the game asks for first (Mesa's software GL, on an X server
// of the test's own), in one run: a graphics card filters a copy that lands between pixels, where
// the pieces, placed on whole pixels, would show another picture.
class PiecesDrawGlTest : public PiecesDrawBase {
protected:
    void ChooseVideo() override
    {
        mServer = std::make_unique<TXvfbServer>();
        if (!mServer->Start("640x480x24")) {
            if (TXvfbServer::IsRequired()) FAIL() << "Xvfb did not start, and CI must run this test";
            GTEST_SKIP() << "Xvfb cannot be run here";
        }
        setenv("DISPLAY", mServer->GetDisplay().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_RENDER_DRIVER", "opengl", 1);
    }
    void TearDown() override
    {
        PiecesDrawBase::TearDown();  // the window goes before its server
        mServer.reset();
    }
    std::unique_ptr<TXvfbServer> mServer;
};

TEST_F(PiecesDrawGlTest, LookTheSameAsTheWholeCopy)
{
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(gRenderer->renderer, &info), 0);
    ASSERT_STREQ(info.name, "opengl");
    // Scaled, a card's copies are never drawn by pieces (TScaledPicture): the unscaled ones tell.
    for (const PiecesDrawCase& c : kPiecesDrawCases)
        if (c.scale * c.renderScale == 1.0f && (c.renderScaleY == 0.0f || c.scale * c.renderScaleY == 1.0f))
            ExpectPiecesLookWhole(c, false);
}
#endif

// --- Scaled copies kept at the size they show --------------------------------------------------

// Pictures of every kind drawn scaled, again and again, as a screen in a window of another size
// draws them: each kept copy looks as the scaled copy it stands in for.
struct ScaledCopyCase {
    const char* name;
    const char* picture;  // "opaque" 300 x 200, "sheet" four 120 x 90 frames of soft rounded cards
    float x, y, scale;    // the image's place and scale
    float renderScale;    // the renderer's
    int frame = -1;       // of the sheet, drawn by its source rectangle
    float alpha = 1.0f;
    SDL_Rect clip{0, 0, 0, 0};  // in output pixels, when set
    float tint = 1.0f;          // the red and green of its colour modulation
};

class ScaledCopyTest : public PiecesDrawBase, public ::testing::WithParamInterface<ScaledCopyCase> {
protected:
    void SetUp() override
    {
        PiecesDrawBase::SetUp();
        SavePng("opaque.png", 300, 200, [](int x, int y) {
            return 0xFF000000u | static_cast<uint32_t>((x * 5) & 0xFF) << 16 |
                   static_cast<uint32_t>((y * 3) & 0xFF) << 8 | static_cast<uint32_t>((x ^ y) & 0xFF);
        });
        SavePng("sheet.png", 480, 90, [](int x, int y) {
            const int fx = x % 120;
            const float dx = std::max(std::abs(fx - 59.5f) - 48.0f, 0.0f),
                        dy = std::max(std::abs(y - 44.5f) - 33.0f, 0.0f);
            const float edge = 10.0f - std::hypot(dx, dy);  // soft rounded corners
            const uint32_t alpha = edge >= 1.0f ? 255u : edge > 0.0f ? static_cast<uint32_t>(255 * edge) : 0u;
            return alpha << 24 | static_cast<uint32_t>(x / 120 * 60) << 16 | static_cast<uint32_t>(fx * 2) << 8 | 0x40u;
        });
    }
};

TEST_P(ScaledCopyTest, LooksAsTheScaledCopy)
{
    const ScaledCopyCase& c = GetParam();
    StaticImage image;
    image.SetTexture(c.picture);
    ASSERT_TRUE(image.GetTexture());
    SDL_SetTextureScaleMode(image.GetTexture()->GetSdlTexture(), SDL_ScaleModeLinear);
    image.SetPosition(c.x, c.y, false);
    image.SetScale(c.scale);
    image.mAlpha = c.alpha;
    image.mDrawState.mColor.r = image.mDrawState.mColor.g = c.tint;
    if (c.frame >= 0) image.SetSourceRect(120.0f * static_cast<float>(c.frame), 0.0f, 120.0f, 90.0f);
    auto draw = [&](bool kept) {
        TTexture::SetPlainCopies(kept);
        SDL_Renderer* renderer = gRenderer->renderer;
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        TScaledPicture::PrepareFrame(renderer);  // a frame begins
        DrawBackground();
        if (c.clip.w > 0) SDL_RenderSetClipRect(renderer, &c.clip);
        SDL_RenderSetScale(renderer, c.renderScale, c.renderScale);
        image.Draw(1.0f);
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        SDL_RenderSetClipRect(renderer, nullptr);
        TTexture::SetPlainCopies(true);
        return ::ReadFrame(gRenderer->renderer);
    };
    const Frame_t whole = draw(false);
    for (int time = 1; time <= 3; ++time) {
        const uint64_t before = TTexturePieces::GetDrawCount();
        EXPECT_EQ(CountDifferentPixels(draw(true), whole), 0) << c.name << ", draw " << time;
        EXPECT_EQ(TTexturePieces::GetDrawCount(), before + (time > 2 ? 1 : 0)) << c.name << ", draw " << time;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScaledCopyTest,
    ::testing::Values(
        ScaledCopyCase{"opaque in a smaller window", "opaque", 20.0f, 10.0f, 1.0f, 0.749634f},
        ScaledCopyCase{"opaque in a larger window", "opaque", 0.0f, 0.0f, 1.0f, 1.405564f},
        ScaledCopyCase{"opaque scaled between pixels and fading", "opaque", 30.3f, 12.6f, 1.3f, 1.0f, -1, 0.6f},
        ScaledCopyCase{"opaque off the top left", "opaque", -41.5f, -23.0f, 1.0f, 1.4f},
        ScaledCopyCase{"opaque clipped", "opaque", 10.0f, 10.0f, 1.0f, 1.2f, -1, 1.0f, {60, 50, 200, 120}},
        ScaledCopyCase{"a frame of a sheet", "sheet", 40.0f, 30.0f, 1.0f, 0.749634f, 2},
        ScaledCopyCase{"a frame of a sheet enlarged and fading", "sheet", 15.5f, 8.25f, 2.0f, 1.0f, 1, 0.5f},
        // The copies in the window's format are not modulated: a tinted draw does without them.
        ScaledCopyCase{"opaque tinted", "opaque", 20.0f, 10.0f, 1.0f, 0.749634f, -1, 1.0f, {}, 0.6f},
        ScaledCopyCase{"a frame of a sheet tinted", "sheet", 40.0f, 30.0f, 1.0f, 0.749634f, 2, 1.0f, {}, 0.6f}),
    [](const auto& info) { return CaseName(info.param.name); });

// Buttons that share one picture are each kept; a picture drawn in more places a frame than are
// kept (the letters of a font) is drawn straight, as is a copy too small to pay and a blank
// texture whose owner does not tell of its changes.
TEST_F(ScaledCopyTest, WhatIsKeptAndWhatIsNot)
{
    StaticImage image;
    image.SetTexture("sheet");
    ASSERT_TRUE(image.GetTexture());
    SDL_SetTextureScaleMode(image.GetTexture()->GetSdlTexture(), SDL_ScaleModeLinear);
    SDL_RenderSetScale(gRenderer->renderer, 0.75f, 0.75f);
    auto drawAt = [&](int places, float scale) {
        TScaledPicture::PrepareFrame(gRenderer->renderer);  // a frame begins
        const uint64_t before = TTexturePieces::GetDrawCount();
        image.SetScale(scale);
        for (int i = 0; i < places; ++i) {
            image.SetPosition(static_cast<float>(i % 5) * 130.0f, static_cast<float>(i / 5) * 100.0f, false);
            image.Draw(1.0f);
        }
        return TTexturePieces::GetDrawCount() - before;
    };
    for (int frame = 0; frame < 4; ++frame)
        EXPECT_EQ(drawAt(3, 1.0f), frame < 2 ? 0u : 3u) << "three buttons, frame " << frame;
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(drawAt(static_cast<int>(TScaledPicture::kMaxKept) + 1, 1.1f), 0u) << "letters, frame " << frame;
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(drawAt(1, 0.2f), 0u) << "a small copy, frame " << frame;

    StaticImage blank;
    blank.mTexture = CreateTexture(300, 200, SDL_TEXTUREACCESS_TARGET);
    ASSERT_TRUE(blank.GetTexture());
    SDL_Texture* target = blank.GetTexture()->GetSdlTexture();
    SDL_SetTextureScaleMode(target, SDL_ScaleModeLinear);
    SDL_SetRenderTarget(gRenderer->renderer, target);
    SDL_SetRenderDrawColor(gRenderer->renderer, 200, 40, 60, 255);
    SDL_RenderClear(gRenderer->renderer);
    SDL_SetRenderTarget(gRenderer->renderer, nullptr);
    auto drawBlank = [&] {
        TScaledPicture::PrepareFrame(gRenderer->renderer);
        const uint64_t before = TTexturePieces::GetDrawCount();
        blank.Draw(1.0f);
        return TTexturePieces::GetDrawCount() - before;
    };
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(drawBlank(), 0u) << "a blank texture, frame " << frame;
    blank.GetTexture()->TellOfEveryChange();
    drawBlank();
    drawBlank();
    EXPECT_EQ(drawBlank(), 1u) << "kept once its owner tells of its changes";
    SDL_RenderSetScale(gRenderer->renderer, 1.0f, 1.0f);
}

// A blank texture drawn into anew shows what it holds now, not what was kept of it.
TEST_F(ScaledCopyTest, ABlankTextureChangedIsDrawnAsItIsNow)
{
    StaticImage blank;
    blank.mTexture = CreateTexture(300, 200, SDL_TEXTUREACCESS_TARGET);
    ASSERT_TRUE(blank.GetTexture());
    TTexture* texture = blank.GetTexture().Get();
    texture->TellOfEveryChange();
    SDL_SetTextureScaleMode(texture->GetSdlTexture(), SDL_ScaleModeLinear);
    SDL_Renderer* renderer = gRenderer->renderer;
    auto paint = [&](Uint8 red) {
        SDL_SetRenderTarget(renderer, texture->GetSdlTexture());
        SDL_SetRenderDrawColor(renderer, red, 40, 60, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderTarget(renderer, nullptr);
        texture->OnPixelsChanged();
    };
    auto drawn = [&] {
        TScaledPicture::PrepareFrame(renderer);  // a frame begins
        ClearScreen(0x000000);
        SDL_RenderSetScale(renderer, 0.75f, 0.75f);
        blank.Draw(1.0f);
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        return Red(ReadPixel(100, 70));
    };
    paint(200);
    for (int frame = 0; frame < 4; ++frame) EXPECT_EQ(drawn(), 200) << "frame " << frame;
    paint(90);
    for (int frame = 0; frame < 4; ++frame) EXPECT_EQ(drawn(), 90) << "frame " << frame << " after the change";
}

// The see-through middle is never copied: what a later write put there stays unseen, while the
// whole copy shows it.
class PiecesSkipTest : public GfxTest {};

TEST_F(PiecesSkipTest, TheSeeThroughMiddleIsNeverCopied)
{
    SavePng("frame.png", kFrameW, kFrameH, FramePixel);
    StaticImage image;
    image.SetTexture("frame");
    ASSERT_TRUE(image.GetTexture() && image.GetTexture()->GetPieces());
    std::vector<uint32_t> white(20 * 20, 0xFFFFFFFFu);
    const SDL_Rect middle{90, 60, 20, 20};
    SDL_UpdateTexture(image.GetTexture()->GetSdlTexture(), &middle, white.data(), 20 * 4);
    image.SetPosition(0.0f, 0.0f, false);
    for (bool pieces : {true, false}) {
        TTexture::SetPlainCopies(pieces);
        ClearScreen(0x000000);
        image.Draw(1.0f);
        TTexture::SetPlainCopies(true);
        EXPECT_EQ(ReadPixel(100, 70) & 0xFFFFFF, pieces ? 0u : 0xFFFFFFu) << (pieces ? "pieces" : "whole");
        EXPECT_EQ(ReadPixel(150, 128) & 0xFFFFFF, 0x2060A0u) << "the badge in the middle is drawn";
    }
}
