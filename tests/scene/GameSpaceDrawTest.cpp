// Drawing a scene, read back from the software renderer: each layer draws only its own objects, a
// layer no scene has is never drawn, the clip rectangle holds for one layer and gives back the one
// around it, and the scene's offset moves what it draws.
#include <gtest/gtest.h>

#include "GameSpaceTestSupport.h"
#include "GfxTest.h"
#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "gfx/StaticImage.h"

namespace {
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0x000000;

// The centre of each fixture square as loaded: red at 10, green at 30, blue at 50, white at 70.
constexpr int kRow = 15;
constexpr int kRedX = 15, kGreenX = 35, kBlueX = 55, kWhiteX = 75;
}  // namespace

class GameSpaceDrawTest : public GfxTest {
protected:
    void SetUp() override
    {
        GfxTest::SetUp();
        SaveSolidPng("textures/space/red.png", 10, 10, 0xFF000000u | kRed);
        SaveSolidPng("textures/space/green.png", 10, 10, 0xFF000000u | kGreen);
        SaveSolidPng("textures/space/blue.png", 10, 10, 0xFF000000u | kBlue);
        SaveSolidPng("textures/space/white.png", 10, 10, 0xFF000000u | kWhite);
        SaveSolidPng("textures/space/wide.png", 200, 100, 0xFF000000u | kWhite);
        WriteAssetFile("scenes/layers.xml", ReadWholeFile(std::string(VORLIN_SCENE_FIXTURES) + "/layers.xml"));
    }
    void TearDown() override
    {
        mScene.reset();
        GfxTest::TearDown();
    }
    TTestScene& Scene()
    {
        if (!mScene) {
            mScene = std::make_unique<TTestScene>();
            EXPECT_TRUE(mScene->Load("scenes/layers.xml"));
            mScene->FinishLoad(0);
        }
        return *mScene;
    }
    bool Is(int x, int y, uint32_t rgb) const { return Near(ReadPixel(x, y), rgb); }

    std::unique_ptr<TTestScene> mScene;
};

TEST_F(GameSpaceDrawTest, EachLayerDrawsOnlyItsObjects)
{
    struct Case {
        int layer;
        bool red, green, blue;
    } cases[] = {{0, true, false, false}, {1, false, true, false}, {2, false, false, true}};
    for (const Case& c : cases) {
        ClearScreen(kBlack);
        Scene().DrawLayer(c.layer);
        EXPECT_EQ(Is(kRedX, kRow, kRed), c.red) << "layer " << c.layer << " " << Hex(ReadPixel(kRedX, kRow));
        EXPECT_EQ(Is(kGreenX, kRow, kGreen), c.green) << "layer " << c.layer;
        EXPECT_EQ(Is(kBlueX, kRow, kBlue), c.blue) << "layer " << c.layer;
        EXPECT_TRUE(Is(kWhiteX, kRow, kBlack)) << "drawz 3 is on no layer";
    }
}

TEST_F(GameSpaceDrawTest, ADrawz1ObjectIsUpdatedButNotDrawnByLayer0)
{
    Scene().Update(0.5f);  // its effector slides it from 30 to 130 over a second
    TObject* green = Scene().FindObject("green");
    ASSERT_TRUE(green);
    EXPECT_NEAR(green->mX, 80.0f, 0.5f) << "the scene steps every object, whatever its layer";
    ClearScreen(kBlack);
    Scene().DrawLayer0();
    EXPECT_TRUE(Is(85, kRow, kBlack));
    EXPECT_TRUE(Is(kRedX, kRow, kRed));
    Scene().DrawLayer1();
    EXPECT_TRUE(Is(85, kRow, kGreen)) << Hex(ReadPixel(85, kRow));
}

