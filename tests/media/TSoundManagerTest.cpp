/*
 * Drives the sound manager through real streams: two generated tones and a sounds.xml are written,
 * the manager loads them, and play, stop, pause and volume requests are checked on the entries,
 * the OpenAL sources and the log. The base fixture turns the audio thread off, so a play ends when
 * the test runs a streaming pass through Step(), CountEnds() or UpdateStreams(). Delays and fades
 * follow the dt handed to the manager, while the tones themselves run in real time. The two thread
 * tests at the end turn the thread back on before LoadManager() makes the manager.
 */
#include "media/TSoundManager.h"

#include <gtest/gtest.h>

#include "TSoundTest.h"
#include "app/XmlHelpers.h"
#include "media/TAlDevice.h"

namespace {
// Children of the root element that WriteSoundsXml() adds. No file is written for
// "sounds/missing", so that entry shows how a load copes with an absent file. "fillcell", "twice"
// and "delayed" share one file, which keeps per-entry state apart from per-file state.
const char kSounds[] = R"(
<music id="theme" name="sounds/long" />
<music1 id="level" name="sounds/long" />
<sound id="fillcell" name="sounds/beep" volume="0.8" />
<sound id="twice" name="sounds/beep" loop="2" delay="0.5" />
<sound id="delayed" name="sounds/beep" delay="2" />
<sound id="hum" name="sounds/long" loop="-1" volume="0.8" />
<sound id="missing" name="sounds/missing" />
<voice id="hello" name="sounds/long" volume="0.5" />
)";

class SoundManagerTest : public TSoundTest {
protected:
    void SetUp() override
    {
        // The base comes first: it turns the audio thread off, and the tones have to be on disk
        // before LoadManager() opens the streams.
        TSoundTest::SetUp();
        WriteTone("beep", kBeep);
        WriteTone("long", kLong);
    }
    // Answers a plain pointer into the list. The shared pointer taken here is gone on return, so
    // the entry lives only as long as the manager or the caller keeps that list; replacing or
    // erasing the list leaves the pointer dangling. Null when there is no list of that name.
    TAlSoundInfo* Entry(const std::string& list, const std::string& id)
    {
        SharedPtr<TSoundPlayList> found = mManager->FindSoundList(list);
        return found ? found->FindSound(id).Get() : nullptr;
    }
    // A list element of the caller's own, as a scene or a stage hands it over.
    TiXmlElement* Element(const std::string& xml)
    {
        // Each call frees the document of the call before, and with it the element handed out
        // then, so use an element before asking for the next.
        mDocument = std::make_unique<TiXmlDocument>();
        mDocument->Parse(xml.c_str());
        return mDocument->RootElement();
    }
    float SourceGain(TAlSoundInfo* entry)
    {
        // A source's gain is never below 0, so -1 tells "no source" from a source that is silent
        // at 0.
        float gain = -1.0f;
        // Held across both steps, so that a streaming pass cannot take the source away between
        // asking for its name and reading its gain.
        SDL_LockMutex(gAlMutex);
        if (uint32_t source = entry->GetSource()) alGetSourcef(source, AL_GAIN, &gain);
        SDL_UnlockMutex(gAlMutex);
        return gain;
    }

    // Owns the element that Element() answered last.
    std::unique_ptr<TiXmlDocument> mDocument;
};

// The ids in the list's own order, so a comparison checks the order of loading as well as the
// content.
std::vector<std::string> Ids(const TPlayList& list)
{
    std::vector<std::string> ids;
    for (const SharedPtr<TAlSoundInfo>& entry : list.GetEntries()) ids.push_back(entry->GetId());
    return ids;
}
}  // namespace

