// The object whose children are its frames: the child shown at chosen times on the virtual clock, its
// cycles and the event that ends them, its first show, and its saved record.
#include <gtest/gtest.h>

#include <ostream>

#include "FrameTestSupport.h"
#include "THeadlessTest.h"
#include "scene/objects/TCadrItemsObject.h"

namespace {
// Keeps the event rows it runs instead of handing them to a scene.
class TRecordingItems : public TCadrItemsObject {
public:
    void ApplyEventReactions(int32_t n) override { mEvents.push_back(n); }
    std::vector<int32_t> mEvents;
};

class CadrItemsTest : public THeadlessTest {
protected:
    // "lamp" with the attributes given and that many plain children, all visible as loaded.
    static std::unique_ptr<TRecordingItems> Lamp(const std::string& attributes, int children = 3)
    {
        std::string xml = "<object type='cadritemsobj' id='lamp' " + attributes + ">";
        for (int i = 0; i < children; ++i) xml += "<object id='bulb" + std::to_string(i) + "'/>";
        return LoadTree<TRecordingItems>(xml + "</object>");
    }
};

struct CycleCase {
    const char* name;
    const char* attributes;
    int children;
    // An entry of -1 means no child is shown. The length of the list also sets how long a case
    // runs: 14 entries are 13 steps.
    std::vector<int> shown;  // at activation, then after each step of 100 ms
    size_t events;
    bool activeAtEnd;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CycleCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const CycleCase& c, std::ostream* os)
{
    *os << c.name;
}

class CadrItemsCycleTest : public CadrItemsTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(CadrItemsCycleTest, ShowsOneChildAtATimeForItsCycles)
{
    const CycleCase& c = GetParam();
    auto lamp = Lamp(c.attributes, c.children);
    lamp->OnAfterLoad();
    lamp->ActivateNow();
    // The first entry is taken before any time passes, so at a speed of 0.2 each child fills two
    // entries. Two cycles of three children take 1200 ms: the entries for 1200 and 1300 stay at 2
    // in the first case, where the endless one is back at 0.
    std::vector<int> shown{ShownChild(*lamp)};
    while (shown.size() < c.shown.size()) {
        RunFrame(*lamp, 100);
        shown.push_back(ShownChild(*lamp));
    }
    EXPECT_EQ(shown, c.shown);
    // A list of that many zeros checks the number of events and their row in one comparison.
    EXPECT_EQ(lamp->mEvents, std::vector<int32_t>(c.events, 0)) << "event row 0 once the cycles are done";
    EXPECT_EQ(lamp->IsActivated(), c.activeAtEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Cycles, CadrItemsCycleTest,
    ::testing::Values(
        CycleCase{"two cycles end on the last child",
                  "speed='0.2' count='2'",
                  3,
                  {0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 2, 2},
                  1,
                  false},
        CycleCase{"endless", "speed='0.2' count='-1'", 3, {0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 0, 0}, 0, true},
        CycleCase{
            "a count of 0 never ends", "speed='0.2' count='0'", 3, {0, 0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 0}, 0, true},
        CycleCase{"no children: a cycle is one time", "speed='0.2' count='2'", 0, {-1, -1, -1, -1, -1, -1}, 1, false},
        CycleCase{"a time of 0 steps once per update", "count='1'", 3, {0, 1, 2, 2, 2}, 1, false}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter's name, so the
        // spaces and the colon of the case names become underscores. Names that differ only in
        // such characters would collide.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(CadrItemsTest, TimesThatAreNoTimesAreLoggedOnce)
{
    struct Case {
        const char* attributes;
        float speed;
        const char* log;
    } cases[] = {
        {"", 0.0f, "\"speed\" is 0, so it steps once per update"},
        {"speed='nan'", 0.0f, "\"speed\" nan is not a time in seconds"},
        {"speed='-0.5'", 0.0f, "\"speed\" -0.5 is not a time in seconds"},
        {"speed='0.5'", 0.5f, nullptr},
    };
    for (const Case& c : cases) {
        // Counted before the object is loaded, so a line written while loading is included. The
        // log grows from case to case, and only the difference belongs to this one.
        const size_t before = ReadLogLines().size();
        auto lamp = Lamp(c.attributes);
        lamp->ActivateNow();
        for (int i = 0; i < 4; ++i) RunFrame(*lamp, 100);
        EXPECT_FLOAT_EQ(lamp->GetSpeed(), c.speed) << c.attributes;
        const std::vector<std::string> lines = ReadLogLines();
        // This has to stop the test on a mismatch, since lines.back() below needs a line to be
        // there.
        ASSERT_EQ(lines.size(), before + (c.log ? 1 : 0)) << c.attributes;
        if (c.log) {
            EXPECT_NE(lines.back().find(c.log), std::string::npos) << lines.back();
        }
    }
}

TEST_F(CadrItemsTest, DoesNothingUntilActivated)
{
    auto lamp = Lamp("speed='0.1' dovisibleonfirstenter='0'");
    lamp->OnAfterLoad();
    // At a speed of 0.1 these five frames would be five changes of child, had the object been
    // running.
    for (int i = 0; i < 5; ++i) RunFrame(*lamp, 100);
    EXPECT_EQ(ShownChild(*lamp), -2) << "every child as loaded";
    EXPECT_EQ(lamp->GetIndex(), 0);
}

TEST_F(CadrItemsTest, TheFirstShowShowsTheChildOfTheMoment)
{
    struct Case {
        const char* attributes;
        int shown;
        bool active;
    } cases[] = {
        {"speed='0.2'", 0, false},
        {"speed='0.2' dovisibleonfirstenter='0'", -2, false},
        {"speed='0.2' active='1'", 0, true},
    };
    for (const Case& c : cases) {
        // Without the attribute the first show already hides all but child 0, yet it does not
        // activate the object; only "active" does that.
        auto lamp = Lamp(c.attributes);
        lamp->OnAfterLoad();
        EXPECT_EQ(ShownChild(*lamp), c.shown) << c.attributes;
        EXPECT_EQ(lamp->IsActivated(), c.active) << c.attributes;
    }
}

TEST_F(CadrItemsTest, ActivationGoesOnFromTheChildShown)
{
    auto lamp = Lamp("speed='0.2' count='1'");
    lamp->ActivateNow();
    RunFrame(*lamp, 200);
    lamp->DeactivateNow();
    // These 400 ms would be two more changes if the object were still active.
    RunFrame(*lamp, 400);
    EXPECT_EQ(ShownChild(*lamp), 1);
    lamp->ActivateNow();
    EXPECT_EQ(ShownChild(*lamp), 1);
    EXPECT_EQ(lamp->GetCycles(), 0);
    RunFrame(*lamp, 200);
    EXPECT_EQ(ShownChild(*lamp), 2);
    EXPECT_TRUE(lamp->mEvents.empty());
    // The cycle ends when the last child's time is over. Begun at child 1, it takes 400 ms instead
    // of the 600 of a full one.
    RunFrame(*lamp, 200);
    EXPECT_EQ(ShownChild(*lamp), 2);
    EXPECT_EQ(lamp->mEvents.size(), 1u) << "the cycle counted from where it went on";
}

// ---- Saved state.

class CadrItemsStateTest : public CadrItemsTest {
protected:
    // Active, on its second child, with its second cycle begun.
    static std::unique_ptr<TRecordingItems> Played()
    {
        auto lamp = Lamp("speed='0.2' count='3' a='0.5'");
        lamp->ActivateNow();
        // 800 ms at 200 a child are four changes: 0, 1, 2, 0, 1. With a count of 3 the object is
        // still running then.
        for (int i = 0; i < 8; ++i) RunFrame(*lamp, 100);
        return lamp;
    }
};

TEST_F(CadrItemsStateTest, ARecordReadBackWritesTheSameBytesAndRunsOn)
{
    auto played = Played();
    ASSERT_EQ(played->GetIndex(), 1);
    const std::vector<uint8_t> saved = SaveRecord(*played);
    auto fresh = Lamp("speed='0.2' count='3' a='0.5'");
    // The first show puts the fresh object on child 0, inactive, so the child and the activity
    // checked below can come only from the record.
    fresh->OnAfterLoad();
    TBufferBin in = RecordStream(saved);
    ASSERT_TRUE(fresh->LoadState(in));
    EXPECT_EQ(in.GetBytesLeft(), 0u);
    EXPECT_EQ(SaveRecord(*fresh), saved);
    EXPECT_EQ(ShownChild(*fresh), 1);
    EXPECT_TRUE(fresh->IsActivated());
    // The cycles done are not in the record: the loaded one counts its cycles afresh from here.
    for (int i = 0; i < 3; ++i) {
        // The record was saved just as a child changed, so each frame of 200 ms brings the next
        // one: 2, 0, 1.
        RunFrame(*fresh, 200);
        EXPECT_EQ(ShownChild(*fresh), (2 + i) % 3) << i;
    }
}

TEST_F(CadrItemsStateTest, ARecordCutShortLeavesTheTreeAsItWas)
{
    const std::vector<uint8_t> saved = SaveRecord(*Played());
    // Tries each length from nothing to one byte short; the full length is left out because it
    // would load.
    for (size_t cut = 0; cut < saved.size(); ++cut) {
        auto fresh = Lamp("speed='0.2' count='3' a='0.5'");
        fresh->OnAfterLoad();
        // Taken after the first show. The saved object differs from this one in both child and
        // activity, so a record applied in part before its refusal would show in these bytes or in
        // the checks below.
        const std::vector<uint8_t> before = SaveRecord(*fresh);
        TBufferBin in = RecordStream(saved, cut);
        EXPECT_FALSE(fresh->LoadState(in)) << cut;
        EXPECT_EQ(SaveRecord(*fresh), before) << cut;
        EXPECT_FALSE(fresh->IsActivated()) << cut;
        EXPECT_EQ(ShownChild(*fresh), 0) << cut;
    }
}

TEST_F(CadrItemsStateTest, ARecordNamingAChildThatIsNotThereIsRefused)
{
    // With three children the places are 0 to 2, so 3 and -1 are the nearest ones outside on
    // either side.
    for (int32_t index : {3, -1, 1000000}) {
        // The place is written over low byte first: 3 becomes 3, 0, 0, 0 and -1 becomes four bytes
        // of 255. The rest of the record stays valid, so the place alone causes the refusal.
        std::vector<uint8_t> saved = SaveRecord(*Played());
        // The child's place closes the record.
        for (int i = 0; i < 4; ++i) saved[saved.size() - 4 + i] = static_cast<uint8_t>(index >> (8 * i));
        auto fresh = Lamp("speed='0.2' count='3' a='0.5'");
        fresh->OnAfterLoad();
        const std::vector<uint8_t> before = SaveRecord(*fresh);
        // The log keeps the lines of earlier turns, so the general count is compared with the one
        // before. The message with its own number can occur just once in all.
        const int lines = LogLinesWith("saved child");
        TBufferBin in = RecordStream(saved);
        EXPECT_FALSE(fresh->LoadState(in)) << index;
        EXPECT_EQ(SaveRecord(*fresh), before) << index;
        EXPECT_EQ(LogLinesWith("saved child " + std::to_string(index) + " is not one of its 3"), 1) << index;
        EXPECT_EQ(LogLinesWith("saved child"), lines + 1) << index;
    }
}
}  // namespace
