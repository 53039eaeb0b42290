/*
 * Exercises paths and the movers that follow them, from the spline arithmetic up to the file
 * format. Points become cubics, segment lengths turn a travelled distance into a place on those
 * cubics, and a mover advances by speed times time. Segment lengths are either supplied by the
 * test or integrated by ComputeSegmentLengths, and ComputeLength has to run afterwards to sum
 * them. The later tests write byte streams as asset files, load them into a store and examine its
 * contents and the log; text descriptions pass through the encoder and then the same loader.
 */
#include "gfx/Trajectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MotionTest.h"
#include "TrajectoryText.h"
#include "gfx/MoveObj.h"

namespace {
constexpr float kPi = 3.1415927f;

class TrajectoryTest : public MotionTest {};

// Counts the calls without looking at which mover sent them, so each test attaches it to a single
// mover.
class EndCounter : public TMoveObjListener {
public:
    void OnMoveObjFinished(MoveObj_t* mover) override { ++calls; }
    int calls = 0;
};

// The length belongs to the segment that starts at this point, so the last point of a path can
// leave it at 0.
TrajectoryPoint_t Pt(int32_t x, int32_t y, float length = 0.0f, float scale = 1.0f, float angle = 0.0f)
{
    TrajectoryPoint_t p;
    p.mX = x;
    p.mY = y;
    p.mLength = length;
    p.mScale = scale;
    p.mAngle = angle;
    return p;
}

// ComputeLength adds up the lengths given to Pt and does not measure the points, so a path built
// with default lengths has a total of 0 until ComputeSegmentLengths is called. mPointCount is a
// separate field and must be set to match the vector.
Trajectory_t Path(std::vector<TrajectoryPoint_t> points)
{
    Trajectory_t t;
    t.mPoints = std::move(points);
    t.mPointCount = static_cast<int32_t>(t.mPoints.size());
    t.ComputeLength();
    return t;
}

// The coefficients stand for a + b*t + c*t^2 + d*t^3, with t running from 0 to 1 over one segment.
void ExpectCubic(const SplineCubic_t& s, float a, float b, float c, float d)
{
    EXPECT_NEAR(s.a, a, 1e-4f);
    EXPECT_NEAR(s.b, b, 1e-4f);
    EXPECT_NEAR(s.c, c, 1e-4f);
    EXPECT_NEAR(s.d, d, 1e-4f);
}

// "leaf": three points with stored lengths 10 and 20 (the last point's 99 is not used); "bird": two.
TrajectoryBytes GoodFile()
{
    TrajectoryBytes f;
    f.Int(2);
    f.Int(3).Name("leaf").Point(0, 0, 10).Point(10, 0, 20).Point(30, 0, 99);
    f.Int(2).Name("bird").Point(5, 5, 100, 2.0f).Point(105, 5, 0);
    return f;
}
}  // namespace

// ---- The spline.

TEST_F(TrajectoryTest, TwoPointsMakeAStraightSegment)
{
    std::vector<SplineCubic_t> cubics;
    BuildSpline({0, 100}, cubics);
    ASSERT_EQ(cubics.size(), 1u);
    ExpectCubic(cubics[0], 0, 100, 0, 0);
    // The vector still holds the cubic from the first call, so this also shows that BuildSpline
    // empties its output. One value has no segment to describe.
    BuildSpline({7}, cubics);
    EXPECT_TRUE(cubics.empty());
}

TEST_F(TrajectoryTest, ThreePointsMakeTheNaturalSpline)
{
    std::vector<SplineCubic_t> cubics;
    BuildSpline({0, 10, 0}, cubics);
    ASSERT_EQ(cubics.size(), 2u);
    // The natural spline has no curvature at its ends, and the pieces share slope and curvature at
    // the knot. Here the slope at the knot is 15 - 3*5 = 0 and the second derivative is -30 from
    // both sides.
    ExpectCubic(cubics[0], 0, 15, 0, -5);
    ExpectCubic(cubics[1], 10, 0, -15, 5);
    EXPECT_NEAR(cubics[0].At(1.0f), 10.0f, 1e-4f);
    EXPECT_NEAR(cubics[1].At(1.0f), 0.0f, 1e-4f);
    // Halfway through the first piece: 15*0.5 - 5*0.125 = 7.5 - 0.625 = 6.875, where a straight
    // line would give 5.
    EXPECT_NEAR(cubics[0].At(0.5f), 6.875f, 1e-4f);
}

// ---- The mover.

