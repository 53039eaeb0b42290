/*
 * Feeds SDL events and clock time into running frames and checks what comes out at the shell:
 * inputs, updates, window steps and draws. RunFrames takes a number of frames and the milliseconds
 * for each, and returns how many ran. StartApplication comes before any frame, and the shell must
 * outlive the application, so a test with a local shell stops the application itself. The shell's
 * records keep growing, so tests clear them or compare with a count taken before. The capture
 * tests read the drawn pixels as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "THeadlessTest.h"
#include "TRecordingShell.h"
#include "app/AppGlobals.h"
#include "app/Application.h"
#include "app/Renderer.h"
#include "app/TClock.h"
#include "app/TGameApp.h"
#include "app/TMyAppTask.h"

namespace {
// The real start-up, frame loop and shutdown of the application core, with a recording stand-in for
// the game above it.
class FrameLoopTest : public THeadlessTest {
protected:
    void SetUp() override
    {
        THeadlessTest::SetUp();
        ASSERT_EQ(StartApplication(&mShell), 0);
        // These frames take in the events that start-up leaves in the queue; clearing the inputs
        // afterwards leaves each test with only its own.
        RunFrames(2);
        mShell.mInputs.clear();
    }

    static bool QuitIsQueued()
    {
        SDL_Event quit;
        // Peeking leaves the event in the queue. Both ends of the type range are SDL_QUIT, so
        // nothing else is counted.
        return SDL_PeepEvents(&quit, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) == 1;
    }

    TRecordingShell mShell;
};

TEST_F(FrameLoopTest, StartsReadyForFramesAndShutsDownEverything)
{
    EXPECT_EQ(mShell.mLoads, 1);
    EXPECT_NE(gGameApp, nullptr);
    ASSERT_NE(gRenderer, nullptr);
    EXPECT_NE(gRenderer->renderer, nullptr);
    EXPECT_TRUE(ContainsInOrder(
        ReadLogLines(), {"mWidthBeforeStart =  ", "screen resolution",
                         "mRealResolutionWidth =  ", "create window mRealResolutionWidth =  ", "renderer driver"}));
    // Everything below is read after the stop: each release must have happened once, and the
    // globals must be null again.
    StopApplication();
    EXPECT_EQ(mShell.mReleases, 1);
    EXPECT_EQ(mShell.mAudioReleases, 1);
    EXPECT_EQ(gGameApp, nullptr);
    EXPECT_EQ(gRenderer, nullptr);
    EXPECT_EQ(gWindow, nullptr);
}

struct QuitCase {
    const char* name;
    SDL_Event event;
};

class QuitRequestTest : public FrameLoopTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitRequestTest, EndsTheFrameAtOnceWithoutUpdateOrDraw)
{
    const int draws = mShell.mDraws;
    const size_t updates = mShell.mUpdates.size();
    ASSERT_TRUE(PushEvent(GetParam().event));
    ASSERT_TRUE(PushEvent(MakeMouseMotionEvent(10, 10)));  // arrives after the request
    // The frame that is cut short still counts as one that ran.
    EXPECT_EQ(RunFrames(1), 1);
    EXPECT_TRUE(gQuit);
    EXPECT_EQ(mShell.mDraws, draws);
    EXPECT_EQ(mShell.mUpdates.size(), updates);
    EXPECT_TRUE(mShell.mInputs.empty()) << "nothing after the request is dispatched";
    EXPECT_TRUE(QuitIsQueued()) << "the request becomes SDL's quit event";
    EXPECT_EQ(RunFrames(1), 0) << "no frame runs once quit is set";
}

INSTANTIATE_TEST_SUITE_P(Requests, QuitRequestTest,
                         ::testing::Values(QuitCase{"window_close", MakeWindowEvent(SDL_WINDOWEVENT_CLOSE)},
                                           QuitCase{"alt_f4", MakeKeyEvent(true, SDLK_F4, KMOD_LALT)},
                                           QuitCase{"right_alt_f4", MakeKeyEvent(true, SDLK_F4, KMOD_RALT)}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here SDL's own quit event is in the queue from the start, where the requests above first have to
// be translated into a quit.
TEST_F(FrameLoopTest, SystemQuitEndsTheLoopBeforeTheUpdate)
{
    const int draws = mShell.mDraws;
    ASSERT_TRUE(PushEvent(MakeEventOfType(SDL_QUIT)));
    RunFrames(1);
    EXPECT_TRUE(gQuit);
    EXPECT_EQ(mShell.mDraws, draws);
}

// With no time passed there is nothing to update by, but the picture is still drawn.
TEST_F(FrameLoopTest, FrameWithTheSameTickIsDrawnButNotUpdated)
{
    const int draws = mShell.mDraws;
    const size_t updates = mShell.mUpdates.size();
    RunFrames(1, 0.0);
    EXPECT_EQ(mShell.mDraws, draws + 1);
    EXPECT_EQ(mShell.mUpdates.size(), updates);
}

// 100 ms is the limit itself and passes unchanged; 2500 ms gives 0.1 as well, so a long pause does
// not turn into one huge step.
TEST_F(FrameLoopTest, UpdatesGetTheElapsedTimeClampedToATenthOfASecond)
{
    struct Case {
        double elapsed;  // milliseconds
        float dt;
    };
    for (const Case& c : {Case{1, 0.001f}, Case{20, 0.02f}, Case{100, 0.1f}, Case{2500, 0.1f}, Case{90000, 0.1f}}) {
        mShell.mUpdates.clear();
        RunFrames(1, c.elapsed);
        ASSERT_EQ(mShell.mUpdates.size(), 1u);
        EXPECT_FLOAT_EQ(mShell.mUpdates[0], c.dt) << "after " << c.elapsed << " ms";
    }
}

TEST_F(FrameLoopTest, TheApplicationTaskRunsFirstOneFrameAfterTheFirstWithTheLoadingAsOneCappedStep)
{
    // A fresh start whose loading took three seconds before the first frame.
    StopApplication();
    // A new recorder, so that its list of window steps starts empty.
    TRecordingShell shell;
    ASSERT_EQ(StartApplication(&shell), 0);
    TClock::Advance(3000);
    // This frame makes the task, due 16 ms later, so no step comes yet. The next one counts from
    // the tick counter's start, loading time included, and is cut to kMaxStep; the third is a
    // normal 16 ms.
    RunFrames(1);
    EXPECT_TRUE(shell.mWindowSteps.empty());
    RunFrames(1, 16);
    ASSERT_EQ(shell.mWindowSteps.size(), 1u);
    EXPECT_FLOAT_EQ(shell.mWindowSteps[0], TMyAppTask::kMaxStep);
    RunFrames(1, 16);
    ASSERT_EQ(shell.mWindowSteps.size(), 2u);
    EXPECT_FLOAT_EQ(shell.mWindowSteps[1], 0.016f);
    StopApplication();  // while the shell still lives
}

// A position is divided by the scale and then loses the offset: x is 100 / 0.5 - 10 = 190 and y is
// 50 / 0.25 + 4 = 204. The key event has position 0, which gives -10.
TEST_F(FrameLoopTest, PointerPositionsReachTheGameInLayoutCoordinates)
{
    gScaleX = 0.5f;
    gScaleY = 0.25f;
    gOffsetX = 10;
    gOffsetY = -4;
    ASSERT_TRUE(PushEvent(MakeMouseButtonEvent(true, SDL_BUTTON_LEFT, 100, 50)));
    ASSERT_TRUE(PushEvent(MakeMouseMotionEvent(683, 191)));
    ASSERT_TRUE(PushEvent(MakeKeyEvent(true, SDLK_SPACE)));
    RunFrames(1);
    gOffsetX = gOffsetY = 0;
    ASSERT_EQ(mShell.mInputs.size(), 3u);
    EXPECT_EQ(mShell.mInputs[0].mX, 190);
    EXPECT_EQ(mShell.mInputs[0].mY, 204);
    EXPECT_EQ(mShell.mInputs[1].mX, 1356);
    EXPECT_EQ(mShell.mInputs[1].mY, 768);
    EXPECT_EQ(mShell.mInputs[2].mX, -10) << "events without a position get the offset too";
    EXPECT_EQ(mShell.mInputs[2].mValue, SDLK_SPACE);
}

// Draws a red square in the bottom-right corner of the layout: where a frame shows it tells its scale.
class TCornerShell : public TRecordingShell {
public:
    void Draw() override
    {
        // The base call keeps the draws counted, which the test of the shown frame relies on.
        TRecordingShell::Draw();
        // At 1366 by 768 the square covers x from 1266 to 1365 and y from 668 to 767, with its
        // centre at 1316, 718.
        gRenderer->FillRect({gVirtualWidth - 100, gVirtualHeight - 100, 100, 100}, 1.0f, 0.0f, 0.0f, 1.0f);
    }
};

class FrameCaptureTest : public THeadlessTest {
protected:
    TCornerShell mShell;
};

TEST_F(FrameCaptureTest, VirtualFrameHoldsTheWholeLayoutWhateverTheWindowSize)
{
    ASSERT_EQ(StartApplication(&mShell), 0);
    RunFrames(1);
    const Frame_t window = ReadFrame();
    int w = 0, h = 0;
    SDL_GetWindowSize(gWindow, &w, &h);
    ASSERT_EQ(window.mWidth, w);
    // At equal sizes the window's frame and the layout's would look the same, and the test would
    // prove nothing.
    ASSERT_LT(w, gVirtualWidth) << "the dummy window is smaller than the layout";
    // The square's centre, scaled down to the window.
    EXPECT_EQ(window.At(static_cast<int>(1316 * gScaleX), static_cast<int>(718 * gScaleY)), 0xFFFF0000u);
    // The square is drawn less than 100 pixels wide in the smaller window, so a point 100 pixels
    // left of its centre lies outside it.
    EXPECT_NE(window.At(static_cast<int>(1316 * gScaleX) - 100, static_cast<int>(718 * gScaleY)), 0xFFFF0000u);

    const Frame_t layout = DrawVirtualFrame();
    ASSERT_EQ(layout.mWidth, 1366);
    ASSERT_EQ(layout.mHeight, 768);
    // The layout's last pixel and the square's first are both red, and the pixel diagonally before
    // the first is not, so the square is neither scaled nor shifted.
    EXPECT_EQ(layout.At(1365, 767), 0xFFFF0000u);
    EXPECT_EQ(layout.At(1266, 668), 0xFFFF0000u);
    EXPECT_NE(layout.At(1265, 667), 0xFFFF0000u);
    EXPECT_EQ(CountDifferentPixels(ReadFrame(), window), 0) << "the window's frame is left as it was";

    const std::string path = mRoot + "/layout.png";
    // PNG is lossless, so the frame must come back without a single changed pixel.
    ASSERT_TRUE(SaveFramePng(layout, path));
    EXPECT_EQ(CountDifferentPixels(LoadFramePng(path), layout), 0);
}

// The layout-sized frame is made here by scaling up the picture in the window, so its edges are
// less exact than those of a frame drawn at that size.
TEST_F(FrameCaptureTest, ShownFrameIsTheLastFrameDrawnReadWithoutDrawingAgain)
{
    ASSERT_EQ(StartApplication(&mShell), 0);
    RunFrames(1);
    const Frame_t window = ReadFrame();
    const int draws = mShell.mDraws;

    EXPECT_EQ(CountDifferentPixels(ReadShownFrame(), window), 0);
    const Frame_t layout = ReadShownVirtualFrame();
    EXPECT_EQ(mShell.mDraws, draws) << "read as it stands, not drawn again";
    ASSERT_EQ(layout.mWidth, 1366);
    ASSERT_EQ(layout.mHeight, 768);
    // The square back at the layout's size, to within the pixel the window's scale rounds.
    EXPECT_EQ(layout.At(1316, 718), 0xFFFF0000u);
    // Just inside the square's top left corner; the two points after it lie four pixels beyond its
    // left and top edges.
    EXPECT_EQ(layout.At(1267, 670), 0xFFFF0000u);
    EXPECT_NE(layout.At(1262, 718), 0xFFFF0000u);
    EXPECT_NE(layout.At(1316, 664), 0xFFFF0000u);
}

// Departs from drawing every frame: a frame nobody can see cost a share of a core five times a
// second. The game is still updated, and draws again once shown.
TEST_F(FrameLoopTest, AWindowOutOfSightIsUpdatedButNotDrawnUntilShownAgain)
{
    // A minimised window and a hidden one are different states to SDL, and either must stop the
    // drawing.
    for (const bool minimise : {true, false}) {
        if (minimise)
            SDL_MinimizeWindow(gWindow);
        else
            SDL_HideWindow(gWindow);
        // Lets SDL take in the change of state before the flags are read.
        SDL_PumpEvents();
        if (minimise && !(SDL_GetWindowFlags(gWindow) & SDL_WINDOW_MINIMIZED)) continue;  // a driver that cannot
        const int draws = mShell.mDraws;
        const size_t updates = mShell.mUpdates.size();
        RunFrames(3);
        EXPECT_EQ(mShell.mDraws, draws) << (minimise ? "minimised" : "hidden");
        EXPECT_EQ(mShell.mUpdates.size(), updates + 3) << (minimise ? "minimised" : "hidden");
        if (minimise)
            SDL_RestoreWindow(gWindow);
        else
            SDL_ShowWindow(gWindow);
        SDL_PumpEvents();
        // One frame is enough: drawing resumes with the first frame after the window is back.
        RunFrames(1);
        EXPECT_EQ(mShell.mDraws, draws + 1) << (minimise ? "minimised" : "hidden");
    }
}

// Each change gets a frame of its own, so that the globals can be read between the two.
TEST_F(FrameLoopTest, FocusChangesAreRecordedAndLogged)
{
    ASSERT_TRUE(PushEvent(MakeWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)));
    RunFrames(1);
    EXPECT_EQ(gHasFocus, 0);
    EXPECT_FALSE(gAppActive);
    ASSERT_TRUE(PushEvent(MakeWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)));
    RunFrames(1);
    EXPECT_EQ(gHasFocus, 1);
    EXPECT_TRUE(gAppActive);
    ASSERT_EQ(mShell.mInputs.size(), 2u) << "the game sees both changes";
    EXPECT_EQ(mShell.mInputs[0].mType, kInputFocus);
    EXPECT_TRUE(ContainsInOrder(ReadLogLines(), {"Lost Focus", "Got Focus"}));
}
}  // namespace
