/*
 * Starts the whole game in-process on small hand-written data files and checks what start-up
 * leaves in the shared puzzle objects: catalogue, profile, sound lists, rewards, tile sets and
 * base colours. The data must be on disk before StartApplication, because that call reads it. The
 * first test seeds the global reward counters, starts, scores, stops, and then looks at what
 * shutdown left. The second starts with no data files and takes the load order from the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "THeadlessTest.h"
#include "app/TUserInfo.h"
#include "media/TSoundManager.h"
#include "puzzle/OverColors.h"
#include "puzzle/TLevelCatalogue.h"
#include "puzzle/TMosaicStar.h"
#include "puzzle/TReward.h"
#include "puzzle/TRewardConnector.h"
#include "puzzle/TTilesetRegistry.h"
#include "screens/TGameShell.h"

namespace {
// The puzzle's data files loaded by the whole game, started in-process.
class PuzzleStartupTest : public THeadlessTest {
protected:
    void SetUp() override
    {
        THeadlessTest::SetUp();
        // The counters are global and outlive a test, so each test begins with a fresh set.
        gRewardStats = TRewardConnector();
    }
    void WriteData()
    {
        WriteAssetFile("settings.xml", R"(<settings><settings/><settings/><settings/><settings/>
            <baseovercolor color="255.0.0.255"/></settings>)");
        // The first mode gets 2 + 1 = 3 levels in two stages and the second mode one level in one
        // stage, which gives the result counts 3 and 1 checked below. The folder is put before
        // each file name: "pictures/" and "a.png" become "pictures/a.png".
        WriteAssetFile("stages.xml", R"(<root>
            <stages folder="pictures/">
                <stage soundlist="forest"><sound id="bird" name="sounds/bird"/>
                    <level filename="a.png" stars="complete;0hint"/><level filename="b.png"/></stage>
                <stage><level filename="c.png"/></stage>
            </stages>
            <stagesusual><stage><level filename="d.png"/></stage></stagesusual>
        </root>)");
        WriteAssetFile("rewards.xml", R"(<rewards><reward type="scores" value="100"/></rewards>)");
        // The sprite has no picture on disk; the set must still count as loaded.
        WriteAssetFile("tilesets/wood.xml", R"(<tileset><tile sprite="textures/none"/></tileset>)");
        WriteAssetFile("tilesets/tilesets.xml",
                       R"(<tilesets><tileset name="wood" path="tilesets/wood.xml"/></tilesets>)");
    }

    TGameShell mShell;
};
}  // namespace

TEST_F(PuzzleStartupTest, LoadsThePuzzleDataBeforeTheFirstScreen)
{
    WriteData();
    // Non-zero marks set before the start, so a counter found at 0 afterwards was cleared by
    // start-up.
    gRewardStats.mLastScore = 7;
    gRewardStats.mPairs10 = 8;
    gRewardStats.mStarredLevels = 9;
    ASSERT_EQ(StartApplication(&mShell), 0);

    EXPECT_NE(FindMosaicStar("0hint"), nullptr);
    TLevelCatalogue* catalogue = TLevelCatalogue::Instance();
    ASSERT_EQ(catalogue->GetStageCount(0), 2);
    EXPECT_EQ(catalogue->GetStageCount(1), 1);
    EXPECT_EQ(catalogue->GetMosaicLevel(0, 0, 0)->mFileName, "pictures/a.png");
    EXPECT_EQ(&GetLevelCounts(), catalogue) << "the profile counts the catalogue's levels";
    EXPECT_EQ(GetUserInfo()->GetModeProgress(0).mResults.size(), 3u);
    EXPECT_EQ(GetUserInfo()->GetModeProgress(1).mResults.size(), 1u);
    SharedPtr<TSoundPlayList> forest = GetSoundManager()->FindSoundList("forest");
    ASSERT_TRUE(forest);
    EXPECT_FALSE(forest->AreStreamsOpen());
    // The test's own handle goes before shutdown, so that it does not keep the list alive while
    // the stages are freed.
    forest.Release();

    EXPECT_EQ(GetRewards().size(), 1u);
    ASSERT_EQ(TTilesetRegistry::Instance()->GetTilesets().size(), 1u);
    EXPECT_TRUE(TTilesetRegistry::Instance()->GetTilesets()[0]->mLoaded) << "set 0 is loaded at start-up";
    EXPECT_EQ(OverColors_t::Instance()->mBaseColors.size(), 1u) << "settings.xml is read a second time";
    EXPECT_EQ(gRewardStats.mLastScore, 0);
    EXPECT_EQ(gRewardStats.mPairs10, 0);
    EXPECT_EQ(gRewardStats.mStarredLevels, 9) << "only the two per-level counters are cleared";

    // A new profile starts at 0, so the total becomes 120, which passes the reward's value of 100.
    GetUserInfo()->AddScore(120);
    EXPECT_EQ(gRewardStats.mTotalScore, GetUserInfo()->GetCurrentModeProgress().mScoreTotal);
    EXPECT_EQ(gRewardStats.mTotalScore, 120);
    std::vector<TReward*> found;
    EXPECT_TRUE(CollectNewRewards(&gRewardStats, found)) << "the score reward sees the profile's total";

    StopApplication();
    EXPECT_EQ(GetExistingSoundManager(), nullptr) << "freeing the stages made no new sound manager";
    EXPECT_TRUE(GetRewards().empty());
    EXPECT_EQ(GetLevelCounts().GetStageCount(0), 0);
    // Read after the stop, so that complaints written during shutdown count too.
    for (const std::string& line : ReadLogLines())
        EXPECT_EQ(line.find("Sound playlist not found"), std::string::npos) << line;
}

TEST_F(PuzzleStartupTest, EachFileIsReadInItsPlaceOfTheLoadList)
{
    // With every file missing, the loader's complaints mark where each was read.
    ASSERT_EQ(StartApplication(&mShell), 0);
    std::string missing;
    // Both reads of settings.xml must come before the line that ends the settings step, hence the
    // same text twice.
    EXPECT_TRUE(ContainsInOrder(
        ReadLogLines(),
        {"File not found settings.xml error=", "File not found settings.xml error=", "load settings complete",
         "File not found stages.xml", "load stages complete", "InitGameToSettings complete",
         "File not found rewards.xml", "load rewards complete", "File not found tilesets/tilesets.xml",
         "load tilesets complete", "LayoutsInit complete", "int complete"},
        &missing))
        << "missing or out of order: " << missing;
    EXPECT_EQ(GetLevelCounts().GetStageCount(0), 0);
    EXPECT_TRUE(GetRewards().empty());
    StopApplication();
}
