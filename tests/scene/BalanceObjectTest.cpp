// Coupled weights: each click steps a weight to and fro along its positions and takes its coupled
// weights with it; the holder solves once all stand on its index. Bad positions, indexes and
// couplings from the file leave the weight still rather than stepping out of its list.
// The balance: magnets and a pointer weighed on two pans, solved at half the total; a balance
// missing a part or with unusable numbers stays still instead of reading or dividing by them.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "FrameTestSupport.h"
#include "SceneTestSupport.h"
#include "THeadlessTest.h"
#include "scene/objects/TBalanceObject.h"
#include "scene/objects/TConjunctWeightObject.h"
#include "scene/objects/TConjunctWeightParentObject.h"
#include "scene/objects/TLimitedArrowObject.h"
#include "scene/objects/TSliderObject.h"

namespace {
// Finds objects in one tree the test hands it, as a room finds them in its own.
class TTreeScene : public TRecordingScene {
public:
    // The root itself counts as a match, not just what lies below it. With no tree set the answer
    // is null, so lookups made while Holder is still loading find nothing.
    TObject* FindObject(const std::string& name) override
    {
        if (!mTree) return nullptr;
        return mTree->mName == name ? mTree : mTree->FindChild(name);
    }
    // Not owned. The test holds the tree, and Holder points this at it after loading.
    TObject* mTree = nullptr;
};

// Replaces the running of event rows with a list of their numbers, so a test can see which rows
// ran, in what order and how often.
class TFiringParent : public TConjunctWeightParentObject {
public:
    void ApplyEventReactions(int32_t n) override { mRows.push_back(n); }
    std::vector<int32_t> mRows;
};

// The positions lie 100 apart and the weight is 20 wide, so a press 5 to the right of one position
// cannot hit a weight standing on another.
const char* const kThreeSteps = "ppos='0,0;100,0;200,0' w='20' h='20' cob='1'";

class ConjunctWeightTest : public THeadlessTest {
protected:
    // The order matters: the tree is loaded, then handed to the scene, then the children are
    // shown. By that time a weight can find the others named in its objs through the scene.
    std::unique_ptr<TFiringParent> Holder(const std::string& weights, const std::string& attributes = "")
    {
        auto holder = LoadTree<TFiringParent>(
            "<object type='conjunct_weightp' id='holder' " + attributes + ">" + weights + "</object>", &mScene);
        mScene.mTree = holder.get();
        for (const auto& child : holder->GetChildren()) child->OnSceneShow();
        return holder;
    }
    // The id must name a conjunct weight in the tree, since the result of the cast is used without
    // a check.
    static TConjunctWeightObject& Weight(TObject& holder, const std::string& id)
    {
        return *dynamic_cast<TConjunctWeightObject*>(holder.FindChild(id));
    }
    // A press on the point, handed to the holder as the scene would, and the move played out.
    static void ClickAndSettle(TObject& holder, int32_t x, int32_t y)
    {
        holder.OnMouseDown(PointerAt(x, y));
        // Ten frames of 50 ms make half a second, enough for a step at the default time. Tests
        // with a mov_time of their own run their frames themselves.
        for (int i = 0; i < 10; ++i) RunFrame(holder, 50);
    }