TEST_F(GameSpaceDrawTest, TheClipRectangleHoldsForTheLayerOnly)
{
    TTestScene scene;
    ASSERT_TRUE(scene.LoadText("<r><Common cliprect='20.20.50.30'/><Objects>"
                               "<object name='space/wide' udf='0' x='0' y='0'/></Objects></r>"));
    scene.FinishLoad(0);
    ClearScreen(kBlack);
    scene.DrawLayer0();
    EXPECT_TRUE(Is(25, 25, kWhite));
    EXPECT_TRUE(Is(69, 49, kWhite));
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{19, 25}, {70, 25}, {25, 19}, {25, 50}, {150, 80}})
        EXPECT_TRUE(Is(x, y, kBlack)) << x << "," << y;
    EXPECT_FALSE(SDL_RenderIsClipEnabled(gRenderer->renderer)) << "clipping is off after the layer";

    // A clip set around the scene comes back after it.
    const SDL_Rect outer{0, 0, 100, 100};
    SDL_RenderSetClipRect(gRenderer->renderer, &outer);
    scene.DrawLayer0();
    SDL_Rect after{0, 0, 0, 0};
    SDL_RenderGetClipRect(gRenderer->renderer, &after);
    EXPECT_EQ((std::vector<int>{after.x, after.y, after.w, after.h}), (std::vector<int>{0, 0, 100, 100}));
    SDL_RenderSetClipRect(gRenderer->renderer, nullptr);
}

// Locks a departure: an object's own clip is put back as it was, not switched off, which took the
// scene's clip away from every object drawn after it.
TEST_F(GameSpaceDrawTest, AnObjectWithItsOwnClipGivesTheScenesClipBackToTheObjectsAfterIt)
{
    TTestScene scene;
    ASSERT_TRUE(scene.LoadText("<r><Common cliprect='20.20.50.30'/><Objects>"
                               "<object name='space/red' udf='0' x='30' y='30' cliprect='30.30.5.5'/>"
                               "<object name='space/wide' udf='0' x='0' y='0'/></Objects></r>"));
    scene.FinishLoad(0);
    ClearScreen(kBlack);
    scene.DrawLayer0();
    EXPECT_TRUE(Is(25, 25, kWhite));
    EXPECT_TRUE(Is(150, 80, kBlack)) << "the scene's clip held for the wide picture: " << Hex(ReadPixel(150, 80));
    EXPECT_TRUE(Is(10, 10, kBlack));
}

TEST_F(GameSpaceDrawTest, AClipOfWidthZeroDrawsEverything)
{
    TTestScene scene;
    ASSERT_TRUE(scene.LoadText("<r><Common cliprect='20.20.0.30'/><Objects>"
                               "<object name='space/wide' udf='0' x='0' y='0'/></Objects></r>"));
    scene.FinishLoad(0);
    ClearScreen(kBlack);
    scene.DrawLayer0();
    EXPECT_TRUE(Is(5, 5, kWhite));
    EXPECT_TRUE(Is(150, 80, kWhite));
}

TEST_F(GameSpaceDrawTest, TheOffsetMovesTheDrawingAndSurvivesTheUpdate)
{
    Scene().SetOffset(100.0f, 50.0f);
    Scene().Update(0.0f);
    ClearScreen(kBlack);
    Scene().DrawLayer0();
    EXPECT_TRUE(Is(kRedX, kRow, kBlack));
    EXPECT_TRUE(Is(kRedX + 100, kRow + 50, kRed)) << Hex(ReadPixel(kRedX + 100, kRow + 50));
    // A slide of the offset is stepped by the update.
    Scene().MoveOffsetTo(0.0f, 50.0f, 1.0f);
    Scene().Update(0.5f);
    EXPECT_FLOAT_EQ(Scene().GetOffsetX(), 50.0f);
    EXPECT_FLOAT_EQ(Scene().GetOffsetY(), 50.0f);
}

TEST_F(GameSpaceDrawTest, TheOverlayDrawsTheThirdEffectOnly)
{
    auto* square = new StaticImage();
    square->SetTexture("textures/space/blue");
    square->SetPosition(200.0f, 100.0f);
    auto* other = new StaticImage();
    other->SetTexture("textures/space/red");
    other->SetPosition(250.0f, 100.0f);
    Scene().SetHintEffect(3, square);
    Scene().SetHintEffect(1, other);
    ClearScreen(kBlack);
    Scene().DrawOverlay();
    EXPECT_TRUE(Is(205, 105, kBlue)) << Hex(ReadPixel(205, 105));
    EXPECT_TRUE(Is(255, 105, kBlack)) << "the room draws the first two after its objects";
}
