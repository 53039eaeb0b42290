// Collections: a collectable item scores once, writes the counter once and asks the host for its
// flight, heard through the message it is sent back; notes and note collections show their
// records faint or whole, and a collected note's points fade in under the pointer.
#include <gtest/gtest.h>

#include "CollectionTestSupport.h"
#include "FrameTestSupport.h"
#include "SceneTestSupport.h"
#include "TSoundTest.h"
#include "app/TMyMessageManager.h"
#include "app/TUserInfo.h"
#include "gfx/StaticImage.h"
#include "media/TSoundManager.h"
#include "scene/TCollectionsRegistry.h"
#include "scene/TTool.h"
#include "scene/objects/TCollectionItemObject.h"
#include "scene/objects/TNoteCollectionItemObject.h"
#include "scene/objects/TNoteCollectionObject.h"
#include "ui/TSimpleTextImage.h"

namespace {
// Two collections: shells with one item found, keys with none.
TCollectionsRegistry MakeRegistry()
{
    // Each item row gives its id, its picture, its points and whether it is already collected. One
    // collected item (cowrie), one collection with none found (keys) and ids left out on purpose,
    // such as pearl and coins, let the tests reach each state of a record.
    TCollectionsRegistry registry;
    registry.mCollections.push_back(
        {"shells", {{"conch", "items/conch", 25, false}, {"cowrie", "items/cowrie", 10, true}}, "items/shells"});
    registry.mCollections.push_back({"keys", {{"brass", "items/brass", 5, false}}, "items/keys"});
    return registry;
}

// Gives each test its own registry behind the global pointer, a fresh user counter and a loaded
// catch sound. Collecting writes into the registry and the counter, so sharing either between
// tests would make the results depend on their order.
class CollectionTest : public TSoundTest {
protected:
    void SetUp() override
    {
        TSoundTest::SetUp();
        WriteTone("catch", kLong);
        LoadManager("<sound id='collection_item_catch' name='sounds/catch'/>");
        // Filled again for each test, because a press on conch sets mCollected in this copy.
        mRegistry = MakeRegistry();
        gCollectionsRegistry = &mRegistry;
        DestroyUserInfo();
    }
    void TearDown() override
    {
        // The global points into this fixture, so it is cleared before mRegistry is destroyed with
        // it.
        gCollectionsRegistry = nullptr;
        DestroyUserInfo();
        TMyMessageManager::Destroy();
        TSoundTest::TearDown();
    }
    // Only iid varies and selects the record; name stays 'conch', so the picture is textures/conch
    // whichever id is asked for. The item covers x 100 to 130 and y 40 to 61, which puts the
    // tests' press at 110,50 inside it.
    std::unique_ptr<TCollectionItemObject> Item(const std::string& iid)
    {
        return LoadTree<TCollectionItemObject>("<object type='collection_item' id='find' x='100' y='40' w='30' "
                                               "h='21' cob='1' name='conch' iid='" +
                                                   iid + "'/>",
                                               &mScene);
    }

