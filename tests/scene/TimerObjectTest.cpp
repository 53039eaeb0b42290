// The objects that wait: the timer that clicks itself, its starts and its saved wait; the delayed
// sound's sequence on the virtual clock; the score bonus's holder and its ticking countdown.
#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "FrameTestSupport.h"
#include "SceneTestSupport.h"
#include "THeadlessTest.h"
#include "TSoundTest.h"
#include "media/TSoundManager.h"
#include "scene/objects/TDelayLoopsSoundObject.h"
#include "scene/objects/TDoubleHOCadrObject.h"
#include "scene/objects/TDoubleScoreObject.h"
#include "scene/objects/TTextInfoObject.h"
#include "scene/objects/TTimerObject.h"

namespace {
// Stands in for the timer's click reactions: the override only counts, so no real reaction runs
// and mClicks is the number of firings.
class TClickCounting : public TTimerObject {
public:
    void ApplyClickReactions(int32_t x, int32_t y) override { ++mClicks; }
    int mClicks = 0;
};

// Notes the number passed with each event in place of reacting to it. The length of mRows then
// tells how often a sequence ran to its end.
class TFiringSound : public TDelayLoopsSoundObject {
public:
    void ApplyEventReactions(int32_t n) override { mRows.push_back(n); }
    std::vector<int32_t> mRows;
};

// T decides the class that is built, which is how the counting subclasses above can be loaded from
// a layout bearing their base's type key. The scene may be null for kinds that are only read.
template <class T>
std::unique_ptr<T> MakeKind(const std::string& type, const std::string& attributes, TGameSpace* scene)
{
    return LoadTree<T>("<object type='" + type + "' id='wait' " + attributes + "/>", scene);
}

struct KindCase {
    const char* key;
    int32_t typeId;
};

class WaitingKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(WaitingKindTest, MakesTheClassOfItsKey)
{
    // The factory hands over a bare pointer, and the unique_ptr takes ownership of it.
    std::unique_ptr<TObject> object(TObjectFactory::CreateObject(GetParam().key));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetType(), GetParam().typeId);
}

INSTANTIATE_TEST_SUITE_P(Keys, WaitingKindTest,
                         ::testing::Values(KindCase{"timer", TTimerObject::kTypeId},
                                           KindCase{"delay_loops_sound", TDelayLoopsSoundObject::kTypeId},
                                           KindCase{"doublescore", TDoubleScoreObject::kTypeId},
                                           KindCase{"doublescorecounter", TDoubleHOCadrObject::kTypeId}));

// ---- The timer.

class TimerTest : public THeadlessTest {
protected:
    std::unique_ptr<TClickCounting> Timer(const std::string& attributes)
    {
        return MakeKind<TClickCounting>("timer", attributes, &mScene);
    }
    // Collects the names of the sounds the timers start, so these tests need no sound manager.
    TRecordingScene mScene;
};

// The length of clicks also sets how many steps are run, and its values are running totals, not
// clicks per step.
struct TimerCase {
    const char* name;
    std::string attributes;
    std::set<int> activateBefore;  // the steps (from 0) an activation comes before
    std::vector<int> clicks;       // after each step of 500 ms
    bool activeAtEnd;
};

void PrintTo(const TimerCase& c, std::ostream* os)
{
    *os << c.name;
}

class TimerTimelineTest : public TimerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTimelineTest, ClicksItselfOnceItsTimeHasPassed)
{
    const TimerCase& c = GetParam();
    auto timer = Timer(c.attributes);
    std::vector<int> clicks;
    for (size_t step = 0; step < c.clicks.size(); ++step) {
        // The activation comes before the step's frame, so that frame already counts towards the
        // wait: a time of 2 s passes in steps 0 to 3 and the first click shows at index 3.
        if (c.activateBefore.count(static_cast<int>(step))) timer->ActivateNow();
        RunFrame(*timer, 500);
        clicks.push_back(timer->mClicks);
    }
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(timer->IsActivated(), c.activeAtEnd);
}

