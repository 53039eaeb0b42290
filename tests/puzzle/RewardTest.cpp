/*
 * Checks the reward list: how it is read from XML, when a reward is reported, how achievements and
 * statistics are saved, and how long the pictures live. Most tests write a rewards.xml, load it
 * into the global list, fill a TRewardConnector by hand and pass it to CollectNewRewards, which
 * marks the rewards it reports. Because of that mark the order of the checks matters: a second
 * check on the same list leaves out what the first one reported.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "THeadlessTest.h"
#include "app/TBaseBuffer.h"
#include "gfx/TextureCache.h"
#include "puzzle/TLevelCatalogue.h"
#include "puzzle/TReward.h"
#include "puzzle/TRewardConnector.h"

namespace {
class RewardTest : public THeadlessTest {
protected:
    void TearDown() override
    {
        // The reward list and the catalogue are global, so both are emptied here or the next test
        // would start with them.
        FreeRewards();
        TLevelCatalogue::Destroy();
        THeadlessTest::TearDown();
    }
    void LoadList(const std::string& rewards)
    {
        WriteAssetFile("rewards.xml", "<?xml version=\"1.0\"?>\n<rewards>" + rewards + "</rewards>\n");
        LoadRewards("rewards.xml");
    }
    // One stage of that many levels in the first game mode.
    void LoadLevels(int count)
    {
        // Only the number of levels matters, so all of them name the same picture, which is not
        // written.
        std::string levels;
        for (int i = 0; i < count; ++i) levels += "<level filename=\"p.png\"/>";
        WriteAssetFile("stages.xml", "<root><stages><stage>" + levels + "</stage></stages></root>");
        TLevelCatalogue::Instance()->LoadStages("stages.xml");
    }
    // The values of the rewards that this check reports.
    std::vector<int32_t> Collect(const TRewardConnector& stats)
    {
        std::vector<TReward*> found;
        bool any = CollectNewRewards(&stats, found);
        // The returned flag must agree with the list: true exactly when at least one reward was
        // added.
        EXPECT_EQ(any, !found.empty());
        std::vector<int32_t> values;
        for (TReward* reward : found) values.push_back(reward->mValue);
        return values;
    }
};

// Ties a type name in the XML to the counter that must drive it and to the category expected of
// it.
struct ThresholdCase {
    const char* type;
    // A pointer to a member, so that one test body can set whichever counter the case names.
    int32_t TRewardConnector::*statistic;
    int category;
};

class RewardThresholdTest : public RewardTest, public ::testing::WithParamInterface<ThresholdCase> {};
}  // namespace

TEST_P(RewardThresholdTest, IsReportedOnceAtTheFirstCheckThatReachesIt)
{
    const ThresholdCase& c = GetParam();
    LoadList(std::string("<reward type=\"") + c.type + "\" value=\"5000\"/>");
    ASSERT_EQ(GetRewards().size(), 1u);
    EXPECT_EQ(GetRewards()[0]->GetCategory(), c.category);
    TRewardConnector stats;
    // The other counters keep their defaults, so a reward that read the wrong one would not be
    // reported at 5000.
    stats.*c.statistic = 4999;
    EXPECT_TRUE(Collect(stats).empty()) << c.type << " below its value";
    EXPECT_FALSE(GetRewards()[0]->mAchieved);
    stats.*c.statistic = 5000;
    EXPECT_EQ(Collect(stats), std::vector<int32_t>{5000}) << c.type << " at its value";
    EXPECT_TRUE(GetRewards()[0]->mAchieved);
    EXPECT_TRUE(GetRewards()[0]->mNew);
    // 9000 still reaches the value of 5000, so the silence comes from the earlier report and not
    // from the number.
    stats.*c.statistic = 9000;
    EXPECT_TRUE(Collect(stats).empty()) << c.type << " is not reported again";
    EXPECT_TRUE(GetRewards()[0]->mAchieved);
}

INSTANTIATE_TEST_SUITE_P(Types, RewardThresholdTest,
                         ::testing::Values(ThresholdCase{"scores", &TRewardConnector::mTotalScore, 1},
                                           ThresholdCase{"pairs10", &TRewardConnector::mPairs10, 2},
                                           ThresholdCase{"removecolls", &TRewardConnector::mRemovedColumns, 2},
                                           ThresholdCase{"3stars", &TRewardConnector::mThreeStarLevels, 1},
                                           ThresholdCase{"hint", &TRewardConnector::mNoHintLevels, 1},
                                           ThresholdCase{"shuffle", &TRewardConnector::mNoShuffleLevels, 1}),
                         [](const auto& info) {
                             // The type doubles as the test's name; the one that begins with a
                             // digit is spelt out.
                             std::string name = info.param.type;
                             return name == "3stars" ? std::string("threestars") : name;
                         });

TEST_F(RewardTest, PercentIsTheShareOfStarredLevelsInWholePercent)
{
    // Of 30 levels, 14 is the largest count below half and 15 is exactly half, so the two checks
    // lie on either side of the value 50.
    LoadLevels(30);
    LoadList("<reward type=\"percent\" value=\"50\"/>");
    TRewardConnector stats;
    stats.mStarredLevels = 14;  // 1400 / 30 = 46
    EXPECT_TRUE(Collect(stats).empty());
    stats.mStarredLevels = 15;  // 1500 / 30 = 50
    EXPECT_EQ(Collect(stats), std::vector<int32_t>{50});
}

TEST_F(RewardTest, PercentWithoutLevelsIsNothingDone)
{
    // No levels are loaded here, so the share of 7 starred levels has nothing to be divided by. It
    // counts as 0: 0 >= 1 fails and 0 >= 0 holds.
    LoadList("<reward type=\"percent\" value=\"1\"/><reward type=\"percent\" value=\"0\"/>");
    TRewardConnector stats;
    stats.mStarredLevels = 7;
    EXPECT_EQ(Collect(stats), std::vector<int32_t>{0}) << "0 percent: only a value of 0 is reached";
}

TEST_F(RewardTest, CountersNothingRaisesPassOnlyForValuesUpToZero)
{
    // A reward is reached when its counter is at least its value. With counters at 0 the values 0
    // and -3 pass and both 1s fail, and the result follows the order of the file.
    LoadList(R"(<reward type="pairs10" value="0"/><reward type="removecolls" value="-3"/>
                <reward type="pairs10" value="1"/><reward type="removecolls" value="1"/>)");
    TRewardConnector stats;
    EXPECT_EQ(Collect(stats), (std::vector<int32_t>{0, -3}));
    EXPECT_TRUE(Collect(stats).empty());
}

TEST_F(RewardTest, ReadsItsKeysAndSkipsUnknownTypes)
{
    // Type names are matched with their case, and a missing type reads as an empty one, so two of
    // the four elements are dropped. The value may be a sum: "100+50" gives 150, the same as the
    // last reward's.
    LoadList(R"(<reward type="Scores" value="1"/>
                <reward type="scores" value="100+50" hint="r_hint" hintcomplete="r_done" x="1" y="2" tipx="3" tipy="4"
                        image="textures/r1" imagenotget="textures/r1no" small="textures/r1small"/>
                <reward value="1"/>
                <reward type="scores" value="150"/>)");
    ASSERT_EQ(GetRewards().size(), 2u);
    const TReward& first = *GetRewards()[0];
    EXPECT_EQ(first.mValue, 150);
    EXPECT_EQ(first.mHint, "r_hint");
    EXPECT_EQ(first.mHintComplete, "r_done");
    EXPECT_EQ(first.mX, 1);
    EXPECT_EQ(first.mY, 2);
    EXPECT_EQ(first.mTipX, 3);
    EXPECT_EQ(first.mTipY, 4);
    EXPECT_FALSE(first.mAchieved);
    std::string log;
    for (const std::string& line : ReadLogLines()) log += line + "\n";
    EXPECT_NE(log.find("reward type \"Scores\" is unknown"), std::string::npos) << log;
    EXPECT_NE(log.find("reward type \"\" is unknown"), std::string::npos) << log;

    TRewardConnector stats;
    stats.mTotalScore = 150;
    EXPECT_EQ(Collect(stats), (std::vector<int32_t>{150, 150})) << "two equal rewards are both reported";
}

TEST_F(RewardTest, AMissingFileGivesNoRewards)
{
    // A reward of value 0 is reached by untouched statistics, so if it survived the second load
    // the last check would report it.
    LoadList("<reward type=\"scores\" value=\"0\"/>");
    ASSERT_EQ(GetRewards().size(), 1u);
    LoadRewards("none.xml");
    EXPECT_TRUE(GetRewards().empty()) << "loading again replaces the list";
    TRewardConnector stats;
    EXPECT_TRUE(Collect(stats).empty());
}

TEST_F(RewardTest, AchievementAndStatisticsHaveFixedByteForms)
{
    // The form is six 32-bit numbers, lowest byte first, 24 bytes in all: 0x01020304 becomes 04 03
    // 02 01 and -1 becomes four FF bytes. Their order is total score, removed columns, starred
    // levels, no shuffle, no hint, three stars. A change to it would make saved data read back
    // into the wrong counters.
    TRewardConnector stats;
    stats.mTotalScore = 0x01020304;
    stats.mRemovedColumns = 2;
    stats.mStarredLevels = 3;
    stats.mNoShuffleLevels = 4;
    stats.mNoHintLevels = 5;
    stats.mThreeStarLevels = -1;
    stats.mLastScore = 99;  // not part of the form
    TBaseBuffer stream;
    stats.Save(&stream);
    EXPECT_EQ(stream.GetBytes(), (std::vector<uint8_t>{0x04, 0x03, 0x02, 0x01, 2, 0, 0, 0, 3,    0,    0,    0,
                                                       4,    0,    0,    0,    5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    TRewardConnector back;
    // Load takes the numbers from the front of the buffer just written, with no rewind in between.
    back.Load(&stream);
    EXPECT_EQ(back.mTotalScore, 0x01020304);
    EXPECT_EQ(back.mNoHintLevels, 5);
    EXPECT_EQ(back.mThreeStarLevels, -1);
    EXPECT_EQ(back.mLastScore, 0);

    TRewardScores reward;
    reward.mAchieved = true;
    TBaseBuffer flag;
    reward.Save(&flag);
    EXPECT_EQ(flag.GetBytes(), std::vector<uint8_t>{1});
    // Cleared first, so that the flag found set at the end can only come from the stream.
    reward.Reset();
    EXPECT_FALSE(reward.mAchieved);
    reward.Load(&flag);
    EXPECT_TRUE(reward.mAchieved);
}

TEST_F(RewardTest, PicturesLoadWithTheListAndGoWithIt)
{
    // Pictures become textures as the list loads, so the video has to be up before LoadList.
    ASSERT_TRUE(InitVideo(64, 64));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    // WriteAssetFile makes the empty file and gives its path, which the PNG then overwrites. The
    // XML names the pictures without ".png", and "textures/lost" is left unwritten on purpose.
    for (const char* name : {"textures/got.png", "textures/small.png"})
        EXPECT_EQ(IMG_SavePNG(surface, WriteAssetFile(name, "").c_str()), 0) << name;
    SDL_FreeSurface(surface);
    LoadList(R"(<reward type="hint" image="textures/got" imagenotget="textures/lost" small="textures/small"/>
                <reward type="hint"/>)");
    ASSERT_EQ(GetRewards().size(), 2u);
    const TReward& first = *GetRewards()[0];
    EXPECT_TRUE(first.mImage.GetTexture());
    EXPECT_FALSE(first.mImageNotGet.GetTexture()) << "a missing picture stays empty";
    EXPECT_TRUE(first.mSmall.GetTexture());
    EXPECT_FALSE(GetRewards()[1]->mImage.GetTexture());
    // One use is the reward's and one is this copy, which makes 2. The copy also keeps the texture
    // alive, so its count can still be read after the rewards are gone.
    TexturePtr got = first.mImage.GetTexture();
    EXPECT_EQ(got.GetUseCount(), 2);
    FreeRewards();
    EXPECT_EQ(got.GetUseCount(), 1) << "freeing the rewards lets go of their pictures";
    // The last handle goes before the textures are released.
    got.Reset();
    ReleaseAllTextures();
}
