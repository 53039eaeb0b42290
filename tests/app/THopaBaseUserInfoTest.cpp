/*
 * Checks the extended player profile while it is installed as the game's current one: finding it
 * by its kind, its named states, and the play time it counts for each play mode. Each test starts
 * with no profile left over and installs its own through the fixture. Changes made through the
 * returned reference act on the same object that GetUserInfo hands out.
 */
#include "app/THopaBaseUserInfo.h"

#include <gtest/gtest.h>

#include <memory>

#include "PlayerTestSupport.h"

namespace {

class HopaUserInfoTest : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        DestroyUserInfo();
    }
    // The profile goes before the base fixture is torn down, so one installed by a test does not
    // outlast it.
    void TearDown() override
    {
        DestroyUserInfo();
        PlayerTest::TearDown();
    }
    // Ownership passes to the installed slot; the reference is fetched back through Current, which
    // also relies on the kind being recognised.
    THopaBaseUserInfo& Install()
    {
        InstallUserInfo(std::make_unique<THopaBaseUserInfo>());
        return *THopaBaseUserInfo::Current();
    }
};

TEST_F(HopaUserInfoTest, OnlyAProfileOfThatKindIsFoundAsCurrent)
{
    EXPECT_EQ(THopaBaseUserInfo::Current(), nullptr) << "the game's own profile is a plain one";
    THopaBaseUserInfo& profile = Install();
    EXPECT_EQ(static_cast<TUserInfo*>(&profile), GetUserInfo()) << "it is the profile everything else uses";
    InstallUserInfo(std::make_unique<TUserInfo>());
    EXPECT_EQ(THopaBaseUserInfo::Current(), nullptr);
}

TEST_F(HopaUserInfoTest, StatesHoldOneExactValueEachUntilReset)
{
    THopaBaseUserInfo& profile = Install();
    EXPECT_FALSE(profile.HasState("ShowGhostsHint", ""));
    profile.SetState("ShowGhostsHint", "true");
    profile.SetState("door", "open");
    EXPECT_TRUE(profile.HasState("ShowGhostsHint", "true"));
    EXPECT_FALSE(profile.HasState("ShowGhostsHint", "True")) << "values compare exactly";
    EXPECT_FALSE(profile.HasState("showghostshint", "true")) << "names compare exactly";
    profile.SetState("door", "shut");
    EXPECT_TRUE(profile.HasState("door", "shut"));
    EXPECT_FALSE(profile.HasState("door", "open")) << "a new value replaces the old one";
    // Two names were set, and setting "door" again replaced its value instead of adding an entry.
    EXPECT_EQ(profile.GetStates().size(), 2u);

    profile.SetTipsOn(false);
    profile.SetXoHintsOn(false);
    profile.SetHintSparklePeriod(15);
    profile.AddProperty("HO", "1");
    profile.Reset();
    EXPECT_TRUE(profile.GetStates().empty());
    EXPECT_TRUE(profile.AreTipsOn());
    EXPECT_TRUE(profile.AreXoHintsOn());
    EXPECT_EQ(profile.GetHintSparklePeriod(), 0);
    EXPECT_FALSE(profile.HasProperty("HO")) << "the plain profile's part is reset with it";
}

TEST_F(HopaUserInfoTest, EachPlayModeCountsItsOwnTime)
{
    THopaBaseUserInfo& profile = Install();
    // Seventy seconds in the first mode read back below as 1 minute and 10 seconds; the 5 seconds
    // of mode 1 must not be added to them.
    profile.GetPlayTime().Update(70.0f);
    profile.SetPlayMode(1);
    profile.GetPlayTime().Update(5.0f);
    EXPECT_EQ(profile.GetPlayTime().GetSeconds(), 5);
    profile.SetPlayMode(7);  // no such mode: the first
    EXPECT_EQ(profile.GetPlayMode(), 0);
    EXPECT_EQ(profile.GetPlayTime().GetMinutes(), 1);
    EXPECT_EQ(profile.GetPlayTime().GetSeconds(), 10);
}

}  // namespace
