// Room files loaded as the main menu loads its backdrop: every section of a fixture room, animation
// files present and missing, files that cannot be read, the loader's own document, and the saved
// state written and read back.
#include <gtest/gtest.h>

#include <ostream>

#include "RoomTestSupport.h"
#include "app/TBufferBin.h"
#include "app/XmlHelpers.h"
#include "scene/TEffector.h"

namespace {
class RoomLoadTest : public RoomTest {};

std::vector<std::string> Ids(const std::vector<TObject*>& objects)
{
    std::vector<std::string> ids;
    for (const TObject* object : objects) ids.push_back(object->mName);
    return ids;
}

TEST_F(RoomLoadTest, AFixtureRoomLoadsEverySection)
{
    TRoom room;
    ASSERT_TRUE(room.Load("rooms/meadow.xml"));
    room.FinishLoad(0);

    // The room's objects, then those of the animation files that exist, in the order named.
    EXPECT_EQ(Ids(room.GetObjects()), (std::vector<std::string>{"pond", "gate", "lark", "bee"}));
    EXPECT_EQ(room.GetSceneName(), "meadow");
    EXPECT_EQ(room.GetRunSounds(), (std::vector<std::string>{"brook", "wind"}));
    EXPECT_EQ(room.GetHintOnShow(), "meadowtip");
    EXPECT_TRUE(room.GetCloseAfterAllToolsTaken());
    EXPECT_FALSE(room.GetSetToolsToOpenPocketAuto());
    EXPECT_EQ(room.GetBackHintX(), 12);
    EXPECT_EQ(room.GetBackHintY(), 34);
    EXPECT_EQ(room.GetCloseFlag(), "done");
    EXPECT_EQ(room.GetTool(), "spade");
    EXPECT_EQ(room.GetSubTool(), "seed");
    EXPECT_TRUE(room.HasDuplicatedCursor());
    EXPECT_EQ(room.GetConnectedRoomsForMap(), (std::vector<std::string>{"wood", "lake"}));
    EXPECT_EQ(room.GetItemsToFind().size(), 1u);

    // Every object reports to the room, children too; the first is hit by its bounds.
    const TObject* latch = room.FindObject("latch");
    ASSERT_NE(latch, nullptr);
    EXPECT_EQ(latch->GetListener(), &room);
    EXPECT_TRUE(room.GetObjects()[0]->ChecksOnlyBounds());
    EXPECT_FALSE(room.GetObjects()[1]->ChecksOnlyBounds());

    // "drift" is named twice: each object has its own copy; the animation file's effector is bound.
    EXPECT_EQ(room.GetEffectors().size(), 3u);
    ASSERT_NE(room.GetObjects()[0]->GetEffector(), nullptr);
    EXPECT_NE(room.GetObjects()[0]->GetEffector(), room.GetObjects()[1]->GetEffector());
    ASSERT_NE(room.FindObject("lark")->GetEffector(), nullptr);
    EXPECT_EQ(room.FindObject("lark")->GetEffector()->GetName(), "flap");

    // Bare reaction targets are this room's; names that no object has are left out of the locks.
    const RefGroups_t& unlocks = room.GetObjects()[0]->GetReactions().mUac;
    ASSERT_EQ(unlocks.size(), 2u);
    EXPECT_EQ(unlocks[0][0].mScene, "meadow");
    EXPECT_EQ(unlocks[0][0].mPocket, "");
    EXPECT_EQ(Ids(room.GetObjectsToLock()), (std::vector<std::string>{"gate"}));
    // The pictures are loaded, and the room takes the largest object's size.
    EXPECT_EQ(room.GetRect().w, 20);
    EXPECT_EQ(room.GetRect().h, 20);
}

TEST_F(RoomLoadTest, AMissingAnimationFileIsLoggedAndTheFilesAfterItStayOnTheirOwnObjects)
{
    TRoom room;
    ASSERT_TRUE(room.Load("rooms/meadow.xml"));
    const std::string log = ReadLog();
    EXPECT_NE(log.find("rooms/meadow.xml: the animation file rooms/nowhere.xml is missing"), std::string::npos) << log;
    // Without animation objects the files after the missing one still load at the top, in order.
    EXPECT_EQ(room.GetObjects().back()->mName, "bee");

    // Each file belongs to the animation object of its place in the list; the missing one's stays
    // empty and the one after it does not slide onto it.
    auto nest = LoadRoom("<object type='animfile' id='nest'/><object type='animfile' id='hole'/>"
                         "<object type='animfile' id='hive'/>",
                         "animfiles='rooms/birds.xml,rooms/nowhere.xml,rooms/bees.xml'");
    ASSERT_EQ(Ids(nest->GetObjects()), (std::vector<std::string>{"nest", "hole", "hive"}));
    EXPECT_EQ(nest->FindObject("lark")->GetParent(), nest->FindObject("nest"));
    EXPECT_TRUE(nest->FindObject("hole")->GetChildren().empty());
    ASSERT_NE(nest->FindObject("bee"), nullptr);
    EXPECT_EQ(nest->FindObject("bee")->GetParent(), nest->FindObject("hive"));
}

struct BadFileCase {
    const char* name;
    const char* file;      // written under rooms/ unless null
    const char* contents;  // of the file
};

void PrintTo(const BadFileCase& c, std::ostream* out)
{
    *out << c.name;
}

class RoomBadFileTest : public RoomTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(RoomBadFileTest, IsLoggedAndLeavesTheRoomEmpty)
{
    const BadFileCase& c = GetParam();
    if (c.contents) WriteAssetFile(std::string("rooms/") + c.file, c.contents);
    TRoom room;
    EXPECT_FALSE(room.Load(std::string("rooms/") + c.file));
    EXPECT_TRUE(room.GetObjects().empty());
    EXPECT_TRUE(room.GetEffectors().empty());
    EXPECT_EQ(room.GetFileName(), "");
    EXPECT_NE(ReadLog().find(c.file), std::string::npos) << ReadLog();
}

INSTANTIATE_TEST_SUITE_P(Cases, RoomBadFileTest,
                         ::testing::Values(BadFileCase{"missing", "gone.xml", nullptr},
                                           BadFileCase{"broken", "broken.xml", "<room><Objects><object id='a'"},
                                           BadFileCase{"empty", "empty.xml", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomLoadTest, LoadingARoomLeavesTheSharedDocumentOfItsCallerAlone)
{
    // The main menu reads its pictures through the shared document around the room's load.
    WriteAssetFile("other.xml", "<paint x='1'/>");
    const TiXmlElement* other = LoadXmlFile("other.xml");
    ASSERT_NE(other, nullptr);
    TRoom room;
    ASSERT_TRUE(room.Load("rooms/meadow.xml"));
    ASSERT_TRUE(gCurrentXmlDocument);
    EXPECT_EQ(gCurrentXmlDocument->RootElement(), other);
    EXPECT_STREQ(other->Attribute("x"), "1");
    FreeXmlFile();
}

// An object that counts the records it reads, in a room whose loader makes only such objects.
class TCountingObject : public TObject {
public:
    bool LoadState(TBaseBuffer& in) override
    {
        ++mLoads;
        return TObject::LoadState(in);
    }
    int mLoads = 0;
};

class TCountingRoom : public TRoom {
public:
    void LoadObjects(const TiXmlElement* element, TObject* parent) override
    {
        for (const TiXmlElement* child = element->FirstChildElement("object"); child;
             child = child->NextSiblingElement("object")) {
            auto* object = new TCountingObject();
            object->SetOwnerScene(this);
            object->Load(child, GetFolder());
            mObjects.push_back(object);
        }
    }
};

TEST_F(RoomLoadTest, TheStateRoundTripsByteForByteAndEachObjectReadsBothCopiesOfItsRecord)
{
    TCountingRoom room;
    ASSERT_TRUE(room.Load("rooms/meadow.xml"));
    room.FinishLoad(0);
    room.SetOpened(true);
    room.Show();
    room.Update(0.5f);
    room.GetObjects()[0]->SetVisible(false);
    room.SetMapFlag(true);
    room.SetHintOnShow("changed");
    TBufferBin saved;
    room.SaveState(saved);

    TCountingRoom again;
    ASSERT_TRUE(again.Load("rooms/meadow.xml"));
    again.FinishLoad(0);
    EXPECT_TRUE(again.LoadState(saved));
    EXPECT_EQ(saved.GetBytesLeft(), 0u) << "the whole state is read";
    for (TObject* object : again.GetObjects())
        EXPECT_EQ(static_cast<TCountingObject*>(object)->mLoads, 2) << object->mName;
    EXPECT_FALSE(again.GetObjects()[0]->IsVisible());
    EXPECT_TRUE(again.GetMapFlag());
    EXPECT_FALSE(again.IsFirstShowPending());
    EXPECT_EQ(again.GetShowCount(), 1);
    EXPECT_EQ(again.GetHintOnShow(), "changed");

    TBufferBin resaved;
    again.SaveState(resaved);
    EXPECT_EQ(resaved.GetBytes(), saved.GetBytes());
}

TEST_F(RoomLoadTest, TheSecondCopyOfTheObjectsRecordsWins)
{
    TRoom room;
    ASSERT_TRUE(room.Load("rooms/meadow.xml"));
    TObject* pond = room.FindObject("pond");
    ASSERT_NE(pond, nullptr);
    // The room's own stream, written by hand so that the two copies differ: hidden, then shown.
    TBufferBin saved;
    pond->SetVisible(false);
    room.TGameSpace::SaveState(saved);
    saved.WriteBool(false);
    saved.WriteBool(true);
    saved.WriteInt32(0);
    saved.WriteInt32(0);
    pond->SetVisible(true);
    room.SaveObjectsState(saved);

    TRoom again;
    ASSERT_TRUE(again.Load("rooms/meadow.xml"));
    again.FindObject("pond")->SetVisible(false);
    EXPECT_TRUE(again.LoadState(saved));
    EXPECT_TRUE(again.FindObject("pond")->IsVisible());
}

TEST_F(RoomLoadTest, AStateCutShortIsRefusedAndLeavesTheRoomsOwnFields)
{
    TRoom room;
    ASSERT_TRUE(room.Load("rooms/meadow.xml"));
    room.SetMapFlag(true);
    TBufferBin saved;
    room.SaveState(saved);
    const std::vector<uint8_t>& bytes = saved.GetBytes();
    // Cut inside the scene's part, just before the room's own fields, and inside the second copy of
    // the objects' records (the hint text "meadowtip" follows them at the very end).
    TBufferBin sceneOnly;
    TRoom probe;
    ASSERT_TRUE(probe.Load("rooms/meadow.xml"));
    probe.TGameSpace::SaveState(sceneOnly);
    for (const size_t keep : {size_t(5), sceneOnly.GetByteCount(), bytes.size() - 11 - 3}) {
        TBufferBin cut;
        for (size_t i = 0; i < keep; ++i) cut.WriteByte(bytes[i]);
        TRoom again;
        ASSERT_TRUE(again.Load("rooms/meadow.xml"));
        EXPECT_FALSE(again.LoadState(cut)) << keep << " of " << bytes.size() << " bytes";
        if (keep <= sceneOnly.GetByteCount()) {
            EXPECT_FALSE(again.GetMapFlag()) << keep;
        }
    }
}

TEST_F(RoomLoadTest, TheStateHoldsTheHintTextAfterBothCopiesOfTheObjects)
{
    auto room = LoadRoom("", "hint_on_show='abc'");
    TBufferBin saved;
    room->SaveState(saved);
    // Without objects, each copy of the objects' records is just the text: uint16 length, bytes.
    const std::vector<uint8_t> text = {3, 0, 'a', 'b', 'c'};
    const std::vector<uint8_t>& bytes = saved.GetBytes();
    ASSERT_GE(bytes.size(), 10u + text.size());
    // map flag, first-show flag, show count and list index sit between the two copies.
    const std::vector<uint8_t> tail(bytes.end() - static_cast<long>(text.size()), bytes.end());
    EXPECT_EQ(tail, text);
    const auto between = bytes.end() - static_cast<long>(text.size() + 10);
    EXPECT_EQ(std::vector<uint8_t>(between - static_cast<long>(text.size()), between), text);
    EXPECT_EQ(std::vector<uint8_t>(between, between + 10), (std::vector<uint8_t>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
}
}  // namespace
