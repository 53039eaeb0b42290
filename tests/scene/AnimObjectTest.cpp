// The scripted animation objects: the frame image's place, frame and script step at chosen times on
// the virtual clock for the line-moving kind and the plain one, the drawn pauses, what an inactive
// object does, the saved record with the records it refuses; and the factory's keys for these kinds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "FrameTestSupport.h"
#include "GfxTest.h"
#include "SceneTestSupport.h"
#include "scene/objects/TAnimObject.h"
#include "scene/objects/TCloudsObject.h"
#include "scene/objects/TLineMovingAnimObject.h"
#include "scene/objects/TParticleObject.h"
#include "scene/objects/TrajectoryMoverCadrImage2Object.h"

namespace {
constexpr uint32_t kBackground = 0x000000;
constexpr uint32_t kBird = 0xFFFF0000;

// Four frames of 8 x 8 on a 32 x 8 sheet, a quarter second each; it stands at (10, 20).
const std::string kSheet = "x='10' y='20' filename='bird' cadr_width='8' cadr_height='8' frames='4' speed='0.25'"
                           " tw='32' th='8' play='1' active='1' ";
// Straight to (100, 0) in a second, then, after half a second, on from there down to (100, 50).
const std::string kScript = "<movedat startX='0' startY='0' endX='100' endY='0' time='1'/>"
                            "<movedat pause='0.5' sflp='1' endX='100' endY='50' time='1'/>";

std::string TestName(const char* name)
{
    std::string text = name;
    for (char& ch : text)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return text;
}

class AnimObjectTest : public GfxTest {
protected:
    // Made by the factory from its type, as the scene loader makes it.
    template <class T>
    std::unique_ptr<T> Anim(const std::string& type, const std::string& attributes, const std::string& script = kScript)
    {
        TiXmlDocument document;
        document.Parse(("<object type='" + type + "' id='bird' " + attributes + ">" + script + "</object>").c_str());
        std::unique_ptr<TObject> made(TObjectFactory::CreateObject(type));
        if (!dynamic_cast<T*>(made.get()) || !document.RootElement()) return nullptr;
        LoadTreeInto(*made, document.RootElement(), &mScene, "birds/");
        return std::unique_ptr<T>(static_cast<T*>(made.release()));
    }
    std::unique_ptr<TLineMovingAnimObject> Mover(const std::string& attributes = kSheet,
                                                 const std::string& script = kScript)
    {
        return Anim<TLineMovingAnimObject>("animlinemover", attributes, script);
    }

    TRecordingScene mScene;
};

// ---- The script at chosen times.

struct Moment {
    int x, y;
    int index;
    bool moving;
    int frame;
};

bool operator==(const Moment& a, const Moment& b)
{
    return a.x == b.x && a.y == b.y && a.index == b.index && a.moving == b.moving && a.frame == b.frame;
}

std::ostream& operator<<(std::ostream& os, const Moment& m)
{
    return os << "(" << m.x << "," << m.y << ") entry " << m.index << (m.moving ? " moving" : " still") << " frame "
              << m.frame;
}

Moment MomentOf(TAnimObject& anim)
{
    TCadrImage& image = *anim.GetFrameImage();
    return {static_cast<int>(image.mImage.GetX()), static_cast<int>(image.mImage.GetY()), anim.GetIndex(),
            anim.IsMoving(), image.mFrame};
}

struct ScriptCase {
    const char* name;
    std::string type;
    std::vector<Moment> moments;  // after each 250 ms frame
};

void PrintTo(const ScriptCase& c, std::ostream* os)
{
    *os << c.name;
}

class AnimScriptTest : public AnimObjectTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(AnimScriptTest, PlacesTheFrameImageAtEachMoment)
{
    const ScriptCase& c = GetParam();
    auto anim = Anim<TAnimObject>(c.type, kSheet);
    ASSERT_NE(anim, nullptr);
    std::vector<Moment> moments;
    for (size_t i = 0; i < c.moments.size(); ++i) {
        RunFrame(*anim, 250);
        moments.push_back(MomentOf(*anim));
    }
    EXPECT_EQ(moments, c.moments);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AnimScriptTest,
    ::testing::Values(
        // The frames run while moving, from the first again with each move, and stand still in the
        // pause (dont_move by default); after the last entry the first starts again, jumping back.
        ScriptCase{"the line mover",
                   "animlinemover",
                   {{25, 0, 0, true, 1},
                    {50, 0, 0, true, 2},
                    {75, 0, 0, true, 3},
                    {100, 0, 1, false, 3},
                    {100, 0, 1, false, 3},
                    {100, 12, 1, true, 1},
                    {100, 25, 1, true, 2},
                    {100, 37, 1, true, 3},
                    {100, 50, 0, false, 3},
                    {25, 0, 0, true, 1}}},
        // Without a line move the script stands after the first pause; the frames go on.
        ScriptCase{"the plain object",
                   "anim",
                   {{10, 20, 0, false, 1}, {10, 20, 0, false, 2}, {10, 20, 0, false, 3}, {10, 20, 0, false, 0}}}),
    [](const auto& info) { return TestName(info.param.name); });

TEST_F(AnimObjectTest, DrawnPausesLieWithinTheirRangeAndAreNeverNegative)
{
    struct PauseCase {
        const char* script;
        float low, high;
    };
    const PauseCase cases[] = {
        {"<movedat pause='2' diff='3' time='1'/>", 0.0f, 5.0f},  // |a draw in [-1, 5]|
        {"<movedat pause='2' time='1'/>", 2.0f, 2.0f},
        {"<movedat pause='-2' time='1'/>", 2.0f, 2.0f},
        {"<movedat pause='nan' diff='inf' time='1'/>", 0.0f, 0.0f},  // not numbers: 0, with a line
    };
    for (const PauseCase& c : cases) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            srand(seed);
            auto anim = Mover(kSheet, c.script);
            EXPECT_GE(anim->GetPauseLength(), c.low) << c.script << " seed " << seed;
            EXPECT_LE(anim->GetPauseLength(), c.high) << c.script << " seed " << seed;
        }
    }
}

