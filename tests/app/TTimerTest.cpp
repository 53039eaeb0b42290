/*
 * Drives a timer by hand in fixed steps and compares its answers, its elapsed time and the notices
 * it sends. A recording listener turns each notice into a word in a list, so both the kind and the
 * order of notices can be checked. The last tests pass the timer through a byte buffer to pin its
 * saved form: the duration in whole thousandths, then a running flag.
 */
#include "app/TTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TBufferBin.h"

namespace {
class RecordingTimerListener : public TTimerListener {
public:
    void OnTimerStart() override { mEvents.push_back("start"); }
    void OnTimerStop() override { mEvents.push_back("stop"); }
    void OnTimerFinish() override
    {
        mEvents.push_back("finish");
        // Restarts from inside the notice, so the new run has to survive the rest of the update
        // that sent it.
        if (mRestart) mRestart->Start(mRestart->GetDuration());
    }
    std::vector<std::string> mEvents;
    // Borrowed; while it is null the listener only records.
    TTimer* mRestart = nullptr;
};
using Events = std::vector<std::string>;
}  // namespace

TEST(TimerTest, RunsOutOnTheStepThatReachesTheDuration)
{
    RecordingTimerListener listener;
    TTimer timer(&listener);
    timer.Start(2.0f);
    EXPECT_EQ(listener.mEvents, Events{"start"});
    listener.mEvents.clear();
    // Three steps add up to 1.5, short of 2.0. The fourth lands exactly on 2.0, so reaching the
    // duration is enough.
    for (int step = 0; step < 3; ++step) EXPECT_FALSE(timer.Update(0.5f)) << "step " << step;
    EXPECT_TRUE(listener.mEvents.empty());
    EXPECT_TRUE(timer.Update(0.5f));
    EXPECT_EQ(listener.mEvents, (Events{"stop", "finish"}));
    EXPECT_FALSE(timer.IsRunning());
    listener.mEvents.clear();
    EXPECT_TRUE(timer.Update(0.5f));
    EXPECT_TRUE(listener.mEvents.empty());
}

TEST(TimerTest, IdleTimerAnswersTrueWithoutNotices)
{
    RecordingTimerListener listener;
    TTimer timer(&listener);
    EXPECT_TRUE(timer.Update(1.0f));
    EXPECT_TRUE(listener.mEvents.empty());
    EXPECT_EQ(timer.GetElapsed(), 0.0f);
}

TEST(TimerTest, StartingAgainBeginsFromZero)
{
    TTimer timer;
    timer.Start(1.0f);
    EXPECT_FALSE(timer.Update(0.75f));
    timer.Start(1.0f);
    // Had the first 0.75 been kept, this step would pass 1.0 and answer true.
    EXPECT_FALSE(timer.Update(0.75f));
    EXPECT_TRUE(timer.Update(0.25f));
}

TEST(TimerTest, ListenerCanRestartTheTimerWhenItRunsOut)
{
    RecordingTimerListener listener;
    TTimer timer(&listener);
    listener.mRestart = &timer;
    timer.Start(0.5f);
    // True is the answer for the run that just ended, although the timer is already running again.
    EXPECT_TRUE(timer.Update(0.5f));
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.GetElapsed(), 0.0f);
    EXPECT_FALSE(timer.Update(0.25f));
    EXPECT_TRUE(timer.Update(0.25f));
}

TEST(TimerTest, LoadsDurationAndRunningFlagAndKeepsTheRest)
{
    TBufferBin stream;
    stream.WriteInt32(1500);
    stream.WriteByte(1);
    RecordingTimerListener listener;
    TTimer timer(&listener);
    // The elapsed time is not in the stream, so it is set beforehand to show that loading keeps
    // it.
    timer.SetElapsed(0.25f);
    EXPECT_TRUE(timer.Load(&stream));
    EXPECT_FLOAT_EQ(timer.GetDuration(), 1.5f);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_FLOAT_EQ(timer.GetElapsed(), 0.25f);
    EXPECT_EQ(timer.GetListener(), &listener);
    EXPECT_TRUE(listener.mEvents.empty());
}

TEST(TimerTest, SavedFormIsThousandthsAndTheFlag)
{
    TTimer timer;
    // 2.0005 seconds are 2000.5 thousandths. The half is cut, and 2000 is 0x07D0, stored low byte
    // first.
    timer.Start(2.0005f);
    TBufferBin stream;
    timer.Save(&stream);
    EXPECT_EQ(stream.GetBytes(), (std::vector<uint8_t>{0xD0, 0x07, 0, 0, 1}));  // 2000
    TTimer back;
    EXPECT_TRUE(back.Load(&stream));
    EXPECT_FLOAT_EQ(back.GetDuration(), 2.0f);
}

TEST(TimerTest, LoadOfAStoppedOrTruncatedTimer)
{
    TBufferBin stopped;
    stopped.WriteInt32(1000);
    stopped.WriteByte(0);
    TTimer timer;
    // The answer is the running flag, so a stopped timer that was read whole also gives false.
    EXPECT_FALSE(timer.Load(&stopped));
    EXPECT_FALSE(timer.IsRunning());

    TBufferBin truncated;
    // One byte of the four-byte duration: 0xE8 is 232 and the absent bytes count as zero, which
    // gives 0.232 seconds. The stream, not the timer, carries the error mark.
    truncated.WriteByte(0xE8);
    EXPECT_FALSE(timer.Load(&truncated));
    EXPECT_FLOAT_EQ(timer.GetDuration(), 0.232f);
    EXPECT_TRUE(truncated.GetLoadError());
    EXPECT_FALSE(timer.Load(nullptr));
}
