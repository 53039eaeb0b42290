// The particle object: its emission area from the scene file, a system that runs from activation to
// the end of its emission time on the virtual clock, what it draws, its saved record; and the
// trajectory sprite object that forwards to its sprite.
#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "FrameTestSupport.h"
#include "GfxTest.h"
#include "SceneTestSupport.h"
#include "gfx/ParticleSystem.h"
#include "scene/objects/TParticleObject.h"
#include "scene/objects/TrajectoryMoverCadrImage2Object.h"

namespace {
constexpr uint32_t kBackground = 0x000000;

// gtest accepts only letters, digits and underscores in a parameter's name, while the cases are
// named in plain words: "the rectangle" becomes "the_rectangle". The cast keeps isalnum defined
// for characters that are negative as plain char.
std::string TestName(const char* name)
{
    std::string text = name;
    for (char& ch : text)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return text;
}

class ParticleObjectTest : public GfxTest {
protected:
    void SetUp() override
    {
        GfxTest::SetUp();
        // The picture is opaque white, so the red that the draw test looks for comes from the
        // colour keys of the ini file and not from the picture.
        SaveSolidPng("fx/dot.png", 4, 4, 0xFFFFFFFF);
    }
    // Still, opaque red particles of long lives from one point, emitting for the lifetime given.
    std::string WriteIni(const std::string& lifetime, int emission = 100)
    {
        // Equal start and end colours without variation keep the look constant as particles age. A
        // life of 50 is far longer than the few frames a test runs, so no particle dies meanwhile
        // and the live count of one system does not fall.
        const std::map<std::string, std::string> keys = {
            {"ImageFile", "fx/dot"},    {"fSpread", "0"},
            {"fSpeedMin", "0"},         {"fSpeedMax", "0"},
            {"colColorStartR", "1"},    {"colColorEndR", "1"},
            {"colColorStartA", "1"},    {"colColorEndA", "1"},
            {"fColorVar", "0"},         {"fAlphaVar", "0"},
            {"fSizeVar", "0"},          {"fParticleLifeMin", "50"},
            {"fParticleLifeMax", "50"}, {"iDrawMode", "0"},
            {"fLifetime", lifetime},    {"nEmission", std::to_string(emission)},
        };
        std::string text = "[Default]\n";
        for (const auto& [key, value] : keys) text += key + "=" + value + "\n";
        WriteAssetFile("fx/spark.ini", text);
        return "fx/spark.ini";
    }
    std::unique_ptr<TParticleObject> Sparks(const std::string& attributes)
    {
        return LoadTree<TParticleObject>("<object type='particle' id='sparks' " + attributes + "/>", &mScene);
    }

