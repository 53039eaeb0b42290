// What a room file can cost: a scene holds a bounded number of objects, and sizes far outside the
// int range, infinite or not numbers at all, become sizes the scene can add up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RoomTestSupport.h"
#include "app/TBufferBin.h"
#include "gfx/TCadrImage.h"

namespace {
class SceneBoundsTest : public RoomTest {};

size_t CountTree(const TObject& object)
{
    size_t count = 1;
    for (const auto& child : object.GetChildren()) count += CountTree(*child);
    return count;
}

size_t CountTree(const std::vector<TObject*>& objects)
{
    size_t count = 0;
    for (const TObject* object : objects) count += CountTree(*object);
    return count;
}

TEST_F(SceneBoundsTest, ARoomKeepsItsFirstObjectsUpToTheBoundAndSaysSoOnce)
{
    // Top-level objects and a group with children: the bound counts every object of the scene.
    std::string objects = "<object name='group'>";
    for (int i = 0; i < 100; ++i) objects += "<object name='child'/>";
    objects += "</object>";
    for (size_t i = 0; i < TGameSpace::kMaxObjects + 200; ++i) objects += "<object name='o" + std::to_string(i) + "'/>";
    std::unique_ptr<TRoom> room = LoadRoom(objects);
    EXPECT_EQ(CountTree(room->GetObjects()), TGameSpace::kMaxObjects);
    EXPECT_EQ(room->GetObjects().front()->GetChildren().size(), 100u) << "the first objects are the ones kept";
    int said = 0;
    for (const std::string& line : ReadLogLines()) said += line.find("more than 4096 objects") != std::string::npos;
    EXPECT_EQ(said, 1);

    // Just under the bound nothing is left out or said.
    std::string fits;
    for (size_t i = 0; i < TGameSpace::kMaxObjects; ++i) fits += "<object/>";
    std::unique_ptr<TRoom> full = LoadRoom(fits);
    EXPECT_EQ(CountTree(full->GetObjects()), TGameSpace::kMaxObjects);
}

struct SizeCase {
    const char* name;
    const char* w;
    const char* h;
};

class SceneSizeTest : public RoomTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SceneSizeTest, FarOffSizesSaturateAndTheRoomStaysUsable)
{
    const SizeCase& c = GetParam();
    std::unique_ptr<TRoom> room = LoadRoom(std::string("<object name='big' w='") + c.w + "' h='" + c.h + "'/>");
    ASSERT_EQ(room->GetObjects().size(), 1u);
    TObject* big = room->GetObjects().front();
    EXPECT_GE(big->GetWidth(), 0);
    EXPECT_GE(big->GetHeight(), 0);
    const Rect_t& rect = room->GetRect();
    EXPECT_GE(rect.w, 0);
    EXPECT_LE(rect.w, 1 << 20);
    EXPECT_LE(rect.h, 1 << 20);
    room->Show();
    room->Update(0.1f);
    room->DrawLayer0();
}

INSTANTIATE_TEST_SUITE_P(Cases, SceneSizeTest,
                         ::testing::Values(SizeCase{"beyond a float", "1e39", "1e39"},
                                           SizeCase{"beyond an int", "3e9", "40"}, SizeCase{"infinite", "inf", "20"},
                                           SizeCase{"not a number", "nan", "nan"}),
                         [](const auto& info) { return CaseName(info.param.name); });
}  // namespace

