// The weighing scale: a weight used on a pan moves into it from wherever it lay, the beam tilts
// towards the new balance at the pace the weights ask for, a full pan refuses more, and the scale
// is solved once, after the beam has stopped, when both pans hold its complete value.
#include <gtest/gtest.h>

#include <cmath>

#include "GameSpaceTestSupport.h"
#include "MotionTestSupport.h"
#include "app/TMyMessageManager.h"
#include "scene/TTool.h"
#include "scene/objects/TWeightPartObject.h"
#include "scene/objects/TWeightSystemObject.h"

namespace {
// Builds a small room around one scale and plays it through clicks and timed frames. Room writes
// the scene text, Build loads it and finds the scale, Put clicks a weight onto a pan, and Step
// delivers messages and advances the scale. A test needs Build first, then Put, then enough Step
// time for the beam to stop, because the tilt target is set at once while the angle follows over
// time. The tilt table skips the clicks and fills the pans directly. The tag of an object is its
// weight, so w10 and w30 together make the complete value of 40.
std::string Room(const std::string& scaleKeys = "completevalue='40'", const std::string& panKeys = "",
                 const std::string& tools = "w3,w10,w30,w70,ghost")
{
    const std::string kPanKeys = "w='40' h='20' platew='40' platey='20' maxclickstool='99' tool='" + tools + "' ";
    return "<Scene><Objects>"
           "<object type='weight_system' id='scale' x='100' y='100' " +
           scaleKeys + ">" + "<object type='weight_part' id='left' " + kPanKeys + panKeys +
           "/>"
           "<object type='weight_part' id='right' " +
           kPanKeys + panKeys +
           "/>"
           "</object>"
           "<object type='' id='shelf'>"
           "<object type='' id='w3' tag='3' w='10' h='10'/>"
           "<object type='' id='w10' tag='10' w='10' h='10'/>"
           "<object type='' id='w30' tag='30' w='10' h='10'/>"
           "<object type='' id='ghost' tag='5' w='10' h='10' v='0'/>"
           "</object>"
           "<object type='' id='w70' tag='70' w='10' h='10'/>"
           "</Objects></Scene>";
}

class WeighingScaleTest : public MotionTest {
protected:
    // Loads the scene and keeps the scale found in it. The closing frame of zero milliseconds lets
    // the scale update once without moving time on. A failed ASSERT leaves only Build, not the
    // test that called it.
    void Build(const std::string& xml = Room())
    {
        mRoom = std::make_unique<TTestScene>();
        ASSERT_TRUE(mRoom->LoadText(xml));
        mScale = dynamic_cast<TWeightSystemObject*>(mRoom->FindObject("scale"));
        ASSERT_NE(mScale, nullptr);
        mScale->LoadResources();
        Step(0);
    }
    // Messages go out before the frame, so whatever was queued earlier reaches its receiver before
    // the beam moves on.
    void Step(int milliseconds)
    {
        TMyMessageManager::Instance()->Update(0.0f);
        RunFrame(*mScale, milliseconds);
    }
    // Uses the weight of that name on the middle of the pan.
    bool Put(const std::string& weight, TWeightPartObject* pan)
    {
        // The tool is a local whose address goes into the pointer event, so it has to live through
        // the click. Its id picks the weight by name and is checked against the pan's tool list.
        TTool tool;
        tool.SetId(weight);
        tool.SetOwned(true);
        // The offsets 20 and 10 are half of the 40 by 20 pan. They are added to its current place,
        // so the click still hits after the beam has tilted.
        const bool taken = mScale->OnMouseDown(
            PointerAt(static_cast<int>(pan->GetX()) + 20, static_cast<int>(pan->GetY()) + 10, &tool));
        TMyMessageManager::Instance()->Update(0.0f);
        return taken;
    }
    using MotionTest::Degrees;
    // Reads the present angle of the beam. Declaring it would hide the base's one-argument
    // Degrees, which the tests use on the tilt target, so the using line above has to stay.
    float Degrees() { return MotionTest::Degrees(mScale->GetAngle()); }
    TWeightPartObject* Left() { return mScale->GetLeftPan(); }
    TWeightPartObject* Right() { return mScale->GetRightPan(); }

