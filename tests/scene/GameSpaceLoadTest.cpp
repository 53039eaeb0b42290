// Reading a scene file: the "Common" settings and lists, the object tree, the effectors and their
// copies, the items to find, the sound list, and the sizes and names a scene takes.
#include <gtest/gtest.h>

#include "GameSpaceTestSupport.h"
#include "THeadlessTest.h"
#include "app/XmlHelpers.h"
#include "gfx/StaticImage.h"
#include "media/TSoundManager.h"
#include "scene/TEffector.h"

namespace {
// Reads from the source fixtures, a folder the build supplies as a macro. SetUp copies the text
// among the assets, where Load looks for it by relative path.
std::string Fixture(const std::string& name)
{
    return ReadWholeFile(std::string(VORLIN_SCENE_FIXTURES) + "/" + name);
}

// Keeps the scene's own order, which the test of the copies relies on.
std::vector<std::string> EffectorNames(const TGameSpace& scene)
{
    std::vector<std::string> names;
    for (const TEffector* effector : scene.GetEffectors()) names.push_back(effector->GetName());
    return names;
}
}  // namespace

class GameSpaceLoadTest : public THeadlessTest {
protected:
    void SetUp() override
    {
        THeadlessTest::SetUp();
        WriteAssetFile("scenes/full.xml", Fixture("full.xml"));
        // Switched off before a test loads a scene, so no audio thread runs beside the checks.
        TSoundManager::SetAudioThreadEnabled(false);
    }
    void TearDown() override
    {
        // The manager goes while the thread is still disabled. Then the setting, which outlives
        // the test, is restored for later tests, and the base is torn down last.
        DestroySoundManager();
        TSoundManager::SetAudioThreadEnabled(true);
        THeadlessTest::TearDown();
    }
};

TEST_F(GameSpaceLoadTest, ReadsEveryCommonSetting)
{
    TTestScene scene;
    ASSERT_TRUE(scene.Load("scenes/full.xml"));
    // The scene name and the drawable's name are two values that happen to agree here; for a file
    // without a name they differ.
    EXPECT_EQ(scene.GetSceneName(), "hall");
    EXPECT_EQ(scene.GetName(), "hall");
    EXPECT_EQ(scene.GetFolder(), "scenes/hall/");
    EXPECT_EQ(scene.GetRules(), "rules_hall");
    EXPECT_EQ(scene.GetHelpFontName(), "big20");
    EXPECT_TRUE(scene.IsResetButtonAvailable());
    const Rect_t clip = scene.GetClipRect();
    // Compared as a vector, so that a failure prints all four numbers and not just that the
    // rectangles differ.
    EXPECT_EQ((std::vector<int32_t>{clip.x, clip.y, clip.w, clip.h}), (std::vector<int32_t>{10, 20, 300, 40}));
    EXPECT_EQ(scene.GetVirtualWidth(), 1600);
    EXPECT_EQ(scene.GetVirtualHeight(), 900);
    EXPECT_EQ(scene.GetShowSound(), "door_open");
    EXPECT_EQ(scene.GetHideSound(), "door_close");
    EXPECT_EQ(scene.GetRect().x, 5);
    EXPECT_EQ(scene.GetRect().y, 7) << "integers may be sums";
    EXPECT_FALSE(scene.CanBeOpened());
    EXPECT_FALSE(scene.CanShowBackHint());
    EXPECT_EQ(scene.GetMusic(), (std::vector<std::string>{"theme", "other"}));
    EXPECT_FALSE(scene.GetStartMusicNow());
    EXPECT_EQ(scene.GetAnywayStartMusicAfterShowCount(), 3);
    EXPECT_FALSE(scene.GetStopPrevMusic());
}

