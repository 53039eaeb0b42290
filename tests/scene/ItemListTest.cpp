// A room's find lists: the items shown and held in reserve, items found and reported once with
// their tools, completion, the reactions of a completed list, and what a file may not break.
#include <gtest/gtest.h>

#include <ostream>

#include "ToolsTestSupport.h"
#include "app/Constants.h"
#include "app/TUserInfo.h"
#include "scene/ItemsList.h"

namespace {
// Five objects in a row, 30 apart, so that items can name them singly or together. Object e
// carries the click limit that TObject::kUnlimited stands for, and the one-click test expects such
// a limit to survive.
const std::string kSquares = "<object id='a' name='red' x='0' y='0'/><object id='b' name='red' x='30' y='0'/>"
                             "<object id='c' name='blue' x='60' y='0'/><object id='d' name='blue' x='90' y='0'/>"
                             "<object id='e' name='blue' x='120' y='0' maxclicks='99999999'/>";

// Puts the given list elements inside the one "lists" element of a room file. Several lists may be
// passed in one string; their order gives their index.
std::string Lists(const std::string& lists)
{
    return "<lists>" + lists + "</lists>";
}

// Flattens the shown items into object names in display order. An item made of two objects gives
// two names, so the result counts objects rather than items.
std::vector<std::string> ShownObjectNames(const ItemsList& list)
{
    std::vector<std::string> names;
    for (const auto& item : list.GetShownItems())
        for (const std::string& name : item->GetObjectNames()) names.push_back(name);
    return names;
}

// One list and what must be left of it after loading. The order of shown is part of the
// expectation, since it reveals from which end the reserve was taken.
struct ShownCase {
    const char* name;
    std::string list;
    std::vector<std::string> shown;
    size_t alive;  // items still held after the load
};

// GoogleTest finds this function by the argument type and uses it in failure messages; without it
// a failing case would be printed as raw bytes.
void PrintTo(const ShownCase& c, std::ostream* out)
{
    *out << c.name;
}

class ItemListShownTest : public ToolsRoomTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ItemListShownTest, ShowsThePlainItemsAndFillsFromTheEndOfTheReserve)
{
    const ShownCase& c = GetParam();
    MakeRoom(kSquares, Lists(c.list));
    ASSERT_EQ(mRoom->GetItemLists().size(), 1u);
    const ItemsList& list = *mRoom->GetItemLists()[0];
    EXPECT_EQ(ShownObjectNames(list), c.shown);
    // Reserve items that found no place are dropped at load and not kept for later: with five in
    // reserve and two places, two items are left.
    EXPECT_EQ(list.GetAllItems().size(), c.alive);
}

// Five single-object items, all in reserve, so what is shown depends on the list's size alone.
const std::string kFiveInReserve = "<item objects='a' reserve='1'/><item objects='b' reserve='1'/>"
                                   "<item objects='c' reserve='1'/><item objects='d' reserve='1'/>"
                                   "<item objects='e' reserve='1'/>";

