// The window base: the hit test that finds the deepest, last-added child, anchored positions,
// drawing offsets, the container operations, listener notices and the hand cursor.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GfxTest.h"
#include "THeadlessTest.h"
#include "WindowProbe.h"
#include "gfx/TGameCursors.h"
#include "ui/TMyWindowManager.h"

namespace {
// Folding a journal into one string lets a single EXPECT_EQ check both the lines and their order,
// and a mismatch prints as a readable list.
std::string JoinLines(const Journal& lines)
{
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

// A window at 10,20 of 500 x 300 whose children overlap, nest, fade out, refuse the pointer and
// reach past their parent.
class HitTree {
public:
    // Passing root or right as the last argument attaches the new window to it, and a parent
    // deletes its children, so only the root needs an owner here. The order of creation matters:
    // "right" comes after "left" and shares x 100 to 199 with it, which is what the overlap case
    // relies on.
    HitTree()
    {
        mRoot = std::make_unique<TProbeWindow>(nullptr, "root", 10, 20, 500, 300);
        TMyWindow* root = mRoot.get();
        new TProbeWindow(nullptr, "left", 0, 0, 200, 100, root);
        auto* right = new TProbeWindow(nullptr, "right", 100, 0, 200, 100, root);
        new TProbeWindow(nullptr, "deep", 10, 10, 50, 50, right);
        (new TProbeWindow(nullptr, "ghost", 300, 0, 100, 100, root))->mAlpha = 0.0f;
        (new TProbeWindow(nullptr, "inert", 300, 150, 100, 100, root))->mMouseEnabled = false;
        (new TProbeWindow(nullptr, "hidden", 0, 200, 100, 50, root))->mVisible = false;
        mRefuser.mRefuse = true;
        (new TProbeWindow(nullptr, "refusing", 150, 200, 100, 50, root))->SetListener(&mRefuser);
        // Starts at x 600 although the root is only 500 wide, so it lies wholly past its parent.
        new TProbeWindow(nullptr, "outside", 600, 0, 50, 50, root);
    }
    std::unique_ptr<TProbeWindow> mRoot;
    Journal mJournal;
    TProbeListener mRefuser{&mJournal};
};

struct HitCase {
    const char* name;
    int32_t x, y;  // in the root's parent's coordinates (the screen)
    const char* hit;
    // Relative to the window that was hit, not to the root. For "deep", x is 125 - 10 (root) - 100
    // (right) - 10 (deep) = 5, and y is 35 - 20 - 0 - 10 = 5.
    int32_t localX, localY;
};

class HitTestTable : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTestTable, FindsTheDeepestLastChildUnderThePoint)
{
    const HitCase& c = GetParam();
    HitTree tree;
    // No row expects -7, so a hit that leaves the outputs unwritten fails the comparison. After a
    // miss they are not checked, and the zeros in the "none" row are mere fillers.
    int32_t lx = -7, ly = -7;
    TMyWindow* hit = tree.mRoot->FindWindowAt(c.x, c.y, &lx, &ly);
    EXPECT_EQ(hit ? hit->mName : std::string("none"), c.hit);
    if (hit) {
        EXPECT_EQ(lx, c.localX);
        EXPECT_EQ(ly, c.localY);
    }
}

// In the overlap row the point is 180, 80 inside the root, which both "left" (x 0 to 199) and
// "right" (x 100 to 299) cover; the later one wins with 80, 80. "deep" ends at 60, 60 inside
// "right" and so stays out of it. In the skipped rows the point falls through to the root, whose
// local coordinates are just the point less 10, 20.
INSTANTIATE_TEST_SUITE_P(Cases, HitTestTable,
                         ::testing::Values(HitCase{"plain_child", 15, 25, "left", 5, 5},
                                           HitCase{"later_child_wins_where_they_overlap", 190, 100, "right", 80, 80},
                                           HitCase{"grandchild_wins_over_its_parent", 125, 35, "deep", 5, 5},
                                           HitCase{"child_at_alpha_0_is_skipped", 315, 25, "root", 305, 5},
                                           HitCase{"child_without_mouse_is_skipped", 315, 175, "root", 305, 155},
                                           HitCase{"hidden_child_is_skipped", 15, 225, "root", 5, 205},
                                           HitCase{"child_whose_listener_refuses_is_transparent", 165, 225, "root", 155,
                                                   205},
                                           HitCase{"child_past_its_parent_is_still_found", 615, 25, "outside", 5, 5},
                                           HitCase{"nothing_outside_everything", 700, 500, "none", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Alpha 0 alone takes a window out of the hit test, but a listener that accepts the pointer brings
// it back. "ghost" in the tree above has no listener and is therefore skipped. The rectangle is
// half open: a width of 100 covers x 0 to 99.
TEST(WindowHitTest, WindowAtAlpha0IsHitOnlyWhenItsListenerSaysSo)
{
    TProbeWindow window(nullptr, "faded", 0, 0, 100, 100);
    window.mAlpha = 0.0f;
    EXPECT_EQ(window.FindWindowAt(50, 50), nullptr);
    Journal journal;
    TProbeListener accepting(&journal);
    window.SetListener(&accepting);
    EXPECT_EQ(window.FindWindowAt(50, 50), &window);
    EXPECT_EQ(window.FindWindowAt(100, 50), nullptr) << "the right edge is outside";
}

struct AlignCase {
    const char* name;
    // The x and y here are the anchor point handed to SetRect, while the expected pair is the top
    // left corner that results.
    int32_t hAlign, vAlign, w, h, x, y;
    int32_t expectedX, expectedY;
};

class AlignTable : public ::testing::TestWithParam<AlignCase> {};

// Alignment 0 centres the window on the point, 1 puts its right or bottom edge there, and other
// values leave the point as the top left corner. Halves are whole numbers: a width of 101 centred
// on 200 gives 200 - 50 = 150, and a height of 31 centred on 100 gives 100 - 15 = 85. The
// alignment is set before SetRect, which applies it.
TEST_P(AlignTable, SetRectAnchorsThePosition)
{
    const AlignCase& c = GetParam();
    TMyWindow window;
    window.mHAlign = c.hAlign;
    window.mVAlign = c.vAlign;
    window.SetRect(c.x, c.y, c.w, c.h);
    EXPECT_EQ(window.GetX(), c.expectedX);
    EXPECT_EQ(window.GetY(), c.expectedY);
    EXPECT_EQ(window.GetWidth(), c.w);
    EXPECT_EQ(window.GetHeight(), c.h);
}

INSTANTIATE_TEST_SUITE_P(Cases, AlignTable,
                         ::testing::Values(AlignCase{"centre_of_an_odd_width", 0, -1, 101, 10, 200, 100, 150, 100},
                                           AlignCase{"right_edge", 1, -1, 101, 10, 200, 100, 99, 100},
                                           AlignCase{"vertical_centre", -1, 0, 10, 31, 200, 100, 200, 85},
                                           AlignCase{"bottom_edge", -1, 1, 10, 31, 200, 100, 200, 69},
                                           AlignCase{"both_centred", 0, 0, 40, 20, 0, 0, -20, -10},
                                           AlignCase{"other_values_are_top_left", 2, 7, 40, 20, 30, 40, 30, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowPlacement, PositionAndSizeKeepTheAnchor)
{
    TMyWindow window;
    window.mHAlign = 0;
    window.SetRect(100, 0, 40, 10);
    EXPECT_EQ(window.GetX(), 80);
    // SetSize takes the current left edge as the new anchor point: 80 - 60 / 2 = 50. The centre
    // thus moves from 100 to 80, so a caller who wants to keep the centre has to set the position
    // again.
    window.SetSize(60, 10);  // re-anchored from the current x
    EXPECT_EQ(window.GetX(), 50);
    window.SetPosition(300, 5);
    EXPECT_EQ(window.GetX(), 270);
    EXPECT_EQ(window.GetCenterX(), 300);
    // MoveBy shifts the corner as it is, without anchoring again: 270 - 10 = 260.
    window.MoveBy(-10, 5);
    EXPECT_EQ(window.GetX(), 260);
    EXPECT_EQ(window.GetY(), 10);
}

// Locks in a departure: the written draw offset is the parent's own position only, so a window two
// levels down would be drawn off the place where the hit test finds it.
TEST(WindowDrawing, ChildrenAreDrawnWhereTheyAreHit)
{
    Journal journal;
    TProbeWindow root(&journal, "root", 10, 20, 500, 300);
    auto* child = new TProbeWindow(&journal, "child", 5, 5, 100, 100, &root);
    auto* grandchild = new TProbeWindow(&journal, "grandchild", 1, 1, 10, 10, child);
    auto* selfDrawn = new TProbeWindow(&journal, "self drawn", 0, 0, 10, 10, &root);
    // A child with this flag off is left out when its parent draws, so it must be missing from the
    // journal although it is visible and notes its draws.
    selfDrawn->mAutoDraw = false;
    for (TProbeWindow* w : {&root, child, grandchild, selfDrawn}) w->mNoteDraws = true;
    root.Draw();
    // Offsets add up level by level: the child is at 10 + 5, 20 + 5, and the grandchild at 15 + 1,
    // 25 + 1. GetAbsolutePosition has to agree with the drawn place.
    EXPECT_EQ(JoinLines(journal), JoinLines({"root draw at 10,20", "child draw at 15,25", "grandchild draw at 16,26"}));
    int32_t ax = 0, ay = 0;
    grandchild->GetAbsolutePosition(ax, ay);
    EXPECT_EQ(ax, 16);
    EXPECT_EQ(ay, 26);
    EXPECT_EQ(child->mDrawOffsetX, 0) << "offsets hold only while the parent draws";
    journal.clear();
    root.Hide();
    // Drops whatever hiding may have noted, so that the check below sees only what Draw adds.
    journal.clear();
    root.Draw();
    EXPECT_TRUE(journal.empty()) << JoinLines(journal);
}

TEST(WindowContainer, FindsShowsAndDetachesChildren)
{
    Journal journal;
    auto parent = std::make_unique<TProbeWindow>(&journal, "parent", 0, 0, 100, 100);
    auto* first = new TProbeWindow(&journal, "first", 0, 0, 10, 10, parent.get());
    auto* second = new TProbeWindow(&journal, "second", 20, 0, 10, 10, parent.get());
    second->mId = 42;
    EXPECT_EQ(parent->FindChild("second"), second);
    // Names match with their case.
    EXPECT_EQ(parent->FindChild("Second"), nullptr);
    EXPECT_EQ(parent->FindChildById(42), second);
    EXPECT_EQ(parent->FindChildById(7), nullptr);

    // Set by hand, to show that hiding a child also ends its hover; a name that matches no child
    // changes nothing.
    second->mIsHovered = true;
    parent->SetChildVisible("nobody", false);
    EXPECT_TRUE(second->mVisible);
    parent->SetChildVisible("second", false);
    EXPECT_FALSE(second->mVisible);
    EXPECT_FALSE(second->mIsHovered);

    first->BringToFront();
    // The front is the end of the list, the same end that wins the hit test where children
    // overlap.
    EXPECT_EQ(parent->mChildren, (std::vector<TMyWindow*>{second, first}));
    TMyWindow orphan;
    orphan.BringToFront();  // nothing without a parent

    parent->SetChildrenDisabled(true);
    EXPECT_TRUE(first->mDisabled);
    EXPECT_FALSE(parent->mDisabled);

    parent->mAlpha = 0.5f;
    first->mAlpha = 0.5f;
    // The inherited alpha is the parent's share alone; the draw alpha multiplies in the window's
    // own, 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(first->GetInheritedAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(first->GetDrawAlpha(), 0.25f);

    // Detaching hands both children back to the test. "first" is added again and goes with the
    // parent below, while "second" has to be deleted by hand.
    parent->ClearChildren(false, false);
    EXPECT_TRUE(parent->mChildren.empty());
    EXPECT_EQ(first->mParent, nullptr);
    EXPECT_TRUE(journal.empty()) << "detached, not deleted:" << JoinLines(journal);
    parent->AddChild(first);
    delete second;
    journal.clear();
    parent.reset();
    EXPECT_EQ(JoinLines(journal), JoinLines({"parent deleted", "first deleted"}));
}

// A child that is deleted directly must take itself off its parent's list, or the parent would
// later delete it a second time.
TEST(WindowContainer, DeletedChildLeavesItsParent)
{
    Journal journal;
    TProbeWindow parent(&journal, "parent", 0, 0, 100, 100);
    auto* child = new TProbeWindow(&journal, "child", 0, 0, 10, 10, &parent);
    new TProbeWindow(&journal, "other", 0, 0, 10, 10, &parent);
    delete child;
    ASSERT_EQ(parent.mChildren.size(), 1u);
    EXPECT_EQ(parent.mChildren[0]->mName, "other");
}

// Update steps the children but answers with the window's own finished flag, so a finished child
// does not make its parent report finished.
TEST(WindowContainer, UpdateStepsChildrenAndAnswersTheFinishedFlag)
{
    Journal journal;
    TProbeWindow parent(&journal, "parent", 0, 0, 100, 100);
    auto* child = new TProbeWindow(&journal, "child", 0, 0, 10, 10, &parent);
    child->mNoteUpdates = true;
    child->mFinished = true;  // a child's result is not used
    EXPECT_FALSE(parent.Update(0.1f));
    EXPECT_EQ(JoinLines(journal), JoinLines({"child update"}));
    parent.mFinished = true;
    EXPECT_TRUE(parent.Update(0.1f));

    // UpdateDelay answers true once the delay is used up, and the delay must then be exactly 0,
    // with no float remainder left from the three subtractions.
    parent.mShowDelay = 0.3f;
    EXPECT_FALSE(parent.UpdateDelay(0.1f));
    EXPECT_FALSE(parent.UpdateDelay(0.1f));
    EXPECT_TRUE(parent.UpdateDelay(0.1f)) << "three steps of 0.1 s use up 0.3 s";
    EXPECT_EQ(parent.mShowDelay, 0.0f);
}

TEST(WindowContainer, UnhoverChildrenOutsideTheirRectangle)
{
    Journal journal;
    TProbeWindow parent(&journal, "parent", 100, 100, 300, 300);
    auto* left = new TProbeWindow(&journal, "left", 0, 0, 50, 50, &parent);
    auto* right = new TProbeWindow(&journal, "right", 100, 0, 50, 50, &parent);
    left->mIsHovered = right->mIsHovered = true;
    // The point is in the coordinates of the parent's parent: 110, 110 is 10, 10 inside the
    // parent, within "left" (0 to 49) and short of "right" (from x 100). Only a child that loses
    // its hover gets a leave call.
    parent.UnhoverChildrenOutside(110, 110);  // inside "left" only
    EXPECT_EQ(JoinLines(journal), JoinLines({"right leave"}));
    EXPECT_TRUE(left->mIsHovered);
    EXPECT_FALSE(right->mIsHovered);
}

TEST(WindowListener, HearsTheMouseAndTheParentGetsWhatTheMaskPassesOn)
{
    Journal journal;
    class Listener : public TMyWindowListener {
    public:
        explicit Listener(Journal* j) : mJournal(j) {}
        void OnWindowEnter(TMyWindow* w) override { mJournal->push_back("heard enter " + w->mName); }
        void OnWindowLeave(TMyWindow* w) override { mJournal->push_back("heard leave " + w->mName); }
        void OnWindowMouseDown(TMyWindow* w, MouseEvent_t*) override { mJournal->push_back("heard down " + w->mName); }
        void OnWindowMouseUp(TMyWindow* w, MouseEvent_t*) override { mJournal->push_back("heard up " + w->mName); }
        void OnWindowMouseMove(TMyWindow* w, MouseEvent_t*) override { mJournal->push_back("heard move " + w->mName); }
        Journal* mJournal;
    } listener(&journal);
    TProbeWindow parent(&journal, "parent", 0, 0, 100, 100);
    auto* child = new TProbeWindow(&journal, "child", 0, 0, 10, 10, &parent);
    child->SetListener(&listener);
    // Only the press and the release go on to the parent; enter, move and leave stop at the child.
    // The order is fixed too: the window itself first, then its listener, then the parent.
    child->mPropagateMask = TMyWindow::kPropagateDown | TMyWindow::kPropagateUp;
    MouseEvent_t event;
    event.mX = 3;
    event.mY = 4;
    child->OnMouseEnter();
    child->OnMouseDown(&event);
    child->OnMouseMove(&event);
    child->OnMouseUp(&event);
    child->OnMouseLeave();
    EXPECT_EQ(JoinLines(journal),
              JoinLines({"child enter", "heard enter child", "child down 3,4 b0", "heard down child",
                         "parent down 3,4 b0", "child move 3,4 b0", "heard move child", "child up 3,4 b0",
                         "heard up child", "parent up 3,4 b0", "child leave", "heard leave child"}));
}

// The hand cursor follows the hovered window, through the real manager.
class HandCursorTest : public GfxTest {
protected:
    void SetUp() override
    {
        GfxTest::SetUp();
        SaveSolidPng("cur/arrow.png", 8, 8, 0xFFFF0000);
        SaveSolidPng("cur/hand.png", 8, 8, 0xFF00FF00);
        WriteAssetFile("cursors.xml", R"(<c><cursors><cursor name="default" filename="cur/arrow"/>
            <cursor name="hand" filename="cur/hand"/></cursors></c>)");
        LoadGameCursors("cursors.xml");
        // Destroyed once the cursors are loaded, so each test starts on a new manager with no
        // screen or hovered window from an earlier one.
        TMyWindowManager::Destroy();
    }
    void TearDown() override
    {
        // The manager goes while the base fixture is still up.
        TMyWindowManager::Destroy();
        GfxTest::TearDown();
    }
    static void Move(int32_t x, int32_t y)
    {
        InputEvent_t event{kInputMouseMove, 0, x, y, 0};
        // Instance is asked for on each call, as SetUp and TearDown destroy the manager between
        // tests.
        TMyWindowManager::Instance()->HandleEvent(&event);
    }
    static std::string Current()
    {
        const TGameCursor* cursor = TGameCursors::Instance()->GetCurrent();
        return cursor ? cursor->mName : "none";
    }
};

TEST_F(HandCursorTest, HandWhileOverAWindowThatAsksForIt)
{
    TMyWindowManager* windows = TMyWindowManager::Instance();
    auto* screen = new TProbeWindow(nullptr, "screen", 0, 0, 320, 200);
    auto* link = new TProbeWindow(nullptr, "link", 10, 10, 50, 20, screen);
    link->mHandCursor = true;
    auto* plain = new TProbeWindow(nullptr, "plain", 100, 10, 50, 20, screen);
    windows->SetScreen(screen, false, 0);
    ASSERT_EQ(Current(), "default");
    Move(20, 15);
    EXPECT_EQ(Current(), "hand");
    EXPECT_TRUE(link->mIsHovered);
    Move(110, 15);
    EXPECT_EQ(Current(), "default");
    EXPECT_TRUE(plain->mIsHovered);
    // Back over the link, because the deletion below has to hit the window that is hovered at that
    // moment.
    Move(20, 15);
    ASSERT_EQ(Current(), "hand");
    delete link;  // a hovered window that goes puts the default back
    EXPECT_EQ(Current(), "default");
    // The manager must forget the deleted window as well, or its next mouse move would work with a
    // dangling pointer.
    EXPECT_EQ(windows->GetHoveredWindow(), nullptr);
}
}  // namespace