    TCollectionsRegistry mRegistry;
    TRecordingScene mScene;
};

// The expected call is worked out from the item's rectangle: 100 + 30 / 2 = 115 and 40 + 21 / 2 =
// 50, the half of 21 being cut to 10. The 25 comes from the record, and the message is
// CollectionEffectDone followed by the item's id.
TEST_F(CollectionTest, AClickCollectsTheItemOnceAndScoresItsPointsOnce)
{
    // Its constructor installs it as gScenesManager and its destructor clears that again, so it
    // has to live as long as the item is being pressed.
    TRecordingScenesManager host;
    auto item = Item("conch");
    ASSERT_EQ(GetUserInfo()->GetCounter(), 0);
    EXPECT_TRUE(item->OnMouseDown(PointerAt(110, 50)));
    EXPECT_TRUE(mRegistry.FindItem("conch")->mCollected);
    EXPECT_EQ(GetUserInfo()->GetCounter(), 25);
    EXPECT_TRUE(GetSoundManager()->IsSoundPlaying("collection_item_catch"));
    EXPECT_FALSE(item->IsVisible());
    // The centre of the item, its picture at half size, and the message to send back.
    EXPECT_EQ(host.mCalls,
              std::vector<std::string>{"effect 115,50 textures/conch 0.5 CollectionEffectDoneconch 25 conch"});

    EXPECT_FALSE(item->OnMouseDown(PointerAt(110, 50))) << "a hidden item takes no press";
    item->SetVisible(true);  // shown again, say by a reaction: the record is collected already
    // The press's answer is left open here; what matters is that the counter stays at 25 and no
    // second flight is requested.
    item->OnMouseDown(PointerAt(110, 50));
    EXPECT_EQ(GetUserInfo()->GetCounter(), 25);
    EXPECT_EQ(host.mCalls.size(), 1u);
}

// The recording host only notes the request for a flight and never sends the message back, so the
// test posts it itself. Both items are alive when it arrives, which shows that the id at the end
// of the message picks the one that answers.
TEST_F(CollectionTest, TheEffectsMessageTellsTheHostTheFlightIsOver)
{
    TRecordingScenesManager host;
    auto conch = Item("conch");
    auto brass = Item("brass");
    ASSERT_TRUE(conch->OnMouseDown(PointerAt(110, 50)));
    TMyMessageManager::Instance()->Post(0.0f, "CollectionEffectDoneconch");
    // Posted with no delay, the message is delivered by an update of zero seconds.
    TMyMessageManager::Instance()->Update(0.0f);
    ASSERT_EQ(host.mCalls.size(), 2u);
    EXPECT_EQ(host.mCalls[1], "done conch") << "only the item of that id answers";
}

// One row for each combination of global services that is tried, with what a press then does.
struct MissingHostCase {
    const char* name;
    bool registry;
    bool scenesManager;
    bool taken;     // the press's answer
    int32_t score;  // the counter after it
    bool hidden;
};

class CollectionHostTest : public CollectionTest, public ::testing::WithParamInterface<MissingHostCase> {};

TEST_P(CollectionHostTest, AMissingHostServiceIsSkipped)
{
    const MissingHostCase& c = GetParam();
    // With no host made, gScenesManager is not set by this test, and the null pointer skips the
    // check of the calls below.
    auto host = c.scenesManager ? std::make_unique<TRecordingScenesManager>() : nullptr;
    // Takes away the registry SetUp installed, before the item is loaded and pressed.
    if (!c.registry) gCollectionsRegistry = nullptr;
    auto item = Item(c.registry ? "conch" : "nothing");
    EXPECT_EQ(item->OnMouseDown(PointerAt(110, 50)), c.taken);
    EXPECT_EQ(GetUserInfo()->GetCounter(), c.score);
    EXPECT_EQ(!item->IsVisible(), c.hidden);
    if (host) {
        EXPECT_EQ(host->mCalls.size(), c.registry ? 1u : 0u);
    }
}

// The registry decides whether a press counts: without it nothing is taken, scored or hidden.
// Without a scenes manager only the flight is lost, and the item still scores its 25 points and
// disappears.
INSTANTIATE_TEST_SUITE_P(Hosts, CollectionHostTest,
                         ::testing::Values(MissingHostCase{"NoRegistry", false, true, false, 0, false},
                                           MissingHostCase{"NoScenesManager", true, false, true, 25, true},
                                           MissingHostCase{"Neither", false, false, false, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollectionTest, AnUnknownIdScoresNothing)
{
    TRecordingScenesManager host;
    auto item = Item("pearl");
    EXPECT_FALSE(item->OnMouseDown(PointerAt(110, 50)));
    EXPECT_EQ(GetUserInfo()->GetCounter(), 0);
    EXPECT_TRUE(item->IsVisible());
    EXPECT_TRUE(host.mCalls.empty());
}

// The same press that collects conch with an empty hand is refused here, and the record stays open
// for a later one.
TEST_F(CollectionTest, APressWithAToolInHandCollectsNothing)
{
    TRecordingScenesManager host;
    auto item = Item("conch");
    TTool tool;
    EXPECT_FALSE(item->OnMouseDown(PointerAt(110, 50, &tool)));
    EXPECT_FALSE(mRegistry.FindItem("conch")->mCollected);
    EXPECT_EQ(GetUserInfo()->GetCounter(), 0);
}

// ---- Notes and note collections.

class NoteTest : public THeadlessTest {
protected:
    void SetUp() override
    {
        THeadlessTest::SetUp();
        mRegistry = MakeRegistry();
        gCollectionsRegistry = &mRegistry;
    }
    void TearDown() override
    {
        gCollectionsRegistry = nullptr;
        THeadlessTest::TearDown();
    }
    // Loads a note whose own picture is textures/own, the one it falls back on when id has no
    // record. LoadResources is called here because the tests look at the alpha, picture and points
    // text as they stand after it.
    template <class T>
    std::unique_ptr<T> Note(const std::string& type, const std::string& id, const std::string& rest = "")
    {
        auto note = LoadTree<T>("<object type='" + type + "' id='" + id + "' name='own' " + rest + "/>");
        note->LoadResources();
        return note;
    }

    TCollectionsRegistry mRegistry;
};

// The alpha a note ends up with is its record's factor times the alpha asked for: 0.3 for
// something not yet found, 1 for something found, 0 without a record.
struct NoteAlphaCase {
    const char* name;
    const char* type;
    const char* id;
    float factor;
    float alpha;     // after LoadResources from alpha 1
    float setAlpha;  // then SetAlpha of this
    float after;
};

class NoteAlphaTest : public NoteTest, public ::testing::WithParamInterface<NoteAlphaCase> {};

TEST_P(NoteAlphaTest, IsSeenByWhatItsRecordSays)
{
    const NoteAlphaCase& c = GetParam();
    std::unique_ptr<TObject> note;
    // Wrapped in a std::string so that the text is compared and not the two pointers.
    if (std::string(c.type) == "note_collection")
        note = Note<TNoteCollectionObject>(c.type, c.id);
    else
        note = Note<TNoteCollectionItemObject>(c.type, c.id);
    EXPECT_FLOAT_EQ(note->mAlpha, c.alpha);
    ASSERT_NE(note->GetImage(), nullptr);
    EXPECT_FLOAT_EQ(note->GetImage()->mAlpha, c.alpha) << "the picture follows";
    // The value given is scaled, not stored as it is: 0.5 on an uncollected note gives 0.3 * 0.5 =
    // 0.15. A request of 4 would give 1.2, so that row expects the earlier 0.3 to remain.
    note->SetAlpha(c.setAlpha);
    EXPECT_FLOAT_EQ(note->mAlpha, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Records, NoteAlphaTest,
    ::testing::Values(NoteAlphaCase{"NoteNotCollected", "note_collection_item", "conch", 0.3f, 0.3f, 0.5f, 0.15f},
                      NoteAlphaCase{"NoteCollected", "note_collection_item", "cowrie", 1.0f, 1.0f, 0.5f, 0.5f},
                      NoteAlphaCase{"NoteWithoutRecord", "note_collection_item", "pearl", 0.0f, 0.0f, 0.5f, 0.0f},
                      // A product outside 0 to 1 leaves the alpha as it is.
                      NoteAlphaCase{"NoteOutOfRange", "note_collection_item", "conch", 0.3f, 0.3f, 4.0f, 0.3f},
                      NoteAlphaCase{"CollectionWithOneFound", "note_collection", "shells", 1.0f, 1.0f, 0.5f, 0.5f},
                      NoteAlphaCase{"CollectionWithNoneFound", "note_collection", "keys", 0.3f, 0.3f, 1.0f, 0.3f},
                      NoteAlphaCase{"CollectionWithoutRecord", "note_collection", "coins", 0.0f, 0.0f, 1.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NoteTest, ANoteShowsItsRecordsPictureAndPoints)
{
    auto note = Note<TNoteCollectionItemObject>("note_collection_item", "conch");
    EXPECT_EQ(note->GetTextureName(), "items/conch");
    EXPECT_TRUE(note->ChecksOnlyBounds());
    // Only the number and the space after it are compared, which leaves the wording that follows
    // free to change.
    EXPECT_EQ(note->GetPointsText().mText.substr(0, 3), L"25 ");
    auto stranger = Note<TNoteCollectionItemObject>("note_collection_item", "pearl");
    EXPECT_EQ(stranger->GetTextureName(), "textures/own") << "without a record it keeps its own picture";
    EXPECT_TRUE(stranger->GetPointsText().mText.empty());
}

// The whole fade takes 0.2 s, so 0.1 s brings the points to 0.5. Leaving then runs back from that
// value at the same rate, reaching 0.25 after 0.05 s and 0 after another 0.05 s.
TEST_F(NoteTest, ACollectedNotesPointsFadeInUnderThePointerAndOutAfter)
{
    auto note = Note<TNoteCollectionItemObject>("note_collection_item", "cowrie");
    note->OnMouseEnter(0, 0);
    note->Update(0.1f);
    EXPECT_NEAR(note->GetPointsText().mAlpha, 0.5f, 1e-4f);
    note->OnMouseLeave(0, 0);  // half way: back out in 0.1 s
    note->Update(0.05f);
    EXPECT_NEAR(note->GetPointsText().mAlpha, 0.25f, 1e-4f);
    note->Update(0.05f);
    EXPECT_NEAR(note->GetPointsText().mAlpha, 0.0f, 1e-4f);
    note->OnMouseEnter(0, 0);
    note->Update(0.2f);
    EXPECT_NEAR(note->GetPointsText().mAlpha, 1.0f, 1e-4f) << "from nothing, the whole fade time";
}

// The 0.2 s that brings a collected note's points to full alpha leaves these at 0, since conch is
// not collected.
TEST_F(NoteTest, AnUncollectedNoteKeepsItsPointsHidden)
{
    auto note = Note<TNoteCollectionItemObject>("note_collection_item", "conch");
    note->OnMouseEnter(0, 0);
    note->Update(0.2f);
    EXPECT_FLOAT_EQ(note->GetPointsText().mAlpha, 0.0f);
}
}  // namespace