// The free places are rows x cols, less the plain items. 1 x 2 gives two places, filled from the
// end with e and d. Count is used only when rows and cols are both 0; 0 x 5 simply means no place.
// Three plain items in two places leave less than nothing, so the reserve stays out. 2000000000 x
// 2000000000 does not fit in 32 bits and must end up bounded by the five items there are. The case
// names are sentences, so CaseName turns them into test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemListShownTest,
    ::testing::Values(ShownCase{"two places take the last two of the reserve, last first",
                                "<list type='find' rows='1' cols='2'>" + kFiveInReserve + "</list>",
                                {"e", "d"},
                                2},
                      ShownCase{"rows and cols both 0 show count items",
                                "<list type='find' rows='0' cols='0' count='4'>" + kFiveInReserve + "</list>",
                                {"e", "d", "c", "b"},
                                4},
                      ShownCase{"rows 0 with cols 5 shows none of the reserve",
                                "<list type='find' rows='0' cols='5'>" + kFiveInReserve + "</list>",
                                {},
                                0},
                      ShownCase{"plain items are all shown, the reserve only fills what is left",
                                "<list type='find' rows='1' cols='2'><item objects='a'/><item objects='b' reserve='1'/>"
                                "<item objects='c'/><item objects='d'/></list>",
                                {"a", "c", "d"},
                                3},
                      ShownCase{"a negative size from the file shows no reserve",
                                "<list type='find' rows='-3' cols='2'>" + kFiveInReserve + "</list>",
                                {},
                                0},
                      ShownCase{"a size past int32 is bounded",
                                "<list type='find' rows='2000000000' cols='2000000000'>" + kFiveInReserve + "</list>",
                                {"e", "d", "c", "b", "a"},
                                5}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(ToolsRoomTest, AFoundItemHandsOutItsToolOnceAndTheListCompletes)
{
    // The first item needs both a and b gone and hands out a tool; the second has no tool but
    // still counts towards completion.
    MakeRoom(kSquares, Lists("<list type='find'><item objects='a,b' tool='key'/><item objects='c'/></list>"));
    ItemsList* list = mRoom->GetCurrentList();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->IsComplete());

    // Hiding an object is what finding it amounts to for the list: an item is found once none of
    // its objects is visible.
    Object("a")->SetVisible(false);
    mRoom->Update(0.1f);
    EXPECT_TRUE(gUsedToolEntries.empty()) << "one of two objects is not the item found";

    Object("b")->SetVisible(false);
    mRoom->Update(0.1f);
    // The item stays found, so a second update meets the same condition again. It must not hand
    // out the key a second time.
    mRoom->Update(0.1f);
    EXPECT_EQ(mOwner.mCalls, (std::vector<std::string>{"list key"})) << "reported once";
    ASSERT_EQ(gUsedToolEntries.size(), 1u);
    EXPECT_EQ(gUsedToolEntries[0]->mName, "key");
    EXPECT_EQ(TRecordingReceiver::Queued(), (std::vector<std::string>{"findtool 500"}));
    EXPECT_FALSE(list->IsComplete()) << "the item without a tool is still to find";

    Object("c")->SetVisible(false);
    // No update runs in between: the list works out its completion from the objects whenever it is
    // asked.
    EXPECT_TRUE(list->IsComplete());
    EXPECT_EQ(mOwner.mCalls.size(), 1u) << "an item without a tool is never reported";
}

TEST_F(ToolsRoomTest, TheUsedListKeepsWhatWasHandedOutWhenTheRoomGoes)
{
    MakeRoom(kSquares, Lists("<list type='find'><item objects='a' tool='key'/></list>"));
    Object("a")->SetVisible(false);
    mRoom->Update(0.1f);
    ASSERT_EQ(gUsedToolEntries.size(), 1u);
    // The list and its items go with the room. The entry must not, because the used-tools list is
    // global and outlives any single room.
    mRoom.reset();
    EXPECT_EQ(gUsedToolEntries.size(), 1u) << "nothing takes entries out of it";
    // Empties the global list, so the key does not turn up in the counts of a test that runs
    // later.
    gUsedToolEntries.clear();
}

TEST_F(ToolsRoomTest, ACompletedListRunsItsFirstReactionsOnTheRoom)
{
    // Object f starts hidden with v='0', so showing it is a real change. The list has no items and
    // is complete from the start, which lets the test trigger its reactions directly.
    MakeRoom(kSquares + "<object id='f' name='red' x='150' y='0' v='0'/>",
             Lists("<list type='find' hide='b' visible='f' lock='c' tasks='t1,t2' tasksr='t3' flags='opened'/>"));
    mRoom->OnItemFound(mRoom->GetCurrentList());
    // The order is fixed by the code and not by the file, where hide comes first and lock third.
    // Tasks are added before others are removed.
    EXPECT_EQ(mOwner.mCalls,
              (std::vector<std::string>{"lock c", "show f", "hide b", "addtasks t1,t2", "removetasks t3"}));
    // Flags do not go to the owner as the other reactions do; they arrive as events, so they are
    // checked in a separate record.
    EXPECT_EQ(mEvents.mEvents, (std::vector<std::string>{"opened"}));
}

TEST_F(ToolsRoomTest, ObjectsToFindTakeOneClickUnlessUnlimited)
{
    // a and e are named by an item, b is not. Loading the list cuts a from 4 clicks to 1, leaves b
    // at 4 and spares e because it is unlimited.
    MakeRoom("<object id='a' name='red' maxclicks='4'/><object id='b' name='red' maxclicks='4'/>"
             "<object id='e' name='red' maxclicks='99999999'/>",
             Lists("<list type='find'><item objects='a,e'/></list>"));
    EXPECT_TRUE(mRoom->HasLists());
    EXPECT_EQ(Object("a")->GetMaxClicks(), 1);
    EXPECT_EQ(Object("b")->GetMaxClicks(), 4);
    EXPECT_EQ(Object("e")->GetMaxClicks(), TObject::kUnlimited);
}

