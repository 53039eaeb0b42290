/*
 * Checks the tile set registry, the level frames' textures and the colour lists of settings.xml,
 * using tiny pictures and XML written for each test. LoadTilesets reads the names, tiles and
 * previews; tile textures come later, by index or by name, and the registry remembers one current
 * set, which is the one that unloading works on. The tests follow textures through the use counts
 * in the global texture cache, so a handle kept by a test would change the numbers.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "THeadlessTest.h"
#include "app/XmlHelpers.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"
#include "gfx/font/TFontRegistry.h"
#include "puzzle/OverColors.h"
#include "puzzle/TLevelCatalogue.h"
#include "puzzle/TTilesetRegistry.h"

namespace {
// Tile sets over tiny PNGs, drawn by the software renderer.
class TilesetRegistryTest : public THeadlessTest {
protected:
    void SetUp() override
    {
        THeadlessTest::SetUp();
        ASSERT_TRUE(InitVideo(64, 64));
        // The cache is global; emptied here, it counts only the handles this test makes.
        gTextureCache.clear();
    }
    void TearDown() override
    {
        // The owners of texture handles are destroyed first, then the textures are released, and
        // only then does the base class take down the rest.
        TTilesetRegistry::Destroy();
        TLevelCatalogue::Destroy();
        TFontRegistry::Destroy();
        ReleaseAllTextures();
        THeadlessTest::TearDown();
    }
    void WritePng(const std::string& name)
    {
        // Creates the file and its path; the PNG written below replaces the empty content.
        std::string path = WriteAssetFile(name + ".png", "");
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, 0xFF20A040);
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << path;
        SDL_FreeSurface(surface);
    }
    // How many handles of the plain or paired texture of that name are alive; 0 when none is.
    static int Uses(const std::string& name)
    {
        int uses = 0;
        // The same name can be cached under either kind, so both are added up. The lookup uses
        // find, which adds no entry for a name that is not there.
        for (int kind : {kTexturePlain, kTexturePair}) {
            auto it = gTextureCache.find(TextureCacheKey(kind, name));
            if (it != gTextureCache.end()) uses += it->second.GetUseCount();
        }
        return uses;
    }
    // Two sets over their own tiles, a third sharing a name with the first. The fonts are
    // registered first, as start-up does; "big" is not one of them.
    void WriteThreeSets()
    {
        // Starts from an empty font registry, so that "small" and "numbers" are the only fonts it
        // can find.
        TFontRegistry::Destroy();
        TiXmlDocument fonts;
        fonts.Parse(R"(<fonts><font id="small"/><font id="numbers"/></fonts>)");
        TFontRegistry::Instance()->Load(fonts.RootElement());
        for (const char* name : {"wood1", "wood2", "stone1", "other1", "woodpreview", "stonepreview"})
            WritePng(std::string("textures/tiles/") + name);
        // The tiles cover a full set of keys, an empty sprite, a tile with only a sprite and a
        // picture that does not exist. The number shape names the same picture as the first tile,
        // so a texture loaded for it would show as a second use of wood1.
        WriteAssetFile("tilesets/wood.xml", R"(<tileset numbers="small, big, numbers">
            <tile group="1" type="2" sprite="textures/tiles/wood1" mast="3" overcolor="4"/>
            <tile sprite=""/>
            <tile sprite="textures/tiles/wood2"/>
            <tile sprite="textures/tiles/missing"/>
            <numbershapes sprite="textures/tiles/wood1"/>
        </tileset>)");
        WriteAssetFile("tilesets/stone.xml", R"(<tileset><tile sprite="textures/tiles/stone1"/></tileset>)");
        WriteAssetFile("tilesets/other.xml", R"(<tileset><tile sprite="textures/tiles/other1"/></tileset>)");
        // The second "wood" has tiles of its own, so a wrong choice between the two shows in the
        // use count of other1. The file of "lost" is never written, but its preview exists.
        WriteAssetFile("tilesets/tilesets.xml", R"(<tilesets>
            <tileset name="wood" path="tilesets/wood.xml" preview="textures/tiles/woodpreview"/>
            <tileset name="stone" path="tilesets/stone.xml" preview="textures/tiles/stonepreview"/>
            <tileset name="wood" path="tilesets/other.xml"/>
            <tileset name="lost" path="tilesets/lost.xml" preview="textures/tiles/stonepreview"/>
        </tilesets>)");
        LoadTilesets("tilesets/tilesets.xml");
    }
    // Sets keep the order of tilesets.xml: 0 wood, 1 stone, 2 the second wood, 3 lost. The index
    // is not checked, and the reference holds only while the registry keeps its sets.
    Tileset_t& Set(size_t index) { return *TTilesetRegistry::Instance()->GetTilesets()[index]; }
};
}  // namespace

TEST_F(TilesetRegistryTest, ReadsEachSetFromItsOwnFile)
{
    WriteThreeSets();
    const auto& sets = TTilesetRegistry::Instance()->GetTilesets();
    // Sets of equal name are not merged, and a set whose file is missing still takes a place. The
    // test stops here on another count, because Set(3) is used below.
    ASSERT_EQ(sets.size(), 4u);
    Tileset_t& wood = Set(0);
    EXPECT_EQ(wood.mName, "wood");
    ASSERT_EQ(wood.mTiles.size(), 4u);
    const TilesetTile_t& first = *wood.mTiles[0];
    EXPECT_EQ(first.mGroup, 1);
    EXPECT_EQ(first.mType, 2);
    EXPECT_EQ(first.mSprite, "textures/tiles/wood1");
    EXPECT_EQ(first.mMast, 3);
    EXPECT_EQ(first.mOverColor, 4);
    // A tile without the key gets -1, which keeps it apart from an index of 0.
    EXPECT_EQ(wood.mTiles[1]->mOverColor, -1);
    ASSERT_EQ(wood.mNumberShapes.size(), 1u);
    // Each number text is bound to its font; an id the registry lacks keeps its place without one.
    ASSERT_EQ(wood.mNumbers.size(), 3u);
    EXPECT_EQ(wood.mNumbers[0].mFont, TFontRegistry::Instance()->Find("small"));
    EXPECT_NE(wood.mNumbers[0].mFont, nullptr);
    EXPECT_EQ(wood.mNumbers[1].mFont, nullptr);
    EXPECT_EQ(wood.mNumbers[2].mFont, TFontRegistry::Instance()->Find("numbers"));
    EXPECT_NE(wood.mNumbers[2].mFont, nullptr);
    EXPECT_TRUE(ContainsInOrder(ReadLogLines(), {"tilesets/wood.xml: no font \"big\""}))
        << "the missing font is logged";
    EXPECT_TRUE(wood.mPreview.GetTexture()) << "previews load with the registry";
    EXPECT_FALSE(wood.mLoaded);
    EXPECT_FALSE(first.mImage.GetTexture()) << "tiles wait until the set is selected";

    Tileset_t& lost = Set(3);
    EXPECT_EQ(lost.mName, "lost") << "a set whose file is missing keeps its name and preview";
    EXPECT_TRUE(lost.mTiles.empty());
    EXPECT_TRUE(lost.mNumbers.empty());
    EXPECT_TRUE(lost.mPreview.GetTexture());
    EXPECT_NE(ReadLogLines().size(), 0u);
    // No XML document is left open, even though the last set's file could not be read.
    EXPECT_EQ(gCurrentXmlDocument, nullptr);
}

TEST_F(TilesetRegistryTest, LoadingASetGivesItsTilesTexturesOnce)
{
    WriteThreeSets();
    LoadTilesetTextures(0);
    Tileset_t& wood = Set(0);
    EXPECT_TRUE(wood.mLoaded);
    EXPECT_EQ(TTilesetRegistry::Instance()->GetCurrentIndex(), 0);
    ASSERT_TRUE(wood.mTiles[0]->mImage.GetTexture());
    EXPECT_EQ(wood.mTiles[0]->mImage.GetTexture()->GetWidth(), 4);
    EXPECT_FALSE(wood.mTiles[1]->mImage.GetTexture()) << "an empty sprite gets nothing";
    EXPECT_EQ(wood.mTiles[1]->mImage.GetTextureName(), "");
    EXPECT_TRUE(wood.mTiles[2]->mImage.GetTexture()) << "the tiles after it still load";
    EXPECT_FALSE(wood.mTiles[3]->mImage.GetTexture()) << "a missing picture leaves the tile without one";
    EXPECT_FALSE(wood.mNumberShapes[0]->mImage.GetTexture()) << "number shapes never get textures";
    // One use only: the number shape with the same sprite took none.
    EXPECT_EQ(Uses("textures/tiles/wood1"), 1);
    EXPECT_EQ(Uses("textures/tiles/stone1"), 0) << "other sets stay unloaded";

    // This handle raises the use count of wood1 to 2, so the checks that follow compare handles
    // and not counts.
    TexturePtr before = wood.mTiles[0]->mImage.GetTexture();
    LoadTilesetTextures(0);
    EXPECT_EQ(wood.mTiles[0]->mImage.GetTexture(), before) << "an already loaded set loads nothing";
    EXPECT_EQ(SelectTileset("wood"), &wood);
    EXPECT_EQ(wood.mTiles[0]->mImage.GetTexture(), before);
}

TEST_F(TilesetRegistryTest, UnloadingReleasesTheCurrentSetsTextures)
{
    WriteThreeSets();
    LoadTilesetTextures(0);
    ASSERT_EQ(Uses("textures/tiles/wood2"), 1);
    UnloadTilesetTextures();
    // The flag has to fall together with the textures, since a set still marked as loaded would be
    // skipped by the next load.
    EXPECT_FALSE(Set(0).mLoaded);
    EXPECT_EQ(Uses("textures/tiles/wood1"), 0);
    EXPECT_EQ(Uses("textures/tiles/wood2"), 0);
    // The second load below finds the picture again by this name.
    EXPECT_EQ(Set(0).mTiles[0]->mImage.GetTextureName(), "textures/tiles/wood1") << "the name stays";
    EXPECT_EQ(Uses("textures/tiles/woodpreview"), 1) << "the preview is not a tile";

    LoadTilesetTextures(0);
    EXPECT_EQ(Uses("textures/tiles/wood1"), 1) << "an unloaded set loads again";
}

TEST_F(TilesetRegistryTest, SelectingLoadsTheFirstSetOfTheNameAndKeepsTheOthers)
{
    WriteThreeSets();
    // Wood is loaded first, so that selecting stone happens while another set holds textures.
    LoadTilesetTextures(0);
    Tileset_t* stone = SelectTileset("stone");
    ASSERT_EQ(stone, &Set(1));
    EXPECT_EQ(TTilesetRegistry::Instance()->GetCurrentIndex(), 1);
    EXPECT_EQ(Uses("textures/tiles/stone1"), 1);
    EXPECT_EQ(Uses("textures/tiles/wood1"), 1) << "selecting releases nothing";
    EXPECT_TRUE(Set(0).mLoaded);

    // A level start: the current set's textures go, then the level's set is selected.
    UnloadTilesetTextures();
    // Unloading touched only stone, the current set. Wood was never unloaded, so selecting it
    // again finds its textures in place.
    SelectTilesetByName("wood");
    EXPECT_EQ(TTilesetRegistry::Instance()->GetCurrentIndex(), 0) << "the first of two sets called wood";
    EXPECT_EQ(Uses("textures/tiles/stone1"), 0);
    EXPECT_EQ(Uses("textures/tiles/other1"), 0);
    EXPECT_TRUE(Set(0).mLoaded);

    // Names must match exactly, including case and a trailing space. A failed selection gives null
    // and leaves the current set as it was.
    for (const char* name : {"Wood", "wood ", "", "nothing"}) {
        EXPECT_EQ(SelectTileset(name), nullptr) << "\"" << name << "\"";
        EXPECT_EQ(TTilesetRegistry::Instance()->GetCurrentIndex(), 0) << name;
    }
}

TEST_F(TilesetRegistryTest, FreeingTheRegistryReleasesEveryTexture)
{
    WriteThreeSets();
    LoadTilesetTextures(0);
    // Now two sets hold textures and only stone is current, so freeing has to reach beyond the
    // current set.
    SelectTileset("stone");
    FreeTilesets();
    EXPECT_TRUE(TTilesetRegistry::Instance()->GetTilesets().empty());
    for (const char* name : {"wood1", "wood2", "stone1", "woodpreview", "stonepreview"})
        EXPECT_EQ(Uses(std::string("textures/tiles/") + name), 0) << name;
}

TEST_F(TilesetRegistryTest, WithoutTheFileTheRegistryIsEmptyAndSelectionFindsNothing)
{
    LoadTilesets("tilesets/tilesets.xml");
    EXPECT_TRUE(TTilesetRegistry::Instance()->GetTilesets().empty());
    // Index 3 lies past the end of the empty list. It is stored all the same, so code that uses
    // the current index, such as the unload below, has to check it against the number of sets.
    LoadTilesetTextures(3);
    EXPECT_EQ(TTilesetRegistry::Instance()->GetCurrentIndex(), 3) << "the index is still taken";
    UnloadTilesetTextures();
    EXPECT_EQ(SelectTileset("wood"), nullptr);
    EXPECT_NE(ReadLogLines().size(), 0u) << "the missing file is logged";
}

TEST_F(TilesetRegistryTest, LevelFramesLoadTheirTexturesWhenAsked)
{
    WritePng("textures/frame1");
    WritePng("textures/back1");
    // The second frame names a picture that does not exist and has no back at all; both must
    // simply stay without a texture.
    WriteAssetFile("stages.xml", R"(<root><frames>
        <frame frame="textures/frame1" back="textures/back1"/><frame frame="textures/none"/>
    </frames></root>)");
    TLevelCatalogue* catalogue = TLevelCatalogue::Instance();
    catalogue->LoadStages("stages.xml");
    ASSERT_EQ(catalogue->mFrames.size(), 2u);
    // Reading the stages keeps only the names; textures wait for LoadFrameTextures.
    EXPECT_EQ(Uses("textures/frame1"), 0);
    LoadFrameTextures();
    EXPECT_TRUE(catalogue->mFrames[0].mImage.GetTexture());
    EXPECT_TRUE(catalogue->mFrames[0].mBackImage.GetTexture());
    EXPECT_FALSE(catalogue->mFrames[1].mImage.GetTexture());
    EXPECT_FALSE(catalogue->mFrames[1].mBackImage.GetTexture());
    // TearDown calls Destroy once more, so it must also accept that there is no catalogue left.
    TLevelCatalogue::Destroy();
    EXPECT_EQ(Uses("textures/frame1"), 0) << "the catalogue lets go of them";
}

// The colour lists of "settings.xml".
class OverColorsTest : public THeadlessTest {
protected:
    void TearDown() override
    {
        // The colours live in one shared object, which would otherwise carry them into the next
        // test.
        OverColors_t::Free();
        THeadlessTest::TearDown();
    }
};

TEST_F(OverColorsTest, ReadsTheBaseListInOrderAndTheNamedOnes)
{
    // A colour is red, green, blue and alpha from 0 to 255, joined by dots and divided by 255: 204
    // gives 0.8 and 128 about 0.502. An element without a colour still takes its place in the
    // list, so the blue one stays at index 2.
    WriteAssetFile("settings.xml", R"(<settings errorsmax="3">
        <settings/>
        <baseovercolor color="255.0.0.255"/>
        <baseovercolor/>
        <baseovercolor color="0.0.255.128"/>
        <overcolor id="gold" color="255.204.0.255"/>
        <overcolor id="none"/>
    </settings>)");
    ASSERT_TRUE(LoadOverColors("settings.xml"));
    OverColors_t* colors = OverColors_t::Instance();
    ASSERT_EQ(colors->mBaseColors.size(), 3u);
    EXPECT_FLOAT_EQ(colors->mBaseColors[0].r, 1.0f);
    EXPECT_FLOAT_EQ(colors->mBaseColors[0].a, 1.0f);
    EXPECT_FLOAT_EQ(colors->mBaseColors[1].r, 0.0f) << "a missing colour is transparent black";
    EXPECT_FLOAT_EQ(colors->mBaseColors[1].a, 0.0f);
    EXPECT_FLOAT_EQ(colors->mBaseColors[2].b, 1.0f);
    EXPECT_NEAR(colors->mBaseColors[2].a, 128.0f / 255.0f, 1e-6);
    ASSERT_EQ(colors->mColors.size(), 2u);
    EXPECT_NEAR(colors->mColors["gold"].g, 0.8f, 1e-6);
    EXPECT_FLOAT_EQ(colors->mColors["none"].a, 0.0f);
    EXPECT_EQ(gCurrentXmlDocument, nullptr);

    // Emptied first, so that the colours read above cannot hide what loading a missing file leaves
    // behind.
    OverColors_t::Free();
    EXPECT_FALSE(LoadOverColors("missing.xml"));
    EXPECT_TRUE(OverColors_t::Instance()->mBaseColors.empty());
}
