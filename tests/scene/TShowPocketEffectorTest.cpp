// The show-pocket effector: a pocket grows open or shrinks shut round its moving pivot, its room is
// told when it is done, a stop jumps to the end, and times or values that are not numbers.
#include "scene/TShowPocketEffector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EffectorTestSupport.h"
#include "THeadlessTest.h"
#include "scene/TShowPocketEffectorListener.h"

namespace {
// Runs the show-pocket effector by hand in steps of a sixteenth of a second and compares the
// pocket's scale and place, and the calls to its listener, with figures worked out beforehand.
// Configured turns a PocketCase into an effector, a TSignalObject plays the pocket, and the
// recording listener plays the room. On each axis the expected place is pivot * (1 - scale), so
// the look tables follow from the pivot's line and the scale's tween. The tests vary the order of
// Start, SetTarget and Stop, and the pocket is looked at after Apply. Four steps add up to exactly
// 0.25, with no rounding to blur the last one.
constexpr float kStep = 1.0f / 16.0f;

// Counts the calls and, on request, clears the target from inside the call. That happens while
// Apply is still running, so Apply has to cope with its target being gone when the listener
// returns.
class TRecordingPocketListener : public TShowPocketEffectorListener {
public:
    void OnShowPocketEffectorDone(TShowPocketEffector* effector) override
    {
        ++mCalls;
        if (mDropTarget) effector->SetTarget(nullptr);  // as the room does
    }
    int mCalls = 0;
    bool mDropTarget = false;
};

// The pocket as expected after this many updates, counted from the first Apply. Looks must be
// listed with rising steps, because the test only runs forward between them.
struct Look {
    int step;
    float sx, sy, x, y;
};

// The cases fill these fields by position, so a new or moved field shifts the values of every
// case. The from and to points are the ends of the pivot's line, not places of the pocket itself.
struct PocketCase {
    const char* name;
    int mode;
    float fromX, fromY, toX, toY;
    float startX, startY, endX, endY;
    float time;
    std::vector<Look> looks;
    // The first update, counted from 1, in which the listener is called.
    int doneStep;
};

// Leaves starting and aiming to the caller, since their order is part of what the tests vary. The
// effector keeps the listener's address, so the tests declare the listener first and it outlives
// the effector.
std::unique_ptr<TShowPocketEffector> Configured(const PocketCase& c, TShowPocketEffectorListener* listener)
{
    auto effector = std::make_unique<TShowPocketEffector>();
    effector->SetMode(c.mode);
    effector->SetFromPoint(c.fromX, c.fromY);
    effector->SetToPoint(c.toX, c.toY);
    effector->SetStartScale(c.startX, c.startY);
    effector->SetEndScale(c.endX, c.endY);
    effector->SetTime(c.time);
    effector->SetShowListener(listener);
    return effector;
}

class ShowPocketTest : public ::testing::TestWithParam<PocketCase> {};

TEST_P(ShowPocketTest, ScalesRoundThePivotAndTellsItsListenerOnceDone)
{
    const PocketCase& c = GetParam();
    TRecordingPocketListener listener;
    std::unique_ptr<TShowPocketEffector> effector = Configured(c, &listener);
    TSignalObject pocket;
    effector->Start();  // the pocket starts it before it aims it
    effector->SetTarget(&pocket);
    int step = 0;
    for (const Look& look : c.looks) {
        while (step < look.step) {
            effector->Apply(kStep);
            ++step;
            // With doneStep 4 this gives 0 after step 3, 1 after step 4 and 3 after step 6: an
            // effector that keeps its target repeats the call on every update.
            EXPECT_EQ(listener.mCalls, std::max(0, step - c.doneStep + 1))
                << "told on every update once done, step " << step;
        }
        EXPECT_NEAR(pocket.mScaleX, look.sx, 1e-4f) << "step " << step;
        EXPECT_NEAR(pocket.mScaleY, look.sy, 1e-4f) << "step " << step;
        // For "opens_onto_its_place" at step 2 the pivot is at (250, 175) and the scale is 0.6, so
        // the place is 250 * 0.4 = 100 and 175 * 0.4 = 70. The tolerance is ten times that of the
        // scale because the pivot's hundreds magnify a small error in it.
        EXPECT_NEAR(pocket.mX, look.x, 1e-3f) << "step " << step;
        EXPECT_NEAR(pocket.mY, look.y, 1e-3f) << "step " << step;
    }
    EXPECT_TRUE(effector->IsDone());
}

// A quarter of a second is four steps: half way at step 2, the pivot half way along its line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowPocketTest,
    ::testing::Values(PocketCase{"opens_onto_its_place",
                                 0,
                                 400,
                                 300,
                                 100,
                                 50,
                                 0.2f,
                                 0.2f,
                                 1,
                                 1,
                                 0.25f,
                                 {{2, 0.6f, 0.6f, 100, 70}, {4, 1, 1, 0, 0}, {6, 1, 1, 0, 0}},
                                 4},
                      PocketCase{"shuts_towards_its_start",
                                 1,
                                 100,
                                 50,
                                 400,
                                 300,
                                 1,
                                 1,
                                 0.2f,
                                 0.2f,
                                 0.25f,
                                 {{2, 0.6f, 0.6f, 100, 70}, {4, 0.2f, 0.2f, 320, 240}, {5, 0.2f, 0.2f, 320, 240}},
                                 4},
                      PocketCase{"a_height_that_stays_is_done_while_the_width_still_grows",
                                 0,
                                 400,
                                 300,
                                 100,
                                 50,
                                 0.2f,
                                 1,
                                 1,
                                 1,
                                 0.25f,
                                 {{1, 0.4f, 1, 195, 0}, {2, 0.6f, 1, 100, 0}, {4, 1, 1, 0, 0}},
                                 1},
                      PocketCase{"a_time_of_zero_is_done_at_once",
                                 0,
                                 400,
                                 300,
                                 100,
                                 50,
                                 0.2f,
                                 0.2f,
                                 1,
                                 1,
                                 0,
                                 {{1, 1, 1, 0, 0}, {3, 1, 1, 0, 0}},
                                 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The closing case again for the tests below. It has no looks, as they check by hand; left alone
// it is done at step 4 with the pocket at (400 * 0.8, 300 * 0.8) = (320, 240).
const PocketCase kShut = {"shut", 1, 100, 50, 400, 300, 1, 1, 0.2f, 0.2f, 0.25f, {}, 4};

// Stop marks the effector done at once but the pocket gets its last scale and place, and the
// listener its call, only in the Apply after it. A caller that stops and never updates again would
// leave the pocket part way.
TEST(ShowPocketEffectorTest, AStopJumpsToTheEndAtTheNextUpdate)
{
    TRecordingPocketListener listener;
    std::unique_ptr<TShowPocketEffector> effector = Configured(kShut, &listener);
    TSignalObject pocket;
    effector->SetTarget(&pocket);
    effector->Start();
    effector->Apply(kStep);
    effector->Stop();
    EXPECT_TRUE(effector->IsDone());
    effector->Apply(kStep);
    EXPECT_FLOAT_EQ(pocket.mScaleX, 0.2f);
    EXPECT_FLOAT_EQ(pocket.mScaleY, 0.2f);
    EXPECT_FLOAT_EQ(pocket.mX, 320.0f) << "anchored on the to point";
    EXPECT_FLOAT_EQ(pocket.mY, 240.0f);
    EXPECT_EQ(listener.mCalls, 1);
}

TEST(ShowPocketEffectorTest, NothingMovesBeforeItIsStarted)
{
    // Built without Configured, so no time, scales or listener are set: updates have to be
    // harmless in that state too.
    TShowPocketEffector effector;
    TSignalObject pocket;
    pocket.SetPosition(12.0f, 34.0f);
    effector.SetTarget(&pocket);
    for (int step = 0; step < 8; ++step) effector.Apply(kStep);
    EXPECT_FLOAT_EQ(pocket.mScaleX, 1.0f) << "not crushed to the scale of a tween never started";
    EXPECT_FLOAT_EQ(pocket.mX, 12.0f);
}

TEST(ShowPocketEffectorTest, AListenerThatTakesTheTargetAwayHearsOnce)
{
    TRecordingPocketListener listener;
    listener.mDropTarget = true;
    std::unique_ptr<TShowPocketEffector> effector = Configured(kShut, &listener);
    TSignalObject pocket;
    effector->Start();
    effector->SetTarget(&pocket);
    // The run is done at step 4, and the six updates after it find no target and must stay silent.
    for (int step = 0; step < 10; ++step) effector->Apply(kStep);
    EXPECT_EQ(listener.mCalls, 1);
    EXPECT_EQ(effector->GetTarget(), nullptr);
}

// The copy is taken one step into the run and takes over the listener, the mode and the time
// already spent, but is aimed at its own pocket. Were it to begin afresh, its scale would lag one
// step behind the original in the loop below.
TEST(ShowPocketEffectorTest, ACloneGoesOnFromTheSameMoment)
{
    TRecordingPocketListener listener;
    std::unique_ptr<TShowPocketEffector> effector = Configured(kShut, &listener);
    TSignalObject first, second;
    effector->Start();
    effector->SetTarget(&first);
    effector->Apply(kStep);
    std::unique_ptr<TEffector> clone(effector->Clone());
    auto* copy = dynamic_cast<TShowPocketEffector*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetShowListener(), &listener);
    EXPECT_EQ(copy->GetMode(), TShowPocketEffector::kHide);
    copy->SetTarget(&second);
    for (int step = 0; step < 3; ++step) {
        effector->Apply(kStep);
        copy->Apply(kStep);
        EXPECT_FLOAT_EQ(second.mScaleX, first.mScaleX) << "step " << step;
        EXPECT_FLOAT_EQ(second.mX, first.mX) << "step " << step;
    }
    // One step before the copy and three after it bring both to step 4, so each has made its first
    // call and neither a second.
    EXPECT_EQ(listener.mCalls, 2) << "each copy tells it";
}

class ShowPocketNumbersTest : public THeadlessTest {};

// Each of the three setters is given one bad value after good ones were set, which tells a refused
// value from one that was never there.
TEST_F(ShowPocketNumbersTest, ValuesThatAreNotNumbersNeverReachThePocket)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    TRecordingPocketListener listener;
    std::unique_ptr<TShowPocketEffector> effector = Configured(kShut, &listener);
    // The time set before was 0.25, four steps. A call after a single update therefore shows that
    // the old time was not kept, unlike the scale and the point.
    effector->SetTime(nan);
    effector->SetEndScale(nan, 0.5f);
    effector->SetToPoint(std::numeric_limits<float>::infinity(), 0.0f);
    TSignalObject pocket;
    effector->SetTarget(&pocket);
    effector->Start();
    effector->Apply(kStep);
    EXPECT_EQ(listener.mCalls, 1) << "a time that is not a number ends at once, so the pocket can close";
    EXPECT_FLOAT_EQ(pocket.mScaleX, 0.2f) << "the end scale kept as it was";
    // 320 is 400 * (1 - 0.2), so it comes out only if both the old to point and the old end scale
    // survived.
    EXPECT_FLOAT_EQ(pocket.mX, 320.0f) << "the to point kept as it was";
    for (float value : {pocket.mX, pocket.mY, pocket.mScaleX, pocket.mScaleY}) EXPECT_TRUE(std::isfinite(value));
    EXPECT_EQ(ReadLogLines().size(), 3u) << "one line for each value refused";
}
}  // namespace
