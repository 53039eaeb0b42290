// Input through the containers: which of a container's overlapping children and the container itself
// take a press, a move and a release; the bring-to-top order; the found group; the group handing its
// hints, locks and visibility down; polygon press areas; and the hover-shown child of "mouse_enter".
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "ControlsTestSupport.h"
#include "scene/objects/TAnimFileObject.h"
#include "scene/objects/TBringToTopObject.h"
#include "scene/objects/TFoudedGroupObject.h"
#include "scene/objects/TGroupObject.h"
#include "scene/objects/TMouseEnterObject.h"
#include "scene/objects/TMouseEventsGroup.h"
#include "scene/objects/TShapeObject.h"
#include "scene/objects/TTransparentObject.h"

namespace {
// A 100 x 100 container at (0, 0) holding two children that overlap at (10..30, 10..30).
std::string Container(const std::string& type, const std::string& attributes = "")
{
    // Both children fill the same square, so every point that hits one hits the other and only the
    // container's routing decides who gets the event. The child written later, b, is the last in
    // the list. The extra attributes land inside the container's own tag, so they must not repeat
    // one already written there.
    return "<object type='" + type + "' id='box' x='0' y='0' w='100' h='100' cob='1' " + attributes +
           ">"
           "<object id='a' x='10' y='10' w='20' h='20' cob='1'/>"
           "<object id='b' x='10' y='10' w='20' h='20' cob='1'/>"
           "</object>";
}

// Picks which of the three branches of the test body runs, and with it how the numbers in the
// expected vector are read.
enum Op_t { kPress, kMove, kRelease };

struct RouteCase {
    const char* name;
    std::string type;
    std::string attributes;
    Op_t op;
    int32_t x, y;
    // What the call on the container must return, checked apart from who was reached: a
    // bring_to_top press at (50, 50) counts a click on the container and still returns false.
    bool result;
    // Presses: the click counts of the container, a and b (-1 is untouched). Moves and releases:
    // whether each was hit (hovered for a move, reported up for a release).
    std::vector<int32_t> seen;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of RouteCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const RouteCase& c, std::ostream* os)
{
    *os << c.name;
}

class RoutingTest : public ControlsTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(RoutingTest, OffersTheEventToTheRightObjects)
{
    const RouteCase& c = GetParam();
    // The container is made from its type name through the factory, so one test body serves every
    // container class. An unregistered name has to stop the test here, because the following lines
    // dereference the pointer.
    std::unique_ptr<TObject> box(TObjectFactory::CreateObject(c.type));
    ASSERT_NE(box, nullptr);
    TiXmlDocument document;
    document.Parse(Container(c.type, c.attributes).c_str());
    LoadTreeInto(*box, document.RootElement(), &mScene, "");
    TRecordingListener listener;
    box->SetListener(&listener);
    for (const auto& child : box->GetChildren()) child->SetListener(&listener);
    // The order container, a, b is the order of the expected vector, so a new entry here needs a
    // matching number in every case.
    const TObject* objects[] = {box.get(), &Child(*box, 0), &Child(*box, 1)};
    std::vector<int32_t> seen;
    // A press needs no listener, as the objects count their own clicks. The count starts at -1 and
    // the first click makes it 0, so 0 in the table means clicked once.
    if (c.op == kPress) {
        EXPECT_EQ(Press(*box, c.x, c.y), c.result);
        for (const TObject* object : objects) seen.push_back(object->GetClickCount());
    } else if (c.op == kMove) {
        // Listener records are folded into the same 0 and -1 as the click counts, so one
        // comparison serves all three events. An object that was entered twice would still give 0.
        EXPECT_EQ(Move(*box, c.x, c.y), c.result);
        for (const TObject* object : objects)
            seen.push_back(std::count(listener.mEntered.begin(), listener.mEntered.end(), object) ? 0 : -1);
    } else {
        EXPECT_EQ(Release(*box, c.x, c.y), c.result);
        for (const TObject* object : objects)
            seen.push_back(std::count(listener.mUps.begin(), listener.mUps.end(), object) ? 0 : -1);
    }
    EXPECT_EQ(seen, c.seen);
}

// The point (15, 15) lies in both children, (50, 50) only in the container and (150, 50) outside
// it. A transp press at (15, 15) gives {0, -1, 0}: the container counts a click, b takes the press
// and a is not asked. The same press gives {0, 0, 0} in me_group, where nobody stops it, and {-1,
// 0, -1} in animfile, which starts from the first child. The case names become test names, so they
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Containers, RoutingTest,
    ::testing::Values(
        RouteCase{"TranspOwnClickThenOnlyTheLastChild", "transp", "", kPress, 15, 15, true, {0, -1, 0}},
        RouteCase{"TranspOwnAnswerWithoutAChild", "transp", "", kPress, 50, 50, true, {0, -1, -1}},
        RouteCase{"TranspMissesOutside", "transp", "", kPress, 150, 50, false, {-1, -1, -1}},
        RouteCase{"TranspHiddenTakesNothing", "transp", "v='0'", kPress, 15, 15, false, {-1, -1, -1}},
        RouteCase{"TranspMoveEntersItselfAndTheLastChild", "transp", "", kMove, 15, 15, true, {0, -1, 0}},
        RouteCase{"TranspReleaseStopsAtTheLastChild", "transp", "", kRelease, 15, 15, true, {0, -1, 0}},
        RouteCase{"GroupRoutesAsTransp", "group", "", kPress, 15, 15, true, {0, -1, 0}},
        RouteCase{"MeGroupEveryChildGetsThePress", "me_group", "", kPress, 15, 15, true, {0, 0, 0}},
        RouteCase{"MeGroupHiddenStillRoutes", "me_group", "v='0'", kPress, 15, 15, true, {0, 0, 0}},
        RouteCase{"MeGroupEveryChildGetsTheMove", "me_group", "", kMove, 15, 15, true, {0, 0, 0}},
        RouteCase{"MeGroupEveryChildGetsTheRelease", "me_group", "", kRelease, 15, 15, true, {0, 0, 0}},
        RouteCase{"AnimFileFirstChildOnlyAndNoOwnClick", "animfile", "", kPress, 15, 15, true, {-1, 0, -1}},
        RouteCase{"AnimFileHasNoAnswerOfItsOwn", "animfile", "", kPress, 50, 50, false, {-1, -1, -1}},
        RouteCase{"AnimFileMoveStopsAtTheFirstChild", "animfile", "", kMove, 15, 15, true, {-1, 0, -1}},
        RouteCase{"BringToTopOwnClickCountedButNotTheAnswer", "bring_to_top", "", kPress, 50, 50, false, {0, -1, -1}},
        RouteCase{"BringToTopLastChildTakesThePress", "bring_to_top", "", kPress, 15, 15, true, {0, -1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A child whose press deletes the container holding it, as a reaction may.
class TContainerDeleter : public TObject {
public:
    // Keeps a reference to the test's own unique_ptr, not a pointer to the container, so that the
    // reset is visible to the test as a null box.
    explicit TContainerDeleter(std::unique_ptr<TTransparentObject>& owner) : mOwner(owner) {}
    bool OnMouseDown(const SceneMouseEvent_t&) override
    {
        // This destroys the container that holds this child while its OnMouseDown is still
        // running. No member may be read after it, which is why the return value is a plain
        // constant.
        mOwner.reset();
        return false;
    }
    std::unique_ptr<TTransparentObject>& mOwner;
};

TEST_F(ControlsTest, AContainerDeletedByAChildStopsOfferingThePress)
{
    auto box = std::make_unique<TTransparentObject>();
    box->AddChild(new TObject);
    // Added last because a transp container offers a press to its last child first. The plain
    // child before it is the one a loop that carried on would reach through the destroyed list.
    box->AddChild(new TContainerDeleter(box));
    // The deleting child returned false, so the true comes from the container's handling of its
    // own deletion and not from the child's answer.
    EXPECT_TRUE(box->OnMouseDown(PointerAt(5, 5))) << "the deletion counts as taken";
    EXPECT_EQ(box, nullptr);
}

TEST_F(ControlsTest, BringToTopMovesTheChildThatTookThePressToTheEnd)
{
    // The children stand side by side with gaps, so each press can hit one at most: a covers x
    // from 0, b from 20 and c from 40. A change of order then has a single cause.
    auto box = Make<TBringToTopObject>("<object type='bring_to_top' id='box'>"
                                       "<object id='a' x='0' y='0' w='10' h='10' cob='1'/>"
                                       "<object id='b' x='20' y='0' w='10' h='10' cob='1'/>"
                                       "<object id='c' x='40' y='0' w='10' h='10' cob='1'/>"
                                       "</object>");
    // Only the child that was hit moves and the others keep their relative order: a, b, c becomes
    // b, c, a after the press at x = 5, and c, a, b after the one at x = 25. The end of the list
    // is the place that is offered a press first.
    EXPECT_TRUE(Press(*box, 5, 5));
    EXPECT_EQ(ChildNames(*box), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_FALSE(Press(*box, 100, 5));
    EXPECT_EQ(ChildNames(*box), (std::vector<std::string>{"b", "c", "a"})) << "a miss moves nothing";
    EXPECT_TRUE(Press(*box, 25, 5));
    EXPECT_EQ(ChildNames(*box), (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(ControlsTest, FoundGroupFiresOnceEveryMemberIsUsedUpAndOnEveryPressAfter)
{
    // With maxclicks at 1 a single press uses a member up, so the group is complete after one
    // press on each of the two.
    auto group = Make<TFoudedGroupObject>("<object type='fgroup' id='pair'>"
                                          "<object id='a' x='0' y='0' w='10' h='10' cob='1' maxclicks='1'/>"
                                          "<object id='b' x='20' y='0' w='10' h='10' cob='1' maxclicks='1'/>"
                                          "</object>");
    EXPECT_TRUE(Press(*group, 5, 5));
    EXPECT_TRUE(group->mRows.empty()) << "b still has its click";
    EXPECT_TRUE(Press(*group, 5, 5));
    EXPECT_TRUE(group->mRows.empty()) << "a second press on a does not use up b";
    // The row appears during the very press that uses up b, so the group checks its members after
    // it has passed the press on. From then on each press adds another row, giving sizes 1, 2 and
    // 3, the last from a press that hits nobody.
    EXPECT_TRUE(Press(*group, 25, 5));
    EXPECT_EQ(group->mRows, (std::vector<int32_t>{0}));
    EXPECT_TRUE(Press(*group, 5, 5));
    EXPECT_EQ(group->mRows, (std::vector<int32_t>{0, 0}));
    EXPECT_FALSE(Press(*group, 100, 100));
    EXPECT_EQ(group->mRows.size(), 3u) << "the check runs on every press, taken or not";
}

TEST_F(ControlsTest, GroupHandsItsHintsCursorLockAndVisibilityToItsMembers)
{
    auto group = Make<TGroupObject>("<object type='group' id='g' hint='look' cursor='hand' hint_mod='show_hint'>"
                                    "<object id='a' x='0' y='0' w='10' h='10' cob='1'/>"
                                    "<object id='b' x='20' y='0' w='10' h='10' cob='1'/>"
                                    "</object>");
    // Neither child has a hint or cursor of its own in the XML, so the values read here can only
    // have come from the group.
    for (const auto& child : group->GetChildren()) {
        EXPECT_EQ(child->GetHints(), (std::vector<std::string>{"look"})) << child->mName;
        EXPECT_EQ(child->GetCursor(), "hand") << child->mName;
    }
    std::vector<TObject*> targets;
    group->CollectHintTargets(targets);
    // Both members carry the hint, yet the group offers just the first as a target, so one hint
    // does not point at two places.
    EXPECT_EQ(targets, (std::vector<TObject*>{&Child(*group, 0)}));
    // The press at (25, 5) would land on b, so its refusal shows the lock at work. The group is
    // unlocked again before it is hidden, which keeps the two states from masking each other.
    group->Lock();
    EXPECT_TRUE(Child(*group, 1).IsLocked());
    EXPECT_FALSE(Press(*group, 25, 5));
    group->Unlock();
    EXPECT_FALSE(Child(*group, 1).IsLocked());
    group->SetVisible(false);
    EXPECT_FALSE(Child(*group, 0).IsVisible());
    // The group is still hidden at this point, so activation reaches the members whether or not
    // they are visible.
    group->Activate(0, 0, 0);
    EXPECT_TRUE(Child(*group, 0).IsActivated());

    auto tooled = Make<TGroupObject>("<object type='group' id='t' tool='key'><object id='a'/></object>");
    EXPECT_EQ(Child(*tooled, 0).GetCursor(), "tool") << "a group that needs a tool shows the tool cursor";
}

// ---- Polygon press areas.

struct ShapeCase {
    const char* name;
    // Points are separated by semicolons, and the dot divides x from y: "100.50" is the point
    // (100, 50), not a decimal number.
    std::string points;
    // Most hits lie just inside an edge and the misses just beyond one, so an edge that is skipped
    // or tested with the wrong sign fails at least one of them.
    std::vector<std::pair<int32_t, int32_t>> hits, misses;
};

void PrintTo(const ShapeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShapeHitTest : public ControlsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeHitTest, HitsInsideEveryEdgeAndMissesBesideIt)
{
    const ShapeCase& c = GetParam();
    auto shape = Make<TShapeObject>("<object type='shape' id='area' points='" + c.points + "'/>");
    for (const auto& [x, y] : c.hits) EXPECT_TRUE(shape->HitTest(x, y)) << x << "," << y;
    for (const auto& [x, y] : c.misses) EXPECT_FALSE(shape->HitTest(x, y)) << x << "," << y;
}

// The triangle has its tip at (0, 50) and opens to the right. At x = 10 it spans y from 45 to 55,
// so 48 and 52 hit while 10 and 90 miss. The diamond's misses, such as (10, 10), lie inside its
// bounding box, so a test of the bounds alone would fail. With two points the corners themselves
// count: (30, 20) hits, (31, 15) does not.
INSTANTIATE_TEST_SUITE_P(
    Outlines, ShapeHitTest,
    ::testing::Values(
        ShapeCase{"SquareFromTheTopLeft",
                  "0.0;100.0;100.100;0.100",
                  {{50, 50}, {1, 50}, {99, 50}, {50, 1}, {50, 99}},
                  {{150, 50}, {-1, 50}, {101, 50}, {50, -1}, {50, 101}}},
        // The edge back to the first point is the right side: it must count like the others.
        ShapeCase{"SquareClosedOnItsRightSide",
                  "100.100;0.100;0.0;100.0",
                  {{50, 50}, {1, 50}, {99, 50}, {50, 1}, {50, 99}},
                  {{-1, 50}, {101, 50}, {50, -1}, {50, 101}}},
        ShapeCase{"TriangleClosedOnItsRightSide",
                  "100.0;0.50;100.100",
                  {{90, 50}, {10, 48}, {10, 52}, {99, 5}, {99, 95}},
                  {{10, 10}, {10, 90}, {101, 50}, {50, 10}, {50, 90}}},
        ShapeCase{"DiamondClosedDiagonally",
                  "50.0;100.50;50.100;0.50",
                  {{50, 50}, {50, 2}, {98, 50}, {50, 98}, {2, 50}},
                  {{10, 10}, {90, 10}, {90, 90}, {10, 90}}},
        ShapeCase{"TwoPointsAreARectangle", "10.10;30.20", {{10, 10}, {30, 20}, {20, 15}}, {{31, 15}, {20, 21}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, ShapeTakesItsBoundsFromItsPointsAndNothingWhileLockedOrHidden)
{
    // The last two pieces are dropped: "bad" has no numbers and "1.2.3" has three. Had the latter
    // been read as (1, 2), the left edge would be 1 and not 20.
    auto shape = Make<TShapeObject>("<object type='shape' id='area' points='20.30;60.30;60.90;bad;1.2.3'/>");
    EXPECT_EQ(shape->GetPoints().size(), 3u) << "only pieces of two numbers are points";
    EXPECT_EQ(shape->mX, 20.0f);
    EXPECT_EQ(shape->mY, 30.0f);
    // Both end points belong to the shape, so the sizes are one more than the differences: 60 - 20
    // + 1 = 41 and 90 - 30 + 1 = 61.
    EXPECT_EQ(shape->GetWidth(), 41);
    EXPECT_EQ(shape->GetHeight(), 61);
    EXPECT_TRUE(shape->IsDummy());
    // At x = 55 the triangle reaches from y = 30 to 82.5, so this point is well inside. The same
    // point is used for the locked and hidden checks, where only the state can turn the answer.
    EXPECT_TRUE(shape->HitTest(55, 40));
    shape->Lock();
    EXPECT_FALSE(shape->HitTest(55, 40));
    shape->Unlock();
    shape->SetVisible(false);
    EXPECT_FALSE(shape->HitTest(55, 40));
}

// ---- The hover-shown child.

TEST_F(ControlsTest, MouseEnterShowsItsChildWhileOverAndKeepsItWhenSelected)
{
    // With canselect set, each press toggles the selection: the first selects the button and the
    // second releases it.
    auto button = Make<TMouseEnterObject>("<object type='mouse_enter' id='m' x='0' y='0' w='10' h='10' cob='1' "
                                          "canselect='1' soundmouseenter='in' soundmouseleave='out'>"
                                          "<object id='glow' x='0' y='0' w='10' h='10'/></object>");
    TRecordingListener listener;
    button->SetListener(&listener);
    TObject& glow = Child(*button, 0);
    EXPECT_FALSE(glow.IsVisible()) << "not over at the start";
    Move(*button, 5, 5);
    EXPECT_TRUE(glow.IsVisible());
    Move(*button, 6, 6);
    EXPECT_TRUE(Press(*button, 5, 5));
    EXPECT_TRUE(button->IsSelected());
    Move(*button, 50, 50);
    // A frame is drawn after the pointer has left and before the child is checked, so the result
    // holds past the next draw and not just right after the move.
    button->Draw(1.0f);
    EXPECT_TRUE(glow.IsVisible()) << "selected: the child stays after the pointer left";
    Move(*button, 5, 5);
    EXPECT_TRUE(Press(*button, 5, 5));
    EXPECT_FALSE(button->IsSelected());
    Move(*button, 50, 50);
    button->Draw(1.0f);
    EXPECT_FALSE(glow.IsVisible());
    // The move from (5, 5) to (6, 6) stays inside and adds no sound. Selection does not silence
    // the crossings either: the first "out" is heard while the button is selected.
    EXPECT_EQ(mScene.mSounds, (std::vector<std::string>{"in", "out", "in", "out"})) << "each sound once a crossing";
}

// Enter and leave follow the hover: a child under the hovered one, never hovered itself, hears an
// enter on every move and never a leave.
TEST_F(ControlsTest, AChildUnderTheHoveredOneHearsAnEnterOnEveryMoveAndNoLeave)
{
    auto box = Make<TTransparentObject>(Container("transp"));
    TRecordingListener listener;
    for (const auto& child : box->GetChildren()) child->SetListener(&listener);
    for (int move = 0; move < 3; ++move) {
        bool taken = false;
        // The children are called directly, b before a, with one flag shared within a pass and
        // reset for the next. This puts a in the place of an object whose event was already taken
        // by the one above it.
        Child(*box, 1).OnMouseMove(PointerAt(15 + move, 15), &taken);
        Child(*box, 0).OnMouseMove(PointerAt(15 + move, 15), &taken);
    }
    // b enters once, on the first pass, and is hovered from then on. a never becomes hovered, so
    // each of the three passes looks like a first entry to it, which makes four records in all.
    EXPECT_EQ(listener.mEntered,
              (std::vector<TObject*>{&Child(*box, 1), &Child(*box, 0), &Child(*box, 0), &Child(*box, 0)}));
    EXPECT_TRUE(Child(*box, 1).IsHovered());
    EXPECT_FALSE(Child(*box, 0).IsHovered());
    bool taken = false;
    // Both are now outside the pointer, but a leave needs a hover to end, so only b reports one.
    Child(*box, 1).OnMouseMove(PointerAt(50, 50), &taken);
    Child(*box, 0).OnMouseMove(PointerAt(50, 50), &taken);
    EXPECT_EQ(listener.mLeft, (std::vector<TObject*>{&Child(*box, 1)}));
}
}  // namespace
