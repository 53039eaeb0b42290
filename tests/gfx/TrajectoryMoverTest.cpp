/*
 * Drives TrajectoryMoverCadrImage2 and the parts it works with: particle trails, a clipping image
 * and lists of rotation effects. A test writes small pictures or data files, loads an object from
 * an XML snippet, advances it with Update in chosen steps of seconds, then reads its members or
 * the pixels on the screen. The snippet settles both the path (timed segments, a named trajectory
 * or none) and the animation that is carried along it. Named trajectories come from a store shared
 * through GetTrajectoryStore, so a test that follows one fills that store first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MotionTest.h"
#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "gfx/RotationEffectList.h"
#include "gfx/TClippingImage.h"
#include "gfx/TParticleVectors.h"
#include "gfx/Trajectory.h"
#include "gfx/TrajectoryMoverCadrImage2.h"

namespace {
constexpr float kPi = 3.1415927f;

// Adds the two asset writers the mover tests share. Each writes its file first, since the code
// under test reads it back by name.
class MoverTest : public MotionTest {
protected:
    // A straight trajectory "line" from (0, 0) to (100, 0) in the global store.
    void LoadLine()
    {
        WriteAssetFile("trajectories.dat",
                       TrajectoryBytes().Int(1).Int(2).Name("line").Point(0, 0, 100).Point(100, 0, 0).bytes);
        ASSERT_TRUE(GetTrajectoryStore()->Load("trajectories.dat"));
    }
    // An emitter of one opaque 8 x 8 square of the colour at its origin.
    std::string Emitter(const std::string& name, const char* r, const char* g, const char* b)
    {
        // Emission is 10 a second and a particle lives 50 s, so in these short tests the live
        // count only grows. Zero spread and speed keep the particles stacked in one place, and
        // equal start and end colours keep a sampled pixel the same at any age.
        WriteAssetFile(name,
                       std::string("[Default]\nImageFile=fx/square\nnEmission=10\nSrcAreaType=1\nfSpread=0\n"
                                   "fSpeedMin=0\nfSpeedMax=0\nfSizeVar=0\nfColorVar=0\nfAlphaVar=0\n"
                                   "fParticleLifeMin=50\nfParticleLifeMax=50\ncolColorStartA=1\ncolColorEndA=1\n") +
                           "colColorStartR=" + r + "\ncolColorEndR=" + r + "\ncolColorStartG=" + g +
                           "\ncolColorEndG=" + g + "\ncolColorStartB=" + b + "\ncolColorEndB=" + b + "\n");
        return name;
    }
};

// Useful only for a mover with item children: a mover with a sheet keeps its position in
// mFrameAnim.mImage instead.
float KeyX(TrajectoryMoverCadrImage2& mover)
{
    return mover.mKeyAnim.mX;
}
}  // namespace

// Item children win over the sheet attributes: the first mover has both and builds no frames. The
// second has no items, so its four frames are cut from the sheet. Angles are written in degrees
// and kept in radians, so 90 becomes pi / 2. With active="0" the animation waits until Restart,
// which sets it looping with a count of -1.
TEST_F(MoverTest, ItemChildrenChooseTheKeyframeAnimation)
{
    TrajectoryMoverCadrImage2 keyed;
    keyed.Load(Xml(R"(<m trtype="2" frames="4" cadrw="8" cadrh="8"><item name="a"/><item name="b"/></m>)"));
    EXPECT_FALSE(keyed.mUseFrameAnim);
    EXPECT_EQ(keyed.mKeyAnim.mKeyCount, 2);
    EXPECT_TRUE(keyed.mFrameAnim.mFrames.empty()) << "the sheet keys are ignored";
    EXPECT_TRUE(keyed.mKeyAnim.mPlaying) << "active by default";

    TrajectoryMoverCadrImage2 sheet;
    sheet.Load(Xml(R"(<m trtype="2" id="12" offx="3" offy="4" scale="2" addangle="90" filename="s" frames="4"
                        cadrw="8" cadrh="8" tw="32" active="0"/>)"));
    EXPECT_TRUE(sheet.mUseFrameAnim);
    EXPECT_EQ(sheet.mFrameAnim.mFrames.size(), 4u);
    EXPECT_EQ(sheet.mId, 12);
    EXPECT_EQ(sheet.mPathOffsetX, 3);
    EXPECT_EQ(sheet.mPathOffsetY, 4);
    EXPECT_FLOAT_EQ(sheet.mScale, 2.0f);
    EXPECT_NEAR(sheet.mAddAngle, kPi / 2, 1e-6f);
    EXPECT_FALSE(sheet.mFrameAnim.mPlaying);
    sheet.Restart();
    EXPECT_TRUE(sheet.mFrameAnim.mPlaying);
    EXPECT_EQ(sheet.mFrameAnim.mLoops, -1);
}

// A scene names its animation pictures inside its own folder.
TEST_F(MoverTest, PicturesAreNamedInsideTheGivenFolder)
{
    SaveSolidPng("rooms/hall/a.png", 6, 3, 0xFFFF0000);
    SaveSolidPng("rooms/hall/s.png", 16, 8, 0xFF0000FF);
    TrajectoryMoverCadrImage2 keyed;
    // The folder is put in front of a name only when there is a name. Otherwise the second item
    // would ask for "rooms/hall/" as its picture.
    keyed.Load(Xml(R"(<m trtype="2"><item name="a"/><item name=""/></m>)"), "rooms/hall/");
    ASSERT_EQ(keyed.mKeyAnim.mItems.size(), 2u);
    EXPECT_EQ(keyed.mKeyAnim.mItems[0]->mName, "rooms/hall/a");
    // The width of 6 belongs to a.png alone, so it shows the picture was really read and not just
    // named.
    EXPECT_EQ(keyed.mKeyAnim.mItems[0]->mImage.GetWidth(), 6) << "loaded from the folder";
    EXPECT_TRUE(keyed.mKeyAnim.mItems[1]->mName.empty()) << "no picture named: not the folder itself";

    TrajectoryMoverCadrImage2 sheet;
    sheet.Load(Xml(R"(<m trtype="2" filename="s" frames="2" cadrw="8" cadrh="8" tw="16"/>)"), "rooms/hall/");
    EXPECT_EQ(sheet.mFrameAnim.mFileName, "rooms/hall/s");
    EXPECT_TRUE(sheet.mFrameAnim.mImage.GetTexture());

    TrajectoryMoverCadrImage2 plain;
    plain.Load(Xml(R"(<m trtype="2"><item name="rooms/hall/a"/></m>)"));
    EXPECT_EQ(plain.mKeyAnim.mItems[0]->mName, "rooms/hall/a") << "without a folder the name stands as written";
}

// One row of points and times as written in the XML, with the duration expected of each segment;
// the length of durations is also the expected number of segments.
struct SegmentCase {
    const char* name;
    const char* points;
    const char* times;
    std::vector<float> durations;
};

// MoverTest is already a test fixture, so the parameter comes in through WithParamInterface, not
// TestWithParam, which would bring in a second Test base.
class SegmentTest : public MoverTest, public ::testing::WithParamInterface<SegmentCase> {};

// Points are taken two by two, not chained: four points give 0 to 10 and 20 to 30, with no segment
// from 10 to 20. A last point without a partner is dropped, and so is a time without a segment.
// Times and pauses go by index and default to 0, so the single delayafter value reaches only
// segment 0.
TEST_P(SegmentTest, PointsPairUpIntoTimedSegments)
{
    const SegmentCase& c = GetParam();
    TrajectoryMoverCadrImage2 mover;
    mover.Load(Xml(std::string("<m trtype=\"1\" points=\"") + c.points + "\" movetime=\"" + c.times +
                   "\" delayafter=\"0.5\"><item name=\"a\"/></m>"));
    ASSERT_EQ(mover.mLine.mWaypoints.size(), c.durations.size());
    for (size_t i = 0; i < c.durations.size(); ++i) {
        EXPECT_FLOAT_EQ(mover.mLine.mWaypoints[i].mDuration, c.durations[i]) << "segment " << i;
        EXPECT_FLOAT_EQ(mover.mLine.mWaypoints[i].mPause, i == 0 ? 0.5f : 0.0f);
    }
    if (!c.durations.empty()) {
        EXPECT_FLOAT_EQ(mover.mLine.mWaypoints[0].mEndX, 10.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, SegmentTest,
                         ::testing::Values(SegmentCase{"three_points_one_segment", "0,0;10,0;20,0", "1;2", {1}},
                                           SegmentCase{"four_points_two", "0,0;10,0;20,0;30,0", "1;2", {1, 2}},
                                           SegmentCase{"missing_time_is_zero", "0,0;10,0;20,0;30,0", "1", {1, 0}},
                                           SegmentCase{"one_point_none", "0,0", "1", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// With trtype="2" there is no path to wait for, so every Update reports the end, while the sprite
// is still placed at the offset.
TEST_F(MoverTest, NoPathStaysAtTheOffsetAndIsAlwaysFinished)
{
    TrajectoryMoverCadrImage2 mover;
    mover.Load(Xml(R"(<m trtype="2" offx="40" offy="60"><item name="a"/></m>)"));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(mover.Update(0.5f));
    EXPECT_FLOAT_EQ(mover.mKeyAnim.mX, 40.0f);
    EXPECT_FLOAT_EQ(mover.mKeyAnim.mY, 60.0f);
    EXPECT_TRUE(mover.mKeyAnim.mItems[0]->mCentered);
}

TEST_F(MoverTest, SegmentRunStartsAgainTwoSecondsAfterItEnds)
{
    TrajectoryMoverCadrImage2 mover;
    mover.Load(Xml(R"(<m trtype="1" points="0,0;100,0" movetime="1" startagaintime="2"><item name="a"/></m>)"));
    for (int cycle = 0; cycle < 3; ++cycle) {
        EXPECT_FALSE(mover.Update(0.5f));
        EXPECT_FLOAT_EQ(KeyX(mover), 50.0f) << "cycle " << cycle;
        EXPECT_TRUE(mover.Update(0.5f)) << "the path ends";
        EXPECT_FLOAT_EQ(KeyX(mover), 100.0f);
        for (int i = 0; i < 3; ++i) {
            mover.Update(0.5f);
            EXPECT_FLOAT_EQ(KeyX(mover), 100.0f) << "still pausing after " << 0.5 * (i + 1) << " s";
        }
        mover.Update(0.5f);  // 2 s after the end: the run starts again
        EXPECT_FALSE(mover.mStartAgain.mRunning);
    }
}

// Here movetime acts as a speed: one second at 50 carries the sprite 50 units, and the offset of
// 10 makes it 60.
TEST_F(MoverTest, TrajectoryRunTurnsWithThePathAndStartsAgain)
{
    LoadLine();
    TrajectoryMoverCadrImage2 mover;
    mover.Load(Xml(R"(<m tr="line" movetime="50" addangle="90" offx="10" startagaintime="1"><item name="a"/></m>)"));
    EXPECT_FALSE(mover.Update(1.0f));
    EXPECT_NEAR(KeyX(mover), 60.0f, 1e-3f);
    // The heading of this rightward path counts as 270 degrees, so the result is 90 - 270 = -180
    // degrees.
    EXPECT_NEAR(mover.mKeyAnim.GetAngle(), kPi / 2 - 3 * kPi / 2, 1e-4f) << "the added angle less the heading";
    EXPECT_FALSE(mover.Update(1.0f));
    // The two whole seconds before were still reported as unfinished; it is the following step
    // that tells the end and starts the pause.
    EXPECT_TRUE(mover.Update(0.5f));
    EXPECT_TRUE(mover.mStartAgain.mRunning);
    EXPECT_TRUE(mover.Update(0.5f)) << "the mover keeps telling its end; the pause is not started twice";
    // This completes the 1 s pause, 0.5 + 0.5. Had the repeated end report started the pause
    // afresh, it would still be running here.
    mover.Update(0.5f);
    EXPECT_FALSE(mover.mStartAgain.mRunning);
    EXPECT_FALSE(mover.Update(1.0f));
    EXPECT_NEAR(KeyX(mover), 60.0f, 1e-3f) << "the second run";

    TrajectoryMoverCadrImage2 steady;
    steady.Load(Xml(R"(<m tr="line" movetime="50" addangle="90" enablerotate="0"><item name="a"/></m>)"));
    steady.Update(1.0f);
    // With enablerotate="0" the heading is left out and only the added angle remains.
    EXPECT_NEAR(steady.mKeyAnim.GetAngle(), kPi / 2, 1e-6f);
}

// The store is loaded, so only the name is unknown. Such a mover never reports an end, unlike one
// with no path, and ten updates must leave a single log line.
TEST_F(MoverTest, MissingTrajectoryIsLoggedOnceAndTheSpriteStaysPut)
{
    LoadLine();
    TrajectoryMoverCadrImage2 mover;
    mover.Load(Xml(R"(<m tr="nowhere" movetime="50" offx="7" offy="8"><item name="a"/></m>)"));
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(mover.Update(1.0f));
    EXPECT_FLOAT_EQ(KeyX(mover), 7.0f);
    EXPECT_FLOAT_EQ(mover.mKeyAnim.mY, 8.0f);
    EXPECT_EQ(LogLinesWith("nowhere"), 1);
}

TEST_F(MoverTest, SheetAnimationFollowsTheTruncatedPathPosition)
{
    SavePng("spr/sheet.png", 8, 4, [](int x, int) { return x < 4 ? 0xFFFF0000u : 0xFF00FF00u; });
    TrajectoryMoverCadrImage2 mover;
    mover.Load(Xml(R"(<m trtype="1" points="0,0;100,0" movetime="2" offx="10" offy="50" filename="spr/sheet"
                        frames="2" cadrw="4" cadrh="4" speed="10"/>)"));
    // The path covers 100 units in 2 s, so 0.51 s gives 25.5, plus the offset of 10. Truncated to
    // 35, a centred 4-pixel frame spans x 33 to 36: pixel 34 is inside and 37 just outside.
    mover.Update(0.51f);  // x = 35.5 along the path
    EXPECT_FLOAT_EQ(mover.mFrameAnim.mImage.GetX(), 35.0f);
    mover.Draw(1.0f);
    EXPECT_TRUE(Near(ReadPixel(34, 49), 0xFF0000)) << "the frame is centred on the point";
    EXPECT_TRUE(Near(ReadPixel(37, 49), 0x000000));
    mover.FreeTextures();
    // The sprite drawn before would otherwise still be on the screen and hide that a mover without
    // its textures draws nothing.
    ClearScreen(0);
    mover.Draw(1.0f);
    EXPECT_TRUE(Near(ReadPixel(34, 49), 0x000000));
    // The textures come back without another Load, and the sprite keeps its place on the path.
    mover.LoadTextures();
    mover.Draw(1.0f);
    EXPECT_TRUE(Near(ReadPixel(34, 49), 0xFF0000));
}

struct LayerCase {
    const char* name;
    int z;
    uint32_t pixel;  // the blue sprite, or the green trail over it
};

class TrailLayerTest : public MoverTest, public ::testing::WithParamInterface<LayerCase> {};

// The offsets of -4 lay the trail square over the centred sprite, so both cover (100, 100) and the
// colour there tells which was drawn last. A trail behind the opaque sprite and one that is not
// drawn both leave blue.
TEST_P(TrailLayerTest, TrailsDrawBehindOrInFrontByTheirLayer)
{
    SaveSolidPng("fx/square.png", 8, 8, 0xFFFFFFFF);
    SaveSolidPng("spr/blue.png", 8, 8, 0xFF0000FF);
    Emitter("fx/green.ini", "0", "1", "0");
    TrajectoryMoverCadrImage2 mover;
    mover.Load(Xml("<m trtype=\"2\" offx=\"100\" offy=\"100\"><item name=\"spr/blue\"/>"
                   "<object particle=\"fx/green.ini\" x=\"-4\" y=\"-4\" z=\"" +
                   std::to_string(GetParam().z) + "\" active=\"1\"/></m>"));
    ASSERT_EQ(mover.mParticles.mItems.size(), 1u);
    mover.Update(0.5f);
    // Half a second at 10 a second makes 5 particles. Checking this first means a blue pixel
    // cannot come from a trail that had nothing to draw.
    ASSERT_EQ(mover.mParticles.mItems[0]->mSystem->GetLiveCount(), 5);
    mover.Draw(1.0f);
    EXPECT_TRUE(Near(ReadPixel(100, 100), GetParam().pixel)) << Hex(ReadPixel(100, 100));
}

INSTANTIATE_TEST_SUITE_P(Layers, TrailLayerTest,
                         ::testing::Values(LayerCase{"behind", -1, 0x0000FF}, LayerCase{"in_front", 0, 0x00FF00},
                                           LayerCase{"never_drawn", 1, 0x0000FF}),
                         [](const auto& info) { return std::string(info.param.name); });

// The list reports its end only when all its items have stopped. The second item is stopped from
// the start, so the first alone holds the result at false until its flag is set by hand.
TEST_F(MoverTest, ParticleItemsReadTheirKeysAndFinishWhenTheirSystemStops)
{
    SaveSolidPng("fx/square.png", 8, 8, 0xFFFFFFFF);
    Emitter("fx/red.ini", "1", "0", "0");
    TParticleVectors trails;
    trails.Load(Xml(R"(<m><object particle="fx/red.ini" x="3" y="4" z="-1" active="1"/>
                          <object particle="fx/missing.ini"/></m>)"));
    ASSERT_EQ(trails.mItems.size(), 2u);
    TParticleItem& running = *trails.mItems[0];
    EXPECT_EQ(running.mItemX, 3);
    EXPECT_EQ(running.mLayer, -1);
    EXPECT_FALSE(running.mSystem->mStopped);
    EXPECT_EQ(running.mSystem->mAge, -1.0f);
    EXPECT_TRUE(trails.mItems[1]->mSystem->mStopped) << "not active: a default system that waits";
    EXPECT_EQ(trails.mItems[1]->mSystem->nEmission, 50);
    EXPECT_FALSE(trails.Update(0.1f));
    running.mSystem->mStopped = true;
    EXPECT_TRUE(trails.Update(0.1f)) << "every item has stopped emitting";
    const int live = running.mSystem->GetLiveCount();
    EXPECT_TRUE(trails.Update(0.0f));
    EXPECT_EQ(running.mSystem->GetLiveCount(), live) << "a zero step does not age the system";

    trails.SetPosition(50, 60, true);
    trails.Draw(1.0f);
    // The item sits at (50 + 3, 60 + 4) = (53, 64), so this pixel is just inside its square.
    EXPECT_TRUE(Near(ReadPixel(54, 65), 0xFF0000)) << "drawn at the item's offset plus the position";
    // An item that was never loaded must accept every call; it reports that it is not finished.
    TParticleItem empty;
    EXPECT_FALSE(empty.Update(0.1f));
    empty.Restart();
    empty.Draw(1.0f);
}

// The picture covers 10 to 49 both ways and the clip 20 to 29, in screen coordinates. The points
// at 15 and 35 lie on the picture but outside the clip, so only clipping can leave them black.
TEST_F(MoverTest, ClippingImageDrawsOnlyInsideItsRectangle)
{
    SaveSolidPng("img/white.png", 40, 40, 0xFFFFFFFF);
    TClippingImage image;
    image.SetTexture("img/white");
    image.SetPosition(10, 10, false);
    image.DrawClipped();
    EXPECT_TRUE(Near(ReadPixel(45, 45), 0xFFFFFF)) << "no clip values: unclipped";
    ClearScreen(0);
    image.mClipX = 20;
    image.mClipY = 20;
    image.mClipW = 10;
    image.mClipH = 10;
    image.DrawClipped();
    EXPECT_TRUE(Near(ReadPixel(25, 25), 0xFFFFFF));
    EXPECT_TRUE(Near(ReadPixel(15, 15), 0x000000));
    EXPECT_TRUE(Near(ReadPixel(35, 25), 0x000000));
    image.Draw(1.0f);
    EXPECT_TRUE(Near(ReadPixel(15, 15), 0xFFFFFF)) << "the clip is removed afterwards";

    // A clip in force before, a scene's say, is put back afterwards, not switched off.
    ClearScreen(0);
    const SDL_Rect outer{0, 0, 30, 30};
    SDL_RenderSetClipRect(gRenderer->renderer, &outer);
    image.DrawClipped();
    // This plain draw is what shows whether the outer clip came back: it may paint (15, 15), but
    // would also reach (45, 45) if DrawClipped had left clipping off.
    image.Draw(1.0f);
    SDL_RenderSetClipRect(gRenderer->renderer, nullptr);
    EXPECT_TRUE(Near(ReadPixel(15, 15), 0xFFFFFF)) << "inside the outer clip";
    EXPECT_TRUE(Near(ReadPixel(45, 45), 0x000000)) << "the outer clip still held for the next picture";
}

// ---- Rotation effect lists.

namespace {
// An effect that finishes after a set number of updates and counts its destruction in a counter
// owned by the test, which must outlive the list. Given a list, it also adds one child to it
// during its first update.
class Spin : public TRotationEffect {
public:
    Spin(const std::string& name, int steps, int* deaths, RotationEffectList_t* list = nullptr)
        : mSteps(steps), mDeaths(deaths), mList(list)
    {
        mName = name;
    }
    ~Spin() override { ++*mDeaths; }
    void Update(float dt) override
    {
        ++mUpdates;
        if (--mSteps <= 0) mFinished = true;
        if (mList) {
            // Growing the vector in the middle of its own update may move its storage. This object
            // stays put, as the list holds only a pointer to it, so clearing mList afterwards is
            // valid; that also limits it to one child.
            mList->push_back(std::make_unique<Spin>("child", 1, mDeaths));
            mList = nullptr;
        }
    }
    int mSteps;
    int* mDeaths;
    RotationEffectList_t* mList;
    int mUpdates = 0;
};
}  // namespace

// Find returns the first of two equal names and minds the case. The two doors stand side by side
// because a loop that erases one and then steps on would skip the other.
TEST_F(MoverTest, RotationListFindsByExactNameAndDropsFinishedEffects)
{
    int deaths = 0;
    RotationEffectList_t list;
    list.push_back(std::make_unique<Spin>("door", 1, &deaths));
    list.push_back(std::make_unique<Spin>("door", 1, &deaths));
    list.push_back(std::make_unique<Spin>("wheel", 3, &deaths, &list));
    EXPECT_EQ(RotationEffectList::Find(list, "door"), list[0].get());
    EXPECT_EQ(RotationEffectList::Find(list, "Door"), nullptr);
    RotationEffectList::Update(list, 0.1f);
    EXPECT_EQ(deaths, 2) << "two finished neighbours both go";
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->mName, "wheel");
    EXPECT_EQ(static_cast<Spin*>(list[1].get())->mUpdates, 0) << "an effect added during the update waits";
    // The child finishes in its first update and is the third death. The wheel has one of its
    // three steps left, so Clear destroys it unfinished, which makes four.
    RotationEffectList::Update(list, 0.1f);
    EXPECT_EQ(list.size(), 1u);
    RotationEffectList::Clear(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(deaths, 4);
}
