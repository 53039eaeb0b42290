// A kept layer on the software renderer, at the scale of a full-screen 1366 x 768 layout on a
// smaller display: frame after frame, the window drawn from the layer looks as the same draws drawn
// straight, while parts of it change and the layer is patched where they do.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "FrameCapture.h"
#include "GfxTest.h"
#include "TestCaseName.h"
#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "app/TDrawBlendScope.h"
#include "app/TDrawColorScope.h"
#include "app/TRenderScaleScope.h"
#include "app/TRenderTargetScope.h"
#include "gfx/DrawState.h"
#include "gfx/StaticImage.h"
#include "gfx/TClipScope.h"
#include "gfx/TKeptLayer.h"
#include "gfx/TLayerDraws.h"
#include "gfx/TScaledPicture.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"

namespace {
constexpr float kRenderScale = 0.749634f;  // 1024 / 1366
constexpr uint32_t kClearColour = 0x203040;

class KeptLayerTest : public GfxTest {
protected:
    int WindowWidth() const override { return 600; }
    int WindowHeight() const override { return 450; }
    void SetUp() override
    {
        GfxTest::SetUp();
        if (IsSkipped()) return;
        SavePng("ground.png", 800, 600, [](int x, int y) {
            return 0xFF000000u | static_cast<uint32_t>((x * 3) & 0xFF) << 16 |
                   static_cast<uint32_t>((y * 5) & 0xFF) << 8 | static_cast<uint32_t>((x ^ y) & 0xFF);
        });
        // Soft edges, so that where a cut falls through it shows in the blend.
        SavePng("sprite.png", 120, 90, [](int x, int y) {
            const float dx = std::max(std::abs(x - 59.5f) - 45.0f, 0.0f),
                        dy = std::max(std::abs(y - 44.5f) - 30.0f, 0.0f);
            const float edge = 14.0f - std::hypot(dx, dy);
            const uint32_t alpha = edge >= 1.0f ? 200u : edge > 0.0f ? static_cast<uint32_t>(200 * edge) : 0u;
            return alpha << 24 | static_cast<uint32_t>(x * 2) << 16 | static_cast<uint32_t>(y * 2) << 8 | 0x80u;
        });
        // Fine detail, so that a copy sampled anew where a cut falls shows it.
        SavePng("small.png", 80, 80, [](int x, int y) { return (x + y) % 2 ? 0xE0F0F0F0u : 0xC0102030u; });
        for (StaticImage* image : {&mGround, &mMoving, &mClipped, &mSmall, &mCreeping}) {
            image->SetTexture(image == &mGround ? "ground" : image == &mSmall ? "small" : "sprite");
            ASSERT_TRUE(image->GetTexture());
            SDL_SetTextureScaleMode(image->GetTexture()->GetSdlTexture(), SDL_ScaleModeLinear);
        }
        mGround.SetScale(1366.0f / 800.0f);
        mSmall.SetPosition(330.0f, 230.0f, false);  // too small to keep scaled: a cut would change it
        mClipped.SetPosition(300.0f, 150.0f, false);
        mCreeping.SetScale(0.8f);
    }

    // The scene at frame t: a ground that never changes, a sprite sliding between pixels over a
    // small picture and into a clipped one that changes its look once, one creeping by a fraction of
    // a pixel a frame, and a fill changing colour.
    void DrawScene(int t)
    {
        mGround.Draw(1.0f);
        mSmall.Draw(1.0f);
        mMoving.SetPosition(230.0f + 2.37f * static_cast<float>(t), 170.0f + 0.6f * static_cast<float>(t), false);
        mMoving.Draw(1.0f);
        mCreeping.SetPosition(60.0f + 0.3f * static_cast<float>(t), 300.0f, false);
        mCreeping.Draw(1.0f);
        {
            const TClipScope clip(gRenderer->renderer, {320, 160, 100, 60});
            mClipped.mAlpha = t < 4 ? 1.0f : 0.5f;
            mClipped.Draw(1.0f);
        }
        FillRect({40, 40, 90, 60}, {0.2f, t % 3 == 0 ? 0.9f : 0.4f, 0.1f, 0.7f});
    }
    Frame_t DrawFrame(int t, TKeptLayer* layer)
    {
        SDL_Renderer* renderer = gRenderer->renderer;
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        TScaledPicture::PrepareFrame(renderer);  // a frame begins
        ClearScreen(kClearColour);
        SDL_RenderSetScale(renderer, kRenderScale, kRenderScale);
        const auto draw = [&] { DrawScene(t); };
        if (layer)
            layer->Draw(draw);
        else
            draw();
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        return ::ReadFrame(renderer);
    }

