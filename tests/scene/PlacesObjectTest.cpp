// Swap places in a room loaded from its file: a picture taken from one place (its tool, from the
// room's own tool lists, carries the picture and its place) and dropped on another swaps in at once
// while the old one flies home, and the handle reports once every place is right; item places trade
// indexes; what a place has become survives a saved record.
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "ToolsTestSupport.h"
#include "media/TSoundManager.h"
#include "scene/TTool.h"
#include "scene/objects/TPlacesHandleObject.h"
#include "scene/objects/TPlacesItemsHandleObject.h"
#include "scene/objects/TPlacesItemsObject.h"
#include "scene/objects/TPlacesObject.h"

namespace {
// These colours carry no alpha: SetUp adds an opaque one when it saves the pictures, and the pixel
// readers mask it away, so the values compare directly.
constexpr uint32_t kP1 = 0xFF0000;
constexpr uint32_t kP2 = 0x0000FF;
constexpr uint32_t kP3 = 0x00FF00;
constexpr float kFrame = 1.0f / 60.0f;

// The handle shows the object "door" once the puzzle is solved; the owner hears it.
class PlacesTest : public ToolsRoomTest {
protected:
    void SetUp() override
    {
        ToolsRoomTest::SetUp();
        // The pictures are as large as the places, 20 by 20. A place names its picture without the
        // folder: 'p1' in this room becomes "rooms/meadow/p1".
        SaveSolidPng("rooms/meadow/p1.png", 20, 20, 0xFF000000 | kP1);
        SaveSolidPng("rooms/meadow/p2.png", 20, 20, 0xFF000000 | kP2);
        SaveSolidPng("rooms/meadow/p3.png", 20, 20, 0xFF000000 | kP3);
    }
    void TearDown() override
    {
        DestroySoundManager();
        ToolsRoomTest::TearDown();
    }
    // A (needs P1, shows P2) at the left edge, B (needs P2, shows P1) 300 units right, C right
    // already; their contents are the room-owned tools fromA, fromB, fromC.
    TRoom* PicturePuzzle(const std::string& extra = "")
    {
        // This is an unfinished opening tag that each place completes with its id, position,
        // pictures and tool. The door starts hidden with v='0', so the handle's vae='door' has
        // something to show, and the resulting call on the owner is what Solved counts.
        const std::string place = "<object type='places_object' w='20' h='20' cob='1' ";
        MakeRoom("<object type='places_handle_object' id='handle' vae='door' " + extra + ">" + place +
                     "id='A' x='0' y='10' name='p2' needed_image='p1' tools='fromA'/>" + place +
                     "id='B' x='300' y='10' name='p1' needed_image='p2' tools='fromB'/>" + place +
                     "id='C' x='150' y='100' name='p3' needed_image='p3' tools='fromC'/></object>"
                     "<object id='door' v='0'/>",
                 "<tools><tool id='fromA'/><tool id='fromB'/><tool id='fromC'/></tools>");
        // A handle whose places are all right completes at the show. That cannot happen here,
        // because A and B start with each other's picture.
        mRoom->Show();
        return mRoom.get();
    }
    // The id must belong to a picture place of the room now in mRoom. The reference lasts no
    // longer than that room, so it has to be asked for again after each MakeRoom.
    TPlacesObject& Place(const char* id) const { return *dynamic_cast<TPlacesObject*>(Object(id)); }
    // A press with nothing in hand hands the place's content out as its tool.
    TTool& Take(const char* id)
    {
        TObject& place = *Object(id);
        // Five units in from the top left corner lies inside a place of 20 by 20. With no tool in
        // the pointer the press takes the content; the same call with a tool, as in DropAt, drops
        // it.
        EXPECT_TRUE(mRoom->OnMouseDown(PointerAt(ToInt(place.mX) + 5, ToInt(place.mY) + 5)));
        TTool* tool = mRoom->FindListedTool(place.GetToolEntries().at(0).mName);
        EXPECT_NE(tool, nullptr);
        return *tool;
    }
    bool DropAt(int x, int y, TTool& tool) { return mRoom->OnMouseDown(PointerAt(x, y, &tool)); }
    void Step(float seconds)
    {
        // Stopping half a frame early absorbs the rounding of the summed floats: 0.15 s gives nine
        // frames, whether the ninth sum lands slightly below or above 0.15.
        for (float t = 0.0f; t < seconds - kFrame / 2.0f; t += kFrame) mRoom->Update(kFrame);
    }
    uint32_t Drawn(int x, int y)
    {
        ClearScreen(0x000000);
        mRoom->DrawLayer0();
        return ReadPixel(x, y) & 0xFFFFFF;
    }
    // The picture the host draws in the hand once the taken part is counted.
    uint32_t HandPicture(TTool& tool, std::string& texture)
    {
        tool.CollectPart(std::string());
        StaticImage* picture = tool.GetCurrentImage();
        // A tool without a picture gives black, which is none of the three picture colours, and
        // leaves the texture argument as it was.
        if (!picture) return 0;
        texture = picture->GetTextureName();
        ClearScreen(0x000000);
        picture->Draw(1.0f);
        return ReadPixel(5, 5) & 0xFFFFFF;
    }
    // Exactly one call counts as solved, so a handle that reported twice would fail the test as
    // surely as a silent one.
    bool Solved() const { return std::count(mOwner.mCalls.begin(), mOwner.mCalls.end(), "show door") == 1; }
    static int ToInt(float value) { return static_cast<int>(value); }
};

TEST_F(PlacesTest, ADroppedPictureSwapsInWhileTheOtherFliesHomeAndTheHandleCompletes)
{
    PicturePuzzle();
    ASSERT_FALSE(Place("A").IsRight());
    TTool& fromB = Take("B");
    EXPECT_TRUE(Place("B").IsTaken());
    EXPECT_EQ(fromB.GetSourceObject(), &Place("B"));
    std::string texture;
    EXPECT_EQ(HandPicture(fromB, texture), kP1) << "the tool carries B's picture";
    EXPECT_EQ(texture, "rooms/meadow/p1");

    EXPECT_TRUE(DropAt(5, 15, fromB));
    EXPECT_EQ(Place("A").GetTextureName(), "rooms/meadow/p1");
    EXPECT_EQ(Place("B").GetTextureName(), "rooms/meadow/p2");
    EXPECT_FALSE(Place("B").IsTaken());
    // The names are swapped at once and only the arrival lags: B already names p2 while that
    // picture is still on its way, and the handle waits for the landing.
    EXPECT_TRUE(Place("B").IsFlying());
    EXPECT_EQ(Drawn(5, 15), kP2) << "A's old picture sets off from A, over the others";

    // The whole way takes 0.3 s, so 0.15 s brings the picture's left edge to x 150 and the pixel
    // at 155 lies inside it. The second step of 0.15 s lands it at 300.
    Step(0.15f);
    EXPECT_EQ(Drawn(155, 15), kP2) << "half way over 300 units at 0.001 s a unit";
    EXPECT_EQ(Drawn(5, 15), kP1) << "A shows the dropped picture";
    EXPECT_FALSE(Solved()) << "B is right only once its picture is home";
    Step(0.15f);
    EXPECT_FALSE(Place("B").IsFlying());
    EXPECT_EQ(Drawn(305, 15), kP2);
    EXPECT_TRUE(Solved());
    EXPECT_TRUE(Place("A").IsSet() && Place("B").IsSet() && Place("C").IsSet());
}

TEST_F(PlacesTest, ASwapThatLeavesAPlaceWrongCompletesNothing)
{
    PicturePuzzle();
    TTool& fromC = Take("C");
    DropAt(5, 15, fromC);
    EXPECT_EQ(Place("A").GetTextureName(), "rooms/meadow/p3");
    // From A to C it is 150 units across and 90 down, about 175 in all or 0.175 s. After 0.4 s the
    // flight is over, so the missing completion is not just a matter of waiting.
    Step(0.4f);
    EXPECT_EQ(Place("C").GetTextureName(), "rooms/meadow/p2");
    EXPECT_FALSE(Solved());
    EXPECT_FALSE(Place("A").IsSet());
}

TEST_F(PlacesTest, ALockedHandleTakesNoDrop)
{
    PicturePuzzle();
    TTool& fromB = Take("B");
    Object("handle")->Lock();
    // The press goes straight to the handle, so the false is its own answer. The refused drop
    // leaves the tool usable: the same one swaps after the unlock.
    EXPECT_FALSE(Object("handle")->OnMouseDown(PointerAt(5, 15, &fromB)));
    EXPECT_EQ(Place("A").GetTextureName(), "rooms/meadow/p2");
    Object("handle")->Unlock();
    EXPECT_TRUE(DropAt(5, 15, fromB));
    EXPECT_EQ(Place("A").GetTextureName(), "rooms/meadow/p1");
}

TEST_F(PlacesTest, AToolWhosePlaceIsGoneSwapsNothing)
{
    PicturePuzzle();
    std::unique_ptr<TRoom> first = std::move(mRoom);
    // The second room of the same file hands out the same registry tools.
    PicturePuzzle();
    TTool& fromB = Take("B");
    // The assignment destroys the second room and with it the place that fromB came from, while
    // the tool lives on in the registry. The drop on the first room then has no source to trade
    // with, so A keeps p2.
    mRoom = std::move(first);
    EXPECT_EQ(fromB.GetSourceObject(), nullptr) << "the room of the place it came from is gone";
    DropAt(5, 15, fromB);
    EXPECT_EQ(Place("A").GetTextureName(), "rooms/meadow/p2");
}

TEST_F(PlacesTest, AHandleWhosePlacesAreRightAtItsShowCompletesAtOnce)
{
    const std::string place = "<object type='places_object' w='20' h='20' cob='1' id='A' name='p1' needed_image='p1'/>";
    MakeRoom("<object type='places_handle_object' id='h' vae='door'>" + place + "</object><object id='door' v='0'/>");
    mRoom->Show();
    EXPECT_TRUE(Solved());
    // Without this, the "show door" of the first room would still be counted and the check on the
    // locked handle would read it as solved.
    mOwner.mCalls.clear();
    MakeRoom("<object type='places_handle_object' id='h' vae='door' locked='1'>" + place +
             "</object><object id='door' v='0'/>");
    mRoom->Show();
    EXPECT_FALSE(Solved()) << "a locked handle stays silent";
}

TEST_F(PlacesTest, APlaceLockedAfterSetStaysLockedAndSurvivesASavedRecord)
{
    const std::string xml = "<object type='places_object' id='A' w='20' h='20' cob='1' name='p2' needed_image='p1' "
                            "lock_after_set='1'/>";
    MakeRoom(xml);
    TPlacesObject& place = Place("A");
    place.Activate(0, 0, 0);
    place.MarkSet();
    EXPECT_TRUE(place.IsLocked());
    place.Unlock();
    EXPECT_TRUE(place.IsLocked()) << "a set place with \"lock_after_set\" stays locked";

    place.SetVisible(false);
    const std::vector<uint8_t> record = SaveRecord(place);
    MakeRoom(xml);
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(Place("A").LoadState(in));
    EXPECT_TRUE(Place("A").IsSet());
    // The element still names p2 and needs p1, so it is the set state from the record that makes
    // the place right.
    EXPECT_TRUE(Place("A").IsRight());
    EXPECT_TRUE(Place("A").IsLocked());
    EXPECT_TRUE(Place("A").GetOverlay().mVisible);
    // It was stored hidden without being taken, so it stays hidden; a taken place comes back
    // shown, as the next test checks.
    EXPECT_FALSE(Place("A").IsVisible());

    // A new room is needed because the load above has already changed A. A record short by a
    // single byte must be refused whole, leaving the place unset and visible as the room's file
    // made it.
    MakeRoom(xml);
    TBufferBin cut = RecordStream(record, record.size() - 1);
    EXPECT_FALSE(Place("A").LoadState(cut));
    EXPECT_FALSE(Place("A").IsSet());
    EXPECT_TRUE(Place("A").IsVisible());
}

TEST_F(PlacesTest, APlaceStoredAsTakenComesBackShownAndTheSwappedPictureStays)
{
    PicturePuzzle();
    TTool& fromB = Take("B");
    Place("B").SetVisible(false);  // the host hides what the player took
    // Saved before the drop, while B still counts as taken; the record of A comes after the drop,
    // so that it holds the swapped picture.
    const std::vector<uint8_t> taken = SaveRecord(Place("B"));
    DropAt(5, 15, fromB);
    const std::vector<uint8_t> swapped = SaveRecord(Place("A"));

    PicturePuzzle();
    TBufferBin in = RecordStream(taken);
    ASSERT_TRUE(Place("B").LoadState(in));
    EXPECT_TRUE(Place("B").IsVisible());
    EXPECT_FALSE(Place("B").IsTaken());
    TBufferBin inA = RecordStream(swapped);
    ASSERT_TRUE(Place("A").LoadState(inA));
    EXPECT_EQ(Place("A").GetTextureName(), "rooms/meadow/p1");
    EXPECT_EQ(Drawn(5, 15), kP1);
}

// ---- Item places.

class ItemPlacesTest : public PlacesTest {
protected:
    // Two places of three items each; the left shows item 0 and needs 2, the right shows 2 and
    // needs 0; their contents are the room's global tools fromL and fromR.
    TRoom* ItemPuzzle()
    {
        // Each item lies one unit further right and is one unit wider than the one before: item 1
        // of the left place has x 1 and width 21. The differing rectangles show which item a place
        // has taken over.
        auto items = [](int x) {
            std::string text;
            for (int i = 0; i < 3; ++i)
                text += "<object id='i" + std::to_string(x) + std::to_string(i) + "' x='" + std::to_string(x + i) +
                        "' y='10' w='" + std::to_string(20 + i) + "' h='20' name='p" + std::to_string(i + 1) + "'/>";
            return text;
        };
        MakeRoom("<object type='placesitems_handle_object' id='handle' vae='door'>"
                 "<object type='placesitems_object' id='L' tools='fromL' index='0' correctindex='2'>" +
                     items(0) +
                     "</object><object type='placesitems_object' id='R' tools='fromR' index='2' correctindex='0'>" +
                     items(200) + "</object></object><object id='door' v='0'/>",
                 "<globaltools><tools><tool id='fromL'/><tool id='fromR'/></tools></globaltools>");
        mRoom->Show();
        return mRoom.get();
    }
    // Hides the function of the same name in PlacesTest, so within these tests Place gives an item
    // place.
    TPlacesItemsObject& Place(const char* id) const { return *dynamic_cast<TPlacesItemsObject*>(Object(id)); }
};

TEST_F(ItemPlacesTest, APlaceShowsOnlyItsItemAndTakesItsRectangle)
{
    ItemPuzzle();
    TPlacesItemsObject& left = Place("L");
    left.SetIndex(1);
    EXPECT_EQ(ShownChild(left), 1);
    EXPECT_FLOAT_EQ(left.mX, 1.0f);
    EXPECT_FLOAT_EQ(left.mWidth, 21.0f);
    left.SetIndex(7);  // names no item: none is shown, the rectangle stays
    EXPECT_EQ(ShownChild(left), -1);
    EXPECT_FLOAT_EQ(left.mWidth, 21.0f);
}

TEST_F(ItemPlacesTest, ADropTradesIndexesAndTheHandleCompletes)
{
    ItemPuzzle();
    TTool& fromR = Take("R");
    ASSERT_NE(mRoom->GetGlobalTools(), nullptr);
    EXPECT_EQ(FindTool(*mRoom->GetGlobalTools(), "fromR"), &fromR);
    std::string texture;
    EXPECT_EQ(HandPicture(fromR, texture), kP3) << "the tool carries the item R shows";
    EXPECT_EQ(texture, "rooms/meadow/p3");

    EXPECT_TRUE(DropAt(5, 15, fromR));
    EXPECT_EQ(Place("L").GetIndex(), 2);
    EXPECT_EQ(Place("R").GetIndex(), 0);
    // Item places trade their indexes without a flight, so the handle completes with no Step in
    // between.
    EXPECT_TRUE(Solved());
    EXPECT_EQ(Drawn(5, 15), kP3) << "the left place shows its third item";
}

TEST_F(ItemPlacesTest, AnItemDroppedBackOnItsOwnPlaceTradesNothing)
{
    ItemPuzzle();
    TTool& fromL = Take("L");
    // Source and target are the same place here, so the index stays 0 while 2 is needed, and the
    // handle must not report.
    DropAt(5, 15, fromL);
    EXPECT_EQ(Place("L").GetIndex(), 0);
    EXPECT_FALSE(Solved());
}

TEST_F(ItemPlacesTest, TheIndexSurvivesASavedRecord)
{
    ItemPuzzle();
    Place("L").SetIndex(1);
    const std::vector<uint8_t> record = SaveRecord(Place("L"));
    ItemPuzzle();
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(Place("L").LoadState(in));
    EXPECT_EQ(Place("L").GetIndex(), 1);
    EXPECT_EQ(ShownChild(Place("L")), 1);
}

TEST_F(ItemPlacesTest, AChildThatIsNoPlaceIsReportedAndLeftOut)
{
    MakeRoom("<object type='placesitems_handle_object' id='handle' vae='door'><object type='hidden' id='stone'/>"
             "</object><object id='door' v='0'/>");
    mRoom->Show();
    // A handle without places has no wrong one, so it completes at its show; the stranger does not
    // count as an unsolved place.
    EXPECT_TRUE(Solved()) << "no place is wrong";
    const std::string log = ReadLog();
    EXPECT_NE(log.find("stone is no place"), std::string::npos) << log;
}

// ---- What both handles share.

struct HandleCase {
    const char* name;
    const char* handle;  // the handle's type key
    const char* place;   // a place of its kind
    // Kept apart from the type key because the two can differ: places_handle_object2 reports under
    // places_handle_object.
    const char* said;    // the kind its log line names
};

class HandleKindTest : public PlacesTest, public ::testing::WithParamInterface<HandleCase> {};

// A stranger among the places is said once under the handle's own kind; a locked handle locks every
// child with it, passes no press on, and unlocks them all again.
TEST_P(HandleKindTest, LocksItsChildrenWithItAndSaysWhichChildIsNoPlace)
{
    const HandleCase& c = GetParam();
    // Each place in the table must have the id 'A' and cover the point 5, 15, since the lock
    // checks ask for that id and the press below goes to that point.
    MakeRoom(std::string("<object type='") + c.handle + "' id='handle' vae='door'>" + c.place +
             "<object type='hidden' id='stone'/></object><object id='door' v='0'/>");
    mRoom->Show();
    EXPECT_EQ(LogLinesWith(std::string(c.said) + " handle: child stone is no place of its kind"), 1);

    TObject& handle = *Object("handle");
    handle.Lock();
    EXPECT_TRUE(Object("A")->IsLocked());
    EXPECT_TRUE(Object("stone")->IsLocked());
    EXPECT_FALSE(handle.OnMouseDown(PointerAt(5, 15)));
    handle.Unlock();
    EXPECT_FALSE(handle.IsLocked());
    EXPECT_FALSE(Object("A")->IsLocked());
    EXPECT_FALSE(Object("stone")->IsLocked());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HandleKindTest,
    ::testing::Values(
        HandleCase{"pictures", "places_handle_object",
                   "<object type='places_object' id='A' x='0' y='10' w='20' h='20' name='p2' needed_image='p1'/>",
                   "places_handle_object"},
        HandleCase{"pictures_second_key", "places_handle_object2",
                   "<object type='places_object' id='A' x='0' y='10' w='20' h='20' name='p2' needed_image='p1'/>",
                   "places_handle_object"},
        HandleCase{"items", "placesitems_handle_object",
                   "<object type='placesitems_object' id='A' index='0' correctindex='1'>"
                   "<object id='i0' x='0' y='10' w='20' h='20' name='p1'/></object>",
                   "placesitems_handle_object"}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
