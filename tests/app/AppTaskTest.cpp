/*
 * Runs periodic tasks against a virtual clock, so that every due time falls on an exact
 * millisecond. The first tests call IsDue and Execute by hand on a task that counts its runs; the
 * later ones put a recording shell in gAppShell, tick a TGameApp and read the steps that arrive in
 * mWindowSteps. The clock has to be set before the task or the application object is made, because
 * a new task is due at the time it is made.
 */
#include <gtest/gtest.h>

#include <string>

#include "THeadlessTest.h"
#include "TRecordingShell.h"
#include "app/TAppShell.h"
#include "app/TClock.h"
#include "app/TGameApp.h"
#include "app/TMyAppTask.h"
#include "app/TMyTask.h"

namespace {
// The count tells an Execute that loops to catch up from one that runs once, which the due time
// alone would not show.
class TCountingTask : public TMyTask {
public:
    bool Run() override
    {
        ++mRuns;
        return true;
    }
    int mRuns = 0;
};

struct LateRunCase {
    const char* name;
    bool resetFromNow;
    bool catchUp;
    uint32_t late;  // milliseconds past the due time when the task is executed
    int runs;
    uint32_t nextRun;  // counted from the first due time, 1000
};

class TaskLateRunTest : public THeadlessTest, public ::testing::WithParamInterface<LateRunCase> {};

// The task is due at 1000 with an interval of 10. Executed at 1035 with catch-up it runs for 1000,
// 1010, 1020 and 1030 and is next due at 1040; without catch-up it runs once and stays due, at
// 1010; counted from now it is next due at 1045.
TEST_P(TaskLateRunTest, RunsAndSchedulesAsItsFlagsSay)
{
    const LateRunCase& c = GetParam();
    TClock::SetVirtual(true, 1000);
    TCountingTask task;  // due now, at 1000
    task.mInterval = 10;
    task.mResetFromNow = c.resetFromNow;
    task.mCatchUp = c.catchUp;
    TClock::Advance(c.late);
    ASSERT_TRUE(task.IsDue());
    task.Execute();
    EXPECT_EQ(task.mRuns, c.runs);
    EXPECT_EQ(task.mNextRun, 1000 + c.nextRun);
}

INSTANTIATE_TEST_SUITE_P(Cases, TaskLateRunTest,
                         ::testing::Values(LateRunCase{"on_time", false, false, 0, 1, 10},
                                           LateRunCase{"late_no_catch_up", false, false, 35, 1, 10},
                                           LateRunCase{"late_catches_up_to_now", false, true, 35, 4, 40},
                                           LateRunCase{"late_counted_from_now", true, false, 35, 1, 45},
                                           LateRunCase{"counted_from_now_never_loops", true, true, 35, 1, 45},
                                           // More than a second behind: start counting again from now, and run once.
                                           LateRunCase{"stalled_resynchronises", false, true, 5000, 1, 5010}),
                         [](const auto& info) { return std::string(info.param.name); });

class TaskDueTest : public THeadlessTest {};

// A plain comparison of now with the due time would fail the first two rows: 5 is smaller than
// 0xFFFFFFF0, yet it comes 21 ms after it.
TEST_F(TaskDueTest, SurvivesTheWrapOfTheTickCounter)
{
    struct Case {
        const char* name;
        uint32_t nextRun;
        uint32_t now;
        bool due;
    };
    const Case cases[] = {
        {"due just before the wrap, now after it", 0xFFFFFFF0u, 5u, true},
        {"due after the wrap, now before it", 5u, 0xFFFFFFF0u, false},
        {"exactly due", 0x7FFFFFFFu, 0x7FFFFFFFu, true},
        {"disabled is never due", TMyTask::kDisabled, 0u, false},
    };
    for (const Case& c : cases) {
        TClock::SetVirtual(true, c.now);
        TCountingTask task;
        // Replaces the due time the new task took from the clock.
        task.mNextRun = c.nextRun;
        EXPECT_EQ(task.IsDue(), c.due) << c.name;
    }
}

// The application task of the application object steps the windows (through the shell).
class ApplicationTaskTest : public THeadlessTest {
protected:
    void SetUp() override
    {
        THeadlessTest::SetUp();
        mSavedShell = gAppShell;
        gAppShell = &mShell;
    }
    void TearDown() override
    {
        // The fixture owns mShell, so the global must stop pointing at it before the fixture is
        // destroyed.
        gAppShell = mSavedShell;
        THeadlessTest::TearDown();
    }

