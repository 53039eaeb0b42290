// What a loaded room does while it lives: the links of clicked objects and of objects given a tool,
// pockets opened over it and closed again, presses routed to an open pocket, the closing rules of
// used tools, and what it hands its host and posts as scene events.
#include <gtest/gtest.h>

#include <ostream>

#include "RoomTestSupport.h"
#include "SceneTestSupport.h"
#include "app/Constants.h"
#include "app/TBufferBin.h"
#include "app/TMyMessageManager.h"
#include "app/TUserInfo.h"
#include "gfx/TFaderShadow.h"
#include "scene/TTool.h"
#include "scene/objects/TClockArrowObject.h"

namespace {
// Pockets nest as room, drawer, jewelbox, and are attached after the room has loaded, so nothing
// the room builds while loading can know of them.
class RoomBehaviourTest : public RoomTest {
protected:
    // A room of one 20 x 20 square "box" at (0, 0) with the given attributes, and two pockets.
    void MakeRoom(const std::string& attributes, const std::string& common = "")
    {
        mRoom = LoadRoom("<object id='box' name='red' x='0' y='0' cob='1' " + attributes + "/>", common);
        mRoom->SetOwnerListener(&mOwner);
        auto drawer = std::make_unique<TTestPocket>("drawer", &mJournal);
        auto box = std::make_unique<TTestPocket>("jewelbox", &mJournal);
        // Plain pointers are kept before ownership moves away: the drawer owns the jewelbox, the
        // room owns the drawer.
        mDrawer = drawer.get();
        mJewelBox = box.get();
        mDrawer->AddPocket(std::move(box));
        mRoom->AddPocket(std::move(drawer));
    }
    // Valid while the room still has its object; after ClearObjects there is no element 0.
    TObject* Box() const { return mRoom->GetObjects()[0]; }

