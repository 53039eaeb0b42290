// Map locations: each shows its room's state as the host's scenes manager answers it (never shown,
// shown, current, with a task), draws the matching picture and travels by its "room" link.
#include <gtest/gtest.h>

#include "CollectionTestSupport.h"
#include "FrameTestSupport.h"
#include "GfxTest.h"
#include "SceneTestSupport.h"
#include "puzzle/TBoardScreens.h"
#include "scene/TRoom.h"
#include "scene/objects/TMapObject.h"
#include "ui/TMyWindow.h"
#include "ui/TMyWindowManager.h"
#include "ui/TSimpleTextImage.h"

namespace {
// A room as the map sees one: its task answer is the test's.
class TTaskRoom : public TRoom {
public:
    // The location asks its room for a hint target to learn whether there is something to do
    // there. Answering from a flag spares the test a room with real tasks.
    bool FindHintTarget() override { return mTask; }
    bool mTask = false;
};

// Separates a missing scenes manager from one that does not know the room. The location has to
// treat both as a room it cannot travel to.
enum class Host { kNone, kWithoutRoom, kWithRoom };

struct MapCase {
    const char* name;
    // The shown, current and task values are set on the room in every case, but reach the location
    // only with kWithRoom.
    Host host;
    bool shown;    // the room was shown once
    bool current;  // its map flag
    bool task;
    bool unavailable;
    uint32_t drawn;    // at the location after a scene show
    const char* link;  // the "room" link after a click
};

void PrintTo(const MapCase& c, std::ostream* os)
{
    *os << c.name;
}

class MapObjectTest : public GfxTest, public ::testing::WithParamInterface<MapCase> {
protected:
    // Saves the pictures under map/, the folder that Location passes when it loads its tree. They
    // have to exist before LoadResources.
    void SetUp() override
    {
        GfxTest::SetUp();
        SaveSolidPng("map/red.png", 20, 20, 0xFFFF0000);
        SaveSolidPng("map/blue.png", 20, 20, 0xFF0000FF);
        SaveSolidPng("map/green.png", 20, 20, 0xFF00FF00);
    }
    // Builds a location whose link starts as "cellar", a value that differs from its id, so a
    // click that rewrites or empties the link can be told from one that leaves it. Current is blue
    // and unavailable red at the spot that is read; the preview lies elsewhere, at (100, 50).
    std::unique_ptr<TMapObject> Location()
    {
        auto location = LoadTree<TMapObject>(
            "<object type='map_obj' id='harbour' x='10' y='10' w='20' h='20' cob='1' room='cellar'>"
            "<cur_img filename='blue.png' x='10' y='10'/><task_img filename='green.png' x='10' y='10'/>"
            "<unav_img filename='red.png' x='10' y='10'/><out_img filename='green.png' x='10' y='10'/>"
            "<prev_img filename='green.png' x='100' y='50'/></object>",
            &mScene, "map/");
        location->LoadResources();
        return location;
    }

