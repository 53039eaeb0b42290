// A render target of our own: made again exactly when its size or format changed or the renderer
// lost its targets, drawn into at scale 1 whatever the window's scale, read back as drawn, and
// never letting a draw meant for it land on the window when it could not be made.
#include <gtest/gtest.h>

#include <functional>

#include "GfxTest.h"
#include "app/TDrawColorScope.h"
#include "gfx/TRenderTarget.h"
#include "gfx/TTexture.h"

namespace {
class RenderTargetTest : public GfxTest {};

struct EnsureCase {
    const char* name;
    std::function<void(int& width, int& height, uint32_t& format)> change;
    bool madeAgain;
};

TEST_F(RenderTargetTest, IsMadeAgainOnlyWhenItsSizeFormatOrTheRenderersTargetsChanged)
{
    const std::vector<EnsureCase> cases{
        {"nothing changed", [](int&, int&, uint32_t&) {}, false},
        {"wider", [](int& w, int&, uint32_t&) { w += 1; }, true},
        {"shorter", [](int&, int& h, uint32_t&) { h -= 1; }, true},
        {"another format", [](int&, int&, uint32_t& f) { f = SDL_PIXELFORMAT_RGB888; }, true},
        {"the renderer lost its targets", [](int&, int&, uint32_t&) { gRenderer->OnTargetsLost(); }, true},
    };
    for (const EnsureCase& c : cases) {
        TRenderTarget target;
        int width = 40, height = 30;
        uint32_t format = SDL_PIXELFORMAT_ARGB8888;
        ASSERT_TRUE(target.Ensure(width, height, format)) << c.name << ": the first is made";
        ASSERT_TRUE(target.IsMade()) << c.name;
        // Known by its look: a picture made again may lie where the first one did.
        const uint64_t first = target.GetTexture()->GetLook();
        c.change(width, height, format);
        EXPECT_EQ(target.IsCurrent(width, height, format), !c.madeAgain) << c.name;
        EXPECT_EQ(target.Ensure(width, height, format), c.madeAgain) << c.name;
        EXPECT_EQ(target.GetTexture()->GetLook() != first, c.madeAgain) << c.name;
        EXPECT_EQ(target.GetTexture()->GetWidth(), width) << c.name;
        EXPECT_FALSE(target.Ensure(width, height, format)) << c.name << ": kept once made again";
    }
}

TEST_F(RenderTargetTest, IsDrawnIntoAtScaleOneAndReadBackAsDrawn)
{
    SDL_Renderer* renderer = gRenderer->renderer;
    SDL_RenderSetScale(renderer, 2.0f, 2.0f);
    TRenderTarget target;
    target.Ensure(8, 4);
    std::vector<uint32_t> pixels;
    {
        const TRenderTarget::TDrawScope onTarget(renderer, target);
        ASSERT_TRUE(onTarget.IsSet());
        const TDrawColorScope clear(renderer, 0, 0, 255, 255);
        SDL_RenderClear(renderer);
        const TDrawColorScope red(renderer, 255, 0, 0, 255);
        const SDL_Rect corner{0, 0, 2, 2};
        SDL_RenderFillRect(renderer, &corner);
        const SDL_Rect read{1, 0, 4, 2};
        ASSERT_TRUE(TRenderTarget::ReadBack(renderer, &read, 4, 2, pixels));
    }
    // At scale 1 the square covers two pixels across, not four.
    EXPECT_EQ(pixels, (std::vector<uint32_t>{0xFFFF0000u, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFFFF0000u,
                                             0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu}));
    float scaleX = 0.0f, scaleY = 0.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    EXPECT_EQ(scaleX, 2.0f) << "the window's scale comes back";
    EXPECT_EQ(SDL_GetRenderTarget(renderer), nullptr) << "the window is the target again";
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
}

TEST_F(RenderTargetTest, ATargetThatCouldNotBeMadeIsNeverDrawnIntoInPlaceOfTheWindow)
{
    SDL_Renderer* renderer = gRenderer->renderer;
    TRenderTarget outer;
    outer.Ensure(8, 8);
    const TRenderTarget::TDrawScope onOuter(renderer, outer);
    ASSERT_TRUE(onOuter.IsSet());
    TRenderTarget target;
    EXPECT_TRUE(target.Ensure(0, 0)) << "tried";
    ASSERT_FALSE(target.IsMade());
    const TRenderTarget::TDrawScope onTarget(renderer, target);
    // SDL takes no texture for the window: a scope that asked for it would answer set.
    EXPECT_FALSE(onTarget.IsSet());
    EXPECT_EQ(SDL_GetRenderTarget(renderer), outer.GetSdlTexture());
}
}  // namespace
