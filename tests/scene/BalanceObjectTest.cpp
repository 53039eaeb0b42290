// Coupled weights: each click steps a weight to and fro along its positions and takes its coupled
// weights with it; the holder solves once all stand on its index. Bad positions, indexes and
// couplings from the file leave the weight still rather than stepping out of its list.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "FrameTestSupport.h"
#include "SceneTestSupport.h"
#include "THeadlessTest.h"
#include "scene/objects/TConjunctWeightObject.h"
#include "scene/objects/TConjunctWeightParentObject.h"

namespace {
// Finds objects in one tree the test hands it, as a room finds them in its own.
class TTreeScene : public TRecordingScene {
public:
    TObject* FindObject(const std::string& name) override
    {
        if (!mTree) return nullptr;
        return mTree->mName == name ? mTree : mTree->FindChild(name);
    }
    TObject* mTree = nullptr;
};

class TFiringParent : public TConjunctWeightParentObject {
public:
    void ApplyEventReactions(int32_t n) override { mRows.push_back(n); }
    std::vector<int32_t> mRows;
};

const char* const kThreeSteps = "ppos='0,0;100,0;200,0' w='20' h='20' cob='1'";

class ConjunctWeightTest : public THeadlessTest {
protected:
    std::unique_ptr<TFiringParent> Holder(const std::string& weights, const std::string& attributes = "")
    {
        auto holder = LoadTree<TFiringParent>(
            "<object type='conjunct_weightp' id='holder' " + attributes + ">" + weights + "</object>", &mScene);
        mScene.mTree = holder.get();
        for (const auto& child : holder->GetChildren()) child->OnSceneShow();
        return holder;
    }
    static TConjunctWeightObject& Weight(TObject& holder, const std::string& id)
    {
        return *dynamic_cast<TConjunctWeightObject*>(holder.FindChild(id));
    }
    // A press on the point, handed to the holder as the scene would, and the move played out.
    static void ClickAndSettle(TObject& holder, int32_t x, int32_t y)
    {
        holder.OnMouseDown(PointerAt(x, y));
        for (int i = 0; i < 10; ++i) RunFrame(holder, 50);
    }

    TTreeScene mScene;
};

TEST_F(ConjunctWeightTest, StepsToAndFroAlongItsPositions)
{
    auto holder = Holder(std::string("<object type='conjunct_weight' id='a' ") + kThreeSteps + "/>", "cor_pos='9'");
    TConjunctWeightObject& a = Weight(*holder, "a");
    std::vector<int32_t> visited;
    for (int click = 0; click < 6; ++click) {
        ClickAndSettle(*holder, static_cast<int32_t>(a.mX) + 5, 5);
        visited.push_back(a.GetCurrentPosition());
    }
    EXPECT_EQ(visited, (std::vector<int32_t>{1, 2, 1, 0, 1, 2}));
    EXPECT_FLOAT_EQ(a.mX, 200.0f);
}

TEST_F(ConjunctWeightTest, MovesOverItsStepTimeAndIsNoTargetMeanwhile)
{
    auto holder = Holder(std::string("<object type='conjunct_weight' id='a' mov_time='0.4' ") + kThreeSteps + "/>",
                         "cor_pos='9'");
    TConjunctWeightObject& a = Weight(*holder, "a");
    holder->OnMouseDown(PointerAt(5, 5));
    EXPECT_EQ(a.GetCurrentPosition(), 1) << "the index moves on when the step starts";
    RunFrame(*holder, 200);
    EXPECT_NEAR(a.mX, 50.0f, 0.5f);
    EXPECT_FALSE(a.HitTest(static_cast<int32_t>(a.mX) + 5, 5));
    holder->OnMouseDown(PointerAt(static_cast<int32_t>(a.mX) + 5, 5));
    RunFrame(*holder, 200);
    EXPECT_FLOAT_EQ(a.mX, 100.0f);
    EXPECT_EQ(a.GetCurrentPosition(), 1) << "the press on the moving weight did nothing";
}

TEST_F(ConjunctWeightTest, TakesItsCoupledWeightsAStepUnlessTheyAreMoving)
{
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
    ASSERT_TRUE(holder->RemoveChild(b));
    delete b;
    ClickAndSettle(*holder, 5, 5);
    EXPECT_EQ(Weight(*holder, "a").GetCurrentPosition(), 1);
}

TEST_F(ConjunctWeightTest, TheHolderSolvesOnceAllStandOnItsIndexAndLocksThem)
{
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
    ClickAndSettle(*holder, 5, 55);
    EXPECT_TRUE(holder->mRows.empty());
    ClickAndSettle(*holder, 105, 55);
    EXPECT_EQ(holder->mRows, std::vector<int32_t>{0});
    EXPECT_TRUE(holder->IsLocked());
    EXPECT_TRUE(Weight(*holder, "a").IsLocked());
    EXPECT_TRUE(Weight(*holder, "b").IsLocked());
    RunFrame(*holder, 50);
    EXPECT_EQ(holder->mRows.size(), 1u) << "solved once";
}

TEST_F(ConjunctWeightTest, AnEmptyHolderSolvesAtItsFirstUpdate)
{
    auto holder = Holder("");
    RunFrame(*holder, 16);
    EXPECT_EQ(holder->mRows, std::vector<int32_t>{0});
    EXPECT_TRUE(holder->IsLocked());
}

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
    auto holder = Holder("<object type='conjunct_weight' id='a' w='20' h='20' cob='1' " + c.attributes +
                             "/><object type='hidden' id='plain'/>",
                         "cor_pos='9'");
    TConjunctWeightObject& a = Weight(*holder, "a");
    EXPECT_EQ(a.GetCurrentPosition(), c.start);
    EXPECT_EQ(a.GetCoupledCount(), c.coupled);
    ClickAndSettle(*holder, static_cast<int32_t>(a.mX) + 5, static_cast<int32_t>(a.mY) + 5);
    EXPECT_EQ(a.GetCurrentPosition(), c.afterClick);
    const std::vector<std::string> log = ReadLogLines();
    const bool found = std::any_of(log.begin(), log.end(), [&c](const std::string& line) {
        return *c.logged && line.find(c.logged) != std::string::npos;
    });
    EXPECT_EQ(found, *c.logged != 0) << c.logged;
}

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
}  // namespace
