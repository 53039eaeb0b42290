// The trajectory effector: runs along a path of a trajectory file or a built loop in its travel time,
// endlessly or once (shown while it runs, hidden at its end), turned along the path or not; and the
// paths it cannot have, which leave it inert.
#include "scene/TTrajectoryEffector.h"

#include <gtest/gtest.h>

#include <cmath>

#include "EffectorTestSupport.h"
#include "THeadlessTest.h"
#include "app/TBufferBin.h"

namespace {
// Loads trajectory effectors from XML, as a scene would, and moves a TSignalObject along short
// paths in quarter-second steps. The base fixture writes one path file that the tests share, and
// the parameterized fixtures add tables of runs and of paths that cannot be had. Loading already
// starts an effector, so a test only binds an object and calls Apply. The paths are straight and
// the times whole seconds, which lets each expected place be worked out as length * elapsed time /
// travel time.
constexpr float kPi = 3.1415927f;
constexpr float kStep = 0.25f;

class TrajectoryEffectorTest : public THeadlessTest {
protected:
    // The order of the paths is what "trajindex" selects: 0 is "right", 1 "down", 2 "long" and 3
    // "dot". A new path belongs at the end, and adding one makes index 4 valid, which the inert
    // cases use as the first index past the paths.
    void SetUp() override
    {
        THeadlessTest::SetUp();
        // Straight lines, so a point's place is its share of the travel time; "dot" has no length.
        WriteAssetFile("paths.dat", TrajectoryFileBytes()
                                        .Path("right", {{0, 0}, {100, 0}})
                                        .Path("down", {{0, 0}, {0, 100}})
                                        .Path("long", {{0, 50}, {120, 50}})
                                        .Path("dot", {{40, 40}})
                                        .Bytes());
    }
    // Every effector is named "fly", the name that the object in the saving test asks for. The
    // attributes go inside single quotes of the element, so their own values need single quotes as
    // well.
    std::unique_ptr<TEffector> Load(const std::string& attributes)
    {
        return LoadEffectorXml("<effector type='trajectory' name='fly' " + attributes + "/>");
    }
};

// The object as expected after this many updates. Steps must rise within a case, since the object
// is only ever moved forward.
struct Sample {
    int step;
    float x, y;
    bool visible;
};

struct RunCase {
    const char* name;
    std::string attributes;
    std::vector<Sample> samples;
};

class TrajectoryRunTest : public TrajectoryEffectorTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(TrajectoryRunTest, RunsThePathInItsTime)
{
    const RunCase& c = GetParam();
    std::unique_ptr<TEffector> effector = Load(c.attributes);
    TSignalObject object;
    // Hidden to begin with, so that a true in the visible column can only come from the effector
    // showing it.
    object.SetVisible(false);
    effector->SetTarget(&object);
    int step = 0;
    for (const Sample& sample : c.samples) {
        while (step < sample.step) {
            // Updates run one at a time even between distant samples, so that ends and restarts
            // fall in the same step as they would in play. In the first case the run of 24 steps
            // reaches 120, rests there in step 25 and is at 5 in step 26. With "hide" false the
            // object stays hidden all along, so that setting turns off the showing as well as the
            // hiding.
            effector->Apply(kStep);
            ++step;
        }
        EXPECT_NEAR(object.mX, sample.x, 1e-3f) << "step " << step;
        EXPECT_NEAR(object.mY, sample.y, 1e-3f) << "step " << step;
        EXPECT_EQ(object.IsVisible(), sample.visible) << "step " << step;
    }
}

// "long" is 120 long: in 6 seconds it goes 5 a step. A run ends in the step that passes its time;
// an endless one starts again from the first point in the next.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrajectoryRunTest,
    ::testing::Values(RunCase{"third_of_three_in_its_own_time",
                              "trajfile='paths.dat' trajindex='2' time='4;0;6'",
                              {{1, 5, 50, true},
                               {12, 60, 50, true},
                               {24, 120, 50, true},
                               {25, 120, 50, true},
                               {26, 5, 50, true},
                               {30, 25, 50, true}}},
                      RunCase{"a_zero_takes_the_first_time",
                              "trajfile='paths.dat' trajindex='1' time='2;0;6' loop='1'",
                              {{4, 0, 50, true}, {8, 0, 100, true}, {9, 0, 100, false}, {20, 0, 100, false}}},
                      RunCase{"once_and_hidden_at_its_end",
                              "trajfile='paths.dat' trajindex='0' time='1' loop='1'",
                              {{2, 50, 0, true}, {4, 100, 0, true}, {5, 100, 0, false}, {12, 100, 0, false}}},
                      RunCase{"once_and_left_at_its_end",
                              "trajfile='paths.dat' time='1' loop='1' hide='false'",
                              {{2, 50, 0, false}, {5, 100, 0, false}, {12, 100, 0, false}}},
                      RunCase{"normalized_to_a_corner",
                              "trajfile='paths.dat' trajindex='2' time='6' loop='1' normalize='true' x='200' y='300'",
                              {{12, 260, 300, true}, {25, 320, 300, false}}},
                      RunCase{"a_time_of_zero_ends_at_once",
                              "trajfile='paths.dat' trajindex='2' time='0' loop='1'",
                              {{1, 120, 50, false}, {3, 120, 50, false}}},
                      RunCase{"a_time_that_is_not_a_number_ends_at_once",
                              "trajfile='paths.dat' trajindex='0' time='nan' loop='1'",
                              {{1, 100, 0, false}}},
                      RunCase{"a_path_without_length_stays_its_time",
                              "trajfile='paths.dat' trajindex='3' time='2' loop='1'",
                              {{1, 40, 40, true}, {7, 40, 40, true}, {8, 40, 40, false}}},
                      RunCase{"a_path_without_length_and_time_ends_at_once",
                              "trajfile='paths.dat' trajindex='3' loop='1'",
                              {{1, 40, 40, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Either way the effector writes the angle: without turning, the 0.5 set beforehand becomes 0
// rather than being kept. Forty steps of a four-second endless path pass its end twice, so the
// angle must also hold while the run starts again.
TEST_F(TrajectoryEffectorTest, TurnsAlongThePathOnlyWhenAsked)
{
    for (const bool turn : {true, false}) {
        std::unique_ptr<TEffector> effector =
            Load(std::string("trajfile='paths.dat' time='4' calc_angle='") + (turn ? "true" : "false") + "'");
        TSignalObject object;
        object.mAngle = 0.5f;
        effector->SetTarget(&object);
        for (int step = 1; step <= 40; ++step) {
            effector->Apply(kStep);
            // Heading right along the screen is a quarter turn from "down", taken half round and inverted.
            ASSERT_NEAR(object.mAngle, turn ? -1.5f * kPi : 0.0f, 1e-4f) << "step " << step << " turn " << turn;
        }
    }
}

// The loop is built from a corner, a size and an amplitude instead of a file. It starts at (100,
// 100), is 200 wide and 0 high, so the far point is (300, 100), with one bent point on the way out
// and one on the way back.
TEST_F(TrajectoryEffectorTest, RunsABuiltLoopThereAndBack)
{
    std::unique_ptr<TEffector> effector =
        Load("trajfile='ellipse' elipsex1='100' elipsey1='100' elipsew='200' elipseh='0' amplituda='50' time='4' "
             "loop='1' hide='false'");
    // A reference into the effector, valid only as long as the effector lives.
    auto& mover = dynamic_cast<TTrajectoryEffector&>(*effector).GetMover();
    ASSERT_EQ(mover.GetTrajectories().GetCount(), 1);
    const Trajectory_t* loop = mover.GetTrajectories().Get(0);
    ASSERT_EQ(loop->mPoints.size(), 5u);
    EXPECT_EQ(loop->mPoints[2].mX, 300);
    EXPECT_EQ(loop->mPoints[2].mY, 100);
    // Only the size of the bend is fixed here, not its side; the next check ties the return point
    // to the opposite side, whichever was taken.
    EXPECT_EQ(std::abs(loop->mPoints[1].mY - 100), 50) << "bent by the amplitude";
    EXPECT_EQ(loop->mPoints[3].mY - 100, -(loop->mPoints[1].mY - 100)) << "and back along the other side";

    TSignalObject object;
    effector->SetTarget(&object);
    float furthest = 0.0f;
    // Four seconds are 16 steps, and the four more let the single run finish and show that the
    // object then stays put.
    for (int step = 0; step < 20; ++step) {
        effector->Apply(kStep);
        furthest = std::max(furthest, object.mX);
    }
    // The steps need not land on the far point itself, hence the wide margin.
    EXPECT_NEAR(furthest, 300.0f, 8.0f);
    EXPECT_FLOAT_EQ(object.mX, 100.0f) << "back where it began";
    EXPECT_FLOAT_EQ(object.mY, 100.0f);
    EXPECT_FALSE(mover.IsMoving());
}

// At one second for 100 units a step covers 25. After two steps and a stop the object rests at 50,
// still visible, because a stop is not the end of a run and does not hide it. The next start gives
// 25; a run that resumed would give 75.
TEST_F(TrajectoryEffectorTest, StoppedAndStartedItRunsAgainFromTheFirstPoint)
{
    std::unique_ptr<TEffector> effector = Load("trajfile='paths.dat' time='1' loop='1'");
    TSignalObject object;
    effector->SetTarget(&object);
    effector->Apply(kStep);
    effector->Apply(kStep);
    effector->Stop();
    effector->Apply(kStep);
    EXPECT_FLOAT_EQ(object.mX, 50.0f) << "stopped where it was";
    EXPECT_TRUE(object.IsVisible());
    effector->Start();
    effector->Apply(kStep);
    EXPECT_FLOAT_EQ(object.mX, 25.0f);
}

// The run begins at load with nothing to show, so the showing has to wait for the first update
// that has an object. No time is lost by the late binding: that update gives the first step's 25.
TEST_F(TrajectoryEffectorTest, StartedBeforeItsObjectIsBoundItShowsItWhenItMoves)
{
    std::unique_ptr<TEffector> effector = Load("trajfile='paths.dat' time='1' loop='1'");  // "play": started at load
    TSignalObject object;
    object.SetVisible(false);
    object.SetPosition(7.0f, 7.0f);
    effector->SetTarget(&object);
    EXPECT_FALSE(object.IsVisible()) << "binding alone changes nothing";
    effector->Apply(kStep);
    EXPECT_TRUE(object.IsVisible());
    EXPECT_FLOAT_EQ(object.mX, 25.0f);
}

TEST_F(TrajectoryEffectorTest, ACloneRunsItsOwnCopyOfThePaths)
{
    std::unique_ptr<TEffector> effector = Load("trajfile='paths.dat' trajindex='2' time='6'");
    TSignalObject first, second;
    effector->SetTarget(&first);
    for (int step = 0; step < 6; ++step) effector->Apply(kStep);
    // Taken six steps into the run, with the first object at 30. A clone that carried on from
    // there would put its object at 35, not at 5.
    std::unique_ptr<TEffector> clone(effector->Clone());
    effector.reset();  // the clone must not lean on the original's store
    clone->SetTarget(&second);
    clone->Apply(kStep);
    EXPECT_NEAR(second.mX, 5.0f, 1e-3f) << "a moving original gives a clone that starts its run";
    EXPECT_FLOAT_EQ(second.mY, 50.0f);
    EXPECT_FLOAT_EQ(first.mX, 30.0f);
}

// The object is visible while it flies, yet its record must say hidden if the run would hide it.
// Otherwise a state saved in mid-flight would bring back a visible object that was only meant to
// be seen during the run.
TEST_F(TrajectoryEffectorTest, AHidingRunRecordsItsObjectHidden)
{
    for (const bool hide : {true, false}) {
        TiXmlDocument document;
        document.Parse("<object id='bird' effector='fly'/>");
        TSignalObject object;
        object.Load(document.RootElement(), "");
        std::unique_ptr<TEffector> effector =
            Load(std::string("trajfile='paths.dat' time='1' hide='") + (hide ? "true" : "false") + "'");
        // Binding goes by name: the object's "effector" attribute has to match the effector's
        // "fly".
        ASSERT_TRUE(object.BindEffector(effector.get()));
        effector->Apply(kStep);
        ASSERT_TRUE(object.IsVisible());
        TBufferBin record;
        object.SaveState(record);
        EXPECT_EQ(record.ReadString(), "bird");
        // Fields are read in the order they were written, so both floats must be taken, though
        // unused, to reach the visible flag behind them.
        record.ReadFloat();  // the position, which an object with an effector keeps
        record.ReadFloat();
        EXPECT_EQ(record.ReadBool(), !hide) << "a run that hides its object is saved as hidden";
    }
}

// ---- Paths it cannot have.

struct InertCase {
    const char* name;
    const char* attributes;
    const char* logText;  // the one line that says why
};

class TrajectoryInertTest : public TrajectoryEffectorTest, public ::testing::WithParamInterface<InertCase> {};

// An effector without a usable path is still created and can be bound, updated and started like
// any other; it just does nothing. Callers therefore need no special case for it.
TEST_P(TrajectoryInertTest, LeavesTheObjectAloneAndSaysSoOnce)
{
    const InertCase& c = GetParam();
    // A well-formed file with no paths in it, so even the default index 0 is past the end and the
    // log names "trajindex", not the file.
    WriteAssetFile("empty.dat", TrajectoryFileBytes().Bytes());
    std::unique_ptr<TEffector> effector = Load(c.attributes);
    ASSERT_NE(effector, nullptr);
    TSignalObject object;
    object.SetPosition(3.0f, 4.0f);
    object.SetVisible(false);
    effector->SetTarget(&object);
    for (int step = 0; step < 20; ++step) {
        effector->Apply(kStep);
        // A second start half way through must neither show the object nor log the reason again.
        if (step == 10) effector->Start();
    }
    EXPECT_FLOAT_EQ(object.mX, 3.0f);
    EXPECT_FLOAT_EQ(object.mY, 4.0f);
    // As written the start would show it, and with no run to end it would never be hidden again.
    EXPECT_FALSE(object.IsVisible()) << "an object it will never move is not shown";
    EXPECT_FALSE(dynamic_cast<TTrajectoryEffector&>(*effector).GetMover().IsMoving());
    EXPECT_EQ(LogLinesWith(c.logText), 1);
    // Together with the line before, this rules out a log line per update or per start, which
    // twenty updates and the extra start would bring to light.
    EXPECT_EQ(ReadLogLines().size(), 1u) << "and nothing more";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrajectoryInertTest,
    ::testing::Values(InertCase{"index_past_the_paths", "trajfile='paths.dat' trajindex='4' time='1'", "trajindex"},
                      InertCase{"negative_index", "trajfile='paths.dat' trajindex='-1' time='1'", "trajindex"},
                      InertCase{"file_without_paths", "trajfile='empty.dat' time='1'", "trajindex"},
                      InertCase{"missing_file", "trajfile='nowhere.dat' time='1'", "nowhere.dat"},
                      InertCase{"no_file_named", "time='1'", "no \"trajfile\""}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
