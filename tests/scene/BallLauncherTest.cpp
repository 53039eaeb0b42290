// The spring launcher and the gun ball deliver their ball: the launcher's flight by steps, its kick
// off the bar, landing, ride and delivery, and its record; the gun ball's bounce, ride and delivery
// by a barrier that steps past "offBoardX". Last, every kind that misses a part it needs, as a table.
#include <gtest/gtest.h>

#include <functional>

#include "GameSpaceTestSupport.h"
#include "MotionTestSupport.h"
#include "scene/TTool.h"
#include "scene/objects/TBallShooterObject.h"
#include "scene/objects/TGunBallObject.h"
#include "scene/objects/TLabyrinthObject.h"
#include "scene/objects/TSpringedObject.h"
#include "scene/objects/TWeightSystemObject.h"

namespace {
// A spring 100 high standing on y 500; the bar far above until a test moves it.
std::string Launcher(const std::string& parts = "bar,ball,spring,handle")
{
    // The launcher names all four parts by id even when a child is left out below, so a test of a
    // missing part has a reference that finds nothing.
    std::string xml = "<object type='ball_shooter_object' id='gun' ball='ball' bar='bar' handle='handle' "
                      "spring='spring' del_pos='50' ach_px='10' ach_py='20'>";
    // The names are sought as substrings, which works because none of the four contains another.
    if (parts.find("bar") != std::string::npos) xml += "<object type='' id='bar' x='100' y='-1000' w='100' h='10'/>";
    if (parts.find("ball") != std::string::npos) xml += "<object type='' id='ball' x='140' y='0' w='10' h='10'/>";
    if (parts.find("spring") != std::string::npos)
        xml += "<object type='udflex' id='spring' name='spring' x='140' y='400'/>";
    if (parts.find("handle") != std::string::npos) xml += "<object type='springedobj' id='handle' w='10' h='10'/>";
    return xml + "</object>";
}

class BallLauncherTest : public MotionTest {
protected:
    void SetUp() override
    {
        MotionTest::SetUp();
        // The spring takes its height from this picture: 100 from y 400 puts its foot at 500, the
        // number the ball's heights are worked out from. The picture must be on disk before Build
        // calls LoadResources.
        SaveSolidPng("textures/spring.png", 10, 100, 0xFFFF0000u);
    }
    // A second call destroys the launcher built before, so a loop can start each turn afresh.
    // Parts must be fetched again after it, as Bar() does.
    void Build(const std::string& xml = Launcher())
    {
        mLauncher = Make<TBallShooterObject>(xml);
        mLauncher->LoadResources();
        mLauncher->OnSceneShow();
    }
    // The signal takes the launcher out of idle. The step at the end puts the ball at the height
    // of the new pull; without it BallY would still give the old one.
    void Ready(float pull)
    {
        mLauncher->OnEffectorSignal(0);
        mLauncher->GetHandle()->SetValue(pull);
        Step();
    }
    void Step() { RunFrame(*mLauncher, 16); }
    int BallY() { return static_cast<int>(mLauncher->GetBall()->GetY()); }
    TObject* Bar() { return mLauncher->GetBar(); }

