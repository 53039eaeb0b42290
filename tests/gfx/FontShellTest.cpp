// The game's fonts at start-up and shutdown: "fonts.xml" is read in its place in the load list, and
// every font goes before the renderer, leaving no atlas behind.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "THeadlessTest.h"
#include "gfx/ResourceList.h"
#include "gfx/TTexture.h"
#include "gfx/font/ImageFont.h"
#include "gfx/font/TFontRegistry.h"
#include "screens/TGameShell.h"

namespace {
// Starts the whole game without a window on a small set of assets: one font with a single glyph,
// 'a', whose picture is 4 by 6 pixels and whose width is 5.
class FontShellTest : public THeadlessTest {
protected:
    void SetUp() override
    {
        // Comes first because the asset files below are written into the folder that the base
        // class prepares.
        THeadlessTest::SetUp();
        // Writes an empty file to obtain its full path; the PNG saved below replaces it.
        const std::string atlas = WriteAssetFile("fonts/small.png", "");
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(surface, nullptr, 0xFFFFFFFF);
        IMG_SavePNG(surface, atlas.c_str());
        SDL_FreeSurface(surface);
        WriteAssetFile("fonts/small.txt", "SetDefaultPointSize 8; CreateLayer L; LayerSetImage L small.png;"
                                          "LayerSetAscent L 6; LayerSetImageMap L ('a') ((0 0 4 6));"
                                          "LayerSetCharWidths L ('a') (5);");
        WriteAssetFile("fonts.xml", R"(<fonts><font name="fonts/small.txt" id="default"/></fonts>)");
    }
    TGameShell mShell;
};

TEST_F(FontShellTest, FontsLoadAtStartAndGoAtShutdown)
{
    ASSERT_EQ(StartApplication(&mShell), 0);
    ImageFont* font = TFontRegistry::Instance()->Find("default");
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsLoaded());
    // Two glyphs of width 5 and no spacing between them.
    EXPECT_EQ(font->StringWidthW(L"aa"), 10);
    // Drawing leaves a handle to the atlas in the glyph pool, which is not part of any font.
    // Without this call the check of the pool after shutdown would prove nothing.
    font->DrawTextW(10, 20, L"aa", 0xFFFFFFFF, Rect_t{}, true);  // the pool now holds the atlas
    RunFrames(1);
    std::string missing;
    EXPECT_TRUE(
        ContainsInOrder(ReadLogLines(), {"load stages complete", "load fonts complete", "int complete"}, &missing))
        << missing;

    StopApplication();
    EXPECT_EQ(TFontRegistry::Existing(), nullptr);
    // Deleting the fonts alone would leave this handle and keep the texture alive, so the pool has
    // to be emptied too.
    EXPECT_FALSE(GetFontGlyphPool()[0].mTexture);
    EXPECT_EQ(TTexture::GetLiveCount(), 0u) << "no font's picture outlives the game";
}

// The first frame waits for neither the fonts nor the preload list: both are read a piece a frame
// once it is out, and all of them within a few frames.
TEST_F(FontShellTest, FontsAndPreloadedPicturesAreReadAPieceAFrameAfterTheFirstFrame)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    // The contents do not matter, only that two separate files exist for the preload list.
    for (const char* name : {"one", "two"}) IMG_SavePNG(surface, (mRoot + "/assets/" + name + ".png").c_str());
    SDL_FreeSurface(surface);
    WriteAssetFile("resources.xml", R"(<resources><item name="one"/><item name="two"/></resources>)");
    // Replaces the list from SetUp. Both entries use one descriptor but have different ids, so
    // they count as two fonts to read.
    WriteAssetFile("fonts.xml", R"(<fonts><font name="fonts/small.txt" id="default"/>
                                   <font name="fonts/small.txt" id="second"/></fonts>)");
    ASSERT_EQ(StartApplication(&mShell), 0);
    TFontRegistry* fonts = TFontRegistry::Instance();
    ResourceList_t* preload = GetResourceList();
    ASSERT_NE(preload, nullptr);
    EXPECT_EQ(fonts->GetCount(), 2u);
    EXPECT_EQ(fonts->GetReadCount(), 0u) << "no font read before the first frame";
    EXPECT_TRUE(preload->IsLoading()) << "no picture preloaded before the first frame";

    RunFrames(1);
    EXPECT_EQ(fonts->GetReadCount(), 0u) << "the first frame itself does not wait";
    // Four more frames are enough for two fonts and two pictures; the test does not fix which of
    // them is read in which frame.
    RunFrames(4);
    EXPECT_EQ(fonts->GetReadCount(), 2u);
    EXPECT_FALSE(preload->IsLoading());
    ASSERT_EQ(preload->mImages.size(), 2u);
    // The list could have its two entries without their pictures, so each texture is checked as
    // well.
    for (const StaticImage& image : preload->mImages) EXPECT_TRUE(image.mTexture);
    StopApplication();
}

TEST_F(FontShellTest, MissingFontListLeavesTheRegistryEmpty)
{
    // The list exists but breaks off inside a tag, so it cannot be parsed. The game must still
    // start, with an empty registry, and the load stage for fonts must still log that it is
    // complete.
    WriteAssetFile("fonts.xml", "<fonts><font");
    ASSERT_EQ(StartApplication(&mShell), 0);
    EXPECT_EQ(TFontRegistry::Instance()->GetCount(), 0u);
    std::string missing;
    EXPECT_TRUE(ContainsInOrder(ReadLogLines(), {"fonts.xml", "load fonts complete"}, &missing)) << missing;
}
}  // namespace
