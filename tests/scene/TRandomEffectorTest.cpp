// Random effectors: the sequences they draw (start keys, targets within their ranges, transition and
// hold times), their regeneration, where their start values come from, and ranges that do not fit.
#include "scene/TRandomEffector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "EffectorTestSupport.h"
#include "THeadlessTest.h"
#include "scene/TRandomEffectorOwnSV.h"

namespace {
// A power of two, so adding it up in a float stays exact for these durations; 64 steps make one
// second, and step counts can be compared with equality.
constexpr float kStep = 1.0f / 64.0f;
// Given to srand before the effector is loaded, so whatever is drawn through rand() repeats from
// run to run.
constexpr unsigned kSeed = 2323;
using Range = std::pair<float, float>;

// Joins pairs with a comma inside and a semicolon between, the form the minmax and sminmax
// attributes take: {{-10, 10}, {-5, 5}} becomes "-10.000000,10.000000;-5.000000,5.000000".
// std::to_string keeps six decimals, which is part of why Within() allows some slack.
std::string Pairs(const std::vector<Range>& ranges)
{
    std::string text;
    for (const auto& [low, high] : ranges)
        text += (text.empty() ? "" : ";") + std::to_string(low) + "," + std::to_string(high);
    return text;
}

// The cases fill this aggregate by position, so a field added or moved here shifts the values in
// the list below. There must be a range for each channel in tracks, because ExpectSequence indexes
// ranges by the channel's place in the list.
struct SequenceCase {
    const char* name;
    const char* type;
    const char* tracks;
    std::vector<Range> ranges;
    std::vector<Range> startRanges;  // "randomsv" only
    // Number of targets in one sequence. Each adds two keys, its arrival and the end of its hold,
    // so 3 changes make 1 + 2 * 3 = 7 keys.
    int changes;
    // A transition lasts between dt and dt + dtd, a hold between tbc and tbc + tbcd.
    float dt, dtd, tbc, tbcd;
    // The hold after the last change, which ends the sequence. Left empty, the attribute is not
    // written at all, so the effector's own default is what gets tested.
    std::optional<float> tbr, tbrd;  // default: tbc, tbcd
    // Ranges count from the object's value at the moment the sequence is drawn, not from zero.
    bool relative = false;
    // The last target is not drawn but equals the sequence's first key.
    bool rts = false;
    // Moves the first key from time 0 to a time between tbr and tbr + tbrd.
    bool rst = false;