// In the third case the second activation comes after 1 s of waiting. Had it restarted the wait,
// the click would come at index 5 and not 3. With time 0 the click comes at the first frame and is
// not repeated at the second.
INSTANTIATE_TEST_SUITE_P(
    Timelines, TimerTimelineTest,
    ::testing::Values(
        TimerCase{"FiresOnceAfterItsTime", "time='2'", {0}, {0, 0, 0, 1, 1, 1}, false},
        TimerCase{"NoTimeFiresAtOnce", "time='0'", {0}, {1, 1}, false},
        TimerCase{"ActivationWhileWaitingKeepsTheWait", "time='2'", {0, 2}, {0, 0, 0, 1, 1, 1}, false},
        // Each activation after a firing waits and fires again; "maxactive" limits nothing.
        TimerCase{"FiresAgainAtTheNextActivation", "time='1'", {0, 3}, {0, 1, 1, 1, 2, 2}, false},
        TimerCase{"MaxActiveLimitsNothing", "time='1' maxactive='1'", {0, 3, 6}, {0, 1, 1, 1, 2, 2, 2, 3}, false},
        TimerCase{"NegativeMaxActiveLimitsNothing", "time='1' maxactive='-1'", {0, 2, 4}, {0, 1, 1, 2, 2, 3}, false},
        // The click counter cannot grow past "maxclicks" - 1: it waits for ever instead.
        TimerCase{
            "ClicksUsedUpFiresNothing", "time='1' maxactive='-1' maxclicks='1'", {0, 3}, {0, 1, 1, 1, 1, 1}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerTest, EveryActivationPlaysItsSound)
{
    auto timer = Timer("time='1' sounda='tick'");
    timer->ActivateNow();
    // Adds a sound but neither a click nor a new wait, hence three sounds for two clicks at the
    // end.
    timer->ActivateNow();  // while it waits
    RunFrame(*timer, 1000);
    ASSERT_EQ(timer->mClicks, 1);
    timer->ActivateNow();
    EXPECT_TRUE(timer->IsActivated());
    RunFrame(*timer, 1000);
    EXPECT_EQ(timer->mClicks, 2);
    EXPECT_EQ(mScene.mSounds, (std::vector<std::string>{"tick", "tick", "tick"}));
}

TEST_F(TimerTest, FiringHandsOutItsFirstToolEntry)
{
    auto timer = Timer("time='0.5' tools='key;lamp'");
    TRecordingListener listener;
    timer->SetListener(&listener);
    timer->ActivateNow();
    RunFrame(*timer, 500);
    // One firing uses up one entry, so "lamp" is not handed out.
    EXPECT_EQ(listener.mUsedEntries, std::vector<std::string>{"key"});
    // The listener is declared after the timer and so is destroyed first; detaching it keeps the
    // timer from holding a dead pointer.
    timer->SetListener(nullptr);
}

// A reset clears the time with the rest: activated again, the timer fires at its first update.
TEST_F(TimerTest, ResetClearsTheTimeAndTheStarts)
{
    auto timer = Timer("time='1'");
    timer->ActivateNow();
    RunFrame(*timer, 1000);
    ASSERT_EQ(timer->mClicks, 1);
    timer->ResetState();
    // Half a second without a click shows that the reset ended the activation too.
    RunFrame(*timer, 500);
    EXPECT_EQ(timer->mClicks, 1) << "not activated";
    timer->ActivateNow();
    // 100 ms would be far too short for the layout's 1 s, so a click here means the time itself
    // was cleared.
    RunFrame(*timer, 100);
    EXPECT_EQ(timer->mClicks, 2);
}

TEST_F(TimerTest, SavedWaitGoesOnWhereItWas)
{
    auto timer = Timer("time='2'");
    timer->ActivateNow();
    RunFrame(*timer, 500);
    std::vector<uint8_t> record = SaveRecord(*timer);
    ASSERT_GE(record.size(), 4u);
    // Integers are stored low byte first, so changing this one byte turns the saved count from 0
    // into 3.
    uint8_t& starts = record[record.size() - 4];  // the low byte of the start count, last in the record
    ASSERT_EQ(starts, 0) << "nothing counts the starts";
    starts = 3;  // comes back as it was saved
    auto loaded = Timer("time='2'");
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(loaded->LoadState(in));
    EXPECT_TRUE(loaded->IsActivated());
    EXPECT_FLOAT_EQ(loaded->GetElapsed(), 0.5f);
    EXPECT_EQ(loaded->GetStarts(), 3);
    loaded->ActivateNow();  // it waits already: the wait goes on
    // 0.5 s saved and 1 s here make 1.5 s, still short of 2; the next half second completes the
    // wait. Had the activation restarted it, the timer would have only 1.5 s at the end and no
    // click.
    RunFrame(*loaded, 1000);
    EXPECT_EQ(loaded->mClicks, 0);
    RunFrame(*loaded, 500);
    EXPECT_EQ(loaded->mClicks, 1);
}

TEST_F(TimerTest, RefusedRecordLeavesTheTimerAsItWas)
{
    auto timer = Timer("time='2'");
    timer->ActivateNow();
    RunFrame(*timer, 500);
    std::vector<uint8_t> record = SaveRecord(*timer);
    TBufferBin base;
    // The qualified call skips the timer's own SaveState, so the size of base tells where the
    // timer's fields begin inside the full record.
    timer->TObject::SaveState(base);
    std::vector<uint8_t> negative = record;
    // The elapsed float fills bytes 1 to 4 after the base part. Setting its top byte to 0xFF sets
    // the sign bit, so 0.5 turns into a large negative time, in a record of the right length.
    negative[base.GetByteCount() + 4] = 0xFF;  // the top byte of the elapsed time
    for (const std::vector<uint8_t>& bad : {std::vector<uint8_t>(record.begin(), record.end() - 1), negative}) {
        // x='9' is not the saved timer's place, so finding 9 afterwards proves that not even the
        // base part of a refused record was applied.
        auto loaded = Timer("time='2' x='9'");
        TBufferBin in = RecordStream(bad);
        EXPECT_FALSE(loaded->LoadState(in));
        EXPECT_FALSE(loaded->IsActivated());
        EXPECT_FLOAT_EQ(loaded->mX, 9.0f);
        EXPECT_EQ(loaded->GetStarts(), 0);
    }
}

// ---- The delayed sound and the bonus countdown, heard through the sound manager.

class WaitingSoundTest : public TSoundTest {
protected:
    void SetUp() override
    {
        TSoundTest::SetUp();
        WriteTone("chime", kLong);
        // Both ids play the same file; the tests tell them apart by id alone. "clockticking" is
        // the one the bonus starts by itself.
        LoadManager("<sound id='chime' name='sounds/chime'/><sound id='clockticking' name='sounds/chime'/>");
    }
    static bool Playing(const char* id) { return GetSoundManager()->IsSoundPlaying(id); }

    TRecordingScene mScene;
};

// One sequence of delays with the times, in ms since the start, at which its sound must be heard.
struct DelayCase {
    const char* name;
    std::string attributes;
    int reactivateAtMs;     // -1: once only
    std::vector<int> atMs;  // when the sound started, each heard once
    // How many times the sequence ended by firing its event.
    size_t fired;
};

void PrintTo(const DelayCase& c, std::ostream* os)
{
    *os << c.name;
}

class DelaySoundTest : public WaitingSoundTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelaySoundTest, PlaysAfterEachDelay)
{
    const DelayCase& c = GetParam();
    auto sound = MakeKind<TFiringSound>("delay_loops_sound", "sound='chime' " + c.attributes, &mScene);
    sound->ActivateNow();
    std::vector<int> heard;
    // Fourteen frames of 500 ms; each start is noted under the time at the end of its frame.
    for (int ms = 500; ms <= 7000; ms += 500) {
        // ms - 500 is the time before this frame, so a value of 1500 activates the object ahead of
        // the frame that ends at 2000.
        if (ms - 500 == c.reactivateAtMs) sound->ActivateNow();
        RunFrame(*sound, 500);
        if (!Playing("chime")) continue;
        heard.push_back(ms);
        // Stopped as soon as it is heard, otherwise the same sound would be counted again after
        // the next frame.
        GetSoundManager()->StopSound("chime");
    }
    EXPECT_EQ(heard, c.atMs);
    EXPECT_EQ(sound->mRows.size(), c.fired);
}

// Delays add up: 1, 1 + 2 = 3, 3 + 0.5 = 3.5 s, then the event. Looped, the list starts over at
// 3.5 + 1 = 4.5 s and no event comes. A delay of 0 halts the sequence after the first sound, also
// without an event. Activated anew at 1.5 s, the wait for 3 s is dropped and the sounds come at
// 1.5 + 1 = 2.5 and 2.5 + 2 = 4.5 s.
INSTANTIATE_TEST_SUITE_P(
    Sequences, DelaySoundTest,
    ::testing::Values(
        DelayCase{"OnceThenFires", "delays='1,2,0.5'", -1, {1000, 3000, 3500}, 1},
        DelayCase{"LoopedStartsOver", "delays='1,2,0.5' loop='-1'", -1, {1000, 3000, 3500, 4500, 6500, 7000}, 0},
        DelayCase{"NoDelayStopsTheSequence", "delays='1,0,2'", -1, {1000}, 0},
        DelayCase{"ActivationStartsAgainFromTheFirst", "delays='1,2'", 1500, {1000, 2500, 4500}, 1},
        DelayCase{"NoDelaysNeverPlays", "", -1, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaitingSoundTest, DelayedSoundWithoutDelaysSaysSo)
{
    auto sound = MakeKind<TFiringSound>("delay_loops_sound", "sound='chime'", &mScene);
    // The line is written while loading, before any activation.
    EXPECT_EQ(LogLinesWith("no \"delays\""), 1);
    sound->ActivateNow();
    EXPECT_FALSE(sound->IsWaiting());
}

// The ticking stops when the bonus ends or is stopped: as written it is only started, and a tick
// longer than the time left would go on after the bonus.
TEST_F(WaitingSoundTest, BonusCountsDownWithTheClockTicking)
{
    auto bonus = MakeKind<TDoubleHOCadrObject>("doublescorecounter", "time='5'", &mScene);
    EXPECT_FALSE(bonus->IsActivated());
    bonus->ActivateNow();
    // Time is left after seconds 1 to 4. The fifth frame brings it to 0 and must end both the
    // bonus and the ticking; the sixth shows that neither comes back.
    for (int second = 1; second <= 6; ++second) {
        RunFrame(*bonus, 1000);
        const bool left = second < 5;
        EXPECT_EQ(bonus->IsActivated(), left) << second << " s";
        EXPECT_EQ(Playing("clockticking"), left) << second << " s";
    }
    // Six seconds have passed on a bonus of five, so the time left stops at 0 and does not go to
    // -1.
    EXPECT_FLOAT_EQ(bonus->GetRemaining(), 0.0f);
}

TEST_F(WaitingSoundTest, BonusWithoutTimeNeitherCountsNorTicks)
{
    auto bonus = MakeKind<TDoubleHOCadrObject>("doublescorecounter", "time='0'", &mScene);
    bonus->ActivateNow();
    // After one frame the activation must be gone and no ticking begun.
    RunFrame(*bonus, 1000);
    EXPECT_FALSE(bonus->IsActivated());
    EXPECT_FALSE(Playing("clockticking"));
}

TEST_F(WaitingSoundTest, StoppedBonusStopsTicking)
{
    auto bonus = MakeKind<TDoubleHOCadrObject>("doublescorecounter", "time='5'", &mScene);
    bonus->ActivateNow();
    RunFrame(*bonus, 1000);
    // Without this the last check would also pass for a bonus that had never ticked.
    ASSERT_TRUE(Playing("clockticking"));
    bonus->DeactivateNow();
    EXPECT_FALSE(bonus->IsActivated());
    EXPECT_FALSE(Playing("clockticking"));
}

TEST_F(WaitingSoundTest, BonusSavedMidwayKeepsItsTimeLeft)
{
    auto bonus = MakeKind<TDoubleHOCadrObject>("doublescorecounter", "time='5'", &mScene);
    bonus->ActivateNow();
    RunFrame(*bonus, 2000);
    const std::vector<uint8_t> record = SaveRecord(*bonus);

    auto loaded = MakeKind<TDoubleHOCadrObject>("doublescorecounter", "time='5'", &mScene);
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(loaded->LoadState(in));
    // 5 s less the 2 s that ran before saving.
    EXPECT_FLOAT_EQ(loaded->GetRemaining(), 3.0f);
    EXPECT_TRUE(loaded->IsActivated());

    // The differing x shows whether the base fields were touched; the time left stays 0 because
    // this bonus was never activated.
    auto refused = MakeKind<TDoubleHOCadrObject>("doublescorecounter", "time='5' x='4'", &mScene);
    TBufferBin cut = RecordStream(record, record.size() - 1);
    EXPECT_FALSE(refused->LoadState(cut));
    EXPECT_FLOAT_EQ(refused->GetRemaining(), 0.0f);
    EXPECT_FLOAT_EQ(refused->mX, 4.0f);
}

// ---- The bonus's length.

struct ScoreCase {
    // The layout's attributes and the length they must give.
    const char* attributes;
    float time;
};

class DoubleScoreTest : public THeadlessTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(DoubleScoreTest, HoldsTheBonusLength)
{
    // Made without a scene, since only the stored length is read.
    auto score = MakeKind<TDoubleScoreObject>("doublescore", GetParam().attributes, nullptr);
    EXPECT_FLOAT_EQ(score->GetTime(), GetParam().time);
}

// 9 is the length when none is given, and a negative time falls back to it as well.
INSTANTIATE_TEST_SUITE_P(Lengths, DoubleScoreTest,
                         ::testing::Values(ScoreCase{"", 9.0f}, ScoreCase{"time='12.5'", 12.5f},
                                           ScoreCase{"time='-3'", 9.0f}));

// ---- The information text.

TEST(TextInfoTest, HoldsItsTextAndIsMadeByItsKey)
{
    // Two separate things are checked: that the key makes this class, and that the class reads its
    // text.
    std::unique_ptr<TObject> made(TObjectFactory::CreateObject("textinfo"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetType(), TTextInfoObject::kTypeId);
    EXPECT_EQ(MakeKind<TTextInfoObject>("textinfo", "text='A brass key'", nullptr)->GetText(), "A brass key");
    // Without the attribute the text is empty.
    EXPECT_EQ(MakeKind<TTextInfoObject>("textinfo", "", nullptr)->GetText(), "");
}
}  // namespace
