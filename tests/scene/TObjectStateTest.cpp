// The saved record of an object tree: written depth first, read back in the same order, and a
// record cut short or holding impossible values leaves the objects as they were loaded.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "app/TBufferBin.h"

namespace {
// A room "hall" holding a tree of three objects: one that gives tools and moves, two children.
const char kTree[] = R"(<object id='chest' moveable='1' x='10' y='20' tools='key;coin,false' toolsae='gem,true'>
    <object id='lid' maxclicks='5' hint='a,b,c'/>
    <object id='lock' tool='key' l='1'/>
</object>)";

class ObjectStateTest : public ::testing::Test {
protected:
    // The scene's name becomes the first half of the default record name, as in "hall.chest".
    void SetUp() override { mScene.SetName("hall"); }

    std::unique_ptr<TRecordingObject> Load() { return LoadObjectXml(kTree, &mScene); }

    // Saving covers the object and its whole subtree, so two trees can be compared by comparing
    // their bytes.
    static std::vector<uint8_t> Save(TObject& object)
    {
        TBufferBin out;
        object.SaveState(out);
        return out.GetBytes();
    }

    // Refills a buffer byte by byte, ready to be read from the start; this is how the tests pass
    // cut or handwritten records to LoadState.
    static TBufferBin Stream(const std::vector<uint8_t>& bytes)
    {
        TBufferBin in;
        for (uint8_t byte : bytes) in.WriteByte(byte);
        return in;
    }

    // Changes every field of the record on every object of the tree.
    static void Play(TRecordingObject& root)
    {
        // Both values are exact in a float, so they survive the round trip without rounding.
        root.SetPosition(33.5f, -7.25f);
        root.SetClickCount(1);
        root.SetAlpha(0.5f);
        // Marks only the second entry, so a loader that mixed up the entries would be noticed.
        root.MarkToolUsed(1, root.GetToolEntries());
        // Sets the flag directly, which keeps the entry out of the global list that MarkToolUsed
        // appends to.
        root.GetToolEntriesAe()[0].mUsed = true;
        TObject* lid = root.GetChildren()[0].get();
        // The values stay inside the limits of the file, 3 of 5 clicks and the last of three
        // hints, because LoadState drops those out of range.
        lid->SetClickCount(3);
        lid->SetHintIndex(2);
        lid->SetDrawType(4);
        lid->ActivateNow();
        TObject* lock = root.GetChildren()[1].get();
        lock->Unlock();
        lock->SetToolClickCount(0);
        lock->SetVisible(false);
    }

    TRecordingScene mScene;
};

// Equal bytes alone would not reveal a field that both saving and loading leave out, so the values
// are also checked one by one. Nothing may be left unread either, or a following record would
// start at the wrong place.
TEST_F(ObjectStateTest, ARecordReadBackWritesTheSameBytes)
{
    auto played = Load();
    Play(*played);
    const std::vector<uint8_t> saved = Save(*played);

    auto fresh = Load();
    TBufferBin in = Stream(saved);
    ASSERT_TRUE(fresh->LoadState(in));
    EXPECT_EQ(in.GetBytesLeft(), 0u);
    EXPECT_FALSE(in.GetLoadError());
    EXPECT_EQ(Save(*fresh), saved);
    EXPECT_FLOAT_EQ(fresh->mX, 33.5f);
    EXPECT_FLOAT_EQ(fresh->mY, -7.25f);
    EXPECT_EQ(fresh->GetChildren()[0]->GetClickCount(), 3);
    EXPECT_TRUE(fresh->GetChildren()[0]->IsActivated());
    EXPECT_FALSE(fresh->GetChildren()[1]->IsVisible());
    EXPECT_TRUE(fresh->GetToolEntries()[1].mUsed);
    EXPECT_FALSE(fresh->GetToolEntries()[0].mUsed);
}

// The first string of a record is the name: scene and id joined by a dot, unless SetFullName gave
// one, which is then written as it stands.
TEST_F(ObjectStateTest, TheNameComesFromTheScenesWhenTheLoaderGaveNone)
{
    auto object = Load();
    const std::vector<uint8_t> saved = Save(*object);
    TBufferBin in = Stream(saved);
    EXPECT_EQ(in.ReadString(), "hall.chest");
    object->SetFullName("given");
    TBufferBin again = Stream(Save(*object));
    EXPECT_EQ(again.ReadString(), "given");
}

// The counter is written as a signed 16-bit number: -1 becomes 0xFFFF, unlimited is stored as 9999
// and turned back on reading, and 40000 is capped at 32767.
TEST_F(ObjectStateTest, CountersKeepTheirSixteenBitForm)
{
    struct Case {
        int32_t counter;
        int32_t maxClicks;  // given in the file
        uint16_t written;
        int32_t readBack;
    } cases[] = {
        {-1, TObject::kUnlimited, 0xFFFF, -1},
        {TObject::kUnlimited, TObject::kUnlimited, 9999, TObject::kUnlimited},
        {40000, TObject::kUnlimited, 32767, 32767},
        {7, 10, 7, 7},
    };
    for (const Case& c : cases) {
        auto object = LoadObjectXml("<object maxclicks='" + std::to_string(c.maxClicks) + "'/>");
        object->SetClickCount(c.counter);
        const std::vector<uint8_t> saved = Save(*object);
        // name (2 + 0), visible, alpha, locked, marker, tool applied, draw type: the counter is at 14.
        ASSERT_GE(saved.size(), 16u);
        // The low byte comes first: 9999 is 0x270F, so byte 14 holds 0x0F and byte 15 holds 0x27.
        EXPECT_EQ(saved[14] | saved[15] << 8, c.written) << c.counter;
        // Loaded with the same maxclicks, since LoadState checks the counter against the maximum
        // of the object it fills.
        auto fresh = LoadObjectXml("<object maxclicks='" + std::to_string(c.maxClicks) + "'/>");
        TBufferBin in = Stream(saved);
        ASSERT_TRUE(fresh->LoadState(in));
        EXPECT_EQ(fresh->GetClickCount(), c.readBack) << c.counter;
    }
}

