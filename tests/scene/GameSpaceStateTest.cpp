// A scene's saved section: its layout byte for byte, the play time in whole thousandths, a round trip
// into a scene loaded from the same file, and streams cut short, which change nothing.
#include <gtest/gtest.h>

#include "GameSpaceTestSupport.h"
#include "app/TBufferBin.h"
#include "scene/TEffector.h"

namespace {
// The state tests lean on these counts: one effector and two top-level objects, with the lid
// nested inside the chest. The glow runs for 2 seconds, so an update of 0.5 leaves it midway.
constexpr const char* kScene =
    "<r><Common name='hall'/><Objects>"
    "<object id='lamp' x='5' y='6' w='4' h='4' effector='glow'/>"
    "<object id='chest' x='20' y='6' w='4' h='4' tools='key'><object id='lid' x='20' y='6' w='4' h='2'/></object>"
    "</Objects>"
    "<effector name='glow'><key id='o' time='0' value='0'/><key id='o' time='2' value='1'/></effector>"
    "</r>";

std::vector<uint8_t> Save(TGameSpace& scene)
{
    TBufferBin out;
    scene.SaveState(out);
    return out.GetBytes();
}

TBufferBin Stream(const std::vector<uint8_t>& bytes)
{
    // A new buffer is filled byte by byte and then read from its first byte, so each load starts
    // at the beginning of the section.
    TBufferBin stream;
    for (uint8_t byte : bytes) stream.WriteByte(byte);
    return stream;
}

// Keeps the labels a scene names its sections with.
class TLabelBuffer : public TBufferBin {
public:
    // Neither override calls the base, so a label is noted here and nothing goes into the byte
    // stream.
    void WriteLabel(const std::string& label) override { mLabels.push_back(label); }
    void ReadLabel(const std::string& label) override { mLabels.push_back(label); }
    std::vector<std::string> mLabels;
};

std::unique_ptr<TTestScene> Loaded()
{
    // Each call builds an independent scene from the same text, so two saves can differ just
    // through what was done to the scenes since.
    auto scene = std::make_unique<TTestScene>();
    EXPECT_TRUE(scene->LoadText(kScene));
    return scene;
}

// Changes everything the section holds.
void Play(TTestScene& scene)
{
    // More than three decimals, so the save has to cut the value, and a round trip must still give
    // equal bytes.
    scene.SetPlayTime(12.3456f);
    scene.SetSavedText("note");
    scene.SetStateFlag(true);
    scene.ShowHint();
    // The move takes 2 seconds. The update by 0.5 covers a quarter of it, so x stands at 40 / 4 =
    // 10 when the scene is saved.
    scene.MoveOffsetTo(40.0f, -8.0f, 2.0f);
    scene.Update(0.5f);
    // The lid lies inside the chest, so its lock is restored only if the chest's record carries
    // its children.
    scene.FindObject("lid")->Lock();
    scene.FindObject("chest")->SetVisible(false);
}
}  // namespace

TEST(GameSpaceState, ThePlayTimeIsStoredInWholeThousandthsLowestByteFirst)
{
    // 12.3456 is cut, not rounded, to 12345 = 48 * 256 + 57, hence the bytes 57, 48, 0, 0. -2.5
    // becomes -2500, in two's complement 0xFFFFF63C. 3.0e9 seconds would need 3.0e12 thousandths
    // and stays at 2147483647.
    struct Case {
        float seconds;
        uint8_t bytes[4];
        float readBack;
    } cases[] = {
        {12.3456f, {57, 48, 0, 0}, 12.345f},
        {0.0f, {0, 0, 0, 0}, 0.0f},
        {-2.5f, {0x3C, 0xF6, 0xFF, 0xFF}, -2.5f},
        {3.0e9f, {0xFF, 0xFF, 0xFF, 0x7F}, 2147483.647f},  // held at the int32 range, not overflowed
    };
    for (const Case& c : cases) {
        auto scene = Loaded();
        scene->SetPlayTime(c.seconds);
        const std::vector<uint8_t> bytes = Save(*scene);
        // "hall" (2 + 4 bytes), the two flags, an empty saved text (2 bytes): the play time is next.
        ASSERT_GE(bytes.size(), 14u);
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 10, bytes.begin() + 14),
                  std::vector<uint8_t>(c.bytes, c.bytes + 4))
            << c.seconds;
        // A second scene reads the bytes, so the value can come from nowhere but the stream.
        auto reader = Loaded();
        TBufferBin in = Stream(bytes);
        ASSERT_TRUE(reader->LoadState(in));
        EXPECT_FLOAT_EQ(reader->GetPlayTime(), c.readBack) << c.seconds;
    }
}

