// Tools: what a tool element loads, parts and sub-tools collected, taking, power, applying and
// releasing with their effects, saved and read back, and the lists rooms keep them in.
#include <gtest/gtest.h>

#include <ostream>

#include "ToolsTestSupport.h"
#include "app/TBufferBin.h"
#include "app/TUserInfo.h"
#include "scene/TTool.h"
#include "scene/TToolPanel.h"

namespace {
// The XML document lives only inside this function, so a tool made here can rely only on what Load
// took out of it. The text must have a root element, because the parse result is passed on without
// a check.
std::unique_ptr<TTool> LoadTool(const std::string& xml)
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    auto tool = std::make_unique<TTool>();
    tool->Load(document.RootElement());
    return tool;
}

// An effect that writes its life into a journal; it finishes after its own number of seconds.
class TJournalEffect : public TToolEffect {
public:
    // The journal is borrowed, not owned. It has to outlive the effect, since the destructor still
    // writes to it.
    TJournalEffect(std::vector<std::string>* journal, std::string name, float seconds)
        : mJournal(journal), mName(std::move(name)), mLeft(seconds)
    {}
    // Destruction is journalled too, because that is how a test sees the moment a tool lets go of
    // an effect.
    ~TJournalEffect() override { mJournal->push_back(mName + " gone"); }
    void Start() override { mJournal->push_back(mName + " start"); }
    // Returns true once the effect's time is used up, which is the sign to drop it: 0.5 seconds
    // less a step of 0.6 leaves -0.1, so a single update ends it.
    bool Update(float dt) override
    {
        mLeft -= dt;
        return mLeft <= 0.0f;
    }
    // Only the first number is noted, cut to an int to keep the journal text short: 3 for the
    // effect "glow" gives "glow a 3".
    void ForwardA(float a, float, float, float) override
    {
        mJournal->push_back(mName + " a " + std::to_string(int(a)));
    }

private:
    std::vector<std::string>* mJournal;
    std::string mName;
    float mLeft;
};

