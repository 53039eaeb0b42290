// The first tip of the first picture over the board, on the shipped layouts: the board under it stays
// playable. A sweep made while the tip rests or while it flies in paints every cell it crosses, and
// the zoom slider follows a drag made under the tip and hears its release off the track.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MapScreenTest.h"
#include "PaintCellPoint.h"
#include "app/Constants.h"
#include "app/InputEvent.h"
#include "app/TUserInfo.h"
#include "puzzle/TBoardMahjong.h"
#include "screens/TRoomWindow.h"
#include "ui/TBaseSlider.h"
#include "ui/TMyTutorialWindow.h"
#include "ui/TMyWindowManager.h"

namespace {
// Five cells a row: the middle three of the first row carry number 1, the rest number 2.
const std::vector<SDL_Color> kTwoColours = {{200, 40, 40, 255}, {40, 70, 200, 255}};

class TipOverBoardTest : public MapScreenTest {
protected:
    void SetUp() override
    {
        MapScreenTest::SetUp();
        UseShippedAssets({"textures/gui/gamescreen"});
        SaveIndexedPng("textures/pics/row.png", 5, 2, kTwoColours,
                       [](int x, int y) { return static_cast<uint8_t>(y == 0 && x >= 1 && x <= 3 ? 0 : 1); });
        LoadCatalogue("<stage>" + Level("row.png") + "</stage>", "<stage>" + Level("row.png") + "</stage>");
        ModeProgress_t& progress = GetUserInfo()->GetCurrentModeProgress();
        progress.mCurrentStage = 0;
        progress.mCurrentLevel = 0;
        mWindows->SetScreen(new TRoomWindow(), true, 0);
        mBoard = TBoardMahjong::Existing();
        ASSERT_NE(mBoard, nullptr);
        ASSERT_EQ(mBoard->GetState(), TBoardMahjong::kStatePlaying);
    }
    // Frames of the game's application task until the first tip is up and has flown in that far.
    void WaitForTheTip(float afterShown)
    {
        for (int i = 0; i < 300 && !Tip()->IsShowingTip(); ++i) mWindows->Update(kFrame);
        ASSERT_TRUE(Tip()->IsShowingTip());
        ASSERT_EQ(Tip()->mTipName, kTipMoveToPaint);
        Run(afterShown, kFrame);
    }
    // The zoom slider, pressed on its thumb through the tip once the tip rests.
    struct PressedSlider_t {
        TBaseSlider* mSlider = nullptr;
        int32_t mX = 0;  // the track's left end
        int32_t mRow = 0;
        int32_t mThumb = 0;
    };
    PressedSlider_t PressZoomThumbUnderTheTip()
    {
        WaitForTheTip(1.0f);
        PressedSlider_t pressed;
        pressed.mSlider = dynamic_cast<TBaseSlider*>(mWindows->GetTopScreen()->FindChild("scalesld"));
        if (!pressed.mSlider) return pressed;
        int32_t y = 0;
        pressed.mSlider->GetAbsolutePosition(pressed.mX, y);
        pressed.mRow = y + pressed.mSlider->GetHeight() / 2;
        pressed.mThumb = pressed.mX + pressed.mSlider->mMargin + pressed.mSlider->GetThumbOffset();
        Move(pressed.mThumb, pressed.mRow);
        Press(pressed.mThumb, pressed.mRow);
        return pressed;
    }
    static TMyTutorialWindow* Tip() { return TMyTutorialWindow::Instance(); }
    SDL_Point Cell(int column) const { return PaintCellPoint(mBoard->GetPaint(), column, 0); }
    void DragTo(int x, int y) { Send(kInputMouseMove, 1, x, y); }

