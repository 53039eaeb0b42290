// The rotator and the spinning star: their angles at chosen times on the virtual clock, the row a
// finished turn runs, and what a saved record brings back.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "MotionTestSupport.h"
#include "gfx/StaticImage.h"
#include "scene/objects/TAsterixObject.h"
#include "scene/objects/TRotatorObject.h"

namespace {
constexpr float kPi = 3.14159265f;

// Puts the given attributes, such as turns='2' time='4', into the opening tag of a rotator at 10,
// 10 with one picture. The tests built on it read only angles, rows, state and position, so they
// create no mill.png.
std::string Rotator(const std::string& attributes)
{
    return "<object type='rotator' id='mill' x='10' y='10' " + attributes + "><img image='mill'/></object>";
}

struct TurnCase {
    // Doubles as the test's name in the suite below, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    std::string attributes;
    // The times add up while each angle is measured from the start: steps of 1000, 1000 and 2000
    // look at 1, 2 and 4 seconds.
    std::vector<std::pair<int, float>> angles;  // ms since the last, then the image's angle in turns
    std::vector<int32_t> rows;
};

// GoogleTest finds this overload by argument type and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const TurnCase& c, std::ostream* os)
{
    *os << c.name;
}

class RotatorTurnTest : public MotionTest, public ::testing::WithParamInterface<TurnCase> {};

// One activation drives the whole case; the angle is checked after each step, the rows only at the
// end.
TEST_P(RotatorTurnTest, TurnsItsImageAndReportsOnce)
{
    const TurnCase& c = GetParam();
    auto rotator = Make<TRotatorObject>(Rotator(c.attributes));
    rotator->Activate(0, 0, 0);
    for (const auto& [ms, turns] : c.angles) {
        RunFor(*rotator, ms);
        EXPECT_NEAR(rotator->GetRotatorImage().mAngle, turns * 2.0f * kPi, 1e-4f) << ms;
    }
    // The whole list is compared after the last step, so a missing report fails as surely as a
    // second one.
    EXPECT_EQ(rotator->mRows, c.rows);
}

// Two turns in four seconds make half a turn a second: 0.5 at 1000 ms, 1.0 at 2000 and 2.0 at
// 4000. The further second must leave the angle at 2.0 and add no row. A negative turns runs the
// angle below zero, a negative time counts as its size, and turns that are no number leave the
// image still but report the row all the same.
INSTANTIATE_TEST_SUITE_P(
    Turns, RotatorTurnTest,
    ::testing::Values(TurnCase{"TwoTurnsInFourSeconds",
                               "turns='2' time='4'",
                               {{1000, 0.5f}, {1000, 1.0f}, {2000, 2.0f}, {1000, 2.0f}},
                               {0}},
                      TurnCase{
                          "QuarterCounterClockwise", "turns='-0.25' time='1'", {{500, -0.125f}, {500, -0.25f}}, {0}},
                      TurnCase{"NoTimeGivenTakesOneSecond", "turns='1'", {{500, 0.5f}, {500, 1.0f}}, {0}},
                      TurnCase{"NegativeTimeCountsItsSize", "turns='1' time='-2'", {{1000, 0.5f}, {1000, 1.0f}}, {0}},
                      TurnCase{"TurnsThatAreNoNumber", "turns='nan' time='1'", {{1000, 0.0f}}, {0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotionTest, RotatorActivatedDuringATurnChangesNothing)
{
    auto rotator = Make<TRotatorObject>(Rotator("turns='1' time='2'"));
    rotator->Activate(0, 0, 0);
    RunFor(*rotator, 1000);
    rotator->Activate(0, 0, 0);
    RunFor(*rotator, 1000);
    EXPECT_NEAR(rotator->GetRotatorImage().mAngle, 2.0f * kPi, 1e-4f);
    // The angle alone would not settle it: a turn begun afresh from the halfway point would also
    // reach 0.5 + 0.5 turns by now, but its row would still be outstanding.
    EXPECT_EQ(rotator->mRows, std::vector<int32_t>{0});
    // Once the turn is over, another activation turns it once more, from where it stands.
    rotator->Activate(0, 0, 0);
    RunFor(*rotator, 2000);
    // The angle is not wrapped at a full turn: the second one adds to the first, 2 pi + 2 pi.
    EXPECT_NEAR(rotator->GetRotatorImage().mAngle, 4.0f * kPi, 1e-4f);
    EXPECT_EQ(rotator->mRows, (std::vector<int32_t>{0, 0}));
}

// A record taken halfway keeps the fact that a turn was running, but neither its angle nor its
// remaining time. The loaded twin owes the row and pays it in its first 16 ms frame, without
// turning; the 3000 ms after that, longer than a whole turn, show that it is paid once.
TEST_F(MotionTest, RotatorSavedMidTurnReportsAtItsFirstUpdate)
{
    const std::string xml = Rotator("turns='1' time='2'");
    auto rotator = Make<TRotatorObject>(xml);
    rotator->Activate(0, 0, 0);
    RunFor(*rotator, 1000);
    TBufferBin record;
    rotator->SaveState(record);

    auto twin = Make<TRotatorObject>(xml);
    ASSERT_TRUE(twin->LoadState(record));
    RunFrame(*twin, 16);
    EXPECT_EQ(twin->mRows, std::vector<int32_t>{0});
    EXPECT_FALSE(twin->IsTurning());
    RunFor(*twin, 3000);
    EXPECT_EQ(twin->mRows, std::vector<int32_t>{0});
    EXPECT_FLOAT_EQ(twin->GetRotatorImage().mAngle, 0.0f);
}

// The record comes from a rotator that was never activated. Loading it 500 ms into a 2000 ms turn
// cancels the turn, and its row with it, so 3000 ms later nothing has been reported.
TEST_F(MotionTest, RotatorLoadedIntoATurnDropsThatTurn)
{
    const std::string xml = Rotator("turns='1' time='2'");
    auto idle = Make<TRotatorObject>(xml);
    TBufferBin record;
    idle->SaveState(record);
    auto turning = Make<TRotatorObject>(xml);
    turning->Activate(0, 0, 0);
    RunFor(*turning, 500);
    ASSERT_TRUE(turning->LoadState(record));
    RunFor(*turning, 3000);
    EXPECT_TRUE(turning->mRows.empty());
    EXPECT_FALSE(turning->IsTurning());
}

TEST_F(MotionTest, RotatorRefusesARecordCutShort)
{
    auto rotator = Make<TRotatorObject>(Rotator("turns='1' time='2'"));
    rotator->Activate(0, 0, 0);
    TBufferBin record;
    // The qualified call writes the base class's part alone, which leaves out what the rotator
    // adds and so makes a record that ends too early.
    rotator->TObject::SaveState(record);
    auto twin = Make<TRotatorObject>(Rotator("turns='1' time='2'"));
    // Differs from the 10, 10 in the record, so that a position taken over by the failed load
    // would show.
    twin->SetPosition(40, 50);
    EXPECT_FALSE(twin->LoadState(record));
    EXPECT_EQ(twin->GetX(), 40);
    // A refused load must not leave a row owed either, which the first frame would report.
    RunFrame(*twin, 16);
    EXPECT_TRUE(twin->mRows.empty());
}

// A missing picture costs one log line that names the element, but the turn still runs its time
// and reports its row, so whatever waits for that row is not held up.
TEST_F(MotionTest, RotatorWithoutAPictureSaysSo)
{
    auto rotator = Make<TRotatorObject>("<object type='rotator' turns='1' time='1'/>");
    rotator->Activate(0, 0, 0);
    RunFor(*rotator, 1000);
    EXPECT_EQ(rotator->mRows, std::vector<int32_t>{0});
    EXPECT_EQ(LogLinesWith("\"img\""), 1);
}

TEST_F(MotionTest, RotatorDrawsItsTurnedPicture)
{
    // A red bar 40 wide and 4 high; where red is drawn, as a box.
    SaveSolidPng("mill.png", 40, 4, 0xFFFF0000);
    auto rotator = Make<TRotatorObject>(
        "<object type='rotator' turns='0.25' time='1'><img image='mill' x='100' y='100'/></object>");
    rotator->LoadResources();
    // Clears to black first, so red from an earlier drawing cannot widen the box.
    auto box = [&] {
        ClearScreen(0x000000);
        rotator->Draw(1.0f);
        // The starting values lie outside the window on the wrong sides, so the first red pixel
        // replaces all four; with no red drawn they stay and fail the comparison.
        int left = 999, top = 999, right = -1, bottom = -1;
        for (int y = 0; y < WindowHeight(); ++y)
            for (int x = 0; x < WindowWidth(); ++x)
                if (Red(ReadPixel(x, y)) > 128) {
                    left = std::min(left, x), top = std::min(top, y);
                    right = std::max(right, x), bottom = std::max(bottom, y);
                }
        return std::vector<int>{left, top, right, bottom};
    };
    std::vector<int> before = box();
    rotator->Activate(0, 0, 0);
    RunFor(*rotator, 1000);
    std::vector<int> after = box();
    EXPECT_EQ(before, (std::vector<int>{100, 100, 139, 103}));
    // A quarter turn about its corner stands the bar upright, hanging from the same place.
    EXPECT_LE(after[2] - after[0], 4);
    // With y pointing down, a quarter turn about 100, 100 sends the 40 pixels of width downwards,
    // rows 100 to 139, and the 4 of height to the left, about columns 96 to 99. The tolerance
    // leaves room for how the edge pixels are rasterized.
    EXPECT_NEAR(after[0], 97, 2);
    EXPECT_EQ(after[1], 100);
    EXPECT_EQ(after[3], 139);
}

// ---- The spinning star.

struct SpinCase {
    const char* name;
    std::string attributes;
    std::vector<std::pair<int, float>> degrees;  // ms since the last, then the angle
};

void PrintTo(const SpinCase& c, std::ostream* os)
{
    *os << c.name;
}

class AsterixSpinTest : public MotionTest, public ::testing::WithParamInterface<SpinCase> {};

// Unlike the rotator, the star has no last turn: its angle begins again after each one, so the
// steps run past a full turn to see it go on.
TEST_P(AsterixSpinTest, TurnsOncePerTurnTimeForEver)
{
    const SpinCase& c = GetParam();
    auto star = Make<TAsterixObject>("<object type='asterix' x='10' y='10' " + c.attributes + "/>");
    star->Activate(0, 0, 0);
    for (const auto& [ms, degrees] : c.degrees) {
        RunFor(*star, ms);
        EXPECT_NEAR(Degrees(star->GetAngle()), degrees, 1e-3f) << ms;
    }
}

// At rot_time 4 a second is 90 degrees, so 5000 ms make 450, which reads as 90; counterclockwise
// it is 360 - 90 = 270. The exact end of a turn reads 360, not 0, as the default case shows at
// 3000 ms. A time of zero stands at that end after each step, and one that is no number falls back
// to three seconds.
INSTANTIATE_TEST_SUITE_P(
    Spins, AsterixSpinTest,
    ::testing::Values(SpinCase{"Clockwise", "rot_time='4'", {{1000, 90}, {1000, 180}, {1000, 270}, {2000, 90}}},
                      SpinCase{"CounterClockwise",
                               "rot_time='4' clockwise='false'",
                               {{1000, 270}, {1000, 180}, {1000, 90}, {2000, 270}}},
                      SpinCase{"DefaultThreeSeconds", "", {{750, 90}, {2250, 360}, {750, 90}}},
                      SpinCase{"NegativeTimeCountsItsSize", "rot_time='-2'", {{500, 90}}},
                      SpinCase{"NoTimeEndsEveryTurnAtOnce", "rot_time='0'", {{750, 360}, {750, 360}}},
                      SpinCase{"NoNumberTakesTheDefault", "rot_time='nan'", {{750, 90}, {750, 180}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotionTest, AsterixStandsStillUntilActivated)
{
    auto star = Make<TAsterixObject>("<object type='asterix' rot_time='4'/>");
    RunFor(*star, 2000);
    EXPECT_FLOAT_EQ(star->GetAngle(), 0.0f);
    EXPECT_FALSE(star->IsStarted());
}

// Only whether the star was started survives the record. Saved at 270 degrees, the twin stands at
// 90 after one second, where a kept angle would have brought it to 360.
TEST_F(MotionTest, AsterixSavedStartedTurnsAgainFromNought)
{
    const std::string xml = "<object type='asterix' rot_time='4'/>";
    auto star = Make<TAsterixObject>(xml);
    star->Activate(0, 0, 0);
    RunFor(*star, 3000);
    TBufferBin record;
    star->SaveState(record);
    auto twin = Make<TAsterixObject>(xml);
    ASSERT_TRUE(twin->LoadState(record));
    EXPECT_TRUE(twin->IsStarted());
    RunFor(*twin, 1000);
    EXPECT_NEAR(Degrees(twin->GetAngle()), 90.0f, 1e-3f);

    // The other way round: the record of a star never activated leaves the one that loads it
    // standing still.
    auto idle = Make<TAsterixObject>(xml);
    TBufferBin idleRecord;
    idle->SaveState(idleRecord);
    auto stopped = Make<TAsterixObject>(xml);
    ASSERT_TRUE(stopped->LoadState(idleRecord));
    RunFor(*stopped, 1000);
    EXPECT_FLOAT_EQ(stopped->GetAngle(), 0.0f);
}
}  // namespace