// The attributes are spliced into a tool tag as they stand; the other fields are the picture names
// expected from it.
struct ImageNameCase {
    const char* name;
    std::string attributes;
    std::string window;
    std::vector<std::string> inventory;
    std::vector<std::string> flying;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its name in failure
// messages, instead of dumping the bytes of the struct.
void PrintTo(const ImageNameCase& c, std::ostream* out)
{
    *out << c.name;
}

class ToolImageNameTest : public ::testing::TestWithParam<ImageNameCase> {};

TEST_P(ToolImageNameTest, NamesItsPicturesFromTheFolder)
{
    const ImageNameCase& c = GetParam();
    auto tool = LoadTool("<tool id='key' " + c.attributes + "/>");
    EXPECT_EQ(tool->GetWindowImageName(), c.window);
    EXPECT_EQ(tool->GetInventoryImageNames(), c.inventory);
    EXPECT_EQ(tool->GetFlyingImageNames(), c.flying);
}

// The inventory list has at least one entry in each case: without imginv it holds the folder's
// "inv" picture, or an empty name when there is no folder. The flying list just stays empty. A
// folder is joined to the picture with no separator added, so "key" and "/w" give
// "textures/tools/key/w". Without a folder the attribute is a path straight below "textures/".
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolImageNameTest,
    ::testing::Values(
        ImageNameCase{"folder only", "folder='key'", "textures/tools/key/wnd", {"textures/tools/key/inv"}, {}},
        ImageNameCase{"no folder", "", "", {""}, {}},
        ImageNameCase{"named pictures in the folder",
                      "folder='key' img='/w' imginv='/i1,/i2' imgfly='/f'",
                      "textures/tools/key/w",
                      {"textures/tools/key/i1", "textures/tools/key/i2"},
                      {"textures/tools/key/f"}},
        ImageNameCase{"flying pictures without a folder",
                      "imgfly='tools/f1,tools/f2'",
                      "",
                      {""},
                      {"textures/tools/f1", "textures/tools/f2"}}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(ToolTest, PartsAddTheirNamesPicturesAndPoints)
{
    // The three elements carry different numbers on purpose, so each value checked below tells
    // which element it came from: the tool has 1 to 4, the wick 5 to 8 and the oil 9 and 10. The
    // oil has no pictures and adds no entry to either list.
    auto tool = LoadTool("<tool id='lamp' hx='1' hy='2' handx='3' handy='4' imgfly='lamp/f0'>"
                         "<tool id='wick' imgfly='lamp/f1' imginv='lamp/i1' hx='5' hy='6' handx='7' handy='8'/>"
                         "<tool id='oil' hx='9' hy='10'/></tool>");
    EXPECT_EQ(tool->GetFlyingImageNames(), (std::vector<std::string>{"textures/lamp/f0", "textures/lamp/f1"}));
    EXPECT_EQ(tool->GetInventoryImageNames(), (std::vector<std::string>{"", "textures/lamp/i1"}));
    EXPECT_EQ(tool->GetCurrentName(), "wick") << "the first part is the current one";
    // Parts are counted from 0 and leave out the tool itself: 0 is the wick and 1 is the oil.
    tool->SetCurrentPart(1);
    EXPECT_EQ(tool->GetCurrentName(), "oil");
    // With two parts, 7 is out of range. The setter accepts it, and the name falls back to the
    // tool's own.
    tool->SetCurrentPart(7);
    EXPECT_EQ(tool->GetCurrentName(), "lamp") << "a part the tool lacks names the tool";

    // Picture 1 is the wick's flying picture, so the hot spot and the hand offset have to be the
    // wick's, not those of the tool that holds it.
    tool->SetCurrentImage(1);
    EXPECT_EQ(tool->GetHotSpot().x, 5);
    EXPECT_EQ(tool->GetHandOffset().y, 8);
    // Past the end of the points: the one of the last flying picture.
    tool->SetCurrentImage(9);
    // The oil's point (9, 10) is not the answer although the oil is the last part. It brought no
    // flying picture, so index 9 ends at the wick's (5, 6).
    EXPECT_EQ(tool->GetHotSpot().x, 5);
    EXPECT_EQ(tool->GetHotSpot().y, 6);
}

// One tool with some parts collected, and the two answers expected of it. "lastPart" is already
// true when one more part would complete the tool.
struct UsableCase {
    const char* name;
    std::string attributes;
    int collected;
    bool owned;
    bool usable;
    bool lastPart;
};

void PrintTo(const UsableCase& c, std::ostream* out)
{
    *out << c.name;
}

class ToolUsableTest : public ::testing::TestWithParam<UsableCase> {};

TEST_P(ToolUsableTest, IsUsableOnceItsPartsAreCollected)
{
    const UsableCase& c = GetParam();
    auto tool = LoadTool("<tool id='vase' " + c.attributes + "/>");
    tool->SetOwned(c.owned);
    // An empty name raises the count of parts without pointing at a sub-tool, which is all that a
    // tool with a plain "parts" number needs.
    for (int i = 0; i < c.collected; ++i) tool->CollectPart(std::string());
    EXPECT_EQ(tool->IsUsable(), c.usable);
    EXPECT_EQ(tool->IsLastPart(), c.lastPart);
}

// Being usable needs the full count, while the last-part answer needs one less. With three parts,
// 1 collected gives neither, 2 gives only the last part, and 3 gives both. A tool without the
// attribute has one part, so it is at its last part with nothing collected. Being owned overrides
// the count for both answers.
INSTANTIATE_TEST_SUITE_P(Cases, ToolUsableTest,
                         ::testing::Values(UsableCase{"two of three parts", "parts='3'", 2, false, false, true},
                                           UsableCase{"one of three parts", "parts='3'", 1, false, false, false},
                                           UsableCase{"all three parts", "parts='3'", 3, false, true, true},
                                           UsableCase{"owned by a room whatever its parts", "parts='3'", 0, true, true,
                                                      true},
                                           UsableCase{"nothing collected of one part", "", 0, false, false, true}),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(ToolTest, SubToolsMustAllBeCollectedAndShowTheirSecondPicture)
{
    // Records are split at semicolons and their fields at commas: a name and two pictures.
    // "broken" has two fields and "spare" has four, so only "hand" and "gear" remain, at indexes 0
    // and 1.
    auto tool = LoadTool("<tool id='clock' folder='clock' imginv='/i1,/i2' "
                         "subtools='hand,/h1,/h2;gear,/g1,/g2;broken,/b;spare,/s1,/s2,/s3'/>");
    ASSERT_EQ(tool->GetSubTools().size(), 2u) << "records of other than three fields are skipped";
    // Before any part is collected: a named sub-tool shows its own second picture, the tool itself
    // its first inventory picture.
    EXPECT_EQ(tool->GetPartImage("hand"), &tool->GetSubTools()[0].mImage2);
    EXPECT_EQ(tool->GetCurrentImage(), &tool->GetInventoryImages()[0]);
    EXPECT_EQ(tool->GetInventoryImageNames()[0], "textures/tools/clock/i1");

    // One of the two sub-tools is collected, so the tool is still not usable. The picture for the
    // name stays the same as before collecting.
    tool->CollectPart("hand");
    EXPECT_FALSE(tool->IsUsable());
    StaticImage* hand = tool->GetPartImage("hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand, &tool->GetSubTools()[0].mImage2);
    // The tool's folder is put in front of sub-tool pictures as well: "clock" and "/h2" give
    // "textures/tools/clock/h2".
    EXPECT_EQ(tool->GetSubTools()[0].mImageName2, "textures/tools/clock/h2");
    // A name no sub-tool has: the inventory picture of the parts collected so far.
    EXPECT_EQ(tool->GetPartImage("spring"), tool->GetPartImage(std::string()));

    tool->CollectPart("gear");
    EXPECT_TRUE(tool->IsUsable());
    // Only the mark on the sub-tool is cleared. The count stays at 2 and yet the tool stops being
    // usable, so a tool with sub-tools is judged by their marks and not by the count.
    tool->UncollectPart("gear");
    EXPECT_FALSE(tool->IsUsable());
    EXPECT_EQ(tool->GetPartsCollected(), 2) << "taking a sub-tool back leaves the count";
}

TEST(ToolTest, PartsDrawnInOrderShowTheLastCollectedSubTool)
{
    // With subpurtsdraw set, the picture follows how many sub-tools are collected, not which ones
    // or the name asked for. Collecting the gear first shows the picture at index 0, which is the
    // hand's; collecting the hand second shows index 1, the gear's.
    auto tool = LoadTool("<tool id='clock' subpurtsdraw='1' imginv='inv' subtools='hand,h1,h2;gear,g1,g2'/>");
    EXPECT_EQ(tool->GetPartImage("gear"), &tool->GetInventoryImages()[0]) << "no part yet: the first inventory picture";
    tool->CollectPart("gear");
    EXPECT_EQ(tool->GetPartImage("gear"), &tool->GetSubTools()[0].mImage2);
    tool->CollectPart("hand");
    EXPECT_EQ(tool->GetPartImage(std::string()), &tool->GetSubTools()[1].mImage2);
}

class ToolEffectTest : public ToolsRoomTest {
protected:
    void SetUp() override
    {
        // The base has to run first because it empties the effect table; entries added before it
        // would be lost.
        ToolsRoomTest::SetUp();
        // The factories hold a pointer to this fixture, so they must not stay in the global table
        // after the test. The base's TearDown clears them out.
        gToolEffects["glow"] = [this] { return std::make_unique<TJournalEffect>(&mJournal, "glow", 10.0f); };
        gToolEffects["spark"] = [this] { return std::make_unique<TJournalEffect>(&mJournal, "spark", 0.5f); };
    }
    void TearDown() override
    {
        // The tool goes first, so that its effects are destroyed while the journal and the room
        // fixture are still there.
        mTool.reset();
        ToolsRoomTest::TearDown();
    }

    // Declared before the tool, and therefore destroyed after it: the effects the tool owns write
    // here from their destructors.
    std::vector<std::string> mJournal;
    std::unique_ptr<TTool> mTool;
};

TEST_F(ToolEffectTest, TakenAppliedAndReleasedWithItsEffects)
{
    mTool = LoadTool("<tool id='torch' effect='glow' effectapply='spark'/>");
    // Taking the tool makes its hand effect from the table and starts it. The apply effect is not
    // made yet, so "spark" is missing from the journal.
    mTool->Take();
    EXPECT_EQ(mTool->GetState(), TTool::kStateTaken);
    EXPECT_EQ(mJournal, (std::vector<std::string>{"glow start"}));

    // Applying ends the taken state and starts the second effect beside the first. Both are alive
    // from here on, so a forwarded call reaches the hand effect and then the apply effect.
    mTool->ApplyAt(5, 5, 0);
    EXPECT_EQ(mTool->GetState(), 0);
    mTool->ForwardToEffectsA(3, 0, 0, 0);
    EXPECT_EQ(mJournal, (std::vector<std::string>{"glow start", "spark start", "glow a 3", "spark a 3"}));

    mJournal.clear();
    // A step of 0.6 seconds outlasts the spark's 0.5 but leaves the glow 9.4 of its 10, so only
    // the spark can finish by itself here.
    mTool->Update(0.6f);
    EXPECT_EQ(mJournal, (std::vector<std::string>{"spark gone"})) << "the apply effect ends by itself";
    EXPECT_NE(mTool->GetEffect(), nullptr) << "without a power time the hand effect stays";

    // The glow still has time left, so its "gone" entry can only come from the release.
    mTool->Release();
    EXPECT_EQ(mJournal, (std::vector<std::string>{"spark gone", "glow gone"}));
    EXPECT_EQ(mTool->GetPower(), 0.0f);
}

TEST_F(ToolEffectTest, ThePowerRunsDownAndTakesTheHandEffectWithIt)
{
    mTool = LoadTool("<tool id='torch' effect='glow' powertime='2'/>");
    EXPECT_EQ(mTool->GetPower(), 1.0f) << "at rest at its power";
    // The starting power is returned. It falls evenly over the power time of 2 seconds: 0.8 is at
    // 0.4 after one second and at 0 after two. The call also brings up the hand effect, with no
    // Take before it.
    EXPECT_EQ(mTool->ApplyPower(0.8f), 0.8f);
    mTool->Update(1.0f);
    EXPECT_NEAR(mTool->GetPower(), 0.4f, 1e-5f);
    EXPECT_NE(mTool->GetEffect(), nullptr);
    mTool->Update(1.0f);
    EXPECT_EQ(mTool->GetPower(), 0.0f);
    EXPECT_EQ(mTool->GetEffect(), nullptr);

    // A negative power runs the other way, from 0 at the start to its full value of -0.5 when the
    // 2 seconds are over. That is why the call returns 0.
    EXPECT_EQ(mTool->ApplyPower(-0.5f), 0.0f) << "a negative power runs up from 0";
    mTool->Update(2.0f);
    EXPECT_EQ(mTool->GetPower(), -0.5f);
}

TEST_F(ToolEffectTest, AnEffectTheTableLacksRunsNothingAndIsLoggedOnce)
{
    mTool = LoadTool("<tool id='torch' effect='smoke'/>");
    // The fixture registers only "glow" and "spark", so each of these calls looks up "smoke" in
    // vain and has to leave the tool without an effect.
    mTool->Take();
    mTool->Take();
    mTool->ApplyPower(1.0f);
    EXPECT_EQ(mTool->GetEffect(), nullptr);
    // False means the name is already in the log. SetUp emptied that log, so the tool's own
    // lookups must have put it there.
    EXPECT_FALSE(NoteUnknownName("tool effect", "smoke")) << "already logged";
}

TEST_F(ToolsRoomTest, AToolIsSavedAndReadBack)
{
    auto tool = LoadTool("<tool id='map' maxclicks='3' subtools='n,a,b;s,c,d;e,f,g'><tool id='north'/>"
                         "<tool id='south'/></tool>");
    // The sub-tools are collected out of their listed order and the third is left out, so the
    // marks read back must belong to the right entries and not merely have the right number.
    tool->CollectPart("s");
    tool->CollectPart("n");
    tool->SetCurrentPart(1);
    TBufferBin buffer;
    tool->SaveState(buffer);

    // The copy has the same parts and sub-tools but no maxclicks, so the 3 checked below can only
    // have come from the saved record.
    auto copy = LoadTool("<tool id='map' subtools='n,a,b;s,c,d;e,f,g'><tool id='north'/><tool id='south'/></tool>");
    EXPECT_TRUE(copy->LoadState(buffer));
    EXPECT_EQ(copy->GetCurrentName(), "south");
    EXPECT_EQ(copy->GetPartsCollected(), 2);
    EXPECT_EQ(copy->GetMaxClicks(), 3);
    EXPECT_TRUE(copy->GetSubTools()[0].mCollected);
    EXPECT_TRUE(copy->GetSubTools()[1].mCollected);
    EXPECT_FALSE(copy->GetSubTools()[2].mCollected);
}

TEST_F(ToolsRoomTest, AToolsSavedPartOrCountOutOfRangeIsBounded)
{
    // Two parts make 0 and 1 the valid indexes: 5 is too high and -2 too low. The last pair has a
    // good part but a negative count.
    for (const auto& [part, collected] : {std::pair{5, 1}, std::pair{-2, 1}, std::pair{0, -4}}) {
        TBufferBin buffer;
        // The record is written by hand in the order LoadState reads it. If SaveState and
        // LoadState change their layout, these writes have to change with them.
        buffer.WriteBool(false);
        buffer.WriteInt32(part);
        buffer.WriteInt32(collected);
        for (int i = 0; i < 3; ++i) buffer.WriteInt32(1);
        auto tool = LoadTool("<tool id='map' imginv='a,b'><tool id='north'/><tool id='south'/></tool>");
        // A value out of range makes the load report failure, but the tool must still be left in a
        // usable state: its first part is current and its count is not negative.
        EXPECT_FALSE(tool->LoadState(buffer)) << part << " " << collected;
        EXPECT_EQ(tool->GetCurrentName(), "north");
        EXPECT_GE(tool->GetPartsCollected(), 0);
        // Nothing is compared here. The call just has to come back, since a count out of range
        // would otherwise become an index into the two inventory pictures.
        tool->GetPartImage(std::string());
    }
}

TEST_F(ToolsRoomTest, ARoomPutsItsToolsInTheRegistryAndKeepsItsGlobalTools)
{
    const std::string tools = "<tools><tool id='key'/><tool id='rope' parts='2'/><tool id='key' maxclicks='5'/></tools>"
                              "<globaltools><tools><tool id='coin' parts='2'/></tools></globaltools>";
    // MakeRoom takes the extra sections as its second argument and LoadRoom, called directly
    // further down, takes them as its third.
    MakeRoom("<object id='a' name='red'/>", tools);
    ASSERT_EQ(gToolRegistry.size(), 2u);
    TTool* key = FindTool(gToolRegistry, "key");
    ASSERT_NE(key, nullptr);
    // The first "key" has no maxclicks and reads 1; the second asks for 5, so a later one
    // replacing it would show.
    EXPECT_EQ(key->GetMaxClicks(), 1) << "a duplicated id keeps the first tool";
    EXPECT_TRUE(key->IsOwned());
    EXPECT_EQ(key->GetOwnerRoom(), "hall");
    EXPECT_TRUE(key->AreImagesLoaded());

    ASSERT_NE(mRoom->GetGlobalTools(), nullptr);
    TTool* coin = FindTool(*mRoom->GetGlobalTools(), "coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_FALSE(coin->IsOwned());
    EXPECT_EQ(coin->GetPartsCollected(), 1) << "a global tool counts one part at load";
    // Global tools sit in a list of the room's own, so the registry holds only the key and the
    // rope.
    EXPECT_EQ(FindTool(gToolRegistry, "coin"), nullptr);

    // Both lists lose their pictures, but the tools themselves stay, so the two pointers can still
    // be asked.
    mRoom->ReleaseImages();
    EXPECT_FALSE(key->AreImagesLoaded());
    EXPECT_FALSE(coin->AreImagesLoaded());

    // Loading the room again keeps the registry's first tools.
    mRoom = LoadRoom("<object id='a' name='red'/>", "", tools);
    // The new room is loaded before the assignment destroys the old one, so the count covers both
    // the second load and the end of the first room.
    EXPECT_EQ(gToolRegistry.size(), 2u);
}

TEST_F(ToolsRoomTest, TheLastPartOfARegistryToolIsNotedInTheProfile)
{
    MakeRoom("<object id='a' name='red' tools='key'/>", "<tools><tool id='key'/></tools>");
    // The 0 picks the object's first tool entry, the key. It has a single part, so this one use is
    // also its last part.
    Object("a")->MarkToolUsed(0, Object("a")->GetToolEntries());
    EXPECT_TRUE(GetUserInfo()->HasPropertyValue("T", "key"));
}
}  // namespace

namespace {
// A tool that asks for attention in the panel.
class TPulsingTool : public TTool {
public:
    // The type is the only difference from a plain tool, so it alone must make the panel pulse the
    // slot.
    int32_t GetType() const override { return TToolPanel::kPulsingToolType; }
};

TEST(ToolPanelTest, PagesOrdinaryToolsAndKeepsSpecialOnesInTheSecondRow)
{
    std::vector<std::unique_ptr<TTool>> tools;
    // These pointers do not own their tools. They stay valid while the vector above grows, because
    // only the unique_ptr objects move, not the tools they hold.
    std::vector<TTool*> held;
    for (const char* xml :
         {"<tool id='a'/>", "<tool id='b' special='1'/>", "<tool id='c'/>", "<tool id='d'/>", "<tool id='e'/>"}) {
        tools.push_back(LoadTool(xml));
        held.push_back(tools.back().get());
    }
    TPulsingTool lamp;
    held.push_back(&lamp);
    // Each row shows three slots at once.
    TToolPanel panel(3);
    panel.SetTools(held);
    panel.Layout(true);
    // The page is the index of the first tool shown, not the number of a screenful. The ordinary
    // tools are a, c, d, e and the lamp, and the layout opens at the end: 5 - 3 = 2, which shows
    // d, e and the lamp.
    EXPECT_EQ(panel.GetPage(), 2) << "the last three of five ordinary tools";
    EXPECT_EQ(panel.GetRow(0)[0].mTool->GetId(), "d");
    EXPECT_EQ(panel.GetRow(0)[2].mTool, &lamp);
    // An unfinished scale means the slot's animation is still running.
    EXPECT_FALSE(panel.GetRow(0)[2].mScale.mFinished) << "the lamp's slot pulses";
    EXPECT_TRUE(panel.GetRow(0)[0].mScale.mFinished);
    EXPECT_EQ(panel.GetRow(1)[0].mTool->GetId(), "b");
    EXPECT_EQ(panel.FindSlot(held[1]), &panel.GetRow(1)[0]);

    // ScrollTo answers with the slot in the row, after moving the page just when the tool is out
    // of view. Here the page goes from 2 to 0 and the row becomes a, c, d.
    EXPECT_EQ(panel.ScrollTo(held[0]), 0);
    EXPECT_EQ(panel.GetPage(), 0);
    EXPECT_EQ(panel.GetRow(0)[0].mTool->GetId(), "a");
    EXPECT_EQ(panel.ScrollTo(held[2]), 1) << "already shown";
    // The lamp is at index 5 of the tools held but at 4 in its row, because b is in the other one.
    // The page goes back to 2 and the slot is 4 - 2 = 2.
    EXPECT_EQ(panel.ScrollTo(&lamp), 2);
    EXPECT_EQ(panel.GetRow(0)[2].mTool, &lamp) << "the page counts only the tools of its row";
    EXPECT_EQ(panel.ScrollTo(held[1]), 0) << "a special tool is shown without paging";
    EXPECT_EQ(panel.GetPage(), 2);
    TTool stranger;
    // A tool the panel does not hold gives -1, which cannot be mistaken for a slot.
    EXPECT_EQ(panel.ScrollTo(&stranger), -1);
    EXPECT_EQ(panel.FindGhostCatcherSlot(), nullptr);
}
}  // namespace
