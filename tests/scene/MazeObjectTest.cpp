// The ball maze: the ball rolls by whole cells along free straight lines, walls and diagonals refuse
// the roll, and reaching the exit runs event row 0; a file's maze size is bounded.
#include <gtest/gtest.h>

#include "MotionTestSupport.h"
#include "scene/objects/TLabyrinthObject.h"

namespace {
// Three rows of four 10 x 10 cells from (100, 50); a wall row with one gap in column 2.
std::string Maze(const std::string& size = "rows='3' cols='4'", const std::string& ball = "ballobj='ball'")
{
    // Row 1 is walled except at column 2, so the only way from the start (0, 3) to the exit (2, 0)
    // goes through (0, 2) and (2, 2). The ball is a child object that "ballobj" names by its id.
    // The two parameters let a test swap the size or the ball attribute without repeating the map.
    return "<object type='labyrinth_object' id='maze' x='100' y='50' " + size + " " + ball +
           ">"
           "<rect width='10' height='10'/>"
           "<map_desc start_i='0' start_j='3' end_i='2' end_j='0'>"
           "<map row='0 0 0 0'/><map row='1 1 0 1'/><map row='0 0 0 0'/>"
           "</map_desc>"
           "<object type='' id='ball' w='4' h='4'/>"
           "</object>";
}

class MazeTest : public MotionTest {
protected:
    // May be called more than once in a test: each call replaces the maze by a fresh one with the
    // ball back at the start.
    void Build(const std::string& xml = Maze())
    {
        mMaze = Make<TLabyrinthObject>(xml);
        mMaze->LoadResources();
        mMaze->OnSceneShow();
    }
    // A press on the middle of cell (row, column).
    void Click(int row, int column) { mMaze->OnMouseDown(PointerAt(105 + column * 10, 55 + row * 10)); }
    float BallX() { return mMaze->GetBall()->GetX(); }
    float BallY() { return mMaze->GetBall()->GetY(); }