TEST_F(SoundManagerTest, LoadsTheFourListsOfTheSoundFile)
{
    LoadManager(kSounds);
    // Asserted rather than expected, because the lists found below are dereferenced without a null
    // check.
    ASSERT_EQ(mManager->GetMusicLists().size(), 2u);
    ASSERT_EQ(mManager->GetSoundLists().size(), 2u);
    EXPECT_EQ(Ids(*mManager->FindMusicList("music")), std::vector<std::string>{"theme"});
    EXPECT_EQ(Ids(*mManager->FindMusicList("music1")), std::vector<std::string>{"level"});
    EXPECT_EQ(Ids(*mManager->FindSoundList("sound")),
              (std::vector<std::string>{"fillcell", "twice", "delayed", "hum", "missing"}));
    EXPECT_EQ(Ids(*mManager->FindSoundList("voice")), std::vector<std::string>{"hello"});
    EXPECT_EQ(mManager->FindSoundList("sound")->GetGroup(), 0);
    EXPECT_EQ(mManager->FindSoundList("voice")->GetGroup(), 1);
    EXPECT_TRUE(mManager->FindSoundList("sound")->AreStreamsOpen());
    EXPECT_TRUE(mManager->FindMusicList("music1")->AreStreamsOpen());
    EXPECT_EQ(gCurrentXmlDocument, nullptr) << "the shared document is freed after reading";

    TAlSoundInfo* twice = Entry("sound", "twice");
    // The name in the file gains "assets/" in front and ".ogg" behind.
    EXPECT_EQ(twice->GetFile(), "assets/sounds/beep.ogg");
    EXPECT_EQ(twice->GetLoopCount(), 2);
    EXPECT_FLOAT_EQ(twice->GetDelay(), 0.5f);
    EXPECT_FLOAT_EQ(Entry("sound", "fillcell")->GetVolume(), 0.8f);
    EXPECT_NE(twice->GetStream(), 0u);
    // Stream 0 means none was opened. The entry itself stays in its list, which is why five ids
    // were found above.
    EXPECT_EQ(Entry("sound", "missing")->GetStream(), 0u);
    EXPECT_NE(ReadLog().find("ERROR: Could not find file named \"assets/sounds/missing.ogg\""), std::string::npos);
}

TEST_F(SoundManagerTest, WithoutTheSoundFileNothingPlaysAndNothingBreaks)
{
    // LoadManager() is not used here because it would write the sound file first.
    mManager = GetSoundManager();
    mManager->LoadSounds("sounds.xml");
    EXPECT_TRUE(mManager->GetSoundLists().empty());
    EXPECT_TRUE(mManager->GetMusicLists().empty());
    mManager->PlaySound("fillcell");
    mManager->PlayMusicList("music1", true);
    mManager->Update(0.1f);
    EXPECT_FALSE(mManager->IsSoundPlaying("fillcell"));
    EXPECT_FALSE(mManager->IsAnyMusicPlaying());
    EXPECT_NE(ReadLog().find("sounds.xml"), std::string::npos) << ReadLog();
}

// Locks a departure, the standard safe form: a sound file is opened straight under "assets/", so a
// name that is absolute or climbs out with ".." is refused with one line and the sound stays silent.
TEST_F(SoundManagerTest, ASoundNameThatLeavesTheAssetsIsRefused)
{
    // The raw string keeps the backslashes as they stand, so ".." has to be noticed between
    // backslashes as well as between slashes.
    LoadManager(R"(<sound id="out" name="../outside"/><sound id="root" name="/tmp/x"/>
                   <sound id="back" name="sounds\..\..\outside"/><sound id="fine" name="sounds/beep"/>)");
    for (const char* id : {"out", "root", "back"}) {
        TAlSoundInfo* entry = Entry("sound", id);
        // A refused entry still joins its list, with an empty file name and no stream, so later
        // lookups by id find it.
        ASSERT_NE(entry, nullptr) << id;
        EXPECT_EQ(entry->GetFile(), "") << id;
        EXPECT_EQ(entry->GetStream(), 0u) << id;
        EXPECT_NE(ReadLog().find(std::string("of sound ") + id), std::string::npos) << id << "\n" << ReadLog();
    }
    EXPECT_EQ(Entry("sound", "fine")->GetFile(), "assets/sounds/beep.ogg");
}