    StaticImage mGround, mMoving, mClipped, mSmall, mCreeping;
};

TEST_F(KeptLayerTest, APatchedLayerLooksAsItsDrawsDrawnStraight)
{
    TKeptLayer layer;
    const uint64_t patchesBefore = TKeptLayer::GetPatchCount();
    const uint64_t copiesBefore = TKeptLayer::GetCopyCount();
    for (int t = 0; t < 12; ++t) {
        const Frame_t kept = DrawFrame(t, &layer);
        const Frame_t straight = DrawFrame(t, nullptr);
        EXPECT_EQ(CountDifferentPixels(kept, straight), 0) << "frame " << t;
    }
    EXPECT_GT(TKeptLayer::GetCopyCount() - copiesBefore, 8u) << "the frames came from the layer";
    EXPECT_GT(TKeptLayer::GetPatchCount() - patchesBefore, 8u) << "patched where the scene changed";
}

// The frame loop owes the window's clear to the frame's first draw: a layer whose copy writes every
// pixel of the window waives it, and one that covers less, or is drawn straight, makes it first, so
// that nothing of the frame before shows through.
TEST_F(KeptLayerTest, TheFrameClearIsWaivedOnlyWhereTheLayerWritesEveryPixel)
{
    struct Case {
        const char* name;
        std::function<void(int)> draw;
        bool kept;
    };
    const auto fill = [](int t) { FillRect({40, 40, 90, 60}, {0.2f, t % 3 == 0 ? 0.9f : 0.4f, 0.1f, 1.0f}); };
    const Case cases[] = {
        {"the whole window", [this](int t) { DrawScene(t); }, true},
        // Kept where it covers the window from its left edge, the rest of the window left to the clear.
        {"its left half",
         [&](int t) {
             FillRect({0, 0, 683, 768}, {0.5f, 0.6f, 0.7f, 1.0f});
             fill(t);
         },
         true},
        {"drawn straight",
         [&](int t) {
             mSmall.Draw(1.0f);
             fill(t);
         },
         false},
    };
    SDL_Renderer* renderer = gRenderer->renderer;
    const auto frame = [&](const Case& c, int t, TKeptLayer* layer) {
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        TScaledPicture::PrepareFrame(renderer);  // a frame begins
        ClearScreen(0xFF00FF);                   // the frame before
        SDL_SetRenderDrawColor(renderer, kClearColour >> 16, (kClearColour >> 8) & 0xFF, kClearColour & 0xFF, 255);
        if (!layer) SDL_RenderClear(renderer);
        SDL_RenderSetScale(renderer, kRenderScale, kRenderScale);
        if (layer) {
            gRenderer->OweClear();
            layer->Draw([&] { c.draw(t); });
            gRenderer->SettleClear();
        } else {
            c.draw(t);
        }
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        return ::ReadFrame(renderer);
    };
    for (const Case& c : cases) {
        TKeptLayer layer;
        const uint64_t copiesBefore = TKeptLayer::GetCopyCount();
        for (int t = 0; t < 6; ++t)
            EXPECT_EQ(CountDifferentPixels(frame(c, t, &layer), frame(c, t, nullptr)), 0) << c.name << ", frame " << t;
        EXPECT_EQ(TKeptLayer::GetCopyCount() - copiesBefore > 3u, c.kept)
            << c.name << ": the frames came from the layer";
    }
}

// A patch hides itself from the draws: the clip they set and read back is their own.
TEST_F(KeptLayerTest, TheDrawsReadTheirOwnClipWhileTheLayerIsPatched)
{
    TKeptLayer layer;
    bool readOwn = true;
    SDL_Rect read{0, 0, 0, 0};
    bool clipped = false;
    const auto draw = [&](int t) {
        mGround.Draw(1.0f);
        mMoving.SetPosition(200.0f + 3.0f * static_cast<float>(t), 150.0f, false);
        mMoving.Draw(1.0f);
        const TClipScope clip(gRenderer->renderer, {100, 100, 200, 150});
        clipped = TLayerDraws::GetClip(gRenderer->renderer, read);
        readOwn = readOwn && clipped && read.x == 100 && read.y == 100 && read.w == 200 && read.h == 150;
    };
    SDL_RenderSetScale(gRenderer->renderer, 1.0f, 1.0f);
    const uint64_t patchesBefore = TKeptLayer::GetPatchCount();
    for (int t = 0; t < 5; ++t) {
        TScaledPicture::PrepareFrame(gRenderer->renderer);
        ClearScreen(kClearColour);
        layer.Draw([&] { draw(t); });
        EXPECT_FALSE(SDL_RenderIsClipEnabled(gRenderer->renderer)) << "frame " << t << ": the clip is put back";
    }
    EXPECT_GT(TKeptLayer::GetPatchCount(), patchesBefore);
    EXPECT_TRUE(readOwn);
}

// A part that changes at every frame over an area it covers wholly, as the board's picture while it
// zooms: the layer is kept around it and the area alone drawn again, by the live drawer and by the
// draws after it that reach into it.
struct LiveCase_t {
    const char* name;
    std::vector<SDL_Rect> lives;  // output pixels, one a live drawer
    bool kept;                    // whether the frames come from the layer
};

TEST_F(KeptLayerTest, ALiveAreaIsDrawnAgainAtEveryFrameOverTheLayerKeptAroundIt)
{
    const LiveCase_t cases[] = {
        {"one live area", {{200, 100, 160, 120}}, true},
        {"the whole window live", {{0, 0, 600, 450}}, true},
        {"two live areas", {{200, 100, 160, 120}, {20, 300, 100, 80}}, false},
        {"a live area past the window's edge", {{500, 380, 160, 120}}, false},
    };
    const uint64_t drawers[2] = {TLayerDraws::NewLookId(), TLayerDraws::NewLookId()};
    mClipped.SetPosition(420.0f, 230.0f, false);  // drawn after the live drawer, over its area's edge
    for (const LiveCase_t& c : cases) {
        SCOPED_TRACE(c.name);
        const auto scene = [&](int t) {
            mGround.Draw(1.0f);
            SDL_Renderer* renderer = gRenderer->renderer;
            for (size_t i = 0; i < c.lives.size(); ++i) {
                const SDL_Rect& live = c.lives[i];
                const TRenderScaleScope outputPixels(renderer, 1.0f, 1.0f);
                TLayerDraws::MarkLive(drawers[i], live);
                if (TLayerDraws::IsRecording()) continue;  // a live drawer records its mark alone
                FillRect(live, {0.1f * static_cast<float>(t % 5), 0.3f, 0.6f, 1.0f});
                const TClipScope clip(renderer, live);
                mMoving.SetPosition(static_cast<float>(live.x) + 7.3f * static_cast<float>(t),
                                    static_cast<float>(live.y) + 3.1f * static_cast<float>(t), false);
                mMoving.Draw(1.0f);
            }
            mClipped.Draw(1.0f);
            const TDrawBlendScope blended(renderer, SDL_BLENDMODE_BLEND);
            FillRect({40, 40, 90, 60}, {0.2f, 0.9f, 0.1f, 0.7f});
        };
        TKeptLayer layer;
        const uint64_t drawsBefore = TKeptLayer::GetDrawCount(), copiesBefore = TKeptLayer::GetCopyCount();
        const uint64_t livesBefore = TKeptLayer::GetLiveCount();
        SDL_Renderer* renderer = gRenderer->renderer;
        constexpr int kFrames = 10;
        for (int t = 0; t < kFrames; ++t) {
            SDL_RenderSetScale(renderer, 1.0f, 1.0f);
            TScaledPicture::PrepareFrame(renderer);
            ClearScreen(kClearColour);
            SDL_RenderSetScale(renderer, kRenderScale, kRenderScale);
            layer.Draw([&] { scene(t); });
            SDL_RenderSetScale(renderer, 1.0f, 1.0f);
            const Frame_t kept = ::ReadFrame(renderer);
            ClearScreen(kClearColour);
            SDL_RenderSetScale(renderer, kRenderScale, kRenderScale);
            scene(t);
            SDL_RenderSetScale(renderer, 1.0f, 1.0f);
            EXPECT_EQ(CountDifferentPixels(kept, ::ReadFrame(renderer)), 0) << "frame " << t;
            EXPECT_FALSE(SDL_RenderIsClipEnabled(renderer)) << "frame " << t << ": the clip is put back";
        }
        if (c.kept) {
            EXPECT_LE(TKeptLayer::GetDrawCount() - drawsBefore, 1u) << "the layer kept around the live area";
            EXPECT_GE(TKeptLayer::GetCopyCount() - copiesBefore, static_cast<uint64_t>(kFrames - 2));
            EXPECT_EQ(TKeptLayer::GetLiveCount() - livesBefore, TKeptLayer::GetCopyCount() - copiesBefore);
        } else {
            EXPECT_EQ(TKeptLayer::GetCopyCount() - copiesBefore, 0u) << "drawn straight";
        }
    }
}

// A picture let go and another made in the same place, as a screen's cards are made anew: the
// memory of the one let go is used again, but never its number, so the layer sees the change.
class KeptLayerPictureTest : public KeptLayerTest {
protected:
    // Each frame drawn through the layer and straight, from the same state.
    void ExpectFramesAsStraight(int frames, const std::function<void(int)>& change, const char* what)
    {
        ExpectDrawsAsStraight(
            frames, change, nullptr,
            [&](int) {
                mGround.Draw(1.0f);
                mCard.Draw(1.0f);
            },
            what);
    }
    // The same with draws of the frame's own, and under it what the window holds before the layer.
    void ExpectDrawsAsStraight(int frames, const std::function<void(int)>& change,
                               const std::function<void(int)>& under, const std::function<void(int)>& scene,
                               const char* what)
    {
        TKeptLayer layer;
        for (int t = 0; t < frames; ++t) {
            change(t);
            const auto draw = [&] { scene(t); };
            SDL_Renderer* renderer = gRenderer->renderer;
            const auto begin = [&] {
                SDL_RenderSetScale(renderer, 1.0f, 1.0f);
                TScaledPicture::PrepareFrame(renderer);
                ClearScreen(kClearColour);
                SDL_RenderSetScale(renderer, kRenderScale, kRenderScale);
                if (under) under(t);
            };
            begin();
            layer.Draw(draw);
            SDL_RenderSetScale(renderer, 1.0f, 1.0f);
            const Frame_t kept = ::ReadFrame(renderer);
            begin();
            draw();
            SDL_RenderSetScale(renderer, 1.0f, 1.0f);
            EXPECT_EQ(CountDifferentPixels(kept, ::ReadFrame(renderer)), 0) << what << ", frame " << t;
        }
    }
    StaticImage mCard;
};

TEST_F(KeptLayerPictureTest, APictureLoadedWhereAnotherWasLetGoIsShown)
{
    for (const char* name : {"red", "blue"}) {
        const uint32_t colour = name[0] == 'r' ? 0x00E02020u : 0x002020E0u;
        SavePng(std::string(name) + ".png", 100, 80,
                [colour](int x, int y) { return 0xFF000000u | (colour + static_cast<uint32_t>((x + y) % 16)); });
    }
    mCard.SetPosition(200.0f, 150.0f, false);
    const uint64_t copiesBefore = TKeptLayer::GetCopyCount();
    ExpectFramesAsStraight(
        8,
        [&](int t) {
            if (t % 3 != 0) return;
            mCard.FreeTexture();  // let go first, so that the next may be made in its memory
            mCard.SetTexture(t % 2 ? "blue" : "red");
        },
        "red and blue in turn");
    EXPECT_GT(TKeptLayer::GetCopyCount(), copiesBefore) << "the frames came from the layer";
}

TEST_F(KeptLayerPictureTest, ATargetPictureMadeAgainShowsItsNewPixels)
{
    mCard.SetPosition(200.0f, 150.0f, false);
    ExpectFramesAsStraight(
        8,
        [&](int t) {
            if (t % 3 != 0) return;
            mCard.FreeTexture();
            mCard.mTexture = CreateTexture(120, 90, SDL_TEXTUREACCESS_TARGET);
            ASSERT_TRUE(mCard.GetTexture());
            SDL_SetTextureBlendMode(mCard.GetTexture()->GetSdlTexture(), SDL_BLENDMODE_BLEND);
            mCard.GetTexture()->TellOfEveryChange();
            {
                SDL_Renderer* renderer = gRenderer->renderer;
                const TRenderScaleScope cardPixels(renderer, 1.0f, 1.0f);
                const TRenderTargetScope onCard(renderer, mCard.GetTexture()->GetSdlTexture());
                const TDrawColorScope colour(renderer, t % 2 ? 40 : 220, 90, t % 2 ? 220 : 40, 255);
                SDL_RenderClear(renderer);
            }
            mCard.GetTexture()->OnPixelsChanged();  // as its owner tells of every change
        },
        "a card made again in another colour");
}

// What the layer must see to show no old frame, each the only change from frame to frame: what the
// window holds under it where it draws nothing, a picture written through its lock, and the clip a
// picture is cut by.
enum class SeenChange_t { Under, Lock, Clip };
struct SeenChangeCase {
    const char* name;
    SeenChange_t change;
};

class KeptLayerSeesTest : public KeptLayerPictureTest, public ::testing::WithParamInterface<SeenChangeCase> {};

TEST_P(KeptLayerSeesTest, TheOnlyChangeOfAFrameIsShown)
{
    const SeenChangeCase& c = GetParam();
    mCard.SetTexture("sprite");
    mCard.SetPosition(700.0f, 300.0f, false);
    const Color_t left{0.3f, 0.5f, 0.2f, 1.0f};
    std::function<void(int)> change = [](int) {};
    std::function<void(int)> under;
    std::function<void(int)> scene = [&](int) {
        mGround.Draw(1.0f);
        mCard.Draw(1.0f);
    };
    switch (c.change) {
    case SeenChange_t::Under:  // drawn straight onto the window, beside what the layer covers
        under = [](int t) { FillRect({0, 0, 1366, 768}, {t % 2 ? 0.9f : 0.1f, 0.2f, t % 2 ? 0.1f : 0.9f, 1.0f}); };
        scene = [&](int) {
            FillRect({0, 0, 683, 768}, left);
            mCard.Draw(1.0f);
        };
        break;
    case SeenChange_t::Lock:
        mCard.FreeTexture();
        mCard.mTexture = CreateTexture(120, 90, SDL_TEXTUREACCESS_STREAMING);
        ASSERT_TRUE(mCard.GetTexture());
        mCard.GetTexture()->TellOfEveryChange();
        change = [&](int t) {
            void* pixels = nullptr;
            int pitch = 0;
            ASSERT_TRUE(mCard.GetTexture()->Lock(&pixels, &pitch));
            for (int y = 0; y < 90; ++y)
                for (int x = 0; x < 120; ++x)
                    static_cast<uint32_t*>(pixels)[y * pitch + x] = t % 2 ? 0xFFE02020u : 0xFF2020E0u;
            mCard.GetTexture()->Unlock();
        };
        break;
    case SeenChange_t::Clip:
        scene = [&](int t) {
            mGround.Draw(1.0f);
            const TClipScope clip(gRenderer->renderer, {700, 300, t % 2 ? 40 : 90, 60});
            mCard.Draw(1.0f);
        };
        break;
    }
    const uint64_t copiesBefore = TKeptLayer::GetCopyCount();
    ExpectDrawsAsStraight(6, change, under, scene, c.name);
    if (c.change != SeenChange_t::Under) {
        EXPECT_GT(TKeptLayer::GetCopyCount(), copiesBefore) << "kept: " << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, KeptLayerSeesTest,
                         ::testing::Values(SeenChangeCase{"what lies under it", SeenChange_t::Under},
                                           SeenChangeCase{"a picture written through its lock", SeenChange_t::Lock},
                                           SeenChangeCase{"the clip that cuts a picture", SeenChange_t::Clip}),
                         [](const auto& info) { return CaseName(info.param.name); });

// A draw that reaches SDL while the layer records is one the layer never sees: the test build fails
// the test that makes it, so that a new kind of draw cannot forget the layer unseen.
TEST_F(KeptLayerTest, ARawDrawWhileTheLayerRecordsFailsTheTest)
{
    TKeptLayer layer;
    EXPECT_NONFATAL_FAILURE(layer.Draw([&] {
        mGround.Draw(1.0f);
        gRenderer->FillRect({10, 10, 20, 20}, 1.0f, 0.0f, 0.0f, 1.0f);
    }),
                            "reached SDL's renderer while a kept layer recorded its draws");
    // Drawn through the recorded fill, the same square is seen by the layer and fails nothing.
    layer.Draw([&] {
        mGround.Draw(1.0f);
        FillRect({10, 10, 20, 20}, {1.0f, 0.0f, 0.0f, 1.0f});
    });
}
}  // namespace
