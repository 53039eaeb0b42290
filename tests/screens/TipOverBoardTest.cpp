// The first tip of the first picture over the board, on the shipped layouts: the board under it stays
// playable. A sweep made while the tip rests or while it fades in paints every cell it crosses, the
// zoom slider follows a drag made under the tip and hears its release off the track, and a stroke or
// a drag held while the next tip shows goes on to its release.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "MapScreenTest.h"
#include "PaintCellPoint.h"
#include "app/Constants.h"
#include "app/InputEvent.h"
#include "app/TSettings.h"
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
        const std::string picture = WritePicture();
        LoadCatalogue("<stage>" + Level(picture) + "</stage>", "<stage>" + Level(picture) + "</stage>");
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
        return PressZoomThumb();
    }
    PressedSlider_t PressZoomThumb()
    {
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
    // The level's picture in "textures/pics/", by its file name.
    virtual std::string WritePicture()
    {
        SaveIndexedPng("textures/pics/row.png", 5, 2, kTwoColours,
                       [](int x, int y) { return static_cast<uint8_t>(y == 0 && x >= 1 && x <= 3 ? 0 : 1); });
        return "row.png";
    }
    static TMyTutorialWindow* Tip() { return TMyTutorialWindow::Instance(); }
    SDL_Point Cell(int column, int row = 0) const { return PaintCellPoint(mBoard->GetPaint(), column, row); }
    void DragTo(int x, int y) { Send(kInputMouseMove, 1, x, y); }

    static constexpr float kFrame = 1.0f / 60.0f;
    TBoardMahjong* mBoard = nullptr;
};

struct SweepCase {
    const char* name;
    float afterShown;  // seconds from the tip's showing to the sweep: it fades in for 0.25 s
    bool fading;
};

