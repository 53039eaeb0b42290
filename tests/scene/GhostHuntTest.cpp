// The ghost hunt's objects on clips and pictures made at test time: where a ghost or an infrared
// object flees to and how fast, what a press with the catcher catches, what shows through the lens
// (a ghost where the lens is clear, an infrared picture where it is opaque), the saved records, and
// the room that steps and shows them only under the catcher's lens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FrameTestSupport.h"
#include "SceneTestSupport.h"
#include "TestCaseName.h"
#include "VideoClipFixture.h"
#include "app/TPlatform.h"
#include "gfx/TGameCursors.h"
#include "gfx/TextureCache.h"
#include "scene/TRoom.h"
#include "scene/TScenesManager.h"
#include "scene/TTool.h"
#include "scene/TToolPanel.h"
#include "scene/ToolList.h"
#include "scene/objects/TGhostObject.h"
#include "scene/objects/TInfraredObject.h"

namespace {
class TFlagListener : public TRecordingListener {
public:
    bool RaiseFlag(const FlagEntry_t& flag, TObject* object) override
    {
        mFlags.push_back(flag.mName);
        return false;
    }
    std::vector<std::string> mFlags;
};

class TSpeedManager : public TScenesManager {
public:
    explicit TSpeedManager(float factor) : mFactor(factor) {}
    TGameSpace* FindScene(const std::string&) override { return nullptr; }
    TGameSpace* GetCurrentScene() override { return nullptr; }
    float GetSpeedFactor() const override { return mFactor; }
    float mFactor;
};

float FlightLength(const LineMover_t& mover)
{
    return std::hypot(mover.mEndX - mover.mStartX, mover.mEndY - mover.mStartY);
}
}  // namespace

class GhostHuntTest : public VideoTest {
protected:
    void SetUp() override
    {
        VideoTest::SetUp();
        TClock::SetVirtual(true, 0);
        // 16 x 16 shown: opaque in columns 0-7, clear in 8-15.
        SaveClip("textures/ghost.ogv", {.mWidth = 16, .mFrames = 20, .mMatte = true});
        SaveSolidPng("textures/ir.png", 20, 20, 0xFFFF0000);
        // The lens: opaque in its left half, clear in its right half.
        SavePng("textures/lens.png", 40, 40, [](int x, int) { return x < 20 ? 0xFF00FF00u : 0x0000FF00u; });
        mCatcher.SetId("catcher");
        mCatcher.SetOwned(true);
        mOther.SetId("net");
        mOther.SetOwned(true);
    }
    void TearDown() override
    {
        gScenesManager = nullptr;
        gScreenModes.clear();
        gScreenModeIndex = -1;
        VideoTest::TearDown();
    }
    std::unique_ptr<TGhostObject> Ghost(const std::string& attributes)
    {
        auto ghost = LoadTree<TGhostObject>(
            "<object type='ghost' name='ghost.ogv' withalpha='1' testalpha='1' tool='catcher' " + attributes + "/>",
            &mScene);
        ghost->SetListener(&mListener);
        ghost->LoadResources();
        return ghost;
    }
    std::unique_ptr<TInfraredObject> Infrared(const std::string& attributes, const std::string& place = "x='30' y='40'")
    {
        auto infrared = LoadTree<TInfraredObject>(
            "<object type='infrared' name='ir' tool='catcher' " + place + " " + attributes + "/>", &mScene);
        infrared->SetListener(&mListener);
        infrared->LoadResources();
        return infrared;
    }

    TRecordingScene mScene;
    TFlagListener mListener;
    TTool mCatcher;
    TTool mOther;
};

struct FleeCase {
    const char* name;
    int x, y, w, h;
    int screenW, screenH;  // 0: no screen mode, the virtual screen
    int lowX, highX, lowY, highY;
};

void PrintTo(const FleeCase& c, std::ostream* out)
{
    *out << c.name;
}

class GhostFleeTest : public GhostHuntTest, public ::testing::WithParamInterface<FleeCase> {};

