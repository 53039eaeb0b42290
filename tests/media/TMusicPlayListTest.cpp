/*
 * Checks which track of a music list is current, which one waits and how loud each is while
 * requests arrive. Most tests load a small XML list through the manager, send requests and then
 * step by a chosen number of seconds, so gains can be worked out beforehand: a whole fade takes 5
 * s, and a 2.5 s step moves it by half. The test of the file order instead waits for short tracks
 * to really end, and the random start is tried on lists built without the manager's XML.
 */
#include "media/TMusicPlayList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "TSoundTest.h"
#include "media/TAlDevice.h"
#include "media/TSoundManager.h"

namespace {
// The three ids share one sound file, so the tests tell the tracks apart by id, gain and source,
// not by what is heard.
const char kTracks[] = R"(
<music id="a" name="sounds/long" />
<music id="b" name="sounds/long" />
<music id="c" name="sounds/long" />
)";

class MusicTest : public TSoundTest {
protected:
    void SetUp() override
    {
        TSoundTest::SetUp();
        WriteTone("long", kLong);
        WriteTone("beep", kBeep);
    }
    TMusicPlayList* Music() { return mManager->FindMusicList("music").Get(); }
    TAlSoundInfo* Track(const std::string& id) { return Music()->FindSound(id).Get(); }
    // Gives an empty string when no track is current, so tests can compare ids without a null
    // check.
    std::string CurrentId()
    {
        const SharedPtr<TAlSoundInfo>& current = Music()->GetCurrent();
        return current ? current->GetId() : "";
    }
    // Steps and checks that at most one track of the list is heard at a time.
    void StepAlone(float dt)
    {
        Step(dt);
        int playing = 0;
        for (const SharedPtr<TAlSoundInfo>& entry : Music()->GetEntries()) playing += entry->IsPlaying() ? 1 : 0;
        EXPECT_LE(playing, 1) << "two tracks of one list heard together";
    }
    // The list built directly from a document of its own, as the board's random start sees it.
    std::unique_ptr<TMusicPlayList> MakeList(int tracks)
    {
        std::string xml = "<list>";
        for (int i = 0; i < tracks; ++i) xml += "<music id=\"t" + std::to_string(i) + "\" name=\"sounds/long\" />";
        xml += "</list>";
        // Parse adds to the nodes already there; without Clear, RootElement would keep returning
        // the list of the first call. Clearing also deletes the elements that an earlier list was
        // built from.
        mDocument.Clear();
        mDocument.Parse(xml.c_str());
        return std::make_unique<TMusicPlayList>(mDocument.RootElement(), "music");
    }

    TiXmlDocument mDocument;
};
}  // namespace

TEST_F(MusicTest, ChangingTrackFadesTheOldOneOutBeforeTheNewOneFadesIn)
{
    LoadManager(kTracks);
    mManager->PlayMusic("a");
    EXPECT_EQ(CurrentId(), "a");
    EXPECT_TRUE(mManager->IsMusicPlaying("a"));
    EXPECT_FLOAT_EQ(Track("a")->GetGain(), 0.0f) << "a new track starts silent";
    StepAlone(2.5f);
    EXPECT_FLOAT_EQ(Track("a")->GetGain(), 0.5f);
    StepAlone(2.5f);
    EXPECT_FLOAT_EQ(Track("a")->GetGain(), 1.0f);

    mManager->PlayMusic("b");
    // The request only queues b. Over the next 5 s a goes from 1.0 through 0.5 to silence, and the
    // step that ends this fade makes b current.
    EXPECT_EQ(Music()->GetQueued().Get(), Track("b"));
    StepAlone(2.5f);
    EXPECT_FLOAT_EQ(Track("a")->GetGain(), 0.5f);
    EXPECT_FALSE(mManager->IsMusicPlaying("b"));
    StepAlone(2.5f);
    EXPECT_FALSE(Track("a")->IsPlaying());
    EXPECT_EQ(CurrentId(), "b");
    EXPECT_TRUE(mManager->IsMusicPlaying("b"));
    // The step that starts b does not raise its gain yet, so b needs 5 s of its own and is full 10
    // s after the request.
    EXPECT_FLOAT_EQ(Track("b")->GetGain(), 0.0f);
    StepAlone(2.5f);
    EXPECT_FLOAT_EQ(Track("b")->GetGain(), 0.5f);
    StepAlone(2.5f);
    EXPECT_FLOAT_EQ(Track("b")->GetGain(), 1.0f);
    EXPECT_FALSE(Music()->IsCrossFading());
}

