// The sliding-tile board: every shuffle can be solved, tiles slide only into the gap next to them,
// the board reports when it is solved, unlocking shows the hidden picture, and the state round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "MotionTestSupport.h"
#include "gfx/StaticImage.h"
#include "scene/objects/TTagObject.h"

namespace {
// Drives a board of 16 slots from outside: builds it from XML, clicks the points where its slots
// stand, advances time with RunFrame, and reads back tile values, pictures, recorded rows and
// sounds. The deal is random, so tests that need a known arrangement build the board first and
// then replace the deal through LoadValues, which feeds LoadState a record written by hand in the
// layout it reads. Values move at the click while pictures follow over 80 ms, so checks before and
// after a frame look at different things.
constexpr uint32_t kOpaque = 0xFF808080u;

// Slot k stands at (20 + 20 * column, 20 + 20 * row); the pictures are 10 x 10.
std::string Board(int images = 16, const std::string& extra = "")
{
    std::string xml = "<object type='tag_object' id='tags' move_sound='' " + extra + ">";
    for (int k = 0; k < 16; ++k)
        xml += "<pos x='" + std::to_string(20 + 20 * (k % 4)) + "' y='" + std::to_string(20 + 20 * (k / 4)) + "'/>";
    xml += "<image val='0' filename=''/>";
    // The count includes the gap, value 0, so 16 gives tiles 1 to 15, while 15 stops at tile 14
    // and leaves one slot without an image.
    for (int v = 1; v < images; ++v)
        xml += "<image val='" + std::to_string(v) + "' filename='textures/tile" + std::to_string(v) + "'/>";
    return xml + "</object>";
}

std::vector<int32_t> Values(const TTagObject& board)
{
    std::vector<int32_t> values;
    for (int k = 0; k < TTagObject::kSlots; ++k) values.push_back(board.GetTile(k).mValue);
    return values;
}

class SlidingTilesTest : public MotionTest {
protected:
    void SetUp() override
    {
        MotionTest::SetUp();
        for (int v = 1; v < 16; ++v) SaveSolidPng("textures/tile" + std::to_string(v) + ".png", 10, 10, kOpaque);
    }
    // A test that depends on the deal has to call std::srand before this, since the shuffle takes
    // place in here. Building again replaces and frees the former board.
    void Build(const std::string& xml = Board())
    {
        mBoard = Make<TTagObject>(xml);
        mBoard->LoadResources();
        mBoard->OnSceneShow();
    }
    // Slot 14 is column 2, row 3, so the press goes to (60, 80). The point is fixed per slot,
    // whatever picture happens to be there.
    bool ClickSlot(int slot) { return mBoard->OnMouseDown(PointerAt(20 + 20 * (slot % 4), 20 + 20 * (slot / 4))); }
    // A record of this board with the values given slot by slot, each picture on its slot.
    std::vector<uint8_t> RecordWith(const std::vector<int32_t>& values, bool revealed = false)
    {
        TBufferBin out;
        // The qualified call writes the base part alone; a plain SaveState would add the board's
        // own fields, which the lines below write by hand.
        mBoard->TObject::SaveState(out);
        out.WriteInt32(0);
        out.WriteByte(revealed ? 1 : 0);
        for (int k = 0; k < 16; ++k) {
            TBufferBin inner;
            inner.WriteInt32(values[k]);
            if (values[k] != 0) {
                inner.WriteString("textures/tile" + std::to_string(values[k]));
                inner.WriteInt32(20 + 20 * (k % 4));
                inner.WriteInt32(20 + 20 * (k / 4));
            }
            out.WriteBuffer(inner);
        }
        return out.GetBytes();
    }
    // LoadResources runs even after a refused record, and the result is LoadState's alone, so a
    // caller can check the refusal and then the untouched board.
    bool LoadValues(const std::vector<int32_t>& values, bool revealed = false)
    {
        TBufferBin in = RecordStream(RecordWith(values, revealed));
        const bool read = mBoard->LoadState(in);
        mBoard->LoadResources();
        return read;
    }

    std::unique_ptr<TRowsRecorder<TTagObject>> mBoard;
};

// One slide short of solved: 15 stands on the last slot, the gap on slot 14.
const std::vector<int32_t> kAlmost = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15};

TEST_F(SlidingTilesTest, EveryShuffleCanBeSolved)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::srand(seed);
        Build();
        ASSERT_TRUE(mBoard->IsBoardValid());
        const std::vector<int32_t> values = Values(*mBoard);
        EXPECT_EQ(values[TTagObject::kHiddenSlot], 13) << "seed " << seed;
        EXPECT_FALSE(mBoard->GetTile(TTagObject::kHiddenSlot).mPicture->IsVisible()) << "seed " << seed;
        EXPECT_EQ(values[15], 0) << "the gap starts last, seed " << seed;
        // With the gap on the last slot of a board four wide, the tiles can be put in order
        // exactly when their inversions are even in number. Swapping just 14 and 15 makes one
        // inversion, and no run of slides undoes that.
        EXPECT_EQ(TTagObject::CountInversions(values) % 2, 0) << "seed " << seed;
        std::vector<int32_t> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        for (int k = 0; k < 16; ++k) EXPECT_EQ(sorted[k], k) << "seed " << seed;
    }
}