    std::unique_ptr<TRowsRecorder<TBallShooterObject>> mLauncher;
};

TEST_F(BallLauncherTest, BallRestsOnTheSpringUntilLetGo)
{
    Build();
    ASSERT_TRUE(mLauncher->HasParts());
    Step();
    EXPECT_EQ(mLauncher->GetState(), TBallShooterObject::kIdle);
    EXPECT_EQ(BallY(), 0) << "idle until the effector's end makes it ready";
    Ready(1.0f);
    EXPECT_EQ(mLauncher->GetState(), TBallShooterObject::kReady);
    // At full pull 20 of the spring's 100 are left, so its top is at 480. The ball is 10 high and
    // sits 2 deep in it: 480 + 2 - 10 = 472.
    EXPECT_EQ(BallY(), 480 - 8) << "on the spring squeezed to a fifth";
    mLauncher->GetHandle()->SetValue(0.5f);
    Step();
    // Half a pull leaves half the height, so the top is at 450. By the same rule a pull of 1 would
    // leave nothing, yet 20 remain: the squeeze stops at a fifth.
    EXPECT_EQ(BallY(), 450 - 8);
}

TEST_F(BallLauncherTest, FullPullFliesThirtyThreeThenThirtyOne)
{
    Build();
    Ready(1.0f);
    mLauncher->OnMouseUp(PointerAt(0, 0));
    EXPECT_EQ(mLauncher->GetState(), TBallShooterObject::kFlying);
    EXPECT_TRUE(mLauncher->GetBall()->IsActivated());
    Step();
    EXPECT_EQ(BallY(), 472 - 33);
    Step();
    // Only whole units move the ball: 439 - 31 = 408, where rounding 31.94 would give 407.
    EXPECT_EQ(BallY(), 472 - 33 - 31) << "the integer part of 31.94";
}

TEST_F(BallLauncherTest, NoPullDropsBackAtOnce)
{
    Build();
    Ready(0.0f);
    mLauncher->OnMouseUp(PointerAt(0, 0));
    Step();
    Step();
    // The launcher is ready again, not idle, and the ball is back on the unsqueezed spring: its
    // top at 400, less 8.
    EXPECT_EQ(mLauncher->GetState(), TBallShooterObject::kReady);
    EXPECT_EQ(BallY(), 392);
}

TEST_F(BallLauncherTest, KicksOffTheBarUnlessNearItsEnds)
{
    // The ball spans x 140 to 150. A bar at 100 reaches to 200, so the ball meets it 40 in from
    // its left end. A bar at 140 begins right at the ball's left edge, where it lets the ball
    // pass.
    for (const int barX : {100, 140}) {
        Build();
        Ready(1.0f);
        Bar()->SetPosition(static_cast<float>(barX), 424.0f);  // its underside 5 above the first step
        mLauncher->OnMouseUp(PointerAt(0, 0));
        Step();
        if (barX == 100) {
            EXPECT_LT(mLauncher->GetSpeed(), 0.0f) << "kicked back down";
            // The bar's underside is at 424 + 10 = 434. The kick leaves the ball's top 5 above
            // that, at 429, and not at 439 where a free first step ends.
            EXPECT_EQ(BallY(), 429);
        } else {
            EXPECT_GT(mLauncher->GetSpeed(), 0.0f) << "within 14 of the bar's end it passes by";
        }
    }
}

TEST_F(BallLauncherTest, LandsRidesAndIsDelivered)
{
    Build();
    Ready(1.0f);
    mLauncher->OnMouseUp(PointerAt(0, 0));
    // The limit keeps a ball that never turns from hanging the test; the assertion after the loop
    // tells which way it ended.
    for (int i = 0; i < 100 && mLauncher->GetSpeed() >= 0.0f; ++i) Step();
    ASSERT_LT(mLauncher->GetSpeed(), 0.0f) << "past the top";
    // The ball is 10 high, so the bar's top goes 12 below its bottom: the ball must still fall to
    // reach it and does not start out inside it.
    const int barY = BallY() + 10 + 12;
    Bar()->SetPosition(100.0f, static_cast<float>(barY));
    for (int i = 0; i < 20 && mLauncher->GetState() == TBallShooterObject::kFlying; ++i) Step();
    ASSERT_EQ(mLauncher->GetState(), TBallShooterObject::kRiding);
    // The riding ball's bottom is 1 inside the bar: barY - 9 + 10 = barY + 1.
    EXPECT_EQ(BallY(), barY - 9);
    EXPECT_FALSE(mLauncher->GetBall()->IsActivated());
    Bar()->SetPosition(80.0f, static_cast<float>(barY - 5));
    Step();
    // The ball keeps the distance it landed with, 140 - 100 = 40 from the bar's left end, so a bar
    // at 80 carries it at 120.
    EXPECT_EQ(mLauncher->GetBall()->GetX(), 120) << "it rides along";
    EXPECT_EQ(BallY(), barY - 14);
    // This jumps from 80 to 40 without standing at "del_pos" 50; being past it is enough to start
    // the delivery.
    Bar()->SetPosition(40.0f, static_cast<float>(barY));
    Step();
    EXPECT_EQ(mLauncher->GetState(), TBallShooterObject::kDelivering);
    RunFor(*mLauncher, 300);
    EXPECT_EQ(mLauncher->GetBall()->GetX(), 10);
    EXPECT_EQ(BallY(), 20);
    // Comparing the whole list checks both that the row is 0 and that it ran once.
    EXPECT_EQ(mLauncher->mRows, std::vector<int32_t>{0});
    EXPECT_TRUE(mLauncher->IsLocked());
}

TEST_F(BallLauncherTest, FlightRoundTripsAndASpoiltRecordIsRefused)
{
    Build();
    Ready(1.0f);
    mLauncher->OnMouseUp(PointerAt(0, 0));
    // After one step the speed is no longer the one at launch, so the twin can match it only by
    // reading it from the record.
    Step();
    const std::vector<uint8_t> record = SaveRecord(*mLauncher);
    // The twin gets neither resources nor a show: the record has to load into a tree that has only
    // been read.
    auto twin = Make<TBallShooterObject>(Launcher());
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(twin->LoadState(in));
    EXPECT_EQ(in.GetBytesLeft(), 0u);
    EXPECT_EQ(twin->GetState(), TBallShooterObject::kFlying);
    EXPECT_FLOAT_EQ(twin->GetSpeed(), mLauncher->GetSpeed());
    auto cut = Make<TBallShooterObject>(Launcher());
    TBufferBin shortIn = RecordStream(record, record.size() - 3);
    EXPECT_FALSE(cut->LoadState(shortIn));
    // A refused record leaves the state of a new launcher, though the saved one was flying.
    EXPECT_EQ(cut->GetState(), TBallShooterObject::kIdle);
}

// ---- The gun ball.

class GunBallTest : public MotionTest {
protected:
    // The argument is the plank's place as attributes. The default keeps it at x 200, clear of the
    // ball's path at x 0 to 10, so the flight is undisturbed.
    void Build(const std::string& barrier = "x='200' y='30'")
    {
        mRoom = std::make_unique<TTestScene>();
        ASSERT_TRUE(mRoom->LoadText(
            "<Scene><Objects><object type='' id='plank' w='60' h='10' " + barrier +
            "/>"
            "<object type='gun_ball' id='shot' x='0' y='100' w='10' h='10' endX='0' endY='0' barrier='plank' "
            "offBoardX='300' deliveredX='500' deliveredY='50'/></Objects></Scene>"));
        mBall = dynamic_cast<TGunBallObject*>(mRoom->FindObject("shot"));
        ASSERT_NE(mBall, nullptr);
        mPlank = mRoom->FindObject("plank");
    }
    void Step() { RunFrame(*mBall, 16); }
    // 400 steps of 16 ms are 6.4 seconds. Running out of them is silent, so the caller has to
    // check the ball afterwards.
    void StepUntil(int state, int limit = 400)
    {
        for (int i = 0; i < limit && mBall->GetState() != state; ++i) Step();
    }