    TTreeScene mScene;
};

TEST_F(ConjunctWeightTest, StepsToAndFroAlongItsPositions)
{
    // Index 9 lies beyond the three positions, so the holder cannot solve and lock the weight in
    // the middle of the test. Other tests here use 9 for the same reason.
    auto holder = Holder(std::string("<object type='conjunct_weight' id='a' ") + kThreeSteps + "/>", "cor_pos='9'");
    TConjunctWeightObject& a = Weight(*holder, "a");
    std::vector<int32_t> visited;
    for (int click = 0; click < 6; ++click) {
        // The press follows the weight, because a fixed point would miss it after the first step.
        ClickAndSettle(*holder, static_cast<int32_t>(a.mX) + 5, 5);
        visited.push_back(a.GetCurrentPosition());
    }
    // The direction turns at both ends: up to 2, back down through 1 to 0, then up again.
    EXPECT_EQ(visited, (std::vector<int32_t>{1, 2, 1, 0, 1, 2}));
    EXPECT_FLOAT_EQ(a.mX, 200.0f);
}

TEST_F(ConjunctWeightTest, MovesOverItsStepTimeAndIsNoTargetMeanwhile)
{
    auto holder = Holder(std::string("<object type='conjunct_weight' id='a' mov_time='0.4' ") + kThreeSteps + "/>",
                         "cor_pos='9'");
    TConjunctWeightObject& a = Weight(*holder, "a");
    // The step takes 0.4 s over 100 units, so one frame of 200 ms leaves the weight at x 50.
    holder->OnMouseDown(PointerAt(5, 5));
    EXPECT_EQ(a.GetCurrentPosition(), 1) << "the index moves on when the step starts";
    RunFrame(*holder, 200);
    EXPECT_NEAR(a.mX, 50.0f, 0.5f);
    EXPECT_FALSE(a.HitTest(static_cast<int32_t>(a.mX) + 5, 5));
    // Had this press counted, the index checked below would be 2 and not 1.
    holder->OnMouseDown(PointerAt(static_cast<int32_t>(a.mX) + 5, 5));
    RunFrame(*holder, 200);
    EXPECT_FLOAT_EQ(a.mX, 100.0f);
    EXPECT_EQ(a.GetCurrentPosition(), 1) << "the press on the moving weight did nothing";
}

TEST_F(ConjunctWeightTest, TakesItsCoupledWeightsAStepUnlessTheyAreMoving)
{
    // b starts on its last position, so its first step can only lead back to 1. Its step takes a
    // second, longer than that of a, so that a second press can find a at rest and b still moving.
    auto holder = Holder(std::string("<object type='conjunct_weight' id='a' objs='b' ") + kThreeSteps +
                             "/><object type='conjunct_weight' id='b' mov_time='1' ppos='0,50;100,50;200,50' "
                             "w='20' h='20' cob='1' inc='0' cpos='2'/>",
                         "cor_pos='9'");
    TConjunctWeightObject& a = Weight(*holder, "a");
    TConjunctWeightObject& b = Weight(*holder, "b");
    ASSERT_EQ(a.GetCoupledCount(), 1u);
    holder->OnMouseDown(PointerAt(5, 5));
    EXPECT_EQ(a.GetCurrentPosition(), 1);
    EXPECT_EQ(b.GetCurrentPosition(), 1) << "b steps back along its own list";
    RunFrame(*holder, 300);  // a has arrived, b is still on its way
    // a stands at x 100 by now. It steps on to 2, while b, still moving, is passed over; a step
    // for b would have made its index 0.
    holder->OnMouseDown(PointerAt(105, 5));
    EXPECT_EQ(a.GetCurrentPosition(), 2);
    EXPECT_EQ(b.GetCurrentPosition(), 1);
}

TEST_F(ConjunctWeightTest, ACoupledWeightTakenAwayIsNoLongerStepped)
{
    auto holder = Holder(std::string("<object type='conjunct_weight' id='a' objs='b' ") + kThreeSteps +
                             "/><object type='conjunct_weight' id='b' ppos='0,50;100,50' w='20' h='20' cob='1'/>",
                         "cor_pos='9'");
    TObject* b = holder->FindChild("b");
    // RemoveChild hands the child back to the caller, so the test deletes it. A pointer to b still
    // kept in the couplings of a would then be used by the click below.
    ASSERT_TRUE(holder->RemoveChild(b));
    delete b;
    ClickAndSettle(*holder, 5, 5);
    EXPECT_EQ(Weight(*holder, "a").GetCurrentPosition(), 1);
}

TEST_F(ConjunctWeightTest, TheHolderSolvesOnceAllStandOnItsIndexAndLocksThem)
{
    // The coupling runs one way: a names b, but b names nothing, so a press on b moves b alone.
    // The test needs this to bring the two together.
    auto holder = Holder(std::string("<object type='conjunct_weight' id='a' objs='b' ") + kThreeSteps +
                             "/><object type='conjunct_weight' id='b' ppos='0,50;100,50;200,50' w='20' h='20' "
                             "cob='1' cpos='1'/>",
                         "cor_pos='2'");
    ClickAndSettle(*holder, 5, 5);  // a to 1, b to 2
    EXPECT_TRUE(holder->mRows.empty());
    ClickAndSettle(*holder, 105, 5);  // a to 2, b back to 1
    EXPECT_TRUE(holder->mRows.empty());
    // b alone, on its way back: to 0, then forward to 1 and 2.
    ClickAndSettle(*holder, 105, 55);
    // b turned back at its end when a made its second step, so the press before this one took it
    // on down to 0. This one brings it to 1, and the next to 2, where a already stands.
    ClickAndSettle(*holder, 5, 55);
    EXPECT_TRUE(holder->mRows.empty());
    ClickAndSettle(*holder, 105, 55);
    EXPECT_EQ(holder->mRows, std::vector<int32_t>{0});
    EXPECT_TRUE(holder->IsLocked());
    EXPECT_TRUE(Weight(*holder, "a").IsLocked());
    EXPECT_TRUE(Weight(*holder, "b").IsLocked());
    // All weights still stand on the index here, so a holder that did not remember its solve would
    // run row 0 a second time.
    RunFrame(*holder, 50);
    EXPECT_EQ(holder->mRows.size(), 1u) << "solved once";
}

TEST_F(ConjunctWeightTest, AnEmptyHolderSolvesAtItsFirstUpdate)
{
    // With no weights there is none off the index, so the condition holds at once and the first
    // frame runs row 0.
    auto holder = Holder("");
    RunFrame(*holder, 16);
    EXPECT_EQ(holder->mRows, std::vector<int32_t>{0});
    EXPECT_TRUE(holder->IsLocked());
}

// Each case states where the weight stands after loading and after one press, so a bad value must
// be replaced at loading and must also not disturb the stepping.
struct BadWeightCase {
    const char* name;
    std::string attributes;
    int32_t start;       // the position it stands on after loading
    int32_t afterClick;  // and after one click
    size_t coupled;
    const char* logged;  // a text of the log line, or empty for none
};

void PrintTo(const BadWeightCase& c, std::ostream* os)
{
    *os << c.name;
}

class BadWeightTest : public ConjunctWeightTest, public ::testing::WithParamInterface<BadWeightCase> {};

TEST_P(BadWeightTest, StaysInsideItsPositions)
{
    const BadWeightCase& c = GetParam();
    // The hidden object is there for the case that couples to another kind. Its id exists, but it
    // is no weight.
    auto holder = Holder("<object type='conjunct_weight' id='a' w='20' h='20' cob='1' " + c.attributes +
                             "/><object type='hidden' id='plain'/>",
                         "cor_pos='9'");
    TConjunctWeightObject& a = Weight(*holder, "a");
    EXPECT_EQ(a.GetCurrentPosition(), c.start);
    EXPECT_EQ(a.GetCoupledCount(), c.coupled);
    // Both coordinates are taken from the weight, so the press lands on it wherever the case's
    // positions have put it. A weight that stays at 0 does so although it was hit.
    ClickAndSettle(*holder, static_cast<int32_t>(a.mX) + 5, static_cast<int32_t>(a.mY) + 5);
    EXPECT_EQ(a.GetCurrentPosition(), c.afterClick);
    const std::vector<std::string> log = ReadLogLines();
    // An empty text would be found in every line, so the first test keeps the search false for the
    // cases that expect no line.
    const bool found = std::any_of(log.begin(), log.end(), [&c](const std::string& line) {
        return *c.logged && line.find(c.logged) != std::string::npos;
    });
    EXPECT_EQ(found, *c.logged != 0) << c.logged;
}

// Fewer than two positions leave nowhere to step, so the index stays 0 after the press. With two
// positions a bad cpos falls back to 0, and the press then leads to 1 as usual; a negative
// mov_time does not stop the step either.
INSTANTIATE_TEST_SUITE_P(
    Values, BadWeightTest,
    ::testing::Values(BadWeightCase{"NoPositions", "", 0, 0, 0, "0 positions"},
                      BadWeightCase{"OnePosition", "ppos='10,10'", 0, 0, 0, "1 positions"},
                      BadWeightCase{"IndexPastTheEnd", "ppos='0,0;100,0' cpos='5'", 0, 1, 0, "\"cpos\" 5"},
                      BadWeightCase{"NegativeIndex", "ppos='0,0;100,0' cpos='-1'", 0, 1, 0, "\"cpos\" -1"},
                      BadWeightCase{"NegativeStepTime", "ppos='0,0;100,0' mov_time='-1'", 0, 1, 0, "mov_time"},
                      // Couplings that name nothing, another kind or itself are left out.
                      BadWeightCase{"StrangeCouplings", "ppos='0,0;100,0' objs='ghost,plain,a'", 0, 1, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Records the row numbers in place of running them: 0 is the solve, 2 the pointer let go near its
// upper bound, 1 the effector's signal.
class TFiringBalance : public TBalanceObject {
public:
    void ApplyEventReactions(int32_t n) override { mRows.push_back(n); }
    std::vector<int32_t> mRows;
};

// Bounds in the XML are in degrees, while the arrow's angles in code are in radians.
constexpr float kRadiansPerDegree = 0.017453292f;

// Three magnets at full value, the pointer at its lower bound and two vertical pans at a quarter.
struct BalanceParts {
    // The weights of the three magnets, then that of the pointer, then the total the sum is
    // measured against.
    std::string values = "2,3,4,5,20";
    // This part, the pointer and the right pan are fields so that a case can swap one for another
    // kind or, with an empty text, leave it out.
    std::string magnet2 = "<object type='slider' id='magnet2' length='100' val='1'/>";
    std::string pointer = "<object type='limitedarrow' id='magnet4' lbound='0' ubound='180' w='10' h='10' cob='1'/>";
    std::string rightPan = "<object type='slider' id='balance_right' length='100' horiz='0' val='0.25'/>";

    // The other parts are fixed. Among them is the left pan, so a test can read it even from a
    // balance that lacks something else.
    std::string Xml() const
    {
        return "<object type='balance_object' id='scale' values='" + values +
               "'><object type='slider' id='magnet1' length='100' val='1'/>" + magnet2 +
               "<object type='slider' id='magnet3' length='100' val='1'/>" + pointer +
               "<object type='slider' id='balance_left' length='100' horiz='0' val='0.25'/>" + rightPan +
               "<object type='hidden' id='ball'/></object>";
    }
};

class BalanceTest : public THeadlessTest {
protected:
    // Parts are found and the first weighing is made in OnSceneShow, so a balance from here is
    // either ready, with its pans set, or has already logged why not.
    std::unique_ptr<TFiringBalance> Balance(const BalanceParts& parts = BalanceParts())
    {
        auto balance = LoadTree<TFiringBalance>(parts.Xml());
        balance->OnSceneShow();
        return balance;
    }
    // Needs an id that names a slider, since the cast is not checked. The same holds for Pointer
    // below, which the cases with a broken pointer do not call.
    static TSliderObject& Slider(TObject& balance, const std::string& id)
    {
        return *dynamic_cast<TSliderObject*>(balance.FindChild(id));
    }
    static TLimitedArrowObject& Pointer(TObject& balance)
    {
        return *dynamic_cast<TLimitedArrowObject*>(balance.FindChild("magnet4"));
    }
};

TEST_F(BalanceTest, ShowsTheWeightedSumOnItsPans)
{
    auto balance = Balance();
    ASSERT_TRUE(balance->IsReady());
    // 5 for the pointer at its lower bound, then 2 + 3 + 4: 14 of 20.
    EXPECT_NEAR(Slider(*balance, "balance_right").GetValue(), 0.7f, 1e-5f);
    // The left pan shows the rest, 1 - 0.7. No frame has run yet, so the first weighing sets the
    // pans at once, without a glide.
    EXPECT_NEAR(Slider(*balance, "balance_left").GetValue(), 0.3f, 1e-5f);
    EXPECT_TRUE(balance->mRows.empty()) << "14 is not half of 20";

    // The pointer half way takes 2 (2.5 cut down) and the pans glide there over half a second.
    Pointer(*balance).SetAngle(90.0f * kRadiansPerDegree);
    // The press lies far from all the parts. It is there to make the balance weigh again after the
    // pointer was turned from code.
    balance->OnMouseDown(PointerAt(900, 900));
    RunFrame(*balance, 250);
    // The new sum is 2 + 2 + 3 + 4 = 11, so the right pan goes from 0.7 to 11 / 20 = 0.55. After
    // half of the glide it is midway, at 0.625.
    EXPECT_NEAR(Slider(*balance, "balance_right").GetValue(), 0.625f, 1e-3f);
    RunFrame(*balance, 300);
    EXPECT_NEAR(Slider(*balance, "balance_right").GetValue(), 0.55f, 1e-4f);
    EXPECT_NEAR(Slider(*balance, "balance_left").GetValue(), 0.45f, 1e-4f);
}

TEST_F(BalanceTest, SolvesOnceWhenBalanced)
{
    auto balance = Balance();
    Slider(*balance, "magnet3").SetValue(0.0f);  // 5 + 2 + 3 = 10, half of 20
    balance->OnMouseUp(PointerAt(900, 900));
    // The row runs at the weighing itself, before any frame has moved the pans.
    EXPECT_EQ(balance->mRows, std::vector<int32_t>{0});
    EXPECT_TRUE(balance->IsSolved());
    // Puts the sum back to 14 and then to 10 again, so the balance passes through its solved state
    // a second time.
    Slider(*balance, "magnet3").SetValue(1.0f);
    balance->OnMouseDown(PointerAt(900, 900));
    Slider(*balance, "magnet3").SetValue(0.0f);
    balance->OnMouseDown(PointerAt(900, 900));
    // 600 ms, a little more than the half second of the glide, so the pans have arrived.
    for (int i = 0; i < 12; ++i) RunFrame(*balance, 50);
    EXPECT_EQ(balance->mRows, std::vector<int32_t>{0}) << "balanced again, no second solve";
    EXPECT_NEAR(Slider(*balance, "balance_right").GetValue(), 0.5f, 1e-4f);
}

TEST_F(BalanceTest, ArmedPointerNearItsUpperBoundRunsRowTwoOnceLetGo)
{
    auto balance = Balance();
    TLimitedArrowObject& pointer = Pointer(*balance);
    RunFrame(*balance, 16);
    EXPECT_TRUE(balance->mRows.empty()) << "not armed yet";
    balance->Activate(0, 0, 0);
    EXPECT_NEAR(pointer.GetRightAngle(), 180.0f * kRadiansPerDegree, 1e-5f);
    // Pressed on the pointer itself, inside its 10 x 10 box, to start a drag. The angle is then
    // set directly, because a drag by the mouse would make it depend on the geometry.
    ASSERT_TRUE(pointer.OnMouseDown(PointerAt(5, 5)));
    ASSERT_TRUE(pointer.IsDragging());
    pointer.SetAngle(170.0f * kRadiansPerDegree);
    RunFrame(*balance, 16);
    EXPECT_TRUE(balance->mRows.empty()) << "still held";
    pointer.OnMouseUp(PointerAt(5, 5));
    RunFrame(*balance, 16);
    // The first frame after the release runs row 2 and disarms the balance; a second one shows
    // that the row does not repeat while the pointer still stands at 170 degrees.
    RunFrame(*balance, 16);
    EXPECT_EQ(balance->mRows, std::vector<int32_t>{2});
    EXPECT_FALSE(balance->IsArmed());
    balance->OnEffectorSignal(0);
    EXPECT_EQ(balance->mRows, (std::vector<int32_t>{2, 1}));
}

struct BadBalanceCase {
    const char* name;
    BalanceParts parts;
    const char* logged;
};

void PrintTo(const BadBalanceCase& c, std::ostream* os)
{
    *os << c.name;
}

// Starts from a complete balance and lets the case spoil one part, so a refusal can come from that
// part alone. The lambdas passed in capture nothing, which is what lets them convert to a plain
// function pointer.
BalanceParts With(void (*change)(BalanceParts&))
{
    BalanceParts parts;
    change(parts);
    return parts;
}

class BadBalanceTest : public BalanceTest, public ::testing::WithParamInterface<BadBalanceCase> {};

TEST_P(BadBalanceTest, StaysStillAndSaysSoOnce)
{
    const BadBalanceCase& c = GetParam();
    auto balance = Balance(c.parts);
    EXPECT_FALSE(balance->IsReady());
    // Shown a second time on purpose: the log line must still be there just once at the end.
    balance->OnSceneShow();
    balance->Activate(0, 0, 0);
    balance->OnMouseDown(PointerAt(900, 900));
    balance->OnMouseMove(PointerAt(900, 900), nullptr);
    balance->OnMouseUp(PointerAt(900, 900));
    // Longer than the half second of a glide, so a pan that had been set moving would have left
    // its 0.25 by now.
    RunFrame(*balance, 600);
    EXPECT_TRUE(balance->mRows.empty());
    EXPECT_FLOAT_EQ(Slider(*balance, "balance_left").GetValue(), 0.25f) << "the pans are left as they are";
    EXPECT_EQ(LogLinesWith("balance_object scale"), 1);
    EXPECT_EQ(LogLinesWith(c.logged), 1) << c.logged;
}

// Four values leave out the total, and a total of 0 would be divided by when the sum is turned
// into a share. Both magnet cases spoil magnet2, though the text looked for is magnet1.
INSTANTIATE_TEST_SUITE_P(
    Parts, BadBalanceTest,
    ::testing::Values(
        BadBalanceCase{"FourValues", With([](BalanceParts& p) { p.values = "2,3,4,5"; }), "five"},
        BadBalanceCase{"NoValues", With([](BalanceParts& p) { p.values = ""; }), "five"},
        BadBalanceCase{"TotalZero", With([](BalanceParts& p) { p.values = "2,3,4,5,0"; }), "total of 0"},
        BadBalanceCase{"MissingMagnet", With([](BalanceParts& p) { p.magnet2 = ""; }), "magnet1"},
        BadBalanceCase{"MagnetOfAnotherKind",
                       With([](BalanceParts& p) { p.magnet2 = "<object type='hidden' id='magnet2'/>"; }), "magnet1"},
        BadBalanceCase{"PointerOfAnotherKind",
                       With([](BalanceParts& p) { p.pointer = "<object type='slider' id='magnet4'/>"; }), "pointer"},
        BadBalanceCase{"MissingPan", With([](BalanceParts& p) { p.rightPan = ""; }), "pan"},
        BadBalanceCase{"EqualBounds", With([](BalanceParts& p) {
                           // The pointer's share depends on where it stands between its bounds; 90
                           // - 90 leaves a range of 0 to divide by.
                           p.pointer = "<object type='limitedarrow' id='magnet4' lbound='90' ubound='90'/>";
                       }),
                       "bounds are equal"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BalanceTest, KeepsItsStateThroughASave)
{
    auto balance = Balance();
    Slider(*balance, "magnet3").SetValue(0.0f);
    balance->OnMouseDown(PointerAt(900, 900));  // solved, the pans on their way
    balance->Activate(0, 0, 0);
    // A fifth of the way through the glide, so the record holds pans between 0.7 and 0.5.
    RunFrame(*balance, 100);
    const std::vector<uint8_t> record = SaveRecord(*balance);

    auto copy = Balance();
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(copy->LoadState(in));
    EXPECT_TRUE(copy->IsSolved());
    EXPECT_TRUE(copy->IsArmed());
    // Saving the copy again must give the same bytes, which covers the fields that have no getter
    // here.
    EXPECT_EQ(SaveRecord(*copy), record);
    // The glide goes on from where it was saved, and the solve is not run again.
    for (int i = 0; i < 10; ++i) RunFrame(*copy, 50);
    // The copy began with magnet3 at full value and its right pan at 0.7, so reaching 0.5 depends
    // on what the record brought. Its pointer is at the lower bound, so being armed runs no row 2.
    EXPECT_NEAR(Slider(*copy, "balance_right").GetValue(), 0.5f, 1e-4f);
    EXPECT_TRUE(copy->mRows.empty());

    auto fresh = Balance();
    // The cut falls in the last three bytes, when most of the record has been read. The solved and
    // armed flags must still be those of the fresh balance.
    TBufferBin cut = RecordStream(record, record.size() - 3);
    EXPECT_FALSE(fresh->LoadState(cut));
    EXPECT_FALSE(fresh->IsSolved());
    EXPECT_FALSE(fresh->IsArmed());
}
}  // namespace