class TipSweepTest : public TipOverBoardTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(TipSweepTest, PaintsEveryCellItCrossesAndEndsTheTip)
{
    const SweepCase& c = GetParam();
    WaitForTheTip(c.afterShown);
    ASSERT_EQ(Tip()->mFlyState, TFlyWindow::kFlyResting) << "a tip rests where it shows";
    ASSERT_EQ(Tip()->mAlpha < 1.0f, c.fading);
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
                         ::testing::Values(SweepCase{"resting", 1.0f, false}, SweepCase{"fading_in", 0.05f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Locks a departure: the board is both the tip's target and the window under the pointer, and hears
// the release once. Handed it by both roads, one wrong click cost two mistakes and ended two strokes.
TEST_F(TipOverBoardTest, AWrongClickThroughTheTipCostsOneMistake)
{
    WaitForTheTip(1.0f);
    ASSERT_EQ(mBoard->GetPaint().mSelectedColor, 0) << "number 1 is picked; the first cell carries 2";
    Move(Cell(0).x, Cell(0).y);
    Press(Cell(0).x, Cell(0).y);
    Release(Cell(0).x, Cell(0).y);
    EXPECT_EQ(mBoard->GetPaint().mMistakes, 1);
    mWindows->Update(kFrame);
    EXPECT_FALSE(Tip()->IsShowingTip()) << "the release ended the tip";
}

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

// The first picture as it ships, where a new player meets the second tip: the first tip is clicked
// away on a cell, and about half a second later "TipChangeColor" flies in over a stroke still held.
// Row 5 holds three cells of number 1 (columns 6 to 8), the number picked when the picture opens.
class FirstPictureTipTest : public TipOverBoardTest {
protected:
    std::string WritePicture() override
    {
        // The colour table's own art, so that its five swatches fill one page as in the game.
        UseShippedAssets({"textures/pictures/stages/apple.png", "textures/tilesets/color.png",
                          "textures/tilesets/frame.png", "textures/tilesets/basenumbers20white.png"});
        const std::string shipped = mRoot + "/assets/textures/pictures/stages/apple.png";
        const std::string copy = mRoot + "/assets/textures/pics/apple.png";
        std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
        std::filesystem::copy_file(shipped, copy);
        return "apple.png";
    }
    // Clicks the first tip away on the first of the row's three, and waits until the press on the
    // next cell is held under the second tip.
    void ClickTheFirstTipAwayThenHoldUntilTheNextFliesIn(SDL_Point held)
    {
        WaitForTheTip(1.0f);
        Click(Cell(6, 5).x, Cell(6, 5).y);
        mWindows->Update(kFrame);
        ASSERT_FALSE(Tip()->IsShowingTip());
        Move(held.x, held.y);
        Press(held.x, held.y);
        for (int i = 0; i < 120 && !Tip()->IsShowingTip(); ++i) mWindows->Update(kFrame);
        ASSERT_TRUE(Tip()->IsShowingTip()) << "the next tip flies in while the button is held";
        ASSERT_EQ(Tip()->mTipName, kTipChangeColor);
    }
    int PaintedIn(int column, int row) const
    {
        const TPaintByNumberItem* cell = mBoard->GetPaint().GetCell(column, row);
        return cell ? cell->mPaintedColor : -1;
    }
};

// Locks the held window's capture of 3.101 (see HeldWindowAt): the board that took the press keeps
// its moves under the tip that opened over it.
TEST_F(FirstPictureTipTest, AStrokeHeldWhileTheNextTipFliesInPaintsEveryCellItCrosses)
{
    ASSERT_EQ(mBoard->GetPaint().GetColumns(), 16);
    ASSERT_EQ(mBoard->GetPaint().mSelectedColor, 0);
    ASSERT_EQ(mBoard->GetPaint().GetCell(6, 5)->mCorrectColor, 0);
    const SDL_Point p87 = Cell(7, 5), p88 = Cell(8, 5);  // cells 87 and 88: row 5, columns 7 and 8
    ClickTheFirstTipAwayThenHoldUntilTheNextFliesIn(p87);
    Run(0.5f, kFrame);  // and rests
    DragTo(p87.x + 3, p87.y);
    DragTo(p88.x, p88.y);
    DragTo(p87.x, p87.y);
    Release(p87.x, p87.y);
    EXPECT_EQ(PaintedIn(6, 5), 0);
    EXPECT_EQ(PaintedIn(7, 5), 0);
    EXPECT_EQ(PaintedIn(8, 5), 0) << "the cell the held stroke crossed under the tip";
    EXPECT_EQ(mBoard->GetPaint().CountPainted(), 3);
    EXPECT_EQ(mBoard->GetPaint().mMistakes, 0);
    mWindows->Update(kFrame);
    EXPECT_TRUE(Tip()->IsShowingTip()) << "the release was the board's: the tip waits for a click of its own";
}

TEST_F(FirstPictureTipTest, TheZoomSliderDraggedWhileTheNextTipFliesInFollowsToTheRelease)
{
    WaitForTheTip(1.0f);
    Click(Cell(6, 5).x, Cell(6, 5).y);
    mWindows->Update(kFrame);
    ASSERT_FALSE(Tip()->IsShowingTip());
    const PressedSlider_t p = PressZoomThumb();
    ASSERT_NE(p.mSlider, nullptr);
    ASSERT_TRUE(p.mSlider->mDragging);
    const bool rightwards = p.mThumb < p.mX + p.mSlider->GetWidth() / 2;
    const int32_t step = rightwards ? 4 : -4;
    int32_t px = p.mThumb;
    for (int i = 0; i < 120 && !Tip()->IsShowingTip(); ++i) {
        if (i % 10 == 0) DragTo(px += step, p.mRow);
        mWindows->Update(kFrame);
    }
    ASSERT_TRUE(Tip()->IsShowingTip()) << "the next tip flies in during the drag";
    const float underTip = p.mSlider->GetValue();
    const int32_t to = p.mX + p.mSlider->GetWidth() * (rightwards ? 3 : 1) / 4;
    for (; rightwards ? px <= to : px >= to; px += step * 2) {
        DragTo(px, p.mRow);
        mWindows->Update(kFrame);
    }
    EXPECT_GT(std::fabs(p.mSlider->GetValue() - underTip), 0.1f) << "the thumb follows under the tip";
    const float dragged = p.mSlider->GetValue();
    EXPECT_FLOAT_EQ(mBoard->GetPaint().mZoom, dragged);
    Release(to, p.mRow + 80);
    EXPECT_FALSE(p.mSlider->mDragging) << "the release off the track ends the drag";
    EXPECT_FLOAT_EQ(p.mSlider->GetValue(), dragged);
    EXPECT_EQ(mBoard->GetPaint().CountPainted(), 1) << "only the cell that clicked the first tip away";
}
// Locks a departure: the dismissal is saved at once. The main menu reads the profile again from its
// file, and a screen such as the map saves nothing of its own, so the tip would come back.
TEST_F(FirstPictureTipTest, TheDismissedTipIsInTheSavedProfileAtOnce)
{
    WaitForTheTip(1.0f);
    Click(Cell(6, 5).x, Cell(6, 5).y);
    ASSERT_TRUE(gSettings->LoadCurrentUser());
    EXPECT_TRUE(GetUserInfo()->HasPropertyValue(kPropIHelpShown, kTipMoveToPaint));
}
}  // namespace