namespace {
// A room that names itself, or one file many times, reads each file once; the rest are refused
// with one line for all of them, and the room loads what it has.
TEST_F(SceneBoundsTest, ARoomReadsEachAnimationFileOnceAndNeverItself)
{
    WriteAssetFile("rooms/anim.xml", "<anim><object id='bird'/></anim>");
    std::string names = "rooms/test.xml,rooms/anim.xml";
    for (int i = 0; i < 200; ++i) names += ",rooms/anim.xml,rooms/./test.xml";
    std::unique_ptr<TRoom> room = LoadRoom("<object id='pond'/>", "animfiles='" + names + "'");
    ASSERT_EQ(room->GetObjects().size(), 2u);
    EXPECT_EQ(room->GetObjects()[1]->mName, "bird");
    EXPECT_EQ(LogLinesWith("is the room itself or was named before"), 1);
    EXPECT_EQ(LogLinesWith("is missing"), 0);
}

// One missing file named again and again, 200,000 times in a room file of 1.2 MB, is said once: the
// log does not grow with the mentions.
TEST_F(SceneBoundsTest, AMissingAnimationFileNamedManyTimesIsSaidOnce)
{
    std::string names = "n.xml";
    for (int i = 1; i < 200000; ++i) names += ",n.xml";
    std::unique_ptr<TRoom> room = LoadRoom("<object id='pond'/>", "animfiles='" + names + "'");
    EXPECT_EQ(room->GetObjects().size(), 1u);
    EXPECT_EQ(LogLinesWith("n.xml"), 1);
    EXPECT_EQ(LogLinesWith("the animation file n.xml is missing"), 1);
}

// The room's file and its animation files are 4 MB at the most together: a document in memory takes
// some fifty times its file.
TEST_F(SceneBoundsTest, ARoomAndItsAnimationFilesHoldAtMostFourMegabytes)
{
    const std::string padding(1500 << 10, ' ');
    std::string names;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "rooms/big" + std::to_string(i) + ".xml";
        WriteAssetFile(name, "<anim><object id='b" + std::to_string(i) + "'/>" + padding + "</anim>");
        names += (i ? "," : "") + name;
    }
    std::unique_ptr<TRoom> room = LoadRoom("", "animfiles='" + names + "'");
    EXPECT_EQ(room->GetObjects().size(), 2u);
    EXPECT_EQ(LogLinesWith("the animation file rooms/big2.xml would take the room and its files past 4 MB"), 1);
}

// The bound on objects counts a room with all its pockets, and effectors are bounded the same way;
// what is past a bound is said once.
TEST_F(SceneBoundsTest, ARoomCountsThePocketsObjectsWithItsOwnAndBoundsItsEffectors)
{
    std::string pockets = "<pockets>";
    for (int p = 0; p < 3; ++p) {
        pockets += "<pocket name='p" + std::to_string(p) + "'>";
        for (int i = 0; i < 2000; ++i) pockets += "<object/>";
        pockets += "</pocket>";
    }
    pockets += "</pockets>";
    std::string effectors;
    for (size_t i = 0; i < TGameSpace::kMaxEffectors + 50; ++i) effectors += "<effector/>";
    std::string objects;
    for (int i = 0; i < 1000; ++i) objects += "<object/>";
    std::unique_ptr<TRoom> room = LoadRoom(objects, "", pockets + effectors);
    size_t kept = CountTree(room->GetObjects());
    for (const auto& pocket : room->GetPockets()) kept += CountTree(pocket->GetObjects());
    EXPECT_EQ(kept, TGameSpace::kMaxObjects);
    EXPECT_EQ(room->GetEffectorCount(), static_cast<int>(TGameSpace::kMaxEffectors));
    EXPECT_EQ(LogLinesWith("more than 4096 objects"), 1);
    EXPECT_EQ(LogLinesWith("more than 4096 effectors"), 1);
}

size_t CountFrames(const TObject& object)
{
    size_t count = object.GetFrameRects().size();
    if (TCadrImage* strip = const_cast<TObject&>(object).GetFrameImage()) count += strip->mFrames.size();
    for (const auto& child : object.GetChildren()) count += CountFrames(*child);
    return count;
}

size_t CountFrames(const TRoom& room)
{
    size_t count = 0;
    for (const TObject* object : room.GetObjects()) count += CountFrames(*object);
    for (const auto& pocket : room.GetPockets())
        for (const TObject* object : pocket->GetObjects()) count += CountFrames(*object);
    return count;
}

