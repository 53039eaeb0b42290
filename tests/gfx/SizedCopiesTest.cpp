// Small scaled copies drawn from the copies kept at their sizes (TSizedCopies) give the pixels SDL's
// own scaled copies give, into a picture of the window's format as the board's kept picture is
// drawn; where that cannot hold (a copy cut by the clip, at the picture's own size, without
// smoothing, on a scaled renderer) nothing is kept for it and the draw is SDL's own.
#include <gtest/gtest.h>

#include "FrameCapture.h"
#include "GfxTest.h"
#include "TestCaseName.h"
#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "app/TRenderTargetScope.h"
#include "gfx/StaticImage.h"
#include "gfx/TSizedCopies.h"
#include "gfx/TTexture.h"

namespace {
struct SizedCase {
    const char* name;
    const char* picture;
    float scale;
    float tint = 1.0f;
    float alpha = 1.0f;
    bool smoothed = true;
    SDL_Rect clip{0, 0, 0, 0};  // none where empty
    float renderScale = 1.0f;
    size_t kept = 1;  // sizes kept after the draws
};

class SizedCopiesTest : public GfxTest, public ::testing::WithParamInterface<SizedCase> {
protected:
    void SetUp() override
    {
        GfxTest::SetUp();
        // A cell's square with its grid line, and a strip of see-through labels.
        SavePng("square.png", 26, 26, [](int x, int y) {
            return (x == 0 || y == 0 || x == 25 || y == 25) ? 0xFFB8B8B8u : 0xFFF4F4F4u - ((x * y) % 7);
        });
        SavePng("labels.png", 40, 60,
                [](int x, int y) { return ((x / 3 + y / 2) % 3 == 0 && x > 8 && x < 32) ? 0xE0FFFFFFu : 0x10FFFFFFu; });
    }

    // A grid of copies at places between whole pixels, into a picture of the window's format.
    Frame_t DrawGrid(StaticImage& image, TSizedCopies* copies)
    {
        const SizedCase& c = GetParam();
        SDL_Renderer* renderer = gRenderer->renderer;
        SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_GetWindowPixelFormat(SDL_RenderGetWindow(renderer)),
                                                 SDL_TEXTUREACCESS_TARGET, 320, 200);
        Frame_t frame;
        {
            const TRenderTargetScope onPicture(renderer, picture);
            SDL_SetRenderDrawColor(renderer, 40, 80, 120, 255);
            SDL_RenderClear(renderer);
            if (c.clip.w > 0) SDL_RenderSetClipRect(renderer, &c.clip);
            SDL_RenderSetScale(renderer, c.renderScale, c.renderScale);
            {
                std::unique_ptr<TSizedCopies::TUse> use;
                if (copies) use = std::make_unique<TSizedCopies::TUse>(*copies, renderer);
                for (int i = 0; i < 24; ++i) {
                    image.SetPosition(3.3f + static_cast<float>(i % 6) * 17.7f,
                                      4.6f + static_cast<float>(i / 6) * 13.4f, false);
                    image.Draw(1.0f);
                }
            }
            SDL_RenderSetScale(renderer, 1.0f, 1.0f);
            SDL_RenderSetClipRect(renderer, nullptr);
            frame = ::ReadFrame(renderer);
        }
        SDL_DestroyTexture(picture);
        return frame;
    }
};

TEST_P(SizedCopiesTest, DrawTheSamePixelsAsSdlsScaledCopies)
{
    const SizedCase& c = GetParam();
    StaticImage image;
    image.SetTexture(c.picture);
    ASSERT_TRUE(image.GetTexture());
    SDL_SetTextureScaleMode(image.GetTexture()->GetSdlTexture(),
                            c.smoothed ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    image.SetScale(c.scale);
    image.mDrawState.mColor.r = image.mDrawState.mColor.b = c.tint;
    image.mAlpha = c.alpha;
    const Frame_t straight = DrawGrid(image, nullptr);
    TSizedCopies copies;
    EXPECT_EQ(CountDifferentPixels(DrawGrid(image, &copies), straight), 0) << c.name;
    EXPECT_EQ(copies.GetCount(), c.kept) << c.name;
    // Drawn again from what is kept.
    EXPECT_EQ(CountDifferentPixels(DrawGrid(image, &copies), straight), 0) << c.name;
    EXPECT_EQ(TSizedCopies::InUse(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SizedCopiesTest,
    ::testing::Values(SizedCase{"an opaque square shrunk to a small cell", "square", 0.4f},
                      SizedCase{"an opaque square grown", "square", 0.55f * 2.0f},
                      SizedCase{"see-through labels tinted and faint", "labels", 0.27f, 0.3f, 0.2f},
                      SizedCase{"an opaque square tinted and fading", "square", 0.33f, 0.6f, 0.7f},
                      // Those inside it kept, those it cuts drawn straight.
                      SizedCase{"some cut by the clip", "square", 0.4f, 1.0f, 1.0f, true, {10, 10, 75, 41}},
                      SizedCase{"at its own size", "square", 1.0f, 1.0f, 1.0f, true, {}, 1.0f, 0},
                      SizedCase{"without smoothing", "square", 0.4f, 1.0f, 1.0f, false, {}, 1.0f, 0},
                      SizedCase{"on a scaled renderer", "square", 0.4f, 1.0f, 1.0f, true, {}, 0.75f, 0}),
    [](const auto& info) { return CaseName(info.param.name); });
}  // namespace
