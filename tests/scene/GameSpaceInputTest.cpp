// The pointer in a scene: a press goes to the topmost object that takes it, hover and release walk
// the same way, and the lookups and the cursor name answer for what lies under a point.
#include <gtest/gtest.h>

#include "GameSpaceTestSupport.h"
#include "SceneTestSupport.h"
#include "scene/TTool.h"

namespace {
// Two overlapping squares, "under" first (bottom-most), and two groups whose children lie beside
// them: a parent hit on itself answers for itself.
constexpr const char* kScene = "<r><Common name='hall'/><Objects>"
                               "<object id='under' x='0' y='0' w='20' h='20' cob='1'/>"
                               "<object id='over' x='10' y='10' w='20' h='20' cob='1' maxclicks='1'/>"
                               "<object id='group' x='100' y='0' w='10' h='10' cob='1'>"
                               "  <object id='knob' x='120' y='0' w='4' h='4' cob='1'/></object>"
                               "<object id='whole' x='200' y='0' w='10' h='10' cob='1' ignoresubobjects='1'>"
                               "  <object id='part' x='220' y='0' w='4' h='4' cob='1'/></object>"
                               "</Objects></r>";
}  // namespace

// Every test gets a fresh scene from kScene. Click counts, hover and the pressed object therefore
// never carry over from one test to the next.
class GameSpaceInputTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs on a half-read scene.
    void SetUp() override { ASSERT_TRUE(mScene.LoadText(kScene)); }
    TObject* Find(const char* id) { return mScene.FindObject(id); }

    TTestScene mScene;
};

TEST_F(GameSpaceInputTest, APressGoesToTheTopmostObjectThatTakesIt)
{
    // "under" covers 0 to 19 and "over" 10 to 29 on both axes, so (15, 15) lies in both and the
    // order of the objects decides.
    EXPECT_TRUE(mScene.OnMouseDown(PointerAt(15, 15)));
    EXPECT_EQ(mScene.GetPressedObject(), Find("over"));
    EXPECT_EQ(Find("under")->GetClickCount(), -1) << "the object below never saw it";
    // "over" has spent its one click: the next press falls through to the object below.
    EXPECT_TRUE(mScene.OnMouseDown(PointerAt(15, 15)));
    EXPECT_EQ(mScene.GetPressedObject(), Find("under"));
    // The count starts at -1, so the first press an object takes brings it to 0, not 1.
    EXPECT_EQ(Find("under")->GetClickCount(), 0);
    // A press on nothing clears the pressed object.
    EXPECT_FALSE(mScene.OnMouseDown(PointerAt(300, 300)));
    EXPECT_EQ(mScene.GetPressedObject(), nullptr);
}

TEST_F(GameSpaceInputTest, TheToolInHandIsKeptFromTheLastEvent)
{
    TTool tool;
    // The point hits no object, which shows that the scene keeps the tool even when nothing takes
    // the event. The press below carries none and so replaces it with null.
    mScene.OnMouseMove(PointerAt(300, 300, &tool));
    EXPECT_EQ(mScene.GetToolInHand(), &tool);
    mScene.OnMouseDown(PointerAt(300, 300));
    EXPECT_EQ(mScene.GetToolInHand(), nullptr);
}

TEST_F(GameSpaceInputTest, HoverIsTakenByTheTopmostObject)
{
    // The three moves go from the overlap to a point in "under" alone and then to empty space, so
    // the top object must change each time and end as null.
    EXPECT_TRUE(mScene.OnMouseMove(PointerAt(15, 15)));
    EXPECT_EQ(mScene.TopObject(), Find("over"));
    EXPECT_FALSE(Find("under")->IsHovered()) << "the object below knows the pointer is taken";
    mScene.OnMouseMove(PointerAt(5, 5));
    EXPECT_EQ(mScene.TopObject(), Find("under"));
    mScene.OnMouseMove(PointerAt(300, 300));
    EXPECT_EQ(mScene.TopObject(), nullptr);
}

