/*
 * Checks particle systems from settings file to pixels. A test writes an ini file, builds a system
 * from it, starts it by hand and then calls Update to emit, MoveParticles to move and Render to
 * draw, so each stage can be checked alone. All systems read one random table through one index,
 * and take texture rectangles in turn through one counter. The base fixture sets both to 0 before
 * a test, which is why exact table values and rectangle numbers can be expected. Free particles,
 * which belong to no system, are tested near the end.
 */
#include "gfx/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "MotionTest.h"
#include "app/IniFile.h"
#include "gfx/Particle.h"
#include "gfx/TextureCache.h"

namespace {
constexpr float kPi = 3.1415927f;

class ParticleTest : public MotionTest {
protected:
    // A "Default" section of these keys over quiet defaults: a 4 x 4 white image, one point of
    // emission without jitter, no spread, no speed, opaque red, long lives.
    std::string WriteIni(const std::string& name, const std::map<std::string, std::string>& keys)
    {
        // The settings are chosen so that a test sees only what it changes: with all variation at
        // 0 a particle's look is exact, and a life of 50 seconds outlasts the few seconds that
        // most tests run.
        std::map<std::string, std::string> all = {
            {"ImageFile", "fx/dot"}, {"SrcAreaType", "1"},  {"SrcAreaSizeX", "0"},      {"SrcAreaSizeY", "0"},
            {"fSpread", "0"},        {"fDirection", "0"},   {"fSpeedMin", "0"},         {"fSpeedMax", "0"},
            {"colColorStartR", "1"}, {"colColorEndR", "1"}, {"colColorStartA", "1"},    {"colColorEndA", "1"},
            {"fColorVar", "0"},      {"fAlphaVar", "0"},    {"fParticleLifeMin", "50"}, {"fParticleLifeMax", "50"},
            {"fSizeVar", "0"},       {"iDrawMode", "0"},
        };
        // Assignment replaces a default or adds a new key, so no key is written twice.
        for (const auto& [key, value] : keys) all[key] = value;
        std::string text = "[Default]\n";
        for (const auto& [key, value] : all) text += key + "=" + value + "\n";
        WriteAssetFile(name, text);
        return name;
    }
    void SetUp() override
    {
        // The base set-up comes first: it prepares the drawing fixture and resets the counters
        // before the image is saved.
        MotionTest::SetUp();
        SaveSolidPng("fx/dot.png", 4, 4, 0xFFFFFFFF);
    }
    // Puts a system into its running state by hand, since a newly built one is stopped and would
    // emit nothing.
    static void Start(ParticleSystem& system, float x, float y)
    {
        system.mStopped = false;
        // An age of -1 marks an endless system and has to go with a lifetime of -1; a finite
        // system counts up from 0.
        system.mAge = system.fLifetime == -1.0f ? -1.0f : 0.0f;
        // The previous position is set as well, because new particles are spread between it and
        // the current one. A stale value would smear the first particles along a path the emitter
        // never took.
        system.mX = system.mPrevX = x;
        system.mY = system.mPrevY = y;
    }
};

// Counts the stop notices, so that a test can tell one notice from a notice repeated on every
// later step.
class StopCounter : public ParticleSystemListener {
public:
    void OnParticleSystemStopped(ParticleSystem* system) override { ++calls; }
    int calls = 0;
};
}  // namespace

// ---- The shared random table.