    // Records events posted at once; those posted with a delay are read through the static
    // Queued(), as "name delay".
    TRecordingReceiver mEvents;
    TRecordingOwner mOwner;
    std::vector<std::string> mJournal;
    // Declared after mOwner and mJournal, so it is destroyed before them: the room holds a pointer
    // to the one and its pockets a pointer to the other.
    std::unique_ptr<TRoom> mRoom;
    // Not owned; both pointers die with mRoom.
    TTestPocket* mDrawer = nullptr;
    TTestPocket* mJewelBox = nullptr;
};

// The three lists keep apart the ways a link can leave the room: a call to the host, an event at
// once, an event after a delay. An empty list is checked too, so a link that also went another way
// would fail.
struct LinkCase {
    const char* name;
    std::string attributes;
    std::vector<std::string> owner;   // what the host hears
    std::vector<std::string> events;  // posted at once
    std::vector<std::string> queued;  // posted with a delay
    bool opensDrawer;
};

// gtest finds this by argument-dependent lookup and prints the name on failure; without it, it
// would dump the struct's bytes.
void PrintTo(const LinkCase& c, std::ostream* out)
{
    *out << c.name;
}

class RoomLinkTest : public RoomBehaviourTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(RoomLinkTest, AClickFollowsTheFirstLinkSet)
{
    const LinkCase& c = GetParam();
    MakeRoom(c.attributes);
    // True in all the cases, also for an object without links and for a pocket that does not
    // exist.
    EXPECT_TRUE(mRoom->OnClicked(Box()));
    EXPECT_EQ(mOwner.mCalls, c.owner);
    EXPECT_EQ(mEvents.mEvents, c.events);
    EXPECT_EQ(TRecordingReceiver::Queued(), c.queued);
    EXPECT_EQ(mRoom->GetOpenPocket() == mDrawer, c.opensDrawer);
}

// Several cases set two links to pin the order: pocket comes before room, room before minigame,
// roomxo and minigame before dialog. An unknown pocket still counts as the link that was set, so
// room='wood' is not tried after it. gtest allows just letters, digits and underscores in test
// names, so these names with spaces go through CaseName.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoomLinkTest,
    ::testing::Values(
        LinkCase{"pocket", "pocket='drawer' room='wood'", {}, {}, {}, true},
        LinkCase{"unknown pocket opens nothing and goes nowhere else", "pocket='attic' room='wood'", {}, {}, {}, false},
        LinkCase{"room", "room='wood' minigame='chess'", {"room wood"}, {}, {}, false},
        LinkCase{"roomxo", "roomxo='lake' dialog='hello'", {"roomxo lake"}, {}, {}, false},
        LinkCase{"minigame", "minigame='chess' dialog='hello'", {}, {"runminigame chess"}, {}, false},
        LinkCase{"dialog", "dialog='hello'", {}, {}, {"dialog 300"}, false},
        LinkCase{"dialog2", "dialog2='granny'", {}, {}, {"dialog2 300"}, false},
        LinkCase{"none", "", {}, {}, {}, false}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(RoomBehaviourTest, FollowingARoomLinkNotesItInTheProfile)
{
    MakeRoom("room='wood'");
    mRoom->OnClicked(Box());
    // Noted during OnClicked itself; no queued event has to be delivered first.
    EXPECT_TRUE(GetUserInfo()->HasPropertyValue(kPropIHelpShown, kHelpWasEnterRoom));
}

TEST_F(RoomBehaviourTest, AToolAppliedTellsTheHostThenFollowsTheAfterToolLinks)
{
    // Both links name a pocket, and the tool must take pocketaftertool: had it followed the
    // click's link, the jewelbox would be asked for instead of the drawer.
    MakeRoom("holdtoolafteruse='2' pocketaftertool='drawer' pocket='jewelbox'");
    mOwner.mCheckAnswer = true;
    TTool key;
    TiXmlDocument document;
    // The document owns the element that Load reads, so it has to live through that call.
    document.Parse("<tool id='key' maxclicks='3'/>");
    key.Load(document.RootElement());
    // The result is false although the tool was applied and a pocket opened, so it does not tell
    // whether a link was followed.
    EXPECT_FALSE(mRoom->OnToolApplied(Box(), &key, 1));
    // The order matters: the host hears of the tool, then is asked with the tool's maxclicks (3)
    // and the box's holdtoolafteruse (2), then gets the follow-up.
    EXPECT_EQ(mOwner.mCalls, (std::vector<std::string>{"tool box", "check 3 2", "followup 1"}))
        << "the host weighs the tool's own click limit";
    // A pocket opened by a tool grows from the corner, where the click opens it from the middle.
    ASSERT_EQ(mRoom->GetOpenPocket(), mDrawer);
    EXPECT_EQ(mDrawer->mOpenX, 0.0f);
    EXPECT_EQ(mDrawer->mOpenY, 0.0f);
}

TEST_F(RoomBehaviourTest, WithoutAHostAToolStillFollowsItsLinks)
{
    MakeRoom("roomaftertool='wood' dialogaftertool='x'");
    TTool key;
    EXPECT_FALSE(mRoom->OnToolApplied(Box(), &key, 1));
    // The after-tool room link leaves the same note in the profile as a clicked one.
    EXPECT_TRUE(GetUserInfo()->HasPropertyValue(kPropIHelpShown, kHelpWasEnterRoom));
    // Had dialogaftertool been followed as well, its event would be waiting here.
    EXPECT_TRUE(TRecordingReceiver::Queued().empty()) << "only the first link set counts";
}

TEST_F(RoomBehaviourTest, AClickOpensAPocketOnceFromTheObjectsMiddle)
{
    MakeRoom("pocket='drawer'");
    // Set before the click, since the shadow is made when the pocket opens.
    mDrawer->mWantsShadow = true;
    mRoom->OnClicked(Box());
    EXPECT_TRUE(mDrawer->IsOpened());
    // The box is 20 x 20 at (0, 0), so its middle is (10, 10).
    EXPECT_EQ(mDrawer->mOpenX, 10.0f);
    EXPECT_EQ(mDrawer->mOpenY, 10.0f);
    ASSERT_NE(mRoom->GetShadow(), nullptr);
    EXPECT_TRUE(GetUserInfo()->HasPropertyValue(kPropIHelpShown, kHelpWasShowPocket));
    // Clicking the link of an open pocket again does nothing.
    mRoom->OnClicked(Box());
    // Both counts are checked: the pocket's journal and its own show counter must agree that the
    // second click never reached Show.
    EXPECT_EQ(mJournal, (std::vector<std::string>{"show drawer"}));
    EXPECT_EQ(mDrawer->GetShowCount(), 1);
}

TEST_F(RoomBehaviourTest, ClosingTakesTheInnermostPocketOrTheWholeChainInnermostFirst)
{
    MakeRoom("");
    mRoom->OpenPocket(mDrawer, 0, 0);
    // The jewelbox is opened through the drawer, its owner, which makes a chain of two below the
    // room.
    mDrawer->OpenPocket(mJewelBox, 0, 0);
    // Drops the "show" entries so that the comparison below sees the hides alone.
    mJournal.clear();
    // False closes just the end of the chain. The call returns true here, with the drawer still
    // open, and false below, where nothing is left open.
    EXPECT_TRUE(mRoom->ClosePocket(false));
    EXPECT_EQ(mJournal, (std::vector<std::string>{"hide jewelbox"}));
    EXPECT_EQ(mRoom->GetOpenPocket(), mDrawer);
    EXPECT_EQ(mDrawer->GetOpenPocket(), nullptr);

    // A closed pocket stays with its owner and can be opened again.
    mDrawer->OpenPocket(mJewelBox, 0, 0);
    mJournal.clear();
    // True closes the whole chain. The jewelbox must go before the drawer that holds it.
    EXPECT_FALSE(mRoom->ClosePocket(true));
    // The drawer's own hide closes its chain again, which is already closed.
    EXPECT_EQ(mJournal, (std::vector<std::string>{"hide jewelbox", "hide drawer"}));
    EXPECT_EQ(mRoom->GetOpenPocket(), nullptr);
    EXPECT_FALSE(mDrawer->IsOpened());
    EXPECT_FALSE(mJewelBox->IsOpened());
    EXPECT_FALSE(mRoom->ClosePocket(false)) << "nothing open";
}

TEST_F(RoomBehaviourTest, APocketWithAHideAnimationStaysOpenUntilItEnds)
{
    MakeRoom("");
    mDrawer->mAnimated = true;
    mDrawer->mWantsShadow = true;
    mRoom->OpenPocket(mDrawer, 0, 0);
    mRoom->ClosePocket(false);
    // During a hide animation the two questions have different answers: the pocket no longer
    // counts as opened, yet the room still keeps it as its open pocket. The shadow does not wait
    // for the animation.
    EXPECT_EQ(mRoom->GetOpenPocket(), mDrawer);
    EXPECT_FALSE(mDrawer->IsOpened());
    EXPECT_EQ(mRoom->GetShadow(), nullptr);
    // Hiding the room lets go of it at once.
    mRoom->Hide();
    // Nothing would finish the animation in a hidden room, so the pocket is released without
    // waiting.
    EXPECT_EQ(mRoom->GetOpenPocket(), nullptr);
}

TEST_F(RoomBehaviourTest, OneShadowDimsTheRoomsUnderNestedPockets)
{
    MakeRoom("");
    // Both pockets ask for a shadow, so a second one would appear if the drawer did not look
    // further up the chain.
    mDrawer->mWantsShadow = true;
    mJewelBox->mWantsShadow = true;
    mRoom->OpenPocket(mDrawer, 0, 0);
    mDrawer->OpenPocket(mJewelBox, 0, 0);
    ASSERT_NE(mRoom->GetShadow(), nullptr);
    EXPECT_EQ(mDrawer->GetShadow(), nullptr) << "the topmost room holds the shadow already";
    EXPECT_TRUE(mRoom->GetShadow()->mStayDark);
    // 20 * 0.02 = 0.4 seconds, by which time the fade has reached its final alpha.
    for (int i = 0; i < 20; ++i) mRoom->Update(0.02f);
    // The nested pocket must not darken the room further: the alpha stays that of a single shadow.
    EXPECT_NEAR(mRoom->GetShadow()->GetAlpha(), TRoom::kShadowAlpha, 1e-4);
}

TEST_F(RoomBehaviourTest, APressGoesToTheOpenPocketAndAMissPostsUndoneClosePocket)
{
    MakeRoom("pocket='drawer'");
    // The lid covers 100 to 110 both ways, well away from the box at 0 to 20, so each press below
    // can hit just one of them.
    TObject* lid = mDrawer->AddObject("<object id='lid' x='100' y='100' w='10' h='10' cob='1'/>");
    ASSERT_NE(lid, nullptr);
    mRoom->OpenPocket(mDrawer, 0, 0);
    EXPECT_TRUE(mRoom->OnMouseDown(PointerAt(105, 105)));
    EXPECT_EQ(mDrawer->GetPressedObject(), lid);

    // Over the room's own box: the pocket does not take it, and the box never sees it.
    EXPECT_FALSE(mRoom->OnMouseDown(PointerAt(5, 5)));
    EXPECT_EQ(mRoom->GetPressedObject(), nullptr);
    // A miss does not close the pocket on the spot. It queues an event with a delay of 100, which
    // leaves the pocket open for the lookup that follows.
    EXPECT_EQ(TRecordingReceiver::Queued(), (std::vector<std::string>{"undoneclosepocket 100"}));
    EXPECT_EQ(mRoom->ObjectAt(105, 105), lid) << "lookups go to the open pocket too";
}

TEST_F(RoomBehaviourTest, APressOutsideTheClipRectangleOrUnderALockIsRefused)
{
    // The clip rectangle covers the left upper 10 x 10 of the 20 x 20 box, so (5, 5) and (15, 5)
    // are both on the box but on different sides of the edge.
    MakeRoom("", "cliprect='0.0.10.10'");
    EXPECT_TRUE(mRoom->OnMouseDown(PointerAt(5, 5)));
    EXPECT_FALSE(mRoom->OnMouseDown(PointerAt(15, 5))) << "the box is there, but outside the clip rectangle";
    mRoom->LockInput();
    // The same point was accepted before the lock, so the lock alone explains the refusal.
    EXPECT_FALSE(mRoom->OnMouseDown(PointerAt(5, 5)));
    // Starts non-empty to show that a refused lookup clears the caller's string instead of leaving
    // it as it was.
    std::string cursor = "x";
    EXPECT_FALSE(mRoom->GetCursorAt(5, 5, cursor));
    EXPECT_EQ(cursor, "");
}

TEST_F(RoomBehaviourTest, APressThatDeletesItsObjectLeavesNoHoverTextBehind)
{
    // The host removes the object the press landed on, as a hidden-object host takes a found item.
    class TRemovingOwner : public TRecordingOwner {
    public:
        // Runs inside the room's OnMouseDown. Once it returns, the pressed object is gone, so the
        // room must not take the hint or anything else from it.
        void OnObjectMouseDown(TObject* object, const SceneMouseEvent_t& event) override { mRoom->ClearObjects(true); }
        TRoom* mRoom = nullptr;
    } owner;
    // The hint is the text that would be left hovering after its object had gone.
    MakeRoom("hint='found'");
    owner.mRoom = mRoom.get();
    // Takes the place of the recording host that MakeRoom installed.
    mRoom->SetOwnerListener(&owner);
    mRoom->OnMouseDown(PointerAt(5, 5));
    // Proves that the callback ran; without it the empty hover text would say nothing.
    EXPECT_TRUE(mRoom->GetObjects().empty());
    EXPECT_EQ(mRoom->GetHoverText(), "");
}

struct UsedToolCase {
    const char* name;
    std::string common;
    bool toolsToClose;  // the scene's tools-to-close list is {"key"}, else empty
    // The scene under test is then the drawer with an object of its own, not the room.
    bool inPocket;
    std::vector<std::string> queued;
};

void PrintTo(const UsedToolCase& c, std::ostream* out)
{
    *out << c.name;
}

class RoomUsedToolTest : public RoomBehaviourTest, public ::testing::WithParamInterface<UsedToolCase> {};

TEST_P(RoomUsedToolTest, UsingTheLastNeededToolClosesTheScene)
{
    const UsedToolCase& c = GetParam();
    // tools='key' gives the box one tool entry, the one marked as used below.
    MakeRoom("tools='key'", c.common);
    TRoom* scene = mRoom.get();
    TObject* box = Box();
    if (c.inPocket) {
        box = mDrawer->AddObject("<object id='chest' x='0' y='0' w='5' h='5' cob='1' tools='key'/>");
        scene = mDrawer;
    }
    if (c.toolsToClose) scene->SetToolsToClose({"key"});
    // The host's answer must come back as the return value in all four cases, whether or not the
    // scene then closes.
    mOwner.mEntriesAnswer = true;
    // Points into the object's own list, so the entries must not be added to or removed while this
    // vector is in use.
    std::vector<ToolEntry_t*> used = {&box->GetToolEntries()[0]};
    // The entry is marked before the call, because the rule for all tools taken looks at the state
    // of the entries.
    box->GetToolEntries()[0].mUsed = true;
    EXPECT_EQ(scene->OnToolEntriesUsed(used, box, 0.1f), true) << "the host's answer";
    EXPECT_EQ(TRecordingReceiver::Queued(), c.queued);
}

// An empty list of tools to close does not count as fulfilled: without caatt nothing is posted.
// With caatt='1' the scene closes because its one entry is used, through the same goback event. A
// pocket posts closepocket after 150 in place of goback after 800.
INSTANTIATE_TEST_SUITE_P(Cases, RoomUsedToolTest,
                         ::testing::Values(UsedToolCase{"tools to close used", "", true, false, {"goback 800"}},
                                           UsedToolCase{"no tools to close", "", false, false, {}},
                                           UsedToolCase{"all tools taken", "caatt='1'", false, false, {"goback 800"}},
                                           UsedToolCase{
                                               "a pocket closes itself", "", true, true, {"closepocket 150 reserved"}}),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST_F(RoomBehaviourTest, TheUpdateRuleClosesOnceWhenEveryToolIsTaken)
{
    MakeRoom("", "closeafteralltoolstakenupdate='1'");
    // The box has no tools, so none is left to take and the rule holds at the very first update.
    mRoom->Update(0.1f);
    mRoom->Update(0.1f);
    EXPECT_EQ(TRecordingReceiver::Queued(), (std::vector<std::string>{"goback 100"}));
    // The room clears the flag as it posts the event, and this is what keeps the second update
    // silent.
    EXPECT_FALSE(mRoom->GetCloseAfterAllToolsTakenUpdate());
}

TEST_F(RoomBehaviourTest, LocksAndUnlocksReachTheHostAndRebuildTheToolToOpenPocketTable)
{
    MakeRoom("pocket='drawer'");
    // Added after the room has loaded: the tool "key" now has a use inside the drawer, which the
    // box's link leads to.
    mDrawer->AddObject("<object id='lock' tool='key' x='0' y='0' w='5' h='5'/>");
    EXPECT_TRUE(Box()->GetToolToOpenPocket().empty()) << "built at load, when the drawer was still empty";
    mRoom->Unlock({ObjectRef_t{"", "", "lock"}});
    // The unlock rebuilt the table: the box opens the drawer, and the drawer holds an object that
    // wants the key, so the key points to the box.
    EXPECT_EQ(Box()->GetToolToOpenPocket(), (std::vector<std::string>{"key"}));
    mRoom->Lock({ObjectRef_t{"", "", "lock"}});
    // The host hears of both changes, in the order they were made.
    EXPECT_EQ(mOwner.mCalls, (std::vector<std::string>{"unlock lock", "lock lock"}));
}

TEST_F(RoomBehaviourTest, ClosingRunsTheCloseListsAndTellsTheHost)
{
    // A flag is written as name and delay joined by a dot: "opened.250" is queued as event
    // "opened" with delay 250.
    MakeRoom("", "unlock='box' flags='opened.250'");
    mRoom->OnClosed();
    // The close lists run before the host is told that the room has closed, so the host finds the
    // box already unlocked.
    EXPECT_EQ(mOwner.mCalls, (std::vector<std::string>{"unlock box", "closed hall"}));
    EXPECT_EQ(TRecordingReceiver::Queued(), (std::vector<std::string>{"opened 250"}));
}

TEST_F(RoomBehaviourTest, EachShowHandsTheHostItsRowOfTasks)
{
    // Semicolons separate the rows, one for each show, and commas the tasks within a row. The
    // first show takes "a,b" and the second "c"; the remove list has one row and so acts on the
    // first show alone.
    MakeRoom("", "tasksshow='a,b;c' tasksshowremove='x'");
    mRoom->Show();
    mRoom->Hide();
    mRoom->Show();
    // A further Show adds no call to the list.
    mRoom->Show();
    EXPECT_EQ(mOwner.mCalls, (std::vector<std::string>{"addtasks a,b", "removetasks x", "addtasks c"}));
}

TEST(RoomGeometry, RectanglesIntersectOrGiveNothing)
{
    const Rect_t a{0, 0, 10, 10};
    // Horizontally from max(0, 5) = 5 to min(10, 15) = 10, a width of 5; vertically from 6 to 10,
    // a height of 4.
    const Rect_t overlap = IntersectRects(a, Rect_t{5, 6, 10, 10});
    EXPECT_EQ(overlap.x, 5);
    EXPECT_EQ(overlap.y, 6);
    EXPECT_EQ(overlap.w, 5);
    EXPECT_EQ(overlap.h, 4);
    // The first ends at 10 and the second starts at 20. Plain subtraction would give a width of
    // -10; the result is all zeros instead.
    const Rect_t apart = IntersectRects(a, Rect_t{20, 0, 5, 5});
    EXPECT_EQ(apart.x + apart.y + apart.w + apart.h, 0);
}

// A clock with one hand at (100, 100), a weighing scale whose pans hold its complete value from the
// start, and a maze of two cells at (100, 300) whose ball starts beside the exit: each solved, the
// room shown again (which marks what is worth a hint), saved and read into a second copy.
TEST_F(RoomTest, SolvedPuzzlesStaySolvedThroughShowsAndTheSavedState)
{
    // Shared by both pans. Their weights carry the tags 10 and 30, which add up to the
    // completevalue of 40.
    const std::string pan = "type='weight_part' w='40' h='20' platew='40' platey='20'";
    const std::string objects =
        "<object type='clock' id='clock'>"
        "<object type='clockarrow' id='hand' x='100' y='100' w='50' h='10' cob='1' rightangle='90'/></object>"
        "<object type='weight_system' id='scale' x='300' y='100' completevalue='40'>"
        "<object " +
        pan +
        " id='left'><object type='' id='w10' tag='10' w='10' h='10'/></object>"
        "<object " +
        pan +
        " id='right'><object type='' id='w30' tag='30' w='10' h='10'/></object></object>"
        "<object type='labyrinth_object' id='maze' x='100' y='300' rows='1' cols='2' ballobj='ball'>"
        "<rect width='10' height='10'/>"
        "<map_desc start_i='0' start_j='0' end_i='0' end_j='1'><map row='0 0'/></map_desc>"
        "<object type='' id='ball' w='4' h='4'/></object>";
    auto room = LoadRoom(objects);
    room->Show();
    TObject* scale = room->FindObject("scale");
    // The cast is unchecked and relies on type='clockarrow' in the XML above; changing that type
    // calls for changing this line.
    auto* hand = static_cast<TClockArrowObject*>(room->FindObject("hand"));
    ASSERT_TRUE(scale && hand);
    // Messages are delivered before the room moves on, so what one frame posts can act in the
    // next. A frame is 0.1 seconds, so 20 of them are 2 seconds.
    auto steps = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            TMyMessageManager::Instance()->Update(0.0f);
            room->Update(0.1f);
        }
    };
    // The hand picked up, turned near its angle and put down; the ball rolled into the exit.
    room->OnMouseDown(PointerAt(110, 105));
    // 88 degrees in radians, 2 short of the right angle of 90, so putting the hand down has to
    // accept a near hit.
    hand->SetAngle(88 * 0.017453292f);
    // A press on empty ground, which puts down the hand picked up by the press before it.
    room->OnMouseDown(PointerAt(600, 600));
    // The maze starts at x = 100 with cells 10 wide, so 115 falls in column 1, the exit cell
    // beside the ball.
    room->OnMouseDown(PointerAt(115, 305));
    steps(20);
    const std::vector<std::string> puzzles = {"clock", "scale", "maze"};
    for (const std::string& name : puzzles) ASSERT_TRUE(room->FindObject(name)->GetMarkFlag()) << name;
    // The count before the second show; a scale that fired again on being shown would change it.
    ASSERT_EQ(scale->GetToolClickCount(), 0);

    room->Hide();
    room->Show();
    // Gives anything the second Show might have queued the time to arrive.
    steps(5);
    for (const std::string& name : puzzles) EXPECT_TRUE(room->FindObject(name)->GetMarkFlag()) << name;
    EXPECT_EQ(scale->GetToolClickCount(), 0) << "the scale fired its solution once";
    EXPECT_FALSE(room->OnMouseDown(PointerAt(110, 105))) << "a solved clock takes no more presses";

    TBufferBin saved;
    room->SaveState(saved);
    TRoom again;
    // The objects must exist before LoadState, which fills saved values into a room already loaded
    // from the same XML.
    ASSERT_TRUE(again.Load("rooms/test.xml"));
    ASSERT_TRUE(again.LoadState(saved));
    // This copy is neither shown nor stepped, so the marks must be there as soon as the loading is
    // done.
    for (const std::string& name : puzzles) EXPECT_TRUE(again.FindObject(name)->GetMarkFlag()) << name;
}
}  // namespace
