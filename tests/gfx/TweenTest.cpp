/*
 * Steps tweens, pulses and keyframe tracks through time by hand and compares their values after
 * each step. A pulse and a track both play their segments as linear moves one after another, so
 * the tween's rules for delays and endings show up in them too. The save tests write an object to
 * a byte stream, load a second one and run both side by side, then feed in cut or contradictory
 * streams and require that later updates still end properly.
 */
#include <gtest/gtest.h>

#include "app/TBufferBin.h"
#include "gfx/IncValue.h"
#include "gfx/PulseValue.h"
#include "gfx/ValueTrack.h"

namespace {
class CountingListener : public IncValueListener {
public:
    void OnIncValueFinished(IncValue_t* value) override
    {
        ++calls;
        last = value;
    }
    int calls = 0;
    IncValue_t* last = nullptr;
};

// The stream cut to its first count bytes.
TBufferBin Truncated(const TBaseBuffer& whole, size_t count)
{
    TBufferBin cut;
    for (size_t i = 0; i < count && i < whole.GetByteCount(); ++i) cut.WriteByte(whole.GetBytes()[i]);
    return cut;
}
}  // namespace

// ---- IncValue_t

TEST(IncValueTest, ZeroDurationArrivesInTheFirstUpdateAndTellsOnce)
{
    IncValue_t tween;
    CountingListener listener;
    tween.mListener = &listener;
    tween.Start(2.0f, 5.0f, 0.0f, true);
    // Even with no duration, Start leaves the tween unfinished; the jump to the end value and the
    // listener call come with the first Update.
    EXPECT_FALSE(tween.mDone);
    EXPECT_TRUE(tween.Update(0.016f));
    EXPECT_FLOAT_EQ(tween.mCurrent, 5.0f);
    // Update keeps returning true after the end, but the listener is not called again, unlike the
    // listener of a path mover.
    EXPECT_TRUE(tween.Update(0.016f));
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(listener.last, &tween);
}

TEST(IncValueTest, EqualEndsAreDoneAtOnceWithoutTelling)
{
    IncValue_t tween;
    CountingListener listener;
    tween.mListener = &listener;
    // mFinishAtOnce is on by default, so a move with nowhere to go ends inside Start and the
    // listener hears nothing. Code that waits for the call must clear the flag first.
    tween.Start(3, 3, 1.0f, true);
    EXPECT_TRUE(tween.mDone);
    EXPECT_FALSE(tween.mRunning);
    EXPECT_TRUE(tween.Update(0.5f));
    EXPECT_EQ(listener.calls, 0);

    tween.mFinishAtOnce = false;  // then it runs its time like any move
    tween.Start(3, 3, 1.0f, true);
    EXPECT_FALSE(tween.Update(0.5f));
    EXPECT_TRUE(tween.Update(0.5f));
    EXPECT_EQ(listener.calls, 1);
}

TEST(IncValueTest, StartDelayKeepsTheWholeStepThatEndsIt)
{
    IncValue_t tween;
    tween.mStartDelay = 0.5f;
    tween.Start(0.0f, 1.0f, 1.0f, true);
    EXPECT_FALSE(tween.Update(0.3f));
    EXPECT_FLOAT_EQ(tween.mElapsed, 0.0f);
    // The first step leaves 0.2 of the delay. This step of 0.3 uses that up and still counts in
    // full, so elapsed becomes 0.3 and not 0.1.
    EXPECT_FALSE(tween.Update(0.3f));
    EXPECT_FLOAT_EQ(tween.mElapsed, 0.3f);
    EXPECT_FLOAT_EQ(tween.mCurrent, 0.3f);
}

TEST(IncValueTest, LinearMoveNegativeDurationPauseAndFixedValue)
{
    IncValue_t tween;
    // The sign of the duration is dropped, so this is a move over 2 seconds, and after 0.5 the
    // value is 10 + 10 * 0.25 = 12.5.
    tween.Start(10.0f, 20.0f, -2.0f, true);
    EXPECT_FLOAT_EQ(tween.mDuration, 2.0f);
    tween.Update(0.5f);
    EXPECT_FLOAT_EQ(tween.mCurrent, 12.5f);
    tween.mPaused = true;
    EXPECT_FALSE(tween.Update(1.0f));
    EXPECT_FLOAT_EQ(tween.mCurrent, 12.5f);
    tween.mPaused = false;
    EXPECT_TRUE(tween.Update(5.0f));  // elapsed is held at the duration
    EXPECT_FLOAT_EQ(tween.mElapsed, 2.0f);
    EXPECT_FLOAT_EQ(tween.mCurrent, 20.0f);

    tween.Start(0.0f, 1.0f, 1.0f, false);  // without the run flag the done flag stays as it was
    EXPECT_TRUE(tween.mDone);
    // SetValue ends the move and puts both ends on the value, so nothing is left to interpolate.
    tween.SetValue(7.0f);
    EXPECT_TRUE(tween.mDone);
    EXPECT_FALSE(tween.mRunning);
    EXPECT_FLOAT_EQ(tween.mFrom, 7.0f);
    EXPECT_FLOAT_EQ(tween.mTo, 7.0f);
    tween.StartUnit(-4.0f);
    EXPECT_TRUE(tween.mRunning);
    EXPECT_FLOAT_EQ(tween.mDuration, 4.0f);
}

