// The case lock and its wheels: a wheel rolls its strip a frame a click and runs back from the last
// frame; the lock fires when the wheels stop on its combination and again a delay later; wheels are
// drawn through their window, saved and read back.
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "MotionTestSupport.h"
#include "scene/objects/TCaseLockObject.h"
#include "scene/objects/TSlideImageRotator.h"

namespace {
// A wheel of 10 frames 40 high, 20 wide, with its press area over its window.
std::string Wheel(const std::string& id, int x, const std::string& extra = "")
{
    // The wheel's x is used twice, for the object and for its strip, so the two move together.
    // Each frame is as high as the window, so frame i has its window top at 40 * i, and with
    // rtime='0.2' a roll by one frame covers 40 pixels in 200 ms. The extra attributes come last
    // inside the opening tag.
    return "<object type='slide_rotator' id='" + id + "' x='" + std::to_string(x) +
           "' y='0' w='20' h='40' cob='1' num_of_images='10' vis_rect='0.0.20.40' rtime='0.2' " + extra +
           "><img image='strip' x='" + std::to_string(x) + "' y='0'/></object>";
}

class CaseLockTest : public MotionTest {
protected:
    std::unique_ptr<TRowsRecorder<TSlideImageRotator>> MakeWheel(const std::string& extra = "")
    {
        // The wheel stands at the left edge, so a press at (5, 5) hits it.
        return Make<TSlideImageRotator>(Wheel("wheel", 0, extra));
    }
    std::unique_ptr<TRowsRecorder<TCaseLockObject>> MakeLock(const std::string& attributes, int wheels = 3)
    {
        std::string xml = "<object type='case_lock' id='lock' " + attributes + ">";
        // The wheels stand 30 apart and are 20 wide, which leaves a gap of 10 between them. They
        // are added in order, so child i is the wheel for entry i of the combination.
        for (int i = 0; i < wheels; ++i) xml += Wheel("w" + std::to_string(i), 30 * i);
        return Make<TCaseLockObject>(xml + "</object>");
    }
    static TSlideImageRotator& WheelOf(TObject& lock, size_t i)
    {
        // An unchecked cast: it holds because the locks in these tests have nothing but wheels as
        // children.
        return static_cast<TSlideImageRotator&>(*lock.GetChildren()[i]);
    }
    // Presses the wheel count times, letting each roll finish (the run back takes 0.67 s).
    static void Turn(TObject& lock, int wheel, int count)
    {
        for (int i = 0; i < count; ++i) {
            // Five pixels into the wheel; wheel 2 is pressed at x = 65.
            lock.OnMouseDown(PointerAt(30 * wheel + 5, 5));
            // A roll of one frame needs 200 ms and the run back 10 * 0.2 / 3 = 0.67 s, so 750 ms
            // is enough for either. A shorter wait would let the next press fall into a running
            // roll, where it starts nothing.
            RunFor(lock, 750);
        }
    }
};

TEST_F(CaseLockTest, WheelRollsOnAFrameAClick)
{
    auto wheel = MakeWheel("cur_image='2'");
    // Frame 2 times 40 pixels.
    EXPECT_EQ(wheel->GetWindowTop(), 80);
    EXPECT_TRUE(wheel->OnMouseDown(PointerAt(5, 5)));
    EXPECT_TRUE(wheel->IsRolling());
    EXPECT_EQ(wheel->GetCurrentFrame(), 3) << "the frame is the new one from the start of the roll";
    // Half of the 200 ms roll has moved the window half a frame, from 80 to 100.
    RunFrame(*wheel, 100);
    EXPECT_EQ(wheel->GetWindowTop(), 100);
    EXPECT_FALSE(wheel->Roll()) << "no second roll while one runs";
    EXPECT_TRUE(wheel->OnMouseDown(PointerAt(5, 5))) << "a press during a roll is taken";
    RunFrame(*wheel, 100);
    // The two refused attempts have not lengthened or restarted the roll: it ends on time at 3 *
    // 40 = 120.
    EXPECT_EQ(wheel->GetWindowTop(), 120);
    EXPECT_EQ(wheel->GetCurrentFrame(), 3) << "and starts nothing";
    EXPECT_FALSE(wheel->IsRolling());
    // The wheel covers x from 0 to 19, so 25 is outside, and the press is left for others.
    EXPECT_FALSE(wheel->OnMouseDown(PointerAt(25, 5))) << "beside the wheel";
}

TEST_F(CaseLockTest, LastFrameRunsBackToTheFirstAtThreeTimesTheSpeed)
{
    auto wheel = Make<TSlideImageRotator>("<object type='slide_rotator' num_of_images='10' vis_rect='0.0.20.40' "
                                          "rtime='0.15' cur_image='9'/>");
    EXPECT_EQ(wheel->GetWindowTop(), 360);
    // Called directly, as this wheel is given no press area. The roll must be accepted, or the
    // positions below would say nothing.
    ASSERT_TRUE(wheel->Roll());
    EXPECT_EQ(wheel->GetCurrentFrame(), 0);
    // 10 frames x 0.15 s / 3 = 0.5 s from 360 to 0.
    RunFrame(*wheel, 250);
    // Halfway through the 0.5 s the window stands halfway up the strip, and the current frame has
    // been 0 since the roll began.
    EXPECT_EQ(wheel->GetWindowTop(), 180);
    EXPECT_TRUE(wheel->IsRolling());
    RunFrame(*wheel, 250);
    EXPECT_EQ(wheel->GetWindowTop(), 0);
    EXPECT_FALSE(wheel->IsRolling());
}

TEST_F(CaseLockTest, WheelShowsItsFrameThroughTheWindow)
{
    // Frame i of the strip is red 20 x i.
    SavePng("strip.png", 20, 400, [](int, int y) { return 0xFF000000u | static_cast<uint32_t>(20 * (y / 40)) << 16; });
    auto wheel = MakeWheel("cur_image='3'");
    wheel->LoadResources();
    // Clears to blue before each draw, so a pixel the wheel does not cover reads blue 255. The
    // frames hold no blue, and their shade of red tells which one is in the window.
    auto shown = [&] {
        ClearScreen(0x0000FF);
        wheel->Draw(1.0f);
        return ReadPixel(10, 20);
    };
    EXPECT_EQ(Red(shown()), 60);
    // This pixel and the next are read from the screen left by the last call of shown, so they
    // must come before anything else is drawn.
    EXPECT_EQ(Blue(ReadPixel(25, 20)), 255) << "nothing beside the window";
    EXPECT_EQ(Blue(ReadPixel(10, 45)), 255) << "nor below it";
    wheel->Roll();
    // Longer than the 200 ms roll, so the window rests exactly on frame 4, red 20 * 4 = 80.
    RunFrame(*wheel, 250);
    EXPECT_EQ(Red(shown()), 80);
}

TEST_F(CaseLockTest, OpensWhenTheLastWheelStopsOnTheCombination)
{
    auto lock = MakeLock("combination='3,1,4'");
    // The wheels are set out of order to show that the lock looks at where they stand, not at the
    // order of turning. Wheel 0 gets two of its three clicks, which leaves the lock one short.
    Turn(*lock, 1, 1);
    Turn(*lock, 2, 4);
    Turn(*lock, 0, 2);
    EXPECT_TRUE(lock->mRows.empty());
    // The last click is made by hand and not through Turn, so that the moments during the roll can
    // be seen. The wheel already reports frame 3 here, so the lock must wait for the end of the
    // roll and not just compare frames.
    lock->OnMouseDown(PointerAt(5, 5));
    RunFrame(*lock, 100);
    EXPECT_TRUE(lock->mRows.empty()) << "not while the last wheel still rolls";
    RunFrame(*lock, 100);
    EXPECT_EQ(lock->mRows, std::vector<int32_t>{0});
    // The lock has no delay attribute, and row 1 comes a full second after row 0: nothing yet at
    // 500 ms, and the row at 1000 ms.
    RunFrame(*lock, 500);
    EXPECT_EQ(lock->mRows, std::vector<int32_t>{0}) << "row 1 waits for the delay";
    RunFrame(*lock, 500);
    EXPECT_EQ(lock->mRows, (std::vector<int32_t>{0, 1}));
    RunFrame(*lock, 2000);
    EXPECT_EQ(lock->mRows.size(), 2u) << "row 1 runs once";
}

TEST_F(CaseLockTest, FiresAgainWhenAWheelIsRolledAwayAndBack)
{
    auto lock = MakeLock("combination='1' delay='0'", 1);
    Turn(*lock, 0, 1);
    EXPECT_EQ(lock->mRows, std::vector<int32_t>{0});
    // Eight clicks take the wheel from frame 1 to 9, the ninth runs it back to 0 and the tenth
    // puts it on 1 again. The nine other positions run nothing.
    Turn(*lock, 0, 10);
    EXPECT_EQ(lock->mRows, (std::vector<int32_t>{0, 0})) << "no delayed row without a delay";
}

TEST_F(CaseLockTest, PressReachesOnlyTheTopmostWheel)
{
    // Two wheels on the same place: the later one is on top.
    auto lock = Make<TCaseLockObject>("<object type='case_lock' combination='0,1'>" + Wheel("under", 0) +
                                      Wheel("over", 0) + "</object>");
    // The press goes to the later child first and stops there. If it went on to the wheel beneath,
    // both would stand on frame 1.
    EXPECT_TRUE(lock->OnMouseDown(PointerAt(5, 5)));
    EXPECT_EQ(WheelOf(*lock, 0).GetCurrentFrame(), 0);
    EXPECT_EQ(WheelOf(*lock, 1).GetCurrentFrame(), 1);
    EXPECT_FALSE(lock->OnMouseDown(PointerAt(50, 5))) << "no wheel there";
    lock->SetVisible(false);
    EXPECT_FALSE(lock->OnMouseDown(PointerAt(5, 5))) << "a hidden lock takes nothing";
}

TEST_F(CaseLockTest, LockingTheLockLocksItsWheels)
{
    auto lock = MakeLock("combination='1,0,0'");
    lock->Lock();
    // The wheels carry their own lock flag, set through the parent; the last one is checked to
    // show that the call reaches beyond the first.
    EXPECT_TRUE(WheelOf(*lock, 2).IsLocked());
    lock->OnMouseDown(PointerAt(5, 5));
    RunFrame(*lock, 250);
    EXPECT_EQ(WheelOf(*lock, 0).GetCurrentFrame(), 0) << "a locked wheel does not roll";
    lock->Unlock();
    EXPECT_FALSE(WheelOf(*lock, 2).IsLocked());
    // One click completes 1,0,0, so the lock both rolls its wheels and fires again after
    // unlocking, and the press made while locked has left no trace.
    Turn(*lock, 0, 1);
    EXPECT_EQ(lock->mRows, std::vector<int32_t>{0});
}

TEST_F(CaseLockTest, WheelStateRoundTripsMidRoll)
{
    auto wheel = MakeWheel("cur_image='4'");
    wheel->Roll();
    // Stops the roll from 160 to 200 halfway, at 180.
    RunFrame(*wheel, 100);
    const std::vector<uint8_t> record = SaveRecord(*wheel);
    // The twin starts on frame 0 at rest, so its frame, position and rolling state must all come
    // from the record.
    auto twin = MakeWheel();
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(twin->LoadState(in));
    EXPECT_EQ(twin->GetCurrentFrame(), 5);
    EXPECT_EQ(twin->GetWindowTop(), 180);
    EXPECT_TRUE(twin->IsRolling());
    // The 100 ms that were left finish the roll. A twin that began it again from the start would
    // still be rolling.
    RunFrame(*twin, 100);
    EXPECT_EQ(twin->GetWindowTop(), 200);
    EXPECT_FALSE(twin->IsRolling());

    auto other = MakeWheel("cur_image='1'");
    // One missing byte is enough to refuse the record, and the wheel keeps both its frame and its
    // window top.
    TBufferBin cut = RecordStream(record, record.size() - 1);
    EXPECT_FALSE(other->LoadState(cut)) << "a record cut short";
    EXPECT_EQ(other->GetCurrentFrame(), 1);
    EXPECT_EQ(other->GetWindowTop(), 40);
}

TEST_F(CaseLockTest, SavedWindowTopKeepsSixteenBits)
{
    // Frame 4 of a strip with frames 16400 high starts at 65600, just above the largest 16-bit
    // value, 65535.
    auto wheel = Make<TSlideImageRotator>(
        "<object type='slide_rotator' num_of_images='5' vis_rect='0.0.10.16400' cur_image='4'/>");
    EXPECT_EQ(wheel->GetWindowTop(), 65600);
    const std::vector<uint8_t> record = SaveRecord(*wheel);
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(wheel->LoadState(in));
    // The record holds the low sixteen bits: 65600 - 65536 = 64. The wheel is loaded from its own
    // record, so a saved top beyond 65535 does not survive the trip.
    EXPECT_EQ(wheel->GetWindowTop(), 64);
}

struct BadWheelCase {
    const char* name;
    std::string xml;
    const char* logText;
    int frame;  // -1: no wheel to look at
};

class CaseLockBadIndexTest : public CaseLockTest, public ::testing::WithParamInterface<BadWheelCase> {};

TEST_P(CaseLockBadIndexTest, IsLoggedOnceAndLeavesAWorkingWheel)
{
    const BadWheelCase& c = GetParam();
    // Builds whatever kind the XML names, since the cases mix single wheels with whole locks.
    std::unique_ptr<TObject> object = MakeKind(c.xml, &mScene);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(LogLinesWith(c.logText), 1);
    if (c.frame < 0) return;
    // A lock is looked at through its first wheel, so one test serves both kinds. The id is
    // compared first because the casts are unchecked.
    auto& wheel = object->GetType() == TSlideImageRotator::kTypeId ? static_cast<TSlideImageRotator&>(*object)
                                                                   : WheelOf(*object, 0);
    EXPECT_EQ(wheel.GetCurrentFrame(), c.frame);
    // The window top must follow the corrected frame; a wheel put back to frame 0 but still
    // standing at 400 would show nothing of its strip.
    EXPECT_EQ(wheel.GetWindowTop(), 40 * c.frame);
}

// Ten frames are numbered 0 to 9, so 10 is the first index past the end and -1 the first below. A
// bad frame falls back to 0, while a bad combination leaves the wheels as they were.
INSTANTIATE_TEST_SUITE_P(
    Indices, CaseLockBadIndexTest,
    ::testing::Values(BadWheelCase{"frame_past_the_strip", Wheel("w", 0, "cur_image='10'"), "\"cur_image\" 10", 0},
                      BadWheelCase{"frame_below_zero", Wheel("w", 0, "cur_image='-1'"), "\"cur_image\" -1", 0},
                      BadWheelCase{"frame_count_below_zero", "<object type='slide_rotator' num_of_images='-3'/>",
                                   "\"num_of_images\" -3", -1},
                      BadWheelCase{"combination_past_a_strip",
                                   "<object type='case_lock' combination='12'>" + Wheel("w", 0) + "</object>",
                                   "\"combination\" 12", 0},
                      BadWheelCase{"combination_too_short",
                                   "<object type='case_lock' combination='1'>" + Wheel("a", 0) + Wheel("b", 30) +
                                       "</object>",
                                   "has 1 entries for 2 wheels", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaseLockTest, ShortCombinationNeverOpens)
{
    auto lock = MakeLock("combination='1'", 2);
    // Wheel 0 now matches the one entry there is. The second wheel stands on 0, and a missing
    // entry must not count as a 0, or the lock would open here.
    Turn(*lock, 0, 1);
    EXPECT_TRUE(lock->mRows.empty()) << "the second wheel has no entry to show";
}

TEST_F(CaseLockTest, SavedFrameOutsideTheStripIsRefused)
{
    auto wheel = MakeWheel("cur_image='7'");
    const std::vector<uint8_t> record = SaveRecord(*wheel);
    // The same id and the same window as the saved wheel, but three frames, so frame 7 is what the
    // record is refused for.
    auto small = Make<TSlideImageRotator>(
        "<object type='slide_rotator' id='wheel' num_of_images='3' vis_rect='0.0.20.40' cur_image='1'/>");
    TBufferBin in = RecordStream(record);
    EXPECT_FALSE(small->LoadState(in));
    EXPECT_EQ(small->GetCurrentFrame(), 1);
    EXPECT_EQ(LogLinesWith("saved frame 7"), 1);
}
}  // namespace