    static constexpr float kFrame = 1.0f / 60.0f;
    TBoardMahjong* mBoard = nullptr;
};

struct SweepCase {
    const char* name;
    float afterShown;  // seconds from the tip's showing to the sweep: it flies in for 0.3 s
    bool flying;
};

class TipSweepTest : public TipOverBoardTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(TipSweepTest, PaintsEveryCellItCrossesAndEndsTheTip)
{
    const SweepCase& c = GetParam();
    WaitForTheTip(c.afterShown);
    ASSERT_EQ(Tip()->mFlyState == TFlyWindow::kFlyResting, !c.flying);
    ASSERT_EQ(mBoard->GetPaint().mSelectedColor, 0) << "number 1 is picked";
    Move(Cell(1).x, Cell(1).y);
    Press(Cell(1).x, Cell(1).y);
    // A pointer reports motion only when it has moved: each step lands beside a cell's middle.
    for (int column = 1; column <= 3; ++column) DragTo(Cell(column).x + 2, Cell(column).y);
    EXPECT_EQ(mBoard->GetPaint().CountPainted(), 3) << "painted as the pointer moves, under the tip";
    Release(Cell(3).x + 2, Cell(3).y);
    EXPECT_EQ(mBoard->GetPaint().CountPainted(), 3);
    EXPECT_EQ(mBoard->GetPaint().mMistakes, 0);
    mWindows->Update(kFrame);
    EXPECT_FALSE(Tip()->IsShowingTip()) << "the release ended the tip";
}

INSTANTIATE_TEST_SUITE_P(Tip, TipSweepTest,
                         ::testing::Values(SweepCase{"resting", 1.0f, false}, SweepCase{"flying_in", 0.05f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TipOverBoardTest, TheZoomSliderFollowsADragUnderTheTipAndHearsItsReleaseOffTheTrack)
{
    const PressedSlider_t p = PressZoomThumbUnderTheTip();
    ASSERT_NE(p.mSlider, nullptr);
    ASSERT_TRUE(p.mSlider->mDragging) << "the press under the tip took the thumb";
    // Towards the far end of the track from wherever the fit zoom put the thumb.
    const bool rightwards = p.mThumb < p.mX + p.mSlider->GetWidth() / 2;
    const int32_t to = p.mX + p.mSlider->GetWidth() * (rightwards ? 3 : 1) / 4;
    const float pressed = p.mSlider->GetValue();
    for (int32_t px = p.mThumb; rightwards ? px <= to : px >= to; px += rightwards ? 8 : -8) DragTo(px, p.mRow);
    EXPECT_GT(std::fabs(p.mSlider->GetValue() - pressed), 0.2f) << "the thumb follows the pointer";
    const float dragged = p.mSlider->GetValue();
    EXPECT_FLOAT_EQ(mBoard->GetPaint().mZoom, dragged) << "and the picture zooms with it";
    // Released off the track, as a hand does: the slider still hears it.
    Release(to, p.mRow + 80);
    EXPECT_FALSE(p.mSlider->mDragging);
    EXPECT_FLOAT_EQ(p.mSlider->GetValue(), dragged);
}

// The slider took the press, so the picture below the pointer is no part of its drag: neither the
// moves over it nor the release there reach the board. (The written tip hands every move to the
// window under the pointer and every release to the board.)
TEST_F(TipOverBoardTest, TheZoomSliderDraggedUnderTheTipOntoThePicturePaintsNothing)
{
    const PressedSlider_t p = PressZoomThumbUnderTheTip();
    ASSERT_NE(p.mSlider, nullptr);
    ASSERT_TRUE(p.mSlider->mDragging);
    // Past the track's left end, then up onto the picture at the zoom that leaves.
    for (int32_t px = p.mThumb; px > p.mX - 16; px -= 16) DragTo(px, p.mRow);
    const SDL_Point cell = Cell(4);  // number 2, while number 1 is picked
    for (int32_t px = p.mX - 16; px > cell.x; px -= 16) DragTo(px, p.mRow);
    for (int32_t py = p.mRow; py > cell.y; py -= 16) DragTo(cell.x, py);
    DragTo(cell.x, cell.y);
    Release(cell.x, cell.y);
    EXPECT_FALSE(p.mSlider->mDragging);
    EXPECT_EQ(mBoard->GetPaint().CountPainted(), 0);
    EXPECT_EQ(mBoard->GetPaint().mMistakes, 0);
}
}  // namespace