TEST(IncValueTest, SavedRunningTweenResumesWhereItWas)
{
    IncValue_t tween;
    tween.Start(1.0f, 3.0f, 2.0f, true);
    tween.Update(0.5f);
    TBufferBin stream;
    tween.Save(stream);
    // Pins the size of the saved form; a field added to Save changes this number and the layout
    // that Load expects.
    EXPECT_EQ(stream.GetByteCount(), 24u);
    IncValue_t loaded;
    EXPECT_TRUE(loaded.Load(stream));
    EXPECT_FLOAT_EQ(loaded.mCurrent, 1.5f);
    EXPECT_FLOAT_EQ(loaded.mElapsed, 0.5f);
    EXPECT_TRUE(loaded.mRunning);
    EXPECT_FALSE(loaded.mDone);
    // The same step goes to both tweens, so a field lost in saving would show as a difference
    // here.
    tween.Update(0.75f);
    loaded.Update(0.75f);
    EXPECT_FLOAT_EQ(loaded.mCurrent, tween.mCurrent);
}

TEST(IncValueTest, ShortStreamIsReportedAndLeavesASafeTween)
{
    IncValue_t tween;
    tween.Start(0.0f, -1.0f, 3.0f, true);
    TBufferBin whole;
    tween.Save(whole);
    // Ten of the 24 bytes end the stream in the middle of a value, not at a field boundary.
    TBufferBin cut = Truncated(whole, 10);
    IncValue_t loaded;
    EXPECT_FALSE(loaded.Load(cut));
    EXPECT_TRUE(cut.GetLoadError());
    EXPECT_GE(loaded.mDuration, 0.0f);
    // No value is checked here: the updates only have to run on whatever the failed load left
    // behind.
    for (int i = 0; i < 10; ++i) loaded.Update(0.1f);
}

// ---- PulseValue_t

TEST(PulseValueTest, TwoCyclesPlayEightSegmentsAndRestAtA)
{
    PulseValue_t pulse;
    pulse.mRepeat = 2;
    pulse.Start(0.0f, 0.5f, 1.0f, 0.25f);
    // A cycle runs A, B, C, B, A, so it has four segments, and two cycles make eight. Each step is
    // as long as a segment, so each value is the end of one.
    const float expected[] = {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f};
    for (int i = 0; i < 8; ++i) {
        const bool finished = pulse.Update(0.25f);
        EXPECT_FLOAT_EQ(pulse.GetValue(), expected[i]) << "segment " << i;
        EXPECT_EQ(finished, i == 7) << "segment " << i;
    }
    EXPECT_FALSE(pulse.mActive);
    EXPECT_EQ(pulse.mCycles, 2);
    EXPECT_TRUE(pulse.Update(0.25f));
}

TEST(PulseValueTest, StopAtPeakEndsAtCAndEndlessNeverEnds)
{
    PulseValue_t peak;
    // The pulse ends after its second segment, when it reaches C, and does not return to A.
    peak.mStopAtPeak = true;
    peak.Start(0.0f, 0.5f, 1.0f, 0.25f);
    EXPECT_FALSE(peak.Update(0.25f));
    EXPECT_TRUE(peak.Update(0.25f));
    EXPECT_FLOAT_EQ(peak.GetValue(), 1.0f);

    PulseValue_t endless;
    endless.mRepeat = -1;
    endless.Start(1.0f, 2.0f, 3.0f, 0.1f);
    for (int i = 0; i < 400; ++i) ASSERT_FALSE(endless.Update(0.1f)) << i;
    // 400 steps of one segment each make 100 cycles; the bound of 99 leaves room for rounding in
    // the 0.1 steps.
    EXPECT_GE(endless.mCycles, 99);
}

