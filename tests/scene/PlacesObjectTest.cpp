// Swap places: a picture taken from one place and dropped on another swaps in at once while the old
// one flies home, and the handle reports once every place is right; item places trade indexes;
// what a place has become survives a saved record.
#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "GfxTest.h"
#include "SceneTestSupport.h"
#include "media/TSoundManager.h"
#include "scene/TTool.h"
#include "scene/objects/TPlacesHandleObject.h"
#include "scene/objects/TPlacesItemsHandleObject.h"
#include "scene/objects/TPlacesItemsObject.h"
#include "scene/objects/TPlacesObject.h"

namespace {
// Hands out the tools it holds by name, as the host's tool list does.
class TToolScene : public TRecordingScene {
public:
    TTool* FindHostTool(const std::string& name) override
    {
        for (TTool* tool : mTools)
            if (tool->GetId() == name) return tool;
        return nullptr;
    }
    std::vector<TTool*> mTools;
};

template <class Base> class TFiring : public Base {
public:
    void ApplyEventReactions(int32_t n) override { mRows.push_back(n); }
    std::vector<int32_t> mRows;
};

constexpr uint32_t kP1 = 0xFF0000;
constexpr uint32_t kP2 = 0x0000FF;

class PlacesTest : public GfxTest {
protected:
    void SetUp() override
    {
        GfxTest::SetUp();
        SaveSolidPng("places/p1.png", 20, 20, 0xFF000000 | kP1);
        SaveSolidPng("places/p2.png", 20, 20, 0xFF000000 | kP2);
        SaveSolidPng("places/p3.png", 20, 20, 0xFF00FF00);
    }
    void TearDown() override
    {
        DestroySoundManager();
        GfxTest::TearDown();
    }
    // A (needs P1, shows P2) at the left edge, B (needs P2, shows P1) 300 units right, C right already.
    std::unique_ptr<TFiring<TPlacesHandleObject>> PicturePuzzle(const std::string& extra = "")
    {
        const std::string place = "<object type='places_object' w='20' h='20' cob='1' ";
        auto handle = LoadTree<TFiring<TPlacesHandleObject>>(
            "<object type='places_handle_object' id='handle' " + extra + ">" + place +
                "id='A' x='0' y='10' name='p2' needed_image='p1' tools='fromA'/>" + place +
                "id='B' x='300' y='10' name='p1' needed_image='p2' tools='fromB'/>" + place +
                "id='C' x='150' y='100' name='p3' needed_image='p3' tools='fromC'/></object>",
            &mScene, "places/");
        handle->LoadResources();
        handle->OnSceneShow();
        return handle;
    }
    static TPlacesObject& Place(TObject& handle, const char* id)
    {
        return *dynamic_cast<TPlacesObject*>(handle.FindChild(id));
    }
    // The place hands its content out as the tool of its first entry.
    TTool& Take(TObject& place)
    {
        auto tool = std::make_unique<TTool>();
        tool->SetId(place.GetToolEntries().at(0).mName);
        mScene.mTools.push_back(tool.get());
        mToolsMade.push_back(std::move(tool));
        EXPECT_TRUE(place.MarkToolUsed(0, place.GetToolEntries()));
        return *mToolsMade.back();
    }
    uint32_t Drawn(TObject& object, int x, int y)
    {
        ClearScreen(0x000000);
        object.Draw(1.0f);
        return ReadPixel(x, y) & 0xFFFFFF;
    }

