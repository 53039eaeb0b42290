// The shipped game full screen on a display of another size than its layout (the dummy display's
// 1024 x 768): the main menu, the stage map and the board look the same, pixel for pixel, whether
// the pictures' shortcuts are taken (opaque pictures copied plainly, cut pictures by their pieces,
// scaled copies kept at the size they show) or every picture is drawn as it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "TGameStartTest.h"
#include "app/AppGlobals.h"
#include "app/Application.h"
#include "app/Renderer.h"
#include "app/TClock.h"
#include "app/TSettings.h"
#include "app/TUserInfo.h"
#include "gfx/TKeptLayer.h"
#include "gfx/TTexture.h"
#include "puzzle/TBoardMahjong.h"
#include "screens/TGameShell.h"
#include "screens/TMainMenu.h"
#include "screens/TMapWindow.h"
#include "screens/TRoomWindow.h"
#include "ui/TMyButton.h"

namespace {
class ShippedScreensTest : public TGameStartTest {
protected:
    void SetUp() override
    {
        TGameStartTest::SetUp();
        UseShippedAssets();
    }
    void TearDown() override
    {
        TTexture::SetPlainCopies(true);
        TGameStartTest::TearDown();
    }

    // Frames drawn without stepping the game, so that both ways draw the same state; the kept
    // copies are made from the second draw on, and the board's picture a band of rows a draw.
    Frame_t Drawn(bool shortcuts)
    {
        TTexture::SetPlainCopies(shortcuts);
        for (int i = 0; i < 8; ++i) {
            SDL_RenderClear(gRenderer->renderer);
            DrawApplication();
        }
        TTexture::SetPlainCopies(true);
        SDL_RenderSetScale(gRenderer->renderer, 1.0f, 1.0f);
        return ReadFrame();
    }
    void ExpectTheSameBothWays(const char* screen)
    {
        const Frame_t taken = Drawn(true);
        const Frame_t straight = Drawn(false);
        ASSERT_EQ(taken.mWidth, 1024) << screen;
        EXPECT_EQ(CountDifferentPixels(taken, straight), 0) << screen;
    }
    // Through the fader, in steps of a tenth of a second: what is measured is drawn afterwards.
    void ShowScreen(TMyWindow* screen)
    {
        TMyWindowManager::Instance()->SetScreen(screen, true, 1);
        RunFrames(12, 100.0);
    }