TEST_P(GhostFleeTest, FleesWithinReachOfItsStartAndOnTheScreen)
{
    const FleeCase& c = GetParam();
    if (c.screenW > 0) {
        gScreenModes = {ScreenMode_t{c.screenW, c.screenH, 0, ""}};
        gScreenModeIndex = 0;
    }
    const std::string place = "x='" + std::to_string(c.x) + "' y='" + std::to_string(c.y) + "' w='" +
                              std::to_string(c.w) + "' h='" + std::to_string(c.h) + "'";
    auto ghost = Ghost(place);
    auto infrared = Infrared("", place);
    int minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
    for (int i = 0; i < 400; ++i)
        for (const Point_t p : {ghost->PickFleeTarget(), infrared->PickFleeTarget()}) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    // An empty range (high <= low) always gives its low end.
    EXPECT_GE(minX, c.lowX);
    EXPECT_LT(maxX, std::max(c.highX, c.lowX + 1));
    EXPECT_GE(minY, c.lowY);
    EXPECT_LT(maxY, std::max(c.highY, c.lowY + 1));
    // 800 draws spread over most of a range of a few hundred.
    if (c.highX > c.lowX) {
        EXPECT_GT(maxX - minX, (c.highX - c.lowX) * 3 / 4);
    }
    if (c.highY > c.lowY) {
        EXPECT_GT(maxY - minY, (c.highY - c.lowY) * 3 / 4);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, GhostFleeTest,
    ::testing::Values(FleeCase{"in the open", 100, 100, 50, 40, 0, 0, 0, 300, 0, 300},
                      FleeCase{"near the right edge", 1300, 100, 100, 40, 0, 0, 1100, 1266, 0, 300},
                      FleeCase{"near the bottom, twice its height clear", 100, 700, 50, 40, 0, 0, 0, 300, 500, 688},
                      FleeCase{"wider than the screen", 100, 100, 1400, 40, 0, 0, 0, 0, 0, 300},
                      FleeCase{"on a smaller screen mode", 700, 500, 50, 40, 800, 600, 500, 750, 300, 520}),
    [](const auto& info) { return CaseName(info.param.name); });

struct SpeedCase {
    const char* name;
    bool manager;
    float factor;
    float secondsPerUnit;
};

class GhostSpeedTest : public GhostHuntTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(GhostSpeedTest, AHoverWithTheCatcherStartsOneFlightAtTheScenesSpeed)
{
    const SpeedCase& c = GetParam();
    TSpeedManager manager(c.factor);
    if (c.manager) gScenesManager = &manager;
    auto ghost = Ghost("x='10' y='20'");
    bool hoverTaken = false;
    ASSERT_TRUE(ghost->OnMouseMove(PointerAt(12, 22, &mCatcher), &hoverTaken));
    EXPECT_TRUE(hoverTaken);
    const LineMover_t& mover = ghost->GetMover();
    ASSERT_TRUE(mover.mActive);
    EXPECT_FLOAT_EQ(mover.mStartX, 10.0f);
    EXPECT_FLOAT_EQ(mover.mStartY, 20.0f);
    EXPECT_NEAR(mover.mDuration, FlightLength(mover) * c.secondsPerUnit, 1e-4);
    const float endX = mover.mEndX, endY = mover.mEndY, duration = mover.mDuration;
    // Hovering on while it flies does not send it elsewhere.
    ghost->OnMouseMove(PointerAt(12, 22, &mCatcher), &hoverTaken);
    EXPECT_FLOAT_EQ(mover.mEndX, endX);
    RunFramesFor(*ghost, duration + 0.05);
    EXPECT_FALSE(mover.mActive);
    EXPECT_FLOAT_EQ(ghost->GetX(), endX);
    EXPECT_FLOAT_EQ(ghost->GetY(), endY);
}

INSTANTIATE_TEST_SUITE_P(Managers, GhostSpeedTest,
                         ::testing::Values(SpeedCase{"without a scenes manager", false, 0.0f, 0.002f},
                                           SpeedCase{"at twice the speed", true, 2.0f, 0.001f},
                                           SpeedCase{"a manager answering nonsense", true, 0.0f, 0.002f}),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST_F(GhostHuntTest, OnlyTheCatcherReachesAGhost)
{
    auto ghost = Ghost("x='10' y='20' findghost='ghost1'");
    bool hoverTaken = false;
    for (TTool* tool : {static_cast<TTool*>(nullptr), &mOther}) {
        EXPECT_FALSE(ghost->OnMouseMove(PointerAt(12, 22, tool), &hoverTaken));
        EXPECT_FALSE(ghost->OnMouseDown(PointerAt(12, 22, tool)));
    }
    EXPECT_FALSE(hoverTaken);
    EXPECT_FALSE(ghost->GetMover().mActive);
    EXPECT_FALSE(ghost->IsCaught());
    EXPECT_TRUE(mListener.mOver.empty());

    // A ghost that asks for no tool never reacts to the catcher.
    auto free = LoadTree<TGhostObject>("<object type='ghost' name='ghost.ogv' withalpha='1' testalpha='1'/>", &mScene);
    free->LoadResources();
    EXPECT_FALSE(free->OnMouseMove(PointerAt(2, 2, &mCatcher), &hoverTaken));
    EXPECT_FALSE(free->OnMouseDown(PointerAt(2, 2, &mCatcher)));

    ASSERT_TRUE(ghost->OnMouseDown(PointerAt(12, 22, &mCatcher)));
    EXPECT_TRUE(ghost->IsCaught());
    EXPECT_EQ(mListener.mFlags, std::vector<std::string>{"ghost1"});
    EXPECT_EQ(ghost->GetHoldToolAfterUse(), 1) << "the catcher stays in the hand";
    EXPECT_TRUE(ghost->GetSoundTool().empty()) << "and makes no drop sound";
}

TEST_F(GhostHuntTest, AGhostShowsOnlyWhereTheLensIsClear)
{
    auto ghost = Ghost("x='0' y='0'");
    ghost->ActivateNow();
    const TexturePtr lens = GetTexture("textures/lens");
    ASSERT_TRUE(lens);
    // The ghost's corner sits 16 texels into the lens: its columns 0-3 lie under the opaque half,
    // 4-7 under the clear half, and 8-15 are clear in the ghost's own matte.
    ghost->SetToolMask(16, 0, lens);
    ghost->SetUnderTool(true);
    RunFramesFor(*ghost, 0.15);
    ASSERT_TRUE(ghost->GetPlayer()->IsMaskHit());
    ClearScreen(0x000000);
    ghost->Draw(1.0f);
    EXPECT_EQ(ReadPixel(2, 5) & 0xFFFFFF, 0u) << "hidden by the opaque half";
    EXPECT_NE(ReadPixel(6, 5) & 0xFFFFFF, 0u) << "seen through the clear half";
    EXPECT_EQ(ReadPixel(12, 5) & 0xFFFFFF, 0u) << "clear in its matte";

    // Not under the lens: nothing, even with a frame that had shown.
    ghost->SetUnderTool(false);
    ClearScreen(0x000000);
    ghost->Draw(1.0f);
    EXPECT_EQ(ReadPixel(6, 5) & 0xFFFFFF, 0u);

    // The lens taken away leaves nothing to show until a frame is copied through a lens again.
    ghost->SetUnderTool(true);
    ghost->ClearToolMask();
    EXPECT_FALSE(ghost->GetPlayer()->IsMaskHit());
    ClearScreen(0x000000);
    ghost->Draw(1.0f);
    EXPECT_EQ(ReadPixel(6, 5) & 0xFFFFFF, 0u);

    // A lens whose opaque half covers the whole ghost lets nothing through.
    ghost->SetToolMask(0, 0, lens);
    RunFramesFor(*ghost, 0.15);
    EXPECT_FALSE(ghost->GetPlayer()->IsMaskHit());
}

TEST_F(GhostHuntTest, ACaughtGhostComesBackCaughtAndOpensNoClip)
{
    auto ghost = Ghost("x='10' y='20'");
    ASSERT_TRUE(ghost->OnMouseDown(PointerAt(12, 22, &mCatcher)));
    const std::vector<uint8_t> record = SaveRecord(*ghost);

    auto loaded =
        LoadTree<TGhostObject>("<object type='ghost' name='ghost.ogv' withalpha='1' tool='catcher'/>", &mScene);
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(loaded->LoadState(in));
    EXPECT_TRUE(loaded->IsCaught());
    loaded->LoadResources();
    EXPECT_EQ(loaded->GetPlayer(), nullptr);
    EXPECT_FALSE(loaded->GetFrameTexture());

    // Cut before the caught flag: refused, and the ghost is as it was.
    auto fresh = Ghost("x='9' y='20'");
    TBufferBin cut = RecordStream(record, record.size() - 1);
    EXPECT_FALSE(fresh->LoadState(cut));
    EXPECT_FALSE(fresh->IsCaught());
    EXPECT_FLOAT_EQ(fresh->mX, 9.0f);
    EXPECT_EQ(fresh->GetActivations(), 0);
}

struct ComposeCase {
    const char* name;
    float overlapX, overlapY, overlapW, overlapH;
    int32_t maskX, maskY;
    bool withMask;
    // Points of the screen (the object is at 30, 40, 20 x 20) and whether each shows red.
    std::vector<std::pair<Point_t, bool>> points;
};

void PrintTo(const ComposeCase& c, std::ostream* out)
{
    *out << c.name;
}

class InfraredComposeTest : public GhostHuntTest, public ::testing::WithParamInterface<ComposeCase> {};

TEST_P(InfraredComposeTest, ShowsWhereTheLensIsOpaqueInsideTheOverlap)
{
    const ComposeCase& c = GetParam();
    auto infrared = Infrared("");
    ASSERT_TRUE(infrared->GetPicture());
    if (c.withMask) infrared->SetToolMask(c.maskX, c.maskY, GetTexture("textures/lens"));
    infrared->SetOverlap(c.overlapX, c.overlapY, c.overlapW, c.overlapH);
    infrared->SetUnderTool(true);
    RunFrame(*infrared, kFrameMilliseconds);
    bool anyShown = false;
    ClearScreen(0x000000);
    infrared->Draw(1.0f);
    for (const auto& [point, red] : c.points) {
        EXPECT_EQ(Near(ReadPixel(point.x, point.y), 0xFFFF0000), red)
            << point.x << "," << point.y << " " << Hex(ReadPixel(point.x, point.y));
        anyShown = anyShown || red;
    }
    EXPECT_EQ(infrared->IsMaskHit(), anyShown);
}

// The lens is opaque in its columns 0-19.
INSTANTIATE_TEST_SUITE_P(
    Overlaps, InfraredComposeTest,
    ::testing::Values(
        ComposeCase{"the whole object, half under the opaque part",
                    30,
                    40,
                    20,
                    20,
                    10,
                    0,
                    true,
                    {{{32, 45}, true}, {{39, 59}, true}, {{41, 45}, false}, {{49, 45}, false}}},
        ComposeCase{"a corner of the object",
                    35,
                    45,
                    5,
                    5,
                    0,
                    0,
                    true,
                    {{{36, 46}, true}, {{32, 42}, false}, {{41, 46}, false}, {{36, 51}, false}}},
        ComposeCase{"the lens clear over all of it", 30, 40, 20, 20, 20, 0, true, {{{32, 45}, false}}},
        ComposeCase{"no lens picture", 30, 40, 20, 20, 0, 0, false, {{{32, 45}, false}}},
        ComposeCase{"an overlap reaching far past the picture",
                    -1e9f,
                    -1e9f,
                    4e9f,
                    4e9f,
                    0,
                    0,
                    true,
                    {{{30, 40}, true}, {{49, 59}, true}, {{29, 40}, false}, {{50, 60}, false}}},
        ComposeCase{"an overlap that is no number", NAN, 40, NAN, 20, 0, 0, true, {{{32, 45}, false}}},
        ComposeCase{"a lens corner far away", 30, 40, 20, 20, -2000000000, 2000000000, true, {{{32, 45}, false}}}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(GhostHuntTest, AnInfraredObjectIsNeverDrawnAsItStands)
{
    auto infrared = Infrared("");
    ClearScreen(0x000000);
    infrared->Draw(1.0f);
    EXPECT_EQ(ReadPixel(35, 45) & 0xFFFFFF, 0u);
    // Composed, then cleared from outside: nothing shows any more.
    infrared->SetToolMask(0, 0, GetTexture("textures/lens"));
    infrared->SetOverlap(30, 40, 20, 20);
    infrared->SetUnderTool(true);
    RunFrame(*infrared, kFrameMilliseconds);
    ASSERT_TRUE(infrared->IsMaskHit());
    infrared->PropagateD(1);
    EXPECT_FALSE(infrared->IsMaskHit());
    ClearScreen(0x000000);
    infrared->Draw(1.0f);
    EXPECT_EQ(ReadPixel(35, 45) & 0xFFFFFF, 0u);
}

struct InfraredFleeCase {
    const char* name;
    const char* attributes;
    bool flees;
    float secondsPerUnit;
    bool caught;
};

class InfraredFleeTest : public GhostHuntTest, public ::testing::WithParamInterface<InfraredFleeCase> {};

TEST_P(InfraredFleeTest, FleesAtItsOwnSpeedAndIsCaughtWhenItMayBe)
{
    const InfraredFleeCase& c = GetParam();
    auto infrared = Infrared(std::string("findinfrared='seen' ") + c.attributes);
    bool hoverTaken = false;
    EXPECT_TRUE(infrared->OnMouseMove(PointerAt(35, 45, &mCatcher), &hoverTaken)) << "the hover is reported";
    const LineMover_t& mover = infrared->GetMover();
    EXPECT_EQ(mover.mActive, c.flees);
    if (c.flees) {
        EXPECT_NEAR(mover.mDuration, FlightLength(mover) * c.secondsPerUnit, 1e-4);
    }
    const float x = infrared->GetX();
    RunFramesFor(*infrared, 0.5);
    if (!c.flees) {
        EXPECT_FLOAT_EQ(infrared->GetX(), x);
    }
    EXPECT_EQ(infrared->OnMouseDown(
                  PointerAt(static_cast<int>(infrared->GetX()) + 2, static_cast<int>(infrared->GetY()) + 2, &mCatcher)),
              c.caught);
    EXPECT_EQ(infrared->IsCaught(), c.caught);
    EXPECT_EQ(mListener.mFlags, c.caught ? std::vector<std::string>{"seen"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, InfraredFleeTest,
    ::testing::Values(InfraredFleeCase{"speed 0 never moves", "", false, 0.0f, true},
                      InfraredFleeCase{"speed 2 takes 0.001 s a unit", "speed='2'", true, 0.001f, true},
                      InfraredFleeCase{"a negative speed never moves", "speed='-3'", false, 0.0f, true},
                      InfraredFleeCase{"one that cannot be caught still flees", "speed='1' canbecatched='0'", true,
                                       0.002f, false}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(GhostHuntTest, ACaughtInfraredObjectComesBackCaughtAndComposesNothing)
{
    auto infrared = Infrared("");
    ASSERT_TRUE(infrared->OnMouseDown(PointerAt(35, 45, &mCatcher)));
    const std::vector<uint8_t> record = SaveRecord(*infrared);

    auto loaded =
        LoadTree<TInfraredObject>("<object type='infrared' name='ir' tool='catcher' x='30' y='40'/>", &mScene);
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(loaded->LoadState(in));
    EXPECT_TRUE(loaded->IsCaught());
    loaded->LoadResources();
    EXPECT_FALSE(loaded->GetPicture());
    EXPECT_TRUE(loaded->ChecksOnlyBounds());
    loaded->SetToolMask(0, 0, GetTexture("textures/lens"));
    loaded->SetOverlap(30, 40, 20, 20);
    loaded->SetUnderTool(true);
    RunFrame(*loaded, kFrameMilliseconds);
    EXPECT_FALSE(loaded->IsMaskHit());

    auto fresh = Infrared("");
    TBufferBin cut = RecordStream(record, record.size() - 1);
    EXPECT_FALSE(fresh->LoadState(cut));
    EXPECT_FALSE(fresh->IsCaught());
}

// A room file with a ghost at (100, 100) and an infrared object at (200, 100), a catcher whose lens is
// 40 x 40 and held by its middle, and the host's tool panel with the catcher in a slot.
class LensRoomTest : public GhostHuntTest {
protected:
    void SetUp() override
    {
        GhostHuntTest::SetUp();
        TiXmlDocument document;
        document.Parse("<tool id='catcher' type='ghostcatcher' shape='textures/lens'/>");
        mLensTool = CreateTool("ghostcatcher");
        mLensTool->Load(document.RootElement());
        mLensTool->SetOwned(true);
        mLensTool->LoadImages();
        WriteAssetFile("rooms/hunt.xml", "<room><Common name='hunt'/><Objects>"
                                         "<object type='ghost' id='ghost' name='ghost.ogv' withalpha='1' "
                                         "tool='catcher' x='100' y='100'/>"
                                         "<object type='infrared' id='ir' name='ir' tool='catcher' x='200' y='100'/>"
                                         "</Objects></room>");
        ASSERT_TRUE(mRoom.Load("rooms/hunt.xml"));
        mRoom.FinishLoad(0);
        mGhost = dynamic_cast<TGhostObject*>(mRoom.FindObject("ghost"));
        mInfrared = dynamic_cast<TInfraredObject*>(mRoom.FindObject("ir"));
        ASSERT_TRUE(mGhost && mInfrared);
        mGhost->ActivateNow();
        mPanel.SetTools({mLensTool.get()});
        mPanel.Layout(true);
        mSlot = mPanel.FindSlot(mLensTool.get());
        ASSERT_NE(mSlot, nullptr);
        mSlot->mActive = true;
        gToolPanel = &mPanel;
    }
    void TearDown() override
    {
        gToolPanel = nullptr;
        mLensTool.reset();
        GhostHuntTest::TearDown();
    }
    // Into the hand away from every object, then the pointer and the catcher's slot to (x, y).
    void Hold(TTool* tool, int x, int y) { Hold(tool, x, y, x, y); }
    void Hold(TTool* tool, int pointerX, int pointerY, int slotX, int slotY)
    {
        mRoom.OnMouseMove(PointerAt(5, 5, tool));
        TGameCursors::Instance()->SetMousePosition(pointerX, pointerY);
        mSlot->mPosition = Point_t(slotX, slotY);
    }
    void Step(int frames)
    {
        for (int i = 0; i < frames; ++i) mRoom.Update(static_cast<float>(kFrameMilliseconds / 1000.0));
    }
    uint32_t Drawn(int x, int y)
    {
        ClearScreen(0x000000);
        mRoom.DrawLayer0();
        return ReadPixel(x, y) & 0xFFFFFF;
    }

    TRoom mRoom;
    std::unique_ptr<TTool> mLensTool;
    TToolPanel mPanel{4};
    ToolSlot_t* mSlot = nullptr;
    TGhostObject* mGhost = nullptr;
    TInfraredObject* mInfrared = nullptr;
};

// The lens that steps a ghost lies at the panel's catcher slot, and the one that lights an infrared
// object at the slot of the tool in hand, which must be switched on; the ghost is drawn where the
// lens at the pointer lets it through. Without a panel there is no lens to step anything.
struct LensCase {
    const char* name;
    int tool;   // 0 none, 1 the catcher, 2 another tool
    int panel;  // 0 none, 1 with the slot switched on, 2 with the slot off
    int pointerX, pointerY, slotX, slotY;
    bool ghostStepped, ghostSeen, infraredSeen;
};

void PrintTo(const LensCase& c, std::ostream* out)
{
    *out << c.name;
}

class LensCaseTest : public LensRoomTest, public ::testing::WithParamInterface<LensCase> {};

TEST_P(LensCaseTest, OnlyWhatTheLensCoversIsSteppedAndShown)
{
    const LensCase& c = GetParam();
    if (c.panel == 0) gToolPanel = nullptr;
    mSlot->mActive = c.panel == 1;
    Hold(c.tool == 1 ? mLensTool.get() : c.tool == 2 ? &mOther : nullptr, c.pointerX, c.pointerY, c.slotX, c.slotY);
    const float clipTime = mGhost->GetClipTime();
    Step(10);
    EXPECT_EQ(mGhost->GetClipTime() > clipTime, c.ghostStepped);
    EXPECT_EQ(mGhost->IsUnderTool(), c.ghostStepped);
    EXPECT_EQ(Drawn(103, 105) != 0, c.ghostSeen) << Hex(Drawn(103, 105));
    EXPECT_EQ(Near(Drawn(205, 105), 0xFF0000), c.infraredSeen) << Hex(Drawn(205, 105));
}

// The lens is opaque in its left half: a ghost shows through its right half, an infrared object
// under its left half.
INSTANTIATE_TEST_SUITE_P(
    Lenses, LensCaseTest,
    ::testing::Values(
        LensCase{"no tool in hand", 0, 1, 100, 110, 100, 110, false, false, false},
        LensCase{"another tool over the ghost", 2, 1, 100, 110, 100, 110, false, false, false},
        LensCase{"the clear half over the ghost", 1, 1, 100, 110, 100, 110, true, true, false},
        LensCase{"the opaque half over the ghost", 1, 1, 115, 110, 115, 110, true, false, false},
        LensCase{"the lens between them", 1, 1, 160, 110, 160, 110, false, false, false},
        LensCase{"the opaque half over the infrared object", 1, 1, 220, 110, 220, 110, false, false, true},
        LensCase{"the clear half over the infrared object", 1, 1, 200, 110, 200, 110, false, false, false},
        LensCase{"no panel leaves the ghost under the pointer still", 1, 0, 100, 110, 100, 110, false, false, false},
        LensCase{"no panel leaves the infrared object dark", 1, 0, 220, 110, 220, 110, false, false, false},
        LensCase{"the slot over the ghost steps it unseen", 1, 1, 300, 190, 100, 110, true, false, false},
        LensCase{"the pointer over the ghost steps nothing", 1, 1, 100, 110, 300, 190, false, false, false},
        LensCase{"the slot over the infrared object lights it", 1, 1, 300, 190, 220, 110, false, false, true},
        LensCase{"a slot switched off lights nothing", 1, 2, 220, 110, 220, 110, false, false, false},
        LensCase{"a slot switched off still steps the ghost", 1, 2, 100, 110, 100, 110, true, true, false}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(LensRoomTest, AGhostTheLensLeavesStandsStillAndGoesOnWhenItComesBack)
{
    Hold(mLensTool.get(), 100, 110);
    Step(12);
    const float clipTime = mGhost->GetClipTime();
    ASSERT_GT(clipTime, 0.0f);
    Hold(mLensTool.get(), 300, 190);
    Step(30);
    EXPECT_FLOAT_EQ(mGhost->GetClipTime(), clipTime);
    EXPECT_EQ(Drawn(103, 105), 0u) << "hidden with the lens away";
    // Back under the lens it shows again with the next frame, a tenth of a second on.
    Hold(mLensTool.get(), 100, 110);
    Step(7);
    EXPECT_NEAR(mGhost->GetClipTime(), clipTime + 7 * kFrameMilliseconds / 1000.0, 1e-4) << "on from where it stood";
    EXPECT_NE(Drawn(103, 105), 0u);
}

TEST_F(LensRoomTest, ALensPartlyOverTheInfraredObjectLightsOnlyThatPart)
{
    // The lens's left edge at 190 and its top at 115: its opaque columns cover x 190-209, its rows
    // y 115-154, so the object shows at x 200-209 and y 115-119 only.
    Hold(mLensTool.get(), 210, 135);
    Step(2);
    EXPECT_TRUE(Near(Drawn(205, 117), 0xFF0000)) << Hex(Drawn(205, 117));
    EXPECT_EQ(Drawn(205, 110), 0u) << "above the lens";
    EXPECT_EQ(Drawn(215, 117), 0u) << "under the lens's clear half";
}