TEST_F(GameSpaceLoadTest, ReadsTheScriptListsUnderTheirOwnSpellings)
{
    TTestScene scene;
    ASSERT_TRUE(scene.Load("scenes/full.xml"));
    const SceneScriptLists_t& lists = scene.GetScriptLists();
    ASSERT_EQ(lists.mUnlockShow.size(), 2u);
    // The lists are nested: the first index picks a group, the second an entry within it. This is
    // the first entry of the second group.
    EXPECT_EQ(lists.mUnlockShow[1][0].mObject, "b");
    // "lockshide" is the key; "lockhide" is no key at all.
    ASSERT_EQ(lists.mLockHide.size(), 1u);
    EXPECT_EQ(lists.mLockHide[0][0].mObject, "c");
    // "taskshide" and "tasksshow" share one list, "taskshide" first.
    EXPECT_EQ(lists.mTasksShow, (TaskGroups_t{{"t1"}, {"t2"}, {"t3"}}));
    EXPECT_EQ(lists.mAddObjectsShow, (ObjectList_t{"n1", "n2"}));
    ASSERT_EQ(lists.mFlagsShow.size(), 1u);
    EXPECT_EQ(lists.mFlagsShow[0][0].mName, "lit");
    ASSERT_EQ(lists.mStatesShow.size(), 1u) << "read once, not doubled";
}

TEST_F(GameSpaceLoadTest, BuildsTheObjectTreeAndSkipsUnknownKinds)
{
    TTestScene scene;
    ASSERT_TRUE(scene.Load("scenes/full.xml"));
    std::vector<std::string> ids;
    // Walks the top level alone, so "leaf" is absent from the expected ids although it was loaded
    // under "tree".
    for (const TObject* object : scene.GetObjects()) ids.push_back(object->mName);
    EXPECT_EQ(ids, (std::vector<std::string>{"back", "tree", "plain", "bare"})) << "an unknown type drops its subtree";
    TObject* leaf = scene.FindObject("leaf");
    ASSERT_TRUE(leaf);
    EXPECT_EQ(leaf->GetParent(), scene.FindObject("tree"));
    EXPECT_EQ(scene.FindParentOf(leaf), scene.FindObject("tree"));
    EXPECT_EQ(scene.FindParentOf(scene.FindObject("tree")), nullptr) << "a top-level object has no parent";
    EXPECT_EQ(leaf->GetOwnerScene(), &scene);
    // The scene is both owner and listener of a nested object, not just of those at the top level.
    EXPECT_EQ(leaf->GetListener(), &scene);
    EXPECT_EQ(leaf->GetCachedFullName(), "hall.leaf") << "named after its own id is read";
    EXPECT_EQ(scene.FindObject("lost"), nullptr);
}

TEST_F(GameSpaceLoadTest, GivesEveryObjectItsOwnCopyOfASharedEffector)
{
    TTestScene scene;
    ASSERT_TRUE(scene.Load("scenes/full.xml"));
    // Copies come first, highest number first; an unnamed effector is never copied.
    EXPECT_EQ(EffectorNames(scene), (std::vector<std::string>{"sway_3", "sway_2", "sway", "unused", ""}));
    struct Binding {
        const char* object;
        const char* effector;
    } bindings[] = {{"back", "sway_3"}, {"tree", "sway_2"}, {"leaf", "sway"}};
    // Objects take effectors in tree order from the front of the list: "back" gets sway_3, "tree"
    // sway_2 and "leaf" the original.
    for (const Binding& b : bindings) {
        TObject* object = scene.FindObject(b.object);
        // Fatal, because the next lines go through both pointers.
        ASSERT_TRUE(object && object->GetEffector()) << b.object;
        EXPECT_EQ(object->GetEffector()->GetName(), b.effector) << b.object;
        // An effector has one target, so sharing a single instance would leave two of the three
        // objects without their movement.
        EXPECT_EQ(object->GetEffector()->GetTarget(), object) << b.object;
    }
    // Two objects name no effector: neither takes the unnamed one, nor a copy of it. Counted by the
    // written steps, every such object would be renamed to a copy and moved by it.
    for (const char* id : {"plain", "bare"}) EXPECT_EQ(scene.FindObject(id)->GetEffector(), nullptr) << id;
    // Five effectors give valid indexes 0 to 4, so 5 is the first one past the end. Both ends
    // answer null.
    EXPECT_EQ(scene.GetEffector(5), nullptr);
    EXPECT_EQ(scene.GetEffector(-1), nullptr);
}