    // The recorder notes every event row the maze runs, which is how the tests see that the exit
    // was reached.
    std::unique_ptr<TRowsRecorder<TLabyrinthObject>> mMaze;
};

TEST_F(MazeTest, BallStartsOnTheCentreOfItsCell)
{
    Build();
    ASSERT_NE(mMaze->GetBall(), nullptr);
    // The ball's position is the centre of its cell, not its top left corner: 100 + 3 x 10 + 5 =
    // 135 and 50 + 5 = 55.
    EXPECT_EQ(BallX(), 135);
    EXPECT_EQ(BallY(), 55);
    // The arguments are row first, then column. Swapped, (1, 2) would ask for a cell in row 2,
    // where there is no wall.
    EXPECT_TRUE(mMaze->IsWall(1, 0));
    EXPECT_FALSE(mMaze->IsWall(1, 2));
}

TEST_F(MazeTest, RollsThreeCellsInThreeTenthsOfASecond)
{
    Build();
    Click(0, 0);
    EXPECT_EQ(mScene.mSounds, std::vector<std::string>{"move"});
    EXPECT_TRUE(mMaze->GetBall()->IsActivated()) << "the ball is active while it rolls";
    // A roll takes a tenth of a second per cell, so three cells need 300 ms. Half of that brings
    // the ball from 135 to 135 - 15 = 120.
    RunFrame(*mMaze, 150);
    EXPECT_EQ(BallX(), 120) << "half way";
    RunFrame(*mMaze, 150);
    EXPECT_EQ(BallX(), 105);
    EXPECT_EQ(BallY(), 55);
    EXPECT_FALSE(mMaze->IsBallMoving());
    EXPECT_FALSE(mMaze->GetBall()->IsActivated());
    EXPECT_TRUE(mMaze->mRows.empty()) << "not the exit";
}

struct RefusedCase {
    const char* name;
    int row;
    int column;
};

class MazeRefusalTest : public MazeTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(MazeRefusalTest, BallStaysWhereItIs)
{
    Build();
    Click(0, 2);  // the ball now stands on (0, 2), above the gap in the wall
    // One cell needs 100 ms; the longer frame makes sure that the ball is at rest before the
    // refused press.
    RunFrame(*mMaze, 200);
    const RefusedCase& c = GetParam();
    Click(c.row, c.column);
    EXPECT_FALSE(mMaze->IsBallMoving());
    EXPECT_EQ(mMaze->GetCurrentRow(), 0);
    EXPECT_EQ(mMaze->GetCurrentColumn(), 2);
    // A refused press has to be silent too, so the sound is tied to the start of a roll and not to
    // the press.
    EXPECT_EQ(mScene.mSounds.size(), 1u) << "only the first roll played \"move\"";
}

// Column 9 puts the press at x = 195, beyond the right edge of the maze at 140, so no cell belongs
// to it.
INSTANTIATE_TEST_SUITE_P(Cells, MazeRefusalTest,
                         ::testing::Values(RefusedCase{"ItsOwnCell", 0, 2}, RefusedCase{"Diagonal", 1, 1},
                                           RefusedCase{"OutsideTheMaze", 0, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MazeTest, AWallOnTheWayRefusesTheRoll)
{
    Build();
    Click(0, 0);
    RunFrame(*mMaze, 300);
    // The target itself is free and in the ball's column. Checking only the target would let the
    // ball through, so the cells between have to be tested as well.
    Click(2, 0);  // straight down through the wall at (1, 0)
    EXPECT_FALSE(mMaze->IsBallMoving());
    EXPECT_EQ(mMaze->GetCurrentRow(), 0);
}

TEST_F(MazeTest, ReachingTheExitRunsRowZeroOnceTheRollEnds)
{
    Build();
    Click(0, 2);
    RunFrame(*mMaze, 100);
    Click(2, 2);  // through the gap
    RunFrame(*mMaze, 200);
    // Two cells take 200 ms. The row must wait for the end of the roll, although the maze already
    // counts the ball as being in the exit cell from the press on.
    Click(2, 0);
    RunFrame(*mMaze, 100);
    EXPECT_TRUE(mMaze->mRows.empty()) << "still rolling";
    RunFrame(*mMaze, 100);
    EXPECT_EQ(mMaze->mRows, std::vector<int32_t>{0});
    EXPECT_TRUE(mMaze->GetMarkFlag());
    EXPECT_EQ(BallX(), 105);
    EXPECT_EQ(BallY(), 75);
    // Leaving and coming back solves it again.
    Click(2, 1);
    RunFrame(*mMaze, 100);
    Click(2, 0);
    RunFrame(*mMaze, 100);
    // Arriving runs the row each time; having been solved once does not switch it off.
    EXPECT_EQ(mMaze->mRows, (std::vector<int32_t>{0, 0}));
}

TEST_F(MazeTest, AClickDuringARollStartsFromTheNewCell)
{
    Build();
    Click(0, 0);
    RunFrame(*mMaze, 100);
    // After 100 ms the ball is drawn at 125, but its new roll starts from the centre of (0, 0) at
    // 105. One cell to the right then ends at 115 after 100 ms.
    Click(0, 1);  // the ball's cell is already (0, 0): one cell to the right
    RunFrame(*mMaze, 1);
    EXPECT_NEAR(BallX(), 105, 1) << "the new segment starts at the centre of (0, 0)";
    RunFrame(*mMaze, 99);
    EXPECT_EQ(BallX(), 115);
}

TEST_F(MazeTest, ALockedMazeTakesNoPress)
{
    Build();
    mMaze->Lock();
    // Calls the maze directly instead of using Click, because the result is needed: a locked maze
    // leaves the press to others.
    EXPECT_FALSE(mMaze->OnMouseDown(PointerAt(105, 55)));
    EXPECT_FALSE(mMaze->IsBallMoving());
}

TEST_F(MazeTest, AHugeSizeFromTheFileLeavesNoMaze)
{
    // 100000 x 100000 is ten thousand million cells, more than a 32-bit count can hold. The size
    // is refused before any cells exist, and the maze is left with 0 rows and columns.
    Build(Maze("rows='100000' cols='100000'"));
    EXPECT_EQ(mMaze->GetRows(), 0);
    EXPECT_EQ(mMaze->GetColumns(), 0);
    EXPECT_EQ(LogLinesWith("is refused"), 1);
    // With no cells every press lies outside, so the ball cannot start to roll.
    Click(0, 0);
    EXPECT_FALSE(mMaze->IsBallMoving());
    Build(Maze("rows='-3' cols='4'"));
    EXPECT_EQ(mMaze->GetRows(), 0);
}

TEST_F(MazeTest, StateCarriesNoCellOfItsOwn)
{
    // The ball is rolled away from its start cell first, so a cell that came back from the record
    // would show as column 0 instead of 3.
    Build();
    Click(0, 0);
    RunFrame(*mMaze, 300);
    const std::vector<uint8_t> record = SaveRecord(*mMaze);
    Build();
    TBufferBin in = RecordStream(record);
    EXPECT_TRUE(mMaze->LoadState(in));
    EXPECT_EQ(mMaze->GetCurrentColumn(), 3) << "a loaded maze starts again at its start cell";
    // Loading has to consume exactly what saving wrote; leftover bytes would shift whatever is
    // read after the maze in a longer save.
    EXPECT_EQ(in.GetBytesLeft(), 0u);
}
}  // namespace
