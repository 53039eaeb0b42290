// The effector's channel tracks: what each channel writes into its object, the timing of segments,
// holds and passes, stopping and starting, and how finished channels are reported.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "EffectorTestSupport.h"

namespace {
// The drawing values an effector may write, read from the object's own fields.
struct Look_t {
    float x, y, angle, alpha, scaleX, scaleY;
    // Compares the floats exactly, so a channel that is not driven must keep its value to the last
    // bit.
    bool operator==(const Look_t&) const = default;
};

// Takes the fields themselves: GetX and GetY give the draw origin, which lies away from mX and mY
// on a centred object.
Look_t LookOf(const DrawObject& object)
{
    return {object.mX, object.mY, object.mAngle, object.mAlpha, object.mScaleX, object.mScaleY};
}

// Lets GoogleTest print both looks when a comparison fails; being in the same namespace as Look_t
// is what makes it found.
std::ostream& operator<<(std::ostream& out, const Look_t& look)
{
    return out << "{x " << look.x << ", y " << look.y << ", a " << look.angle << ", o " << look.alpha << ", sx "
               << look.scaleX << ", sy " << look.scaleY << "}";
}

// Two keys on one channel, the first at time 0; extra holds attributes for the effector element.
// std::to_string writes six decimals, so finer values would be lost.
std::string OneTrack(const std::string& id, float from, float to, float seconds, const std::string& extra = "")
{
    return "<effector name='fx' " + extra + "><key id='" + id + "' time='0' value='" + std::to_string(from) +
           "'/><key id='" + id + "' time='" + std::to_string(seconds) + "' value='" + std::to_string(to) +
           "'/></effector>";
}

// A channel's id in the XML, the index it reports when finished, and a function that makes the
// same change to an expected look.
struct ChannelCase {
    const char* id;
    int channel;
    std::function<void(Look_t&, float)> drive;  // what the channel changes, every other value kept
};

class EffectorChannelTest : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(EffectorChannelTest, WritesItsValueAndNothingElse)
{
    const ChannelCase& c = GetParam();
    TSignalObject object;
    // The six starting values differ from one another, so a value written to or copied from the
    // wrong field is noticed.
    object.SetPosition(5.0f, 7.0f);
    object.mAngle = 0.25f;
    object.mAlpha = 0.5f;
    object.SetScale(1.5f, 2.5f);
    const Look_t before = LookOf(object);
    std::unique_ptr<TEffector> effector = LoadEffectorXml(OneTrack(c.id, 2.0f, 4.0f, 2.0f, "loop='1'"));
    effector->SetTarget(&object);