    // Sparks hands its address to each object it loads. As a fixture member it outlives the
    // objects, which the tests hold in local pointers.
    TRecordingScene mScene;
};

// ---- The emission area.

struct AreaCase {
    const char* name;
    std::string attributes;
    int32_t type;
    float x, y, w, h;
    std::vector<Point_t> points;
};

// gtest finds this function by argument-dependent lookup, so it must stay in the namespace of
// AreaCase. Messages then show the case's name instead of its raw bytes.
void PrintTo(const AreaCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParticleAreaTest : public ParticleObjectTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(ParticleAreaTest, TakesItsAreaFromPointsOrRectangle)
{
    const AreaCase& c = GetParam();
    auto sparks = Sparks(c.attributes);
    EXPECT_EQ(sparks->GetParticleType(), c.type);
    EXPECT_FLOAT_EQ(sparks->GetX(), c.x);
    EXPECT_FLOAT_EQ(sparks->GetY(), c.y);
    EXPECT_EQ(sparks->GetWidth(), static_cast<int>(c.w));
    EXPECT_EQ(sparks->GetHeight(), static_cast<int>(c.h));
    // Asserted, not just expected, because the loop below indexes both lists by the expected
    // count.
    ASSERT_EQ(sparks->GetPoints().size(), c.points.size());
    for (size_t i = 0; i < c.points.size(); ++i) {
        EXPECT_EQ(sparks->GetPoints()[i].x, c.points[i].x) << "point " << i;
        EXPECT_EQ(sparks->GetPoints()[i].y, c.points[i].y) << "point " << i;
    }
}

// Both ends count in the size: x from 10 to 50 gives the width 41, y from 10 to 40 the height 31.
// The outline of two points gets its first point again at the end, hence three. With 7.8 as the
// single valid point, the object keeps its x and y of 5 and 6 and no size. A width without a
// height makes no rectangle, so the default type 3 stays.
INSTANTIATE_TEST_SUITE_P(
    Areas, ParticleAreaTest,
    ::testing::Values(
        // The third piece has no "." and is skipped; the two left share their y, so no closing point.
        AreaCase{"a bad piece is skipped", "points='10.10;50.10;50,40'", 4, 10, 10, 41, 1, {{10, 10}, {50, 10}}},
        AreaCase{"an outline is closed", "points='10.10;50.40'", 4, 10, 10, 41, 31, {{10, 10}, {50, 40}, {10, 10}}},
        AreaCase{"three parts are no point", "x='5' y='6' points='1.2.3;7.8'", 4, 5, 6, 0, 0, {{7, 8}}},
        AreaCase{"the rectangle", "x='5' y='6' w='20' h='10'", 1, 5, 6, 20, 10, {}},
        AreaCase{"no area keeps the type read", "x='5' y='6' particletype='0'", 0, 5, 6, 0, 0, {}},
        AreaCase{"the default type", "w='20'", 3, 0, 0, 20, 0, {}}),
    [](const auto& info) { return TestName(info.param.name); });

// ---- A system from activation to the end of its emission time; each frame ages it twice.

struct RunCase {
    const char* name;
    std::string lifetime;
    std::vector<bool> running;  // a system exists after each 125 ms frame
};

void PrintTo(const RunCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParticleRunTest : public ParticleObjectTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ParticleRunTest, RunsUntilItsEmissionTimeEndsThenRests)
{
    const RunCase& c = GetParam();
    auto sparks = Sparks("particle='" + WriteIni(c.lifetime) + "'");
    RunFrame(*sparks, 125);
    EXPECT_EQ(sparks->GetSystem(), nullptr) << "before activation";
    sparks->ActivateNow();
    std::vector<bool> running;
    for (size_t i = 0; i < c.running.size(); ++i) {
        RunFrame(*sparks, 125);
        running.push_back(sparks->GetSystem() != nullptr);
    }
    EXPECT_EQ(running, c.running);
    // The last entry doubles as the expected activation: a system that ended leaves its object
    // inactive, while the endless one is still active after its last frame.
    EXPECT_EQ(sparks->IsActivated(), c.running.back());
}

// A frame of 125 ms adds 0.125 twice, so the age grows by 0.25. With 0.625 the age is 0.5 after
// two frames, and the first half of the third reaches the end. With 0.5 the age goes 0.25, 0.375,
// 0.5, so the second half of the second frame ends it.
INSTANTIATE_TEST_SUITE_P(
    Lifetimes, ParticleRunTest,
    ::testing::Values(RunCase{"ends in the first half of a frame", "0.625", {true, true, false, false, false}},
                      // Ending in the second half must not start a new system at the next frame, as
                      // it would if, as written, that end left the object active.
                      RunCase{"ends in the second half of a frame", "0.5", {true, false, false, false}},
                      RunCase{"endless", "-1", {true, true, true, true, true, true}}),
    [](const auto& info) { return TestName(info.param.name); });

TEST_F(ParticleObjectTest, StartsItsSystemOnItsAreaAndPlace)
{
    auto sparks = Sparks("x='30' y='40' w='20' h='10' particle='" + WriteIni("-1") + "'");
    sparks->ActivateNow();
    RunFrame(*sparks, 125);
    const ParticleSystem* system = sparks->GetSystem();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->SrcAreaType, TParticleObject::kAreaRect);
    EXPECT_FLOAT_EQ(system->SrcAreaSizeX, 20.0f);
    EXPECT_FLOAT_EQ(system->SrcAreaSizeY, 10.0f);
    EXPECT_FLOAT_EQ(system->mX, 30.0f);
    // The previous place is checked as well: it has to start on the object's own y of 40, or the
    // new system would seem to have moved there from elsewhere.
    EXPECT_FLOAT_EQ(system->mPrevY, 40.0f);
    EXPECT_FLOAT_EQ(system->mAge, -1.0f);  // endless: never ages
}

TEST_F(ParticleObjectTest, ActivatingAgainStartsAFreshSystem)
{
    auto sparks = Sparks("particle='" + WriteIni("-1") + "'");
    sparks->ActivateNow();
    for (int i = 0; i < 6; ++i) RunFrame(*sparks, 125);
    // The count is copied out because the next activation drops this system. As the particles
    // outlive the test, a smaller count later can only come from a new system.
    const int32_t grown = sparks->GetSystem()->GetLiveCount();
    sparks->ActivateNow();
    EXPECT_EQ(sparks->GetSystem(), nullptr);
    RunFrame(*sparks, 125);
    ASSERT_NE(sparks->GetSystem(), nullptr);
    EXPECT_LT(sparks->GetSystem()->GetLiveCount(), grown);
    EXPECT_GT(sparks->GetSystem()->GetLiveCount(), 0);
}

TEST_F(ParticleObjectTest, AFrameOfNoTimeNeitherAgesNorEnds)
{
    auto sparks = Sparks("particle='" + WriteIni("0.5") + "'");
    sparks->ActivateNow();
    RunFrame(*sparks, 125);
    // One real frame has brought the age to 0.25 of the 0.5 allowed. Frames of zero time must
    // leave it there, however many follow.
    for (int i = 0; i < 5; ++i) RunFrame(*sparks, 0);
    ASSERT_NE(sparks->GetSystem(), nullptr);
    EXPECT_FLOAT_EQ(sparks->GetSystem()->mAge, 0.25f);
}

TEST_F(ParticleObjectTest, DrawsItsParticlesOnlyWhileActiveAndShown)
{
    auto sparks = Sparks("x='100' y='100' particletype='0' particle='" + WriteIni("-1") + "'");
    auto drawn = [&] {
        ClearScreen(kBackground);
        sparks->Draw(1.0f);
        return ReadPixel(100, 100);
    };
    RunFrame(*sparks, 125);
    EXPECT_TRUE(Near(drawn(), kBackground)) << "inactive";
    sparks->ActivateNow();
    RunFrame(*sparks, 125);
    EXPECT_GT(Red(drawn()), 200);
    sparks->SetVisible(false);
    EXPECT_TRUE(Near(drawn(), kBackground)) << "hidden";
}

// ---- The saved record: whether it runs; a loaded active object starts a fresh system.

TEST_F(ParticleObjectTest, KeepsWhetherItRunsAcrossASave)
{
    const std::string attributes = "particle='" + WriteIni("-1") + "'";
    auto sparks = Sparks(attributes);
    sparks->ActivateNow();
    RunFrame(*sparks, 125);
    const std::vector<uint8_t> active = SaveRecord(*sparks);

    auto loaded = Sparks(attributes);
    TBufferBin in = RecordStream(active);
    ASSERT_TRUE(loaded->LoadState(in));
    EXPECT_TRUE(loaded->IsActivated());
    // Loading does not build the system itself; the next frame does, just as after ActivateNow.
    EXPECT_EQ(loaded->GetSystem(), nullptr);
    RunFrame(*loaded, 125);
    EXPECT_NE(loaded->GetSystem(), nullptr);

    // An idle record stops a running object and drops its system.
    const std::vector<uint8_t> idle = SaveRecord(*Sparks(attributes));
    TBufferBin idleIn = RecordStream(idle);
    ASSERT_TRUE(loaded->LoadState(idleIn));
    EXPECT_FALSE(loaded->IsActivated());
    EXPECT_EQ(loaded->GetSystem(), nullptr);
}

TEST_F(ParticleObjectTest, RefusesACutRecordAndStaysAsItWas)
{
    const std::string attributes = "x='7' particle='" + WriteIni("-1") + "'";
    auto source = Sparks(attributes);
    source->ActivateNow();
    source->SetPosition(60.0f, 70.0f);
    const std::vector<uint8_t> record = SaveRecord(*source);
    // The source is active and moved to x 60, so a field taken over before the cut was noticed
    // would show: the refused object must be inactive and keep the x of 7 from its attributes. The
    // lengths cover a record short by one byte, half a record and an empty one, each on a fresh
    // object.
    for (size_t cut : {record.size() - 1, record.size() / 2, size_t{0}}) {
        auto sparks = Sparks(attributes);
        TBufferBin in = RecordStream(record, cut);
        EXPECT_FALSE(sparks->LoadState(in)) << cut;
        EXPECT_FALSE(sparks->IsActivated()) << cut;
        EXPECT_FLOAT_EQ(sparks->GetX(), 7.0f) << cut;
    }
}

// ---- The trajectory sprite object: the sprite's own keys, its path, its draw.

TEST_F(ParticleObjectTest, TrajectorySpriteMovesAlongItsSegmentsAndDraws)
{
    SaveSolidPng("spr/sheet.png", 8, 8, 0xFF00FF00);
    auto sprite = LoadTree<TrajectoryMoverCadrImage2Object>(
        "<object type='trajectorymovercadr2' trtype='1' points='0,50;100,50' movetime='1' filename='spr/sheet'"
        " frames='1' cadr_width='8' cadr_height='8' x='300' visible='0'/>",
        &mScene);
    EXPECT_EQ(sprite->GetType(), 0);
    // The qualified call asks the base class, whose x stays 0 although the element says 300. In
    // the same way visible='0' does not keep the sprite from being drawn below.
    EXPECT_FLOAT_EQ(sprite->TObject::GetX(), 0.0f) << "the object's own keys are not read";
    // Half of a one-second move over 100 units puts the sprite at x 50, so the pixel there is
    // green, while x 20, also on the path, shows the background.
    RunFrame(*sprite, 500);
    EXPECT_NEAR(sprite->mLine.mCurrentX, 50.0f, 0.01f);
    ClearScreen(kBackground);
    sprite->Draw(1.0f);
    EXPECT_TRUE(Near(ReadPixel(50, 50), 0xFF00FF00));
    EXPECT_TRUE(Near(ReadPixel(20, 50), kBackground));
}
}  // namespace