// The frame lists of a room are counted together: an object's own, a strip's second list, those a
// frame effector's copies give its objects, and a pocket's. Past the bound the lists are cut, said once.
TEST_F(SceneBoundsTest, ARoomsFrameListsTogetherStayWithinTheBoundAndTheCutIsSaidOnce)
{
    const std::string listed = "texrects='0.0.1.1' texw='1' frames='65536'";
    // An object's list, a strip with a list of each kind, and strips whose frames an effector's
    // copies give; a pocket's list beside them. Any kind left uncounted would pass the bound.
    std::string objects = "<object " + listed + "/><object type='cadrobj' w='1' h='1' " + listed + "/>";
    for (int i = 0; i < 4; ++i) objects += "<object type='cadrobj' w='1' h='1' effector='strips'/>";
    const std::string pocket = "<pockets><pocket name='p'><object " + listed +
                               "/></pocket></pockets><effector type='cadr' name='strips' frames='65536'/>";
    std::unique_ptr<TRoom> room = LoadRoom(objects, "", pocket);
    EXPECT_EQ(CountFrames(*room), TGameSpace::kMaxFrames) << "without the bound: " << 8 * 65536;
    EXPECT_EQ(room->GetObjects().front()->GetFrameRects().size(), 65536u) << "the first lists are the ones kept";
    EXPECT_EQ(LogLinesWith("rooms/test.xml holds more than 262144 frames: the rest are left out"), 1);
    room->Show();
    room->Update(0.1f);
    room->DrawLayer0();

    // Inside the bound nothing is cut or said.
    std::unique_ptr<TRoom> fits =
        LoadRoom("<object " + listed + "/><object type='cadrobj' w='1' h='1' " + listed + "/>");
    EXPECT_EQ(CountFrames(*fits), 3u * 65536);
    EXPECT_EQ(LogLinesWith("frames: the rest are left out"), 1);
}

TEST_F(SceneBoundsTest, ARoomReadsAtMost64AnimationFiles)
{
    std::string names;
    for (int i = 0; i < 70; ++i) {
        const std::string name = "rooms/anim" + std::to_string(i) + ".xml";
        WriteAssetFile(name, "<anim><object id='a" + std::to_string(i) + "'/></anim>");
        names += (i ? "," : "") + name;
    }
    std::unique_ptr<TRoom> room = LoadRoom("", "animfiles='" + names + "'");
    EXPECT_EQ(room->GetObjects().size(), 64u);
    EXPECT_EQ(LogLinesWith("is past the 64 files"), 1);
}
}  // namespace

namespace {
// Every object kind that turns its position into whole pixels takes a position far outside the int
// range, or none at all, as the nearest it can hold: loading, showing, stepping, drawing and hit
// testing it stays defined (the sanitizers' build stops at the first conversion that is not). The
// pictures inside an object stand at the far ends of the int range, which a float does not hold.
struct FarPositionCase {
    const char* type;
    const char* at;  // x and y
};

void PrintTo(const FarPositionCase& c, std::ostream* out)
{
    *out << c.type << " at " << c.at;
}

class FarPositionTest : public RoomTest, public ::testing::WithParamInterface<FarPositionCase> {};

std::string FarPicture(const char* tag)
{
    return std::string("<") + tag + " x='2147483647' y='-2147483648'/>";
}

TEST_P(FarPositionTest, ObjectsAtFarPositionsStayUsable)
{
    const FarPositionCase& c = GetParam();
    const std::string at = c.at;
    std::unique_ptr<TRoom> room =
        LoadRoom(std::string("<object type='") + c.type + "' name='far' x='" + at + "' y='" + at +
                 "' w='40' h='40' points='0,0;10,0;0,10' active='1' poss='0,0;10,10'" + " values='1,2,3,4,5'>" +
                 "<rect width='10' height='10'/><row text='0 1'/><row text='1 0'/>" +
                 "<movedat sflp='1' endX='10' endY='10'/>" + FarPicture("prev_img") + FarPicture("img") + "</object>");
    ASSERT_EQ(room->GetObjects().size(), 1u);
    TObject* far = room->GetObjects().front();
    room->Show();
    for (int i = 0; i < 3; ++i) room->Update(0.5f);
    room->DrawLayer0();
    far->HitTest(0, 0);
    far->HitTest(INT32_MAX, INT32_MIN);
    room->ObjectAt(10, 10);
    far->OnSceneShow();
    TBufferBin state;
    room->SaveObjectsState(state);
}

std::vector<FarPositionCase> FarPositionCases()
{
    std::vector<FarPositionCase> cases;
    for (const char* type : {"target", "ghost", "infrared", "udflex", "morph_obj", "morph_obj2", "labyrinth_object",
                             "shape", "slider", "anim", "animlinemover", "mover", "map_obj", "change_on_click",
                             "slide_rotator", "balance_object", "tag_object"})
        for (const char* at : {"3e9", "-3e9", "nan", "1e39"}) cases.push_back({type, at});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Kinds, FarPositionTest, ::testing::ValuesIn(FarPositionCases()), [](const auto& info) {
    return CaseName(std::string(info.param.type) + " at " + info.param.at);
});
}  // namespace
