// The sequence and counter puzzles: the activation counter that fires on its last activation, and
// the button sequence pressed in the right order, in a wrong one, or against a profile property.
#include <gtest/gtest.h>

#include <ostream>

#include "FrameTestSupport.h"
#include "MotionTestSupport.h"
#include "SceneTestSupport.h"
#include "TSoundTest.h"
#include "app/TUserInfo.h"
#include "media/TSoundManager.h"
#include "scene/objects/TActivateCounter.h"
#include "scene/objects/TButtonSequenceControlObject.h"

namespace {
// ---- The activation counter.

class CounterTest : public THeadlessTest {
protected:
    // The attributes are pasted into the element, so an empty string gives a counter with no
    // "count" at all. The counter gets raw pointers to the fixture's scene and listener; a test
    // keeps it in a local, so it is destroyed before them.
    std::unique_ptr<TRowsRecorder<TActivateCounter>> Make(const std::string& attributes)
    {
        auto counter = LoadTree<TRowsRecorder<TActivateCounter>>(
            "<object type='counter' id='count' tools='lever' " + attributes + "/>", &mScene);
        // Set after loading, so the listener's lists hold what the test itself causes.
        counter->SetListener(&mListener);
        return counter;
    }

    TRecordingScene mScene;
    TRecordingListener mListener;
};

// With a count of 3, two activations leave 1 and fire nothing; the third reaches 0 and records row
// 0. The fourth takes the count on to -1, so firing hangs on landing on 0 exactly, not on being at
// or below it.
TEST_F(CounterTest, FiresOnTheActivationThatReachesZeroOnly)
{
    auto counter = Make("count='3'");
    counter->Activate(0, 0, 0);
    counter->Activate(0, 0, 0);
    EXPECT_TRUE(counter->mRows.empty());
    counter->Activate(0, 0, 0);
    EXPECT_EQ(counter->mRows, std::vector<int32_t>{0});
    EXPECT_EQ(mListener.mUsedEntries, std::vector<std::string>{"lever"}) << "its first tool entry is used";
    counter->Activate(0, 0, 0);
    EXPECT_EQ(counter->mRows.size(), 1u) << "a fourth activation does nothing";
    EXPECT_EQ(counter->GetCount(), -1);
    EXPECT_FALSE(counter->IsActivated()) << "the base activation does not run";
}

// One activation leaves 2 of 3, and that 2 is what the record carries. The twin starts from the
// same attributes, so only the loaded count explains why two more activations are enough.
TEST_F(CounterTest, SavedCountComesBackAndStillFires)
{
    auto counter = Make("count='3'");
    counter->Activate(0, 0, 0);
    const std::vector<uint8_t> record = SaveRecord(*counter);
    auto twin = Make("count='3'");
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(twin->LoadState(in));
    EXPECT_EQ(twin->GetCount(), 2);
    twin->Activate(0, 0, 0);
    twin->Activate(0, 0, 0);
    EXPECT_EQ(twin->mRows, std::vector<int32_t>{0});

    // The twin stands at 0 by now while the record holds 2, so a load that wrote the count before
    // noticing the missing byte would show up as 2.
    TBufferBin cut = RecordStream(record, record.size() - 1);
    EXPECT_FALSE(twin->LoadState(cut)) << "a record cut short";
    EXPECT_EQ(twin->GetCount(), 0) << "keeps what it had";
}

// "activationsToFire" is the number of the activation that fires, counted from 1; "logLines" is
// how many log lines must name the "count" attribute in quotes.
struct CountCase {
    const char* name;
    const char* attributes;
    int activationsToFire;
    int logLines;
};

// A "count" below 1 counts as 1: taken as it stands, the first activation would carry it below 0 and
// the counter would never fire.
class CounterCountTest : public CounterTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CounterCountTest, ACountThatCouldNeverFireIsRefused)
{
    auto counter = Make(GetParam().attributes);
    // Starts at 1 to stop one activation short: a case of 2 makes one silent call here, a case of
    // 1 makes none.
    for (int i = 1; i < GetParam().activationsToFire; ++i) counter->Activate(0, 0, 0);
    EXPECT_TRUE(counter->mRows.empty());
    counter->Activate(0, 0, 0);
    EXPECT_EQ(counter->mRows, std::vector<int32_t>{0});
    EXPECT_EQ(LogLinesWith("\"count\""), GetParam().logLines);
}

