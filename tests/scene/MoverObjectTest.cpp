// The path movers: steps by click and activation along their points on the virtual clock, the rows
// their step ends run, the target's mark, saved paths read back, and the paths a scene file can spoil.
#include <gtest/gtest.h>

#include <ostream>

#include "MotionTestSupport.h"
#include "scene/TObjectFactory.h"
#include "scene/objects/TArcMoverObject.h"
#include "scene/objects/TAsterixObject.h"
#include "scene/objects/TMoverObject.h"
#include "scene/objects/TMovingClockArrowObject.h"
#include "scene/objects/TRotatorObject.h"
#include "scene/objects/TShutterObject.h"
#include "scene/objects/TTargetObject.h"

namespace {
// Movers are made from XML through a recorder class that notes each event row run, then driven by
// clicks, activations and 250 ms steps. Positions and rows are compared at chosen moments, which
// shows both where a step stands and what its end sets off. The saving tests write a mover into a
// buffer and read it into a twin made from the same XML, so any difference from a fresh object
// must come from the record. The refusal tests feed in broken paths or hand-written records and
// check that the mover keeps its earlier state.
template <class T> bool Makes(const char* key, int32_t typeId)
{
    std::unique_ptr<TObject> object(TObjectFactory::CreateObject(key));
    // A key the factory does not know gives a null pointer, the cast of which is null too, so the
    // check ends before GetType is called.
    return dynamic_cast<T*>(object.get()) && object->GetType() == typeId;
}

TEST(MotionKindsFactoryTest, MakesEachMovingKindFromItsKey)
{
    EXPECT_TRUE(Makes<TMoverObject>("mover", 0));
    EXPECT_TRUE(Makes<TTargetObject>("target", 85));
    EXPECT_TRUE(Makes<TArcMoverObject>("arc_mover", 13));
    EXPECT_TRUE(Makes<TShutterObject>("shutter_object", 34));
    EXPECT_TRUE(Makes<TRotatorObject>("rotator", 46));
    EXPECT_TRUE(Makes<TAsterixObject>("asterix", 14));
    EXPECT_TRUE(Makes<TMovingClockArrowObject>("moving_clock_arrow", 30));
}

// The place 7, 9 lies on none of the test paths. A mover with a valid path leaves it for the first
// point at load, so finding it there later shows that the path was refused.
std::string Mover(const std::string& attributes)
{
    return "<object type='mover' id='bird' x='7' y='9' " + attributes + "/>";
}

// 'c' a click, 'a' an activation, 't' time passing; then where the object stands.
struct MoveStep {
    char op;
    // Read only for 't'; a click or an activation takes no time.
    int ms;
    int x;
    int y;
};

struct PathCase {
    const char* name;
    std::string attributes;
    std::vector<MoveStep> steps;
    std::vector<int32_t> rows;  // every row run, in order
};

void PrintTo(const PathCase& c, std::ostream* os)
{
    *os << c.name;
}

class MoverPathTest : public MotionTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(MoverPathTest, StandsOnTheExpectedPointsAtChosenTimes)
{
    const PathCase& c = GetParam();
    auto mover = Make<TMoverObject>(Mover(c.attributes));
    ASSERT_TRUE(mover);
    // The position is checked after every operation, including clicks, so a step that jumped at
    // the click instead of starting to move would fail at once.
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const MoveStep& step = c.steps[i];
        if (step.op == 'c') mover->OnClickStep(0, 0, 0);
        if (step.op == 'a') mover->Activate(0, 0, 0);
        if (step.op == 't') RunFor(*mover, step.ms);
        EXPECT_EQ(mover->GetX(), step.x) << "step " << i;
        EXPECT_EQ(mover->GetY(), step.y) << "step " << i;
    }
    // Compared as one list at the end: both a missing row and an extra one fail, as does a wrong
    // order.
    EXPECT_EQ(mover->mRows, c.rows);
}

const std::string kSquare = "poss='0,0;100,0;100,100' ";