    std::unique_ptr<TTestScene> mRoom;
    // This and mPlank point into the scene that mRoom holds, so they are good only until the next
    // Build replaces it.
    TGunBallObject* mBall = nullptr;
    TObject* mPlank = nullptr;
};

TEST_F(GunBallTest, FliesOutPausesAndComesBack)
{
    Build();
    EXPECT_EQ(mBall->GetBarrier(), mPlank);
    mBall->ActivateNow();
    EXPECT_EQ(mBall->GetState(), TGunBallObject::kFlyingOut);
    // 600 ms is half the way out, from 100 to 50; the whole way to "endY" takes 1200.
    RunFrame(*mBall, 600);
    EXPECT_EQ(mBall->GetY(), 50);
    mBall->ActivateNow();
    RunFrame(*mBall, 600);
    EXPECT_EQ(mBall->GetY(), 0) << "a second activation in flight changes nothing";
    EXPECT_EQ(mBall->GetState(), TGunBallObject::kPausing);
    StepUntil(TGunBallObject::kIdle);
    EXPECT_EQ(mBall->GetY(), 100);
}

TEST_F(GunBallTest, TheBarriersUndersideSendsItBack)
{
    Build("x='-20' y='30'");
    mBall->ActivateNow();
    StepUntil(TGunBallObject::kFlyingBack);
    // The plank covers x -20 to 40, over the ball, and its underside is at 30 + 10 = 40. The ball
    // climbs about 1.3 a step, so it need not turn at exactly 40.
    EXPECT_NEAR(mBall->GetY(), 40, 7);
    StepUntil(TGunBallObject::kIdle);
    EXPECT_EQ(mBall->GetY(), 100);
}

// Delivered once the barrier reaches or passes "offBoardX": waiting for it to stand there exactly
// would leave a ball on a barrier that steps over that x riding for ever, the puzzle unsolvable.
TEST_F(GunBallTest, ABarrierSteppingPastOffBoardDeliversTheBall)
{
    Build();
    mBall->ActivateNow();
    StepUntil(TGunBallObject::kFlyingBack);
    Step();
    // The barrier comes under the falling ball, its top 3 above the ball's bottom.
    mPlank->SetPosition(-20.0f, mBall->GetY() + 10 - 3);
    // One step turns the overlap of 3 into a landing: the ball is lifted until its bottom meets
    // the plank's top.
    Step();
    ASSERT_EQ(mBall->GetState(), TGunBallObject::kRiding);
    EXPECT_EQ(mBall->GetY() + 10, mPlank->GetY()) << "standing on it";
    // Steps of 7 from -20 never meet 300 exactly.
    for (int i = 0; i < 60 && mBall->GetState() == TGunBallObject::kRiding; ++i) {
        // The 45th move brings the plank to 295 and the 46th to 302, so the limit of 60 leaves
        // room to spare.
        mPlank->SetPosition(mPlank->GetX() + 7, mPlank->GetY());
        Step();
    }
    ASSERT_EQ(mBall->GetState(), TGunBallObject::kDelivering);
    // The plank is held while the ball travels and let go once the ball is done, as the last check
    // shows.
    EXPECT_TRUE(mPlank->IsLocked());
    RunFrame(*mBall, 500);
    EXPECT_EQ(mBall->GetState(), TGunBallObject::kDone);
    EXPECT_EQ(mBall->GetX(), 500);
    EXPECT_EQ(mBall->GetY(), 50);
    EXPECT_FALSE(mBall->IsVisible());
    EXPECT_FALSE(mPlank->IsLocked());
}

// ---- Kinds that miss a part they need stay still, say so once, and touch nothing.

struct MissingCase {
    const char* name;
    std::function<void(MotionTest&)> run;
    const char* log;
};

// The base is the launcher's fixture for its SetUp, which saves the spring picture that the
// launcher cases load.
class MissingPartsTest : public BallLauncherTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingPartsTest, StaysInertAndSaysSo)
{
    GetParam().run(*this);
    // The cases run several frames or clicks, so a message repeated for each of them would fail
    // here.
    EXPECT_EQ(LogLinesWith(GetParam().log), 1);
}