TEST_F(SlidingTilesTest, ShuffleDealsUntilTheBoardCanBeSolved)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::srand(seed);
        std::vector<TTagObject::Entry_t> entries;
        // The entries go in with the gap first and 13 at index 13, so finding them at 15 and 3
        // afterwards is the shuffle's work.
        for (int v = 0; v < 16; ++v) entries.push_back({v == 0 ? "" : "p", v});
        TTagObject::ShuffleTiles(entries);
        std::vector<int32_t> values;
        for (const auto& entry : entries) values.push_back(entry.mValue);
        ASSERT_EQ(TTagObject::CountInversions(values) % 2, 0) << "seed " << seed;
        ASSERT_EQ(values[3], 13);
        ASSERT_EQ(values[15], 0);
    }
}

TEST_F(SlidingTilesTest, TheLastSlideSolvesTheBoardOnce)
{
    Build();
    ASSERT_TRUE(LoadValues(kAlmost));
    EXPECT_FALSE(mBoard->IsSolved());
    // Slot 15 stands at x 80 and the gap at x 60, so tile 15 slides left by 20 pixels in 80 ms.
    ClickSlot(15);
    EXPECT_EQ(mBoard->GetTile(14).mValue, 15) << "the value moves at once";
    EXPECT_TRUE(mBoard->mRows.empty()) << "the solution is told when the slide ends";
    RunFrame(*mBoard, 40);
    EXPECT_EQ(mBoard->GetTile(14).mPicture->GetX(), 70) << "half way from x 80 to 60";
    RunFrame(*mBoard, 40);
    EXPECT_EQ(mBoard->GetTile(14).mPicture->GetX(), 60);
    EXPECT_TRUE(mBoard->IsSolved());
    EXPECT_EQ(mBoard->mRows, std::vector<int32_t>{0});
    EXPECT_EQ(mScene.mSounds, std::vector<std::string>{"onwin"});
    RunFrame(*mBoard, 100);
    EXPECT_EQ(mBoard->mRows.size(), 1u);
}

TEST_F(SlidingTilesTest, ATileWithoutAFreeNeighbourStaysAndSaysSo)
{
    Build();
    ASSERT_TRUE(LoadValues(kAlmost));
    // Slot 0 touches slots 1 and 4, which hold 2 and 5, so nothing can move.
    ClickSlot(0);
    EXPECT_EQ(mBoard->GetTile(0).mValue, 1);
    EXPECT_EQ(mScene.mSounds, std::vector<std::string>{"wrong"});
    ClickSlot(10);  // above the gap
    EXPECT_EQ(mBoard->GetTile(14).mValue, 11);
    EXPECT_EQ(mBoard->GetTile(10).mValue, 0);
    // Slot 15 borders slots 11 and 14, holding 12 and 11 by now; the gap has moved up to slot 10.
    ClickSlot(15);  // its neighbour's slide has not ended: the gap is taken by 11 now
    EXPECT_EQ(mBoard->GetTile(15).mValue, 15);
}

TEST_F(SlidingTilesTest, ASlidingTileCannotBeSentBackUntilItArrives)
{
    Build();
    ASSERT_TRUE(LoadValues({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 14, 15}));
    ClickSlot(14);  // 14 slides left into slot 13
    EXPECT_EQ(mBoard->GetTile(13).mValue, 14);
    ClickSlot(14);  // its picture still stands there; the way back is free but it is on its way
    EXPECT_EQ(mBoard->GetTile(13).mValue, 14);
    EXPECT_EQ(mBoard->GetTile(14).mValue, 0);
    RunFrame(*mBoard, 80);
    ClickSlot(13);
    EXPECT_EQ(mBoard->GetTile(14).mValue, 14) << "back once the slide has ended";
}