TEST(GameSpaceState, TheSectionIsLaidOutInItsFixedOrder)
{
    auto scene = Loaded();
    scene->SetSavedText("ab");
    scene->SetStateFlag(true);
    const std::vector<uint8_t> bytes = Save(*scene);
    // A text is its length in two bytes, low byte first, and then its characters. The 1 after
    // "hall" is the state flag set above, and the last four bytes are the play time of 0.
    const std::vector<uint8_t> head = {4, 0, 'h', 'a', 'l', 'l', 1, 0, 2, 0, 'a', 'b', 0, 0, 0, 0};
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(head.size())), head);
    // Then one nested record per effector, the two offset tweens and one nested record per object.
    TBufferBin in = Stream(bytes);
    // These five reads step over the head that was compared above, in the order in which it was
    // written.
    in.ReadString();
    in.ReadByte();
    in.ReadByte();
    in.ReadString();
    in.ReadInt32();
    TBufferBin effector, object;
    in.ReadBuffer(effector);
    EXPECT_FALSE(effector.IsEmpty());
    IncValue_t x, y;
    EXPECT_TRUE(x.Load(in));
    EXPECT_TRUE(y.Load(in));
    // Two records for three objects: the lid is stored within the chest's record and has none of
    // its own here.
    for (int i = 0; i < 2; ++i) {
        in.ReadBuffer(object);
        EXPECT_FALSE(object.IsEmpty()) << i;
    }
    // Nothing may follow the objects, and the error flag below shows that no read ran past the
    // end.
    EXPECT_EQ(in.GetBytesLeft(), 0u);
    EXPECT_FALSE(in.GetLoadError());
}

TEST(GameSpaceState, ARoundTripRestoresTheSceneByteForByte)
{
    auto played = Loaded();
    Play(*played);
    const std::vector<uint8_t> saved = Save(*played);
    // Saving must not alter the scene, or the later comparisons with `saved` would mean nothing.
    EXPECT_EQ(Save(*played), saved) << "saving twice gives the same bytes";

    auto restored = Loaded();
    TBufferBin in = Stream(saved);
    ASSERT_TRUE(restored->LoadState(in));
    // Compared before any update, since an update would move the tweens on.
    EXPECT_EQ(Save(*restored), saved);
    EXPECT_TRUE(restored->IsHintAsked());
    EXPECT_FLOAT_EQ(restored->GetOffsetX(), 10.0f) << "the offset follows its restored tween";
    EXPECT_TRUE(restored->FindObject("lid")->IsLocked());
    EXPECT_FALSE(restored->FindObject("chest")->IsVisible());
    // The tweens go on from where they were.
    restored->Update(1.5f);
    played->Update(1.5f);
    EXPECT_FLOAT_EQ(restored->GetOffsetX(), 40.0f);
    EXPECT_EQ(Save(*restored), Save(*played));
}

TEST(GameSpaceState, AStreamCutAnywhereIsRefusedAndChangesNothing)
{
    auto played = Loaded();
    Play(*played);
    const std::vector<uint8_t> saved = Save(*played);
    auto fresh = Loaded();
    const std::vector<uint8_t> before = Save(*fresh);
    // The lengths run from the empty stream to one byte short of the whole. The same scene takes
    // every cut, so a change left behind by one attempt shows in the comparison after it.
    // LoadState therefore has to read the whole section before it applies anything.
    for (size_t length = 0; length < saved.size(); ++length) {
        TBufferBin in = Stream(std::vector<uint8_t>(saved.begin(), saved.begin() + static_cast<long>(length)));
        EXPECT_FALSE(fresh->LoadState(in)) << "cut at " << length;
        ASSERT_EQ(Save(*fresh), before) << "cut at " << length;
    }
    // This shows that the cuts caused the refusals, and that the failed attempts left the scene
    // able to load.
    TBufferBin whole = Stream(saved);
    EXPECT_TRUE(fresh->LoadState(whole)) << "the whole stream still loads afterwards";
}

TEST(GameSpaceState, ObjectRecordsCutShortAreRefusedTogether)
{
    auto played = Loaded();
    Play(*played);
    TBufferBin objects;
    played->SaveObjectsState(objects);
    std::vector<uint8_t> bytes = objects.GetBytes();
    // One byte less damages the last object's record alone; the lamp's record before it is still
    // whole.
    bytes.pop_back();
    auto fresh = Loaded();
    const std::vector<uint8_t> before = Save(*fresh);
    TBufferBin in = Stream(bytes);
    EXPECT_FALSE(fresh->LoadObjectsState(in));
    EXPECT_EQ(Save(*fresh), before) << "the first object's whole record is not taken either";
}

TEST(GameSpaceState, ASectionIsLabelledWithTheFullNameAndTheLabelAddsNoBytes)
{
    // The parent is declared first and so outlives the box that points to it.
    TTestScene hall;
    hall.SetName("hall");
    TTestScene box;
    ASSERT_TRUE(box.LoadText("<r><Common name='box'/></r>"));
    box.SetParent(&hall);
    TLabelBuffer labelled;
    box.SaveState(labelled);
    // One label for the whole section: "gamespace_", the parent's name, a dot and the scene's own
    // name.
    EXPECT_EQ(labelled.mLabels, std::vector<std::string>{"gamespace_hall.box"});
    TBufferBin plain;
    box.SaveState(plain);
    EXPECT_EQ(labelled.GetBytes(), plain.GetBytes());
    TLabelBuffer reader;
    // Loading asks for the same label as saving. The buffer is filled with plain bytes, so the one
    // label it holds afterwards comes from the load.
    for (uint8_t byte : plain.GetBytes()) reader.WriteByte(byte);
    EXPECT_TRUE(box.LoadState(reader));
    EXPECT_EQ(reader.mLabels, std::vector<std::string>{"gamespace_hall.box"});
}
