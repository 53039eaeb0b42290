// The shake: the points of a pass round the object's place, passes that always end back there
// whatever the object's draw type, angle or scale, and the stop that brings it home.
#include "scene/TShakeEffector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "EffectorTestSupport.h"

namespace {
constexpr float kStep = 1.0f / 64.0f;
constexpr float kPi = 3.1415927f;
constexpr unsigned kSeed = 99;

std::unique_ptr<TEffector> Shake(const std::string& extra = "")
{
    return LoadEffectorXml("<effector type='shake' name='quake' " + extra + "/>");
}

TShakeEffector& AsShake(TEffector& effector)
{
    return dynamic_cast<TShakeEffector&>(effector);
}

float DistanceFrom(const DrawObject& object, float x, float y)
{
    return std::hypot(object.mX - x, object.mY - y);
}

// A shake loaded as a scene loads it, bound to an object standing at (x, y), the random draws seeded.
struct Shaken {
    Shaken(float x, float y)
    {
        srand(kSeed);
        object.SetPosition(x, y);
        effector->SetTarget(&object);
    }
    std::unique_ptr<TEffector> effector = Shake();
    TSignalObject object;
};

TEST(ShakeEffectorTest, APassGoesRoundHomeThroughFourPointsAndBack)
{
    Shaken shaken(200.0f, 100.0f);
    TEffector* effector = shaken.effector.get();
    effector->Apply(kStep);
    const std::vector<LineMoverWaypoint_t>& legs = AsShake(*effector).GetMover().mWaypoints;
    ASSERT_EQ(legs.size(), 5u);
    EXPECT_FLOAT_EQ(legs[0].mStartX, 200.0f);
    EXPECT_FLOAT_EQ(legs[0].mStartY, 100.0f);
    EXPECT_FLOAT_EQ(legs[0].mEndX, 210.0f) << "the first point lies 10 to the right";
    EXPECT_FLOAT_EQ(legs[0].mEndY, 100.0f);
    EXPECT_FLOAT_EQ(legs[4].mEndX, 200.0f) << "the last leg ends at home";
    EXPECT_FLOAT_EQ(legs[4].mEndY, 100.0f);
    // On screen (y down) the four points lie towards 0, 270, 120 and 225 degrees.
    const float directions[] = {0.0f, 270.0f, 120.0f, 225.0f};
    for (size_t k = 0; k < legs.size(); ++k) {
        SCOPED_TRACE("leg " + std::to_string(k));
        EXPECT_GE(legs[k].mDuration, 0.2f);
        EXPECT_LT(legs[k].mDuration, 0.3f);
        EXPECT_EQ(legs[k].mPause, 0.0f);
        if (k > 0) {
            EXPECT_EQ(legs[k].mStartX, legs[k - 1].mEndX) << "the legs join";
            EXPECT_EQ(legs[k].mStartY, legs[k - 1].mEndY);
        }
        if (k == 4) continue;
        const float dx = legs[k].mEndX - 200.0f, dy = legs[k].mEndY - 100.0f;
        const float radius = std::hypot(dx, dy);
        EXPECT_GE(radius, 8.5f) << "10 to 15 away, less what the whole units cut";
        EXPECT_LE(radius, 15.0f);
        float degrees = std::atan2(dy, dx) * 180.0f / kPi;
        if (degrees < 0.0f) degrees += 360.0f;
        EXPECT_NEAR(degrees, directions[k], 8.0f);
    }
}

struct RestCase {
    const char* name;
    int drawType;
    float angle;
    float scale;
};

// The shake moves the object's own position, not its draw origin put back by half its size: that
// way an object drawn from its corner would creep half its size right and down with every pass.
// It also keeps its home when started again mid-pass: the written steps would take the point it
// has reached as the new home, and the object would wander off with every start. And started at
// load, before it has an object, it waits for one rather than shaking round (0, 0).
class ShakeRestTest : public ::testing::TestWithParam<RestCase> {};

TEST_P(ShakeRestTest, EveryPassEndsAtHomeAndStopBringsItBack)
{
    const RestCase& c = GetParam();
    srand(kSeed);
    TSignalObject object;
    object.mWidth = 100.0f;
    object.mHeight = 40.0f;
    object.SetDrawType(c.drawType);
    object.mAngle = c.angle;
    object.SetScale(c.scale);
    object.SetPosition(300.5f, 200.25f);
    auto* child = new TSignalObject();
    child->SetPosition(310.0f, 220.0f);
    object.AddChild(child);
    std::unique_ptr<TEffector> effector = Shake();  // "play" starts it at load, before it has an object
    effector->SetTarget(&object);

    int atHome = 0;
    float furthest = 0.0f;
    for (int step = 1; step <= 12 * 64; ++step) {
        if (step % 100 == 0) effector->Start();  // again, mid-pass: it keeps its home
        effector->Apply(kStep);
        furthest = std::max(furthest, DistanceFrom(object, 300.5f, 200.25f));
        atHome += object.mX == 300.5f && object.mY == 200.25f;
        ASSERT_NEAR(child->mX - object.mX, 9.5f, 0.01f) << "the child moves along, step " << step;
    }
    EXPECT_GE(atHome, 8) << "every pass of 1 to 1.5 seconds ends exactly where the object stood";
    EXPECT_GT(furthest, 9.0f) << "it did shake";
    EXPECT_LE(furthest, 16.0f);
    EXPECT_FLOAT_EQ(AsShake(*effector).GetHomeX(), 300.5f) << "home never moved";

    effector->Stop();
    for (int step = 1; step <= 14; ++step) effector->Apply(kStep);  // 0.2 seconds and a step
    EXPECT_FLOAT_EQ(object.mX, 300.5f);
    EXPECT_FLOAT_EQ(object.mY, 200.25f);
    for (int step = 1; step <= 2 * 64; ++step) effector->Apply(kStep);
    EXPECT_FLOAT_EQ(object.mX, 300.5f) << "and stays there";
    EXPECT_FLOAT_EQ(object.mY, 200.25f);
    EXPECT_NEAR(child->mX, 310.0f, 0.01f);
    EXPECT_NEAR(child->mY, 220.0f, 0.01f);
    EXPECT_FALSE(AsShake(*effector).IsShaking());
}

INSTANTIATE_TEST_SUITE_P(Cases, ShakeRestTest,
                         ::testing::Values(RestCase{"from_its_corner", 0, 0.0f, 1.0f},
                                           RestCase{"centred", 1, 0.0f, 1.0f},
                                           RestCase{"from_its_bottom_right", 2, 0.0f, 1.0f},
                                           RestCase{"turned", 0, 0.5f, 1.0f},
                                           RestCase{"centred_and_doubled", 1, 0.0f, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShakeEffectorTest, AStopBeforeAnyShakeLeavesTheObjectAlone)
{
    std::unique_ptr<TEffector> effector = Shake("play='false'");
    TSignalObject object;
    object.SetPosition(50.0f, 60.0f);
    effector->SetTarget(&object);
    effector->Stop();
    for (int step = 0; step < 64; ++step) effector->Apply(kStep);
    EXPECT_FLOAT_EQ(object.mX, 50.0f);
    EXPECT_FLOAT_EQ(object.mY, 60.0f);

    object.SetPosition(80.0f, 90.0f);
    effector->Start();
    effector->Apply(kStep);
    EXPECT_TRUE(AsShake(*effector).IsShaking());
    EXPECT_FLOAT_EQ(AsShake(*effector).GetHomeX(), 80.0f) << "a new shake takes the place the object has now";
    EXPECT_LE(DistanceFrom(object, 80.0f, 90.0f), 15.0f);
}

// The written steps would take the point on the way home as the new home and leave the object there.
TEST(ShakeEffectorTest, AShakeStartedOnItsWayHomeKeepsItsHome)
{
    Shaken shaken(120.0f, 80.0f);
    TEffector* effector = shaken.effector.get();
    const TSignalObject& object = shaken.object;
    for (int step = 0; step < 12; ++step) effector->Apply(kStep);
    effector->Stop();
    effector->Apply(kStep);
    ASSERT_TRUE(AsShake(*effector).IsReturning());
    ASSERT_GT(DistanceFrom(object, 120.0f, 80.0f), 1.0f) << "still away from home";
    effector->Start();
    EXPECT_TRUE(AsShake(*effector).IsShaking());
    EXPECT_FLOAT_EQ(AsShake(*effector).GetHomeX(), 120.0f);
    EXPECT_FLOAT_EQ(AsShake(*effector).GetHomeY(), 80.0f);
    for (int step = 0; step < 64; ++step) effector->Apply(kStep);
    effector->Stop();
    for (int step = 0; step < 14; ++step) effector->Apply(kStep);
    EXPECT_FLOAT_EQ(object.mX, 120.0f);
    EXPECT_FLOAT_EQ(object.mY, 80.0f);
}

// The written clone copies the points round the other object, and this one would be thrown there.
TEST(ShakeEffectorTest, ACloneShakesItsOwnObjectRoundItsOwnPlace)
{
    srand(kSeed);
    std::unique_ptr<TEffector> effector = Shake();
    TSignalObject first, second;
    first.SetPosition(10.0f, 10.0f);
    second.SetPosition(500.0f, 400.0f);
    effector->SetTarget(&first);
    for (int step = 0; step < 20; ++step) effector->Apply(kStep);
    std::unique_ptr<TEffector> clone(effector->Clone());
    clone->SetTarget(&second);
    for (int step = 0; step < 64; ++step) {
        clone->Apply(kStep);
        ASSERT_LE(DistanceFrom(second, 500.0f, 400.0f), 16.0f) << "step " << step;
    }
    clone->Stop();
    for (int step = 0; step < 20; ++step) clone->Apply(kStep);
    EXPECT_FLOAT_EQ(second.mX, 500.0f);
    EXPECT_FLOAT_EQ(second.mY, 400.0f);
    EXPECT_LE(DistanceFrom(first, 10.0f, 10.0f), 16.0f) << "the original was left where it shook";
}
}  // namespace