    TToolScene mScene;
    std::vector<std::unique_ptr<TTool>> mToolsMade;
};

TEST_F(PlacesTest, ADroppedPictureSwapsInWhileTheOtherFliesHomeAndTheHandleCompletes)
{
    auto handle = PicturePuzzle();
    TPlacesObject& a = Place(*handle, "A");
    TPlacesObject& b = Place(*handle, "B");
    ASSERT_FALSE(a.IsRight());
    TTool& fromB = Take(b);
    EXPECT_TRUE(b.IsTaken());
    EXPECT_EQ(fromB.GetSourceObject(), &b);

    EXPECT_TRUE(handle->OnMouseDown(PointerAt(5, 15, &fromB)));
    EXPECT_EQ(a.GetTextureName(), "places/p1");
    EXPECT_EQ(b.GetTextureName(), "places/p2");
    EXPECT_FALSE(b.IsTaken());
    EXPECT_TRUE(b.IsFlying());
    EXPECT_EQ(Drawn(*handle, 5, 15), kP2) << "A's old picture sets off from A, over the others";

    RunFrame(*handle, 150);
    EXPECT_EQ(Drawn(*handle, 155, 15), kP2) << "half way over 300 units at 0.001 s a unit";
    EXPECT_EQ(Drawn(*handle, 5, 15), kP1) << "A shows the dropped picture";
    EXPECT_TRUE(handle->mRows.empty()) << "B is right only once its picture is home";
    RunFrame(*handle, 150);
    EXPECT_FALSE(b.IsFlying());
    EXPECT_EQ(Drawn(*handle, 305, 15), kP2);
    EXPECT_EQ(handle->mRows, std::vector<int32_t>{0});
    EXPECT_TRUE(a.IsSet() && b.IsSet() && Place(*handle, "C").IsSet());
}

TEST_F(PlacesTest, ASwapThatLeavesAPlaceWrongCompletesNothing)
{
    auto handle = PicturePuzzle();
    TTool& fromC = Take(Place(*handle, "C"));
    handle->OnMouseDown(PointerAt(5, 15, &fromC));
    EXPECT_EQ(Place(*handle, "A").GetTextureName(), "places/p3");
    RunFrame(*handle, 400);
    EXPECT_EQ(Place(*handle, "C").GetTextureName(), "places/p2");
    EXPECT_TRUE(handle->mRows.empty());
    EXPECT_FALSE(Place(*handle, "A").IsSet());
}

TEST_F(PlacesTest, ALockedHandleTakesNoDrop)
{
    auto handle = PicturePuzzle();
    TTool& fromB = Take(Place(*handle, "B"));
    handle->Lock();
    EXPECT_FALSE(handle->OnMouseDown(PointerAt(5, 15, &fromB)));
    EXPECT_EQ(Place(*handle, "A").GetTextureName(), "places/p2");
    handle->Unlock();
    EXPECT_TRUE(handle->OnMouseDown(PointerAt(5, 15, &fromB)));
    EXPECT_EQ(Place(*handle, "A").GetTextureName(), "places/p1");
}

TEST_F(PlacesTest, AToolWhosePlaceIsGoneSwapsNothing)
{
    auto handle = PicturePuzzle();
    TTool& fromA = Take(Place(*handle, "A"));
    auto other = PicturePuzzle();
    TTool& fromOtherB = Take(Place(*other, "B"));
    other.reset();
    EXPECT_EQ(fromOtherB.GetSourceObject(), nullptr);
    handle->OnMouseDown(PointerAt(5, 15, &fromOtherB));
    EXPECT_EQ(Place(*handle, "A").GetTextureName(), "places/p2");
    EXPECT_EQ(fromA.GetSourceObject(), &Place(*handle, "A"));
}

TEST_F(PlacesTest, AHandleWhosePlacesAreRightAtItsShowCompletesAtOnce)
{
    const std::string place = "<object type='places_object' w='20' h='20' cob='1' ";
    auto handle = LoadTree<TFiring<TPlacesHandleObject>>("<object type='places_handle_object' id='h'>" + place +
                                                             "id='A' name='p1' needed_image='p1'/></object>",
                                                         &mScene, "places/");
    handle->OnSceneShow();
    EXPECT_EQ(handle->mRows, std::vector<int32_t>{0});
    auto locked = LoadTree<TFiring<TPlacesHandleObject>>("<object type='places_handle_object' id='h' locked='1'>" +
                                                             place + "id='A' name='p1' needed_image='p1'/></object>",
                                                         &mScene, "places/");
    locked->OnSceneShow();
    EXPECT_TRUE(locked->mRows.empty()) << "a locked handle stays silent";
}

TEST_F(PlacesTest, APlaceLockedAfterSetStaysLockedAndSurvivesASavedRecord)
{
    const std::string xml = "<object type='places_object' id='A' w='20' h='20' cob='1' name='p2' needed_image='p1' "
                            "lock_after_set='1'/>";
    auto place = LoadTree<TPlacesObject>(xml, &mScene, "places/");
    place->Activate(0, 0, 0);
    place->MarkSet();
    EXPECT_TRUE(place->IsLocked());
    place->Unlock();
    EXPECT_TRUE(place->IsLocked()) << "a set place with \"lock_after_set\" stays locked";

    place->SetVisible(false);
    const std::vector<uint8_t> record = SaveRecord(*place);
    auto loaded = LoadTree<TPlacesObject>(xml, &mScene, "places/");
    loaded->LoadResources();
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(loaded->LoadState(in));
    EXPECT_TRUE(loaded->IsSet());
    EXPECT_TRUE(loaded->IsRight());
    EXPECT_TRUE(loaded->IsLocked());
    EXPECT_TRUE(loaded->GetOverlay().mVisible);
    EXPECT_FALSE(loaded->IsVisible());

    auto shortRead = LoadTree<TPlacesObject>(xml, &mScene, "places/");
    TBufferBin cut = RecordStream(record, record.size() - 1);
    EXPECT_FALSE(shortRead->LoadState(cut));
    EXPECT_FALSE(shortRead->IsSet());
    EXPECT_TRUE(shortRead->IsVisible());
}

TEST_F(PlacesTest, APlaceStoredAsTakenComesBackShownAndTheSwappedPictureStays)
{
    auto handle = PicturePuzzle();
    TTool& fromB = Take(Place(*handle, "B"));
    Place(*handle, "B").SetVisible(false);  // the room hides what the player took
    const std::vector<uint8_t> taken = SaveRecord(Place(*handle, "B"));
    handle->OnMouseDown(PointerAt(5, 15, &fromB));
    const std::vector<uint8_t> swapped = SaveRecord(Place(*handle, "A"));

    auto again = PicturePuzzle();
    TBufferBin in = RecordStream(taken);
    ASSERT_TRUE(Place(*again, "B").LoadState(in));
    EXPECT_TRUE(Place(*again, "B").IsVisible());
    EXPECT_FALSE(Place(*again, "B").IsTaken());
    TBufferBin inA = RecordStream(swapped);
    ASSERT_TRUE(Place(*again, "A").LoadState(inA));
    EXPECT_EQ(Place(*again, "A").GetTextureName(), "places/p1");
    EXPECT_EQ(Drawn(*again, 5, 15), kP1);
}

// ---- Item places.

class ItemPlacesTest : public PlacesTest {
protected:
    // Two places of three items each; the first shows item 0 and needs 2, the second shows 2 and needs 0.
    std::unique_ptr<TFiring<TPlacesItemsHandleObject>> ItemPuzzle()
    {
        auto items = [](int x) {
            std::string text;
            for (int i = 0; i < 3; ++i)
                text += "<object type='' id='i" + std::to_string(x) + std::to_string(i) + "' x='" +
                        std::to_string(x + i) + "' y='10' w='" + std::to_string(20 + i) + "' h='20' name='p" +
                        std::to_string(i + 1) + "'/>";
            return text;
        };
        auto handle = LoadTree<TFiring<TPlacesItemsHandleObject>>(
            "<object type='placesitems_handle_object' id='handle'>"
            "<object type='placesitems_object' id='L' tools='fromL' index='0' correctindex='2'>" +
                items(0) +
                "</object><object type='placesitems_object' id='R' tools='fromR' index='2' correctindex='0'>" +
                items(200) + "</object></object>",
            &mScene, "places/");
        handle->LoadResources();
        handle->OnSceneShow();
        return handle;
    }
    static TPlacesItemsObject& Place(TObject& handle, const char* id)
    {
        return *dynamic_cast<TPlacesItemsObject*>(handle.FindChild(id));
    }
};

TEST_F(ItemPlacesTest, APlaceShowsOnlyItsItemAndTakesItsRectangle)
{
    auto handle = ItemPuzzle();
    TPlacesItemsObject& left = Place(*handle, "L");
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
    auto handle = ItemPuzzle();
    TTool& fromR = Take(Place(*handle, "R"));
    EXPECT_TRUE(handle->OnMouseDown(PointerAt(5, 15, &fromR)));
    EXPECT_EQ(Place(*handle, "L").GetIndex(), 2);
    EXPECT_EQ(Place(*handle, "R").GetIndex(), 0);
    EXPECT_EQ(handle->mRows, std::vector<int32_t>{0});
    EXPECT_EQ(Drawn(*handle, 5, 15), 0x00FF00u) << "the left place shows its third item";
}

TEST_F(ItemPlacesTest, AnItemDroppedBackOnItsOwnPlaceTradesNothing)
{
    auto handle = ItemPuzzle();
    TTool& fromL = Take(Place(*handle, "L"));
    handle->OnMouseDown(PointerAt(5, 15, &fromL));
    EXPECT_EQ(Place(*handle, "L").GetIndex(), 0);
    EXPECT_TRUE(handle->mRows.empty());
}

TEST_F(ItemPlacesTest, TheIndexSurvivesASavedRecord)
{
    auto handle = ItemPuzzle();
    Place(*handle, "L").SetIndex(1);
    const std::vector<uint8_t> record = SaveRecord(Place(*handle, "L"));
    auto again = ItemPuzzle();
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(Place(*again, "L").LoadState(in));
    EXPECT_EQ(Place(*again, "L").GetIndex(), 1);
    EXPECT_EQ(ShownChild(Place(*again, "L")), 1);
}

TEST_F(ItemPlacesTest, AChildThatIsNoPlaceIsReportedAndLeftOut)
{
    auto handle = LoadTree<TFiring<TPlacesItemsHandleObject>>(
        "<object type='placesitems_handle_object' id='handle'><object type='hidden' id='stone'/></object>", &mScene);
    handle->OnSceneShow();
    EXPECT_EQ(handle->mRows, std::vector<int32_t>{0}) << "no place is wrong";
    const std::string log = ReadLog();
    EXPECT_NE(log.find("stone is no place"), std::string::npos) << log;
}
}  // namespace