TEST_F(AnimObjectTest, ATimeThatIsNoNumberMovesAtOnceAndStaysOnItsLine)
{
    auto anim = Mover(kSheet, "<movedat endX='100' endY='40' time='nan'/>");
    RunFrame(*anim, 250);
    EXPECT_EQ(MomentOf(*anim).x, 100);
    EXPECT_EQ(MomentOf(*anim).y, 40);
}

TEST_F(AnimObjectTest, AnInactiveObjectIsFrozenAndNotDrawn)
{
    SaveSolidPng("birds/bird.png", 32, 8, kBird);
    auto anim = Mover("x='10' y='20' filename='bird' cadr_width='8' cadr_height='8' frames='4' speed='0.25' play='1'");
    anim->LoadResources();
    for (int i = 0; i < 4; ++i) RunFrame(*anim, 250);
    EXPECT_EQ(MomentOf(*anim), (Moment{10, 20, 0, false, 0}));
    EXPECT_TRUE(anim->IsPausing());
    ClearScreen(kBackground);
    anim->Draw(1.0f);
    EXPECT_TRUE(Near(ReadPixel(12, 22), kBackground));

    anim->ActivateNow();
    RunFrame(*anim, 250);
    EXPECT_EQ(MomentOf(*anim), (Moment{25, 0, 0, true, 1}));
    ClearScreen(kBackground);
    anim->Draw(1.0f);
    EXPECT_TRUE(Near(ReadPixel(27, 2), kBird));
}

// ---- The saved record.

TEST_F(AnimObjectTest, ALoadedRecordGoesOnWhereTheSavedObjectWas)
{
    auto saved = Mover();
    for (int i = 0; i < 6; ++i) RunFrame(*saved, 250);  // on the second entry's line
    const std::vector<uint8_t> record = SaveRecord(*saved);

    auto loaded = Mover();
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(loaded->LoadState(in));
    EXPECT_EQ(MomentOf(*loaded).x, MomentOf(*saved).x);
    EXPECT_EQ(MomentOf(*loaded).y, MomentOf(*saved).y);
    EXPECT_EQ(loaded->GetIndex(), 1);
    EXPECT_TRUE(loaded->IsMoving());
    EXPECT_TRUE(loaded->IsPlaying());
    for (int i = 0; i < 3; ++i) {
        RunFrame(*saved, 250);
        RunFrame(*loaded, 250);
        EXPECT_EQ(MomentOf(*loaded).x, MomentOf(*saved).x) << "frame " << i;
        EXPECT_EQ(MomentOf(*loaded).y, MomentOf(*saved).y) << "frame " << i;
        EXPECT_EQ(loaded->GetIndex(), saved->GetIndex()) << "frame " << i;
    }
}