TEST_F(GameSpaceLoadTest, KeepsTheItemsToFindAndMakesAClosedSoundList)
{
    TTestScene scene;
    ASSERT_TRUE(scene.Load("scenes/full.xml"));
    ASSERT_EQ(scene.GetItemsToFind().size(), 2u);
    EXPECT_EQ(scene.GetItemsToFind()[0].mId, "key");
    // The texture name is the scene's folder followed by the item's id: "scenes/hall/" and "key".
    EXPECT_EQ(scene.GetItemsToFind()[0].mImage->mTextureName, "scenes/hall/key");
    EXPECT_EQ(scene.GetItemsToFind()[1].mId, "coin");
    SharedPtr<TSoundPlayList> list = GetSoundManager()->FindSoundList("hall");
    ASSERT_TRUE(list.Get()) << "named after the scene";
}

TEST_F(GameSpaceLoadTest, TakesTheLargestObjectSizeOnceAtFinishLoad)
{
    TTestScene scene;
    ASSERT_TRUE(scene.Load("scenes/full.xml"));
    scene.FinishLoad(0);
    EXPECT_EQ(scene.GetRect().w, 40);
    EXPECT_EQ(scene.GetRect().h, 50);
    EXPECT_TRUE(scene.AreResourcesLoaded());
    // Zeroing the size makes a recalculation visible: had the second FinishLoad done its work, the
    // width would be 40 again.
    scene.SetRect(Rect_t{0, 0, 0, 0});
    scene.FinishLoad(0);
    EXPECT_EQ(scene.GetRect().w, 0) << "a second FinishLoad without ReleaseImages does nothing";
    // Releasing the images is what lets the next FinishLoad measure the objects anew.
    scene.ReleaseImages();
    scene.FinishLoad(0);
    EXPECT_EQ(scene.GetRect().w, 40);
}

TEST_F(GameSpaceLoadTest, ClearKeepsOrDropsTheObjects)
{
    for (bool all : {false, true}) {
        TTestScene scene;
        ASSERT_TRUE(scene.Load("scenes/full.xml"));
        // The play time and the flag are set first, so that the checks below see a reset and not
        // the values a new scene starts with.
        scene.AddPlayTime(3.0f);
        scene.SetPendingFlag();
        // Both modes reset the running state. Clear(false) keeps the 4 objects and 5 effectors of
        // the file, Clear(true) leaves none.
        scene.Clear(all);
        EXPECT_EQ(scene.GetPlayTime(), 0.0f);
        EXPECT_FALSE(scene.IsPendingFlag());
        EXPECT_EQ(scene.GetObjects().size(), all ? 0u : 4u);
        EXPECT_EQ(scene.GetEffectors().size(), all ? 0u : 5u);
        EXPECT_EQ(scene.GetPressedObject(), nullptr);
    }
}