    // Owns the scene, and with it the scale and the pans. The plain mScale pointer dangles once
    // this is reset.
    std::unique_ptr<TTestScene> mRoom;
    TWeightSystemObject* mScale = nullptr;
};

TEST_F(WeighingScaleTest, PansHangLevelAtTheEndsOfTheArms)
{
    Build();
    ASSERT_NE(Left(), nullptr);
    ASSERT_NE(Right(), nullptr);
    EXPECT_NEAR(Left()->GetX(), 55, 0.01);
    EXPECT_NEAR(Left()->GetY(), 100, 0.01);
    EXPECT_EQ(Right()->GetX(), 145);
    EXPECT_EQ(Right()->GetY(), 100);
    EXPECT_FLOAT_EQ(Degrees(), 0.0f);
}

TEST_F(WeighingScaleTest, AWeightLandsOnThePlateAndTheBeamTips)
{
    Build();
    TObject* weight = mRoom->FindObject("w3");
    EXPECT_TRUE(Put("w3", Left()));
    ASSERT_EQ(Left()->GetChildren().size(), 1u);
    EXPECT_EQ(Left()->GetChildren()[0].get(), weight);
    EXPECT_EQ(mRoom->FindObject("shelf")->GetChildren().size(), 3u) << "the shelf gave it up";
    EXPECT_EQ(mRoom->mSounds, std::vector<std::string>{"drop_tool"});
    // The plate is 40 wide and the weight 10, so it sits (40 - 10) / 2 = 15 in from the left. The
    // plate line at 20 less the height of 10 puts its top 10 down.
    EXPECT_NEAR(weight->GetX(), 55 + 15, 0.01) << "centred on the plate";
    EXPECT_NEAR(weight->GetY(), 100 + 10, 0.01) << "its bottom on the plate line";
    EXPECT_FLOAT_EQ(Degrees(mScale->GetTiltTarget()), -45.0f) << "left down";
    EXPECT_FLOAT_EQ(mScale->GetTiltDuration(), 0.3f);
    Step(300);
    EXPECT_NEAR(Degrees(), -45.0f, 0.01f);
    // The left arm points the opposite way, hence the added pi: sin(135 degrees) x 45 is about
    // 31.8, so the pan hangs near 131.8. Y grows downwards, so a larger value is lower.
    EXPECT_NEAR(Left()->GetY(), 100 + std::sin(-45.0f * TWeightSystemObject::kDegrees + 3.1415927f) * 45, 0.5);
    EXPECT_FLOAT_EQ(weight->GetY(), Left()->GetY() + 10) << "the weight rides its pan";
}

// One row of the tilt table: what lies on each pan, and the angle and time expected from a level
// beam.
struct TiltCase {
    const char* name;
    std::vector<float> left;  // weights; a negative one is hidden
    std::vector<float> right;
    float degrees;
    float seconds;  // from level
};

class WeighingTiltTest : public WeighingScaleTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(WeighingTiltTest, BeamTiltsTowardsTheBalance)
{
    const TiltCase& c = GetParam();
    Build(Room("maxweightdif='45'"));
    // Puts new objects straight into the pan, which takes ownership. No click happens on this
    // path, so Rebalance has to be called by hand afterwards. The sign is only a marker for
    // visibility; the tag gets the absolute weight.
    auto add = [](TWeightPartObject* pan, const std::vector<float>& weights) {
        for (float w : weights) {
            auto* weight = new TObject();
            weight->SetTag(std::fabs(w));
            weight->SetVisible(w > 0.0f);
            pan->AddChild(weight);
        }
    };
    add(Left(), c.left);
    add(Right(), c.right);
    mScale->Rebalance();
    EXPECT_NEAR(Degrees(mScale->GetTiltTarget()), c.degrees, 0.01f);
    // A beam that is already level has no swing to time, so the duration is checked only when it
    // has to move.
    if (c.degrees != 0.0f) {
        EXPECT_NEAR(mScale->GetTiltDuration(), c.seconds, 0.001f);
    }
    // The extra millisecond makes up for the truncation: 20/45 s is 444.4 ms, cut to 444, and 445
    // gets past the end.
    Step(static_cast<int>(c.seconds * 1000.0f) + 1);
    EXPECT_NEAR(Degrees(), c.degrees, 0.01f);
}

// With both pans loaded the angle is the difference over 45, times 45 degrees: 30 - 10 = 20 gives
// 20 degrees, and 70 - 10 = 60 is held at 45. A weight facing an empty pan tips the beam fully,
// even a 3.
INSTANTIATE_TEST_SUITE_P(Weights, WeighingTiltTest,
                         ::testing::Values(TiltCase{"LeftOnly", {3}, {}, -45.0f, 0.3f},
                                           TiltCase{"RightOnly", {}, {3}, 45.0f, 0.3f},
                                           TiltCase{"DifferenceIsClamped", {10}, {70}, 45.0f, 1.0f},
                                           TiltCase{"PartOfTheWay", {10}, {30}, 20.0f, 20.0f / 45.0f},
                                           TiltCase{"EqualStaysLevel", {10}, {10}, 0.0f, 0.0f},
                                           TiltCase{"HiddenWeightDoesNotCount", {3, -5}, {3}, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeighingScaleTest, TheBeamSwingsBackPartWay)
{
    Build();
    Put("w10", Left());
    Step(300);
    EXPECT_NEAR(Degrees(), -45.0f, 0.01f);
    Put("w3", Right());
    Put("w3", Right());  // already there: it stays, the plate is laid out again
    EXPECT_EQ(Right()->GetChildren().size(), 1u);
    Step(1000);
    // The pans hold 10 and 3, so the left is heavier by 7 and the beam rests at -7 degrees, not
    // back at level.
    EXPECT_NEAR(Degrees(), -(7.0f / 45.0f) * 45.0f, 0.01f);
}

TEST_F(WeighingScaleTest, SolvesOnceAfterTheBeamStopsOnTheCompleteValue)
{
    Build();
    Put("w10", Left());
    Put("w30", Right());
    // The pans differ by 20, so the swing from level takes about 0.44 s. At 100 ms the total is
    // already 40 but the beam is still moving.
    Step(100);
    EXPECT_FALSE(mScale->GetMarkFlag()) << "the beam still swings";
    Step(1000);
    EXPECT_TRUE(mScale->GetMarkFlag());
    EXPECT_EQ(mScale->GetToolClickCount(), 0);
    Step(100);
    EXPECT_EQ(mScale->GetToolClickCount(), 0) << "solved once";
    // The marker travels in the scale's record.
    const std::vector<uint8_t> record = SaveRecord(*mScale);
    // The twin has no pans or weights to solve with, so its flag can only come from the record.
    TWeightSystemObject twin;
    twin.SetFullName(mScale->GetCachedFullName());
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(twin.LoadState(in));
    EXPECT_TRUE(twin.GetMarkFlag());
    EXPECT_EQ(twin.GetToolClickCount(), 0);
}

TEST_F(WeighingScaleTest, ACompleteValueOfZeroNeverSolves)
{
    Build(Room(""));
    Put("w10", Left());
    // A lone weight tips the beam in 0.3 s, so it has long stopped here and the missing flag is
    // not due to a swing.
    Step(1000);
    EXPECT_FALSE(mScale->GetMarkFlag());
}

TEST_F(WeighingScaleTest, AFullPanRefusesAThirdWeight)
{
    // The room sets no maxobj, so the limit of two is the pan's default.
    Build();
    Put("w3", Right());
    Put("w10", Right());
    EXPECT_FALSE(Put("w30", Right()));
    EXPECT_EQ(Right()->GetChildren().size(), 2u);
    EXPECT_EQ(Right()->GetToolClickCount(), 2) << "the counter stepped before the refusal";
    EXPECT_EQ(mRoom->FindObject("w30")->GetParent(), mRoom->FindObject("shelf"));
}

TEST_F(WeighingScaleTest, ANegativeLimitRefusesEveryWeight)
{
    Build(Room("completevalue='40'", "maxobj='-1'"));
    EXPECT_FALSE(Put("w3", Left()));
    EXPECT_TRUE(Left()->GetChildren().empty());
}

TEST_F(WeighingScaleTest, ATopLevelWeightChangesOwnerOnce)
{
    Build();
    TObject* weight = mRoom->FindObject("w70");
    const size_t before = mRoom->GetObjects().size();
    EXPECT_TRUE(Put("w70", Left()));
    EXPECT_EQ(mRoom->GetObjects().size(), before - 1) << "the scene let go of it";
    EXPECT_EQ(weight->GetParent(), Left());
    EXPECT_EQ(mRoom->FindObject("w70"), weight) << "still found, now on the pan";
    // The room goes first, then nothing: the pan alone deletes the weight (the sanitizers watch this).
    mRoom.reset();
}

TEST_F(WeighingScaleTest, AnUnknownWeightIsRefusedAndLogged)
{
    Build();
    // Renamed after loading, while the pans' tool list still names the ghost. The click therefore
    // passes the list and fails when the object is looked up.
    mRoom->FindObject("ghost")->mName = "gone";
    EXPECT_FALSE(Put("ghost", Left()));
    EXPECT_EQ(LogLinesWith("no weight \"ghost\""), 1);
    EXPECT_TRUE(Left()->GetChildren().empty());
}

// As written, a scale that does not check coordinates takes its first child as the pan: here the
// arrow, which would be handed the weight.
TEST_F(WeighingScaleTest, OnlyAPanTakesAWeightWhenTheArrowComesFirst)
{
    std::string xml = Room();
    const std::string firstPan = "<object type='weight_part' id='left'";
    // The search text must match what Room writes, character for character. If it is not found,
    // replace throws out_of_range and the test stops here.
    xml.replace(xml.find(firstPan), firstPan.size(), "<object id='arrow' w='4' h='40'/>" + firstPan);
    Build(xml);
    EXPECT_TRUE(Put("w3", Left()));
    EXPECT_EQ(Left()->GetChildren().size(), 1u);
    EXPECT_TRUE(mRoom->FindObject("arrow")->GetChildren().empty());
}

TEST_F(WeighingScaleTest, TheScaleCannotWeighItself)
{
    // The tool list names the scale itself, so the list cannot be what turns it away.
    Build(Room("completevalue='40'", "", "scale"));
    EXPECT_FALSE(Put("scale", Left()));
    EXPECT_EQ(mScale->GetParent(), nullptr);
}
}  // namespace