TEST_F(GameSpaceInputTest, ObjectAtAnswersTheHitChildUnlessTheParentKeepsItsParts)
{
    // The knob at x 120 lies outside its parent's 100 to 109, yet (121, 1) finds it: children are
    // tried even where the parent is not hit. At (221, 1) the part is hit, but ignoresubobjects
    // makes "whole" the answer.
    struct Case {
        int x, y;
        const char* id;  // null for none
    } cases[] = {{15, 15, "over"},  {5, 5, "under"},   {121, 1, "knob"},
                 {107, 7, "group"}, {221, 1, "whole"}, {300, 300, nullptr}};
    for (const Case& c : cases) {
        TObject* found = mScene.ObjectAt(c.x, c.y);
        EXPECT_EQ(found, c.id ? Find(c.id) : nullptr) << c.x << "," << c.y << " " << (found ? found->mName : "none");
    }
}

TEST_F(GameSpaceInputTest, ObjectAtLooksWhereTheToolInHandPoints)
{
    TTool tool;
    tool.SetPointerOffset(Point_t(120, 0));
    // ObjectAt takes no tool, so a move has to hand it to the scene first. The offset then turns
    // (1, 1) into (121, 1), which is on the knob.
    mScene.OnMouseMove(PointerAt(1, 1, &tool));
    EXPECT_EQ(mScene.ObjectAt(1, 1), Find("knob"));
}

TEST_F(GameSpaceInputTest, FindObjectSearchesTopLevelThenSubtrees)
{
    EXPECT_EQ(Find("knob")->GetParent(), Find("group"));
    EXPECT_EQ(mScene.FindObject("nothing"), nullptr);
    // The part is found below "whole" although that object hides it from ObjectAt:
    // ignoresubobjects does not affect these searches.
    EXPECT_EQ(mScene.FindParentOf(Find("part")), Find("whole"));
}

TEST(GameSpaceCursor, NamesTheCursorByWhatLiesUnderThePoint)
{
    // The answer and the name are separate results: true with an empty name means an object was
    // there but gives no cursor, while a locked or invisible object yields false. An explicit
    // cursor wins over tools, and maxclicks='0' takes the "active" name away.
    struct Case {
        const char* attributes;
        bool answer;
        const char* name;
    } cases[] = {
        {"cursor='hand' tools='key'", true, "hand"},
        {"tools='key'", true, "active"},
        {"tools='key' maxclicks='0'", true, ""},
        {"pocket='box'", true, "glass"},
        {"dialog='chat'", true, "glass"},
        {"tool='hammer'", true, "tool"},
        {"tool='hammer' roomxo='xo'", true, "tool"},
        {"", true, ""},
        {"locked='1' cursor='hand'", false, ""},
        {"visible='0' cursor='hand'", false, ""},
    };
    for (const Case& c : cases) {
        TTestScene scene;
        ASSERT_TRUE(scene.LoadText(std::string("<r><Objects><object x='0' y='0' w='10' h='10' cob='1' ") +
                                   c.attributes + "/></Objects></r>"));
        // Starting from a non-empty text proves that the call overwrites the name, also when it
        // answers false.
        std::string name = "stale";
        EXPECT_EQ(scene.GetCursorAt(5, 5, name), c.answer) << c.attributes;
        EXPECT_EQ(name, c.name) << c.attributes;
    }
    TTestScene empty;
    std::string name = "stale";
    EXPECT_FALSE(empty.GetCursorAt(5, 5, name));
    EXPECT_TRUE(name.empty());
}

TEST_F(GameSpaceInputTest, ReleasesGoTopmostFirstAndClearingForgetsThePress)
{
    mScene.OnMouseDown(PointerAt(15, 15));
    ASSERT_EQ(mScene.GetPressedObject(), Find("over"));
    mScene.OnMouseUp(PointerAt(15, 15));
    EXPECT_EQ(mScene.GetPressedObject(), Find("over")) << "a release keeps the pressed object";
    // The pressed object is compared before this call, because Clear(true) deletes the objects and
    // Find would then return null. The last press finds nothing left to hit.
    mScene.Clear(true);
    EXPECT_EQ(mScene.GetPressedObject(), nullptr) << "no pointer to a deleted object survives";
    EXPECT_FALSE(mScene.OnMouseDown(PointerAt(15, 15)));
}
