// The multi-tool object: each tool goes to the child that needs it, in any order or in child order,
// under the pointer or anywhere; once every child has its tool the object applies the last one to
// itself and is done. Clicks hand out its "tools" entries; a group routes presses to its children.
#include <gtest/gtest.h>

#include "MotionTestSupport.h"
#include "scene/TObjectFactory.h"
#include "scene/TTool.h"
#include "scene/objects/TBallShooterObject.h"
#include "scene/objects/TGunBallObject.h"
#include "scene/objects/TLabyrinthObject.h"
#include "scene/objects/TMultyToolObject.h"
#include "scene/objects/TTagObject.h"
#include "scene/objects/TWeightPartObject.h"
#include "scene/objects/TWeightSystemObject.h"

namespace {
// Three 10 x 10 parts side by side from (0, 0), needing the tools a, b and c.
std::string Lock(const std::string& attributes = "")
{
    // The attributes are pasted as they are into the opening tag, so a caller passes whole pairs
    // such as keeporder='1' and must not repeat id, w, h or cob. The object itself names no tool;
    // only its three children do.
    return "<object type='multytool' id='lock' w='30' h='10' cob='1' " + attributes +
           ">"
           "<object type='' id='pa' x='0' w='10' h='10' cob='1' tool='a'/>"
           "<object type='' id='pb' x='10' w='10' h='10' cob='1' tool='b'/>"
           "<object type='' id='pc' x='20' w='10' h='10' cob='1' tool='c'/>"
           "</object>";
}

// Holds the four tools, a recording listener and the object under test. A test calls Build()
// first, since Use() and Part() both go straight through mObject, which is null until then.
class MultiToolTest : public MotionTest {
protected:
    void SetUp() override
    {
        MotionTest::SetUp();
        // The list holds addresses, so the flag is set on the fixture's own tools and not on
        // copies.
        for (TTool* tool : {&mA, &mB, &mC, &mD}) tool->SetOwned(true);
        mA.SetId("a");
        mB.SetId("b");
        mC.SetId("c");
        // No part made by Lock() needs "d", which makes mD the tool for the nobody-needs-it case.
        mD.SetId("d");
    }
    void Build(const std::string& xml)
    {
        // The listener is attached once Make() has returned, so the recorded lists start with what
        // the test itself does.
        mObject = Make<TMultyToolObject>(xml);
        mObject->SetListener(&mListener);
    }
    // The default point (5, 5) lies over the first part, whichever tool is used. A test that
    // leaves it out for b or c therefore also relies on the object looking beyond the part under
    // the pointer.
    bool Use(TTool& tool, int x = 5, int y = 5) { return mObject->OnMouseDown(PointerAt(x, y, &tool)); }
    // The index follows the order of the children in the XML: for Lock() 0 is pa, 1 is pb and 2 is
    // pc. The pointer is borrowed from mObject and ends with the next Build().
    TObject* Part(int i) { return mObject->GetChildren()[i].get(); }