TEST_F(SoundManagerTest, PlaysBySoundIdOnly)
{
    LoadManager(kSounds);
    // An empty id, an unknown one, one whose file is missing, and one that only a music list
    // holds, which PlaySound() does not search.
    for (const char* id : {"", "nosuch", "missing", "theme"}) {
        mManager->PlaySound(id);
        EXPECT_FALSE(mManager->IsSoundPlaying(id)) << id;
    }
    // "fillcell" is the first entry of its list; with no source, it shows that none of the refused
    // requests fell through to it.
    EXPECT_EQ(gAlDevice->GetSource(Entry("sound", "fillcell")->GetStream()), 0u);
    mManager->PlaySound("fillcell");
    EXPECT_TRUE(mManager->IsSoundPlaying("fillcell"));
    EXPECT_FALSE(mManager->IsSoundPlaying("twice")) << "another entry of the same file";
    PlaySoundByName("hello");
    EXPECT_TRUE(mManager->IsSoundPlaying("hello"));
    mManager->StopSound("hello");
    EXPECT_FALSE(mManager->IsSoundPlaying("hello"));
}

// The loop attribute as text, since it goes into both the XML and the test's name, and the number
// of plays it must give. Both 0 and 1 mean a single play.
struct LoopCase {
    const char* loop;
    int plays;
};

class SoundLoopTest : public SoundManagerTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(SoundLoopTest, PlaysAsOftenAsTheLoopSays)
{
    LoadManager(std::string("<sound id=\"s\" name=\"sounds/beep\" loop=\"") + GetParam().loop + "\" />");
    TAlSoundInfo* entry = Entry("sound", "s");
    mManager->PlaySound("s");
    // Both halves must hold: a silent entry that still has plays left is between two plays, not at
    // its end.
    auto done = [&] { return !entry->IsPlaying() && entry->GetPlaysLeft() == 0; };
    EXPECT_EQ(CountEnds(entry, done), GetParam().plays);
    EXPECT_TRUE(done());
    // The condition never holds, so this pumps for the full 0.15 s, three lengths of the beep, in
    // which a surplus play would start and end.
    EXPECT_EQ(CountEnds(
                  entry, [] { return false; }, 0.15f),
              0)
        << "nothing after the last play";
}

INSTANTIATE_TEST_SUITE_P(Loops, SoundLoopTest,
                         ::testing::Values(LoopCase{"0", 1}, LoopCase{"1", 1}, LoopCase{"2", 2}, LoopCase{"3", 3}),
                         [](const auto& info) { return std::string("loop") + info.param.loop; });

TEST_F(SoundManagerTest, EndlessLoopNeverEnds)
{
    LoadManager(R"(<sound id="s" name="sounds/beep" loop="-1" />)");
    TAlSoundInfo* entry = Entry("sound", "s");
    mManager->PlaySound("s");
    // No end at all is expected, not many: an endless sound keeps its source from one round to the
    // next, whereas a counted loop gives it up after each play.
    EXPECT_EQ(CountEnds(
                  entry, [] { return false; }, 0.4f),
              0);  // eight times the sound's length
    EXPECT_TRUE(mManager->IsSoundPlaying("s"));
}

TEST_F(SoundManagerTest, DelayedSoundStartsAfterItsDelayCountedFromTheLastRequest)
{
    LoadManager(kSounds);
    mManager->PlaySound("delayed");
    EXPECT_FALSE(mManager->IsSoundPlaying("delayed"));
    // 1.75 and 0.25 are exact in binary and add up to exactly the delay of 2, so the sound must
    // start on reaching the delay, not only after passing it.
    Step(1.75f);
    EXPECT_FALSE(mManager->IsSoundPlaying("delayed"));
    Step(0.25f);
    EXPECT_TRUE(mManager->IsSoundPlaying("delayed"));

    mManager->StopSound("delayed");
    mManager->PlaySound("delayed");
    Step(0.5f);
    mManager->PlaySound("delayed");  // asked again within the delay: the count starts over
    // Counted from the first request this would be 0.5 + 1.75 = 2.25 s, past the delay, and the
    // sound would already play.
    Step(1.75f);
    EXPECT_FALSE(mManager->IsSoundPlaying("delayed"));
    Step(0.25f);
    EXPECT_TRUE(mManager->IsSoundPlaying("delayed"));
}