TEST(PulseValueTest, PauseFollowsEverySegment)
{
    PulseValue_t pulse;
    pulse.mPauseTime = 0.2f;
    pulse.Start(0.0f, 1.0f, 2.0f, 0.5f);
    pulse.Update(0.5f);  // A to B done
    EXPECT_EQ(pulse.mState, PulseValue_t::kWaiting);
    pulse.Update(0.1f);
    EXPECT_FLOAT_EQ(pulse.GetValue(), 1.0f);
    // The step that ends the wait only starts the next segment. The following 0.25 of 0.5 seconds
    // therefore gives 1.5, halfway from B to C.
    pulse.Update(0.1f);  // the wait is over: B to C starts
    EXPECT_EQ(pulse.mState, PulseValue_t::kPlaying);
    pulse.Update(0.25f);
    EXPECT_FLOAT_EQ(pulse.GetValue(), 1.5f);
    pulse.Update(0.25f);
    EXPECT_EQ(pulse.mState, PulseValue_t::kWaiting);  // and again after the second segment
}

TEST(PulseValueTest, StartDelayHoldsTheWholePulse)
{
    PulseValue_t pulse;
    pulse.mStartDelay = 0.3f;
    pulse.Start(0.0f, 1.0f, 2.0f, 1.0f);
    EXPECT_FALSE(pulse.Update(0.2f));
    EXPECT_FLOAT_EQ(pulse.GetValue(), 0.0f);
    // As with the tween's own delay, the step that ends it counts whole: 0.2 of the 1 second
    // segment gives 0.2.
    pulse.Update(0.2f);
    EXPECT_FLOAT_EQ(pulse.GetValue(), 0.2f);
}

TEST(PulseValueTest, SavedPulseResumesAndDamagedStreamsStaySafe)
{
    PulseValue_t pulse;
    pulse.mRepeat = 3;
    pulse.mPauseTime = 0.1f;
    pulse.Start(0.0f, 1.0f, 2.0f, 0.5f);
    // These steps finish the first segment, sit out the pause and stop inside the second, so the
    // stream holds a pulse in mid-segment.
    pulse.Update(0.5f);
    pulse.Update(0.1f);
    pulse.Update(0.2f);
    TBufferBin stream;
    pulse.Save(stream);
    PulseValue_t loaded;
    EXPECT_TRUE(loaded.Load(stream));
    // Four seconds cover several segments and pauses, at 0.6 seconds for each pair, so the order
    // of segments has to survive saving as well as the current value.
    for (int i = 0; i < 40; ++i) {
        const bool a = pulse.Update(0.1f);
        const bool b = loaded.Update(0.1f);
        ASSERT_EQ(a, b) << i;
        ASSERT_NEAR(pulse.GetValue(), loaded.GetValue(), 0.002f) << i;
    }

    // A segment count far beyond the bytes left, then no segments at all in a running pulse.
    TBufferBin damaged = Truncated(stream, stream.GetByteCount() - 36);  // up to the segment count
    damaged.WriteInt32(1000000);
    PulseValue_t bad;
    EXPECT_FALSE(bad.Load(damaged));
    EXPECT_LE(bad.mSegments.size(), 4u);
    // When the running tween ends there is no next segment to take, so the pulse has to finish
    // instead of indexing an empty list.
    bad.mSegments.clear();
    bad.mFinished = false;
    bad.mTween.Start(0.0f, 1.0f, 0.1f, true);
    for (int i = 0; i < 5; ++i) bad.Update(0.1f);
    EXPECT_TRUE(bad.mFinished);
}

// ---- ValueTrack_t

namespace {
// Fills the fields directly, so the index and the done flag must be set by hand before
// StartSegment. The segments last 1 and 2 seconds, the differences between neighbouring times.
ValueTrack_t MakeTrack(int repeats)
{
    ValueTrack_t track;
    track.mTimes = {0.0f, 1.0f, 3.0f};
    track.mValues = {0.0f, 1.0f, 0.5f};
    track.mRepeats = repeats;
    track.mIndex = 0;
    track.mDone = false;
    track.StartSegment(0);
    return track;
}
}  // namespace

