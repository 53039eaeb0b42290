// The clock hands: picked up by a press, turned about their pivot by the pointer, put down and
// snapped onto their right angle when close enough; the limited hand kept between its bounds; the
// clock that lets one hand turn at a time and is solved when all rest on their angles; saved records.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "ControlsTestSupport.h"
#include "scene/TTool.h"
#include "scene/objects/TClockArrowObject.h"
#include "scene/objects/TClockObject.h"
#include "scene/objects/TLimitedArrowObject.h"

namespace {
// Pi / 180. Objects hold their angle in radians, while the XML attributes and these tests use
// degrees.
constexpr float kRadiansPerDegree = 0.017453292f;

// A hand pivoting at (100, 100), hit by its 50 x 10 bounds while it stands at 0 degrees.
std::string Hand(const std::string& type, const std::string& attributes, const std::string& id = "hand",
                 int32_t y = 100)
{
    // The hand covers x from 100 to 150 and ten pixels down from y. The height can be chosen so
    // that a clock's two hands, at 100 and 150, do not overlap and a press picks out one of them.
    return "<object type='" + type + "' id='" + id + "' x='100' y='" + std::to_string(y) + "' w='50' h='10' cob='1' " +
           attributes + "/>";
}

long WholeDegrees(TObject& object)
{
    // Rounds to the nearest degree, which hides the error of the conversion to radians and back.
    // The result is not brought into 0 to 359, so a negative angle stays negative.
    return std::lround(object.GetAngle() / kRadiansPerDegree);
}

struct SnapCase {
    const char* name;
    std::string attributes;
    // The angle the hand is set to while held, just before it is put down.
    float leftAt;  // degrees
    bool snaps;
    long degrees;  // where it rests
};

void PrintTo(const SnapCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClockHandSnapTest : public ControlsTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(ClockHandSnapTest, PutDownNearItsRightAngleItSnaps)
{
    const SnapCase& c = GetParam();
    auto hand = Make<TClockArrowObject>(Hand("clockarrow", c.attributes));
    EXPECT_TRUE(Press(*hand, 110, 105));
    ASSERT_TRUE(hand->IsDragging());
    // Turns the held hand directly, which gives the exact angle under test without having to find
    // a pointer position for it.
    hand->SetAngle(c.leftAt * kRadiansPerDegree);
    // Far outside the hand's bounds: a held hand takes a press anywhere and is put down by it.
    Press(*hand, 300, 190);
    EXPECT_FALSE(hand->IsDragging());
    EXPECT_EQ(hand->GetMarkFlag(), c.snaps);
    // Row 0 runs when the hand lands on its angle and at no other put-down.
    EXPECT_EQ(hand->mRows, c.snaps ? std::vector<int32_t>{0} : std::vector<int32_t>{});
    // A full turn counts as 0. In C++ the remainder keeps its sign, so a hand resting on -90 gives
    // -90 and not 270, as the table expects.
    EXPECT_EQ(WholeDegrees(*hand) % 360, c.degrees);
}

// The hand snaps within 15 degrees, so 76 and 104 are drawn onto 90 and 74, which is 16 away, is
// not. Round the dial 355 is 5 degrees from 0 and 340 is 20.
INSTANTIATE_TEST_SUITE_P(Angles, ClockHandSnapTest,
                         ::testing::Values(SnapCase{"FourteenBelow", "rightangle='90'", 76, true, 90},
                                           SnapCase{"SixteenBelowStays", "rightangle='90'", 74, false, 74},
                                           SnapCase{"FourteenAbove", "rightangle='90'", 104, true, 90},
                                           SnapCase{"AcrossZero", "rightangle='0'", 355, true, 0},
                                           SnapCase{"FarAcrossZeroStays", "rightangle='0'", 340, false, 340},
                                           // (100, 0) lies straight above the pivot: -90 degrees, the hand's 270.
                                           // Measured round the dial, not by the plain difference, which a
                                           // hand turned 0 to 360 would never bring within 15 degrees of a
                                           // negative right angle: the puzzle could not be solved.
                                           SnapCase{"RightAngleFromAPoint", "rx='100' ry='0'", 265, true, -90},
                                           SnapCase{"RightAngleFromAPointFar", "rx='100' ry='0'", 90, false, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, MarkedHandIsNotPickedUpAgain)
{
    auto hand = Make<TClockArrowObject>(Hand("clockarrow", "rightangle='0'"));
    // The first press picks the hand up and the second puts it down where it stands, at 0, which
    // is its right angle, so it is marked.
    Press(*hand, 110, 105);
    Press(*hand, 110, 105);
    ASSERT_TRUE(hand->GetMarkFlag());
    // The press is still taken, so it does not pass to something behind the hand, but it has no
    // effect on it.
    EXPECT_TRUE(Press(*hand, 110, 105));
    EXPECT_FALSE(hand->IsDragging());
}

struct TurnCase {
    const char* name;
    float startDegrees;
    int32_t pointerX, pointerY;
    long degrees;
};

void PrintTo(const TurnCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClockHandTurnTest : public ControlsTest, public ::testing::WithParamInterface<TurnCase> {};

// Grabbed at (200, 100), straight right of the pivot: the hand turns by the pointer's angle from there.
TEST_P(ClockHandTurnTest, FollowsThePointerInWholeDegrees)
{
    const TurnCase& c = GetParam();
    auto hand = Make<TClockArrowObject>(Hand("clockarrow", "slide_sound='creak'"));
    // The angle is set before the grab, because the turn is measured from the angle the hand has
    // at BeginDrag.
    hand->SetAngle(c.startDegrees * kRadiansPerDegree);
    hand->BeginDrag(200, 100);
    Press(*hand, 300, 190);  // the hand is at an angle: only the drag flag makes it take presses
    EXPECT_FALSE(hand->IsDragging());
    // Called directly, after the hand has been put down: the grab still counts as the starting
    // point.
    hand->RotateToPoint(c.pointerX, c.pointerY);
    EXPECT_EQ(WholeDegrees(*hand), c.degrees);
}

// The fraction of a degree is dropped toward zero before the angle is brought into range. The
// pointer at (200, 150) is at 26.57 degrees, so 10 becomes 36. At (150, 0) it is at -63.43, which
// gives -53 and, with 360 added, 307, where rounding down would give 306. Starting from 350 the
// sum is 376, so 16.
INSTANTIATE_TEST_SUITE_P(Turns, ClockHandTurnTest,
                         ::testing::Values(TurnCase{"Forward", 10, 200, 150, 36},
                                           TurnCase{"BackPastZero", 10, 150, 0, 307},
                                           TurnCase{"HalfRound", 10, 0, 150, 163},
                                           TurnCase{"BackFromZero", 0, 150, -100, 285},
                                           TurnCase{"ForwardPastAFullTurn", 350, 200, 150, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, HeldHandTurnsWithEveryMoveAndTakesTheHover)
{
    auto hand = Make<TClockArrowObject>(Hand("clockarrow", ""));
    Press(*hand, 149, 105);
    bool taken = false;
    // A plain move is enough to turn this kind of hand; the limited hand below needs a held one.
    // The hover is claimed even though the pointer is far outside the hand's bounds.
    EXPECT_TRUE(Move(*hand, 100, 200, &taken));
    EXPECT_TRUE(taken);
    EXPECT_EQ(WholeDegrees(*hand), 84) << "grabbed 5.8 degrees below the line, moved to straight down";
}

struct BoundsCase {
    const char* name;
    std::string bounds;
    // Visited in turn during one drag, since the outcome of a move may depend on where the hand
    // stood before it.
    std::vector<std::pair<int32_t, int32_t>> pointers;
    long degrees;
};

void PrintTo(const BoundsCase& c, std::ostream* os)
{
    *os << c.name;
}

class LimitedHandTest : public ControlsTest, public ::testing::WithParamInterface<BoundsCase> {};

// Picked up at (149, 100), straight right of the pivot: each held move names a candidate angle.
TEST_P(LimitedHandTest, StaysBetweenItsBounds)
{
    const BoundsCase& c = GetParam();
    auto hand = Make<TLimitedArrowObject>(Hand("limitedarrow", c.bounds));
    Press(*hand, 149, 100);
    ASSERT_TRUE(hand->IsDragging());
    // Moves with the button held, the only ones this hand follows.
    for (const auto& [x, y] : c.pointers) HeldMove(*hand, x, y);
    EXPECT_EQ(WholeDegrees(*hand), c.degrees);
}

// The pointer positions give 349, 19 and 101 degrees. With bounds of 300 and 60 the allowed range
// runs through 0, so 349 and 19 are inside. The 101 is outside, and the hand goes to the bound on
// the far side of 0 from where it stood: from 349 to 60, from 19 to 300. With bounds of 10 and 80
// the range is plain, and 349 lies 21 degrees from 10 round the dial but 91 from 80.
INSTANTIATE_TEST_SUITE_P(
    Bounds, LimitedHandTest,
    ::testing::Values(
        BoundsCase{"WrappedTakesAboveTheLower", "lbound='300' ubound='60'", {{200, 80}}, 349},
        BoundsCase{"WrappedTakesBelowTheUpper", "lbound='300' ubound='60'", {{200, 135}}, 19},
        BoundsCase{"WrappedOutsideFromNearTheLower", "lbound='300' ubound='60'", {{200, 80}, {80, 200}}, 60},
        BoundsCase{"WrappedOutsideFromNearTheUpper", "lbound='300' ubound='60'", {{200, 135}, {80, 200}}, 300},
        BoundsCase{"OrderedInside", "lbound='10' ubound='80'", {{200, 135}}, 19},
        BoundsCase{"OrderedOutsideGoesToTheNearerBound", "lbound='10' ubound='80'", {{200, 80}}, 10},
        BoundsCase{"EqualBoundsHoldIt", "lbound='45' ubound='45'", {{200, 135}}, 45}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, LimitedHandIgnoresPlainMovesAndItsReleaseDoesNotSolveIt)
{
    auto hand = Make<TLimitedArrowObject>(Hand("limitedarrow", "rightangle='20'"));
    Press(*hand, 149, 100);
    Move(*hand, 200, 135);
    EXPECT_EQ(WholeDegrees(*hand), 0) << "a plain move only hovers";
    HeldMove(*hand, 200, 135);
    EXPECT_EQ(WholeDegrees(*hand), 19);
    // The release ends the drag but is reported as not taken.
    EXPECT_FALSE(Release(*hand, 200, 135));
    EXPECT_FALSE(hand->IsDragging());
    // At 19 the hand is 1 degree from its right angle, well within the distance at which the other
    // kind of hand snaps.
    EXPECT_FALSE(hand->GetMarkFlag()) << "let go near its angle, it is not put on it";
    EXPECT_FALSE(HeldMove(*hand, 100, 200)) << "no longer held";
}

// ---- The clock.

class ClockTest : public ControlsTest {
protected:
    std::unique_ptr<TRowsRecorder<TClockObject>> Clock(const std::string& attributes = "")
    {
        auto clock = Make<TClockObject>("<object type='clock' id='clock' " + attributes + ">" +
                                        Hand("clockarrow", "rightangle='90'", "first", 100) +
                                        Hand("clockarrow", "rightangle='180'", "second", 150) + "</object>");
        // The clock gets a pointer to the fixture's listener, which outlives it, so that a solved
        // clock can be seen to report itself.
        clock->SetListener(&mListener);
        return clock;
    }
    static TClockArrowObject& HandOf(TObject& clock, size_t index)
    {
        // An unchecked cast, valid because both children are made as "clockarrow".
        return static_cast<TClockArrowObject&>(Child(clock, index));
    }

    TRecordingListener mListener;
};

TEST_F(ClockTest, OnlyOneHandTurnsAtATime)
{
    auto clock = Clock();
    EXPECT_TRUE(Press(*clock, 110, 105));
    EXPECT_TRUE(HandOf(*clock, 0).IsDragging());
    Move(*clock, 100, 200);
    // The hand was grabbed 10 right of and 5 below its pivot, at 26.57 degrees, and the pointer
    // went to 90, so the turn is 63.43.
    EXPECT_EQ(WholeDegrees(HandOf(*clock, 0)), 63) << "the held hand gets the move";
    // The pointer is over the second hand, yet the press belongs to the first one while that is
    // held. It takes a further press to pick the second up.
    EXPECT_TRUE(Press(*clock, 110, 155));
    EXPECT_FALSE(HandOf(*clock, 0).IsDragging()) << "the held hand is put down";
    EXPECT_FALSE(HandOf(*clock, 1).IsDragging()) << "and the second is not picked up by the same press";
    EXPECT_TRUE(Press(*clock, 110, 155));
    EXPECT_TRUE(HandOf(*clock, 1).IsDragging());
}

TEST_F(ClockTest, SolvedOnlyWhenEveryHandRestsOnItsAngle)
{
    auto clock = Clock();
    Press(*clock, 110, 105);
    HandOf(*clock, 0).SetAngle(85 * kRadiansPerDegree);
    // Put down at 85, the first hand snaps to 90 and is marked, but the second still stands at 0
    // instead of 180, so the clock neither marks itself nor runs a row.
    Press(*clock, 300, 190);
    EXPECT_TRUE(HandOf(*clock, 0).GetMarkFlag());
    EXPECT_FALSE(clock->GetMarkFlag());
    EXPECT_TRUE(clock->mRows.empty());
    Press(*clock, 110, 155);
    // 10 degrees above its right angle, close enough to snap; this put-down is the one that
    // completes the clock.
    HandOf(*clock, 1).SetAngle(190 * kRadiansPerDegree);
    EXPECT_TRUE(Press(*clock, 300, 190));
    EXPECT_TRUE(clock->GetMarkFlag());
    EXPECT_EQ(clock->mRows, (std::vector<int32_t>{0}));
    EXPECT_FALSE(mListener.mClicked.empty());
    EXPECT_FALSE(Press(*clock, 110, 155)) << "a solved clock takes no more presses";
}

TEST_F(ClockTest, ClockWithoutClicksTurnsNoHand)
{
    auto clock = Clock("onclick='0'");
    EXPECT_FALSE(Press(*clock, 110, 105));
    EXPECT_FALSE(HandOf(*clock, 0).IsDragging());
    // Assigning the new clock destroys the first one, so the lock is tried on a clock that has had
    // no press.
    clock = Clock();
    clock->Lock();
    EXPECT_FALSE(Press(*clock, 110, 105)) << "a locked clock is not hit";
    EXPECT_FALSE(HandOf(*clock, 0).IsDragging());
}

// With "keeporder" the hands take their tools in child order; the clock is solved by the last one.
TEST_F(ControlsTest, ClockHandsTakeToolsInTheirOrder)
{
    auto clock = Make<TClockObject>("<object type='clock' id='clock' keeporder='1'>" +
                                    Hand("clockarrow", "rightangle='0' tool='gear'", "first", 100) +
                                    Hand("clockarrow", "rightangle='0' tool='pin'", "second", 150) + "</object>");
    TTool gear, pin;
    gear.SetId("gear");
    gear.SetOwned(true);
    pin.SetId("pin");
    pin.SetOwned(true);
    EXPECT_TRUE(clock->NeedsTool());
    // The tools are offered in the wrong order first: the pin belongs to the second hand, and the
    // first has to be served before it.
    EXPECT_FALSE(clock->CanAcceptTool(&pin)) << "the first hand has not had its gear";
    EXPECT_TRUE(clock->CanAcceptTool(&gear));
    // The press is taken though the tool is wrong. It is the rejection flag that tells, and the
    // second hand stays unmarked.
    EXPECT_TRUE(clock->OnMouseDown(PointerAt(110, 155, &pin)));
    EXPECT_TRUE(clock->IsToolRejected());
    EXPECT_FALSE(Child(*clock, 1).GetMarkFlag());
    // The right angles are 0, where the hands already stand, so one press to pick up and one to
    // put down at the same point solves a hand.
    for (int press = 0; press < 2; ++press) clock->OnMouseDown(PointerAt(110, 105, &gear));
    EXPECT_TRUE(Child(*clock, 0).WasToolApplied());
    EXPECT_FALSE(clock->GetMarkFlag());
    // The pin refused above is accepted now that the first hand has had its gear.
    EXPECT_TRUE(clock->CanAcceptTool(&pin));
    for (int press = 0; press < 2; ++press) clock->OnMouseDown(PointerAt(110, 155, &pin));
    EXPECT_TRUE(clock->GetMarkFlag());
    EXPECT_EQ(clock->mRows, (std::vector<int32_t>{0}));
}

TEST_F(ControlsTest, HandAnglesAreSavedInThousandths)
{
    auto hand = Make<TClockArrowObject>(Hand("clockarrow", "rx='100' ry='0'"));
    // Halfway between two thousandths, to show which way the record goes: it cuts, so 1.2345 comes
    // back as 1.234 and the right angle of -1.5708 as -1.570, not -1.571.
    hand->SetAngle(1.2345f);
    const std::vector<uint8_t> record = SaveRecord(*hand);
    // Given a different right angle, so the value checked must have come from the record and not
    // from the attributes.
    auto twin = Make<TClockArrowObject>(Hand("clockarrow", "rightangle='10'"));
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(twin->LoadState(in));
    EXPECT_FLOAT_EQ(twin->GetAngle(), 1.234f);
    EXPECT_FLOAT_EQ(twin->GetRightAngle(), -1.570f);

    auto cut = Make<TClockArrowObject>(Hand("clockarrow", "rightangle='10'"));
    // One byte short: both the right angle of 10 degrees and the angle of 0 must stay, although
    // most of the record could be read.
    TBufferBin shortIn = RecordStream(record, record.size() - 1);
    EXPECT_FALSE(cut->LoadState(shortIn));
    EXPECT_FLOAT_EQ(cut->GetRightAngle(), 10 * kRadiansPerDegree);
    EXPECT_EQ(cut->GetAngle(), 0.0f);
}
}  // namespace