TEST_F(SlidingTilesTest, UnlockShowsWhateverStandsOnSlotThree)
{
    Build();
    // Tile 13 stands on slot 12 here and tile 4 on slot 3, which separates showing a slot from
    // showing a value.
    ASSERT_TRUE(LoadValues({1, 2, 3, 4, 5, 6, 7, 0, 9, 10, 11, 8, 13, 14, 15, 12}));
    // Tile 4 is hidden by hand, otherwise it would be visible already and the check after Unlock
    // would prove nothing.
    mBoard->GetTile(3).mPicture->SetVisible(false);
    mBoard->Unlock();
    EXPECT_TRUE(mBoard->IsRevealed());
    EXPECT_FALSE(mBoard->IsLocked());
    EXPECT_EQ(mBoard->GetUnlockCount(), 1);
    EXPECT_TRUE(mBoard->GetTile(3).mPicture->IsVisible()) << "the picture of 4 stands on slot 3 now";
    EXPECT_FALSE(mBoard->GetTile(12).mPicture->IsVisible()) << "the value-13 picture stays hidden";
    mBoard->Activate(0, 0, 0);
    EXPECT_EQ(mBoard->GetUnlockCount(), 2);
    EXPECT_FALSE(mBoard->GetTile(12).mPicture->IsVisible());
    EXPECT_FALSE(mBoard->IsActivated()) << "activation does not reach the base";
}

TEST_F(SlidingTilesTest, ALockedBoardTakesNoPress)
{
    Build(Board(16, "locked='1'"));
    // The record's base part is written from this same locked board. In this arrangement the click
    // on slot 15 would solve an unlocked board, so the lock alone explains the refusal.
    ASSERT_TRUE(LoadValues(kAlmost));
    EXPECT_FALSE(ClickSlot(15));
    EXPECT_EQ(mBoard->GetTile(15).mValue, 15);
}

TEST_F(SlidingTilesTest, StateRoundTripsThroughATwin)
{
    std::srand(7);
    Build();
    mBoard->Unlock();
    const std::vector<int32_t> values = Values(*mBoard);
    const std::vector<uint8_t> record = SaveRecord(*mBoard);
    // A second seed gives the twin a deal of its own, so equal values afterwards come from the
    // record.
    std::srand(8);
    auto twin = Make<TTagObject>(Board());
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(twin->LoadState(in));
    EXPECT_EQ(in.GetBytesLeft(), 0u);
    EXPECT_EQ(Values(*twin), values);
    EXPECT_TRUE(twin->IsRevealed());
    EXPECT_EQ(twin->GetUnlockCount(), 1);
    for (int k = 0; k < 16; ++k) {
        if (!values[k]) continue;
        EXPECT_EQ(twin->GetTile(k).mPicture->GetX(), 20 + 20 * (k % 4)) << "slot " << k;
        EXPECT_EQ(twin->GetTile(k).mPictureName, "textures/tile" + std::to_string(values[k]));
    }
}

// Locks a departure: the value-13 picture that a record places on a new slot stays hidden until the
// board is unlocked; made anew from the record, it showed at once.
TEST_F(SlidingTilesTest, ARecordKeepsTheHiddenPictureHiddenWhereverItStands)
{
    Build();
    ASSERT_TRUE(LoadValues(kAlmost));
    ASSERT_FALSE(mBoard->IsRevealed());
    // In kAlmost 13 stands at index 12, away from slot 3 where the deal puts it. Its picture is
    // checked to exist because the loop below passes over slots without one.
    const auto hidden = std::find(kAlmost.begin(), kAlmost.end(), 13);
    ASSERT_NE(hidden, kAlmost.end());
    ASSERT_NE(mBoard->GetTile(static_cast<int>(hidden - kAlmost.begin())).mPicture, nullptr) << "the one to hide";
    for (int k = 0; k < 16; ++k) {
        if (!mBoard->GetTile(k).mPicture) continue;
        EXPECT_EQ(mBoard->GetTile(k).mPicture->IsVisible(), kAlmost[k] != 13) << "slot " << k;
    }
}

// Locks a departure: a record holding a tile value twice is refused, as one cut short is.
TEST_F(SlidingTilesTest, ASpoiltRecordLeavesTheBoardAsItWas)
{
    Build();
    ASSERT_TRUE(LoadValues(kAlmost));
    std::vector<int32_t> twice = kAlmost;
    twice[0] = 2;  // 2 twice, 1 nowhere
    EXPECT_FALSE(LoadValues(twice));
    EXPECT_EQ(Values(*mBoard), kAlmost);
    const std::vector<uint8_t> whole = RecordWith(kAlmost);
    // Six bytes off the end fall within the x and y of the last slot's entry, so fifteen whole
    // entries come before the failure and still none of them may reach the board.
    TBufferBin cut = RecordStream(whole, whole.size() - 6);
    EXPECT_FALSE(mBoard->LoadState(cut));
    EXPECT_EQ(Values(*mBoard), kAlmost);
}

TEST_F(SlidingTilesTest, AnIncompleteBoardIsRefused)
{
    Build(Board(15));
    EXPECT_FALSE(mBoard->IsBoardValid());
    EXPECT_EQ(LogLinesWith("the board stays empty"), 1);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(mBoard->GetTile(k).mPicture, nullptr);
    ClickSlot(15);
    RunFrame(*mBoard, 100);
    EXPECT_TRUE(mBoard->mRows.empty()) << "an empty board is never solved";
}
}  // namespace
