// Repeaters that restart an effector at drawn intervals, and clones that share an effector's tracks
// and its repeater.
#include <gtest/gtest.h>

#include <cstdlib>
#include <typeinfo>

#include "EffectorTestSupport.h"
#include "gfx/RandomFloat.h"
#include "scene/TCadrEffector.h"
#include "scene/TParentSignalEffector.h"
#include "scene/TVariousTimeRepeater.h"

namespace {
constexpr float kStep = 1.0f / 64.0f;  // exact in binary, so elapsed times add up without error
constexpr unsigned kSeed = 4242;

// The number of steps of kStep a timer of this period takes to run out, added as the timer adds.
int StepsFor(float period)
{
    int steps = 0;
    // Counts up to the first step at or past the period: 2 s gives 128 steps, while 4.3 s (275.2
    // steps) gives 276. A period of 0 gives 0.
    for (float elapsed = 0.0f; elapsed < period; elapsed += kStep) ++steps;
    return steps;
}

// One pass from 0 to 10 in a second on channel x. The repeater goes inside the element, extra
// among its attributes; loop 1 leaves the track at 10 until something starts it again.
std::string Repeating(const std::string& repeater, const std::string& extra = "")
{
    return "<effector name='fx' loop='1' " + extra +
           "><key id='x' time='0' value='0'/><key id='x' time='1' value='10'/>" + repeater + "</effector>";
}

// The steps (from 1) in which the listener heard a start.
std::vector<int> StartSteps(TEffector& effector, TRecordingEffectorListener& listener, int steps)
{
    std::vector<int> at;
    for (int step = 1; step <= steps; ++step) {
        // Compares the listener's count around one step, so several starts in the same step give
        // one entry. The caller must have set the listener on the effector.
        const size_t before = listener.mStarted.size();
        effector.Apply(kStep);
        if (listener.mStarted.size() > before) at.push_back(step);
    }
    return at;
}

TEST(EffectorRepeaterTest, StartsAfterStimeThenEveryDrawnPeriod)
{
    // The three draws below mirror the repeater's own: stime 2 with offset 0, then time 5 with
    // offset 1, hence 4 to 6. Seeding again before the load hands the effector the same numbers,
    // so both the count and the order of the draws have to match.
    srand(kSeed);
    const float first = RandomFloat(2.0f, 2.0f);
    const float second = RandomFloat(4.0f, 6.0f);
    const float third = RandomFloat(4.0f, 6.0f);
    ASSERT_FLOAT_EQ(first, 2.0f);
    srand(kSeed);
    std::unique_ptr<TEffector> effector =
        LoadEffectorXml(Repeating("<repeater stime='2' soffset='0' time='5' offset='1'/>"));
    ASSERT_NE(effector->GetRepeater(), nullptr);
    TRecordingEffectorListener listener;
    effector->SetListener(&listener);
    TSignalObject object;
    object.SetPosition(-5.0f, 0.0f);
    effector->SetTarget(&object);

    // A period is counted from the start before it, so the steps add up: a is 128, and b and c
    // follow by the rounded-up length of their drawn period.
    const int a = StepsFor(first), b = a + StepsFor(second), c = b + StepsFor(third);
    // Ten steps past the third start show that no further start follows right behind it.
    const std::vector<int> starts = StartSteps(*effector, listener, c + 10);
    EXPECT_EQ(starts, (std::vector<int>{a, b, c}));
    EXPECT_GE(second, 4.0f);
    EXPECT_LT(second, 6.0f);

    // Each start rewinds the track to its first key: the step after a start climbs from 0 again.
    srand(kSeed);
    // Without soffset the first period is exactly stime, as it was with soffset 0, so b from above
    // still names the step of the second start.
    std::unique_ptr<TEffector> again = LoadEffectorXml(Repeating("<repeater stime='2' time='5' offset='1'/>"));
    again->SetTarget(&object);
    // In step b the track is played before the repeater starts it again, so the object still holds
    // the 10 of the first pass; the rewind shows in the step after, at 10 / 64.
    for (int step = 1; step <= b; ++step) again->Apply(kStep);
    EXPECT_FLOAT_EQ(object.mX, 10.0f) << "the first pass has ended";
    again->Apply(kStep);
    EXPECT_FLOAT_EQ(object.mX, 10.0f * kStep);
}

TEST(EffectorRepeaterTest, PlayFalseWaitsForAStartAndThenRepeats)
{
    std::unique_ptr<TEffector> effector =
        LoadEffectorXml(Repeating("<repeater stime='1' time='0.5'/>", "play='false'"));
    TRecordingEffectorListener listener;
    effector->SetListener(&listener);
    TSignalObject object;
    effector->SetTarget(&object);
    // 200 steps are more than three seconds, well past the 1 s stime, so a repeater that ran
    // without a start would have been heard.
    EXPECT_TRUE(StartSteps(*effector, listener, 200).empty());
    EXPECT_FLOAT_EQ(object.mX, 0.0f);
    effector->Start();
    listener.mStarted.clear();
    // Counted from Start: stime 1 s is 64 steps, then 0.5 s is 32 more, which gives 96. The next
    // start would come at 128, beyond the 100 steps run.
    EXPECT_EQ(StartSteps(*effector, listener, 100), (std::vector<int>{64, 96}));
}

TEST(EffectorRepeaterTest, WithAllTimesZeroItRestartsEveryFrame)
{
    // Without attributes both periods are 0, and a timer of no length runs out in each step.
    std::unique_ptr<TEffector> effector = LoadEffectorXml(Repeating("<repeater/>"));
    TRecordingEffectorListener listener;
    effector->SetListener(&listener);
    TSignalObject object;
    effector->SetTarget(&object);
    EXPECT_EQ(StartSteps(*effector, listener, 4), (std::vector<int>{1, 2, 3, 4}));
}

// Stops its effector when a channel reports that it has finished.
struct TStopOnFinish : TEffectorListener {
    void OnEffectorFinished(TEffector* effector, int /*channel*/) override
    {
        ++mFinished;
        // Called from inside the effector's own Apply, while the channel is being reported, so the
        // effector must cope with being stopped in the middle of a step.
        effector->Stop();
    }
    int mFinished = 0;
};

// Locks a departure: the repeater is not advanced in the step in which a channel's report stopped
// its effector. Advanced, its period running out in that very step started the effector again, and
// the stop never held.
TEST(EffectorRepeaterTest, AStopAChannelsReportAsksForHoldsThoughThePeriodEndsInTheSameStep)
{
    // The track and the period both last one second from the first start, at step 64.
    std::unique_ptr<TEffector> effector = LoadEffectorXml(Repeating("<repeater stime='1' time='1'/>"));
    TStopOnFinish listener;
    effector->SetListener(&listener);
    TSignalObject object;
    effector->SetTarget(&object);
    // The repeater starts the track at step 64; at step 128 both the one-second pass and the
    // one-second period are over.
    for (int step = 1; step <= 128; ++step) effector->Apply(kStep);
    EXPECT_EQ(listener.mFinished, 1);
    EXPECT_FALSE(effector->IsPlaying());
    // Over three more periods, enough for a restart to show if the repeater were still advanced.
    for (int step = 0; step < 200; ++step) effector->Apply(kStep);
    EXPECT_FALSE(effector->IsPlaying());
    EXPECT_FLOAT_EQ(object.mX, 10.0f) << "the object stays at the last key";
}

TEST(EffectorRepeaterTest, OnlyTheFirstVartimeRepeaterIsTaken)
{
    std::unique_ptr<TEffector> other = LoadEffectorXml(Repeating("<repeater type='fixed' time='1'/>"));
    EXPECT_EQ(other->GetRepeater(), nullptr) << "a repeater of another type is none";
    EXPECT_TRUE(other->IsPlaying());
    EXPECT_TRUE(other->GetTrack(TEffector::kX).mActive) << "without a repeater the effector starts at load";

    // A repeater without a type counts as the variable-time kind. It is taken with its stime of 3
    // as the running period, and the one after it is passed over.
    std::unique_ptr<TEffector> two = LoadEffectorXml(Repeating("<repeater stime='3'/><repeater type='fixed'/>"));
    auto* repeater = dynamic_cast<TVariousTimeRepeater*>(two->GetRepeater());
    ASSERT_NE(repeater, nullptr);
    EXPECT_FLOAT_EQ(repeater->GetTimer().GetDuration(), 3.0f);
    // Until the first period has run out the track stays inactive, so the object is not touched
    // during the wait.
    EXPECT_FALSE(two->GetTrack(TEffector::kX).mActive) << "with a repeater the repeater starts it";
}

// ---- Clones.

TEST(EffectorCloneTest, CopiesTracksAndSharesTheRepeater)
{
    std::unique_ptr<TEffector> effector = LoadEffectorXml(
        "<effector type='parent_signal' name='sway' loop='2'><key id='x' time='0' value='0'/>"
        "<key id='x' time='1' value='10'/><key id='a' time='0' value='1'/><key id='a' time='2' value='0'/>"
        "<repeater stime='0.5' time='4'/></effector>");
    TRecordingEffectorListener listener;
    effector->SetListener(&listener);
    TSignalObject first, second;
    effector->SetTarget(&first);
    for (int i = 0; i < 48; ++i) effector->Apply(kStep);  // started at step 32, played 16 steps

    // Clone hands back a raw pointer that the caller owns.
    std::unique_ptr<TEffector> clone(effector->Clone());
    EXPECT_EQ(typeid(*clone), typeid(TParentSignalEffector));
    EXPECT_EQ(clone->GetName(), "sway");
    EXPECT_EQ(clone->GetListener(), &listener);
    // The copy is bound to the same object as the original; both would write to it until the copy
    // is given another target.
    EXPECT_EQ(clone->GetTarget(), &first);
    EXPECT_EQ(clone->GetLoop(), 2);
    EXPECT_TRUE(clone->IsPlaying());
    // Goes over the channels without keys as well. The values are compared exactly, because a copy
    // has no reason to differ even in the last bit.
    for (int channel = 0; channel < TEffector::kChannelCount; ++channel) {
        const EffectorTrack_t& mine = effector->GetTrack(channel);
        const EffectorTrack_t& copy = clone->GetTrack(channel);
        EXPECT_EQ(copy.mActive, mine.mActive) << channel;
        EXPECT_EQ(copy.mHasKeys, mine.mHasKeys) << channel;
        EXPECT_EQ(copy.mTrack.mValues, mine.mTrack.mValues) << channel;
        EXPECT_EQ(copy.mTrack.mTimes, mine.mTrack.mTimes) << channel;
        EXPECT_EQ(copy.mTrack.mIndex, mine.mTrack.mIndex) << channel;
        EXPECT_EQ(copy.mTrack.mRepeats, mine.mTrack.mRepeats) << channel;
        EXPECT_EQ(copy.mTrack.mTween.mCurrent, mine.mTrack.mTween.mCurrent) << channel;
        EXPECT_EQ(copy.mTrack.mTween.mElapsed, mine.mTrack.mTween.mElapsed) << channel;
    }
    EXPECT_TRUE(clone->GetTrack(TEffector::kX).mActive);
    EXPECT_EQ(clone->GetRepeater(), effector->GetRepeater());
    // The original and its clone hold one counted repeater between them, so it lives until the
    // last of them is gone.
    EXPECT_EQ(SharedPtr<TRepeater>::CountOf(effector->GetRepeater()), 2);

    clone->SetTarget(&second);
    // 16 steps were played before the copy and this is the 17th: 10 * 17 / 64 = 2.65625, written
    // to the second object.
    clone->Apply(kStep);
    EXPECT_FLOAT_EQ(second.mX, 10.0f * 17 / 64) << "the clone goes on from where it was copied";
}

TEST(EffectorCloneTest, ASharedRepeaterAdvancesOncePerFrameAndRestartsEveryCopy)
{
    std::unique_ptr<TEffector> effector = LoadEffectorXml(Repeating("<repeater stime='1' time='1'/>"));
    TRecordingEffectorListener listener;
    effector->SetListener(&listener);
    TSignalObject first, second, third;
    effector->SetTarget(&first);
    std::unique_ptr<TEffector> clone(effector->Clone());
    clone->SetTarget(&second);
    // A clone of the clone, so sharing has to carry on through a chain of copies and not just from
    // the original.
    std::unique_ptr<TEffector> late(clone->Clone());
    late->SetTarget(&third);

    std::vector<std::pair<int, TEffector*>> starts;
    auto frame = [&](int step) {
        const size_t before = listener.mStarted.size();
        // The pointers are fetched anew in each frame, so the original reads as null once it has
        // been reset. The order is fixed, original first, and the values checked at step 65 depend
        // on it.
        for (TEffector* each : {effector.get(), clone.get(), late.get()})
            if (each) each->Apply(kStep);
        for (size_t i = before; i < listener.mStarted.size(); ++i) starts.emplace_back(step, listener.mStarted[i]);
    };
    for (int step = 1; step <= 64; ++step) frame(step);
    // If each of the three advanced the shared timer, its 64 steps would be used up in frame 22.
    const std::vector<std::pair<int, TEffector*>> once = {{64, effector.get()}, {64, clone.get()}, {64, late.get()}};
    EXPECT_EQ(starts, once) << "one second of frames, not a third of one";
    frame(65);
    EXPECT_FLOAT_EQ(first.mX, 10.0f * kStep) << "rewound to the first key";
    // A copy stepped after the original in that frame took its first step already.
    EXPECT_FLOAT_EQ(second.mX, 20.0f * kStep) << "the clone was rewound with the original";

    // The original stopped or gone, the copies still repeat on time.
    effector->Stop();
    starts.clear();
    for (int step = 66; step <= 128; ++step) frame(step);
    // The timer goes on with the copies: 64 steps after the start at 64 is 128. The stopped
    // original is not started along with them.
    EXPECT_EQ(starts, (std::vector<std::pair<int, TEffector*>>{{128, clone.get()}, {128, late.get()}}));
    effector.reset();
    // The original's share is given back, leaving the clone and its own clone as holders.
    EXPECT_EQ(SharedPtr<TRepeater>::CountOf(clone->GetRepeater()), 2);
    starts.clear();
    for (int step = 129; step <= 192; ++step) frame(step);
    EXPECT_EQ(starts, (std::vector<std::pair<int, TEffector*>>{{192, clone.get()}, {192, late.get()}}));
}

TEST(EffectorCloneTest, AFrameEffectorKeepsItsClassAndSettings)
{
    std::unique_ptr<TEffector> effector = LoadEffectorXml(
        "<effector type='cadr' cadr_width='32' cadr_height='16' frames='4' tw='64' th='32' speed='0.125'/>");
    std::unique_ptr<TEffector> clone(effector->Clone());
    // The cast fails if cloning went through the base class alone, which would lose the frame
    // settings with the class.
    auto* frames = dynamic_cast<TCadrEffector*>(clone.get());
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->GetCadrWidth(), 32);
    EXPECT_EQ(frames->GetCadrHeight(), 16);
    EXPECT_EQ(frames->GetFrames(), 4);
    EXPECT_EQ(frames->GetSheetWidth(), 64);
    EXPECT_EQ(frames->GetSheetHeight(), 32);
    EXPECT_FLOAT_EQ(frames->GetSpeed(), 0.125f);
}
}  // namespace