// A missing "count" and a refused one both fire on the first activation; the log tells them apart,
// since leaving the attribute out is no error and adds no line.
INSTANTIATE_TEST_SUITE_P(Counts, CounterCountTest,
                         ::testing::Values(CountCase{"default", "", 1, 0}, CountCase{"zero", "count='0'", 1, 1},
                                           CountCase{"negative", "count='-4'", 1, 1},
                                           CountCase{"two", "count='2'", 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A count only goes down from the file's value, so a saved 9 cannot belong to a counter that
// starts at 2. The load fails, the twin keeps its 2 and the refusal is logged once.
TEST_F(CounterTest, SavedCountAboveTheFilesIsRefused)
{
    auto counter = Make("count='9'");
    const std::vector<uint8_t> record = SaveRecord(*counter);
    auto twin = Make("count='2'");
    TBufferBin in = RecordStream(record);
    EXPECT_FALSE(twin->LoadState(in));
    EXPECT_EQ(twin->GetCount(), 2);
    EXPECT_EQ(LogLinesWith("saved count 9"), 1);
}

// ---- The button sequence: buttons A, B and C side by side, 10 x 10 each.

const std::string kButtons = "<object id='A' x='0' y='0' w='10' h='10' cob='1'/>"
                             "<object id='B' x='20' y='0' w='10' h='10' cob='1'/>"
                             "<object id='C' x='40' y='0' w='10' h='10' cob='1'/>";

// Builds on the sound fixture because a wrong order is checked through the sound manager, by
// asking whether "wrong" is playing, and not through the recording scene.
class SequenceTest : public TSoundTest {
protected:
    // The tone is written before the manager loads the entry that names it, and the id "wrong"
    // must match the "wrongsound" that Make gives the panel.
    void SetUp() override
    {
        TSoundTest::SetUp();
        WriteTone("buzz", kLong);
        LoadManager("<sound id='wrong' name='sounds/buzz'/>");
    }
    // Drops the profile so that a property such as "safe_ready" does not carry over into the next
    // test.
    void TearDown() override
    {
        DestroyUserInfo();
        TSoundTest::TearDown();
    }
    std::unique_ptr<TRowsRecorder<TButtonSequenceControlObject>> Make(const std::string& attributes)
    {
        auto sequence = LoadTree<TRowsRecorder<TButtonSequenceControlObject>>(
            "<object type='button_seq_control' id='panel' wrongsound='wrong' " + attributes + ">" + kButtons +
                "</object>",
            &mScene);
        sequence->SetListener(&mListener);
        return sequence;
    }
    // Presses the buttons named, one letter each.
    static void PressAll(TObject& sequence, const std::string& letters)
    {
        // Maps a letter to the middle of its button: A to x 5, B to 25, C to 45. Only these three
        // letters hit anything, and the result of the press is not checked here.
        for (char letter : letters) sequence.OnMouseDown(PointerAt(5 + 20 * (letter - 'A'), 5));
    }
    // A pressed button is held down by locking it, so the number of locked children is the number
    // of buttons down.
    static int LockedButtons(const TObject& sequence)
    {
        int locked = 0;
        for (const auto& child : sequence.GetChildren()) locked += child->IsLocked();
        return locked;
    }

    TRecordingScene mScene;
    TRecordingListener mListener;
};

// Both flags are false while the order is incomplete: nothing fires, and nothing is refused until
// the last button is down.
struct OrderCase {
    const char* name;
    const char* rightSequence;
    const char* presses;
    bool fires;
    bool refused;  // a full wrong order: the wrong sound and the wait to release
};

// Lets GoogleTest name the case in a failure message instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const OrderCase& c)
{
    return out << c.name << ": right " << c.rightSequence << ", pressed " << c.presses;
}

class SequenceOrderTest : public SequenceTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SequenceOrderTest, FiresOnlyForTheRightOrder)
{
    const OrderCase& c = GetParam();
    auto sequence = Make(std::string("right_seq='") + c.rightSequence + "'");
    PressAll(*sequence, c.presses);
    EXPECT_EQ(sequence->mRows, c.fires ? std::vector<int32_t>{0} : std::vector<int32_t>{});
    EXPECT_EQ(sequence->IsRelocking(), c.refused);
    EXPECT_EQ(GetSoundManager()->IsSoundPlaying("wrong"), c.refused);
}

// In "BBAC" the second B lands on a button already down and adds nothing, so the order still reads
// B, A, C. The one-id order fires with A and C still up, so a match does not wait for all the
// buttons.
INSTANTIATE_TEST_SUITE_P(Orders, SequenceOrderTest,
                         ::testing::Values(OrderCase{"right_order", "B,A,C", "BAC", true, false},
                                           OrderCase{"wrong_order", "B,A,C", "ABC", false, true},
                                           OrderCase{"still_incomplete", "B,A,C", "BA", false, false},
                                           OrderCase{"pressed_button_stays_down", "B,A,C", "BBAC", true, false},
                                           OrderCase{"ids_are_case_sensitive", "b,a,c", "BAC", false, true},
                                           OrderCase{"a_shorter_order_fires_early", "B", "B", true, false},
                                           OrderCase{"spaces_around_ids", " B , A , C ", "BAC", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first 250 ms frame is too short and the second, at 500 ms in total, releases the buttons, so
// the default unlock time lies between the two.
TEST_F(SequenceTest, WrongOrderReleasesEveryButtonOnceAfterTheUnlockTime)
{
    auto sequence = Make("right_seq='B,A,C'");
    PressAll(*sequence, "ABC");
    EXPECT_EQ(LockedButtons(*sequence), 3);
    // The presses may have reported clicks of their own, so the release is measured as one more
    // than this count.
    const size_t clicksBefore = mListener.mClicked.size();
    RunFrame(*sequence, 250);
    EXPECT_EQ(LockedButtons(*sequence), 3) << "still waiting";
    RunFrame(*sequence, 250);
    EXPECT_EQ(LockedButtons(*sequence), 0);
    EXPECT_TRUE(sequence->GetPressedSequence().empty());
    EXPECT_EQ(sequence->GetClickCount(), 0);
    EXPECT_EQ(mListener.mClicked.size(), clicksBefore + 1) << "the release clicks the panel";
    // Two more seconds, enough for several further releases if the wait were not ended by the
    // first.
    for (int i = 0; i < 8; ++i) RunFrame(*sequence, 250);
    EXPECT_EQ(mListener.mClicked.size(), clicksBefore + 1) << "and only once";

    PressAll(*sequence, "BAC");
    EXPECT_EQ(sequence->mRows, std::vector<int32_t>{0}) << "a second try in the right order";
}

// An "unlock_time" of 0 means no timed release rather than an immediate one: after two seconds all
// three buttons are still down, until the panel is unlocked by hand.
TEST_F(SequenceTest, NoUnlockTimeKeepsAWrongOrderPressed)
{
    auto sequence = Make("right_seq='B,A,C' unlock_time='0'");
    PressAll(*sequence, "CBA");
    for (int i = 0; i < 8; ++i) RunFrame(*sequence, 250);
    EXPECT_EQ(LockedButtons(*sequence), 3);
    sequence->Unlock();
    EXPECT_EQ(LockedButtons(*sequence), 0) << "unlocking the panel releases the buttons";
    EXPECT_TRUE(sequence->GetPressedSequence().empty());
}

// No "right_seq" is given, so the property alone decides. The three rounds cover it missing, set
// to another value, and set to "true"; even then the panel waits for the third button.
TEST_F(SequenceTest, GameStateMakesAnyOrderFireWhileThePropertyHolds)
{
    auto sequence = Make("hasgamestate='safe_ready'");
    PressAll(*sequence, "CAB");
    EXPECT_TRUE(sequence->mRows.empty()) << "the property is not set";
    EXPECT_TRUE(sequence->IsRelocking());
    // Without this the buttons stay down from the refused round, and the next presses would add
    // nothing to the sequence.
    sequence->ResetSequence();

    GetUserInfo()->AddProperty("safe_ready", "false");
    PressAll(*sequence, "BCA");
    EXPECT_TRUE(sequence->mRows.empty()) << "the property is not \"true\"";
    sequence->ResetSequence();

    GetUserInfo()->SetProperty("safe_ready", "true");
    PressAll(*sequence, "CA");
    EXPECT_TRUE(sequence->mRows.empty()) << "not every button yet";
    PressAll(*sequence, "B");
    EXPECT_EQ(sequence->mRows, std::vector<int32_t>{0});
}

// One press of A would complete this order, so an accepted press shows at once. The single row at
// the end proves that the three refused ones left nothing behind.
TEST_F(SequenceTest, LockedOrHiddenPanelRefusesPresses)
{
    auto sequence = Make("right_seq='A'");
    sequence->Lock();
    EXPECT_FALSE(sequence->OnMouseDown(PointerAt(5, 5)));
    sequence->Unlock();
    sequence->SetVisible(false);
    EXPECT_FALSE(sequence->OnMouseDown(PointerAt(5, 5)));
    sequence->SetVisible(true);
    // A covers x 0 to 10 and B starts at 20, so 15 falls in the gap.
    EXPECT_FALSE(sequence->OnMouseDown(PointerAt(15, 5))) << "between the buttons";
    EXPECT_TRUE(sequence->OnMouseDown(PointerAt(5, 5)));
    EXPECT_EQ(sequence->mRows, std::vector<int32_t>{0});
}

// The panel's element has no size of its own, so its hit area comes from its children: 45 is
// inside C, 25 inside B, and 15 is in a gap.
TEST_F(SequenceTest, PanelIsHitWhereItsButtonsAre)
{
    auto sequence = Make("right_seq='A'");
    EXPECT_TRUE(sequence->HitTest(45, 5));
    EXPECT_FALSE(sequence->HitTest(15, 5));
    bool hoverTaken = false;
    EXPECT_TRUE(sequence->OnMouseMove(PointerAt(25, 5), &hoverTaken));
    EXPECT_TRUE(hoverTaken);
}
}  // namespace