TEST(ValueTrackTest, KeyframesPlayAsLinearMoves)
{
    ValueTrack_t track = MakeTrack(1);
    EXPECT_FALSE(track.Update(0.5f));
    EXPECT_FLOAT_EQ(track.GetValue(), 0.5f);
    EXPECT_FALSE(track.Update(0.5f));
    EXPECT_FLOAT_EQ(track.GetValue(), 1.0f);
    // One second into a segment of two, from 1 to 0.5, gives 0.75.
    EXPECT_FALSE(track.Update(1.0f));
    EXPECT_FLOAT_EQ(track.GetValue(), 0.75f);
    EXPECT_TRUE(track.Update(1.0f));
    EXPECT_TRUE(track.mDone);
    EXPECT_FLOAT_EQ(track.GetValue(), 0.5f);
    EXPECT_TRUE(track.Update(1.0f));
}

TEST(ValueTrackTest, RepeatsStartAgainAndEndlessNeverEnds)
{
    // mRepeats counts all passes, not the extra ones: 2 plays the keys twice. Only the last pass
    // rests on the final key; an earlier one goes straight back to the first.
    ValueTrack_t twice = MakeTrack(2);
    EXPECT_FALSE(twice.Update(1.0f));
    EXPECT_FALSE(twice.Update(2.0f));  // end of the first pass: back to the first key
    EXPECT_FLOAT_EQ(twice.GetValue(), 0.0f);
    EXPECT_FALSE(twice.Update(0.5f));
    EXPECT_FLOAT_EQ(twice.GetValue(), 0.5f);
    EXPECT_FALSE(twice.Update(0.5f));
    EXPECT_TRUE(twice.Update(2.0f));

    ValueTrack_t endless = MakeTrack(-1);
    for (int i = 0; i < 100; ++i) ASSERT_FALSE(endless.Update(1.0f)) << i;
}

TEST(ValueTrackTest, RestartKeepsTheValueAndEmptiesTheKeys)
{
    ValueTrack_t track = MakeTrack(1);
    track.Update(0.25f);
    // Despite its name, Restart does not play the keys again. It drops them, marks the track done
    // and holds the value reached so far.
    track.Restart();
    EXPECT_TRUE(track.mDone);
    EXPECT_TRUE(track.mValues.empty());
    EXPECT_FLOAT_EQ(track.GetValue(), 0.25f);
    EXPECT_TRUE(track.Update(1.0f));
    EXPECT_FLOAT_EQ(track.GetValue(), 0.25f);
}

TEST(ValueTrackTest, SavedTrackResumesAndDamagedStreamsStaySafe)
{
    ValueTrack_t track = MakeTrack(2);
    track.Update(1.5f);
    TBufferBin stream;
    track.Save(stream);
    ValueTrack_t loaded;
    EXPECT_TRUE(loaded.Load(stream));
    EXPECT_EQ(loaded.mValues, track.mValues);
    EXPECT_EQ(loaded.mIndex, 1);
    // Six seconds are enough for the rest of the first pass and the whole second one, so the end
    // has to come in the same step for both tracks.
    for (int i = 0; i < 12; ++i) {
        ASSERT_EQ(track.Update(0.5f), loaded.Update(0.5f)) << i;
        ASSERT_NEAR(track.GetValue(), loaded.GetValue(), 0.002f) << i;
    }

    TBufferBin negative;
    // The value count comes first in the stream. A negative one is read as an empty list, and
    // reading goes on with the count of times.
    negative.WriteInt32(-5);
    negative.WriteInt32(1);
    negative.WriteFloat(2.0f);
    ValueTrack_t empty;
    empty.Load(negative);
    EXPECT_TRUE(empty.mValues.empty());
    EXPECT_EQ(empty.mTimes.size(), 1u);

    TBufferBin huge;
    // Only four bytes follow this count, so at most one value can be read before the stream runs
    // out.
    huge.WriteInt32(0x7FFFFFFF);
    huge.WriteFloat(1.0f);
    ValueTrack_t cut;
    EXPECT_FALSE(cut.Load(huge));
    EXPECT_LE(cut.mValues.size(), 1u);
    EXPECT_TRUE(huge.GetLoadError());

    // More values than times: the missing segment is not played, nothing reads past the list.
    ValueTrack_t uneven;
    uneven.mValues = {0.0f, 1.0f, 2.0f};
    uneven.mTimes = {0.0f, 1.0f};
    uneven.mDone = false;
    uneven.StartSegment(0);
    // These steps add up to 2.5 seconds, well past the one complete segment of 1 second, so the
    // track has to rest on its end value of 1.
    for (int i = 0; i < 5; ++i) uneven.Update(0.5f);
    EXPECT_FLOAT_EQ(uneven.GetValue(), 1.0f);
}