    TRecordingScene mScene;
};

TEST_P(MapObjectTest, ShowsItsRoomsStateAndTravelsThere)
{
    const MapCase& c = GetParam();
    std::unique_ptr<TRecordingScenesManager> host;
    TTaskRoom room;
    room.SetName("harbour");
    if (c.shown) room.InitOnFirstShow();
    room.SetMapFlag(c.current);
    room.mTask = c.task;
    // The location is never handed the manager, so creating one is enough to make it reachable.
    // For kNone none may exist at all.
    if (c.host != Host::kNone) host = std::make_unique<TRecordingScenesManager>();
    if (c.host == Host::kWithRoom) host->mScenes["harbour"] = &room;

    auto location = Location();
    // The state is fetched from the room at this call, so the room's flags have to be set before
    // it.
    location->OnSceneShow();
    EXPECT_EQ(location->IsUnavailable(), c.unavailable);
    // The room may be current while the location cannot know it, hence the second condition; the
    // same holds for the task.
    EXPECT_EQ(location->IsCurrent(), c.current && c.host == Host::kWithRoom);
    EXPECT_EQ(location->HasTask(), c.task && c.host == Host::kWithRoom);
    EXPECT_FLOAT_EQ(location->GetOutPicture().mAlpha, 0.0f) << "nothing starts the out fade";

    ClearScreen(0x000000);
    location->Draw(1.0f);
    EXPECT_TRUE(Near(ReadPixel(15, 15), c.drawn)) << Hex(ReadPixel(15, 15));

    // The click lands inside the 10 to 30 square of the location, on the pixel just read.
    location->OnMouseDown(PointerAt(15, 15));
    EXPECT_EQ(location->GetRoomLink(), c.link);
}

// The first two cases set shown to true and still expect the red picture, so the room's own flag
// counts for nothing unless the manager finds it. An unavailable location leaves its link at
// "cellar". ShownElsewhere takes its own id as link and draws nothing on the black screen right
// after the show, even with a task.
INSTANTIATE_TEST_SUITE_P(
    Rooms, MapObjectTest,
    ::testing::Values(MapCase{"NoScenesManager", Host::kNone, true, false, false, true, 0xFF0000, "cellar"},
                      MapCase{"NoSuchRoom", Host::kWithoutRoom, true, false, false, true, 0xFF0000, "cellar"},
                      MapCase{"NeverShown", Host::kWithRoom, false, false, false, true, 0xFF0000, "cellar"},
                      MapCase{"ShownElsewhere", Host::kWithRoom, true, false, true, false, 0x000000, "harbour"},
                      // The current room's location closes the map and travels nowhere.
                      MapCase{"Current", Host::kWithRoom, true, true, false, false, 0x0000FF, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain fixture for single locations that need no table of room states. Only the base set-up
// runs, so no map pictures are on disk.
class MapLocationTest : public GfxTest {};

TEST_F(MapLocationTest, NamesItsRoomUnderThePreview)
{
    TRecordingScene scene;
    // Only the preview's position matters here. The caption sits at a fixed offset from it: 100 +
    // 15 = 115 and 50 + 115 = 165.
    auto location = LoadTree<TMapObject>(
        "<object type='map_obj' id='harbour'><prev_img filename='green.png' x='100' y='50'/></object>", &scene, "map/");
    // The text key is "room" followed by the location's id, so each location needs a matching text
    // under that key.
    EXPECT_EQ(location->GetCaption().mTextKey, "roomharbour");
    EXPECT_EQ(location->GetCaption().GetX(), 115);
    EXPECT_EQ(location->GetCaption().GetY(), 165);
    EXPECT_EQ(location->GetSoundMouseEnter(), "mapmouseenter");
    EXPECT_FLOAT_EQ(location->GetCaption().mAlpha, 0.0f);
}

TEST_F(MapLocationTest, SetAlphaReachesItsPicturesAndFadesTheHiddenOnes)
{
    TRecordingScene scene;
    // The out picture starts at 0.8, a value no call below uses, so it is clear whether SetAlpha
    // touched it.
    auto location = LoadTree<TMapObject>(
        "<object type='map_obj' id='harbour'><out_img filename='green.png' alpha='0.8'/></object>", &scene, "map/");
    location->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(location->mAlpha, 0.5f);
    EXPECT_FLOAT_EQ(location->GetUnavailablePicture().mAlpha, 0.5f);
    EXPECT_FLOAT_EQ(location->GetOutPicture().mAlpha, 0.8f) << "shown: the out picture keeps its own";
    // Hiding the scene changes what SetAlpha does to the out picture: the same call with 0.5 that
    // left it at 0.8 before now takes it to 0.
    location->OnSceneHide();
    location->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(location->GetOutPicture().mAlpha, 0.0f);
    // A value out of range is refused and not clamped; clamping would have given 1.
    location->SetAlpha(1.5f);
    EXPECT_FLOAT_EQ(location->mAlpha, 0.5f) << "outside 0 to 1 changes nothing";
}
TEST_F(MapLocationTest, TravellingClosesTheStageMap)
{
    TRecordingScene scene;
    TRecordingScenesManager host;
    TTaskRoom room;
    // Without a first show the location would be unavailable, and the click would not travel.
    room.InitOnFirstShow();
    host.mScenes["harbour"] = &room;
    auto* map = new TMyWindow();
    // The location knows nothing of this window object, so the id is what leads it to the map.
    map->mId = MapWindowIds::kWindowId;
    TMyWindowManager::Instance()->AddPopup(map, 0.0f);
    auto location =
        LoadTree<TMapObject>("<object type='map_obj' id='harbour' x='10' y='10' w='20' h='20' cob='1'/>", &scene);
    location->OnSceneShow();
    location->OnMouseDown(PointerAt(15, 15));
    // Travelling hides the window and leaves the object alive, which is why the pointer can still
    // be read here.
    EXPECT_FALSE(map->mVisible);
    EXPECT_EQ(location->GetRoomLink(), "harbour");
    // The window manager is a singleton; destroying it keeps the popup from staying around for
    // later tests.
    TMyWindowManager::Destroy();
}
}  // namespace