    // Ticks the application object every step milliseconds for the given time.
    void TickFor(TGameApp& app, uint32_t milliseconds, uint32_t step)
    {
        // The clock moves before each tick, so the first tick comes one step after the call. 250
        // ms in steps of 25 makes ten ticks.
        for (uint32_t t = 0; t < milliseconds; t += step) {
            TClock::Advance(step);
            app.Tick();
        }
    }

    TRecordingShell mShell;
    TAppShell* mSavedShell = nullptr;
};

TEST_F(ApplicationTaskTest, StepsTheWindowsAtMostEverySixteenMilliseconds)
{
    TClock::SetVirtual(true, 5000);
    TGameApp app;
    app.Tick();  // the first frame makes the task, due 16 ms later
    EXPECT_TRUE(mShell.mWindowSteps.empty());
    // Fifteen ticks and then one more pin the boundary: nothing at 15 ms, one step at 16.
    TickFor(app, 15, 1);
    EXPECT_TRUE(mShell.mWindowSteps.empty()) << "15 ms after the first frame";
    TickFor(app, 1, 1);
    ASSERT_EQ(mShell.mWindowSteps.size(), 1u) << "16 ms after the first frame";
    // The first step counts from the tick counter's start, 5 s ago: the cap keeps it to one step.
    EXPECT_FLOAT_EQ(mShell.mWindowSteps[0], TMyAppTask::kMaxStep);

    mShell.mWindowSteps.clear();
    TickFor(app, 160, 1);  // frames much faster than the task
    EXPECT_EQ(mShell.mWindowSteps.size(), 10u);
    for (float step : mShell.mWindowSteps) EXPECT_FLOAT_EQ(step, 0.016f);
}

// The 25 ms frames are longer than the task's 16 ms, and the missed time is passed on in one step
// instead of being caught up in several. The clock starts at 0, so the first step is 25 ms like
// the rest and stays uncapped.
TEST_F(ApplicationTaskTest, SlowFramesStepOncePerFrameWithTheirWholeTime)
{
    TClock::SetVirtual(true, 0);
    TGameApp app;
    app.Tick();
    TickFor(app, 250, 25);
    ASSERT_EQ(mShell.mWindowSteps.size(), 10u);
    for (float step : mShell.mWindowSteps) EXPECT_FLOAT_EQ(step, 0.025f);
}

TEST_F(ApplicationTaskTest, KeepsItsRhythmAcrossTheWrapOfTheTickCounter)
{
    // The counter reaches 0 after 41 ms, so the wrap falls between the second step, at 32 ms, and
    // the third, at 48.
    TClock::SetVirtual(true, 0xFFFFFFFFu - 40);
    TGameApp app;
    app.Tick();
    TickFor(app, 160, 1);
    EXPECT_LT(TClock::GetTicks(), 1000u) << "the counter has wrapped";
    ASSERT_EQ(mShell.mWindowSteps.size(), 10u);
    // Step 0 is left out because it counts from the counter's start and not from the first frame.
    for (size_t i = 1; i < mShell.mWindowSteps.size(); ++i) EXPECT_FLOAT_EQ(mShell.mWindowSteps[i], 0.016f) << i;
}

TEST_F(ApplicationTaskTest, AStallIsSteppedOnceAndClamped)
{
    TClock::SetVirtual(true, 0);
    TGameApp app;
    app.Tick();
    TickFor(app, 32, 16);
    mShell.mWindowSteps.clear();
    TClock::Advance(30000);  // the machine slept
    app.Tick();
    ASSERT_EQ(mShell.mWindowSteps.size(), 1u);
    EXPECT_FLOAT_EQ(mShell.mWindowSteps[0], TMyAppTask::kMaxStep);
    // Exactly one more step in these 16 ms shows that none of the 30 seconds is still owed.
    TickFor(app, 16, 1);
    ASSERT_EQ(mShell.mWindowSteps.size(), 2u) << "back to its rhythm, counted from the late run";
    EXPECT_FLOAT_EQ(mShell.mWindowSteps[1], 0.016f);
}
}  // namespace
