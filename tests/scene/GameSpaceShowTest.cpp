// Showing and hiding a scene: which group of its lists runs at which show or hide, what goes to the
// owner, the sounds, the flags that become scene events and the states the profile takes.
#include <gtest/gtest.h>

#include "GameSpaceTestSupport.h"
#include "app/TUserInfo.h"

namespace {
// The owner's calls of one show or hide, besides the life calls.
std::vector<std::string> Reports(const TRecordingOwner& owner, size_t from)
{
    // `from` is the length of mCalls taken before the call under test, so earlier calls stay out.
    // With the three life calls dropped, a show or hide that reports nothing else gives an empty
    // list.
    std::vector<std::string> calls;
    for (size_t i = from; i < owner.mCalls.size(); ++i)
        if (owner.mCalls[i] != "OnShow" && owner.mCalls[i] != "OnHide" && owner.mCalls[i] != "FirstShow")
            calls.push_back(owner.mCalls[i]);
    return calls;
}

class GameSpaceShowTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The event queue and the user info are global: what one test left there would reach the
        // next and upset checks such as a queue size of 1.
        ClearSceneEvents();
        DestroyUserInfo();
    }
    void Load(const std::string& common, const std::string& objects = "")
    {
        // `common` is pasted in as further attributes beside the name. ASSERT_TRUE returns from
        // the function it stands in, which is why Load has to be void.
        ASSERT_TRUE(mScene.LoadText("<r><Common name='hall' " + common + "/><Objects>" + objects + "</Objects></r>"));
        // The owner is installed after the load, so mCalls begins with the calls of the test's own
        // first step.
        mScene.SetOwnerListener(&mOwner);
    }

    TTestScene mScene;
    TRecordingOwner mOwner;
};
}  // namespace

// `shows` must not exceed the size of `perShow`, which the test indexes without a check. An empty
// inner list stands for a show that reports nothing.
struct ShowGroupCase {
    const char* name;
    const char* common;
    int shows;
    std::vector<std::vector<std::string>> perShow;  // the owner's reports of each show
};

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's own.
class ShowGroupTest : public GameSpaceShowTest, public ::testing::WithParamInterface<ShowGroupCase> {};

TEST_P(ShowGroupTest, RunsTheGroupOfEachShow)
{
    const ShowGroupCase& c = GetParam();
    Load(c.common);
    for (int show = 0; show < c.shows; ++show) {
        const size_t from = mOwner.mCalls.size();
        mScene.Show();
        EXPECT_EQ(Reports(mOwner, from), c.perShow[static_cast<size_t>(show)]) << c.name << " show " << show + 1;
    }
    // Shows beyond the last group count as well: 'a;b' shown three times gives 3, not 2.
    EXPECT_EQ(mScene.GetShowCount(), c.shows);
}