TEST_F(SoundManagerTest, PauseHoldsPlayingSoundsAndDelays)
{
    LoadManager(kSounds);
    mManager->PlaySound("hello");
    mManager->PlaySound("delayed");
    mManager->Pause(true);
    EXPECT_FALSE(mManager->IsSoundPlaying("hello"));
    EXPECT_TRUE(Entry("voice", "hello")->IsPaused());
    // More than twice the delay, so a count that went on during the pause would have run out.
    Step(5.0f);
    EXPECT_FALSE(mManager->IsSoundPlaying("delayed")) << "a delay does not run out while the game is paused";
    EXPECT_TRUE(Entry("sound", "delayed")->IsWaiting());
    EXPECT_NE(Entry("voice", "hello")->GetSource(), 0u) << "a pass keeps a paused stream";

    mManager->Pause(false);
    EXPECT_TRUE(mManager->IsSoundPlaying("hello"));
    // The whole delay of 2 s is still to come, as no time had counted before the pause.
    Step(1.75f);
    EXPECT_FALSE(mManager->IsSoundPlaying("delayed"));
    Step(0.25f);
    EXPECT_TRUE(mManager->IsSoundPlaying("delayed"));
}

TEST_F(SoundManagerTest, SoundVolumesAreClampedWhereListsTakeThemAndStoredAsGiven)
{
    LoadManager(kSounds);
    const char kRoom[] = R"(<room><sound id="knock" name="sounds/long" /></room>)";
    mManager->PlaySound("hum");
    mManager->PlaySound("hello");
    TAlSoundInfo* hum = Entry("sound", "hum");
    TAlSoundInfo* hello = Entry("voice", "hello");

    mManager->SetSoundVolume(0, 0.5f);
    // The entry's own volume times the list's: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(hum->GetGain(), 0.4f);
    EXPECT_FLOAT_EQ(SourceGain(hum), 0.4f) << "the playing source takes the gain at once";
    EXPECT_FLOAT_EQ(hello->GetGain(), 0.5f) << "voices are another group";

    mManager->SetSoundVolume(0, 1.5f);
    EXPECT_FLOAT_EQ(mManager->GetSoundVolume(0), 1.5f);
    EXPECT_FLOAT_EQ(mManager->FindSoundList("sound")->GetListVolume(), 1.0f);
    // The list clamped 1.5 to 1, so the gain is 0.8 * 1 and not 1.2.
    EXPECT_FLOAT_EQ(SourceGain(hum), 0.8f);
    // A list added later takes its volume from the stored 1.5 and must clamp it too.
    mManager->AddSoundList("room", Element(kRoom), "sound", true, 0);
    EXPECT_FLOAT_EQ(mManager->FindSoundList("room")->GetListVolume(), 1.0f);

    mManager->SetSoundVolume(0, -0.5f);
    EXPECT_FLOAT_EQ(SourceGain(hum), 0.0f);

    mManager->SetSoundVolume(1, 0.25f);
    // 0.5 * 0.25 = 0.125.
    EXPECT_FLOAT_EQ(SourceGain(hello), 0.125f);

    // No list has group 2, but any group but 0 is stored as the voice volume.
    mManager->SetSoundVolume(2, 0.75f);
    EXPECT_FLOAT_EQ(hello->GetGain(), 0.125f);
    EXPECT_FLOAT_EQ(mManager->GetSoundVolume(1), 0.75f);
    // A new list of group 1 starts at the stored 0.75, while the voice list loaded earlier stays
    // at 0.25.
    mManager->AddSoundList("voices", Element(kRoom), "sound", true, 1);
    EXPECT_FLOAT_EQ(mManager->FindSoundList("voices")->GetListVolume(), 0.75f);
}