    std::string Xml() const
    {
        std::string xml = std::string("<effector type='") + type + "' tracks='" + tracks + "' minmax='" +
                          Pairs(ranges) + "' changes='" + std::to_string(changes) + "' dt='" + std::to_string(dt) +
                          "' dtd='" + std::to_string(dtd) + "' tbc='" + std::to_string(tbc) + "' tbcd='" +
                          std::to_string(tbcd) + "'";
        if (tbr) xml += " tbr='" + std::to_string(*tbr) + "'";
        if (tbrd) xml += " tbrd='" + std::to_string(*tbrd) + "'";
        if (!startRanges.empty()) xml += " sminmax='" + Pairs(startRanges) + "'";
        if (relative) xml += " relative='true'";
        if (rts) xml += " rts='true'";
        if (rst) xml += " rst='true'";
        return xml + "/>";
    }
};

// One sequence as the effector drew it: each listed channel's keys and the object's value then.
struct Drawn_t {
    // Parallel lists: values[j][i] and times[j][i] are key i of the channel at place j in
    // GetListedChannels(), the same order as the case's ranges.
    std::vector<std::vector<float>> values, times;
    // The base that relative ranges are checked against.
    std::vector<float> current;
    // How many Apply calls had been made when the sequence appeared; 0 is the one drawn by
    // SetTarget.
    int step;
};

// Copies the keys, since a renewal replaces them in the effector. It has to run before the next
// Apply, or the object's value would no longer be the one the relative targets were measured from.
Drawn_t Capture(const TRandomEffector& effector, DrawObject& object, int step)
{
    Drawn_t drawn{{}, {}, {}, step};
    for (const int32_t channel : effector.GetListedChannels()) {
        drawn.values.push_back(effector.GetTrack(channel).mTrack.mValues);
        drawn.times.push_back(effector.GetTrack(channel).mTrack.mTimes);
        drawn.current.push_back(TRandomEffector::ValueOf(object, channel));
    }
    return drawn;
}

// Takes the bounds in either order. A NaN value fails both comparisons and so counts as outside.
bool Within(float value, float low, float high)
{
    constexpr float kSlack = 1e-4f;
    return value >= std::min(low, high) - kSlack && value <= std::max(low, high) + kSlack;
}

class RandomSequenceTest : public ::testing::TestWithParam<SequenceCase> {
protected:
    // Checks one sequence against the case; bound holds the object's values when it was bound.
    void ExpectSequence(const SequenceCase& c, const Drawn_t& drawn, const std::vector<float>& bound) const
    {
        // The same fallback the effector is expected to make when tbr or tbrd is missing from the
        // XML.
        const float tbr = c.tbr.value_or(c.tbc), tbrd = c.tbrd.value_or(c.tbcd);
        for (size_t j = 0; j < drawn.values.size(); ++j) {
            const std::vector<float>& v = drawn.values[j];
            const std::vector<float>& t = drawn.times[j];
            // Key 0 is the start; change k then owns keys 1 + 2k (arrival) and 2 + 2k (end of
            // hold). The size is asserted first because the loop below reads v[at + 1] without
            // checking.
            ASSERT_EQ(v.size(), static_cast<size_t>(1 + 2 * c.changes)) << "channel " << j;
            ASSERT_EQ(t.size(), v.size());
            // Without start ranges this holds for later sequences too: they go back to the value
            // at binding, not to wherever the object is when they are drawn.
            if (c.startRanges.empty())
                EXPECT_FLOAT_EQ(v[0], bound[j]) << "a sequence starts from the value the object had when bound";
            else
                EXPECT_TRUE(Within(v[0], c.startRanges[j].first, c.startRanges[j].second)) << v[0];
            // With rst, tbr 1.5 and tbrd 1.0 put the first key between 1.5 and 2.5; otherwise both
            // bounds are 0.
            EXPECT_TRUE(Within(t[0], c.rst ? tbr : 0.0f, c.rst ? tbr + tbrd : 0.0f)) << "first key at " << t[0];
            for (int k = 0; k < c.changes; ++k) {
                const size_t at = static_cast<size_t>(1 + 2 * k);
                const bool last = k == c.changes - 1;
                EXPECT_EQ(v[at], v[at + 1]) << "a target is held";
                // All targets of a sequence share this base, so offsets do not pile up from change
                // to change: from 300 with a range of -10 to 10, each target lies between 290 and
                // 310.
                const float base = c.relative ? drawn.current[j] : 0.0f;
                if (last && c.rts)
                    EXPECT_EQ(v[at], v[0]) << "the last target is the start value";
                else
                    EXPECT_TRUE(Within(v[at], base + c.ranges[j].first, base + c.ranges[j].second))
                        << "change " << k << " of channel " << j << ": " << v[at];
                EXPECT_TRUE(Within(t[at] - t[at - 1], c.dt, c.dt + c.dtd)) << "transition " << k;
                // The last hold follows tbr instead of tbc. With tbc 1 and tbr 4, two changes are
                // held for 1 and then 4 seconds.
                EXPECT_TRUE(Within(t[at + 1] - t[at], last ? tbr : c.tbc, last ? tbr + tbrd : c.tbc + c.tbcd))
                    << "hold " << k;
            }
        }
    }
};

TEST_P(RandomSequenceTest, DrawsSequencesWithinTheirBoundsAndRenewsThemOnTime)
{
    const SequenceCase& c = GetParam();
    srand(kSeed);
    std::unique_ptr<TEffector> loaded = LoadEffectorXml(c.Xml());
    auto* effector = dynamic_cast<TRandomEffector*>(loaded.get());
    ASSERT_NE(effector, nullptr);
    TRecordingEffectorListener listener;
    // Set before the binding, so that the start made by SetTarget is recorded as well and the
    // later counts begin from it.
    effector->SetListener(&listener);
    TSignalObject object;
    object.SetPosition(300.0f, 200.0f);
    object.mAlpha = 0.9f;
    object.SetScale(1.25f, 1.5f);
    std::vector<float> bound;
    // Read before SetTarget, which draws the first sequence from these values.
    for (const int32_t channel : effector->GetListedChannels())
        bound.push_back(TRandomEffector::ValueOf(object, channel));
    effector->SetTarget(&object);
    ASSERT_FALSE(bound.empty());

    std::vector<Drawn_t> sequences = {Capture(*effector, object, 0)};
    // Forty seconds. The longest sequences here take at most 9 seconds, such as 3 * (1 + 2) for
    // the alpha case, so at least three fit even then.
    for (int step = 1; step <= 40 * 64; ++step) {
        const size_t starts = listener.mStarted.size();
        effector->Apply(kStep);
        // A new start in the listener is the sign of a renewal. The range check is skipped on that
        // step, because the object may already follow keys that sequences.back() did not hold yet.
        if (listener.mStarted.size() > starts) {
            sequences.push_back(Capture(*effector, object, step));
            continue;
        }
        const Drawn_t& now = sequences.back();
        for (size_t j = 0; j < now.values.size(); ++j) {
            // Between keys the value must not overshoot, so it stays within the lowest and highest
            // key of the running sequence.
            const auto [low, high] = std::minmax_element(now.values[j].begin(), now.values[j].end());
            const float value = TRandomEffector::ValueOf(object, effector->GetListedChannels()[j]);
            ASSERT_TRUE(Within(value, *low, *high)) << "step " << step << ": " << value << " outside its keys";
        }
    }
    ASSERT_GE(sequences.size(), 3u) << "regenerated";
    for (size_t s = 0; s < sequences.size(); ++s) {
        SCOPED_TRACE("sequence " + std::to_string(s));
        ExpectSequence(c, sequences[s], bound);
        if (s == 0) continue;
        // The next one comes when the previous one's whole time has passed, counted as a timer counts.
        int steps = 0;
        // Repeats the float additions instead of dividing, so rounding falls the same way. A last
        // key at 9 seconds gives 576 steps. The first channel's last key stands for the whole
        // sequence's length.
        for (float elapsed = 0.0f; elapsed < sequences[s - 1].times[0].back(); elapsed += kStep) ++steps;
        EXPECT_EQ(sequences[s].step - sequences[s - 1].step, steps);
    }
    // A start range of equal ends, such as 0.5 to 0.5, can give no differing starts and is left
    // out.
    if (!c.startRanges.empty() && c.startRanges[0].first != c.startRanges[0].second) {
        EXPECT_NE(sequences[0].values[0][0], sequences[1].values[0][0]) << "each sequence draws its own start";
    }
}

// After changes the numbers are dt, dtd, tbc, tbcd, tbr and tbrd, then the flags relative, rts and
// rst. An empty pair of braces in the tbr or tbrd place means the attribute is not written.
INSTANTIATE_TEST_SUITE_P(
    Cases, RandomSequenceTest,
    ::testing::Values(
        SequenceCase{"alpha_between_its_bounds", "random", "o", {{0.2f, 1.0f}}, {}, 3, 1, 0, 2, 0, 2.0f, {}},
        SequenceCase{
            "relative_walk", "random", "x,y", {{-10, 10}, {-5, 5}}, {}, 2, 0.5f, 0.5f, 0.25f, 0.5f, {}, {}, true},
        SequenceCase{"relative_back_to_start",
                     "random",
                     "x,y",
                     {{-10, 10}, {-5, 5}},
                     {},
                     3,
                     0.5f,
                     0,
                     0.5f,
                     0,
                     {},
                     {},
                     true,
                     true},
        SequenceCase{"hold_after_the_last_change", "random", "sx", {{2, 3}}, {}, 2, 0.5f, 0, 1, 0, 4.0f, {}},
        SequenceCase{"first_key_after_the_final_hold",
                     "random",
                     "a",
                     {{-1, 1}},
                     {},
                     2,
                     1,
                     0.5f,
                     1,
                     0,
                     1.5f,
                     1.0f,
                     false,
                     false,
                     true},
        SequenceCase{"own_fixed_start", "randomsv", "s", {{1, 2}}, {{0.5f, 0.5f}}, 1, 1, 0, 1, 0, {}, {}},
        SequenceCase{"own_drawn_starts",
                     "randomsv",
                     "y,o",
                     {{0, 50}, {0, 1}},
                     {{10, 20}, {0.25f, 0.75f}},
                     2,
                     0.5f,
                     0.25f,
                     0.5f,
                     0.25f,
                     {},
                     {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Where the start values come from.

TEST(RandomEffectorTest, ACentredObjectStartsFromItsOwnPositionAndStaysPut)
{
    // The draw origin differs from the position by half the size, (20, 10). If the effector read
    // one and wrote the other, the object would jump by that amount.
    TSignalObject object;
    object.mWidth = 40.0f;
    object.mHeight = 20.0f;
    object.SetDrawType(1);  // its draw origin is (80, 40)
    object.SetPosition(100.0f, 50.0f);
    std::unique_ptr<TEffector> effector = LoadEffectorXml(
        "<effector type='random' tracks='x,y' minmax='0,0;0,0' relative='true' changes='2' dt='0.5' tbc='0.5'/>");
    effector->SetTarget(&object);
    // A sequence lasts 2 * (0.5 + 0.5) = 2 seconds, so ten seconds cross several renewals and even
    // a small shift at each would show.
    for (int step = 1; step <= 10 * 64; ++step) {
        effector->Apply(kStep);
        ASSERT_FLOAT_EQ(object.mX, 100.0f) << "step " << step;
        ASSERT_FLOAT_EQ(object.mY, 50.0f) << "step " << step;
    }
}

TEST(RandomEffectorTest, ACloneStartsFromTheObjectItIsBoundTo)
{
    std::unique_ptr<TEffector> effector =
        LoadEffectorXml("<effector type='random' tracks='x' minmax='0,0' changes='1' dt='1' tbc='1'/>");
    TSignalObject first, second;
    first.SetPosition(10.0f, 0.0f);
    second.SetPosition(500.0f, 0.0f);
    effector->SetTarget(&first);
    // Halfway through the one-second move from 10 to 0, so the clone is taken from an effector in
    // mid-play.
    effector->Apply(0.5f);

    // Clone() hands over a raw pointer that the caller must delete.
    std::unique_ptr<TEffector> clone(effector->Clone());
    clone->SetTarget(&second);
    EXPECT_EQ(clone->GetTrack(TEffector::kX).mTrack.mValues, (std::vector<float>{500, 0, 0}))
        << "one sequence, from the new object's place";
    // Half of the way from 500 to 0, which shows that the clone's time began at its own binding.
    clone->Apply(0.5f);
    EXPECT_FLOAT_EQ(second.mX, 250.0f);
    // The original is now at 0.75 seconds: 10 * (1 - 0.75) = 2.5. Binding the clone has not
    // touched its keys or its clock.
    effector->Apply(0.25f);
    EXPECT_FLOAT_EQ(first.mX, 2.5f) << "the original goes on with its own";

    clone->SetTarget(nullptr);
    clone->Apply(0.5f);
    EXPECT_FLOAT_EQ(second.mX, 250.0f) << "without a target it is idle";
}

// A stop from outside halts the keys but not the renewal: when the sequence's time is up, a new one
// is drawn and plays.
TEST(RandomEffectorTest, AStoppedEffectorPlaysAgainAtItsNextRenewal)
{
    std::unique_ptr<TEffector> effector =
        LoadEffectorXml("<effector type='random' tracks='o' minmax='0.5,1' changes='2' dt='0.5' tbc='0.5'/>");
    TRecordingEffectorListener listener;
    effector->SetListener(&listener);
    TSignalObject object;
    effector->SetTarget(&object);
    effector->Apply(0.25f);
    effector->Stop();
    // Below the range of 0.5 to 1, so a write by keys still playing would be noticed.
    object.mAlpha = 0.125f;
    // Half a second brings the total to 0.75, short of the 2 seconds the sequence lasts, so no
    // renewal is due yet.
    for (int step = 0; step < 32; ++step) effector->Apply(kStep);
    EXPECT_FLOAT_EQ(object.mAlpha, 0.125f) << "stopped, the keys stand still";
    EXPECT_EQ(listener.mStarted.size(), 1u);
    // The total reaches 3.75 seconds, which is 1.75 into the second sequence. Its last hold runs
    // from 1.5 to 2, so alpha rests on a drawn target and not on the way from the start value.
    for (int step = 0; step < 3 * 64; ++step) effector->Apply(kStep);
    EXPECT_GE(listener.mStarted.size(), 2u) << "renewed behind the stop";
    EXPECT_GE(object.mAlpha, 0.5f) << "and playing again";
}

// ---- Ranges that do not fit the channels.

struct RangeCase {
    const char* name;
    const char* xml;
    // Channel indexes as TEffector numbers them; in these cases x is 0, o is 3 and sy is 6.
    std::vector<int32_t> channels;  // what is left to play
    // Expected number of log lines that contain "no range"; other lines are ignored.
    int logLines;
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside THeadlessTest.
class RandomRangeTest : public THeadlessTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(RandomRangeTest, PlaysOnlyTheChannelsThatHaveRanges)
{
    const RangeCase& c = GetParam();
    std::unique_ptr<TEffector> loaded = LoadEffectorXml(c.xml);
    auto* effector = dynamic_cast<TRandomEffector*>(loaded.get());
    ASSERT_NE(effector, nullptr);
    EXPECT_EQ(effector->GetListedChannels(), c.channels);
    TSignalObject object;
    object.SetPosition(5.0f, 6.0f);
    effector->SetTarget(&object);
    for (int step = 0; step < 5 * 64; ++step) effector->Apply(kStep);
    // A "nan" bound that got past the parser would spread into the object through the
    // interpolation.
    for (float value : {object.mX, object.mY, object.mAlpha, object.mScaleX, object.mScaleY, object.mAngle})
        EXPECT_TRUE(std::isfinite(value));
    // Goes through all channels, so a dropped channel must be left without keys, not just missing
    // from the list.
    for (int channel = 0; channel < TEffector::kChannelCount; ++channel)
        EXPECT_EQ(effector->GetTrack(channel).mHasKeys,
                  std::find(c.channels.begin(), c.channels.end(), channel) != c.channels.end())
            << "channel " << channel;
    const std::vector<std::string> lines = ReadLogLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("no range") != std::string::npos; }),
              c.logLines);
}

// Pairs belong to channels by position. A bad pair drops its own channel and leaves the next one
// its pair: y goes, o stays. Two channels without pairs still make one log line. Unknown names use
// up no pair, so sy takes the second one in "x,q,X,sy"; names are case-sensitive, as X is not x.
INSTANTIATE_TEST_SUITE_P(
    Cases, RandomRangeTest,
    ::testing::Values(
        RangeCase{"fewer_pairs_than_channels",
                  "<effector type='random' tracks='x,y,o' minmax='0,10' changes='2' dt='1' tbc='1'/>",
                  {0},
                  1},
        RangeCase{"a_pair_that_is_not_numbers",
                  "<effector type='random' tracks='x,y,o' minmax='0,10;nan,1;0,1' changes='2' dt='1' tbc='1'/>",
                  {0, 3},
                  1},
        RangeCase{"own_starts_without_their_ranges",
                  "<effector type='randomsv' tracks='x,o' minmax='0,10;0,1' sminmax='1,2' dt='1' tbc='1'/>",
                  {0},
                  1},
        RangeCase{"unknown_channels_are_skipped_quietly",
                  "<effector type='random' tracks='x,q,X,sy' minmax='0,10;1,2' changes='1' dt='1' tbc='1'/>",
                  {0, 6},
                  0}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