// Bytes from the end of a plain object's record: index (two), playing, moving, pausing, active.
struct BadRecordCase {
    const char* name;
    size_t cutFromEnd;                         // bytes left off the end
    std::vector<std::pair<size_t, int>> sets;  // byte from the end (1 the last), new value
};

void PrintTo(const BadRecordCase& c, std::ostream* os)
{
    *os << c.name;
}

class AnimBadRecordTest : public AnimObjectTest, public ::testing::WithParamInterface<BadRecordCase> {};

TEST_P(AnimBadRecordTest, RefusesTheRecordAndStaysAsItWas)
{
    const BadRecordCase& c = GetParam();
    auto saved = Anim<TAnimObject>("anim", kSheet);
    RunFrame(*saved, 250);
    std::vector<uint8_t> record = SaveRecord(*saved);
    for (const auto& [back, value] : c.sets) record[record.size() - back] = static_cast<uint8_t>(value);
    record.resize(record.size() - c.cutFromEnd);

    auto anim = Anim<TAnimObject>("anim", "x='3' " + kSheet.substr(kSheet.find("filename")));
    const Moment before = MomentOf(*anim);
    TBufferBin in = RecordStream(record);
    EXPECT_FALSE(anim->LoadState(in));
    EXPECT_EQ(MomentOf(*anim), before);
    EXPECT_TRUE(anim->IsPausing());
    EXPECT_TRUE(anim->IsPlaying() == false);
    EXPECT_FLOAT_EQ(anim->GetX(), 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Records, AnimBadRecordTest,
                         ::testing::Values(BadRecordCase{"cut in the script's fields", 3, {}},
                                           BadRecordCase{"cut before the script's fields", 6, {}},
                                           BadRecordCase{"an entry past the script", 0, {{6, 0x7F}, {5, 0x7F}}},
                                           BadRecordCase{
                                               "a pause without an entry", 0, {{6, 0xFF}, {5, 0xFF}, {2, 1}}}),
                         [](const auto& info) { return TestName(info.param.name); });

TEST_F(AnimObjectTest, ALineMoverRefusesARecordCutInItsLine)
{
    auto saved = Mover();
    RunFrame(*saved, 500);
    std::vector<uint8_t> record = SaveRecord(*saved);
    record.pop_back();
    auto anim = Mover();
    TBufferBin in = RecordStream(record);
    EXPECT_FALSE(anim->LoadState(in));
    EXPECT_EQ(anim->GetIndex(), 0);
    EXPECT_TRUE(anim->IsPausing());
    EXPECT_FALSE(anim->IsMoving());
    RunFrame(*anim, 250);
    EXPECT_EQ(MomentOf(*anim), (Moment{25, 0, 0, true, 1}));
}
}  // namespace

// ---- The factory makes each of these kinds by its key, with the class's type id.

namespace {
TEST(SpriteKindsFactoryTest, MakesEachKindByItsKey)
{
    struct KindCase {
        const char* key;
        int32_t typeId;
        bool (*isClass)(TObject*);
    };
    const KindCase cases[] = {
        {"cloud", 0, [](TObject* o) { return dynamic_cast<TCloudsObject*>(o) != nullptr; }},
        {"particle", 47, [](TObject* o) { return dynamic_cast<TParticleObject*>(o) != nullptr; }},
        {"animlinemover", 12, [](TObject* o) { return dynamic_cast<TLineMovingAnimObject*>(o) != nullptr; }},
        {"anim", 11,
         [](TObject* o) { return dynamic_cast<TAnimObject*>(o) && !dynamic_cast<TLineMovingAnimObject*>(o); }},
        {"trajectorymovercadr2", 0,
         [](TObject* o) { return dynamic_cast<TrajectoryMoverCadrImage2Object*>(o) != nullptr; }},
    };
    for (const KindCase& c : cases) {
        std::unique_ptr<TObject> object(TObjectFactory::CreateObject(c.key));
        ASSERT_NE(object, nullptr) << c.key;
        EXPECT_TRUE(c.isClass(object.get())) << c.key;
        EXPECT_EQ(object->GetType(), c.typeId) << c.key;
    }
}
}  // namespace