    TGameShell mShell;
};

TEST_F(ShippedScreensTest, LookTheSameWithTheirShortcutsAsWithout)
{
    ASSERT_EQ(StartGame(&mShell), 0);
    RunFrames(3, 100.0);  // the splash's first picture is up: a press cuts it short
    PushEvent(MakeMouseButtonEvent(true, SDL_BUTTON_LEFT, 10, 10));
    PushEvent(MakeMouseButtonEvent(false, SDL_BUTTON_LEFT, 10, 10));  // past the splash
    RunFrames(12, 100.0);
    ASSERT_NE(dynamic_cast<TMainMenu*>(TMyWindowManager::Instance()->GetTopScreen()), nullptr);
    ASSERT_NE(gScaleX, 1.0f) << "drawn scaled";
    ExpectTheSameBothWays("main menu");
    // Stepped, the backdrop moves under the controls: the menu's layer is patched where it does.
    const uint64_t menuPatchesBefore = TKeptLayer::GetPatchCount();
    for (int round = 0; round < 4; ++round) {
        RunFrames(6, 1000.0 / 60.0);
        ExpectTheSameBothWays("main menu stepped");
    }
    EXPECT_GT(TKeptLayer::GetPatchCount(), menuPatchesBefore) << "the menu's layer patched where its backdrop moved";
    // A dialog's shadow falls over the menu from within its layer.
    auto* menu = dynamic_cast<TMainMenu*>(TMyWindowManager::Instance()->GetTopScreen());
    auto* help = dynamic_cast<TMyButton*>(menu->FindChild("main_help"));
    ASSERT_NE(help, nullptr);
    for (int wait = 0; wait < 50 && TMyWindowManager::Instance()->IsFadeRunning(); ++wait) RunFrames(1, 100.0);
    menu->OnButtonClick(menu->mId, menu, help->mId, help);
    RunFrames(12, 100.0);
    ASSERT_NE(menu->GetShadow(), nullptr) << "the help opened over the menu";
    ExpectTheSameBothWays("main menu under the help");
    TMyWindowManager::Instance()->RemoveAllPopups();

    gSettings->AddUser("Ann");
    gSettings->LoadCurrentUser();
    ShowScreen(new TMapWindow());
    const uint64_t mapLayersBefore = TKeptLayer::GetCopyCount();
    ExpectTheSameBothWays("stage map");
    EXPECT_GT(TKeptLayer::GetCopyCount(), mapLayersBefore) << "the map copied from its layer";
    // The layer holds the map's controls too: one under the pointer is drawn again in its part.
    const TMyWindow* menuButton = TMyWindowManager::Instance()->GetTopScreen()->FindChild("menu");
    ASSERT_NE(menuButton, nullptr);
    RunFrames(2, 100.0);  // the layer made again after the straight frames
    const uint64_t patchesBefore = TKeptLayer::GetPatchCount();
    PushEvent(MakeMouseMotionEvent(static_cast<int>(std::lround(menuButton->GetCenterX() * gScaleX)),
                                   static_cast<int>(std::lround(menuButton->GetCenterY() * gScaleY))));
    RunFrames(3, 100.0);
    EXPECT_GT(TKeptLayer::GetPatchCount(), patchesBefore) << "the map's layer patched where the button changed";
    ExpectTheSameBothWays("stage map with a button under the pointer");

    GetCurrentModeProgress().mCurrentStage = 0;
    GetCurrentModeProgress().mCurrentLevel = 0;
    ShowScreen(new TRoomWindow());
    const uint64_t layersBefore = TKeptLayer::GetCopyCount();
    ExpectTheSameBothWays("board");
    EXPECT_GT(TKeptLayer::GetCopyCount(), layersBefore) << "the board copied from its layer";

    // The layer is drawn again for what changes in it: a cell painted, another colour, the zoom.
    TPaintByNumber& paint = TBoardMahjong::Instance()->GetPaint();
    TPaintByNumberItem* cell = nullptr;
    for (int r = 0; r < paint.GetRows() && !cell; ++r)
        for (int c = 0; c < paint.GetColumns() && !cell; ++c)
            if (paint.GetCell(c, r)->mVisible) cell = paint.GetCell(c, r);
    ASSERT_NE(cell, nullptr);
    RunFrames(2, 100.0);  // the layer made again after the straight frames
    const uint64_t boardPatchesBefore = TKeptLayer::GetPatchCount();
    cell->mPaintedColor = cell->mCorrectColor;
    ExpectTheSameBothWays("board after a cell painted");
    EXPECT_GT(TKeptLayer::GetPatchCount(), boardPatchesBefore) << "the board's layer patched where the cell lies";
    // The same cell again at the next frame, as a stroke back and forth paints it.
    RunFrames(2, 100.0);
    cell->mPaintedColor = (cell->mCorrectColor + 1) % paint.mColorCount;
    RunFrames(1, 100.0);
    cell->mPaintedColor = cell->mCorrectColor;
    ExpectTheSameBothWays("board after a cell painted twice over");
    TBoardMahjong::Instance()->GetColorTable().SelectItem(1);
    ExpectTheSameBothWays("board with another swatch framed");
    paint.SelectColor(1);
    ExpectTheSameBothWays("board with another colour selected");
    paint.mZoom = paint.mMaxZoom;
    ExpectTheSameBothWays("board at the largest zoom");
    // Zoomed and panned frame by frame, the view alone is drawn again over the layer kept around
    // it, under the frame's art that overhangs it; at rest the picture is drawn exactly again.
    const uint64_t livesBefore = TKeptLayer::GetLiveCount();
    const float largest = paint.mZoom;
    for (int step = 0; step < 6; ++step) {
        if (step % 2 == 0)  // down to the least, where the view shows the ground around the picture
            paint.mZoom = largest - (largest - paint.mMinZoom) * static_cast<float>(step / 2 + 1) / 3.0f;
        else
            paint.mOffsetX += 7;
        ExpectTheSameBothWays(step % 2 == 0 ? "board zooming" : "board panning");
    }
    EXPECT_GT(TKeptLayer::GetLiveCount(), livesBefore) << "the view drawn again over the board's layer";
    // The rest begins between the layer's runs of one frame (the clock moves on between them): what
    // the frame shows was decided before its first run, so the view is drawn whole all the same.
    paint.mZoom = largest;
    DrawApplication();
    DrawApplication();  // the layer kept around the view
    TClock::Advance(TPaintByNumber::kRestMilliseconds - 1.0);
    ExpectTheSameBothWays("board zooming as the rest begins within the frame");
    RunFrames(2, 100.0);
    ExpectTheSameBothWays("board at rest after the zoom and the pan");
}

// The map makes its cards anew at every album or stage switch, in memory that the cards let go
// may have held: each frame after a switch shows the cards of the album and stage now chosen.
TEST_F(ShippedScreensTest, TheMapShowsTheCardsOfTheAlbumAndStageChosen)
{
    ASSERT_TRUE(StartWithAPlayer(&mShell));
    ShowScreen(new TMapWindow());
    TMyWindow* map = TMyWindowManager::Instance()->GetTopScreen();
    ASSERT_NE(dynamic_cast<TMapWindow*>(map), nullptr);
    // The stages past the first open with the map's bypass key.
    PushEvent(MakeKeyEvent(true, SDLK_BACKQUOTE));
    PushEvent(MakeKeyEvent(false, SDLK_BACKQUOTE));
    RunFrames(1, 100.0);
    const auto click = [&](const char* name) {
        const TMyWindow* button = map->FindChild(name);
        ASSERT_NE(button, nullptr) << name;
        const int x = static_cast<int>(std::lround(button->GetCenterX() * gScaleX));
        const int y = static_cast<int>(std::lround(button->GetCenterY() * gScaleY));
        RunFrames(2, 100.0);  // the layer made again after the straight frames, as a player's map holds it
        PushEvent(MakeMouseMotionEvent(x, y));
        PushEvent(MakeMouseButtonEvent(true, SDL_BUTTON_LEFT, x, y));
        PushEvent(MakeMouseButtonEvent(false, SDL_BUTTON_LEFT, x, y));
        RunFrames(1, 100.0);
    };
    for (int round = 0; round < 12; ++round) {
        click("usual");
        ASSERT_EQ(GetUserInfo()->GetCurrentMode(), 1);
        ExpectTheSameBothWays("the second album");
        click("mixed");
        ASSERT_EQ(GetUserInfo()->GetCurrentMode(), 0);
        ExpectTheSameBothWays("the first album");
    }
    for (int round = 0; round < 6; ++round) {
        click("nextpage");
        ExpectTheSameBothWays("the next stage");
        click("prevpage");
        ExpectTheSameBothWays("the stage before");
    }
}
}  // namespace