// The eight extra bytes are two floats, x and y. Naming an effector in the file is enough; none
// has to be bound.
TEST_F(ObjectStateTest, AMovingObjectWritesItsPosition)
{
    auto still = LoadObjectXml("<object id='a'/>");
    auto moving = LoadObjectXml("<object id='a' moveable='1'/>");
    auto animated = LoadObjectXml("<object id='a' effector='sway'/>");
    EXPECT_EQ(Save(*moving).size(), Save(*still).size() + 8);
    EXPECT_EQ(Save(*animated).size(), Save(*still).size() + 8);
}

// Writes a record for <object/> by hand, with the given counters, alpha and hint index.
std::vector<uint8_t> HandRecord(int16_t clicks, int16_t toolClicks, float alpha, int16_t hint)
{
    TBufferBin out;
    // LoadState reads by position, so the order and width of these writes must follow SaveState
    // for an object without tool entries or motion. The name differs from the object's own, which
    // does not stop the load.
    out.WriteString("x");
    out.WriteBool(true);
    out.WriteFloat(alpha);
    out.WriteBool(false);
    out.WriteBool(false);
    out.WriteBool(false);
    out.WriteInt32(0);
    out.WriteInt16(clicks);
    out.WriteInt16(toolClicks);
    out.WriteBool(false);
    out.WriteInt16(hint);
    out.WriteInt16(0);
    return out.GetBytes();
}

// A bad value is dropped alone: LoadState still succeeds and the other fields apply. With
// maxclicks 3 and one tool use, 4 and 2 leave both counters at -1, while 3 and 1 are accepted. An
// alpha of 3 leaves the 0.75 of the file, though the zero counters beside it are taken over.
TEST_F(ObjectStateTest, ImpossibleValuesLeaveTheLoadedOnes)
{
    struct Case {
        const char* name;
        int16_t clicks, toolClicks;
        float alpha;
        int16_t hint;
        int32_t wantClicks, wantToolClicks;
        float wantAlpha;
        int32_t wantHint;
    } cases[] = {
        {"counters below -1", -5, -32768, 1.0f, 0, -1, -1, 1.0f, 0},
        {"counters past their maximum", 4, 2, 1.0f, 0, -1, -1, 1.0f, 0},
        {"counters at their maximum", 3, 1, 1.0f, 0, 3, 1, 1.0f, 0},
        {"alpha above 1", 0, 0, 3.0f, 0, 0, 0, 0.75f, 0},
        {"negative hint index", 0, 0, 1.0f, -2, 0, 0, 1.0f, 0},
    };
    for (const Case& c : cases) {
        auto object = LoadObjectXml("<object maxclicks='3' tool='key' a='0.75'/>");
        TBufferBin in = Stream(HandRecord(c.clicks, c.toolClicks, c.alpha, c.hint));
        ASSERT_TRUE(object->LoadState(in)) << c.name;
        EXPECT_EQ(object->GetClickCount(), c.wantClicks) << c.name;
        EXPECT_EQ(object->GetToolClickCount(), c.wantToolClicks) << c.name;
        EXPECT_FLOAT_EQ(object->mAlpha, c.wantAlpha) << c.name;
        EXPECT_EQ(object->GetHintIndex(), c.wantHint) << c.name;
    }
}

// Tries every shorter length of the record. An object changes only if its own part is complete, so
// a cut inside lid's part leaves the root restored and lid as loaded.
TEST_F(ObjectStateTest, ARecordCutAtAnyLengthAppliesOnlyTheWholeObjects)
{
    auto played = Load();
    Play(*played);
    const std::vector<uint8_t> saved = Save(*played);
    // Where each object's record ends: the root's own fields come first, then lid, then lock.
    const size_t lidBytes = Save(*played->GetChildren()[0]).size();
    const size_t lockBytes = Save(*played->GetChildren()[1]).size();
    // Saving a child alone gives the bytes it takes up inside the tree, so what remains after both
    // children is the root's own part.
    const size_t rootEnd = saved.size() - lidBytes - lockBytes;
    const size_t lidEnd = rootEnd + lidBytes;

    for (size_t cut = 0; cut < saved.size(); ++cut) {
        auto fresh = Load();
        const std::vector<uint8_t> loaded = Save(*fresh);
        TBufferBin in = Stream(std::vector<uint8_t>(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(cut)));
        EXPECT_FALSE(fresh->LoadState(in)) << cut;
        TObject* lid = fresh->GetChildren()[0].get();
        TObject* lock = fresh->GetChildren()[1].get();
        EXPECT_EQ(fresh->GetClickCount(), cut >= rootEnd ? 1 : -1) << cut;
        EXPECT_FLOAT_EQ(fresh->mX, cut >= rootEnd ? 33.5f : 10.0f) << cut;
        EXPECT_EQ(fresh->GetToolEntries()[1].mUsed, cut >= rootEnd) << cut;
        EXPECT_EQ(lid->GetClickCount(), cut >= lidEnd ? 3 : -1) << cut;
        // The loop ends one byte short of the full record, so lock's part is never complete and it
        // keeps the l='1' of the file.
        EXPECT_TRUE(lock->IsLocked()) << cut;
        if (cut < rootEnd) {
            // Before the root's part is whole, not a single field of the tree may have changed.
            EXPECT_EQ(Save(*fresh), loaded) << cut;
        }
    }
}
}  // namespace