// A timed step that ends runs row 0, and arriving on the last point runs row 1 after it. The
// looped case therefore gives 0 for point 1, then 0 and 1 for point 2, then 0 for the way back to
// the start. Jumps with no time run no rows. In the "2;0;0" case the zero entries do not jump: the
// second leg is at 100, 50 after 1 s, so it also takes 2 s.
INSTANTIATE_TEST_SUITE_P(
    Paths, MoverPathTest,
    ::testing::Values(
        PathCase{"LoopedStepsOneSecondEach",
                 kSquare + "time='1'",
                 {{'t', 0, 0, 0},
                  {'c', 0, 0, 0},
                  {'t', 500, 50, 0},
                  {'t', 500, 100, 0},
                  {'c', 0, 100, 0},
                  {'t', 1000, 100, 100},
                  {'c', 0, 100, 100},
                  {'t', 500, 50, 50},
                  {'t', 500, 0, 0}},
                 {0, 0, 1, 0}},
        PathCase{"OnceStopsOnTheLastPoint",
                 kSquare + "time='1' animtype='once'",
                 {{'c', 0, 0, 0},
                  {'t', 1000, 100, 0},
                  {'c', 0, 100, 0},
                  {'t', 1000, 100, 100},
                  {'c', 0, 100, 100},
                  {'t', 1000, 100, 100}},
                 {0, 0, 1}},
        PathCase{"ContinueStepsGoesOnByItself",
                 kSquare + "time='2;0;0' continuesteps='true'",
                 {{'a', 0, 0, 0}, {'t', 2000, 100, 0}, {'t', 1000, 100, 50}, {'t', 1000, 100, 100}, {'t', 2000, 0, 0}},
                 {0, 0, 1, 0}},
        PathCase{"TimeZeroJumpsAtOnce", kSquare, {{'c', 0, 100, 0}, {'c', 0, 100, 100}, {'t', 500, 100, 100}}, {}},
        PathCase{"ClicksIgnoredWithoutOnClick",
                 kSquare + "time='1' onclick='false'",
                 {{'c', 0, 0, 0}, {'t', 1000, 0, 0}, {'a', 0, 0, 0}, {'t', 1000, 100, 0}},
                 {0}},
        PathCase{"ActiveAtLoadStartsAtOnce", kSquare + "time='1' active='true'", {{'t', 1000, 100, 0}}, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotionTest, MoverCarriesItsChildrenAndKeepsItsPathWhenMoved)
{
    // The child's place is counted in the scene, not from the mover: halfway along the first leg
    // the mover has gone 50 to the right, and the child goes from 5 to 55.
    auto mover =
        Make<TMoverObject>("<object type='mover' " + kSquare + "time='1'><object id='wing' x='5' y='6'/></object>");
    mover->OnClickStep(0, 0, 0);
    RunFor(*mover, 500);
    EXPECT_EQ(mover->GetChildren()[0]->GetX(), 55);
    EXPECT_EQ(mover->GetChildren()[0]->GetY(), 6);
    RunFor(*mover, 500);
    // Moved while standing on a point, the mover shifts its whole path: the last point goes from
    // 100, 100 to 110, 120, and the next step ends there. Had only the object moved, the step
    // would lead back to the old path.
    mover->MoveBy(10, 20);
    EXPECT_EQ(mover->GetPoints()[2].x, 110);
    EXPECT_EQ(mover->GetPoints()[2].y, 120);
    mover->OnClickStep(0, 0, 0);
    RunFor(*mover, 1000);
    EXPECT_EQ(mover->GetX(), 110);
    EXPECT_EQ(mover->GetY(), 120);
}

TEST_F(MotionTest, MoverClickPlaysItsSound)
{
    auto mover = Make<TMoverObject>(Mover(kSquare + "time='1' sound='flap'"));
    mover->OnClickStep(0, 0, 0);
    // Comparing the whole list also shows that one click plays the sound exactly once.
    EXPECT_EQ(mScene.mSounds, std::vector<std::string>{"flap"});
}

// ---- Paths a scene file can spoil: the mover stays where it is and says so once.

struct BadPathCase {
    const char* name;
    std::string attributes;
    // The quotes are part of the text searched for, so only lines naming the attribute in quotes
    // are counted.
    const char* logged;  // a text of the one log line
};

void PrintTo(const BadPathCase& c, std::ostream* os)
{
    *os << c.name;
}

class MoverBadPathTest : public MotionTest, public ::testing::WithParamInterface<BadPathCase> {};

TEST_P(MoverBadPathTest, StaysWhereItIsWithOneLogLine)
{
    const BadPathCase& c = GetParam();
    // The 1500 ms run below is longer than the 1 s a step would take, so a step started by the
    // click or the activation would show in the position or the rows.
    auto mover = Make<TMoverObject>(Mover(c.attributes + " time='1'"));
    mover->OnClickStep(0, 0, 0);
    mover->Activate(0, 0, 0);
    RunFor(*mover, 1500);
    EXPECT_EQ(mover->GetX(), 7);
    EXPECT_EQ(mover->GetY(), 9);
    EXPECT_FALSE(mover->IsActivated());
    EXPECT_TRUE(mover->mRows.empty());
    EXPECT_EQ(LogLinesWith(c.logged), 1);
}

// One bad piece spoils the whole path: in "0,0;100" the first point alone is valid, yet the mover
// does not go to it. Numbers must fill their piece, so "5px" is refused as well.
INSTANTIATE_TEST_SUITE_P(Paths, MoverBadPathTest,
                         ::testing::Values(BadPathCase{"NoPoss", "", "\"poss\""},
                                           BadPathCase{"PieceWithOneNumber", "poss='0,0;100'", "\"poss\""},
                                           BadPathCase{"PieceNotANumber", "poss='0,0;x,5'", "\"poss\""},
                                           BadPathCase{"TrailingText", "poss='0,0;5,5px'", "\"poss\""},
                                           BadPathCase{"OnlySeparators", "poss=';;'", "\"poss\""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotionTest, MoverTimeThatIsNoTimeJumps)
{
    // A negative time is logged and treated as zero: the click lands on the second point at once
    // and no step is left under way.
    auto mover = Make<TMoverObject>(Mover(kSquare + "time='-2'"));
    mover->OnClickStep(0, 0, 0);
    EXPECT_EQ(mover->GetX(), 100);
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_EQ(LogLinesWith("\"time\""), 1);
}

// ---- The target: eight points out and back around its start, marked near the start.

TEST_F(MotionTest, TargetIsMarkedOnlyNearItsStart)
{
    // With a time of 0 each click jumps a whole step, so eight clicks walk the whole path, one
    // point at a time.
    auto target =
        Make<TTargetObject>("<object type='target' x='50' y='60' maxradius='45' targetradius='25' time='0'/>");
    ASSERT_EQ(target->GetPoints().size(), 8u);
    EXPECT_EQ(LogLinesWith("\"poss\""), 0);
    // The arms reach 45 from 50, 60 along x and then along y, each followed by a return to the
    // start. At 45 the target is outside its radius of 25 and unmarked; at distance 0 it is
    // marked.
    const struct {
        int x, y;
        bool marked;
    } expected[] = {{95, 60, false},  {50, 60, true}, {5, 60, false},  {50, 60, true},
                    {50, 105, false}, {50, 60, true}, {50, 15, false}, {50, 60, true}};
    EXPECT_TRUE(target->GetMarkFlag());
    for (const auto& e : expected) {
        target->OnClickStep(0, 0, 0);
        EXPECT_EQ(target->GetX(), e.x);
        EXPECT_EQ(target->GetY(), e.y);
        EXPECT_EQ(target->GetMarkFlag(), e.marked) << e.x << "," << e.y;
    }
    EXPECT_EQ(target->GetType(), TTargetObject::kTypeId);
}

TEST_F(MotionTest, TargetStepsTakeItsOneTime)
{
    // No "targetradius" is given here, so the default decides: 20 from the start is still marked
    // and 40 is not.
    auto target = Make<TTargetObject>("<object type='target' x='50' y='60' maxradius='40' time='1'/>");
    target->OnClickStep(0, 0, 0);
    RunFor(*target, 500);
    EXPECT_EQ(target->GetX(), 70);
    // The mark follows the position during the step, not just at its ends.
    EXPECT_TRUE(target->GetMarkFlag());
    RunFor(*target, 500);
    EXPECT_EQ(target->GetX(), 90);
    EXPECT_FALSE(target->GetMarkFlag());
    EXPECT_EQ(target->mRows, std::vector<int32_t>{0});
}

// ---- Saved paths.

// A mover read back while a step is under way does not start a new step, as one read back on a
// point does: that would jump it back to the step's start and skip the point it was going to.
TEST_F(MotionTest, MoverSavedMidStepGoesOnToTheSamePoint)
{
    const std::string xml = Mover(kSquare + "time='1'");
    auto mover = Make<TMoverObject>(xml);
    // The first step ends on point 1 at 100, 0; the second is stopped halfway to point 2, at 100,
    // 50. "Current" therefore stays 1 in the record until the step is finished.
    mover->OnClickStep(0, 0, 0);
    RunFor(*mover, 1000);
    mover->OnClickStep(0, 0, 0);
    RunFor(*mover, 500);
    TBufferBin record;
    mover->SaveState(record);

    auto twin = Make<TMoverObject>(xml);
    ASSERT_TRUE(twin->LoadState(record));
    EXPECT_EQ(twin->GetX(), 100);
    EXPECT_EQ(twin->GetY(), 50);
    EXPECT_EQ(twin->GetCurrent(), 1);
    EXPECT_EQ(twin->GetTarget(), 2);
    EXPECT_TRUE(twin->IsMoving());
    RunFor(*twin, 500);
    EXPECT_EQ(twin->GetX(), 100);
    EXPECT_EQ(twin->GetY(), 100);
    // The twin's recorder starts empty and is not part of the record, so these are only the rows
    // of the step it finished itself.
    EXPECT_EQ(twin->mRows, (std::vector<int32_t>{0, 1}));
}

TEST_F(MotionTest, MoverSavedPathSurvivesAMoveBy)
{
    const std::string xml = Mover(kSquare + "time='1'");
    auto mover = Make<TMoverObject>(xml);
    mover->MoveBy(3, 4);
    TBufferBin record;
    mover->SaveState(record);
    auto twin = Make<TMoverObject>(xml);
    ASSERT_TRUE(twin->LoadState(record));
    // The twin's XML puts this point at 100, 0, so 103, 4 can only have been read from the record.
    EXPECT_EQ(twin->GetPoints()[1].x, 103);
    EXPECT_EQ(twin->GetPoints()[1].y, 4);
}

struct BadRecordCase {
    const char* name;
    // Written to the record in this order, except that "moving" goes in as a single byte. "points"
    // is the number announced, which can be more than are written.
    int32_t current, target, count, moving, points;
    bool cut;  // the record ends after the points
};

void PrintTo(const BadRecordCase& c, std::ostream* os)
{
    *os << c.name;
}

class MoverBadRecordTest : public MotionTest, public ::testing::WithParamInterface<BadRecordCase> {};

TEST_P(MoverBadRecordTest, IsRefusedAndLeavesTheMoverAsItWas)
{
    const BadRecordCase& c = GetParam();
    const std::string xml = Mover(kSquare + "time='1'");
    auto mover = Make<TMoverObject>(xml);
    // Takes the mover to point 1, so that a refused record that reset it to the start would be
    // noticed.
    mover->OnClickStep(0, 0, 0);
    RunFor(*mover, 1000);
    auto source = Make<TMoverObject>(xml);
    // A place the mover is never at: if the base part of the record were applied before the rest
    // was checked, the mover would turn up at 33, 44.
    source->SetPosition(33, 44);
    TBufferBin record;
    // The qualified call skips the mover's own override and writes the base part alone; the
    // mover's fields are then written by hand with the spoiled value.
    source->TObject::SaveState(record);
    record.WriteInt32(c.current);
    record.WriteInt32(c.target);
    record.WriteInt32(c.count);
    record.WriteByte(c.moving);
    record.WriteInt32(c.points);
    // At most three points are written, so the case that announces 1000 runs out of data.
    for (int32_t i = 0; i < std::min(c.points, 3); ++i) {
        record.WriteInt32(i);
        record.WriteInt32(i);
    }
    if (!c.cut) LineMover_t().Save(record);

    EXPECT_FALSE(mover->LoadState(record));
    EXPECT_EQ(mover->GetX(), 100);
    EXPECT_EQ(mover->GetY(), 0);
    EXPECT_EQ(mover->GetCurrent(), 1);
    EXPECT_EQ(mover->GetPoints().size(), 3u);
}

// With three points the valid indices are 0 to 2, so 3 and -1 are both out of range. A count of 5
// contradicts the three points that follow, and the last case ends before the line mover's data.
INSTANTIATE_TEST_SUITE_P(Records, MoverBadRecordTest,
                         ::testing::Values(BadRecordCase{"CurrentBeyondThePath", 3, 0, 3, 0, 3, false},
                                           BadRecordCase{"NegativeTarget", 0, -1, 3, 0, 3, false},
                                           BadRecordCase{"CountNotThePoints", 0, 0, 5, 0, 3, false},
                                           BadRecordCase{"PointsBeyondTheRecord", 0, 0, 1000, 0, 1000, false},
                                           BadRecordCase{"MovingNotAFlag", 0, 1, 3, 7, 3, false},
                                           BadRecordCase{"NoLineMover", 0, 1, 3, 1, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