// Locks a departure: an entry's gain is clamped to 0..1 where it is applied, so that a "volume"
// below 0 never hands OpenAL a gain it refuses, with an error line at every streaming pass.
TEST_F(SoundManagerTest, AnEntrysGainStaysWithinZeroAndOneWhateverItsVolume)
{
    LoadManager("");
    mManager->AddSoundList("room", Element(R"(<room><sound id="loud" name="sounds/long" volume="2" />
        <sound id="below" name="sounds/long" volume="-0.5" /></room>)"),
                           "sound", true, 0);
    mManager->PlaySound("loud");
    mManager->PlaySound("below");
    // Passes with both sounds playing, so that a gain given again while streaming is covered and
    // not just the one at the start.
    Step(0.1f);
    Step(0.1f);
    EXPECT_FLOAT_EQ(SourceGain(Entry("room", "loud")), 1.0f);
    EXPECT_FLOAT_EQ(SourceGain(Entry("room", "below")), 0.0f);
    EXPECT_EQ(ReadLog().find("OpenAL error"), std::string::npos) << ReadLog();
}

TEST_F(SoundManagerTest, APausedSoundIsGivenANewVolumeOnceItPlaysAgain)
{
    LoadManager(kSounds);
    mManager->PlaySound("hum");
    TAlSoundInfo* hum = Entry("sound", "hum");
    mManager->Pause(true);
    mManager->SetSoundVolume(0, 0.5f);
    EXPECT_FLOAT_EQ(hum->GetGain(), 0.4f);
    EXPECT_FLOAT_EQ(SourceGain(hum), 0.8f) << "only a playing source is given the gain";
    mManager->Pause(false);
    // Set once more after resuming: what is checked is that the call reaches a source that plays
    // again, not that resuming alone hands over the gain.
    mManager->SetSoundVolume(0, 0.5f);
    EXPECT_FLOAT_EQ(SourceGain(hum), 0.4f);
}

TEST_F(SoundManagerTest, MusicVolumeScalesTheCurrentTrack)
{
    LoadManager(kSounds);
    mManager->PlayMusicList("music", false);
    // The 5 s pass for the manager's fade only. In real time hardly anything goes by, so the
    // four-second tone is still playing.
    Step(5.0f);  // faded in
    TAlSoundInfo* theme = mManager->FindMusicList("music")->GetCurrent().Get();
    ASSERT_NE(theme, nullptr);
    EXPECT_FLOAT_EQ(theme->GetGain(), 1.0f);
    mManager->SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(theme->GetGain(), 0.5f);
    // Stored as given, but clamped where the track uses it, so the gain returns to 1.
    mManager->SetMusicVolume(2.0f);
    Step(0.1f);
    EXPECT_FLOAT_EQ(mManager->GetMusicVolume(), 2.0f);
    EXPECT_FLOAT_EQ(theme->GetGain(), 1.0f);
    EXPECT_FLOAT_EQ(SourceGain(theme), 1.0f);
}

TEST_F(SoundManagerTest, FirstOpenListInByteOrderPlaysASharedId)
{
    LoadManager("");
    const char kList[] = R"(<room><sound id="knock" name="sounds/long" /></room>)";
    mManager->AddSoundList("apple", Element(kList), "sound", true, 0);
    // Added last, so its winning shows that the order of the names decides and not the order of
    // adding.
    mManager->AddSoundList("Zed", Element(kList), "sound", true, 0);  // 'Z' sorts before 'a'
    mManager->PlaySound("knock");
    EXPECT_TRUE(Entry("Zed", "knock")->IsPlaying());
    EXPECT_FALSE(Entry("apple", "knock")->IsPlaying());
}