TEST_F(MusicTest, AskingForTheFadingTrackBringsItBack)
{
    LoadManager(kTracks);
    mManager->PlayMusic("a");
    Step(5.0f);
    mManager->PlayMusic("b");
    Step(3.0f);
    // 3 s of the 5 s fade-out are gone: 1 - 3/5 = 0.4.
    EXPECT_NEAR(Music()->GetCrossFade(), 0.4f, 1e-5f);
    mManager->PlayMusic("a");
    EXPECT_FALSE(Music()->GetQueued());
    // The fade turns round at 0.4 instead of starting again from silence: 1.5 s adds 0.3 and gives
    // 0.7, and another 1.5 s reaches 1.0.
    StepAlone(1.5f);
    EXPECT_NEAR(Track("a")->GetGain(), 0.7f, 1e-5f);
    StepAlone(1.5f);
    EXPECT_FLOAT_EQ(Track("a")->GetGain(), 1.0f);
    // A further whole fade time shows that b was dropped from the queue and not just delayed.
    StepAlone(5.0f);
    EXPECT_EQ(CurrentId(), "a");
    EXPECT_EQ(Track("b")->GetSource(), 0u) << "the forgotten track never started";
}

TEST_F(MusicTest, OnlyTheLastOfSeveralRequestsDuringAFadeStarts)
{
    LoadManager(kTracks);
    mManager->PlayMusic("a");
    Step(5.0f);
    mManager->PlayMusic("b");
    Step(1.0f);
    // The queue holds one track, so c takes the place of b. The running fade goes on with about 4
    // s left, which the six steps of 1 s cover.
    mManager->PlayMusic("c");
    EXPECT_EQ(Music()->GetQueued().Get(), Track("c"));
    for (int i = 0; i < 6; ++i) StepAlone(1.0f);
    EXPECT_EQ(CurrentId(), "c");
    EXPECT_EQ(Track("b")->GetSource(), 0u);
}

TEST_F(MusicTest, TracksFollowInFileOrderAndWrapAround)
{
    LoadManager(R"(
<music id="one" name="sounds/beep" />
<music id="two" name="sounds/beep" />
<music id="three" name="sounds/beep" />
)");
    mManager->PlayMusicList("music", false);
    std::vector<std::string> heard{CurrentId()};
    while (heard.size() < 4) {
        // A copy taken before the wait, so that the lambda can notice the change. Four entries
        // from three tracks prove the step from the last back to the first.
        std::string before = CurrentId();
        ASSERT_TRUE(PumpUntil([&] { return CurrentId() != before; })) << "stuck on " << before;
        heard.push_back(CurrentId());
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"one", "two", "three", "one"}));
}

TEST_F(MusicTest, RandomStartNeverPicksTheLastTrack)
{
    mManager = GetSoundManager();
    std::set<size_t> picked;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::unique_ptr<TMusicPlayList> list = MakeList(4);
        // Seeding just before the start makes each pick repeatable with the same C library, and
        // the 40 seeds give every allowed index a chance to turn up.
        srand(seed);
        list->StartPlaying(true);
        ASSERT_TRUE(list->GetCurrent());
        picked.insert(list->IndexOf(list->GetCurrent()));
    }
    // Equality checks both sides: index 3 of the four tracks is never picked, and each of the
    // others is picked at least once.
    EXPECT_EQ(picked, (std::set<size_t>{0, 1, 2}));

    // Leaving out the last track of a list of one would leave nothing to pick from, yet the track
    // has to start.
    std::unique_ptr<TMusicPlayList> single = MakeList(1);
    single->StartPlaying(true);
    ASSERT_TRUE(single->GetCurrent());
    EXPECT_EQ(single->GetCurrent()->GetId(), "t0");

    std::unique_ptr<TMusicPlayList> empty = MakeList(0);
    empty->StartPlaying(true);
    EXPECT_FALSE(empty->GetCurrent());
}

TEST_F(MusicTest, StopAndPauseWithoutATrackChangeNothing)
{
    LoadManager(kTracks);
    Music()->Stop();
    Music()->Pause(true);
    // A pause asked for without a current track is not remembered, so it cannot hold back a track
    // that starts later.
    EXPECT_FALSE(Music()->IsPaused());
    EXPECT_FALSE(Music()->IsCrossFading());
    EXPECT_FALSE(Music()->GetCurrent());
}