// A gesture on the shipped board costs what it changes from its first frame on: the wheel's notches
// and a drag of the zoom slider move its thumb and the right-button drag pans, while the view is drawn again over
// the layer kept around it; the layer is patched, never drawn whole, and each frame is the same as
// straight drawing.
TEST_F(ShippedScreensTest, AGestureOnTheBoardPatchesItsLayerFromTheFirstFrame)
{
    ASSERT_TRUE(StartWithAPlayer(&mShell));
    // A player who has seen the tips: none lies over the board to take the wheel.
    MarkTipsSeen();
    GetCurrentModeProgress().mCurrentStage = 0;
    GetCurrentModeProgress().mCurrentLevel = 0;
    ShowScreen(new TRoomWindow());
    TPaintByNumber& paint = TBoardMahjong::Instance()->GetPaint();
    const Rect_t& view = paint.mViewRect;
    const int x = static_cast<int>(std::lround((view.x + view.w / 2) * gScaleX));
    const int y = static_cast<int>(std::lround((view.y + view.h / 2) * gScaleY));
    PushEvent(MakeMouseMotionEvent(x, y));
    RunFrames(4, 100.0);  // at rest, the layer held
    const TMyWindow* slider = TMyWindowManager::Instance()->GetTopScreen()->FindChild("scalesld");
    ASSERT_NE(slider, nullptr);
    const int sliderX = static_cast<int>(std::lround(slider->GetCenterX() * gScaleX));
    const int sliderY = static_cast<int>(std::lround(slider->GetCenterY() * gScaleY));
    struct Gesture_t {
        const char* name;
        std::function<void(int frame)> step;
    };
    const Gesture_t gestures[] = {
        {"wheel in", [&](int) { PushEvent(MakeMouseWheelEvent(0, 1)); }},
        {"wheel out", [&](int) { PushEvent(MakeMouseWheelEvent(0, -1)); }},
        {"zoom slider drag",
         [&](int frame) {
             if (frame == 0) PushEvent(MakeMouseMotionEvent(sliderX, sliderY));
             if (frame == 0) PushEvent(MakeMouseButtonEvent(true, SDL_BUTTON_LEFT, sliderX, sliderY));
             PushEvent(MakeMouseMotionEvent(sliderX + 5 * (frame + 1), sliderY, SDL_BUTTON_LMASK));
             if (frame == 5) PushEvent(MakeMouseButtonEvent(false, SDL_BUTTON_LEFT, sliderX + 30, sliderY));
         }},
        {"right-button pan",
         [&](int frame) {
             if (frame == 0) PushEvent(MakeMouseMotionEvent(x, y));
             if (frame == 0) PushEvent(MakeMouseButtonEvent(true, SDL_BUTTON_RIGHT, x, y));
             PushEvent(MakeMouseMotionEvent(x + 6 * (frame + 1), y + 3 * (frame + 1), SDL_BUTTON_RMASK));
             if (frame == 5) PushEvent(MakeMouseButtonEvent(false, SDL_BUTTON_RIGHT, x + 36, y + 18));
         }},
    };
    for (const Gesture_t& gesture : gestures) {
        const float zoomBefore = paint.mZoom;
        const int32_t offsetBefore = paint.mOffsetX + paint.mDragX;
        const uint64_t drawsBefore = TKeptLayer::GetDrawCount();
        const uint64_t livesBefore = TKeptLayer::GetLiveCount();
        for (int frame = 0; frame < 6; ++frame) {
            gesture.step(frame);
            RunFrames(1, 1000.0 / 60.0);
            EXPECT_EQ(TKeptLayer::GetDrawCount(), drawsBefore) << gesture.name << ", frame " << frame;
        }
        EXPECT_TRUE(paint.mZoom != zoomBefore || paint.mOffsetX + paint.mDragX != offsetBefore) << gesture.name;
        EXPECT_GT(TKeptLayer::GetLiveCount(), livesBefore) << gesture.name;
        ExpectTheSameBothWays(gesture.name);
        RunFrames(3, 100.0);  // at rest again
        ExpectTheSameBothWays(gesture.name);
        RunFrames(2, 100.0);  // the layer made again after the straight frames
    }
    // And on to its rest, where the picture is drawn again a band of rows a frame while the likeness
    // stands in: the layer is only patched, never drawn whole.
    for (const Gesture_t& gesture : gestures) {
        const uint64_t drawsBefore = TKeptLayer::GetDrawCount();
        for (int frame = 0; frame < 40; ++frame) {
            if (frame < 6) gesture.step(frame);
            RunFrames(1, 1000.0 / 60.0);
        }
        EXPECT_EQ(TKeptLayer::GetDrawCount(), drawsBefore) << gesture.name << ", to its rest";
        EXPECT_FALSE(paint.IsSketching()) << gesture.name;
    }
}