// Goes through all that makes a whole launcher fly: the signal, a full pull, a step, then press
// and release. What keeps the ball down is therefore the part left out.
std::unique_ptr<TBallShooterObject> LauncherWithout(const std::string& parts)
{
    auto launcher = LoadTree<TBallShooterObject>(Launcher(parts));
    launcher->LoadResources();
    launcher->OnSceneShow();
    launcher->OnEffectorSignal(0);
    // The handle may itself be the part left out, and then there is nothing to pull.
    if (launcher->GetHandle()) launcher->GetHandle()->SetValue(1.0f);
    RunFrame(*launcher, 16);
    launcher->OnMouseDown(PointerAt(0, 0));
    launcher->OnMouseUp(PointerAt(0, 0));
    RunFrame(*launcher, 16);
    EXPECT_FALSE(launcher->HasParts());
    // The signal is taken even without the part, hence ready and not idle.
    EXPECT_EQ(launcher->GetState(), TBallShooterObject::kReady) << "it never flies";
    return launcher;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MissingPartsTest,
    ::testing::Values(
        MissingCase{"MazeBall",
                    [](MotionTest&) {
                        // The maze is one row of three cells 10 wide. The start is column 2 and
                        // the click at x 5 falls in column 0, so it asks for a move that must not
                        // begin.
                        auto maze = LoadTree<TLabyrinthObject>(
                            "<object type='labyrinth_object' rows='1' cols='3' ballobj='ball'>"
                            "<rect width='10' height='10'/><map_desc start_i='0' start_j='2'/></object>");
                        maze->LoadResources();
                        maze->OnSceneShow();
                        maze->OnMouseDown(PointerAt(5, 5));
                        RunFrame(*maze, 500);
                        EXPECT_FALSE(maze->IsBallMoving());
                        EXPECT_EQ(maze->GetCurrentColumn(), 2);
                    },
                    "has no ball child"},
        MissingCase{"LauncherBall", [](MotionTest&) { LauncherWithout("bar,spring,handle"); }, "lacks a part"},
        MissingCase{"LauncherSpring", [](MotionTest&) { LauncherWithout("bar,ball,handle"); }, "lacks a part"},
        MissingCase{"LauncherBar", [](MotionTest&) { LauncherWithout("ball,spring,handle"); }, "lacks a part"},
        MissingCase{"LauncherHandle", [](MotionTest&) { LauncherWithout("bar,ball,spring"); }, "lacks a part"},
        MissingCase{"ScalePans",
                    [](MotionTest&) {
                        TTestScene room;
                        room.LoadText("<Scene><Objects><object type='weight_system' id='scale' completevalue='3'>"
                                      "<object type='weight_part' id='left' w='10' h='10' tool='w'/></object>"
                                      "<object type='' id='w' tag='3'/></Objects></Scene>");
                        auto* scale = dynamic_cast<TWeightSystemObject*>(room.FindObject("scale"));
                        ASSERT_NE(scale, nullptr);
                        scale->LoadResources();
                        RunFrame(*scale, 16);
                        // The tool is owned, has the id the left pan asks for and is clicked
                        // inside that pan, which leaves the missing pan as the reason for the
                        // refusal.
                        TTool tool;
                        tool.SetId("w");
                        tool.SetOwned(true);
                        EXPECT_FALSE(scale->OnMouseDown(PointerAt(5, 5, &tool)));
                        RunFrame(*scale, 1000);
                        EXPECT_EQ(room.FindObject("w")->GetParent(), nullptr) << "the weight stays put";
                        EXPECT_FALSE(scale->GetMarkFlag());
                    },
                    "needs the pans"},
        MissingCase{"GunBallBarrier",
                    [](MotionTest&) {
                        TTestScene room;
                        room.LoadText("<Scene><Objects><object type='gun_ball' id='shot' y='100' barrier='nothing'/>"
                                      "</Objects></Scene>");
                        auto* ball = dynamic_cast<TGunBallObject*>(room.FindObject("shot"));
                        ASSERT_NE(ball, nullptr);
                        ball->ActivateNow();
                        // 200 frames of 16 ms are 3.2 seconds, enough for the way out, the pause
                        // and the way back.
                        for (int i = 0; i < 200; ++i) RunFrame(*ball, 16);
                        EXPECT_EQ(ball->GetState(), TGunBallObject::kIdle) << "out and back only";
                        EXPECT_EQ(ball->GetY(), 100);
                    },
                    "has no barrier"}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