// Semicolons part the groups and commas the names within one. So 'a;b' is group 0 {a} and group 1
// {b}, and the third show has nothing left, while freeze='1' runs group 0 at all three. The case
// for the order writes its attributes in reverse of the expected calls, so the order must come
// from the scene and not from the file.
INSTANTIATE_TEST_SUITE_P(
    Lists, ShowGroupTest,
    ::testing::Values(
        ShowGroupCase{"one group per show", "unlockshow='a;b'", 3, {{"Unlock:a"}, {"Unlock:b"}, {}}},
        ShowGroupCase{
            "freeze repeats group 0", "unlockshow='a;b' freeze='1'", 3, {{"Unlock:a"}, {"Unlock:a"}, {"Unlock:a"}}},
        ShowGroupCase{"the order within a show",
                      "deactivateshow='f' activateshow='e' hideshow='d' visibleshow='c' lockshow='b' unlockshow='a'",
                      1,
                      {{"Unlock:a", "Lock:b", "Show:c", "Hide:d", "Activate:e", "Deactivate:f"}}},
        ShowGroupCase{"first-show lists go once, before the first group",
                      "aobjshow='n1,n2' robjshow='r' cobjshow='c' unlockshow='a'",
                      2,
                      {{"RemoveObjects:r", "ChangeObjects:c", "AddObjects:n1,n2", "Unlock:a"}, {}}},
        ShowGroupCase{"hide lists do not run at a show", "unlockhide='a' lockshide='b'", 1, {{}}}),
    [](const auto& info) {
        // gtest allows letters, digits and underscores in a case name, so "one group per show"
        // becomes one_group_per_show. The cast matters because isalnum is undefined for negative
        // char values.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(GameSpaceShowTest, TheKthHideRunsGroupKMinusOne)
{
    // The list is read from lockshide; lockhide is a near miss, and its 'never' must turn up in no
    // report.
    Load("unlockhide='a;b' lockshide='c' lockhide='never'");
    mScene.Show();
    size_t from = mOwner.mCalls.size();
    EXPECT_TRUE(mScene.Hide()) << "the owner's answer";
    EXPECT_EQ(Reports(mOwner, from), (std::vector<std::string>{"Unlock:a", "Lock:c"}));
    mScene.Show();
    from = mOwner.mCalls.size();
    mScene.Hide();
    // The second hide finds group 1 of unlockhide, but lockshide had a single group and adds
    // nothing.
    EXPECT_EQ(Reports(mOwner, from), (std::vector<std::string>{"Unlock:b"}));
    EXPECT_EQ(mScene.GetShowCount(), 2) << "hiding does not count";
}

TEST_F(GameSpaceShowTest, HidingANeverShownSceneRunsNoGroupUnlessFrozen)
{
    for (const char* freeze : {"0", "1"}) {
        // A new scene and owner for each value keep the recorded sounds and calls apart, so the
        // reports can be taken from index 0.
        TTestScene scene;
        TRecordingOwner owner;
        ASSERT_TRUE(scene.LoadText(std::string("<r><Common hidesound='shut' unlockhide='a' freezehide='") + freeze +
                                   "'/></r>"));
        scene.SetOwnerListener(&owner);
        scene.Hide();
        // The hide sound does not depend on an earlier show or on freezehide; the list group does.
        EXPECT_EQ(scene.mSounds, std::vector<std::string>{"shut"}) << freeze;
        const bool frozen = std::string(freeze) == "1";
        EXPECT_EQ(Reports(owner, 0), frozen ? std::vector<std::string>{"Unlock:a"} : std::vector<std::string>{})
            << freeze;
    }
}

TEST_F(GameSpaceShowTest, TheOwnerHearsTheLifeOfTheScene)
{
    Load("");
    mScene.Show();
    mScene.Show();
    mScene.Hide();
    // The raw calls are compared here because Reports would drop these very entries. FirstShow
    // comes before the first OnShow and is not repeated.
    EXPECT_EQ(mOwner.mCalls, (std::vector<std::string>{"FirstShow", "OnShow", "OnShow", "OnHide"}));
}

TEST_F(GameSpaceShowTest, PlaysTheShowSoundThenTheRunSoundsAndTheHideSoundFirst)
{
    Load("showsound='open' hidesound='shut'");
    mScene.Show();
    mScene.Hide();
    EXPECT_EQ(mScene.mSounds, (std::vector<std::string>{"open", "shut"}));
}

TEST_F(GameSpaceShowTest, ShowFlagsBecomeSceneEventsAndStatesGoToTheProfile)
{
    gSceneEventFilter = {"hushed"};
    // Within a group a comma parts the entries, and a dot parts a name from its value. The first
    // show takes group 0, lit with delay 2 and hushed; 'second' belongs to the next show and must
    // not appear in the queue.
    Load("flagsshow='lit.2,hushed;second' statesshow='seen.yes' stateshide='left.now'");
    // A flag entry's value is its delay: a delayed event waits in the queue.
    mScene.Show();
    ASSERT_EQ(gSceneEventQueue.size(), 1u) << "the filtered flag is not sent";
    EXPECT_EQ(gSceneEventQueue[0].mName, "lit");
    EXPECT_TRUE(GetUserInfo()->HasPropertyValue("seen", "yes"));
    EXPECT_FALSE(GetUserInfo()->HasProperty("left"));
    mScene.Hide();
    EXPECT_TRUE(GetUserInfo()->HasPropertyValue("left", "now"));
    // The filter is global, so it is emptied here instead of being left to reach later tests.
    gSceneEventFilter.clear();
}

TEST_F(GameSpaceShowTest, ObjectsSettleAtTheFirstShowOnly)
{
    // An object's texture offset moves it once, when its scene first shows.
    Load("", "<object id='lamp' tcx='3' x='10' y='0' w='4' h='4'/>");
    TObject* lamp = mScene.FindObject("lamp");
    ASSERT_TRUE(lamp);
    EXPECT_FLOAT_EQ(lamp->mX, 10.0f);
    mScene.Show();
    // 10 - 3 = 7. Applying the offset again at the second show would give 4, which the last check
    // rules out.
    EXPECT_FLOAT_EQ(lamp->mX, 7.0f);
    mScene.Hide();
    mScene.Show();
    EXPECT_FLOAT_EQ(lamp->mX, 7.0f) << "InitOnFirstShow runs at the first show only";
}

TEST_F(GameSpaceShowTest, ObjectReportsGoToTheOwnerOnlyWhenOneIsInstalled)
{
    Load("");
    const RefGroup_t group = {ObjectRef_t::Parse("a")};
    mScene.RunEffect(group, nullptr);
    mScene.AddTasks({"t"}, nullptr);
    // The recording owner answers true here, so the false is the scene's own. Hide differs: it
    // passes the owner's answer on.
    EXPECT_FALSE(mScene.OnToolEntriesUsed({}, nullptr, 0.1f)) << "the scene's answer, whatever the owner says";
    EXPECT_EQ(mOwner.mCalls, (std::vector<std::string>{"RunEffect:a", "AddTasks:t", "ToolEntriesUsed"}));

    TTestScene alone;
    // Without an owner the show and the unlock have nobody to tell and must still run through.
    alone.Show();
    alone.Unlock(group);
    EXPECT_FALSE(alone.Hide()) << "no owner, no answer";
}

TEST_F(GameSpaceShowTest, ClosingAMiniGamePostsItsEventAndTellsTheOwner)
{
    Load("aobjshow='n'");
    // No show has taken place, so the close itself hands over the aobjshow list, after the owner
    // has heard that the game is closed.
    mScene.CloseMiniGame();
    EXPECT_TRUE(mScene.IsMiniGameClosing());
    ASSERT_EQ(gSceneEventQueue.size(), 1u);
    EXPECT_EQ(gSceneEventQueue[0].mName, "closeminigame");
    EXPECT_EQ(gSceneEventQueue[0].mDelayMs, 150);
    EXPECT_TRUE(GetUserInfo()->HasPropertyValue("GSD", "hall"));
    EXPECT_EQ(mOwner.mCalls, (std::vector<std::string>{"MiniGameClosed", "AddObjects:n"}));
    mScene.CloseMiniGame();
    EXPECT_EQ(gSceneEventQueue.size(), 1u) << "one event of a name waits at a time";
}

TEST_F(GameSpaceShowTest, AnUndelayedFlagGoesToTheReceiverAndADelayedOneWaitsThroughUpdates)
{
    // The receiver installs itself as the global one when constructed, so it must exist before the
    // show that delivers 'now'.
    TRecordingEventReceiver receiver;
    Load("flagsshow='now.0,later.1'");
    mScene.Show();
    EXPECT_EQ(receiver.mNames, std::vector<std::string>{"now"}) << "an undelayed flag is delivered at once";
    for (int frame = 0; frame < 3; ++frame) mScene.Update(0.2f);
    EXPECT_EQ(receiver.mNames, std::vector<std::string>{"now"}) << "the scene delivers no queued event";
    ASSERT_EQ(gSceneEventQueue.size(), 1u);
    EXPECT_EQ(gSceneEventQueue[0].mName, "later");
}

TEST_F(GameSpaceShowTest, TheUpdateFinishesAndDeletesOneShotEffects)
{
    Load("");
    struct TCountdown : DrawObject {
        explicit TCountdown(int* alive) : mAlive(alive) { ++*mAlive; }
        ~TCountdown() override { --*mAlive; }
        bool Update(float dt) override
        {
            // With mLeft at 2 the first update leaves 1 and returns false; the second reaches 0,
            // and the true it returns tells the scene to delete the effect.
            mFinished = --mLeft <= 0;
            return mFinished;
        }
        int* mAlive;
        int mLeft = 2;
    };
    // The effects' destructors write to this local, which dies before the fixture's scene does.
    // They must all be gone by the end of the test, and the final Hide sees to the last one.
    int alive = 0;
    mScene.SetHintEffect(1, new TCountdown(&alive));
    mScene.SetHintEffect(3, new TCountdown(&alive));
    mScene.Update(0.1f);
    EXPECT_EQ(alive, 2);
    mScene.Update(0.1f);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(mScene.GetHintEffect(1), nullptr);
    mScene.SetHintEffect(2, new TCountdown(&alive));
    mScene.Hide();
    EXPECT_EQ(alive, 0) << "hiding deletes them";
}