TEST_F(SoundManagerTest, ClosedListIsSkippedForPlayingOnly)
{
    LoadManager("");
    // The last flag but one is false: the list is added with its streams closed.
    mManager->AddSoundList("room", Element(R"(<room><sound id="knock" name="sounds/long" /></room>)"), "sound", false,
                           0);
    SharedPtr<TSoundPlayList> room = mManager->FindSoundList("room");
    EXPECT_EQ(room->FindSound("knock")->GetStream(), 0u);
    mManager->PlaySound("knock");
    EXPECT_FALSE(mManager->IsSoundPlaying("knock"));

    // Opening the streams is enough to make the same list playable; it need not be added again.
    room->OpenStreams();
    mManager->PlaySound("knock");
    EXPECT_TRUE(mManager->IsSoundPlaying("knock"));
    mManager->StopSound("knock");
    EXPECT_FALSE(mManager->IsSoundPlaying("knock"));

    room->CloseStreams();
    room->CloseStreams();  // twice changes nothing
    EXPECT_FALSE(room->AreStreamsOpen());
    EXPECT_EQ(room->GetEntries().size(), 1u);
    // The manager was loaded with no sounds, so this list held the only streams there were.
    EXPECT_EQ(gAlDevice->GetStreamCount(), 0u);
}

TEST_F(SoundManagerTest, AddingListsByName)
{
    LoadManager(kSounds);
    const char kList[] = R"(<stage><sound id="knock" name="sounds/long" /></stage>)";
    // The base for the counts below. The list used here has one entry, so each copy of it that is
    // alive adds one stream.
    size_t streams = gAlDevice->GetStreamCount();

    mManager->AddSoundList("", Element(kList), "sound", true, 0);
    EXPECT_EQ(mManager->GetSoundLists().size(), 2u) << "an empty name adds nothing";

    // A list of a sound file's name takes that list's place like any other.
    mManager->AddSoundList("voice", Element(kList), "sound", true, 1);
    // The tag to read is given apart from the list's name, so a music list can be filled from
    // "sound" elements.
    mManager->AddMusicList("music", Element(kList), "sound");
    EXPECT_EQ(Ids(*mManager->FindSoundList("voice")), std::vector<std::string>{"knock"});
    EXPECT_EQ(Ids(*mManager->FindMusicList("music")), std::vector<std::string>{"knock"});
    EXPECT_EQ(Ids(*mManager->FindSoundList("sound")).size(), 5u);
    EXPECT_EQ(gAlDevice->GetStreamCount(), streams) << "each new list's stream in the place of the old one's";
    mManager->PlaySound("hello");
    EXPECT_FALSE(mManager->IsSoundPlaying("hello")) << "the old voice list has gone";

    mManager->AddSoundList("stage1", Element(kList), "sound", true, 0);
    // This reference keeps the old list, and its open stream, alive once the map has replaced it:
    // one stream for the old and one for the new make streams + 2 below, until Reset() drops the
    // old one.
    SharedPtr<TSoundPlayList> first = mManager->FindSoundList("stage1");
    EXPECT_EQ(gAlDevice->GetStreamCount(), streams + 1);
    mManager->AddSoundList("stage1", Element(kList), "sound", true, 0);
    EXPECT_NE(mManager->FindSoundList("stage1").Get(), first.Get());
    EXPECT_EQ(first.GetUseCount(), 1) << "the map let go of the old list";
    EXPECT_EQ(gAlDevice->GetStreamCount(), streams + 2);
    first.Reset();
    EXPECT_EQ(gAlDevice->GetStreamCount(), streams + 1) << "the old list's stream closed with it";

    // The map holds the last reference, so erasing the name destroys the list and closes its
    // stream.
    mManager->GetSoundLists().erase("stage1");
    EXPECT_EQ(gAlDevice->GetStreamCount(), streams);
}

