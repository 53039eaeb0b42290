// The tile sets the game ships (assets/tilesets/), read by the game's registry over the shipped
// pictures, and checked against what stages.xml and fonts.xml expect of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "TSoundTest.h"
#include "app/TUserInfo.h"
#include "app/XmlHelpers.h"
#include "gfx/TextureCache.h"
#include "gfx/font/TFontRegistry.h"
#include "puzzle/TLevelCatalogue.h"
#include "puzzle/TLevelInfo.h"
#include "puzzle/TTilesetRegistry.h"

namespace {
namespace fs = std::filesystem;

// The sound manager, made when the stages add their sound lists, runs without its audio thread.
class ShippedTilesetsTest : public TSoundTest {
protected:
    void SetUp() override
    {
        TSoundTest::SetUp();
        ASSERT_TRUE(InitVideo(64, 64));
        const fs::path shipped = fs::path(VORLIN_SOURCE_DIR) / "assets";
        for (const char* folder : {"textures", "tilesets", "fonts"})
            fs::create_directory_symlink(shipped / folder, mRoot + "/assets/" + folder);
        for (const char* file : {"stages.xml", "fonts.xml"}) fs::copy_file(shipped / file, mRoot + "/assets/" + file);
        // Start-up registers the fonts before it reads the tile sets, which bind their numbers to them.
        TFontRegistry::Instance()->Load(LoadXmlFile("fonts.xml"));
        FreeXmlFile();
        LoadTilesets("tilesets/tilesets.xml");
    }
    void TearDown() override
    {
        TTilesetRegistry::Destroy();
        TLevelCatalogue::Destroy();
        TFontRegistry::Destroy();
        DestroyUserInfo();
        ReleaseAllTextures();
        TSoundTest::TearDown();
    }
    static std::set<std::string> SetNames()
    {
        std::set<std::string> names;
        for (const auto& set : TTilesetRegistry::Instance()->GetTilesets()) names.insert(set->mName);
        return names;
    }
};
}  // namespace

TEST_F(ShippedTilesetsTest, EverySetLoadsItsPreviewTilesAndFonts)
{
    const auto& sets = TTilesetRegistry::Instance()->GetTilesets();
    EXPECT_EQ(SetNames(), (std::set<std::string>{"classic", "soft"}));
    EXPECT_EQ(sets.size(), 2u) << "no name twice";
    for (size_t i = 0; i < sets.size(); ++i) {
        Tileset_t& set = *sets[i];
        EXPECT_TRUE(set.mPreview.GetTexture()) << set.mName;
        ASSERT_FALSE(set.mTiles.empty()) << set.mName << ": its file was not read";
        EXPECT_FALSE(set.mNumbers.empty()) << set.mName;
        for (size_t n = 0; n < set.mNumbers.size(); ++n)
            EXPECT_NE(set.mNumbers[n].mFont, nullptr) << set.mName << ": number text " << n << " has no font";
        ASSERT_EQ(SelectTileset(set.mName), &set);
        for (const auto& tile : set.mTiles) EXPECT_TRUE(tile->mImage.GetTexture()) << set.mName << " " << tile->mSprite;
        UnloadTilesetTextures();
    }
}

// A level naming a set the registry lacks would keep the previous set's released textures.
TEST_F(ShippedTilesetsTest, EveryLevelAndGameTypeNamesAShippedSet)
{
    TLevelCatalogue* catalogue = TLevelCatalogue::Instance();
    catalogue->LoadStages("stages.xml");
    const std::set<std::string> names = SetNames();
    int levels = 0;
    for (int mode : {0, 1})
        for (const auto& stage : catalogue->GetStageList(mode))
            for (const auto& level : stage->mLevels) {
                ++levels;
                EXPECT_TRUE(names.count(level->mTileset)) << level->mFileName << " names " << level->mTileset;
            }
    EXPECT_GT(levels, 0);
    for (const GameTypeInfo_t& type : catalogue->mGameTypes)
        for (const std::string& name : type.mTilesets) EXPECT_TRUE(names.count(name)) << name;
}