TEST_F(TrajectoryTest, MoverReachesTheEndAndTellsItAtEveryLaterMove)
{
    Trajectory_t line = Path({Pt(0, 0, 100), Pt(100, 0)});
    MoveObj_t mover(50.0f, &line);
    EndCounter listener;
    mover.mListener = &listener;
    EXPECT_FLOAT_EQ(mover.GetX(), 0.0f);
    EXPECT_FALSE(mover.Update(1.0f));
    EXPECT_NEAR(mover.GetX(), 50.0f, 1e-4f);
    EXPECT_NEAR(mover.GetY(), 0.0f, 1e-4f);
    EXPECT_FALSE(mover.Update(1.0f));
    EXPECT_NEAR(mover.GetX(), 100.0f, 1e-4f);
    // Two seconds at speed 50 cover exactly the 100 units of the path. Standing on the end is not
    // yet finished; the mover has to pass it, which the next small step does.
    EXPECT_FALSE(mover.IsMoveFinished());
    EXPECT_EQ(listener.calls, 0);
    EXPECT_TRUE(mover.Update(0.01f));
    EXPECT_TRUE(mover.IsMoveFinished());
    EXPECT_FALSE(mover.IsMoving());
    EXPECT_EQ(listener.calls, 1);
    // The finished mover stays at the end point but calls the listener again, so a listener has to
    // tolerate repeated calls.
    mover.Update(1.0f);
    EXPECT_EQ(listener.calls, 2);
    EXPECT_NEAR(mover.GetX(), 100.0f, 1e-4f);
    mover.Restart();
    EXPECT_FALSE(mover.IsMoveFinished());
    EXPECT_FLOAT_EQ(mover.GetX(), 0.0f);
    EXPECT_FLOAT_EQ(mover.mElapsed, 0.0f);
}

// The angles run counterclockwise on a screen whose y grows downwards: left is a quarter turn,
// down a half and right three quarters. Up comes out as a full turn and not as 0, so the
// comparison depends on which of the two the mover returns.
struct HeadingCase {
    const char* name;
    int32_t x, y;
    float angle;
};

