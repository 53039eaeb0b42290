// The arc mover and the shutter: where they stand at chosen times on the virtual clock, the rows
// their ends run, their saved records, and the arcs and records a file can spoil.
#include <gtest/gtest.h>

#include <ostream>

#include "MotionTestSupport.h"
#include "scene/objects/TArcMoverObject.h"
#include "scene/objects/TCadrObject.h"
#include "scene/objects/TShutterObject.h"

namespace {
// Parks the kite at (7, 9), a place none of the expected arc points shares, so a result of 7, 9
// means the mover was not put on its arc at all.
std::string Arc(const std::string& attributes)
{
    return "<object type='arc_mover' id='kite' x='7' y='9' " + attributes + "/>";
}

// The box is 200 x 100, so the centre is (100, 50): angle 0 is the left end (0, 50), 90 the top
// (100, 0) and 180 the right end (200, 50). sweepAngle is the angle to stop at, not a span, as
// NoSpanStandsStill shows with 30 for both. The space at the end lets a case append its own
// attributes.
const std::string kHalfEllipse = "rectX='0' rectY='0' rectW='200' rectH='100' startAngle='0' sweepAngle='180' ";

struct ArcPoint {
    int ms;  // since the last point
    int x;
    int y;
};

// The points are checked in turn on one mover, so their times add up; the rows are compared once,
// after the last point.
struct ArcCase {
    const char* name;
    std::string attributes;
    std::vector<ArcPoint> points;
    std::vector<int32_t> rows;
};

// GoogleTest picks this up by argument type and prints the name on a failure instead of the raw
// bytes of the struct.
void PrintTo(const ArcCase& c, std::ostream* os)
{
    *os << c.name;
}

class ArcMoverPathTest : public MotionTest, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(ArcMoverPathTest, StandsOnTheArcAtChosenTimes)
{
    const ArcCase& c = GetParam();
    auto arc = Make<TArcMoverObject>(Arc(c.attributes));
    for (size_t i = 0; i < c.points.size(); ++i) {
        RunFor(*arc, c.points[i].ms);
        EXPECT_EQ(arc->GetX(), c.points[i].x) << "point " << i;
        EXPECT_EQ(arc->GetY(), c.points[i].y) << "point " << i;
    }
    EXPECT_EQ(arc->mRows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcMoverPathTest,
    ::testing::Values(
        // Points are rounded, not cut (cos 90 is a hair above 0, which cutting would turn into
        // x 99), and the last step of a pass stops on its end angle rather than a frame past it.
        ArcCase{"ClockwiseOverTheTop",
                kHalfEllipse + "time='2' play='true'",
                {{250, 23, 18}, {750, 100, 0}, {1000, 200, 50}, {1000, 200, 50}},
                {0}},
        ArcCase{"CounterClockwiseUnderneath",
                kHalfEllipse + "time='2' play='true' clockwise='false'",
                {{1000, 100, 100}, {1000, 200, 50}},
                {0}},
        ArcCase{"TallRectangleLiesOnItsSide",
                "rectX='0' rectY='0' rectW='100' rectH='200' startAngle='0' sweepAngle='90' time='1' play='true'",
                {{1000, 50, 50}},
                {0}},
        ArcCase{"NoSpanStandsStill",
                "rectX='0' rectY='0' rectW='200' rectH='100' startAngle='30' sweepAngle='30' time='1' play='true'",
                {{250, 35, 12}, {1000, 35, 12}},
                {0}},
        ArcCase{"TwoPassesMakeACircle",
                kHalfEllipse + "time='1' play='true' loop='2'",
                {{1000, 200, 50}, {500, 100, 100}, {500, 0, 50}, {1000, 0, 50}},
                {0}},
        ArcCase{"AFullSweepGoesRoundOnce",
                "rectX='0' rectY='0' rectW='200' rectH='100' startAngle='0' sweepAngle='360' time='1' play='true'",
                {{250, 100, 0}, {250, 200, 50}, {250, 100, 100}, {250, 0, 50}},
                {0}},
        ArcCase{"ASweepPastACircleGoesOnAQuarter",
                "rectX='0' rectY='0' rectW='200' rectH='100' startAngle='0' sweepAngle='450' time='1' play='true'",
                {{200, 100, 0}, {400, 100, 100}, {400, 100, 0}},
                {0}},
        ArcCase{"NotPlayingStaysPut", kHalfEllipse + "time='1'", {{2000, 7, 9}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotionTest, ArcMoverEndlessLoopNeverFinishes)
{
    // A loop of -1 means endless. 10.5 passes of 180 degrees come to 1890, which is five full
    // turns and 90 degrees: the top of the arc at (100, 0).
    auto arc = Make<TArcMoverObject>(Arc(kHalfEllipse + "time='1' play='true' loop='-1'"));
    RunFor(*arc, 10500);
    EXPECT_TRUE(arc->GetArc().mActive);
    EXPECT_TRUE(arc->mRows.empty());
    EXPECT_EQ(arc->GetX(), 100);
    EXPECT_EQ(arc->GetY(), 0);
}

TEST_F(MotionTest, ArcMoverActivationGoesOnFromItsAngleWithItsSound)
{
    // Without play='true' the mover waits for Activate. The first run ends at 180 degrees on the
    // right; the second covers the next 180 and ends at 360, back at the left end (0, 50).
    // Starting over from angle 0 would end at x 200 again.
    auto arc = Make<TArcMoverObject>(Arc(kHalfEllipse + "time='1' play_sound='whirr'"));
    arc->Activate(0, 0, 0);
    RunFor(*arc, 1000);
    arc->Activate(0, 0, 0);
    RunFor(*arc, 1000);
    EXPECT_EQ(arc->GetX(), 0);
    EXPECT_EQ(arc->GetY(), 50);
    // Row 0 and the sound come once for each activation.
    EXPECT_EQ(arc->mRows, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(mScene.mSounds, (std::vector<std::string>{"whirr", "whirr"}));
}

// ---- Arcs a scene file can spoil: no division by zero, no endless passes.

struct BadArcCase {
    // The name doubles as the test's name suffix, so it has to be unique here and made of letters,
    // digits or underscores.
    const char* name;
    std::string attributes;
    int ms;
    int x, y;            // where it stands then
    const char* logged;  // null for none
    std::vector<int32_t> rows;
};

void PrintTo(const BadArcCase& c, std::ostream* os)
{
    *os << c.name;
}

class ArcMoverBadTest : public MotionTest, public ::testing::WithParamInterface<BadArcCase> {};

TEST_P(ArcMoverBadTest, FinishesWithoutLeavingItsArc)
{
    const BadArcCase& c = GetParam();
    // The case's attributes come first and play is added here, so the mover starts without an
    // Activate.
    auto arc = Make<TArcMoverObject>(Arc(c.attributes + " play='true'"));
    RunFor(*arc, c.ms);
    EXPECT_EQ(arc->GetX(), c.x);
    EXPECT_EQ(arc->GetY(), c.y);
    EXPECT_EQ(arc->mRows, c.rows);
    // One line exactly: the complaint must not be repeated on the frames that follow.
    if (c.logged) {
        EXPECT_EQ(LogLinesWith(c.logged), 1);
    }
}

// A side of zero or less gives no ellipse, so the mover keeps its place at (7, 9) but still runs
// row 0, and whatever waits for its end goes on. A time of zero or less puts it on the start
// angle, (0, 50), and finishes within the first 250 ms.
INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcMoverBadTest,
    ::testing::Values(
        BadArcCase{"ZeroWidth", "rectW='0' rectH='100' sweepAngle='90' time='1'", 1000, 7, 9, "no ellipse", {0}},
        BadArcCase{"ZeroHeight", "rectW='100' rectH='0' sweepAngle='90' time='1'", 1000, 7, 9, "no ellipse", {0}},
        BadArcCase{"NegativeSide", "rectW='-50' rectH='100' sweepAngle='90' time='1'", 1000, 7, 9, "no ellipse", {0}},
        BadArcCase{"NoTime", kHalfEllipse + "time='0'", 250, 0, 50, nullptr, {0}},
        BadArcCase{"NegativeTime", kHalfEllipse + "time='-3'", 250, 0, 50, "\"time\"", {0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotionTest, ArcMoverLoopThatCountsNothingIsOnePass)
{
    // -1 is the endless value, so -7 tells whether other negative counts are kept apart from it.
    // Both values become one pass, which is over well within the 1500 ms.
    for (const char* loop : {"0", "-7"}) {
        auto arc = Make<TArcMoverObject>(Arc(kHalfEllipse + "time='1' play='true' loop='" + loop + "'"));
        RunFor(*arc, 1500);
        EXPECT_EQ(arc->mRows, std::vector<int32_t>{0}) << loop;
        EXPECT_EQ(arc->GetArc().mLoops, 1) << loop;
    }
    // One line for each of the two loop values.
    EXPECT_EQ(LogLinesWith("\"loop\""), 2);
}

TEST_F(MotionTest, ArcMoverSavedHalfwayEndsOnTheSamePoint)
{
    const std::string xml = Arc(kHalfEllipse + "time='2' play='true'");
    auto arc = Make<TArcMoverObject>(xml);
    RunFor(*arc, 1000);
    TBufferBin record;
    arc->SaveState(record);
    // The twin is made without play, so it can move on only because the record says the saved arc
    // was running. Half of the 2 s is left, which takes it from 90 to 180 degrees.
    auto twin = Make<TArcMoverObject>(Arc(kHalfEllipse + "time='2'"));
    ASSERT_TRUE(twin->LoadState(record));
    EXPECT_EQ(twin->GetX(), 100);
    EXPECT_EQ(twin->GetY(), 0);
    EXPECT_FLOAT_EQ(twin->GetArc().mAngle, 90.0f);
    RunFor(*twin, 1000);
    EXPECT_EQ(twin->GetX(), 200);
    EXPECT_EQ(twin->GetY(), 50);
    EXPECT_EQ(twin->mRows, std::vector<int32_t>{0});
}

TEST_F(MotionTest, ArcMoverRefusesARecordCutShort)
{
    auto arc = Make<TArcMoverObject>(Arc(kHalfEllipse + "time='2' play='true'"));
    RunFor(*arc, 1000);
    TBufferBin record;
    // Writes the base part whole and then a single float, so reading fails inside the arc's own
    // fields, after the base part has been read.
    arc->TObject::SaveState(record);
    record.WriteFloat(45.0f);
    auto twin = Make<TArcMoverObject>(Arc(kHalfEllipse + "time='2' play='true'"));
    // 500 ms of 2 s is 45 degrees, which is x 55 on this ellipse, while the arc that wrote the
    // record stands at x 100. A refused load must leave the twin's own 55 and 0.5 s in place.
    RunFor(*twin, 500);
    EXPECT_FALSE(twin->LoadState(record));
    EXPECT_EQ(twin->GetX(), 55);
    EXPECT_FLOAT_EQ(twin->GetArc().mAngle, 45.0f);
    EXPECT_FLOAT_EQ(twin->GetArc().mElapsed, 0.5f);
}

// ---- The shutter: slides away, drops its ball, then finishes.

const std::string kShutter = "<object type='shutter_object' id='gate' x='100' y='40' shutter_offset='80' "
                             "ball_offset='120'><object type='cadrobj' id='sh_ball' x='110' y='50' active='false' "
                             "w='8' h='8' frames='2' speed='0.1'/></object>";

TEST_F(MotionTest, ShutterSlidesThenDropsItsBall)
{
    auto shutter = Make<TShutterObject>(kShutter);
    // The ball is looked up when the scene is shown, so this has to come before GetBall and before
    // the activation.
    shutter->OnSceneShow();
    ASSERT_NE(shutter->GetBall(), nullptr);
    TCadrObject& ball = *shutter->GetBall();
    shutter->Activate(0, 0, 0);
    // Times count from the row before. The slide takes 200 ms from x 100 to 100 - 80 = 20, and its
    // end runs row 1 and wakes the ball. The drop takes 400 ms from y 50 to 50 + 120 = 170; its
    // end puts the ball to sleep and runs row 0. The last row shows that nothing follows.
    const struct {
        int ms, x, ballY, stage;
        bool ballActive;
        std::vector<int32_t> rows;
    } expected[] = {{100, 60, 50, 1, false, {}},
                    {100, 20, 50, 2, true, {1}},
                    {200, 20, 110, 2, true, {1}},
                    {200, 20, 170, 3, false, {1, 0}},
                    {500, 20, 170, 3, false, {1, 0}}};
    for (const auto& e : expected) {
        RunFrame(*shutter, e.ms);
        EXPECT_EQ(shutter->GetX(), e.x) << e.ms;
        EXPECT_EQ(shutter->GetY(), 40);
        EXPECT_EQ(ball.GetX(), 110);
        EXPECT_EQ(ball.GetY(), e.ballY);
        EXPECT_EQ(shutter->GetStage(), e.stage);
        EXPECT_EQ(ball.IsActivated(), e.ballActive);
        EXPECT_EQ(shutter->mRows, e.rows);
    }
}

TEST_F(MotionTest, ShutterWithoutABallStillFinishes)
{
    // Once there is no child at all, once a child with the right id that is no frame object. Both
    // leave GetBall null and log a line, yet rows 1 and 0 still run in order.
    for (const std::string& child : {std::string(), std::string("<object id='sh_ball' x='1' y='1'/>")}) {
        auto shutter = Make<TShutterObject>("<object type='shutter_object' x='100' y='40' shutter_offset='80'>" +
                                            child + "</object>");
        shutter->OnSceneShow();
        EXPECT_EQ(shutter->GetBall(), nullptr);
        shutter->Activate(0, 0, 0);
        RunFor(*shutter, 1000);
        EXPECT_EQ(shutter->GetStage(), TShutterObject::kFinished);
        EXPECT_EQ(shutter->mRows, (std::vector<int32_t>{1, 0}));
    }
    EXPECT_EQ(LogLinesWith("sh_ball"), 2);
}

TEST_F(MotionTest, ShutterSavedMidDropFinishesTheDrop)
{
    auto shutter = Make<TShutterObject>(kShutter);
    shutter->OnSceneShow();
    shutter->Activate(0, 0, 0);
    // The first frame ends the slide, the second brings the ball half way down, to y 110.
    RunFrame(*shutter, 200);
    RunFrame(*shutter, 200);
    TBufferBin record;
    shutter->SaveState(record);

    auto twin = Make<TShutterObject>(kShutter);
    twin->OnSceneShow();
    ASSERT_TRUE(twin->LoadState(record));
    EXPECT_EQ(twin->GetStage(), TShutterObject::kDropping);
    EXPECT_EQ(twin->GetX(), 20);
    RunFrame(*twin, 200);
    EXPECT_EQ(twin->GetBall()->GetY(), 170);
    // Row 1 ran before the save and must not run again; the twin adds just the row that ends the
    // drop.
    EXPECT_EQ(twin->mRows, std::vector<int32_t>{0});
}

TEST_F(MotionTest, ShutterRefusesAStageThatDoesNotExist)
{
    auto shutter = Make<TShutterObject>(kShutter);
    TBufferBin record;
    shutter->TObject::SaveState(record);
    // The slide test ends at stage 3, so 4 is one past the last. The line mover after it keeps the
    // record from running out at that point.
    record.WriteByte(4);
    LineMover_t().Save(record);
    auto twin = Make<TShutterObject>(kShutter);
    EXPECT_FALSE(twin->LoadState(record));
    EXPECT_EQ(twin->GetStage(), TShutterObject::kIdle);
}
}  // namespace
