// Where an object is and what it covers: draw origins, moving trees, alpha hit tests on a fixture
// picture, the frame animation, given tools and the hint texts.
#include <gtest/gtest.h>

#include <algorithm>

#include "GfxTest.h"
#include "SceneTestSupport.h"
#include "gfx/StaticImage.h"
#include "scene/TEffector.h"
#include "scene/TExecuter.h"
#include "scene/THintExecuter.h"
#include "scene/TTool.h"

namespace {
// These are the values without any file. Loading can change them: a file that names a tool and no
// maxclickstool gets one tool use in place of the unlimited default.
TEST(ObjectTree, AFreshObjectStartsWithItsDefaults)
{
    TObject object;
    EXPECT_EQ(object.GetClickCount(), -1);
    EXPECT_EQ(object.GetToolClickCount(), -1);
    EXPECT_EQ(object.GetMaxClicks(), TObject::kUnlimited);
    EXPECT_EQ(object.GetMaxClicksTool(), TObject::kUnlimited);
    EXPECT_EQ(object.GetAlphaThreshold(), 25);
    EXPECT_EQ(object.GetDrawType(), 0);
    EXPECT_EQ(object.GetSoundTool(), "drop_tool");
    EXPECT_FLOAT_EQ(object.GetToolPower(), -1.0f);
    EXPECT_TRUE(object.HidesAfterTakeTool());
}

// The attributes are added to an object at (100, 50) of size 40 x 20; x and y are the draw origin
// expected from them.
struct OriginCase {
    const char* name;
    std::string attributes;
    float x, y;
};

class OriginTest : public ::testing::TestWithParam<OriginCase> {};

TEST_P(OriginTest, PlacesTheDrawOriginByItsAnchor)
{
    const OriginCase& c = GetParam();
    TRecordingScene scene;
    // The offset is far larger than any anchor shift, so an offset applied or forgotten by mistake
    // is easy to see.
    scene.SetOffset(1000.0f, 2000.0f);
    auto object = LoadObjectXml("<object x='100' y='50' w='40' h='20' " + c.attributes + "/>", &scene);
    EXPECT_FLOAT_EQ(object->GetX(), c.x) << c.attributes;
    EXPECT_FLOAT_EQ(object->GetY(), c.y) << c.attributes;
}

// Centred, half the drawn size is taken off: 100 - 20 = 80 and 50 - 10 = 40; at scale 2 the halves
// double, giving 60 and 30. Bottom centre takes off half the width but the full height, 50 - 20 =
// 30. An unknown type keeps the plain position. The texture offset is added, 100 + 3 = 103. Type 5
// ignores both the texture offset and the scene offset, though it does not ask to skip the latter.
INSTANTIATE_TEST_SUITE_P(
    Anchors, OriginTest,
    ::testing::Values(OriginCase{"top left", "skipowneroffset='1'", 100, 50},
                      OriginCase{"centre", "drawtype='1' skipowneroffset='1'", 80, 40},
                      OriginCase{"centre scaled", "drawtype='1' scale='2' skipowneroffset='1'", 60, 30},
                      OriginCase{"right bottom", "drawtype='2' scale='0.5' skipowneroffset='1'", 120, 40},
                      OriginCase{"bottom centre", "drawtype='4' skipowneroffset='1'", 80, 30},
                      OriginCase{"unknown type", "drawtype='3' skipowneroffset='1'", 100, 50},
                      OriginCase{"texture offset", "tcx='3' tcy='4' skipowneroffset='1'", 103, 54},
                      OriginCase{"scene offset", "", 1100, 2050},
                      OriginCase{"exact position", "drawtype='5' tcx='3'", 100, 50}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest does not allow spaces in parameter names.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

const char kTree[] = R"(<object id='root' x='10' y='10' w='5' h='5'>
    <object id='a' x='20' y='20' w='4' h='4' drawtype='1'>
        <object id='a1' x='30' y='30' w='2' h='2' tcx='1'/>
    </object>
    <object id='b' x='40' y='40' w='6' h='6' drawtype='4'/>
</object>)";

// Lists the tree level by level: root, a, b, a1 for kTree. The vector grows while it is walked, so
// the loop uses an index; iterators would not survive a reallocation.
std::vector<TObject*> Walk(TObject* root)
{
    std::vector<TObject*> all{root};
    for (size_t i = 0; i < all.size(); ++i)
        for (const auto& child : all[i]->GetChildren()) all.push_back(child.get());
    return all;
}

// MoveBy reaches all depths. Comparing each object with its own earlier position catches one that
// is skipped and one moved twice, which would be off by 14 instead of 7.
TEST(ObjectTree, MovingATreeShiftsEveryObjectOnce)
{
    auto root = LoadObjectXml(kTree);
    std::vector<std::pair<float, float>> before;
    for (TObject* object : Walk(root.get())) before.emplace_back(object->GetX(), object->GetY());
    root->MoveBy(7.0f, -3.0f);
    const auto all = Walk(root.get());
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_FLOAT_EQ(all[i]->GetX(), before[i].first + 7.0f) << all[i]->mName;
        EXPECT_FLOAT_EQ(all[i]->GetY(), before[i].second - 3.0f) << all[i]->mName;
    }
    // The integer origin has to follow the move as well: "a" is centred, so its draw origin goes
    // from 20 - 2 = 18 to 25.
    EXPECT_EQ(all[1]->GetOriginX(), static_cast<int32_t>(all[1]->GetX()));
}

// Moving the children to their draw origins plus the difference, as the written steps have it,
// would put the centred child "a" half its size up and left of where it belongs on every move.
TEST(ObjectTree, APositionWithChildrenMovesTheDirectChildrenByTheirOwnPositions)
{
    auto root = LoadObjectXml(kTree);
    for (int move = 1; move <= 3; ++move) {
        // SetPosition takes an absolute place, and the direct children shift by the difference to
        // the former one. After the second move the root is at x 24, "a" at 34 and "b" at 54.
        // Moving three times brings out an error that adds up.
        root->SetPosition(10.0f + 7.0f * move, 10.0f - 3.0f * move, true);
        TObject* a = root->FindChild("a");
        EXPECT_FLOAT_EQ(a->mX, 20.0f + 7.0f * move) << "move " << move;
        EXPECT_FLOAT_EQ(a->mY, 20.0f - 3.0f * move) << "move " << move;
        EXPECT_FLOAT_EQ(root->FindChild("b")->mX, 40.0f + 7.0f * move) << "move " << move;
        EXPECT_FLOAT_EQ(root->FindChild("a1")->mX, 30.0f) << "a child's own children stay, move " << move;
    }
}

// Child positions are absolute, not relative to the parent, so "a" keeps its 20 when only the root
// moves.
TEST(ObjectTree, APositionWithoutChildrenLeavesThemWhereTheyAre)
{
    auto root = LoadObjectXml(kTree);
    root->SetPosition(0.0f, 0.0f, false);
    EXPECT_FLOAT_EQ(root->GetChildren()[0]->mX, 20.0f);
}

// Lookups and removal work on the whole subtree, so the root can remove a1 although "a" holds it.
// Adding an object that is already below the root changes nothing; otherwise two parents would own
// it.
TEST(ObjectTree, ChildrenAreFoundAddedAndRemovedOnce)
{
    auto root = LoadObjectXml(kTree);
    TObject* a1 = root->FindChild("a1");
    ASSERT_TRUE(a1);
    EXPECT_EQ(root->FindParentOf(a1), root->FindChild("a"));
    EXPECT_TRUE(root->ContainsChild(a1));
    root->AddChild(a1);
    EXPECT_EQ(root->GetChildren().size(), 2u) << "already in the subtree";
    EXPECT_EQ(root->FindChild("a")->GetChildren().size(), 1u);
    EXPECT_TRUE(root->RemoveChild(a1));
    // RemoveChild gives up ownership without deleting, so the caller has to take the pointer over.
    // Holding it here also keeps a1 valid for the checks that follow.
    std::unique_ptr<TObject> removed(a1);
    EXPECT_FALSE(root->ContainsChild(a1));
    EXPECT_FALSE(root->RemoveChild(a1));
    EXPECT_EQ(root->FindChild("a1"), nullptr);
}

// An alpha above 1 is ignored, not clamped, while 0 is accepted. CenterOrigin moves the position
// to the middle of the scaled size, 10 + 40 * 2 / 2 = 50 and 20 + 20 * 2 / 2 = 40, and switches to
// the centred draw type, so the picture stays in place. The second call must not shift it again.
TEST(ObjectTree, AlphaAndOriginChangeOnlyWhenTheyMean)
{
    auto object = LoadObjectXml("<object x='10' y='20' w='40' h='20' a='0.5' scale='2'/>");
    object->SetAlpha(1.5f);
    EXPECT_FLOAT_EQ(object->mAlpha, 0.5f);
    object->SetAlpha(0.0f);
    EXPECT_FLOAT_EQ(object->mAlpha, 0.0f);
    object->CenterOrigin();
    object->CenterOrigin();
    EXPECT_FLOAT_EQ(object->mX, 50.0f);
    EXPECT_FLOAT_EQ(object->mY, 40.0f);
    EXPECT_EQ(object->GetDrawType(), 1);
}

// The texture offset is taken off the position, 10 - 3 = 7 and 20 - 4 = 16. The draw origin adds
// it back, so the object is still drawn at its place in the file. Each name in sounda is asked
// for, in order.
TEST(ObjectTree, AfterLoadTheTextureOffsetMovesThePositionAndActiveObjectsSound)
{
    TRecordingScene scene;
    auto object = LoadObjectXml("<object x='10' y='20' tcx='3' tcy='4' active='1' sounda='hum,buzz'/>", &scene);
    object->OnAfterLoad();
    EXPECT_FLOAT_EQ(object->mX, 7.0f);
    EXPECT_FLOAT_EQ(object->mY, 16.0f);
    EXPECT_EQ(scene.mSounds, (std::vector<std::string>{"hum", "buzz"}));
}

TEST(ObjectTree, GivenToolsAreMarkedReportedAndListedEachTime)
{
    // The list is global and gathers entries from every object, so it is emptied before and after
    // to keep the counts independent of other tests.
    gUsedToolEntries.clear();
    TRecordingListener listener;
    auto object = LoadObjectXml("<object tools='key;coin,false'><object toolsae='gem,true'/></object>");
    object->SetListener(&listener);
    // An index past the end or below zero is refused and leaves no trace; the two clicks counted
    // below come from the two valid calls.
    EXPECT_FALSE(object->MarkToolUsed(2, object->GetToolEntries()));
    EXPECT_FALSE(object->MarkToolUsed(-1, object->GetToolEntries()));
    EXPECT_TRUE(object->MarkToolUsed(0, object->GetToolEntries()));
    EXPECT_TRUE(object->MarkToolUsed(1, object->GetToolEntries()));
    EXPECT_EQ(listener.mUsedEntries, (std::vector<std::string>{"key"})) << "only plain entries are reported";
    EXPECT_EQ(listener.mClicked.size(), 2u);
    EXPECT_EQ(gUsedToolEntries.size(), 2u);
    EXPECT_TRUE(object->IsToolUsed("coin"));
    EXPECT_FALSE(object->IsToolUsed("gem"));
    // The child's "gem" counts too: IsToolUsed and AllToolsUsed look through the subtree and both
    // kinds of entry lists.
    EXPECT_FALSE(object->AllToolsUsed());
    TObject* child = object->GetChildren()[0].get();
    child->MarkToolUsed(0, child->GetToolEntriesAe());
    EXPECT_TRUE(object->IsToolUsed("gem"));
    EXPECT_TRUE(object->AllToolsUsed());
    EXPECT_EQ(gUsedToolEntries.size(), 3u);
    EXPECT_TRUE(object->MarkToolUsed(0, object->GetToolEntries()));
    EXPECT_EQ(gUsedToolEntries.size(), 4u) << "marked again, listed again";
    object.reset();
    // Only the size is read here, because the object that held the entries is gone.
    EXPECT_EQ(gUsedToolEntries.size(), 4u) << "the list outlives its entries: nothing reads it";
    gUsedToolEntries.clear();
}

// BindEffector searches the tree for an object whose effector attribute equals the effector's name
// and links the two both ways. Empty names must not match, or an unnamed effector would land on
// the root.
TEST(ObjectTree, AnEffectorIsBoundByItsName)
{
    auto root = LoadObjectXml("<object><object id='a'/><object id='b' effector='sway'/></object>");
    TEffector unnamed;
    EXPECT_FALSE(root->BindEffector(&unnamed)) << "an object that names none takes none";
    TEffector sway;
    sway.SetName("sway");
    EXPECT_TRUE(root->BindEffector(&sway));
    EXPECT_EQ(sway.GetTarget(), root->FindChild("b"));
    EXPECT_EQ(root->FindChild("b")->GetEffector(), &sway);
    // Such an object adds its position to the saved record.
    EXPECT_TRUE(root->FindChild("b")->SavesPosition());
}

// Each update lasts exactly one frame delay, so it advances one frame. Looping goes from frame 2
// back to 0, while noloop stays on 2.
TEST(ObjectTree, TheFrameAnimationLoopsOrStops)
{
    for (const char* mode : {"loop", "noloop"}) {
        auto object = LoadObjectXml(std::string("<object texrects='0.0.8.8' frames='3' texw='16' framedelay='0.5' "
                                                "animmode='") +
                                    mode + "'/>");
        object->LoadResources();
        std::vector<int32_t> frames;
        for (int i = 0; i < 4; ++i) {
            object->Update(0.5f);
            frames.push_back(object->GetFrame());
        }
        const bool loop = std::string(mode) == "loop";
        const std::vector<int32_t> wanted = loop ? std::vector<int32_t>{1, 2, 0, 1} : std::vector<int32_t>{1, 2, 2, 2};
        EXPECT_EQ(frames, wanted) << mode;
        // The image shows the current frame: frame 1 is the right half of the first row.
        ASSERT_TRUE(object->GetImage());
        // A sheet 16 wide holds two 8-wide frames per row. The loop ends on frame 1 at (8, 0);
        // noloop ends on frame 2, which wraps to the second row at (0, 8).
        EXPECT_FLOAT_EQ(object->GetImage()->mDrawState.mSrcX, loop ? 8.0f : 0.0f) << mode;
        EXPECT_FLOAT_EQ(object->GetImage()->mDrawState.mSrcY, loop ? 0.0f : 8.0f) << mode;
    }
}

// Start frame 9 does not exist on a sheet of two. An update with no time passed is enough to bring
// the object back to frame 0.
TEST(ObjectTree, AStartFrameBeyondTheSheetShowsNoFrameAndRecovers)
{
    auto object = LoadObjectXml("<object texrects='0.0.8.8' frames='2' texw='16' startframe='9' animmode='loop'/>");
    object->LoadResources();
    object->Update(0.0f);
    EXPECT_EQ(object->GetFrame(), 0);
}

// Registers the hint executer for each test and empties the global registry afterwards, so no
// executer reaches the next one.
class HintTextTest : public ::testing::Test {
protected:
    void SetUp() override { gExecuters["hint"] = std::make_unique<THintExecuter>(); }
    void TearDown() override { DestroyExecuters(); }
};

// The first text is given once and then left out of the turn: after h3 comes h2, not h1. With two
// texts the second repeats, and a single text repeats itself.
TEST_F(HintTextTest, OwnTextsTurnFromTheSecondOnAfterTheFirst)
{
    struct Case {
        const char* hints;
        std::vector<std::string> answers;
    } cases[] = {
        {"h1,h2,h3", {"h1", "h2", "h3", "h2", "h3", "h2"}},
        {"h1,h2", {"h1", "h2", "h2"}},
        {"h1", {"h1", "h1"}},
    };
    for (const Case& c : cases) {
        auto object = LoadObjectXml(std::string("<object hint='") + c.hints + "'/>");
        std::vector<std::string> answers;
        // Asking is not a plain read: every call moves the object on to its next text.
        for (size_t i = 0; i < c.answers.size(); ++i) answers.push_back(object->GetHintText(nullptr));
        EXPECT_EQ(answers, c.answers) << c.hints;
    }
}

// With an empty hand, being locked outranks the needed tool, and the needed tool outranks the
// plain hint. With a tool in the hand there is only a text after a refusal: the one written for
// that tool, or WrongTool1 when it has none.
TEST_F(HintTextTest, TheStateOfTheObjectChoosesTheText)
{
    TTool key;
    key.SetId("key");
    auto object = LoadObjectXml("<object hint='plain' hintlocked='shut' hinttool='use a key' tool='key'>"
                                "<wrongtoolhint tool='coin' hints='not money'/><object id='child'/></object>");
    EXPECT_EQ(object->GetHintText(nullptr), "use a key");
    object->Lock();
    EXPECT_EQ(object->GetHintText(nullptr), "shut");
    object->Unlock();
    EXPECT_EQ(object->GetHintText(&key), "") << "nothing while a tool is in the hand";
    TTool coin;
    coin.SetId("coin");
    object->SetToolRejected(true);
    EXPECT_EQ(object->GetHintText(&coin), "not money");
    // Set again because handing out a wrong-tool text clears the flag.
    object->SetToolRejected(true);
    EXPECT_EQ(object->GetHintText(&key), "WrongTool1");
    // By now the parent is unlocked and its refusal has been used up, so its answer is the
    // needed-tool text again.
    EXPECT_EQ(object->FindChild("child")->GetHintText(nullptr), "use a key") << "a child without texts asks its parent";
}

// Hits against the alpha of a fixture picture: a 4 x 1 strip whose columns have alpha 0, 64, 128
// and 255, drawn at (100, 50) ten times its size.
class AlphaHitTest : public GfxTest {
protected:
    void SetUp() override
    {
        GfxTest::SetUp();
        // Written before any object loads it. The alpha goes into the top byte over plain white,
        // so the columns differ in nothing but alpha.
        SavePng("textures/scene/strip.png", 4, 1, [](int x, int) {
            const uint32_t alpha[] = {0, 64, 128, 255};
            return alpha[x] << 24 | 0xFFFFFFu;
        });
    }
    std::unique_ptr<TRecordingObject> Strip(const std::string& attributes)
    {
        // At scale 10 the 4 x 1 picture covers x 100 to 139 and y 50 to 59, ten pixels for each
        // column.
        auto object =
            LoadObjectXml("<object name='scene/strip' udf='0' x='100' y='50' scale='10' " + attributes + "/>");
        object->LoadResources();
        return object;
    }
};

// The threshold is a percentage of 255 and a column that reaches it is hit. The default 25 gives
// 63.75, so 64 passes; 50 gives 127.5, so 64 misses and 128 passes; 100 leaves only 255. At 0 even
// the fully transparent column counts, and cob skips the alpha altogether.
TEST_F(AlphaHitTest, TheThresholdDecidesWhichColumnsAreHit)
{
    struct Case {
        const char* attributes;
        bool hits[4];  // column 0 to 3
    } cases[] = {
        {"", {false, true, true, true}},
        {"testalpha='50'", {false, false, true, true}},
        {"testalpha='100'", {false, false, false, true}},
        {"testalpha='0'", {true, true, true, true}},
        {"cob='1'", {true, true, true, true}},
    };
    for (const Case& c : cases) {
        auto object = Strip(c.attributes);
        EXPECT_FLOAT_EQ(object->mWidth, 4.0f) << "the size comes from the picture";
        // Tests the middle of each column, away from the borders where rounding could pick a
        // neighbour.
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(object->HitTest(100 + column * 10 + 5, 55), c.hits[column])
                << c.attributes << " column " << column;
        // The left edge belongs to the object; the right one at 100 + 40 and the bottom one at 50
        // + 10 do not, even with cob set.
        EXPECT_FALSE(object->HitTest(99, 55)) << c.attributes;
        EXPECT_FALSE(object->HitTest(140, 55)) << c.attributes;
        EXPECT_FALSE(object->HitTest(135, 60)) << c.attributes;
    }
}

// A zero on one axis is enough to miss, with cob as well: nothing is drawn, and a point cannot be
// mapped back to a texel through a zero scale. The sweep runs past both ends of the strip's usual
// width.
TEST_F(AlphaHitTest, AZeroScaleMissesEverywhere)
{
    for (const char* attributes : {"scalex='0'", "scaley='0'", "scalex='0' cob='1'"}) {
        auto object = Strip(attributes);
        for (int x = 95; x < 145; x += 5) EXPECT_FALSE(object->HitTest(x, 50)) << attributes << " at " << x;
    }
}

TEST_F(AlphaHitTest, ATurnedObjectAsksItsImage)
{
    auto object = Strip("angle='180' tcx='2' tcy='0' scale='1'");
    object->SyncImage();
    // Turned half a turn about texel (2, 0): the opaque column 3 now lies left of the centre.
    EXPECT_TRUE(object->HitTest(static_cast<int>(object->GetX()) - 1, static_cast<int>(object->GetY())));
}
}  // namespace