class HeadingTest : public TrajectoryTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(HeadingTest, TurningMoverFacesAlongThePath)
{
    const HeadingCase& c = GetParam();
    Trajectory_t line = Path({Pt(0, 0, 100), Pt(c.x, c.y)});
    MoveObj_t mover(50.0f, &line);
    // A mover keeps its angle fixed by default, which the second mover below relies on. Clearing
    // the flag makes the direction of travel count.
    mover.mFixedAngle = false;
    mover.Update(0.5f);
    EXPECT_NEAR(mover.GetAngle(), c.angle, 1e-4f);
    MoveObj_t fixed(50.0f, &line);
    fixed.Update(0.5f);
    EXPECT_FLOAT_EQ(fixed.GetAngle(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Directions, HeadingTest,
                         ::testing::Values(HeadingCase{"right", 100, 0, 3 * kPi / 2}, HeadingCase{"down", 0, 100, kPi},
                                           HeadingCase{"left", -100, 0, kPi / 2}, HeadingCase{"up", 0, -100, 2 * kPi}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrajectoryTest, ScaleAndPointAnglesAreInterpolated)
{
    Trajectory_t line = Path({Pt(0, 0, 100, 1.0f, 0.0f), Pt(100, 0, 0, 3.0f, 1.0f)});
    // The blend is set on the first point because that is where the segment starts.
    line.mPoints[0].mAngleBlend = 0.5f;
    MoveObj_t mover(50.0f, &line);
    mover.mFixedAngle = false;
    mover.Update(1.0f);
    EXPECT_NEAR(mover.GetScaleX(), 2.0f, 1e-5f);
    EXPECT_NEAR(mover.GetScaleY(), 2.0f, 1e-5f);
    // The angle is the sum of two parts: the heading to the right, 3*pi/2, and the points' own
    // angle. Halfway from 0 to 1 that own part is 0.25 with this blend, not the 0.5 of a straight
    // interpolation.
    EXPECT_NEAR(mover.GetAngle(), 0.25f + 3 * kPi / 2, 1e-4f);
}

TEST_F(TrajectoryTest, ConstantSpeedPlacesByArcLengthWherePlainPlacementDrifts)
{
    // Unevenly spaced knots on a straight line: the spline's parameter runs fast, then slow.
    Trajectory_t line = Path({Pt(0, 0), Pt(90, 0), Pt(100, 0)});
    // The points were built without lengths, so the segments are integrated first and the total is
    // summed after them. In the other order the total would stay at 0.
    line.ComputeSegmentLengths();
    line.ComputeLength();
    ASSERT_NEAR(line.mPoints[0].mLength, 90.0f, 0.01f);
    for (float distance : {15.0f, 45.0f, 75.0f}) {
        // At speed 1 the seconds passed to Update equal the distance travelled.
        MoveObj_t plain(1.0f, &line);
        MoveObj_t even(1.0f, &line);
        even.mConstantSpeed = true;
        plain.Update(distance);
        even.Update(distance);
        // Plain placement uses the travelled share of the segment length directly as the spline
        // parameter. For the first segment the spline is x = 110t - 20t^3, so a distance of 45
        // gives t = 0.5 and x = 55 - 2.5 = 52.5, which is 7.5 too far. Constant speed has to land
        // within 1.3 of 45.
        const float t = distance / 90.0f;
        EXPECT_NEAR(plain.GetX(), 110.0f * t - 20.0f * t * t * t, 1e-3f) << distance;
        EXPECT_NEAR(even.GetX(), distance, 1.3f) << distance;
        EXPECT_FLOAT_EQ(even.GetY(), 0.0f);
    }
}

TEST_F(TrajectoryTest, DegeneratePathsNeitherCrashNorGiveNaN)
{
    // A single point gives a path of length 0, so the first step already passes the end, and the
    // mover stays on the point.
    Trajectory_t single = Path({Pt(7, 9)});
    MoveObj_t onPoint(10.0f, &single);
    EXPECT_TRUE(onPoint.Update(0.1f));
    EXPECT_FLOAT_EQ(onPoint.GetX(), 7.0f);

    // The first segment has length 0, so dividing a distance by it would give no finite number.
    // Steps of 12.5 units reach 12.5, 25 and 37.5 of 50, all of them inside the second segment.
    // The spline dips below x = 0 within the first one, so the check for x > 0 also shows that the
    // mover has left it.
    Trajectory_t stall = Path({Pt(0, 0, 0), Pt(0, 0, 50), Pt(50, 0)});
    for (bool constant : {false, true}) {
        MoveObj_t mover(25.0f, &stall);
        mover.mConstantSpeed = constant;
        mover.mFixedAngle = false;
        for (int i = 0; i < 3; ++i) {
            mover.Update(0.5f);
            ASSERT_TRUE(std::isfinite(mover.GetX()) && std::isfinite(mover.GetY()) && std::isfinite(mover.GetAngle()));
            EXPECT_TRUE(mover.GetX() > 0.0f && mover.GetX() < 50.0f) << mover.GetX();
        }
    }

    // A mover without a path stays at 0 and does not report an end.
    MoveObj_t nowhere;
    EXPECT_FALSE(nowhere.Update(1.0f));
    EXPECT_FLOAT_EQ(nowhere.GetX(), 0.0f);
}

// ---- Builders.

TEST_F(TrajectoryTest, ArcBendsAlongTheNormal)
{
    std::unique_ptr<Trajectory_t> arc = MakeArcTrajectory(0, 0, 100, 0, 20);
    ASSERT_EQ(arc->mPointCount, 3);
    // The middle point starts at (50, 0), halfway between the ends, and is pushed 20 units along
    // the normal to (50, 20).
    EXPECT_EQ(arc->mPoints[1].mX, 50);
    EXPECT_EQ(arc->mPoints[1].mY, 20);
    EXPECT_TRUE(arc->mName.empty());
    // The straight line from (0, 0) to (50, 20) measures about 53.85, and the curve cannot be
    // shorter. The bound of 53 leaves room for the integration error.
    EXPECT_GT(arc->mPoints[0].mLength, 53.0f);
    EXPECT_FLOAT_EQ(arc->mTotalLength, arc->mPoints[0].mLength + arc->mPoints[1].mLength);

    // Coinciding ends give no direction to take a normal from, so the middle point stays where the
    // ends are despite the bend of 20.
    std::unique_ptr<Trajectory_t> still = MakeArcTrajectory(30, 40, 30, 40, 20);
    EXPECT_EQ(still->mPoints[1].mX, 30);
    EXPECT_EQ(still->mPoints[1].mY, 40);
    EXPECT_FLOAT_EQ(still->mTotalLength, 0.0f);

    std::unique_ptr<Trajectory_t> straight = MakeArcTrajectory(0, 0, 100, 0, 0);
    EXPECT_NEAR(straight->mPoints[0].mLength, 50.0f, 1e-2f);
    EXPECT_NEAR(straight->mTotalLength, 100.0f, 2e-2f);
    // DeleteTrajectory takes over the pointer, so the unique_ptr must release it first or the path
    // would be freed twice.
    DeleteTrajectory(straight.release());
}

TEST_F(TrajectoryTest, LoopStartsAndEndsAtTheFirstPointAndPassesTheSecond)
{
    TrajectoryStore_t store;
    Trajectory_t* loop = store.AddLoop(0, 0, 100, 0, 30);
    ASSERT_EQ(store.GetCount(), 1);
    // Loops added at run time count in GetCount but not in GetLoadedCount.
    EXPECT_EQ(store.GetLoadedCount(), 0);
    ASSERT_EQ(loop->mPointCount, 5);
    EXPECT_EQ(loop->mPoints[1].mY, 30);
    EXPECT_EQ(loop->mPoints[3].mY, -30);
    MoveObj_t mover(1.0f, loop);
    // The second point of the call sits at index 2, so the first two segment lengths lead exactly
    // there at speed 1.
    mover.Update(loop->mPoints[0].mLength + loop->mPoints[1].mLength);
    EXPECT_NEAR(mover.GetX(), 100.0f, 0.05f);
    EXPECT_NEAR(mover.GetY(), 0.0f, 0.05f);
    // Adding the full length on top overshoots the end, and the mover is held at the last point,
    // which is also the first.
    mover.Update(loop->mTotalLength);
    EXPECT_NEAR(mover.GetX(), 0.0f, 0.05f);
    EXPECT_NEAR(mover.GetY(), 0.0f, 0.05f);
}

TEST_F(TrajectoryTest, MoveOriginPutsTheSmallestCoordinatesAtThePoint)
{
    Trajectory_t t = Path({Pt(5, 7, 3), Pt(15, 9)});
    // The smallest x and y are 5 and 7, so each point shifts by (5, 13), and (15, 9) becomes (20,
    // 22). A shift changes no distances, so the stored length stays at 3.
    t.MoveOrigin(10, 20);
    EXPECT_EQ(t.mPoints[0].mX, 10);
    EXPECT_EQ(t.mPoints[0].mY, 20);
    EXPECT_EQ(t.mPoints[1].mX, 20);
    EXPECT_EQ(t.mPoints[1].mY, 22);
    EXPECT_FLOAT_EQ(t.mPoints[0].mLength, 3.0f);
}

// ---- "trajectories.dat".

TEST_F(TrajectoryTest, FileLoadsNamesPointsAndStoredLengths)
{
    WriteAssetFile("paths.dat", GoodFile().bytes);
    TrajectoryStore_t store;
    ASSERT_TRUE(store.Load("paths.dat"));
    ASSERT_EQ(store.GetCount(), 2);
    EXPECT_EQ(store.GetLoadedCount(), 2);
    const Trajectory_t* leaf = store.Get(0);
    EXPECT_EQ(leaf->mName, "leaf");
    EXPECT_EQ(leaf->mPointCount, 3);
    EXPECT_EQ(leaf->mPoints[2].mX, 30);
    EXPECT_FLOAT_EQ(leaf->mTotalLength, 30.0f) << "stored lengths, the last one unused";
    EXPECT_FLOAT_EQ(store.Get(1)->mPoints[0].mScale, 2.0f);
    // An index outside the store gives null on both sides, so callers can probe without checking
    // the count.
    EXPECT_EQ(store.Get(2), nullptr);
    EXPECT_EQ(store.Get(-1), nullptr);
    store.AddLoop(0, 0, 10, 10, 3);
    EXPECT_EQ(store.GetCount(), 3);
    EXPECT_EQ(store.GetLoadedCount(), 2);
}

TEST_F(TrajectoryTest, EmptyFileIsAnEmptyStoreAndMissingFileIsRefused)
{
    WriteAssetFile("paths.dat", GoodFile().bytes);
    WriteAssetFile("none.dat", TrajectoryBytes().Int(0).bytes);
    TrajectoryStore_t store;
    ASSERT_TRUE(store.Load("paths.dat"));
    EXPECT_TRUE(store.Load("none.dat"));
    EXPECT_EQ(store.GetCount(), 0) << "a load replaces what the store held";
    // The store is filled again first, so that the count of 0 after the missing file shows the
    // failed load emptied it.
    ASSERT_TRUE(store.Load("paths.dat"));
    EXPECT_FALSE(store.Load("missing.dat"));
    EXPECT_EQ(store.GetCount(), 0);
    EXPECT_EQ(LogLinesWith("missing.dat"), 1);
}

TEST_F(TrajectoryTest, EveryTruncationOfAFileIsRefused)
{
    const std::string whole = GoodFile().bytes;
    TrajectoryStore_t store;
    // The loop covers each cut from the empty file to one byte short, so wherever the data breaks
    // off the load must fail and leave no partly read paths behind.
    for (size_t size = 0; size < whole.size(); ++size) {
        WriteAssetFile("cut.dat", whole.substr(0, size));
        ASSERT_FALSE(store.Load("cut.dat")) << size << " of " << whole.size() << " bytes";
        ASSERT_EQ(store.GetCount(), 0);
    }
    // One log line per refused load: the number of cuts equals the size of the whole file.
    EXPECT_EQ(LogLinesWith("cut.dat"), static_cast<int>(whole.size()));
}

struct BadFileCase {
    const char* name;
    TrajectoryBytes bytes;
    const char* logged;
};

class BadTrajectoryFileTest : public TrajectoryTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadTrajectoryFileTest, MalformedFileIsLoggedAndRefused)
{
    WriteAssetFile("bad.dat", GetParam().bytes.bytes);
    TrajectoryStore_t store;
    // The store starts with a loop in it, so the refused load is seen to drop run-time paths as
    // well as loaded ones.
    store.AddLoop(0, 0, 1, 1, 1);
    EXPECT_FALSE(store.Load("bad.dat"));
    EXPECT_EQ(store.GetCount(), 0);
    EXPECT_EQ(LogLinesWith(GetParam().logged), 1) << ReadLog();
}

// The text in each case is the part of the message that identifies the fault, and it must appear
// in exactly one log line. The counts of 1000 paths and 50000000 points are valid integers, but
// the bytes that follow cannot hold that many, so they have to be refused by comparison with the
// file size.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadTrajectoryFileTest,
    ::testing::Values(
        BadFileCase{"negative_count", TrajectoryBytes().Int(-1), "count -1"},
        BadFileCase{"count_beyond_the_file", TrajectoryBytes().Int(1000).Int(1).Name("a").Point(0, 0, 0), "count 1000"},
        BadFileCase{"name_without_end", TrajectoryBytes().Int(1).Int(1).Name("abcdefghijklmnopqrst").Point(0, 0, 0),
                    "has no end"},
        BadFileCase{"no_points", TrajectoryBytes().Int(1).Int(0).Name("a").Point(0, 0, 0), "announces 0 points"},
        BadFileCase{"negative_points", TrajectoryBytes().Int(1).Int(-4).Name("a").Point(0, 0, 0), "announces -4"},
        BadFileCase{"points_beyond_the_file", TrajectoryBytes().Int(1).Int(50000000).Name("a").Point(0, 0, 0),
                    "announces 50000000"},
        BadFileCase{"length_not_a_number", TrajectoryBytes().Int(1).Int(2).Name("a").Point(0, 0, NAN).Point(1, 1, 0),
                    "bad number"},
        BadFileCase{"negative_length", TrajectoryBytes().Int(1).Int(2).Name("a").Point(0, 0, -5).Point(1, 1, 0),
                    "bad number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrajectoryTest, GlobalLookupMatchesLoadedNamesExactly)
{
    WriteAssetFile("trajectories.dat", GoodFile().bytes);
    ASSERT_TRUE(GetTrajectoryStore()->Load("trajectories.dat"));
    EXPECT_EQ(FindTrajectory("bird"), GetTrajectoryStore()->Get(1));
    EXPECT_EQ(FindTrajectory("Bird"), nullptr);
    EXPECT_EQ(FindTrajectory("bir"), nullptr);
    EXPECT_EQ(FindTrajectory(""), nullptr) << "run-time loops are not searched";
    // The empty name is looked up again now, because only with a loop in the store is there a
    // run-time path that could be found by mistake.
    GetTrajectoryStore()->AddLoop(0, 0, 5, 5, 1);
    EXPECT_EQ(FindTrajectory(""), nullptr);
}

// ---- The writer tool and the shipped paths.

TEST_F(TrajectoryTest, WriterRoundTripsThroughTheLoaderWithIntegratedLengths)
{
    // The fields after x and y are scale, angle, angle blend and scale blend. They can be left off
    // from the end, and comments and blank lines are skipped.
    const char* text = "# two paths\n"
                       "trajectory swoop\n"
                       "0 0\n"
                       "100 50 1.5 90\n"
                       "200 0 1 0 0.5 0.25   # all the fields\n"
                       "\n"
                       "trajectory dash\n"
                       "-10 5\n"
                       "10 5\n";
    std::vector<Trajectory_t> parsed;
    std::string error;
    ASSERT_TRUE(ParseTrajectoryText(text, parsed, error)) << error;
    WriteAssetFile("written.dat", EncodeTrajectoryFile(parsed));
    TrajectoryStore_t store;
    ASSERT_TRUE(store.Load("written.dat"));
    ASSERT_EQ(store.GetCount(), 2);
    const Trajectory_t* swoop = store.Get(0);
    EXPECT_EQ(swoop->mName, "swoop");
    EXPECT_FLOAT_EQ(swoop->mPoints[1].mScale, 1.5f);
    EXPECT_NEAR(swoop->mPoints[1].mAngle, kPi / 2, 1e-6f) << "degrees in the text, radians in the file";
    EXPECT_FLOAT_EQ(swoop->mPoints[2].mAngleBlend, 0.5f);
    EXPECT_FLOAT_EQ(swoop->mPoints[2].mScaleBlend, 0.25f);
    Trajectory_t check = *swoop;
    // A copy is integrated afresh, so the length that went through the file can be compared with
    // what the same points give in memory.
    check.ComputeSegmentLengths();
    EXPECT_FLOAT_EQ(swoop->mPoints[0].mLength, check.mPoints[0].mLength);
    // The curve cannot be shorter than its two chords of about 111.8 each, 223.6 together; one
    // unit is left as margin.
    EXPECT_GT(swoop->mTotalLength, 2 * std::hypot(100.0f, 50.0f) - 1.0f);
    EXPECT_NEAR(store.Get(1)->mTotalLength, 20.0f, 1e-3f);
}

struct WriterErrorCase {
    const char* name;
    const char* text;
    const char* message;
};

class WriterErrorTest : public TrajectoryTest, public ::testing::WithParamInterface<WriterErrorCase> {};

TEST_P(WriterErrorTest, FaultyDescriptionNamesItsLine)
{
    std::vector<Trajectory_t> parsed;
    std::string error;
    EXPECT_FALSE(ParseTrajectoryText(GetParam().text, parsed, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WriterErrorTest,
    ::testing::Values(WriterErrorCase{"name_too_long", "trajectory abcdefghijklmnopqrst\n0 0\n1 1\n", "line 1"},
                      WriterErrorCase{"one_point", "trajectory a\n0 0\ntrajectory b\n0 0\n1 1\n", "line 3"},
                      WriterErrorCase{"point_first", "0 0\n", "line 1"},
                      WriterErrorCase{"fraction", "trajectory a\n0.5 0\n1 1\n", "line 2"},
                      WriterErrorCase{"trailing_word", "trajectory a\n0 0 1 0 1 1 extra\n1 1\n", "line 2"},
                      WriterErrorCase{"last_path_short", "trajectory a\n0 0\n", "at least two points"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrajectoryTest, ShippedPathsLoadWithTheirIntegratedLengths)
{
    const std::string shipped = ReadWholeFile(std::string(VORLIN_SOURCE_DIR) + "/assets/trajectories.dat");
    ASSERT_FALSE(shipped.empty());
    WriteAssetFile("trajectories.dat", shipped);
    ASSERT_TRUE(GetTrajectoryStore()->Load("trajectories.dat"));
    // These names must stay in the shipped file, since the test fails as soon as one is not found.
    for (const char* name : {"butterfly1", "butterfly2", "bird_across", "leaf_fall", "firefly_loop"}) {
        const Trajectory_t* t = FindTrajectory(name);
        ASSERT_NE(t, nullptr) << name;
        Trajectory_t check = *t;
        check.ComputeSegmentLengths();
        // The last point is left out because no segment starts there. The comparison allows only
        // rounding differences, so a change to the length integration means the shipped file has
        // to be written again.
        for (size_t i = 0; i + 1 < t->mPoints.size(); ++i)
            EXPECT_FLOAT_EQ(t->mPoints[i].mLength, check.mPoints[i].mLength) << name << " segment " << i;
        EXPECT_GT(t->mTotalLength, 100.0f) << name;
    }
}