TEST_F(ParticleTest, RandomTableHoldsTheClassicGeneratorFromSeedOne)
{
    // The size matches the range of a 16-bit index, 0 to 65535. Other tests work out lives and
    // positions from the first values, 41 and 18467, so a changed table breaks them too.
    ASSERT_EQ(gParticleRandom.size(), 65536u);
    const int32_t first[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(gParticleRandom[static_cast<size_t>(i)], first[i]) << "value " << i;
    // ASSERT ends the test at the first bad value instead of reporting up to 65536 of them. The
    // upper limit, 32767, is also the divisor that turns a table value into a fraction from 0 to
    // 1.
    for (int32_t value : gParticleRandom) ASSERT_TRUE(value >= 0 && value <= 32767);
}

TEST_F(ParticleTest, RandomIndexWrapsToTheStartAfter65536Reads)
{
    // Starts at the last entry, so a single read has to return it and bring the index back to 0.
    // The full round further down shows the same from the beginning.
    gParticleRandomIndex = 65535;
    EXPECT_EQ(NextParticleRandom(), gParticleRandom[65535]);
    EXPECT_EQ(gParticleRandomIndex, 0);
    EXPECT_EQ(NextParticleRandom(), 41);
    gParticleRandomIndex = 0;
    for (int i = 0; i < 65536; ++i) NextParticleRandom();
    EXPECT_EQ(gParticleRandomIndex, 0);
    EXPECT_EQ(NextParticleRandom(), 41);
}

// ---- Emission.

TEST_F(ParticleTest, EmissionCarriesTheFractionToTheNextStep)
{
    ParticleSystem system(WriteIni("fx/p.ini", {{"nEmission", "50"}}));
    Start(system, 0, 0);
    // 50 per second over 0.016 seconds is 0.8 of a particle, so none is emitted yet. The second
    // step makes it 1.6: one particle comes out and 0.6 is carried on. Without the carry, short
    // frames would never emit at this rate.
    system.Update(0.016f);
    EXPECT_EQ(system.GetLiveCount(), 0);
    EXPECT_NEAR(system.mEmitRemainder, 0.8f, 1e-5f);
    system.Update(0.016f);
    EXPECT_EQ(system.GetLiveCount(), 1);
    EXPECT_NEAR(system.mEmitRemainder, 0.6f, 1e-5f);
}

TEST_F(ParticleTest, PoolHoldsAtMost500AndTheRemainderStillRuns)
{
    ParticleSystem system(WriteIni("fx/p.ini", {{"nEmission", "100000"}}));
    Start(system, 0, 0);
    // Asks for 100000 * 0.01 = 1000 particles, twice what the pool can hold; the surplus is
    // dropped.
    system.Update(0.01f);
    EXPECT_EQ(system.GetLiveCount(), 500);
    system.nEmission = 3;
    const uint16_t index = gParticleRandomIndex;
    // 3 * 0.5 = 1.5 particles are due. The whole one finds no place and is not saved up for later,
    // while the fraction 0.5 stays in the remainder.
    system.Update(0.5f);
    EXPECT_EQ(system.GetLiveCount(), 500);
    EXPECT_NEAR(system.mEmitRemainder, 0.5f, 1e-6f);
    EXPECT_EQ(gParticleRandomIndex, index) << "a full pool draws no random numbers";
}

TEST_F(ParticleTest, FiniteLifetimeStopsEmissionOnceAndParticlesRunOut)
{
    ParticleSystem system(WriteIni(
        "fx/p.ini", {{"nEmission", "10"}, {"fLifetime", "2"}, {"fParticleLifeMin", "1"}, {"fParticleLifeMax", "1"}}));
    StopCounter listener;
    system.mListener = &listener;
    Start(system, 0, 0);
    // Three steps bring the age to 1.5 of 2 seconds, so the system still runs. The fourth reaches
    // 2.0 and stops it.
    for (int i = 0; i < 3; ++i) system.Update(0.5f);
    EXPECT_FALSE(system.mStopped);
    system.Update(0.5f);
    EXPECT_TRUE(system.mStopped);
    // Stopping ends only the emission: particles already out live on. The four further steps cover
    // 2 seconds, longer than their life of 1, so the pool empties without a second notice.
    EXPECT_GT(system.GetLiveCount(), 0);
    for (int i = 0; i < 4; ++i) system.Update(0.5f);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(system.GetLiveCount(), 0);
}

TEST_F(ParticleTest, EndlessLifetimeNeverStops)
{
    ParticleSystem system(WriteIni("fx/p.ini", {{"nEmission", "10"}, {"fLifetime", "-1"}}));
    Start(system, 0, 0);
    // Covers 100 seconds. The age must stay exactly -1, since a value that crept upwards would
    // turn the endless system into a finite one.
    for (int i = 0; i < 1000; ++i) system.Update(0.1f);
    EXPECT_FALSE(system.mStopped);
    EXPECT_EQ(system.mAge, -1.0f);
}

TEST_F(ParticleTest, LifeRangeOfZeroGivesAHundredthOfASecond)
{
    ParticleSystem system(
        WriteIni("fx/p.ini", {{"nEmission", "1"}, {"fParticleLifeMin", "0"}, {"fParticleLifeMax", "0"}}));
    Start(system, 0, 0);
    system.Update(1.0f);
    ASSERT_EQ(system.GetLiveCount(), 1);
    // The floor of 0.01 keeps the life above zero, so that changes spread over the life have
    // something to be divided by.
    EXPECT_FLOAT_EQ(system.GetParticle(0).mLife, 0.01f);
    // Emission is turned off so that no new particle takes the place of the one that runs out in
    // the next step.
    system.nEmission = 0;
    system.Update(0.01f);
    EXPECT_EQ(system.GetLiveCount(), 0);
}

TEST_F(ParticleTest, FirstParticleTakesTheFirstTableValues)
{
    ParticleSystem system(
        WriteIni("fx/p.ini", {{"nEmission", "1"}, {"fParticleLifeMin", "1"}, {"fParticleLifeMax", "3"}}));
    Start(system, 0, 0);
    // Only the current position changes, so the previous one is still 0 and the step has a path
    // from 0 to 100.
    system.mX = 100;  // moved by 100 since the last step
    system.Update(1.0f);
    ASSERT_EQ(system.GetLiveCount(), 1);
    const ParticleState_t& p = system.GetParticle(0);
    // The first table value sets the life: 1 + 2 * 41 / 32767, about 1.0025 seconds. The second
    // sets the place on the path: 100 * 18467 / 32767, about 56.36.
    EXPECT_FLOAT_EQ(p.mLife, 1.0f + 2.0f / 32767.0f * 41.0f);
    EXPECT_FLOAT_EQ(p.mX, 100.0f * (18467.0f / 32767.0f)) << "placed along the emitter's path";
}

// One way of emitting a particle, with the number of table reads it must cost. The count is part
// of the behaviour: one read more or less shifts every value that later particles get, in all
// systems.
struct DrawCountCase {
    const char* name;
    const char* areaType;
    int rects;  // 8 x 8 rectangles over a 24 x 8 image
    bool randomRect;
    int reads;
};

class DrawCountTest : public ParticleTest, public ::testing::WithParamInterface<DrawCountCase> {};

TEST_P(DrawCountTest, EachParticleDrawsItsFixedShareOfTheTable)
{
    const DrawCountCase& c = GetParam();
    SaveSolidPng("fx/strip.png", 24, 8, 0xFFFFFFFF);
    std::map<std::string, std::string> keys = {{"nEmission", "1"},
                                               {"ImageFile", "fx/strip"},
                                               {"SrcAreaType", c.areaType},
                                               {"bUseRandomRect", c.randomRect ? "1" : "0"}};
    // Rectangles lie side by side: number 0 is "0,0,8,8" and number 1 is "8,0,8,8".
    for (int i = 0; i < c.rects; ++i) keys["TextureRect" + std::to_string(i)] = std::to_string(8 * i) + ",0,8,8";
    ParticleSystem system(WriteIni("fx/p.ini", keys));
    ASSERT_EQ(static_cast<int>(system.mTextureRects.size()), c.rects);
    Start(system, 0, 0);
    system.Update(1.0f);
    ASSERT_EQ(system.GetLiveCount(), 1);
    // The index began at 0 and one particle was emitted, so the index itself is the number of
    // reads.
    EXPECT_EQ(gParticleRandomIndex, c.reads);
}

// 15 reads is the usual cost. A mask finds its pixel with the C library's generator and so saves
// the two position reads, giving 13. A random choice among rectangles adds one, giving 16; with no
// rectangles to choose from, or with rectangles taken in turn, nothing is added.
INSTANTIATE_TEST_SUITE_P(Order, DrawCountTest,
                         ::testing::Values(DrawCountCase{"point_jitters_twice", "0", 0, true, 15},
                                           DrawCountCase{"rectangle_two_reads", "1", 0, true, 15},
                                           DrawCountCase{"mask_uses_the_c_generator", "3", 0, true, 13},
                                           DrawCountCase{"random_rectangle_one_more", "1", 2, true, 16},
                                           DrawCountCase{"rectangles_in_turn_none_more", "1", 2, false, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Texture rectangles.

struct RectCase {
    const char* name;
    const char* value;
    bool accepted;
};

class TextureRectTest : public ParticleTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(TextureRectTest, RectangleMustBeFourNumbersInsideTheImage)
{
    SaveSolidPng("fx/big.png", 64, 64, 0xFFFFFFFF);
    ParticleSystem system(WriteIni("fx/p.ini", {{"ImageFile", "fx/big"}}));
    // The image is 64 by 64. "40,0,32,32" would end at 40 + 32 = 72 and is refused, while
    // "0,0,64,64" ends exactly on the edge and is accepted. A refused rectangle must leave the
    // list as it was.
    EXPECT_EQ(system.AddTextureRect(GetParam().value), GetParam().accepted);
    EXPECT_EQ(system.mTextureRects.size(), GetParam().accepted ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Values, TextureRectTest,
    ::testing::Values(RectCase{"inside", "0,0,32,32", true}, RectCase{"whole_image", "0,0,64,64", true},
                      RectCase{"past_the_right_edge", "40,0,32,32", false},
                      RectCase{"past_the_bottom", "0,40,8,32", false}, RectCase{"three_numbers", "1,2,3", false},
                      RectCase{"negative_corner", "-1,0,8,8", false}, RectCase{"empty_number", "0,,8,8", false},
                      RectCase{"not_a_number", "a,0,8,8", false}, RectCase{"no_width", "0,0,0,8", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleTest, RectangleKeysStopAtTheFirstMissingOneAndSkipRefusedOnes)
{
    SaveSolidPng("fx/big.png", 64, 64, 0xFFFFFFFF);
    // Key 1 is absent, so reading ends there and key 2 is never reached: one rectangle, not two.
    ParticleSystem gap(
        WriteIni("fx/gap.ini", {{"ImageFile", "fx/big"}, {"TextureRect0", "0,0,8,8"}, {"TextureRect2", "8,0,8,8"}}));
    EXPECT_EQ(gap.mTextureRects.size(), 1u);
    // A key that is present but refused does not end the reading. Its value is logged once and the
    // next key moves up to place 0 in the list, so list positions need not match key numbers.
    ParticleSystem refused(WriteIni(
        "fx/refused.ini", {{"ImageFile", "fx/big"}, {"TextureRect0", "40,0,32,32"}, {"TextureRect1", "8,0,8,8"}}));
    ASSERT_EQ(refused.mTextureRects.size(), 1u);
    EXPECT_EQ(refused.mTextureRects[0].x, 8);
    EXPECT_EQ(LogLinesWith("40,0,32,32"), 1);
}

TEST_F(ParticleTest, RectanglesInTurnShareOneCounterAcrossSystems)
{
    SaveSolidPng("fx/strip.png", 24, 8, 0xFFFFFFFF);
    const std::map<std::string, std::string> keys = {{"nEmission", "4"},          {"ImageFile", "fx/strip"},
                                                     {"bUseRandomRect", "0"},     {"TextureRect0", "0,0,8,8"},
                                                     {"TextureRect1", "8,0,8,8"}, {"TextureRect2", "16,0,8,8"}};
    ParticleSystem first(WriteIni("fx/p.ini", keys));
    ParticleSystem second(WriteIni("fx/p.ini", keys));
    Start(first, 0, 0);
    Start(second, 0, 0);
    first.Update(1.0f);
    ASSERT_EQ(first.GetLiveCount(), 4);
    // The shared counter moves on before it is used, so the first particle gets rectangle 1 rather
    // than 0, and after rectangle 2 the turn goes back to 0.
    const int expected[] = {8, 16, 0, 8};  // rectangles 1, 2, 0, 1
    for (int i = 0; i < 4; ++i) EXPECT_EQ(first.GetParticle(i).mSrcX, expected[i]) << "particle " << i;
    second.nEmission = 2;
    second.Update(1.0f);
    // The second system has emitted nothing so far, yet it begins at rectangle 2, where the first
    // one left off after rectangle 1. The order therefore depends on which system updates first.
    EXPECT_EQ(second.GetParticle(0).mSrcX, 16);
    EXPECT_EQ(second.GetParticle(1).mSrcX, 0);
}

TEST_F(ParticleTest, WithoutRectanglesAParticleTakesTheWholeImage)
{
    ParticleSystem system(WriteIni("fx/p.ini", {{"nEmission", "1"}}));
    Start(system, 0, 0);
    system.Update(1.0f);
    const ParticleState_t& p = system.GetParticle(0);
    // The size comes from the 4 by 4 image itself, and mCenterX is -1 when no rectangle supplied
    // one.
    EXPECT_EQ(p.mSrcW, 4);
    EXPECT_EQ(p.mSrcH, 4);
    EXPECT_EQ(p.mCenterX, -1);
}

// ---- Emission areas.

TEST_F(ParticleTest, PolygonTestIgnoresTheClosingEdge)
{
    ParticleSystem system(WriteIni("fx/p.ini", {}));
    // The points are stored relative to their top-left corner, (100, 200), so the third becomes
    // (10, 10). The size counts both ends, 110 - 100 + 1 = 11, and the call also switches the area
    // type to 4.
    system.SetEmissionPoints({{100, 200}, {110, 200}, {110, 210}, {100, 210}});
    EXPECT_EQ(system.SrcAreaType, 4);
    EXPECT_FLOAT_EQ(system.SrcAreaSizeX, 11.0f);
    EXPECT_FLOAT_EQ(system.SrcAreaSizeY, 11.0f);
    ASSERT_EQ(system.mEmissionPoints.size(), 4u);
    EXPECT_EQ(system.mEmissionPoints[2].x, 10);
    EXPECT_EQ(system.mEmissionPoints[2].y, 10);
    // A point is inside when a line from it to the right crosses an odd number of edges. From (5,
    // 5) it crosses only the right edge, at 10; from (15, 5) it crosses none.
    EXPECT_TRUE(system.IsInsidePolygon(5, 5));
    EXPECT_FALSE(system.IsInsidePolygon(15, 5));
    // Left of the open side: only the right edge is crossed, so the point counts as inside.
    EXPECT_TRUE(system.IsInsidePolygon(-5, 5));
    EXPECT_FALSE(system.IsInsidePolygon(5, 15));
}

TEST_F(ParticleTest, PolygonEmissionStaysInItsBoundingBox)
{
    ParticleSystem system(WriteIni("fx/p.ini", {{"nEmission", "200"}}));
    // The first point is repeated at the end, which makes the closing side an edge like the
    // others. The box is 41 by 21, so from an emitter at (300, 100) positions can reach 341 and
    // 121.
    system.SetEmissionPoints({{0, 0}, {40, 0}, {40, 20}, {0, 20}, {0, 0}});
    Start(system, 300, 100);
    system.Update(1.0f);
    ASSERT_EQ(system.GetLiveCount(), 200);
    for (int i = 0; i < 200; ++i) {
        const ParticleState_t& p = system.GetParticle(i);
        ASSERT_TRUE(p.mX >= 300 && p.mX <= 341 && p.mY >= 100 && p.mY <= 121) << p.mX << "," << p.mY;
    }
}

// A polygon area far larger than an int (a fuzz finding): the points drawn in it are tested as
// ints that saturate, and the particles are still emitted.
TEST_F(ParticleTest, APolygonAreaBeyondTheIntRangeStillEmits)
{
    ParticleSystem system(WriteIni(
        "fx/far.ini",
        {{"nEmission", "20"}, {"SrcAreaType", "4"}, {"SrcAreaSizeX", std::string(80, '7')}, {"SrcAreaSizeY", "20"}}));
    system.SetEmissionPoints({{0, 0}, {40, 0}, {40, 20}, {0, 20}, {0, 0}});
    Start(system, 0, 0);
    system.Update(1.0f);
    EXPECT_EQ(system.GetLiveCount(), 20);
}

TEST_F(ParticleTest, MaskEmitsFromItsOpaquePixels)
{
    SavePng("fx/mask.png", 8, 8, [](int x, int) { return x >= 4 ? 0xFFFFFFFFu : 0x00000000u; });
    ParticleSystem system(WriteIni("fx/p.ini", {{"nEmission", "50"}, {"SrcAreaType", "3"}}), GetTexture("fx/mask"));
    // Mask positions come from the C library's generator, not from the shared table, so that one
    // needs a fixed seed for a repeatable run.
    srand(7);
    Start(system, 10, 20);
    system.Update(1.0f);
    ASSERT_EQ(system.GetLiveCount(), 50);
    for (int i = 0; i < 50; ++i) {
        const ParticleState_t& p = system.GetParticle(i);
        // The opaque half begins at column 4, which puts the smallest x at 10 + 4 = 14. The upper
        // bounds, 16 and 26, stand for column 6 and row 6 of the mask: its last column and row are
        // not expected.
        EXPECT_TRUE(p.mX >= 14 && p.mX <= 16 && p.mY >= 20 && p.mY <= 26) << p.mX << "," << p.mY;
    }
}

TEST_F(ParticleTest, DegenerateAreasNeitherHangNorDivideByZero)
{
    SaveSolidPng("fx/pixel.png", 1, 1, 0xFFFFFFFF);
    // The height stays at the default 0, so the ellipse is flat: x may vary by half the width, 15,
    // and y must stay at 50.
    ParticleSystem ellipse(WriteIni("fx/e.ini", {{"nEmission", "20"}, {"SrcAreaType", "2"}, {"SrcAreaSizeX", "30"}}));
    Start(ellipse, 50, 50);
    ellipse.Update(1.0f);
    ASSERT_EQ(ellipse.GetLiveCount(), 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_LE(std::fabs(ellipse.GetParticle(i).mX - 50.0f), 15.0f);
        EXPECT_FLOAT_EQ(ellipse.GetParticle(i).mY, 50.0f);
    }
    // A mask of one pixel leaves only the offset 0, so its particles sit exactly on the emitter.
    ParticleSystem mask(WriteIni("fx/m.ini", {{"nEmission", "5"}, {"SrcAreaType", "3"}}), GetTexture("fx/pixel"));
    Start(mask, 50, 50);
    mask.Update(1.0f);
    ASSERT_EQ(mask.GetLiveCount(), 5);
    EXPECT_FLOAT_EQ(mask.GetParticle(4).mX, 50.0f);
    // The area type asks for a polygon but no points were given. No position can be inside, so a
    // search for one has to give up and still emit.
    ParticleSystem polygon(WriteIni("fx/q.ini", {{"nEmission", "5"}, {"SrcAreaType", "4"}}));
    Start(polygon, 0, 0);
    polygon.Update(1.0f);
    EXPECT_EQ(polygon.GetLiveCount(), 5);
}

TEST_F(ParticleTest, EllipseEmissionStaysInsideTheEllipse)
{
    ParticleSystem system(WriteIni(
        "fx/p.ini", {{"nEmission", "300"}, {"SrcAreaType", "2"}, {"SrcAreaSizeX", "40"}, {"SrcAreaSizeY", "20"}}));
    Start(system, 0, 0);
    system.Update(1.0f);
    ASSERT_EQ(system.GetLiveCount(), 300);
    for (int i = 0; i < 300; ++i) {
        const ParticleState_t& p = system.GetParticle(i);
        // The sizes are full widths: 40 by 20 gives half-axes of 20 and 10, whose squares are the
        // 400 and 100 here. The extra 0.0001 allows for float rounding on the rim.
        ASSERT_LE(p.mX * p.mX / 400.0f + p.mY * p.mY / 100.0f, 1.0001f);
    }
}

// ---- Motion.

struct HeadingCase {
    const char* name;
    float direction;
    float vx, vy;
};

class EmissionHeadingTest : public ParticleTest, public ::testing::WithParamInterface<HeadingCase> {};

// The velocity is the speed times (sin, -cos) of the direction, as y grows downwards: direction 0
// gives (0, -3) and a quarter turn gives (3, 0). The direction passes through the file with six
// decimals, which the tolerance of 0.001 absorbs.
TEST_P(EmissionHeadingTest, DirectionZeroPointsUpAndSpeedsArePixelsPerStep)
{
    const HeadingCase& c = GetParam();
    ParticleSystem system(WriteIni("fx/p.ini", {{"nEmission", "1"},
                                                {"fDirection", std::to_string(c.direction)},
                                                {"fSpeedMin", "3"},
                                                {"fSpeedMax", "3"},
                                                {"fGravityMin", "2"},
                                                {"fGravityMax", "2"}}));
    Start(system, 100, 50);
    system.Update(1.0f);
    ASSERT_EQ(system.GetLiveCount(), 1);
    // Refers to the particle in the pool, not to a copy, so the checks after each MoveParticles
    // see its new values.
    const ParticleState_t& p = system.GetParticle(0);
    EXPECT_NEAR(p.mVelocityX, c.vx, 1e-3f);
    EXPECT_NEAR(p.mVelocityY, c.vy, 1e-3f);
    system.MoveParticles(0.5f);  // gravity adds 1 to the velocity, then the whole velocity is one step
    EXPECT_NEAR(p.mX, 100.0f + c.vx, 1e-3f);
    EXPECT_NEAR(p.mY, 50.0f + c.vy + 1.0f, 1e-3f);
    system.MoveParticles(0.5f);
    EXPECT_NEAR(p.mX, 100.0f + 2 * c.vx, 1e-3f);
    // The velocity has now grown by 2, and the two steps added 1 and then 2 to the fall, 3 in all.
    // For "up" that is 50 - 6 + 3 = 47.
    EXPECT_NEAR(p.mY, 50.0f + 2 * c.vy + 3.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Directions, EmissionHeadingTest,
                         ::testing::Values(HeadingCase{"up", 0.0f, 0.0f, -3.0f},
                                           HeadingCase{"right", kPi / 2, 3.0f, 0.0f},
                                           HeadingCase{"down", kPi, 0.0f, 3.0f},
                                           HeadingCase{"left", 3 * kPi / 2, -3.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleTest, RadialPushesAwayFromTheEmitterAndTangentialAcross)
{
    ParticleSystem system(WriteIni("fx/p.ini", {{"nEmission", "1"},
                                                {"fRadialAccelMin", "4"},
                                                {"fRadialAccelMax", "4"},
                                                {"fTangentialAccelMin", "2"},
                                                {"fTangentialAccelMax", "2"}}));
    Start(system, 100, 50);
    system.Update(1.0f);
    // Before this the particle lies on the emitter, and there is no direction to push it in.
    system.mX = 90;  // the emitter moved left: the particle lies to its right
    system.MoveParticles(0.5f);
    const ParticleState_t& p = system.GetParticle(0);
    // The offset from the emitter is (10, 0), so outwards is +x and across is +y. Half a second of
    // 4 and 2 gives a velocity of (2, 1), which is then added whole to (100, 50).
    EXPECT_NEAR(p.mVelocityX, 2.0f, 1e-5f);
    EXPECT_NEAR(p.mVelocityY, 1.0f, 1e-5f);
    EXPECT_NEAR(p.mX, 102.0f, 1e-5f);
    EXPECT_NEAR(p.mY, 51.0f, 1e-5f);
}

TEST_F(ParticleTest, ColourSizeAndAlphaRunToTheirEndOverTheLife)
{
    ParticleSystem system(WriteIni("fx/p.ini", {{"nEmission", "1"},
                                                {"fParticleLifeMin", "2"},
                                                {"fParticleLifeMax", "2"},
                                                {"fSizeStart", "1"},
                                                {"fSizeEnd", "3"},
                                                {"colColorStartG", "0"},
                                                {"colColorEndG", "1"},
                                                {"colColorEndA", "0"}}));
    Start(system, 0, 0);
    system.Update(1.0f);
    // Half of the 2-second life passes, so each value is halfway: size from 1 to 3 gives 2, and
    // green from 0 to 1 gives 0.5. The Update that emitted the particle has not aged it.
    system.MoveParticles(1.0f);
    const ParticleState_t& p = system.GetParticle(0);
    EXPECT_NEAR(p.mSize, 2.0f, 1e-5f);
    EXPECT_NEAR(p.mG, 0.5f, 1e-5f);
    // The end alpha was raised to 0.005 before the start alpha was drawn.
    EXPECT_NEAR(p.mAlpha, 1.0f - (1.0f - 0.005f) / 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(system.colColorEndA, 0.005f);
}

// ---- Drawing.

struct BlendCase {
    const char* name;
    const char* drawMode;
    float alpha;
    uint32_t expected;
};

class ParticleBlendTest : public ParticleTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(ParticleBlendTest, ModeAndAlphaShowInThePixels)
{
    const BlendCase& c = GetParam();
    ParticleSystem system(WriteIni("fx/p.ini", {{"nEmission", "1"}, {"iDrawMode", c.drawMode}}));
    EXPECT_EQ(system.mDrawMode, std::string(c.drawMode) == "0" ? kBlendAlpha : kBlendAdd);
    Start(system, 50, 40);
    system.Update(1.0f);
    ClearScreen(0x0000C8);
    // The offset moves the particle from (50, 40) to (60, 60), so the 4 by 4 image covers pixels
    // 60 to 63. The three pixels read lie inside it, just left of it and just past its far corner.
    system.Render(c.alpha, 10.0f, 20.0f);
    EXPECT_TRUE(Near(ReadPixel(61, 61), c.expected)) << Hex(ReadPixel(61, 61));
    EXPECT_TRUE(Near(ReadPixel(59, 61), 0x0000C8)) << "top-left corner at the position plus the offset";
    EXPECT_TRUE(Near(ReadPixel(64, 64), 0x0000C8));
}

// The background is blue at 200. Blending replaces it with red, adding keeps the blue beside the
// red, and half alpha leaves half of each: red 128 and blue 100, written 0x800064.
INSTANTIATE_TEST_SUITE_P(Modes, ParticleBlendTest,
                         ::testing::Values(BlendCase{"alpha_blend", "0", 1.0f, 0xFF0000},
                                           BlendCase{"additive", "1", 1.0f, 0xFF00C8},
                                           BlendCase{"additive_any_nonzero", "7", 1.0f, 0xFF00C8},
                                           BlendCase{"half_alpha_blend", "0", 0.5f, 0x800064}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleTest, MissingFileKeepsTheDefaultsAndSaysSo)
{
    // A missing file is no failure: the object is usable with its built-in values, and the log
    // names the file once.
    ParticleSystem system("fx/none.ini");
    EXPECT_EQ(system.nEmission, 50);
    EXPECT_FLOAT_EQ(system.fDirection, kPi);
    EXPECT_EQ(system.mImageFile, "textures/fx/particles");
    EXPECT_FALSE(system.mTexture);  // the default image is not in this test's assets
    EXPECT_TRUE(system.mStopped);
    EXPECT_EQ(LogLinesWith("fx/none.ini"), 1);
    Start(system, 0, 0);
    system.Update(1.0f);
    // Emission does not depend on the image. The default 50 per second gives 50 particles in one
    // second, each with a source width of 0.
    EXPECT_EQ(system.GetLiveCount(), 50);
    EXPECT_EQ(system.GetParticle(0).mSrcW, 0);
    system.Render(1.0f);  // draws nothing, without an image
}

TEST_F(ParticleTest, IniValuesAreReadWithTheirTypes)
{
    ParticleSystem system(WriteIni("fx/p.ini", {{"nEmission", "12"},
                                                {"bRelative", "1"},
                                                {"bUseRandomRect", "2"},
                                                {"fDirection", "1.5"},
                                                {"SrcAreaType", "2"},
                                                {"SrcAreaSizeX", "7.5"}}));
    EXPECT_EQ(system.nEmission, 12);
    EXPECT_TRUE(system.bRelative);
    EXPECT_FALSE(system.bUseRandomRect) << "only 1 is true";
    EXPECT_FLOAT_EQ(system.fDirection, 1.5f) << "radians, as written";
    EXPECT_EQ(system.SrcAreaType, 2);
    EXPECT_FLOAT_EQ(system.SrcAreaSizeX, 7.5f);
    IniFile_t file;
    // The ini object is empty, so the section is not found and the call reports that by returning
    // false.
    EXPECT_FALSE(system.LoadSection(file, "Other"));
}

// ---- A single free particle.

TEST_F(ParticleTest, FreeParticleMovesFadesAndCyclesPerStep)
{
    // The third argument is the vertical speed per step: after three steps y is 20 + 3 * 0.5 =
    // 21.5.
    Particle spark(10.0f, 20.0f, 0.5f, "fx/dot", 0, 0, 4, 4);
    EXPECT_FLOAT_EQ(spark.mX, 10.0f);
    EXPECT_FLOAT_EQ(spark.mVelocityX, 0.0f);
    spark.mVelocityX = 2.0f;
    spark.mAlphaStep = 0.25f;
    spark.mFrameCount = 3;
    const int frames[] = {0, 0, 1, 1};  // a frame every second step
    for (int step = 0; step < 3; ++step) {
        // The frame is read before each step, so the array holds the frames after 0, 1, 2 and 3
        // steps.
        EXPECT_EQ(spark.mFrame, frames[step]);
        EXPECT_FALSE(spark.Update(123.0f)) << "dt is not used";
    }
    EXPECT_EQ(spark.mFrame, frames[3]);
    EXPECT_FLOAT_EQ(spark.mX, 16.0f);
    EXPECT_FLOAT_EQ(spark.mY, 21.5f);
    EXPECT_FLOAT_EQ(spark.mAlpha, 0.25f);
    // The fourth step takes the last 0.25 of alpha and still moves the particle, to 10 + 4 * 2 =
    // 18. The fifth reports finished again and must leave it there.
    EXPECT_TRUE(spark.Update(0.0f));
    EXPECT_TRUE(spark.IsFinished());
    EXPECT_TRUE(spark.Update(0.0f));
    EXPECT_FLOAT_EQ(spark.mX, 18.0f) << "a faded particle stops";

    Particle drift(1.5f, -2.0f, "fx/dot", 0, 0, 0, 0);
    drift.mFramePeriod = 0;  // guarded: no division by zero
    drift.mFrameCount = 2;
    drift.Update(0.0f);
    EXPECT_FLOAT_EQ(drift.mX, 1.5f);
    EXPECT_FLOAT_EQ(drift.mY, -2.0f);
    EXPECT_EQ(drift.mFrame, 1);
}

TEST_F(ParticleTest, FreeParticleDrawsItsFrameInItsColour)
{
    // Three frames, each 4 pixels wide: red, green and white. Frame 2 is white, so the particle's
    // own colour shows unchanged.
    SavePng("fx/strip3.png", 12, 4, [](int x, int) { return x < 4 ? 0xFFFF0000u : x < 8 ? 0xFF00FF00u : 0xFFFFFFFFu; });
    Particle spark(40.0f, 30.0f, 0.0f, "fx/strip3", 0, 0, 4, 4);
    spark.mAdditive = false;
    spark.mFrameCount = 3;
    spark.mFrame = 2;
    spark.mColor = Color32_t(255, 0, 255, 255);
    spark.Draw(1.0f);
    EXPECT_TRUE(Near(ReadPixel(41, 31), 0xFF00FF)) << Hex(ReadPixel(41, 31));
    ClearScreen(0);
    spark.mFrame = 1;
    spark.mColor = Color32_t(255, 255, 255, 255);
    spark.mCentered = true;
    spark.Draw(1.0f);
    EXPECT_TRUE(Near(ReadPixel(39, 29), 0x00FF00)) << Hex(ReadPixel(39, 29));
    // Centred, the image covers 38 to 41 across and 28 to 31 down. Pixel (42, 32) would be covered
    // if the position were still the top-left corner, and it was covered by the first draw, hence
    // the clearing in between.
    EXPECT_TRUE(Near(ReadPixel(42, 32), 0x000000)) << "centred on its position";
}

// ---- Numbers from the file.

struct NumberCase {
    const char* name;
    std::map<std::string, std::string> keys;
    const char* said;  // the refusal's line, or null when every value is used
};

class ParticleNumberTest : public ParticleTest, public ::testing::WithParamInterface<NumberCase> {};

// A number that is none, or past any place a pixel can have, is refused for the file in one line,
// the value it had kept; a system made again from the file says nothing more. Emitted, moved and
// drawn for a minute, the particles stay where whole pixels can place them (under the sanitizers,
// no conversion overflows), also with values inside the bound that grow every frame.
TEST_P(ParticleNumberTest, RefusesWhatNoPixelCanHoldAndRunsOn)
{
    const NumberCase& c = GetParam();
    std::map<std::string, std::string> keys = c.keys;
    keys["nEmission"] = "50";
    const std::string file = WriteIni("fx/far.ini", keys);
    // The second round builds a new system from the same file. The log is counted only after both,
    // so a refusal repeated for the second system would make the count 2.
    for (int system = 0; system < 2; ++system) {
        ParticleSystem particles(file);
        Start(particles, 100, 100);
        // A refused "nan" must not reach a field: any sum with it is again not a number and would
        // spread to the positions.
        EXPECT_TRUE(std::isfinite(particles.fSpeedMin) && std::isfinite(particles.fDirection) &&
                    std::isfinite(particles.fSizeStart) && std::isfinite(particles.fGravityMin));
        // 600 steps of 0.1 make the minute, longer than the life of 50 seconds, so particles also
        // run out and are replaced along the way.
        for (int step = 0; step < 600; ++step) {
            particles.Update(0.1f);
            particles.MoveParticles(0.1f);
            if (step % 60 == 0) particles.Render(1.0f);
        }
        EXPECT_GT(particles.GetLiveCount(), 0);
    }
    EXPECT_EQ(LogLinesWith("particle file fx/far.ini"), c.said ? 1 : 0);
    if (c.said) {
        EXPECT_EQ(LogLinesWith(c.said), 1);
    }
}

// 3e9 is past the largest int, 2147483647, and 1e300 is past the largest float, while 1e6 itself
// is still accepted. In the last case gravity alone adds 100000 to the velocity per step, which
// would carry an unbounded position past the int range in about 210 steps.
INSTANTIATE_TEST_SUITE_P(
    Values, ParticleNumberTest,
    ::testing::Values(
        NumberCase{"not_numbers",
                   {{"fDirection", "nan"}, {"fSpread", "nan"}, {"fSizeStart", "nan"}},
                   "fx/far.ini: fDirection=nan, fSpread=nan, fSizeStart=nan not numbers within 1e+06 either way"},
        NumberCase{"past_an_int",
                   {{"fSpeedMin", "3e9"}, {"fGravityMin", "-3e9"}, {"fTangentialAccelMin", "3e9"}},
                   "fSpeedMin=3e9, fGravityMin=-3e9, fTangentialAccelMin=3e9 not numbers"},
        NumberCase{"past_a_float", {{"fSizeStart", "1e300"}, {"SrcAreaSizeX", "-1e300"}}, "fSizeStart=1e300"},
        NumberCase{"inside_the_bound_growing",
                   {{"fSpeedMin", "1e6"},
                    {"fSpeedMax", "1e6"},
                    {"fGravityMin", "1e6"},
                    {"fGravityMax", "1e6"},
                    {"fRadialAccelMin", "-1e6"},
                    {"fSizeStart", "1e6"},
                    {"fSizeEnd", "1e6"}},
                   nullptr}),
    [](const auto& info) { return std::string(info.param.name); });