TEST_F(GameSpaceLoadTest, ReadCommonInfoNamesTheSceneAndLeavesTheSharedDocument)
{
    WriteAssetFile("scenes/other.xml", "<r><Common name='cellar' folder='scenes/cellar/'/></r>");
    WriteAssetFile("scenes/anon.xml", "<r><Common/></r>");
    // A room reading the shared document keeps it while it asks another file's name.
    TiXmlElement* shared = LoadXmlFile("scenes/full.xml");
    ASSERT_TRUE(shared);

    TTestScene scene;
    EXPECT_TRUE(scene.ReadCommonInfo("scenes/other.xml"));
    EXPECT_EQ(scene.GetSceneName(), "cellar");
    EXPECT_EQ(scene.GetFolder(), "scenes/cellar/");
    EXPECT_EQ(scene.GetFileName(), "scenes/other.xml");
    // The same address means the other file was read without replacing the shared document, so
    // elements a caller still holds stay valid.
    EXPECT_EQ(gCurrentXmlDocument->RootElement(), shared);

    TTestScene anonymous;
    EXPECT_TRUE(anonymous.ReadCommonInfo("scenes/anon.xml"));
    // The scene name stays empty, so callers can still tell that the file gave none, while the
    // drawable gets a name made of digits.
    EXPECT_TRUE(anonymous.GetSceneName().empty());
    EXPECT_FALSE(anonymous.GetName().empty()) << "a random number names the drawable";
    EXPECT_EQ(anonymous.GetName().find_first_not_of("0123456789"), std::string::npos);

    TTestScene missing;
    EXPECT_FALSE(missing.ReadCommonInfo("scenes/none.xml"));
    EXPECT_TRUE(missing.GetSceneName().empty());
    // Comes last, since "shared" points into the document that this frees.
    FreeXmlFile();
}

TEST_F(GameSpaceLoadTest, AMissingFileOrSectionChangesNothing)
{
    // What a room passes on for an animation file that does not exist: no root at all.
    TTestScene scene;
    // The scene is filled first, so that a loader which cleared its list before looking at the
    // element would be caught by the counts below.
    ASSERT_TRUE(scene.Load("scenes/full.xml"));
    scene.LoadObjects(nullptr, nullptr);
    scene.LoadEffectors(nullptr);
    scene.LoadItemsToFind(nullptr);
    scene.LoadSounds(nullptr);
    scene.LoadCommon(nullptr);
    EXPECT_EQ(scene.GetObjects().size(), 4u);
    EXPECT_EQ(scene.GetEffectors().size(), 5u);
    EXPECT_EQ(scene.GetItemsToFind().size(), 2u);
    EXPECT_EQ(scene.GetSceneName(), "hall");
    EXPECT_TRUE(GetSoundManager()->FindSoundList("hall").Get()) << "the scene's list is not replaced";
    // Tried at the end, after the checks on the loaded scene, so they do not depend on what a
    // failed Load leaves behind.
    EXPECT_FALSE(scene.Load("scenes/none.xml"));
}

TEST(GameSpaceNames, FullAndRootNamesWalkTheParents)
{
    // Plain scenes serve as named drawables here; no file is read, so names and parents are set by
    // hand.
    TTestScene hall, box, lid, unnamed;
    hall.SetName("hall");
    box.SetName("box");
    lid.SetName("lid");
    box.SetParent(&hall);
    lid.SetParent(&box);
    unnamed.SetParent(&box);
    EXPECT_EQ(lid.GetFullName(), "hall.box.lid");
    EXPECT_EQ(lid.GetRootName(), "hall");
    EXPECT_EQ(hall.GetFullName(), "hall");
    // A drawable without a name still adds its separator, which leaves the dot at the end.
    EXPECT_EQ(unnamed.GetFullName(), "hall.box.");
    hall.SetName("");
    // With "hall" renamed to nothing, the walk still reaches it but keeps "box", the last name it
    // met on the way up.
    EXPECT_EQ(lid.GetRootName(), "box") << "the outermost ancestor with a name";
}

TEST(GameSpaceNames, ContainsPointIsHalfOpen)
{
    TTestScene scene;
    // The rectangle covers x 10 to 14 and y 20 to 23. The points at 10 + 5 = 15 and 20 + 4 = 24
    // are the first ones outside.
    scene.SetRect(Rect_t{10, 20, 5, 4});
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {{10, 20, true}, {14, 23, true}, {15, 20, false}, {10, 24, false}, {9, 21, false}};
    for (const Case& c : cases) EXPECT_EQ(scene.ContainsPoint(c.x, c.y), c.inside) << c.x << "," << c.y;
}