    TTool mA, mB, mC, mD;
    TRecordingListener mListener;
    // Declared last so that it is destroyed first, while the tools and the listener it was given
    // still exist.
    std::unique_ptr<TRowsRecorder<TMultyToolObject>> mObject;
};

TEST_F(MultiToolTest, EachToolFindsItsPartAndTheLastMakesTheObjectDone)
{
    Build(Lock());
    EXPECT_TRUE(mObject->NeedsTool()) << "through its parts";
    // The tools come as c, a, b, which is neither child order nor its reverse, so passing here
    // does not depend on the order of the parts.
    EXPECT_TRUE(Use(mC));
    EXPECT_TRUE(Part(2)->WasToolApplied());
    EXPECT_FALSE(mObject->IsDone());
    EXPECT_FALSE(mObject->GetMarkFlag());
    Use(mA);
    EXPECT_FALSE(mObject->GetMarkFlag());
    // One press has two effects: pb takes its tool, and as no part is left waiting the object then
    // applies the same tool to itself.
    Use(mB);
    EXPECT_TRUE(mObject->IsDone());
    EXPECT_TRUE(mObject->GetMarkFlag());
    // The count is an index that stands at -1 before any use, so 0 means exactly one application.
    // The tools that went to the parts did not move it.
    EXPECT_EQ(mObject->GetToolClickCount(), 0) << "the object took the last tool itself";
    // The order matters: the parts appear as their tools were used, and the object comes after the
    // part that completed it.
    EXPECT_EQ(mListener.mToolApplied, (std::vector<TObject*>{Part(2), Part(0), Part(1), mObject.get()}));
    EXPECT_FALSE(Use(mA)) << "a done object ignores presses";
}

struct RoutingCase {
    const char* name;
    std::string attributes;
    char tool;
    int x;
    bool applied;  // to the part that needs the tool
    // Kept apart from "applied" because both can be false: with checkcoords a tool that misses its
    // part is neither applied nor rejected.
    bool rejected;
};

class MultiToolRoutingTest : public MultiToolTest, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(MultiToolRoutingTest, ToolGoesWhereTheRulesAllow)
{
    const RoutingCase& c = GetParam();
    Build(Lock(c.attributes));
    TTool& tool = c.tool == 'a' ? mA : c.tool == 'b' ? mB : c.tool == 'c' ? mC : mD;
    Use(tool, c.x);
    // Turns the letter into a child index: 'a' gives 0 and 'c' gives 2, while 'd' gives 3, which
    // is past the last part and must not reach Part().
    const int part = c.tool - 'a';
    if (part < 3) {
        EXPECT_EQ(Part(part)->WasToolApplied(), c.applied);
    }
    EXPECT_EQ(mObject->IsToolRejected(), c.rejected);
    // For 'd' no index is skipped, so all three parts are checked to be untouched.
    for (int i = 0; i < 3; ++i) {
        if (i != part) {
            EXPECT_FALSE(Part(i)->WasToolApplied()) << "part " << i;
        }
    }
}

// The x values pick the part under the pointer: 5 is over pa, 15 over pb and 25 over pc. So
// "KeepOrderTakesTheFirst" presses on pc with tool a and still expects pa to take it.
INSTANTIATE_TEST_SUITE_P(
    Rules, MultiToolRoutingTest,
    ::testing::Values(RoutingCase{"AnyOrder", "", 'b', 5, true, false},
                      RoutingCase{"KeepOrderRefusesALaterTool", "keeporder='1'", 'b', 5, false, true},
                      RoutingCase{"KeepOrderTakesTheFirst", "keeporder='1'", 'a', 25, true, false},
                      RoutingCase{"CheckCoordsAwayFromThePart", "checkcoords='1'", 'b', 5, false, false},
                      RoutingCase{"CheckCoordsOnThePart", "checkcoords='1'", 'b', 15, true, false},
                      RoutingCase{"NobodyNeedsIt", "", 'd', 5, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MultiToolTest, KeepOrderTakesTheToolsOneAfterAnother)
{
    Build(Lock("keeporder='1'"));
    Use(mA);
    Use(mB);
    EXPECT_FALSE(mObject->IsDone());
    Use(mC);
    EXPECT_TRUE(mObject->IsDone());
}

TEST_F(MultiToolTest, AClickHandsOutAModeZeroEntrySilentlyAndHidesTheObject)
{
    Build("<object type='multytool' id='box' w='10' h='10' cob='1' tools='key;coin,false'/>");
    // The list is global and may already hold entries from earlier tests, so only its growth is
    // compared.
    const size_t before = gUsedToolEntries.size();
    EXPECT_TRUE(mObject->OnMouseDown(PointerAt(5, 5)));
    // The first click moves the counter from -1 to 0, and that value is the index of the entry
    // handed out: "key", with "coin" left for a later click.
    EXPECT_EQ(mObject->GetClickCount(), 0);
    // Must stop the test on failure, because back() on an empty list is undefined.
    ASSERT_EQ(gUsedToolEntries.size(), before + 1);
    EXPECT_EQ(gUsedToolEntries.back()->mName, "key");
    EXPECT_TRUE(mListener.mUsedEntries.empty()) << "mode 0 is not reported";
    EXPECT_EQ(mListener.mClicked, std::vector<TObject*>{mObject.get()});
    EXPECT_FALSE(mObject->IsVisible());
    EXPECT_TRUE(mObject->IsLocked());
    EXPECT_FALSE(gUsedToolEntries.back()->mUsed);
}

TEST_F(MultiToolTest, AnEntryOfAnotherModeIsReported)
{
    Build("<object type='multytool' id='box' w='10' h='10' cob='1' tools='coin,false'/>");
    mObject->OnMouseDown(PointerAt(5, 5));
    EXPECT_EQ(mListener.mUsedEntries, std::vector<std::string>{"coin"});
}

TEST_F(MultiToolTest, AClickCounterThatCannotMoveHandsOutNothing)
{
    // With "maxclicks" 0 the counter stays at -1, which names no entry.
    Build("<object type='multytool' id='box' w='10' h='10' cob='1' maxclicks='0' tools='key'/>");
    const size_t before = gUsedToolEntries.size();
    // The press still counts as a click for the listener; what is missing is the entry and the
    // hiding that goes with it.
    mObject->OnMouseDown(PointerAt(5, 5));
    EXPECT_EQ(gUsedToolEntries.size(), before);
    EXPECT_TRUE(mObject->IsVisible());
    EXPECT_EQ(mListener.mClicked.size(), 1u);
}

TEST_F(MultiToolTest, AGroupTakesToolsItselfAndRoutesPressesToItsChildren)
{
    // The tool belongs to the group and the child needs none, so a tool count of 0 below can come
    // only from the group applying it to itself.
    Build("<object type='multytool' id='g' w='30' h='10' cob='1' group='1' tool='a'>"
          "<object type='' id='inner' x='0' w='10' h='10' cob='1'/></object>");
    Use(mA);
    EXPECT_EQ(mObject->GetToolClickCount(), 0);
    EXPECT_FALSE(mObject->IsDone()) << "a group is never done";
    EXPECT_EQ(mListener.mDowns, std::vector<TObject*>{Part(0)}) << "the child got the press";
}

TEST_F(MultiToolTest, WithoutPartsItAcceptsItsOwnToolsButAppliesThemNowhere)
{
    // Accepting and applying are separate steps: CanAcceptTool() says yes, yet with no children
    // the count stays at -1 and no application is reported.
    Build("<object type='multytool' id='m' w='10' h='10' cob='1' tool='a'/>");
    EXPECT_TRUE(mObject->CanAcceptTool(&mA));
    Use(mA);
    EXPECT_EQ(mObject->GetToolClickCount(), -1);
    EXPECT_TRUE(mListener.mToolApplied.empty());
}

TEST_F(MultiToolTest, DoneRoundTripsAndAShortRecordIsRefused)
{
    Build(Lock());
    Use(mA);
    Use(mB);
    Use(mC);
    const std::vector<uint8_t> record = SaveRecord(*mObject);
    // The twin is loaded from the same XML before the record is read into it, so it has the same
    // three parts as the saved object.
    auto twin = Make<TMultyToolObject>(Lock());
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(twin->LoadState(in));
    EXPECT_TRUE(twin->IsDone());
    auto cut = Make<TMultyToolObject>(Lock());
    // One byte short is enough for LoadState() to fail, and the object must not come out of the
    // failed load as done.
    TBufferBin shortIn = RecordStream(record, record.size() - 1);
    EXPECT_FALSE(cut->LoadState(shortIn));
    EXPECT_FALSE(cut->IsDone());
}
// Two of these kinds answer type 0 like a plain object: the class itself tells them apart.
TEST(MechanismFactoryTest, EachKeyMakesItsClass)
{
    // The caller owns what CreateObject() returns. Each temporary pointer lives to the end of its
    // own EXPECT line, so the cast result is compared while the object still exists and must not
    // be kept for later.
    auto made = [](const char* key) { return std::unique_ptr<TObject>(TObjectFactory::CreateObject(key)); };
    EXPECT_NE(dynamic_cast<TMultyToolObject*>(made("multytool").get()), nullptr);
    EXPECT_NE(dynamic_cast<TGunBallObject*>(made("gun_ball").get()), nullptr);
    EXPECT_NE(dynamic_cast<TLabyrinthObject*>(made("labyrinth_object").get()), nullptr);
    EXPECT_NE(dynamic_cast<TTagObject*>(made("tag_object").get()), nullptr);
    EXPECT_NE(dynamic_cast<TBallShooterObject*>(made("ball_shooter_object").get()), nullptr);
    EXPECT_NE(dynamic_cast<TWeightSystemObject*>(made("weight_system").get()), nullptr);
    EXPECT_NE(dynamic_cast<TWeightPartObject*>(made("weight_part").get()), nullptr);
}
}  // namespace
