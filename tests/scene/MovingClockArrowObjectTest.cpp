// The ticking clock hand: its angle and division at chosen times on the virtual clock, ticks heard,
// the lock, saved records, and the divisions and records a file can spoil.
#include <gtest/gtest.h>

#include <ostream>

#include "MotionTestSupport.h"
#include "scene/objects/TMovingClockArrowObject.h"

namespace {
// A clock hand is loaded from XML, started by LoadResources and stepped on the virtual clock while
// its angle, division count, phase and tick sounds are read. Each division is a turn followed by a
// wait, and the count goes up when the turn starts, so it names the division the hand is heading
// for. Reset stops the hand until Restart, and Lock holds it in place. The record tests read a
// saved hand into a twin, or check that a spoiled record leaves a turning hand undisturbed.
std::string Hand(const std::string& attributes)
{
    return "<object type='moving_clock_arrow' id='hand' x='50' y='50' tick_sound='tick' " + attributes + "/>";
}

struct TickPoint {
    // Times add up along the list, so changing one point shifts every later one.
    int ms;  // since the last point
    float degrees;
    int count;
};

struct TickCase {
    const char* name;
    std::string attributes;
    std::vector<TickPoint> points;
    size_t ticks;  // tick sounds heard by the end
};

void PrintTo(const TickCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClockHandTickTest : public MotionTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(ClockHandTickTest, TurnsADivisionAtATime)
{
    const TickCase& c = GetParam();
    auto hand = Make<TMovingClockArrowObject>(Hand(c.attributes));
    // The first turn begins here, without waiting for a division to pass: 250 ms later the hand is
    // already moving.
    hand->LoadResources();  // the hand starts once its scene has its pictures
    for (size_t i = 0; i < c.points.size(); ++i) {
        RunFor(*hand, c.points[i].ms);
        EXPECT_NEAR(Degrees(hand->GetAngle()), c.points[i].degrees, 1e-3f) << "point " << i;
        EXPECT_EQ(hand->GetCount(), c.points[i].count) << "point " << i;
    }
    // One tick is heard as each turn starts, so a turn still under way at the end is counted too.
    EXPECT_EQ(mScene.mSounds.size(), c.ticks);
}

// Twelve divisions are 30 degrees each: half turned at 250 ms, done at 500 ms, then still until
// 1500 ms, when the count becomes 2. After eleven divisions (16500 ms) the twelfth turn starts and
// the count wraps to 0, but the angle runs on to 360. A wait of 1.5 s out of 2 s leaves 0.5 s for
// the turn. Seven divisions give 360 / 7 cut to 51 degrees.
INSTANTIATE_TEST_SUITE_P(
    Ticks, ClockHandTickTest,
    ::testing::Values(
        TickCase{"TwelveDivisionsTurnThenWait",
                 "div_num='12' time_per_div='1.5'",
                 {{250, 15, 1}, {250, 30, 1}, {750, 30, 1}, {250, 30, 2}, {250, 45, 2}, {250, 60, 2}},
                 2},
        TickCase{"TwelveTicksComeRound", "div_num='12' time_per_div='1.5'", {{16500, 330, 0}, {500, 360, 0}}, 12},
        TickCase{"TurnAsLongAsTheDivisionNeverWaits",
                 "time_per_div='1' time_tick='1' time_tack='0'",
                 {{500, 3, 1}, {500, 6, 2}, {500, 9, 2}, {500, 12, 3}},
                 3},
        TickCase{"TackGivenLeavesTheRestForTheTurn",
                 "div_num='4' time_per_div='2' time_tack='1.5'",
                 {{250, 45, 1}, {250, 90, 1}, {1500, 90, 2}, {250, 135, 2}},
                 2},
        TickCase{"SevenDivisionsTurnWholeDegrees", "div_num='7' time_per_div='3'", {{1000, 51, 1}}, 1},
        TickCase{
            "StartCountSetsTheFirstDivision", "div_num='12' start_count='3' time_per_div='1.5'", {{500, 120, 4}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotionTest, ClockHandLockedStandsStillAndGoesOnOnceUnlocked)
{
    auto hand = Make<TMovingClockArrowObject>(Hand("div_num='12' time_per_div='1.5'"));
    hand->LoadResources();
    RunFor(*hand, 250);
    hand->Lock();
    // Two whole divisions of 1.5 s pass while locked, yet neither the angle nor the number of
    // sounds changes.
    RunFor(*hand, 3000);
    EXPECT_NEAR(Degrees(hand->GetAngle()), 15.0f, 1e-3f);
    EXPECT_EQ(mScene.mSounds.size(), 1u);
    // The locked time does not count towards the turn: the remaining 250 ms of it still has to
    // run, taking the hand from 15 to 30 degrees.
    hand->Unlock();
    RunFor(*hand, 250);
    EXPECT_NEAR(Degrees(hand->GetAngle()), 30.0f, 1e-3f);
}

TEST_F(MotionTest, ClockHandResetStandsOnItsStartDivision)
{
    auto hand = Make<TMovingClockArrowObject>(Hand("div_num='12' start_count='2' time_per_div='1.5'"));
    hand->LoadResources();
    RunFor(*hand, 4000);
    hand->Reset();
    EXPECT_EQ(hand->GetPhase(), TMovingClockArrowObject::kIdle);
    EXPECT_EQ(hand->GetCount(), 2);
    EXPECT_NEAR(Degrees(hand->GetAngle()), 60.0f, 1e-3f);
    // Longer than one division, so a hand that was still running would have left its 60 degrees.
    RunFor(*hand, 2000);
    EXPECT_NEAR(Degrees(hand->GetAngle()), 60.0f, 1e-3f);
    // Turns on from the start division: 500 ms is one whole turn, from 60 to 90 degrees.
    hand->Restart();
    RunFor(*hand, 500);
    EXPECT_NEAR(Degrees(hand->GetAngle()), 90.0f, 1e-3f);
}

// ---- Divisions a scene file can spoil: refused with one log line, never divided by.

struct BadHandCase {
    const char* name;
    std::string attributes;
    int divisions;
    int startCount;
    const char* logged;
};

void PrintTo(const BadHandCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClockHandBadTest : public MotionTest, public ::testing::WithParamInterface<BadHandCase> {};

TEST_P(ClockHandBadTest, FallsBackWithOneLogLine)
{
    const BadHandCase& c = GetParam();
    auto hand = Make<TMovingClockArrowObject>(Hand(c.attributes));
    EXPECT_EQ(hand->GetDivisions(), c.divisions);
    // Read before LoadResources starts the first turn, so the count is still the start division.
    EXPECT_EQ(hand->GetCount(), c.startCount);
    EXPECT_EQ(LogLinesWith(c.logged), 1);
    hand->LoadResources();
    RunFor(*hand, 5000);
    // After 5 s of running the count must still lie on the dial, from 0 to one less than the
    // divisions.
    EXPECT_GE(hand->GetCount(), 0);
    EXPECT_LT(hand->GetCount(), hand->GetDivisions());
}

// A refused division count falls back to 60. 361 is refused because 360 / 361 leaves no whole
// degree per division. Start counts run from 0 to 11 on a dial of twelve, so 12 falls back to 0.
INSTANTIATE_TEST_SUITE_P(
    Hands, ClockHandBadTest,
    ::testing::Values(BadHandCase{"ZeroDivisions", "div_num='0'", 60, 0, "\"div_num\""},
                      BadHandCase{"NegativeDivisions", "div_num='-4'", 60, 0, "\"div_num\""},
                      BadHandCase{"DivisionsOfNoWholeDegree", "div_num='361'", 60, 0, "\"div_num\""},
                      BadHandCase{"StartBeyondTheDial", "div_num='12' start_count='12'", 12, 0, "\"start_count\""},
                      BadHandCase{"NegativeStart", "div_num='12' start_count='-1'", 12, 0, "\"start_count\""},
                      BadHandCase{"TimeThatIsNoTime", "time_per_div='-1'", 60, 0, "\"time_per_div\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotionTest, ClockHandTurnLongerThanTheDivisionLeavesNoWait)
{
    // The part not given is what remains of the division, held at zero: 1 - 2 and, below, 1 - 3
    // would otherwise be negative times.
    auto hand = Make<TMovingClockArrowObject>(Hand("time_per_div='1' time_tick='2'"));
    EXPECT_FLOAT_EQ(hand->GetTackTime(), 0.0f);
    hand = Make<TMovingClockArrowObject>(Hand("time_per_div='1' time_tack='3'"));
    EXPECT_FLOAT_EQ(hand->GetTickTime(), 0.0f);
}

// ---- Saved records.

TEST_F(MotionTest, ClockHandSavedWhileWaitingWaitsAgainAndGoesOn)
{
    const std::string xml = Hand("div_num='12' time_per_div='1.5'");
    auto hand = Make<TMovingClockArrowObject>(xml);
    hand->LoadResources();
    // 500 ms of turning and 500 ms of the 1 s wait have passed when the hand is saved.
    RunFor(*hand, 1000);
    TBufferBin record;
    hand->SaveState(record);

    auto twin = Make<TMovingClockArrowObject>(xml);
    ASSERT_TRUE(twin->LoadState(record));
    EXPECT_EQ(twin->GetPhase(), TMovingClockArrowObject::kWaiting);
    EXPECT_EQ(twin->GetCount(), 1);
    EXPECT_EQ(twin->GetX(), 50);
    // The time already waited is not kept: the whole wait runs again.
    RunFor(*twin, 750);
    // Had the time already waited been kept, the wait would have ended after 500 ms and the count
    // would be 2 here.
    EXPECT_EQ(twin->GetCount(), 1);
    // The wait ends 1000 ms after loading, so at 1250 ms the second turn is half done; 500 ms more
    // completes it at 60 degrees.
    RunFor(*twin, 500);
    EXPECT_EQ(twin->GetCount(), 2);
    RunFor(*twin, 500);
    EXPECT_NEAR(Degrees(twin->GetAngle()), 60.0f, 1e-3f);
}

TEST_F(MotionTest, ClockHandSavedMidTurnFinishesTheTurn)
{
    const std::string xml = Hand("div_num='12' time_per_div='1.5'");
    auto hand = Make<TMovingClockArrowObject>(xml);
    hand->LoadResources();
    RunFor(*hand, 250);
    TBufferBin record;
    hand->SaveState(record);
    // The twin never has LoadResources called, so it can only move because the record says a turn
    // is under way.
    auto twin = Make<TMovingClockArrowObject>(xml);
    ASSERT_TRUE(twin->LoadState(record));
    RunFor(*twin, 250);
    // The saved turn keeps its angles in thousandths of a radian.
    EXPECT_NEAR(Degrees(twin->GetAngle()), 30.0f, 0.1f);
    EXPECT_EQ(twin->GetPhase(), TMovingClockArrowObject::kWaiting);
}

struct BadClockRecordCase {
    const char* name;
    int phase;
    int32_t count;
    float tack;
    bool cut;
};

void PrintTo(const BadClockRecordCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClockHandBadRecordTest : public MotionTest, public ::testing::WithParamInterface<BadClockRecordCase> {};

TEST_P(ClockHandBadRecordTest, IsRefusedAndLeavesTheHandAsItWas)
{
    const BadClockRecordCase& c = GetParam();
    const std::string xml = Hand("div_num='12' time_per_div='1.5'");
    auto source = Make<TMovingClockArrowObject>(xml);
    // Differs from the 50, 50 of the XML, so a base part applied before the refusal would show in
    // the x checked below.
    source->SetPosition(5, 6);
    TBufferBin record;
    // Only the base part is written by this call; the hand's own fields follow by hand, in the
    // order the reader expects.
    source->TObject::SaveState(record);
    record.WriteByte(c.phase);
    record.WriteInt32(c.count);
    // Without these fields the record stops right after the count, though the phase and count in
    // it are valid.
    if (!c.cut) {
        IncValue_t().Save(record);
        record.WriteFloat(c.tack);
        record.WriteBool(true);
    }
    auto hand = Make<TMovingClockArrowObject>(xml);
    hand->LoadResources();
    // Leaves the hand in the middle of its first turn, so there is a running state for the refused
    // record to disturb.
    RunFor(*hand, 250);
    EXPECT_FALSE(hand->LoadState(record));
    EXPECT_EQ(hand->GetX(), 50);
    EXPECT_EQ(hand->GetCount(), 1);
    EXPECT_EQ(hand->GetPhase(), TMovingClockArrowObject::kTurning);
    // The interrupted turn must finish on time, which shows that its inner progress was kept and
    // not just the values read above.
    RunFor(*hand, 250);
    EXPECT_NEAR(Degrees(hand->GetAngle()), 30.0f, 1e-3f);
}

// Each case but the last spoils one field: a phase of 3, a count outside 0 to 11, or a negative
// wait.
INSTANTIATE_TEST_SUITE_P(Records, ClockHandBadRecordTest,
                         ::testing::Values(BadClockRecordCase{"NoSuchPhase", 3, 0, 1.0f, false},
                                           BadClockRecordCase{"CountOffTheDial", 1, 12, 1.0f, false},
                                           BadClockRecordCase{"NegativeCount", 1, -1, 1.0f, false},
                                           BadClockRecordCase{"NegativeWait", 2, 0, -1.0f, false},
                                           BadClockRecordCase{"CutShort", 1, 0, 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
