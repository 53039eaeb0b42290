// A scene's sounds on OpenAL's null backend: its own list opens and closes with its resources, its
// run sounds last from a show to the next hide, and the music a shown room chooses.
#include <gtest/gtest.h>

#include "GameSpaceTestSupport.h"
#include "TSoundTest.h"
#include "media/TSoundManager.h"

namespace {
constexpr const char* kGlobalSounds = R"(
<music id="theme" name="sounds/long" />
<music1 id="level" name="sounds/long" />
<sound id="hum" name="sounds/long" loop="-1" />
)";
}  // namespace

class GameSpaceSoundTest : public TSoundTest {
protected:
    void SetUp() override
    {
        TSoundTest::SetUp();
        // The tone is written before the manager loads the list whose entries all name it.
        WriteTone("long", kLong);
        LoadManager(kGlobalSounds);
    }
    // Steps the manager until the condition holds; music fades in and out over time.
    bool Settles(const std::function<bool()>& condition)
    {
        // At most 200 steps of 0.05, 10 seconds of manager time. The condition is tested before
        // each step, so one that already holds costs no step, and again at the end, so the last
        // step counts too.
        for (int i = 0; i < 200 && !condition(); ++i) Step(0.05f);
        return condition();
    }
    std::string Music()
    {
        // While one track fades into the other both may play, and then "theme" is the answer. So
        // "level" means that theme has stopped, and an empty text that both have.
        if (mManager->IsMusicPlaying("theme")) return "theme";
        if (mManager->IsMusicPlaying("level")) return "level";
        return "";
    }
    // Lets the music of a show settle: a stopped track fades out, a new one replaces the old.
    std::string SettledMusic(const std::string& wanted)
    {
        // The wait's result is dropped on purpose: the caller compares what is playing now, so a
        // failure prints the actual track.
        Settles([&] { return Music() == wanted; });
        return Music();
    }
};

// The size of `afterShow` sets how many times the scene is shown. An empty entry means that
// neither track plays. `kind` is what the scene's GetKind returns; the cases use 1 for a room and
// 8 for a pocket.
struct MusicCase {
    const char* name;
    const char* common;
    int kind;
    std::vector<std::string> afterShow;  // what plays after each show; "level" was the host's music
};

class MusicRuleTest : public GameSpaceSoundTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(MusicRuleTest, ChoosesTheMusicAtEveryShow)
{
    const MusicCase& c = GetParam();
    TTestScene scene(c.kind);
    ASSERT_TRUE(scene.LoadText(std::string("<r><Common name='hall' ") + c.common + "/></r>"));
    mManager->PlayMusic("level");
    // The host's track must really be playing before the first show, or a rule that keeps it could
    // not be told from one that stops it.
    ASSERT_TRUE(Settles([&] { return mManager->IsMusicPlaying("level"); }));
    for (size_t show = 0; show < c.afterShow.size(); ++show) {
        scene.Show();
        // The choice follows Show because one rule goes by the number of shows: at the third pass
        // three have been made.
        scene.ChooseMusic();
        EXPECT_EQ(SettledMusic(c.afterShow[show]), c.afterShow[show]) << c.name << " show " << show + 1;
    }
}

// With neither attribute given, a room starts its own music and stops the host's. In the
// third-show case StartMusicNow='0' holds theme back while the host's music is still stopped, so
// shows 1 and 2 are silent; the count of 3 then starts theme, and show 4 keeps it.
INSTANTIATE_TEST_SUITE_P(
    Rules, MusicRuleTest,
    ::testing::Values(MusicCase{"a room starts its music", "music='theme'", 1, {"theme"}},
                      MusicCase{"only the first id plays", "music='theme,level'", 1, {"theme", "theme"}},
                      MusicCase{"no music and asked to stop stops the host's", "music='' StopPrevMusic='1'", 1, {""}},
                      MusicCase{"no music said stops the host's", "", 1, {"", ""}},
                      MusicCase{
                          "no music and not stopping keeps the host's", "StopPrevMusic='0'", 1, {"level", "level"}},
                      MusicCase{"from the third show on",
                                "music='theme' StartMusicNow='0' AnywayStartMusicAfterShowCount='3'",
                                1,
                                {"", "", "theme", "theme"}},
                      MusicCase{"not started and not stopping keeps the host's",
                                "music='theme' StartMusicNow='0' StopPrevMusic='0'",
                                1,
                                {"level"}},
                      MusicCase{"a pocket leaves the music alone", "music='theme'", 8, {"level"}},
                      MusicCase{"another kind stops it", "music='theme'", 0, {""}}),
    [](const auto& info) {
        // Apostrophes are replaced too: "host's" ends up as host_s.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(GameSpaceSoundTest, TheScenesOwnListOpensOnlyWithItsResources)
{
    // The scene is on the heap so that the test can destroy it midway and look at its sound list
    // afterwards.
    auto scene = std::make_unique<TTestScene>();
    scene->mRealSounds = true;
    ASSERT_TRUE(scene->LoadText("<r><Common name='hall'/><sound id='drip' name='sounds/long'/></r>"));
    // The list goes by the scene's name. This shared pointer keeps it alive past scene.reset(), so
    // its streams can still be asked about.
    SharedPtr<TSoundPlayList> list = mManager->FindSoundList("hall");
    ASSERT_TRUE(list.Get());
    EXPECT_FALSE(list->AreStreamsOpen()) << "made closed";

    // The main menu's road: images, but no sound list.
    scene->FinishLoad(0);
    // The list is still closed, so the request must come to nothing. The step gives the manager a
    // chance to start the sound if it were going to.
    scene->PlaySound("drip");
    Step();
    EXPECT_FALSE(mManager->IsSoundPlaying("drip"));

    scene->LoadResources(0);
    EXPECT_TRUE(list->AreStreamsOpen());
    scene->PlaySound("drip");
    EXPECT_TRUE(Settles([&] { return mManager->IsSoundPlaying("drip"); }));

    scene->UnloadResources();
    EXPECT_FALSE(list->AreStreamsOpen());
    EXPECT_FALSE(scene->AreResourcesLoaded());
    // Just the fixed start of each log line is compared, since the measured time differs from run
    // to run.
    EXPECT_TRUE(ContainsInOrder(ReadLogLines(), {"loadresource hall time  = ", "unloadresource hall time  = "}));

    // The resources are loaded again so that the scene is destroyed with its list open; otherwise
    // the last check would pass on the earlier unload.
    scene->LoadResources(0);
    scene.reset();
    EXPECT_FALSE(list->AreStreamsOpen()) << "the scene closes its list when it goes";
}

TEST_F(GameSpaceSoundTest, RunSoundsLastFromShowToHide)
{
    // A derived scene fills mRunSounds in its constructor, before the load, and the load must
    // leave the list as it is.
    struct TRunScene : TTestScene {
        TRunScene() { mRunSounds = {"hum"}; }
    } scene;
    scene.mRealSounds = true;
    ASSERT_TRUE(scene.LoadText("<r><Common name='hall'/></r>"));
    scene.Show();
    // Common names no show sound, so the run sound is the one entry. It passes through PlaySound
    // like the others and is recorded there.
    EXPECT_EQ(scene.mSounds, std::vector<std::string>{"hum"});
    EXPECT_TRUE(Settles([&] { return mManager->IsSoundPlaying("hum"); }));
    scene.Hide();
    EXPECT_TRUE(Settles([&] { return !mManager->IsSoundPlaying("hum"); }));
}