TEST_F(ToolsRoomTest, AListWithoutItemsIsCompleteAndAnIndexOffTheListsGivesNoList)
{
    // An empty list has nothing left to find, so it counts as complete; the second list shows that
    // completion is not simply the default answer.
    MakeRoom(kSquares, Lists("<list type='find'/><list type='find'><item objects='a'/></list>"));
    EXPECT_TRUE(mRoom->GetCurrentList()->IsComplete());
    mRoom->SetCurrentListIndex(1);
    EXPECT_FALSE(mRoom->GetCurrentList()->IsComplete());
    // With two lists the valid indices are 0 and 1. The values here lie just below, just above and
    // far beyond that range.
    for (int32_t index : {-1, 2, 1 << 30}) {
        mRoom->SetCurrentListIndex(index);
        EXPECT_EQ(mRoom->GetCurrentList(), nullptr) << index;
        // A room without a current list still gets its frames, so the update has to cope with a
        // null list.
        mRoom->Update(0.1f);
    }
}

TEST_F(ToolsRoomTest, AnItemTypeTheGameCannotMakeIsLoggedOnceAndSkipped)
{
    // The type belongs to the list, so both items fail for the same reason. One log line has to do
    // for the two.
    MakeRoom(kSquares, Lists("<list type='crate'><item objects='a'/><item objects='b'/></list>"));
    // The second load meets the unknown type again, and the count of one below shows that the
    // message is not repeated per load either.
    mRoom->Load("rooms/test.xml");
    EXPECT_TRUE(mRoom->GetCurrentList()->GetShownItems().empty());
    EXPECT_EQ(LogLinesWith("list item crate is unknown"), 1);
}

// Emptying only the shown items, as written, would leave the list of all items pointing at items
// gone, which the next picture load or free, or the list's end, would touch.
TEST_F(ToolsRoomTest, ClearingAListLeavesNoItemToLoadPicturesFor)
{
    MakeRoom(kSquares, Lists("<list type='find'><item objects='a'/></list>"));
    ItemsList* list = mRoom->GetCurrentList();
    list->Clear();
    EXPECT_TRUE(list->GetAllItems().empty());
    // Both calls go through the list of all items and would reach a destroyed item if Clear had
    // left one there.
    list->LoadImages();
    list->FreeImages();
}
// No class of the game is a scene of find lists; a room that calls itself one is closed by its list.
class TFindListRoom : public TRoom {
public:
    // Only the kind differs from an ordinary room, so any difference in closing below comes from
    // the kind alone.
    int GetKind() const override { return kKindFindList; }
};

TEST_F(ToolsRoomTest, AFindListSceneClosesOnlyOnceItsListIsCompleteAndNotesItInTheProfile)
{
    const std::string lists = Lists("<list type='find'><item objects='a'/></list>");
    // The unlock attribute belongs to the room itself and is carried out on closing, which makes
    // it a visible sign that the closing actions ran.
    MakeRoom(kSquares, lists, "unlock='b'");
    Object("a")->SetVisible(false);
    mRoom->OnClosed();
    EXPECT_EQ(mOwner.mCalls, (std::vector<std::string>{"unlock b", "closed hall"})) << "a room closes at once";
    EXPECT_FALSE(GetUserInfo()->HasPropertyValue(kSceneFlagHO, "hall")) << "a room is no find-list scene";

    // Loads the same file into a second scene with its own objects, so its a is visible again
    // although the first room's a was hidden.
    TFindListRoom scene;
    ASSERT_TRUE(scene.Load("rooms/test.xml"));
    scene.SetOwnerListener(&mOwner);
    mOwner.mCalls.clear();
    // With a still to find, the owner hears of the closing, but neither the unlock nor the profile
    // entry happens. Those two wait for the complete list.
    scene.OnClosed();
    EXPECT_EQ(mOwner.mCalls, (std::vector<std::string>{"closed hall"})) << "its list is still to find";
    EXPECT_FALSE(GetUserInfo()->HasPropertyValue(kSceneFlagHO, "hall"));
    scene.FindObject("a")->SetVisible(false);
    scene.OnClosed();
    // The calls were not cleared in between: the first entry is from the early close, the other
    // two from the close with the list complete.
    EXPECT_EQ(mOwner.mCalls, (std::vector<std::string>{"closed hall", "unlock b", "closed hall"}));
    EXPECT_TRUE(GetUserInfo()->HasPropertyValue(kSceneFlagHO, "hall"));
}

}  // namespace