TEST_F(MusicTest, StopAllMusicFadesOutAndForgetsTheQueuedTrack)
{
    LoadManager(kTracks);
    mManager->PlayMusic("a");
    Step(5.0f);
    mManager->PlayMusic("b");
    mManager->StopAllMusic();
    // The queued track is forgotten at once, while the current one stays audible until its 5 s
    // fade-out ends.
    EXPECT_FALSE(Music()->GetQueued());
    EXPECT_TRUE(mManager->IsAnyMusicPlaying());
    Step(5.0f);
    EXPECT_FALSE(Music()->GetCurrent());
    EXPECT_FALSE(mManager->IsAnyMusicPlaying());
    EXPECT_EQ(Track("b")->GetSource(), 0u);
}

TEST_F(MusicTest, PausedListHoldsItsFade)
{
    LoadManager(kTracks);
    mManager->PlayMusic("a");
    Step(2.5f);
    mManager->Pause(true);
    EXPECT_TRUE(Track("a")->IsPaused());
    // Twice the length of a whole fade passes without effect: the level stays at 0.5, and after
    // the resume 2.5 s are enough to reach 1.0.
    Step(10.0f);
    EXPECT_FLOAT_EQ(Music()->GetCrossFade(), 0.5f);
    mManager->Pause(false);
    EXPECT_TRUE(mManager->IsMusicPlaying("a"));
    Step(2.5f);
    EXPECT_FLOAT_EQ(Music()->GetCrossFade(), 1.0f);
}

TEST_F(MusicTest, ListWithClosedStreamsDoesNotStart)
{
    LoadManager(R"(<music1 id="level" name="sounds/long" />)");
    mManager->FindMusicList("music1")->CloseStreams();
    mManager->PlayMusicList("music1", false);
    // Closed streams refuse a request for the single track just as they refuse one for the whole
    // list.
    mManager->PlayMusic("level");
    EXPECT_FALSE(mManager->FindMusicList("music1")->GetCurrent());
    // An unknown list name is ignored.
    mManager->PlayMusicList("nosuch", false);
    EXPECT_FALSE(mManager->IsAnyMusicPlaying());
}

TEST_F(MusicTest, TrackWithoutAFileStaysCurrentAndSilent)
{
    LoadManager(R"(
<music id="gone" name="sounds/missing" />
<music id="a" name="sounds/long" />
)");
    mManager->PlayMusicList("music", false);
    // 20 s pass without a switch: a track that never sounded does not count as one that has ended,
    // so the list does not move on by itself.
    for (int i = 0; i < 4; ++i) Step(5.0f);
    EXPECT_EQ(CurrentId(), "gone");
    EXPECT_FALSE(mManager->IsAnyMusicPlaying());
    mManager->PlayMusic("a");  // another request moves on
    Step(0.1f);
    Step(5.0f);
    EXPECT_EQ(CurrentId(), "a");
    EXPECT_TRUE(mManager->IsMusicPlaying("a"));
}

TEST_F(MusicTest, FadeTrackLiftsTheListFromItsLevelToFullAndThenLetsGo)
{
    LoadManager(kTracks);
    mManager->PlayMusic("a");
    EXPECT_TRUE(Music()->GetFadeTrack().mValues.empty()) << "a list without points stays unchanged";
    EXPECT_FLOAT_EQ(Music()->GetFadeFactor(), 1.0f);
    Step(5.0f);
    // With the cross-fade at full, the gains below show the fade track's factor alone.
    ASSERT_FLOAT_EQ(Track("a")->GetGain(), 1.0f);

    // A list left at 0.4 by its track: a new request fades it back up over (1 - 0.4) x 5 s.
    ValueTrack_t& track = Music()->GetFadeTrack();
    track.mValues = {0.4f};
    track.mTimes = {0.0f};
    track.mTween.mCurrent = 0.4f;
    mManager->PlayMusic("a");
    ASSERT_FALSE(track.mDone);
    EXPECT_FLOAT_EQ(track.mTimes.back(), 3.0f);
    // A step of no time applies the factor without moving it: 1.0 x 0.4 = 0.4.
    Step(0.0f);
    EXPECT_FLOAT_EQ(Track("a")->GetGain(), 0.4f);
    Step(1.5f);
    // Halfway through the 3 s: 0.4 + 0.5 x 0.6 = 0.7.
    EXPECT_NEAR(Track("a")->GetGain(), 0.7f, 1e-5);
    Step(1.5f);
    EXPECT_TRUE(track.mValues.empty()) << "a finished track forgets its points";
    EXPECT_FLOAT_EQ(Track("a")->GetGain(), 1.0f);
    // One more step makes sure that the gain stays at full once the points are gone.
    Step(1.0f);
    EXPECT_FLOAT_EQ(Track("a")->GetGain(), 1.0f);
}