    // From 2 to 4 over 2 s in steps of 0.5 s: 2.5 after one step, 3 after two and 4 after four.
    // The sample at step 6 shows the last value held after the end.
    const std::vector<std::pair<int, float>> samples = {{1, 2.5f}, {2, 3.0f}, {4, 4.0f}, {6, 4.0f}};
    int step = 0;
    for (const auto& [at, value] : samples) {
        // Plays on to the sample's step; the samples must therefore be in rising order.
        while (step < at) {
            effector->Apply(0.5f);
            ++step;
        }
        Look_t expected = before;
        c.drive(expected, value);
        EXPECT_EQ(LookOf(object), expected) << c.id << " after step " << step;
    }
    // The track ends at step 4 and two more steps follow, so a report repeated after the end would
    // give a second entry.
    EXPECT_EQ(object.mSignals, std::vector<int>{c.channel}) << "one report, with the channel's index";
}

// The indices run in the order x, y, a, o, s, sx, sy. Channel s writes both scales at once and
// still reports under its own index, 4.
INSTANTIATE_TEST_SUITE_P(Channels, EffectorChannelTest,
                         ::testing::Values(ChannelCase{"x", 0, [](Look_t& l, float v) { l.x = v; }},
                                           ChannelCase{"y", 1, [](Look_t& l, float v) { l.y = v; }},
                                           ChannelCase{"a", 2, [](Look_t& l, float v) { l.angle = v; }},
                                           ChannelCase{"o", 3, [](Look_t& l, float v) { l.alpha = v; }},
                                           ChannelCase{"s", 4, [](Look_t& l, float v) { l.scaleX = l.scaleY = v; }},
                                           ChannelCase{"sx", 5, [](Look_t& l, float v) { l.scaleX = v; }},
                                           ChannelCase{"sy", 6, [](Look_t& l, float v) { l.scaleY = v; }}),
                         [](const auto& info) { return std::string(info.param.id); });

// ---- Segment timing on channel x, stepped with exact steps.

struct TimingCase {
    const char* name;
    // Kept in document order and not sorted, as the player does. A segment lasts the distance
    // between two neighbouring times, whichever is larger: times 2, 0, 1 with values 0, 10, 20
    // climb to 10 in 2 s and to 20 in 1 s, which at 0.5 s a step ends at step 6.
    std::vector<std::pair<float, float>> keys;  // (time, value) in document order
    int loop;
    float dt;
    std::vector<std::pair<int, float>> samples;  // (step, x after it)
    int finishStep;                              // -1: never within the steps run
    int steps;
};

class EffectorTimingTest : public ::testing::TestWithParam<TimingCase> {};

TEST_P(EffectorTimingTest, PlaysSegmentsHoldsAndPasses)
{
    const TimingCase& c = GetParam();
    std::string xml = "<effector loop='" + std::to_string(c.loop) + "'>";
    for (const auto& [time, value] : c.keys)
        xml += "<key id='x' time='" + std::to_string(time) + "' value='" + std::to_string(value) + "'/>";
    std::unique_ptr<TEffector> effector = LoadEffectorXml(xml + "</effector>");
    TSignalObject object;
    effector->SetTarget(&object);

    // Entry 0 holds x before the first step, so an index into the list equals a step number.
    std::vector<float> xs(1, object.mX);
    std::vector<int> finishedAt;
    for (int step = 1; step <= c.steps; ++step) {
        effector->Apply(c.dt);
        xs.push_back(object.mX);
        // Notes the step in which the number of reports grew. Keys are written for x alone, so
        // channel 0 is the one that can report.
        if (!object.mSignals.empty() && finishedAt.size() < object.mSignals.size()) finishedAt.push_back(step);
    }
    for (const auto& [step, x] : c.samples) EXPECT_FLOAT_EQ(xs[static_cast<size_t>(step)], x) << "step " << step;
    if (c.finishStep < 0) {
        EXPECT_TRUE(finishedAt.empty());
    } else {
        EXPECT_EQ(finishedAt, std::vector<int>{c.finishStep}) << "channel 0 reports once";
        // The last key in document order, which need not be the one with the latest time.
        EXPECT_FLOAT_EQ(xs.back(), c.keys.back().second) << "a finished track stays on its last key";
    }
}

// Keys 0, 1, 1, 3 with values 0, 10, 10, 10 at steps of 0.25 s: the climb ends at step 4, the
// zero-length segment passes in step 5, the hold lasts steps 6 to 13.
const std::vector<std::pair<float, float>> kClimbAndHold = {{0, 0}, {1, 10}, {1, 10}, {3, 10}};

// A pass of kClimbAndHold takes 13 steps, and its end rewinds in that same step: with loop 2, x is
// 0 again at step 13, 5 at step 15, and the track finishes at 26. Loops 0, 1 and -3 give a single
// pass; -1 alone goes on, back at 0 after 13, 26 and 39. A segment without length is done in one
// step, and a lone key is set in the first step without waiting for its time.
INSTANTIATE_TEST_SUITE_P(
    Cases, EffectorTimingTest,
    ::testing::Values(
        TimingCase{"one_pass", kClimbAndHold, 1, 0.25f, {{1, 2.5f}, {2, 5}, {4, 10}, {5, 10}, {12, 10}}, 13, 40},
        TimingCase{"loop_0_is_one_pass", kClimbAndHold, 0, 0.25f, {{4, 10}, {13, 10}}, 13, 40},
        TimingCase{"loop_2_plays_twice", kClimbAndHold, 2, 0.25f, {{13, 0}, {15, 5}, {17, 10}, {25, 10}}, 26, 60},
        TimingCase{"endless", kClimbAndHold, -1, 0.25f, {{13, 0}, {26, 0}, {28, 5}, {39, 0}}, -1, 120},
        TimingCase{"other_negative_is_one_pass", kClimbAndHold, -3, 0.25f, {{13, 10}}, 13, 20},
        TimingCase{"keys_out_of_time_order",
                   {{2, 0}, {0, 10}, {1, 20}},
                   1,
                   0.5f,
                   {{1, 2.5f}, {3, 7.5f}, {4, 10}, {5, 15}},
                   6,
                   10},
        TimingCase{"zero_travel_time_completes_at_once", {{1, 0}, {1, 10}}, 1, 0.25f, {{1, 10}}, 1, 5},
        TimingCase{"a_lone_key_sets_its_value", {{3, 42}}, 1, 0.25f, {{1, 42}, {4, 42}}, 1, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The position channels keep the other axis where the object put it. Taken from the draw
// origin, as the written steps have it, that axis would slide by half the size on every frame.

struct AxisCase {
    const char* id;
    float x, y;  // where the object is after two steps of 0.5 s on a track from 0 to 20 over 2 s
};

class EffectorAxisTest : public ::testing::TestWithParam<AxisCase> {};

TEST_P(EffectorAxisTest, ACentredObjectKeepsTheAxisNotDriven)
{
    const AxisCase& c = GetParam();
    TSignalObject object;
    object.mWidth = 40.0f;
    object.mHeight = 20.0f;
    // With a size of 40 by 20 the draw origin starts at 80, 40 for the position 100, 50. Were y
    // taken from that origin while x is driven, it would fall to 40 and then to 30 in the two
    // steps.
    object.SetDrawType(1);  // centred: the draw origin is half the size up and left of the position
    object.SetPosition(100.0f, 50.0f);
    auto* child = new TSignalObject();
    child->SetPosition(110.0f, 60.0f);
    // The object takes over the raw pointer and deletes the child with itself.
    object.AddChild(child);
    std::unique_ptr<TEffector> effector = LoadEffectorXml(OneTrack(c.id, 0.0f, 20.0f, 2.0f));
    effector->SetTarget(&object);

    // Two steps of 0.5 s are half of the 2 s track from 0 to 20, so the driven axis ends at 10.
    for (int i = 0; i < 2; ++i) effector->Apply(0.5f);
    EXPECT_FLOAT_EQ(object.mX, c.x);
    EXPECT_FLOAT_EQ(object.mY, c.y);
    EXPECT_FLOAT_EQ(object.GetX(), c.x - 20.0f);
    EXPECT_FLOAT_EQ(object.GetY(), c.y - 10.0f);
    // The child started 10 right of and 10 below its parent and keeps that distance: with x driven
    // it ends at 20, 60.
    EXPECT_FLOAT_EQ(child->mX, c.x + 10.0f) << "children move along";
    EXPECT_FLOAT_EQ(child->mY, c.y + 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Axes, EffectorAxisTest,
                         ::testing::Values(AxisCase{"x", 10.0f, 50.0f}, AxisCase{"y", 100.0f, 10.0f}),
                         [](const auto& info) { return std::string(info.param.id); });

// ---- Starting and stopping.

TEST(EffectorPlayTest, StopFreezesAndStartReplaysFromTheFirstKey)
{
    TSignalObject object;
    object.mAlpha = 0.3f;
    std::unique_ptr<TEffector> effector = LoadEffectorXml(OneTrack("x", 0.0f, 10.0f, 1.0f));
    TRecordingEffectorListener listener;
    effector->SetListener(&listener);
    effector->SetTarget(&object);

    effector->Apply(0.5f);
    effector->Stop();
    EXPECT_FALSE(effector->IsPlaying());
    EXPECT_FLOAT_EQ(object.mX, 5.0f) << "the object keeps the values last written";
    // A value outside the track's range of 0 to 10, so a write by the stopped effector would show.
    object.SetPosition(77.0f, 0.0f);
    effector->Apply(0.25f);
    EXPECT_FLOAT_EQ(object.mX, 77.0f) << "a stopped effector writes nothing";
    // The tween is halted too, not merely skipped by the effector.
    EXPECT_FALSE(effector->GetTrack(TEffector::kX).mTrack.mTween.mRunning);

    effector->Start();
    effector->Apply(0.25f);
    // A quarter of the one-second track. Going on from the stop would have given 7.5.
    EXPECT_FLOAT_EQ(object.mX, 2.5f) << "started again from the first key";
    EXPECT_FLOAT_EQ(object.mAlpha, 0.3f) << "a channel without keys stays untouched";
    EXPECT_EQ(listener.mStopped.size(), 1u);
    EXPECT_EQ(listener.mStarted.size(), 1u) << "the start at load came before the listener";
    // The pass was broken off at 0.5 s and its replay is at 0.25 s, so the channel has not
    // finished and nothing is reported.
    EXPECT_TRUE(object.mSignals.empty());
}

TEST(EffectorPlayTest, WithoutKeysNothingIsWritten)
{
    TSignalObject object;
    object.SetPosition(3.0f, 4.0f);
    object.mAlpha = 0.75f;
    const Look_t before = LookOf(object);
    std::unique_ptr<TEffector> effector =
        LoadEffectorXml("<effector><key id='q' time='0' value='9'/><key id='X' time='1' value='9'/></effector>");
    effector->SetTarget(&object);
    // Makes sure the unchanged look below comes from the missing keys and not from an effector
    // that is stopped.
    ASSERT_TRUE(effector->IsPlaying());
    for (int i = 0; i < 4; ++i) effector->Apply(0.5f);
    EXPECT_EQ(LookOf(object), before) << "keys of no channel are dropped";
    for (int channel = 0; channel < TEffector::kChannelCount; ++channel)
        EXPECT_FALSE(effector->GetTrack(channel).mActive) << channel;
}

TEST(EffectorPlayTest, PlayFalseWaitsForStartAndATargetIsNeeded)
{
    std::unique_ptr<TEffector> effector = LoadEffectorXml(OneTrack("x", 0.0f, 10.0f, 1.0f, "play='false'"));
    // Without a target a step must do nothing, neither fail nor use up time.
    effector->Apply(0.5f);  // no target yet
    TSignalObject object;
    effector->SetTarget(&object);
    effector->Apply(0.5f);
    EXPECT_FLOAT_EQ(object.mX, 0.0f);
    effector->Start();
    effector->Apply(0.5f);
    // Half of the track counted from Start; the steps taken before it left no progress behind.
    EXPECT_FLOAT_EQ(object.mX, 5.0f);
}

TEST(EffectorPlayTest, NoValueThatIsNotANumberReachesTheObject)
{
    TSignalObject object;
    object.SetPosition(1.0f, 2.0f);
    // Two finite keys whose difference overflows; a "nan" key is dropped at load.
    std::unique_ptr<TEffector> effector = LoadEffectorXml(
        "<effector><key id='x' time='0' value='3e38'/><key id='x' time='1' value='-3e38'/>"
        "<key id='o' time='0' value='nan'/><key id='o' time='1' value='inf'/><key id='o' time='2' value='1'/>"
        "<key id='s' time='nan' value='2'/></effector>");
    effector->SetTarget(&object);
    // Both "nan" and "inf" are refused as values, which leaves the key with value 1.
    EXPECT_EQ(effector->GetTrack(TEffector::kAlpha).mTrack.mValues, std::vector<float>{1.0f});
    // A time that is not a number drops the key as well, and with its one key gone the channel has
    // none.
    EXPECT_FALSE(effector->GetTrack(TEffector::kScale).mHasKeys);
    // The step of 0 matters: an infinite distance times a share of 0 is not a number, while the
    // later steps would give infinity. isfinite refuses both.
    for (float dt : {0.0f, 0.25f, 0.25f}) {
        effector->Apply(dt);
        const Look_t look = LookOf(object);
        for (float value : {look.x, look.y, look.angle, look.alpha, look.scaleX, look.scaleY})
            EXPECT_TRUE(std::isfinite(value)) << look << " after a step of " << dt;
    }
}

// ---- Where finished channels are reported.

struct SignalCase {
    const char* type;
    bool withParent;
    std::vector<int> parentSignals;
    std::vector<int> targetSignals;
};

class EffectorSignalTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(EffectorSignalTest, ReachesTheObjectItNamesAndTheListener)
{
    const SignalCase& c = GetParam();
    TSignalObject parent;
    // Owned either by the parent, once added, or by lone. Both are declared before the effector,
    // so the target outlives it.
    auto* target = new TSignalObject();
    std::unique_ptr<TSignalObject> lone;
    if (c.withParent) {
        parent.AddChild(target);
    } else {
        lone.reset(target);
    }
    std::unique_ptr<TEffector> effector = LoadEffectorXml(std::string("<effector type='") + c.type +
                                                          "' loop='1'><key id='y' time='0' value='0'/>"
                                                          "<key id='y' time='0.5' value='1'/><key id='sy' time='0' "
                                                          "value='1'/><key id='sy' time='1' value='2'/></effector>");
    ASSERT_NE(effector, nullptr);
    TRecordingEffectorListener listener;
    effector->SetListener(&listener);
    effector->SetTarget(target);
    // Two seconds in steps of 0.25 s: y ends at step 2 and sy at step 4, and the four steps after
    // that would show a repeated report.
    for (int i = 0; i < 8; ++i) effector->Apply(0.25f);

    // A parent_signal effector tells the parent in place of the target; where there is no parent,
    // no object hears it.
    EXPECT_EQ(parent.mSignals, c.parentSignals);
    EXPECT_EQ(target->mSignals, c.targetSignals);
    // Channel 1 is y and channel 6 is sy, in the order they end. The listener hears both in each
    // case, with or without a parent.
    const std::vector<std::pair<TEffector*, int>> expected = {{effector.get(), 1}, {effector.get(), 6}};
    EXPECT_EQ(listener.mFinished, expected) << "each channel once, in the step it ends";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EffectorSignalTest,
                         ::testing::Values(SignalCase{"", true, {}, {1, 6}},
                                           SignalCase{"parent_signal", true, {1, 6}, {}},
                                           SignalCase{"parent_signal", false, {}, {}}),
                         [](const auto& info) {
                             return std::string(info.param.type[0] ? "parent_signal" : "plain") +
                                    (info.param.withParent ? "_with_parent" : "_alone");
                         });

TEST(EffectorPlayTest, AnObjectPlaysItsBoundEffectorInItsUpdate)
{
    std::unique_ptr<TEffector> effector = LoadEffectorXml(OneTrack("x", 0.0f, 8.0f, 1.0f, "loop='1'"));
    std::unique_ptr<TSignalObject> bound = std::make_unique<TSignalObject>();
    TiXmlDocument document;
    // The object's effector attribute has to equal the name 'fx' that OneTrack gives, or the
    // binding is refused.
    document.Parse("<object id='door' effector='fx'/>");
    bound->Load(document.RootElement(), "");
    ASSERT_TRUE(bound->BindEffector(effector.get()));
    EXPECT_EQ(effector->GetTarget(), bound.get());
    // The object hands its own time step to the effector: half of the one-second track to 8 gives
    // 4.
    bound->Update(0.5f);
    EXPECT_FLOAT_EQ(bound->mX, 4.0f);
    bound->StopEffector();
    bound->Update(0.5f);
    EXPECT_FLOAT_EQ(bound->mX, 4.0f);
    // Starting rewinds to the first key, so two further halves are needed to reach 8.
    bound->StartEffector();
    bound->Update(0.5f);
    bound->Update(0.5f);
    EXPECT_FLOAT_EQ(bound->mX, 8.0f);
    // The first pass was stopped halfway, so the replay is the one pass that reports channel 0.
    EXPECT_EQ(bound->mSignals, std::vector<int>{0});
}
}  // namespace
