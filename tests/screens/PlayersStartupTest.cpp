#include <gtest/gtest.h>

#include <string>

#include "THeadlessTest.h"
#include "app/TPlatform.h"
#include "app/TSettings.h"
#include "app/TUserInfo.h"
#include "media/TSoundManager.h"
#include "puzzle/DifficultyRanges.h"
#include "screens/TGameShell.h"

namespace {
// The players and their profiles across two runs of the whole game.
class PlayersStartupTest : public THeadlessTest {
protected:
    TGameShell mShell;
};
}  // namespace

TEST_F(PlayersStartupTest, TheCurrentPlayerAndItsVolumesComeBackOnTheNextRun)
{
    WriteAssetFile("settings.xml", "<settings errorsmax=\"9\"><settings/><settings/><settings/><settings/></settings>");
    ASSERT_EQ(StartApplication(&mShell), 0);
    EXPECT_EQ(DifficultyRanges_t::Instance()->mErrorsMax, 9);
    EXPECT_EQ(DifficultyRanges_t::Instance()->mPresets.size(), 4u);
    EXPECT_EQ(gSettings->GetUserCount(), 0);
    gSettings->AddUser("Ann");
    gSettings->AddUser("Bob");
    gSettings->SelectUser(0);
    GetUserInfo()->mMusicVolume = 0.2f;
    GetUserInfo()->mSoundVolume = 0.7f;
    GetUserInfo()->mVoiceVolume = 0.9f;
    ASSERT_TRUE(gSettings->SaveCurrentUser());
    StopApplication();

    // Shutdown let go of the platform data with the test's user folder; the next run uses it again.
    TPlatform::Instance()->SetAppDataFolderOverride(mRoot + "/data");
    ASSERT_EQ(StartApplication(&mShell), 0);
    EXPECT_EQ(gSettings->GetUserCount(), 2);
    EXPECT_EQ(gSettings->GetCurrentUserName(), "Ann");
    EXPECT_NEAR(GetUserInfo()->mMusicVolume, 0.2f, 0.001f);
    EXPECT_NEAR(GetSoundManager()->GetMusicVolume(), 0.2f, 0.001f) << "the profile is applied at start-up";
    EXPECT_NEAR(GetSoundManager()->GetSoundVolume(0), 0.7f, 0.001f);
    EXPECT_NEAR(GetSoundManager()->GetSoundVolume(1), 0.9f, 0.001f);
    std::string missing;
    EXPECT_TRUE(ContainsInOrder(ReadLogLines(),
                                {"load settings complete", "load userinfo complete", "update display fullscreen",
                                 "InitGameToSettings complete"},
                                &missing))
        << missing;
}

// A first start has no player: the volumes the options' OK keeps are played and shown at the next
// start, and the first player named then plays on at them.
TEST_F(PlayersStartupTest, TheVolumesChosenBeforeAnyPlayerArePlayedOnTheNextRun)
{
    ASSERT_EQ(StartApplication(&mShell), 0);
    ASSERT_EQ(gSettings->GetUserCount(), 0);
    GetUserInfo()->mMusicVolume = 0.15f;  // as the options' sliders set them
    GetUserInfo()->mSoundVolume = 0.8f;
    gSettings->Save();  // the options' OK
    StopApplication();

    TPlatform::Instance()->SetAppDataFolderOverride(mRoot + "/data");
    ASSERT_EQ(StartApplication(&mShell), 0);
    EXPECT_EQ(gSettings->GetUserCount(), 0);
    EXPECT_NEAR(GetSoundManager()->GetMusicVolume(), 0.15f, 0.001f) << "played at start-up";
    EXPECT_NEAR(GetSoundManager()->GetSoundVolume(0), 0.8f, 0.001f);
    EXPECT_NEAR(GetUserInfo()->mMusicVolume, 0.15f, 0.001f) << "what the options show";
    gSettings->AddUser("Ann");
    gSettings->LoadCurrentUser();
    EXPECT_NEAR(GetUserInfo()->mMusicVolume, 0.15f, 0.001f);
    EXPECT_NEAR(GetSoundManager()->GetMusicVolume(), 0.15f, 0.001f) << "the first player hears them on";
}
