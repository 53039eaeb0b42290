/*
 * Steps sprite animations by chosen amounts of time and checks the frame, leftover time, remaining
 * passes and drawn pixels that result. A typical test gives an animation its frames, starts it
 * with Play or Restart and calls Update, whose true result means that nothing is playing any more.
 * Frames have to be set before Play or LoadState, since both depend on how many there are. Small
 * listeners count the callbacks sent on the way. Later tests apply the same stepping to frames
 * with individual times, keyframe pictures and time counters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MotionTest.h"
#include "app/TBufferBin.h"
#include "gfx/AnimObject2.h"
#include "gfx/TCadrImage.h"
#include "gfx/TCadrImage2.h"
#include "gfx/TTimeCadrImage.h"
#include "gfx/TimeCounter.h"

namespace {
class CadrTest : public MotionTest {};

// Counts ended passes. It has to outlive its use by the animation, which is given only its
// address.
class PassCounter : public TCadrImageListener {
public:
    void OnLoopEnd(TCadrImage* animation) override { ++ends; }
    int ends = 0;
};

class TimerCounter : public TTimerListener {
public:
    void OnTimerStart() override { ++starts; }
    void OnTimerFinish() override { ++finishes; }
    int starts = 0;
    int finishes = 0;
};

// Frames shown over a number of updates of the same step, starting with the frame before the first.
std::vector<int> PlayFrames(TCadrImage& animation, int updates, float dt)
{
    // The starting frame comes first, so the result has one entry more than there are updates.
    std::vector<int> frames{animation.mFrame};
    for (int i = 0; i < updates; ++i) {
        animation.Update(dt);
        frames.push_back(animation.mFrame);
    }
    return frames;
}

bool SameRect(const Rect_t& r, int x, int y, int w, int h)
{
    return r.x == x && r.y == y && r.w == w && r.h == h;
}
}  // namespace

// ---- Sheet geometry.

TEST_F(CadrTest, FramesRunInRowsOfTheSheet)
{
    TCadrImage fromSize;
    fromSize.mSheetWidth = 256;
    fromSize.mSheetHeight = 128;
    fromSize.SetFrames(0.1f, 8, 64, 64);
    ASSERT_EQ(fromSize.mFrames.size(), 8u);
    // A 256 wide sheet holds 4 columns of 64, so frame 5 is column 1 of row 1, at 64, 64.
    EXPECT_TRUE(SameRect(fromSize.mFrames[5], 64, 64, 64, 64));
    EXPECT_TRUE(SameRect(fromSize.mFrames[4], 0, 64, 64, 64));

    SaveSolidPng("anim/sheet.png", 256, 128, 0xFFFFFFFF);
    TCadrImage fromTexture;
    // If this width were used, 15 columns would fit and frame 5 would lie at 320, 0 instead.
    fromTexture.mSheetWidth = 1000;  // a loaded texture's width wins
    fromTexture.mImage.SetTexture("anim/sheet");
    fromTexture.SetFrames(0.1f, 8, 64, 64);
    EXPECT_TRUE(SameRect(fromTexture.mFrames[5], 64, 64, 64, 64));
    EXPECT_TRUE(SameRect(fromTexture.GetFrameRect(3), 192, 0, 64, 64));
}

TEST_F(CadrTest, SheetNarrowerThanAFrameIsOneColumnAndZeroSizesStayAtTheCorner)
{
    TCadrImage narrow;
    // 32 / 64 gives no whole column. One is used all the same, so frames stack downwards and frame
    // 2 starts at 2 * 16 = 32.
    narrow.mSheetWidth = 32;
    narrow.SetFrames(0.1f, 3, 64, 16);
    EXPECT_TRUE(SameRect(narrow.mFrames[2], 0, 32, 64, 16));
    TCadrImage flat;
    flat.mSheetWidth = 256;
    // A frame width of zero cannot divide the sheet width, so every frame stays at the corner and
    // keeps its given size.
    flat.SetFrames(0.1f, 3, 0, 16);
    EXPECT_TRUE(SameRect(flat.mFrames[2], 0, 0, 0, 16));
}

TEST_F(CadrTest, TurningCentresTheCurrentFrame)
{
    TCadrImage animation;
    animation.mSheetWidth = 256;
    animation.SetFrames(0.1f, 8, 64, 64);
    animation.SetFrame(5);
    animation.SetAngle(1.0f);
    EXPECT_FLOAT_EQ(animation.GetAngle(), 1.0f);
    // The centre is in sheet coordinates, not relative to the frame: frame 5 starts at 64 and half
    // its size is 32, giving 96.
    EXPECT_FLOAT_EQ(animation.mImage.mDrawState.mCenterX, 96.0f);
    EXPECT_FLOAT_EQ(animation.mImage.mDrawState.mCenterY, 96.0f);
    EXPECT_TRUE(animation.mImage.mCustomCenter);
    EXPECT_TRUE(animation.mImage.mDrawState.mFlags & kDrawCenter);
}

// ---- Timing.

TEST_F(CadrTest, LeftoverTimeCarriesIntoTheNextFrame)
{
    TCadrImage animation;
    animation.SetFrames(0.1f, 10, 4, 4);
    animation.Play(-1);
    // One update may pass several frames: 0.25 s covers two of 0.1 s and leaves 0.05 s. The next
    // 0.06 s makes 0.11 s, enough for frame 3, which it would not be if the rest were dropped.
    EXPECT_FALSE(animation.Update(0.25f));
    EXPECT_EQ(animation.mFrame, 2);
    EXPECT_NEAR(animation.mElapsed, 0.05f, 1e-6f);
    animation.Update(0.06f);
    EXPECT_EQ(animation.mFrame, 3);
}

TEST_F(CadrTest, SpeedDoesNotDependOnTheFrameRate)
{
    TCadrImage fast, slow;
    for (TCadrImage* animation : {&fast, &slow}) {
        // 0.125, 1/32 and 0.5 are exact in binary, so no rounding can blur the comparison. Both
        // animations get one second, which is 8 frames, short of the wrap at 12.
        animation->SetFrames(0.125f, 12, 4, 4);
        animation->Play(-1);
    }
    for (int i = 0; i < 32; ++i) fast.Update(1.0f / 32.0f);
    for (int i = 0; i < 2; ++i) slow.Update(0.5f);
    EXPECT_EQ(fast.mFrame, 8);
    EXPECT_EQ(slow.mFrame, 8);
}

TEST_F(CadrTest, CountedPassesEndOnTheFirstFrameOrStayOnTheLast)
{
    for (bool stay : {false, true}) {
        TCadrImage animation;
        PassCounter listener;
        animation.mListener = &listener;
        animation.mStayOnLastFrame = stay;
        animation.SetFrames(1.0f, 3, 4, 4);
        animation.Play(2);
        // Six one-second updates are exactly two passes of three frames. Only the last step
        // differs: it wraps to frame 0, or holds frame 2 when staying.
        const std::vector<int> frames = PlayFrames(animation, 6, 1.0f);
        const std::vector<int> expected =
            stay ? std::vector<int>{0, 1, 2, 0, 1, 2, 2} : std::vector<int>{0, 1, 2, 0, 1, 2, 0};
        EXPECT_EQ(frames, expected) << (stay ? "staying" : "not staying");
        // The last pass is reported too, even when it ends by staying and no wrap is visible.
        EXPECT_EQ(listener.ends, 2);
        EXPECT_TRUE(animation.IsFinished());
        EXPECT_FALSE(animation.mPlaying);
        EXPECT_TRUE(animation.Update(1.0f)) << "a stopped animation answers finished";
        EXPECT_EQ(animation.mFrame, stay ? 2 : 0);
    }
}

TEST_F(CadrTest, EndlessPlayReportsEveryWrapAndNeverFinishes)
{
    TCadrImage animation;
    PassCounter listener;
    animation.mListener = &listener;
    animation.SetFrames(0.5f, 3, 4, 4);
    animation.Play(-1);
    for (int i = 0; i < 60; ++i) EXPECT_FALSE(animation.Update(0.5f));
    // 60 updates of one frame each wrap a three-frame animation 20 times.
    EXPECT_EQ(listener.ends, 20);
    EXPECT_FALSE(animation.IsFinished());
    animation.Stop();
    EXPECT_TRUE(animation.Update(0.5f));
}

TEST_F(CadrTest, ZeroSpeedStepsOneFrameAnUpdateAndNoFramesNeverPlay)
{
    TCadrImage animation;
    // With no time per frame the leftover would never run out, so an update moves by a single
    // frame whatever its length.
    animation.SetFrames(0.0f, 3, 4, 4);
    animation.Play(-1);
    EXPECT_EQ(PlayFrames(animation, 4, 0.016f), (std::vector<int>{0, 1, 2, 0, 1}));
    TCadrImage empty;
    empty.SetFrames(0.1f, 0, 4, 4);
    empty.Play(1);
    // Play on an animation without frames does not start it, so Update has no frame index to
    // advance.
    EXPECT_FALSE(empty.mPlaying);
    EXPECT_TRUE(empty.Update(1.0f));
}

// ---- Loading and drawing.

TEST_F(CadrTest, LoadReadsTheSheetAndDrawsTheCurrentFrame)
{
    // The left half is red and the right half green, so the colour on screen tells which 4 pixel
    // frame was drawn.
    SavePng("anim/sheet.png", 8, 4, [](int x, int) { return x < 4 ? 0xFFFF0000u : 0xFF00FF00u; });
    TCadrImage animation;
    animation.Load(Xml(R"(<a filename="sheet" x="20" y="30" frames="2" speed="0.5" cadrw="4" cadrh="4"
                             startcadr="1" angle="90" centerx="2"/>)"),
                   true, "anim/");
    // The folder argument is put in front of the file name from the element.
    EXPECT_EQ(animation.mFileName, "anim/sheet");
    EXPECT_EQ(animation.mStartFrame, 1);
    EXPECT_FLOAT_EQ(animation.mSpeed, 0.5f);
    // The file gives degrees and the animation keeps radians: 90 becomes half of pi.
    EXPECT_NEAR(animation.GetAngle(), 1.5707963f, 1e-6f);
    // centerx alone is enough to mark the centre as custom.
    EXPECT_TRUE(animation.mImage.mCustomCenter);
    EXPECT_FLOAT_EQ(animation.mImage.mDrawState.mCenterX, 2.0f);
    EXPECT_EQ(animation.mImage.mDrawState.mBlendMode, kBlendAlpha);

    TCadrImage plain;
    plain.Load(Xml(R"(<a filename="anim/sheet" x="20" y="30" frames="2" speed="0.5" cadrw="4" cadrh="4"/>)"), true, "");
    EXPECT_FLOAT_EQ(plain.GetX(), 20.0f);
    // Drawing needs no Play: a loaded animation shows its first frame at once.
    plain.Draw(1.0f);
    EXPECT_TRUE(Near(ReadPixel(21, 31), 0xFF0000)) << Hex(ReadPixel(21, 31));
    plain.Play(1);
    plain.Update(0.5f);
    ClearScreen(0);
    plain.Draw(1.0f);
    EXPECT_TRUE(Near(ReadPixel(21, 31), 0x00FF00)) << Hex(ReadPixel(21, 31));
    // The frame covers columns 20 to 23. Drawing the whole 8 pixel sheet would have lit column 25
    // as well.
    EXPECT_TRUE(Near(ReadPixel(25, 31), 0x000000));
}

// One set of scale attributes and the scales expected from it. The name becomes part of the test's
// name, so it may hold only letters, digits and underscores.
struct ScaleCase {
    const char* name;
    const char* attributes;
    float sx, sy;
};

class CadrScaleTest : public CadrTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CadrScaleTest, AxisScalesAreReadOnlyWhenScaleIsZero)
{
    TCadrImage animation;
    animation.Load(Xml(std::string("<a frames=\"1\" ") + GetParam().attributes + "/>"), false, "");
    EXPECT_FLOAT_EQ(animation.mImage.GetScaleX(), GetParam().sx);
    EXPECT_FLOAT_EQ(animation.mImage.GetScaleY(), GetParam().sy);
}

// scalex counts only next to an explicit scale="0"; without it the key is ignored. A nonzero scale
// sets both axes and overrides scaley, and an axis left without a value stays at 1.
INSTANTIATE_TEST_SUITE_P(Keys, CadrScaleTest,
                         ::testing::Values(ScaleCase{"axis_key_without_scale", "scalex=\"2\"", 1, 1},
                                           ScaleCase{"axis_keys_under_zero", "scale=\"0\" scalex=\"2\"", 2, 1},
                                           ScaleCase{"uniform", "scale=\"3\" scaley=\"5\"", 3, 3},
                                           ScaleCase{"zero_alone", "scale=\"0\"", 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CadrTest, StartFrameBeyondTheFramesIsRefused)
{
    TCadrImage animation;
    animation.Load(Xml(R"(<a filename="x" frames="3" cadrw="4" cadrh="4" tw="12" startcadr="7"/>)"), false, "");
    // Three frames allow start indexes 0 to 2, so 7 falls back to 0 with one log line, and the
    // animation can still be played.
    EXPECT_EQ(animation.mStartFrame, 0);
    EXPECT_EQ(animation.mFrame, 0);
    EXPECT_EQ(LogLinesWith("startcadr 7"), 1);
    animation.Play(1);
    EXPECT_TRUE(animation.mPlaying);
}

// ---- Saved state.

TEST_F(CadrTest, SavedStateRestoresFrameTimeAndPasses)
{
    TCadrImage animation;
    animation.mSheetWidth = 20;
    animation.SetFrames(0.1f, 5, 4, 4);
    animation.Play(3);
    animation.Update(0.2375f);  // frame 2, 0.0375 s into it
    TBufferBin stream;
    animation.SaveState(stream);
    // One byte for the playing flag and four values of 4 bytes: 1 + 4 * 4 = 17.
    EXPECT_EQ(stream.GetByteCount(), 17u);

    TCadrImage restored;
    restored.mSheetWidth = 20;
    // The state holds no frame rectangles, so the reader has to be cut into the same frames before
    // it loads.
    restored.SetFrames(0.1f, 5, 4, 4);
    ASSERT_TRUE(restored.LoadState(stream));
    EXPECT_TRUE(restored.mPlaying);
    EXPECT_EQ(restored.mFrame, 2);
    // The part below a millisecond is dropped: 0.0375 s comes back as 0.037 s.
    EXPECT_NEAR(restored.mElapsed, 0.037f, 1e-6f) << "to the millisecond";
    EXPECT_EQ(restored.mLoops, 3);
    // Loading also moves the picture to the restored frame: frame 2 of 4 pixel columns starts at
    // 8.
    EXPECT_FLOAT_EQ(restored.mImage.mDrawState.mSrcX, 8.0f) << "the frame is shown";
}

TEST_F(CadrTest, DamagedStateIsRefusedAndChangesNothing)
{
    TCadrImage animation;
    animation.SetFrames(0.1f, 5, 4, 4);
    // Only a flag and one integer, 5 bytes of the 17 needed. The flag says playing, yet it must
    // not reach the animation before the rest has been read.
    TBufferBin shortStream;
    shortStream.WriteBool(true);
    shortStream.WriteInt32(0);
    EXPECT_FALSE(animation.LoadState(shortStream));
    EXPECT_FALSE(animation.mPlaying);

    TBufferBin farFrame;
    farFrame.WriteBool(true);
    farFrame.WriteFloat(0.0f);
    // This stream has its full length, so only the range check can refuse it: 9 is outside frames
    // 0 to 4.
    farFrame.WriteInt32(9);
    farFrame.WriteInt32(0);
    farFrame.WriteInt32(-1);
    EXPECT_FALSE(animation.LoadState(farFrame));
    EXPECT_EQ(animation.mFrame, 0);
    EXPECT_FALSE(animation.mPlaying);
    EXPECT_EQ(LogLinesWith("saved frame 9"), 1);
}

// ---- Frames with their own times.

TEST_F(CadrTest, ZeroFrameTimeShowsItsFrameForOneUpdate)
{
    TTimeCadrImage animation;
    animation.SetFrames(0.0f, 3, 4, 4);
    // Blanks around a comma are accepted, and a zero stays in the list as a time of its own.
    animation.LoadTimes(Xml(R"(<a ctime="0.5, 0 ,0.5"/>)"));
    ASSERT_EQ(animation.mFrameTimes.size(), 3u);
    animation.Play(1);
    // The update that moves on from the zero time already counts towards frame 2.
    EXPECT_EQ(PlayFrames(animation, 3, 0.25f), (std::vector<int>{0, 0, 1, 2}));
    // Frame 2 already had 0.25 s from the update before, so this one fills its 0.5 s and ends the
    // pass. The last frame stays on show.
    EXPECT_TRUE(animation.Update(0.25f)) << "one pass, then it ends";
    EXPECT_EQ(animation.mFrame, 2);
    EXPECT_FALSE(animation.mTimedPlaying);
    EXPECT_TRUE(animation.Update(0.25f));
}

TEST_F(CadrTest, TimedFramesKeepTheirLeftoverTime)
{
    TTimeCadrImage animation;
    TimerCounter timer;
    // The listener is set before Play, because Play starts the timer of the first frame and that
    // start is counted.
    animation.mTimer.SetListener(&timer);
    animation.SetFrames(0.0f, 4, 4, 4);
    animation.LoadTimes(Xml(R"(<a ctime="0.25,0.25,0.25,0.25"/>)"));
    animation.Play(-1);
    EXPECT_EQ(timer.starts, 1);
    // 0.625 s finishes two timers of 0.25 s and passes the remaining 0.125 s to the third. Another
    // 0.125 s then completes frame 2 exactly.
    animation.Update(0.625f);  // two and a half frames
    EXPECT_EQ(animation.mFrame, 2);
    EXPECT_NEAR(animation.mTimer.GetElapsed(), 0.125f, 1e-6f);
    EXPECT_EQ(timer.finishes, 2);
    animation.Update(0.125f);
    EXPECT_EQ(animation.mFrame, 3);
}

TEST_F(CadrTest, TimedPlayOfZeroPassesIsEndless)
{
    TTimeCadrImage animation;
    animation.SetFrames(0.0f, 2, 4, 4);
    animation.LoadTimes(Xml(R"(<a ctime="0.5,0.5"/>)"));
    animation.Play(0);
    for (int i = 0; i < 100; ++i) ASSERT_FALSE(animation.Update(0.5f)) << "update " << i;
    // Zero passes are stored as -1, the endless value, so 50 full passes leave the counter
    // untouched.
    EXPECT_EQ(animation.mLoopsLeft, -1);
    animation.Stop();
    EXPECT_TRUE(animation.Update(0.5f));
}

TEST_F(CadrTest, TimedAnimationWithoutTimesIsNotPlayed)
{
    TTimeCadrImage animation;
    animation.SetFrames(0.0f, 2, 4, 4);
    animation.LoadTimes(Xml(R"(<a ctime=""/>)"));
    animation.Play(1);
    // Both calls are refused, but they leave a single log line between them.
    animation.Play(1);
    EXPECT_FALSE(animation.mTimedPlaying);
    EXPECT_TRUE(animation.Update(0.5f));
    EXPECT_EQ(LogLinesWith("no frame times"), 1);
}

TEST_F(CadrTest, ReplayStartsFromTheFirstFrame)
{
    TTimeCadrImage animation;
    animation.SetFrames(0.0f, 3, 4, 4);
    animation.LoadTimes(Xml(R"(<a ctime="1,1,1"/>)"));
    animation.Play(-1);
    animation.Update(1.0f);
    animation.Update(1.0f);
    // Two updates have reached frame 2. Without a reset here the next one would wrap to frame 0;
    // with it, frame 0 runs again and gives way to frame 1.
    animation.Play(-1);
    animation.Update(1.0f);
    EXPECT_EQ(animation.mFrame, 1);
}

TEST_F(CadrTest, TimedStateRoundTripsAndRefusesForeignIndexes)
{
    TTimeCadrImage animation;
    animation.SetFrames(0.0f, 3, 4, 4);
    animation.LoadTimes(Xml(R"(<a ctime="1,2,3"/>)"));
    animation.Play(4);
    animation.Update(1.0f);
    TBufferBin stream;
    animation.SaveState(stream);
    // The timed part adds 13 bytes to the 17 of the plain animation state.
    EXPECT_EQ(stream.GetByteCount(), 17u + 13u);

    TTimeCadrImage restored;
    restored.SetFrames(0.0f, 3, 4, 4);
    restored.LoadTimes(Xml(R"(<a ctime="1,2,3"/>)"));
    ASSERT_TRUE(restored.LoadState(stream));
    EXPECT_TRUE(restored.mTimedPlaying);
    EXPECT_EQ(restored.mTimedFrame, 1);
    EXPECT_EQ(restored.mTimeIndex, 1);
    EXPECT_EQ(restored.mLoopsLeft, 4);
    EXPECT_TRUE(restored.mTimer.IsRunning());
    // The timer runs with the time of the restored index: entry 1 of "1,2,3" is 2 seconds.
    EXPECT_FLOAT_EQ(restored.mTimer.GetDuration(), 2.0f);
    EXPECT_EQ(restored.mFrame, 1);

    TTimeCadrImage fewer;
    // With a single frame and a single time, the saved index 1 points past the end, so the state
    // is refused and playing does not start.
    fewer.SetFrames(0.0f, 1, 4, 4);
    fewer.LoadTimes(Xml(R"(<a ctime="1"/>)"));
    // The first stream has already been read by the earlier LoadState, so the state is saved
    // afresh.
    TBufferBin again;
    animation.SaveState(again);
    EXPECT_FALSE(fewer.LoadState(again));
    EXPECT_FALSE(fewer.mTimedPlaying);
}

// ---- Keyframe pictures.

namespace {
// Three items of 0.2 s each at 10, 20. Only the red one has an offset, which lets pixel checks
// tell it from the others by place as well as by colour.
const char* kThreeItems = R"(<k time="0.2" x="10" y="20">
    <item name="key/red" x="5" y="5"/><item name="key/green"/><item name="key/blue"/></k>)";
}

TEST_F(CadrTest, KeyframesShowOneItemPerTimeAndDropTheRest)
{
    TCadrImage2 animation;
    animation.Load(Xml(kThreeItems), false);
    ASSERT_EQ(animation.mKeyCount, 3);
    EXPECT_TRUE(animation.Update(0.25f)) << "not playing before a restart";
    animation.Restart();
    std::vector<int> keys{animation.mKey};
    for (int i = 0; i < 4; ++i) {
        // Each update passes the 0.2 s of a key by 0.05 s, and that rest is dropped. If it were
        // carried over, the fourth update would reach key 2 instead of 1.
        EXPECT_FALSE(animation.Update(0.25f));
        keys.push_back(animation.mKey);
    }
    EXPECT_EQ(keys, (std::vector<int>{0, 1, 2, 0, 1}));
    // From key 1 the first update reaches the last key and the second holds it instead of
    // wrapping.
    animation.mStayOnLastKey = true;
    animation.Update(0.25f);
    animation.Update(0.25f);
    EXPECT_EQ(animation.mKey, 2);
}

TEST_F(CadrTest, KeyframeItemsDrawAtTheTruncatedPositionPlusTheirOffset)
{
    SaveSolidPng("key/red.png", 4, 4, 0xFFFF0000);
    SaveSolidPng("key/green.png", 4, 4, 0xFF00FF00);
    SaveSolidPng("key/blue.png", 4, 4, 0xFF0000FF);
    TCadrImage2 animation;
    animation.Load(Xml(kThreeItems), true);
    animation.Draw(1.0f);
    EXPECT_TRUE(Near(ReadPixel(15, 25), 0x000000)) << "nothing before a restart";
    // 10.7 and 20.2 are cut to 10 and 20, and the red item's offset of 5 puts its corner at 15,
    // 25. Rounding 10.7 up would leave column 15 black.
    animation.SetPosition(10.7f, 20.2f, false);
    animation.Restart();
    // A zero step runs the update once without using up any of the first key's time.
    animation.Update(0.0f);
    animation.Draw(1.0f);
    EXPECT_TRUE(Near(ReadPixel(15, 25), 0xFF0000)) << Hex(ReadPixel(15, 25));
    EXPECT_TRUE(Near(ReadPixel(14, 24), 0x000000));
    animation.Update(0.2f);
    ClearScreen(0);
    // Half alpha over black halves the green: 255 becomes about 128, or 0x80.
    animation.mKeyAlpha = 0.5f;
    animation.Draw(1.0f);
    EXPECT_TRUE(Near(ReadPixel(11, 21), 0x008000)) << Hex(ReadPixel(11, 21));
    // The green item has no offset and covers 10 to 13 by 20 to 23, so a lit pixel here could only
    // be the red item still being drawn.
    EXPECT_TRUE(Near(ReadPixel(15, 25), 0x000000)) << "one item at a time";
}

TEST_F(CadrTest, KeyframeLoadReadsSharedKeys)
{
    TCadrImage2 animation;
    animation.Load(
        Xml(R"(<k x="3" y="4" scalex="2" scaley="0.5" a="0.25" angle="180" additive="true"><item name="n"/></k>)"),
        false);
    // The element gives no time, so the default of 0.2 s applies.
    EXPECT_FLOAT_EQ(animation.mKeyTime, 0.2f);
    EXPECT_FLOAT_EQ(animation.mKeyAlpha, 0.25f);
    EXPECT_NEAR(animation.GetAngle(), 3.1415927f, 1e-6f);
    EXPECT_FLOAT_EQ(animation.mX, 3.0f);
    const TCadrImage2Item& item = *animation.mItems[0];
    EXPECT_EQ(item.mName, "n");
    // Position, scale and blend mode are written once on the parent element and reach the item
    // during loading.
    EXPECT_EQ(item.mBaseX, 3);
    EXPECT_FLOAT_EQ(item.mImage.mScaleX, 2.0f);
    EXPECT_FLOAT_EQ(item.mImage.mScaleY, 0.5f);
    EXPECT_EQ(item.mImage.mDrawState.mBlendMode, kBlendAdd);
    animation.Restart();
    animation.Update(0.0f);
    // The angle is checked on the item after an update, in radians like the animation's own.
    EXPECT_NEAR(item.mAngle, 3.1415927f, 1e-6f);
}

TEST_F(CadrTest, KeyframesWithoutItemsPlayQuietly)
{
    TCadrImage2 animation;
    // No items and no key time together: there is no index to move to and no time to use up, yet
    // each update has to return and answer that it is still playing.
    animation.Load(Xml(R"(<k time="0"/>)"), true);
    animation.Restart();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(animation.Update(0.1f));
    animation.Draw(1.0f);
    EXPECT_TRUE(Near(ReadPixel(0, 0), 0x000000));
}

// ---- Time counters and the frameless sprite.

TEST_F(CadrTest, TimeCounterSplitsMinutesAndSecondsWithinTheHour)
{
    TimeCounter_t counter;
    // 3725.5 s is 1 hour, 2 minutes and 5.5 seconds. The hour is left out of the minutes and the
    // half second is cut off.
    counter.mSeconds = 3725.5f;
    EXPECT_EQ(counter.GetMinutes(), 2);
    EXPECT_EQ(counter.GetSeconds(), 5);
    // A stopped counter ignores the time passed to Update.
    counter.mStopped = true;
    counter.Update(10.0f);
    EXPECT_FLOAT_EQ(counter.mSeconds, 3725.5f);
}

TEST_F(CadrTest, CountdownGoesBelowZeroAndTheListenerMayLetGo)
{
    struct Watcher : TimeCounterListener {
        // The result decides whether the counter keeps its listener: false, given here once the
        // time is no longer positive, makes it let go.
        bool OnTimeChanged(TimeCounter_t* counter) override
        {
            seen.push_back(counter->mSeconds);
            return counter->mSeconds > 0.0f;
        }
        std::vector<float> seen;
    } watcher;
    TimeCounter_t counter;
    counter.mSeconds = 1.0f;
    counter.mCountDown = true;
    counter.mListener = &watcher;
    counter.Update(0.75f);
    counter.Update(0.75f);
    counter.Update(0.75f);
    // 1 - 0.75 gives 0.25 and the listener stays; the next step gives -0.5 and it leaves. The
    // third step to -1.25 goes unseen, but the counter itself runs on below zero.
    EXPECT_EQ(watcher.seen, (std::vector<float>{0.25f, -0.5f}));
    EXPECT_EQ(counter.mListener, nullptr);
    EXPECT_FLOAT_EQ(counter.mSeconds, -1.25f);
    EXPECT_FALSE(counter.mStopped);
}

TEST_F(CadrTest, FramelessSpriteOnlyTracksItsFinishedFlag)
{
    AnimObject2 sprite;
    // A new sprite counts as finished until its first Restart, which also copies the start frame
    // over the current one.
    EXPECT_TRUE(sprite.IsFinished());
    sprite.mStartFrame = 3;
    sprite.mCurrentFrame = 9;
    sprite.Restart();
    EXPECT_FALSE(sprite.IsFinished());
    EXPECT_EQ(sprite.mCurrentFrame, 3);
    // Ten seconds change neither the frame nor the flag: Update does not advance this sprite, so
    // it cannot finish by itself.
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(sprite.Update(1.0f));
    EXPECT_FALSE(sprite.IsFinished());
    EXPECT_EQ(sprite.mCurrentFrame, 3);
    // Drawing has to work without a texture and must not give the sprite one.
    sprite.Draw(1.0f);
    EXPECT_FALSE(sprite.mSprite.GetTexture());
}
