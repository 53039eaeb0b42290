// The shipped game played through its own shell: a pause while the level-complete window shows
// leaves the next picture's first stroke to paint.
#include <gtest/gtest.h>

#include "FlowTest.h"
#include "PaintCellPoint.h"
#include "app/TUserInfo.h"
#include "puzzle/TBoardMahjong.h"
#include "screens/TGameMenuWindow.h"
#include "screens/TLevelCompleteWindow.h"
#include "screens/TPauseWindow.h"
#include "screens/TRoomWindow.h"

namespace {
class NextPictureAfterPauseTest : public FlowTest {
protected:
    void SetUp() override
    {
        FlowTest::SetUp();
        UseShippedAssets();
    }

    // An unpainted cell of the selected colour, or null.
    static TPaintByNumberItem* UnpaintedCellOfSelected(const TPaintByNumber& paint, int& column, int& row)
    {
        for (row = 0; row < paint.GetRows(); ++row)
            for (column = 0; column < paint.GetColumns(); ++column) {
                TPaintByNumberItem* cell = paint.GetCell(column, row);
                if (cell->mVisible && cell->mCorrectColor == paint.mSelectedColor &&
                    cell->mPaintedColor != cell->mCorrectColor)
                    return cell;
            }
        return nullptr;
    }

    // The game started with a player who has seen the tips, so that none stands over the board to
    // take the clicks, and the first picture on the board.
    bool OpenTheFirstPicture()
    {
        if (!StartWithAPlayer(&mShell)) return false;
        MarkTipsSeen();
        GetCurrentModeProgress().mCurrentStage = 0;
        GetCurrentModeProgress().mCurrentLevel = 0;
        TMyWindowManager::Instance()->SetScreen(new TRoomWindow(), true, 1);
        RunFrames(12, 100.0);
        return true;
    }
};

TEST_F(NextPictureAfterPauseTest, FirstClickOfTheNextPicturePaintsItsCell)
{
    ASSERT_TRUE(OpenTheFirstPicture());

    // The first picture painted but for one cell, which a click paints.
    TBoardMahjong* board = TBoardMahjong::Instance();
    TPaintByNumber& paint = board->GetPaint();
    int column = 0, row = 0;
    TPaintByNumberItem* last = UnpaintedCellOfSelected(paint, column, row);
    ASSERT_NE(last, nullptr) << "the first picture has a cell of the selected colour";
    for (int r = 0; r < paint.GetRows(); ++r)
        for (int c = 0; c < paint.GetColumns(); ++c)
            if (TPaintByNumberItem* cell = paint.GetCell(c, r); cell != last && cell->mVisible)
                cell->mPaintedColor = cell->mCorrectColor;
    const SDL_Point lastPoint = PaintCellPoint(paint, column, row);
    Click(lastPoint.x, lastPoint.y);
    RunFrames(60, 100.0);  // the lettering, then the window flown in
    TMyWindow* complete = Popup(TLevelCompleteWindow::kWindowId);
    ASSERT_NE(complete, nullptr) << "the level-complete window is open";

    // A pause over it, and Next picture.
    Focus(false, 6);
    ASSERT_NE(Popup(TPauseWindow::kWindowId), nullptr);
    Focus(true, 6);
    ASSERT_EQ(Popup(TPauseWindow::kWindowId), nullptr);
    ClickChild(complete, "nextlevel");
    RunFrames(30, 100.0);
    ASSERT_EQ(Popup(TLevelCompleteWindow::kWindowId), nullptr) << "the window has flown out";
    ASSERT_EQ(GetCurrentModeProgress().mCurrentLevel, 1) << "the next picture is on the board";
    ASSERT_EQ(TMyWindowManager::Instance()->GetPopups().size(), 0u) << "nothing over the board";

    TPaintByNumberItem* cell = UnpaintedCellOfSelected(paint, column, row);
    ASSERT_NE(cell, nullptr) << "the next picture has a cell of the selected colour";
    const SDL_Point point = PaintCellPoint(paint, column, row);
    Click(point.x, point.y);
    EXPECT_EQ(cell->mPaintedColor, cell->mCorrectColor)
        << "cell " << column << ", " << row << " at " << point.x << ", " << point.y;
}

// Locks a departure: a pause ended while the in-game menu is open leaves nothing to ignore, as the
// presses it would ignore go to the menu; the first stroke after Continue paints.
TEST_F(NextPictureAfterPauseTest, FirstClickAfterAPauseOverTheGameMenuPaintsItsCell)
{
    ASSERT_TRUE(OpenTheFirstPicture());
    ClickChild(TMyWindowManager::Instance()->GetTopScreen(), "menubtn");
    RunFrames(12, 100.0);
    TMyWindow* menu = Popup(TGameMenuWindow::kWindowId);
    ASSERT_NE(menu, nullptr) << "the in-game menu is open";
    Focus(false, 6);
    Focus(true, 6);
    ASSERT_EQ(Popup(TPauseWindow::kWindowId), nullptr);
    ClickChild(menu, "gamemenu_continue");
    RunFrames(12, 100.0);
    ASSERT_EQ(TMyWindowManager::Instance()->GetPopups().size(), 0u) << "nothing over the board";

    TPaintByNumber& paint = TBoardMahjong::Instance()->GetPaint();
    int column = 0, row = 0;
    TPaintByNumberItem* cell = UnpaintedCellOfSelected(paint, column, row);
    ASSERT_NE(cell, nullptr);
    const SDL_Point point = PaintCellPoint(paint, column, row);
    Click(point.x, point.y);
    EXPECT_EQ(cell->mPaintedColor, cell->mCorrectColor)
        << "cell " << column << ", " << row << " at " << point.x << ", " << point.y;
}
}  // namespace
