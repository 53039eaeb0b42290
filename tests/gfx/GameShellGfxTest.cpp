// The graphics services inside the running game: the drawn cursor, the preload list, the screen
// fader and the release of every texture at shutdown.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "TGameStartTest.h"
#include "app/AppGlobals.h"
#include "app/Constants.h"
#include "gfx/TGameCursors.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"
#include "gfx/TexturePtr.h"
#include "screens/TGameShell.h"
#include "screens/TMainMenu.h"
#include "ui/TMyWindow.h"
#include "ui/TMyWindowManager.h"

namespace {
class GameShellGfxTest : public TGameStartTest {
protected:
    void SetUp() override
    {
        TGameStartTest::SetUp();
        SolidPng("cur/arrow.png", 0xFFFF0000);
        SolidPng(std::string(kFaderTexture) + ".png", 0xFF000000);
        SolidPng("ui/kept.png", 0xFFFFFFFF);
        WriteAssetFile("cursors.xml",
                       R"(<c><cursors><cursor name="default" filename="cur/arrow" hotspot="0,0"/></cursors></c>)");
        WriteAssetFile("resources.xml", R"(<r><item name="ui/kept"/></r>)");
    }
    void SolidPng(const std::string& name, uint32_t argb) const
    {
        const std::string path = WriteAssetFile(name, "");
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(surface, nullptr, argb);
        IMG_SavePNG(surface, path.c_str());
        SDL_FreeSurface(surface);
    }
    // Window coordinates of a layout point.
    static int WindowX(int x) { return static_cast<int>(x * gScaleX); }
    static int WindowY(int y) { return static_cast<int>(y * gScaleY); }

    TGameShell mShell;
};

TEST_F(GameShellGfxTest, DrawnCursorFollowsThePointerAndLeavesWithIt)
{
    ASSERT_EQ(StartApplication(&mShell), 0);
    TGameCursors* cursors = TGameCursors::Instance();
    ASSERT_NE(cursors->GetCurrent(), nullptr);
    cursors->SetDrawnMode(true);  // as the options window does for the custom-cursor setting
    ASSERT_TRUE(PushEvent(MakeMouseMotionEvent(WindowX(600), WindowY(300))));
    RunFrames(1);
    EXPECT_NEAR(cursors->GetMouseX(), 600, 3);  // through the window scale and back
    EXPECT_NEAR(cursors->GetMouseY(), 300, 3);
    Frame_t frame = DrawVirtualFrame();
    ASSERT_FALSE(frame.IsEmpty());
    const int x = cursors->GetMouseX(), y = cursors->GetMouseY();
    EXPECT_EQ(frame.At(x + 4, y + 4) & 0xFFFFFF, 0xFF0000u);
    EXPECT_NE(frame.At(x - 2, y + 4) & 0xFFFFFF, 0xFF0000u);

    ASSERT_TRUE(PushEvent(MakeWindowEvent(SDL_WINDOWEVENT_LEAVE)));
    RunFrames(1);
    frame = DrawVirtualFrame();
    EXPECT_NE(frame.At(x + 4, y + 4) & 0xFFFFFF, 0xFF0000u);

    cursors->SetDrawnMode(false);  // the system pointer: presses move the stored position too
    ASSERT_TRUE(PushEvent(MakeMouseButtonEvent(true, SDL_BUTTON_LEFT, WindowX(100), WindowY(90))));
    RunFrames(1);
    EXPECT_NEAR(cursors->GetMouseX(), 100, 3);
}

TEST_F(GameShellGfxTest, PreloadedTexturesStayAndEverythingIsFreedAtShutdown)
{
    ASSERT_EQ(StartApplication(&mShell), 0);
    RunFrames(2);
    {
        TexturePtr kept = GetTexture("ui/kept");
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept.GetUseCount(), 2);
    }
    StopApplication();
    EXPECT_EQ(TTexture::GetLiveCount(), 0u) << "no texture outlives the game";
    EXPECT_TRUE(gTextureCache.empty());
}

TEST_F(GameShellGfxTest, ScreenChangeWaitsForTheFaderToDarken)
{
    ASSERT_EQ(StartGame(&mShell), 0);
    TMyWindowManager* windows = TMyWindowManager::Instance();
    TMyWindow* old = windows->GetTopScreen();
    ASSERT_NE(old, nullptr);
    TMyWindow* next = new TMainMenu();
    windows->SetScreen(next, true, 1);
    RunFrames(6);  // 0.1 s: still fading in over the old screen
    EXPECT_EQ(windows->GetTopScreen(), old);
    RunFrames(30);  // past half a second: the screens have been swapped
    EXPECT_EQ(windows->GetTopScreen(), next);
    EXPECT_EQ(windows->GetScreens().size(), 1u);
}
}  // namespace