// Locks a departure: an entry touches its source only while its stream still owns it.
TEST_F(SoundManagerTest, StoppingAnEndedSoundLeavesTheSourceOpenALGaveToAnother)
{
    LoadManager(kSounds);
    TAlSoundInfo* beep = Entry("sound", "fillcell");
    mManager->PlaySound("fillcell");
    uint32_t old = gAlDevice->GetSource(beep->GetStream());
    ASSERT_NE(old, 0u);
    // Only passes, no manager step: the entry has not heard that its source is gone.
    uint64_t end = SDL_GetTicks64() + 5000;
    // Ends the beep by streaming passes alone. Update() is left out on purpose, since it would let
    // the entry learn of the end; the 5 s limit keeps a sound that never ends from hanging the
    // run.
    while (gAlDevice->GetSource(beep->GetStream()) != 0 && SDL_GetTicks64() < end) {
        SDL_Delay(2);
        gAlDevice->UpdateStreams();
    }
    ASSERT_EQ(gAlDevice->GetSource(beep->GetStream()), 0u);
    mManager->PlaySound("hello");
    TAlSoundInfo* hello = Entry("voice", "hello");
    EXPECT_EQ(hello->GetSource(), old) << "OpenAL Soft hands out the freed name again";

    // Both calls reach "fillcell" through group 0. Had the entry kept the old source name, the
    // first would stop "hello" and the second would mute it, as that name now belongs to "hello".
    mManager->StopSound("fillcell");
    mManager->SetSoundVolume(0, 0.0f);
    EXPECT_FALSE(mManager->IsSoundPlaying("fillcell"));
    EXPECT_TRUE(mManager->IsSoundPlaying("hello"));
    EXPECT_FLOAT_EQ(SourceGain(hello), 0.5f);
}

TEST_F(SoundManagerTest, AudioThreadStreamsAndShutdownJoinsIt)
{
    TSoundManager::SetAudioThreadEnabled(true);
    LoadManager(kSounds);
    ASSERT_TRUE(mManager->HasAudioThread());
    mManager->PlaySound("fillcell");
    mManager->PlaySound("hum");
    // No pass of our own: only the thread can see that the beep has ended.
    uint64_t end = SDL_GetTicks64() + 5000;
    // Update() is the manager's step and runs no pass, so the loop finishes only if the thread
    // ends the beep.
    while (mManager->IsSoundPlaying("fillcell") && SDL_GetTicks64() < end) {
        SDL_Delay(5);
        mManager->Update(0.016f);
    }
    EXPECT_FALSE(mManager->IsSoundPlaying("fillcell"));
    EXPECT_TRUE(mManager->IsSoundPlaying("hum"));
    DestroySoundManager();
    EXPECT_EQ(gAlDevice, nullptr);
    // The old pointer dangles after DestroySoundManager(), so it has to be fetched again before
    // any use.
    mManager = GetSoundManager();  // made again from nothing, as a test or a restart would
    EXPECT_TRUE(mManager->GetSoundLists().empty());
    EXPECT_TRUE(mManager->HasAudioThread());
}

TEST_F(SoundManagerTest, PlayAndStopHammeringWhileTheThreadStreams)
{
    // Run under ThreadSanitizer as well: the main thread's requests against the thread's passes.
    TSoundManager::SetAudioThreadEnabled(true);
    LoadManager(kSounds);
    // A single play, a counted loop, an endless one, a voice of group 1 and a delayed start, so
    // the requests meet entries in different states.
    const char* ids[] = {"fillcell", "twice", "hum", "hello", "delayed"};
    // The steps 3, 5, 7, 11 and 13 share no factor, so the calls keep falling together in new
    // combinations. At 0, for one, "fillcell" is played, "hum" stopped, everything paused and
    // "theme" started; at 7 the pause is lifted.
    for (int i = 0; i < 3000; ++i) {
        const char* id = ids[i % 5];
        mManager->PlaySound(id);
        if (i % 3 == 0) mManager->StopSound(ids[(i + 2) % 5]);
        if (i % 7 == 0) mManager->Pause(i % 14 == 0);
        if (i % 11 == 0) mManager->SetSoundVolume(i % 2, (i % 10) / 10.0f);
        if (i % 13 == 0) mManager->PlayMusic(i % 26 == 0 ? "theme" : "level");
        mManager->IsSoundPlaying(id);
        mManager->Update(0.016f);
        // A short rest now and then gives the audio thread room to run passes between the bursts
        // of requests.
        if (i % 50 == 0) SDL_Delay(1);
    }
    // The loop ends paused: 2996 is the last multiple of 7 below 3000 and also a multiple of 14.
    mManager->Pause(false);
    mManager->StopAllMusic();
    // Sounds may still be playing here, so shutdown has to join the thread while there are streams
    // to serve.
    DestroySoundManager();
    EXPECT_EQ(gAlDevice, nullptr);
}
