// The objects that blend or step between pictures: the morph object's rests and fades, the double
// morph's cross-fade, the second morph's two pictures in turn and the switcher's frames and places.
#include <gtest/gtest.h>

#include <ostream>

#include "FrameTestSupport.h"
#include "SceneTestSupport.h"
#include "THeadlessTest.h"
#include "scene/objects/TDoubleMorphingObject.h"
#include "scene/objects/TMorphingObject.h"
#include "scene/objects/TMorphingObject2.h"
#include "scene/objects/TSwitcherObject.h"

namespace {
// Objects are built from one line of XML text into a recording scene, stepped by RunFrame in fixed
// amounts of milliseconds, and read back as alphas, frames or places. The timeline tests compare
// one reading per step, so their expected values depend on the step length as much as on the
// attributes. An activation is given with ActivateNow and its effect read after a later frame,
// while clicks and the scene's showing are read back at once. The parameterised fixtures derive
// from this one, so their cases load objects in the same way.
class MorphTest : public THeadlessTest {
protected:
    template <class T> std::unique_ptr<T> Make(const std::string& type, const std::string& attributes)
    {
        return LoadTree<T>("<object type='" + type + "' id='view' " + attributes + "/>", &mScene);
    }

    // GoogleTest builds a new fixture for each test, so sounds or state recorded here do not reach
    // the next one. Objects from Make are locals of the test body and are destroyed before this
    // scene is.
    TRecordingScene mScene;
};

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected)
{
    // A failed ASSERT leaves only this helper, not the calling test, but it does so before the
    // loop could index past the end of the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4) << "step " << i + 1;
}

struct KindCase {
    const char* key;
    int32_t typeId;
};

class MorphKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(MorphKindTest, MakesTheClassOfItsKey)
{
    std::unique_ptr<TObject> object(TObjectFactory::CreateObject(GetParam().key));
    // Stops the test here when the factory does not know the key, since the next line would read
    // through the null pointer.
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetType(), GetParam().typeId);
}

// The double morph is expected to report the plain morph object's type id, so the id alone cannot
// tell these two kinds apart.
INSTANTIATE_TEST_SUITE_P(Keys, MorphKindTest,
                         ::testing::Values(KindCase{"switcher", TSwitcherObject::kTypeId},
                                           KindCase{"morph_obj", TMorphingObject::kTypeId},
                                           KindCase{"double_morph_obj", TMorphingObject::kTypeId},
                                           KindCase{"morph_obj2", TMorphingObject2::kTypeId}));

// ---- The morph object.

std::vector<float> MorphAlphas(TMorphingObject& morph, int count)
{
    std::vector<float> alphas;
    for (int i = 0; i < count; ++i) {
        // The reading is taken after the frame has run, so the first entry is the alpha at 250 ms,
        // not the alpha at load.
        RunFrame(morph, 250);
        alphas.push_back(morph.GetMorphImage().mAlpha);
    }
    return alphas;
}

TEST_F(MorphTest, MorphRestsAtEachEndForItsOwnPause)
{
    // With 250 ms steps a fade of 0.5 s shows one middle value, 0.5. Steps 1 to 5 read 0, step 6
    // reads 0.5, steps 7 to 15 read 1 (eight intervals, 2 s), step 16 reads 0.5 and steps 17 to 21
    // read 0 (four intervals, 1 s).
    auto morph = Make<TMorphingObject>("morph_obj", "time='0.5' pause='1' pause2='2'");
    // Once under way: 1 s at the lowest, 0.5 s rising, 2 s at the highest, 0.5 s falling, 1 s low.
    ExpectNear(MorphAlphas(*morph, 22), {0, 0, 0, 0, 0, 0.5f, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.5f, 0, 0, 0, 0, 0, 0.5f});
}

TEST_F(MorphTest, MorphBetweenItsOwnAlphasWithoutRests)
{
    // The range of 0.4 is crossed in two steps, so each step changes the alpha by 0.2. With no
    // pause given the direction turns at once: 0.6 and the 0.2 at step 5 are each read a single
    // time.
    auto morph = Make<TMorphingObject>("morph_obj", "time='0.5' min_alpha='0.2' max_alpha='0.6'");
    ExpectNear(MorphAlphas(*morph, 6), {0.2f, 0.4f, 0.6f, 0.4f, 0.2f, 0.4f});
}

TEST_F(MorphTest, InactiveMorphWaitsAndItsFirstActivationStartsTheRise)
{
    auto morph = Make<TMorphingObject>("morph_obj", "active='0' time='0.5' pause='1' pause2='2'");
    ExpectNear(MorphAlphas(*morph, 3), {0, 0, 0});
    // The rise begins with the very next frame: 0.5 after 250 ms and 1 after 500 ms. The low rest
    // of 1 s from "pause" is not waited out first.
    morph->ActivateNow();
    ExpectNear(MorphAlphas(*morph, 2), {0.5f, 1});
    morph->ActivateNow();  // already under way: nothing starts again
    ExpectNear(MorphAlphas(*morph, 1), {1});
}

// The morph picture keeps the offset "mx", "my" gave it as the object moves: put back on the
// object's origin at each update, it would jump away from its place on the first frame.
TEST_F(MorphTest, MorphPictureKeepsItsPlaceBesideTheObjectAndItsScale)
{
    // "mx" and "my" are places in the scene, not offsets. The offset follows from them: 15 - 10 =
    // 5 and 30 - 20 = 10, which puts the picture at 105, 110 once the object stands at 100, 100.
    auto morph = Make<TMorphingObject>("morph_obj", "x='10' y='20' mx='15' my='30'");
    EXPECT_FLOAT_EQ(morph->GetMorphImage().mX, 15.0f);
    EXPECT_FLOAT_EQ(morph->GetMorphImage().mY, 30.0f);
    morph->SetPosition(100.0f, 100.0f);
    morph->mScaleX = 2.0f;
    RunFrame(*morph, 16);
    EXPECT_FLOAT_EQ(morph->GetMorphImage().mX, 105.0f);
    EXPECT_FLOAT_EQ(morph->GetMorphImage().mY, 110.0f);
    EXPECT_FLOAT_EQ(morph->GetMorphImage().mScaleX, 2.0f);

    // An "mx" of -1 counts as no place given, and it drops "my" too: the picture lies on the
    // object's own 10, 20 although "my" says 30.
    auto plain = Make<TMorphingObject>("morph_obj", "x='10' y='20' mx='-1' my='30'");
    EXPECT_FLOAT_EQ(plain->GetMorphImage().mX, 10.0f);
    EXPECT_FLOAT_EQ(plain->GetMorphImage().mY, 20.0f);
}

TEST_F(MorphTest, DoubleMorphCrossFadesKeepingTheSumOfBothAlphas)
{
    // One full cycle is 0.5 + 0.25 + 0.5 + 0.5 = 1.75 s, so 48 steps of 125 ms (6 s) pass through
    // it more than three times. Both rests are longer than one step, so both end values are
    // sampled.
    auto morph = Make<TDoubleMorphingObject>("double_morph_obj", "time='0.5' pause='0.25' pause2='0.5'");
    // Each bound starts at the opposite end of the range, so the final checks hold only if the
    // object's own alpha really reached 0 and 1.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int step = 0; step < 48; ++step) {
        RunFrame(*morph, 125);
        const float own = morph->mAlpha;
        EXPECT_NEAR(own + morph->GetMorphImage().mAlpha, 1.0f, 1e-4) << "step " << step + 1;
        lowest = std::min(lowest, own);
        highest = std::max(highest, own);
    }
    EXPECT_FLOAT_EQ(lowest, 0.0f);
    EXPECT_FLOAT_EQ(highest, 1.0f);
}

// ---- The second morph object.

struct Morph2Case {
    // Becomes the last part of the test's name, so it must be unique within its list and hold only
    // letters, digits and underscores.
    const char* name;
    std::string attributes;
    std::vector<std::pair<float, float>> alphas;  // first and second picture after each 250 ms
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const Morph2Case& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface is used instead of TestWithParam because MorphTest already brings in the
// testing::Test base, and a second one would make it ambiguous.
class Morph2TimelineTest : public MorphTest, public ::testing::WithParamInterface<Morph2Case> {};

TEST_P(Morph2TimelineTest, ShowsItsPicturesInTurn)
{
    const Morph2Case& c = GetParam();
    auto morph = Make<TMorphingObject2>("morph_obj2", c.attributes);
    // The length of the expected list sets how long the object runs, so adding a pair to a case
    // also adds 250 ms to it.
    for (size_t i = 0; i < c.alphas.size(); ++i) {
        RunFrame(*morph, 250);
        EXPECT_NEAR(morph->GetImage(0).mAlpha, c.alphas[i].first, 1e-4) << "step " << i + 1;
        EXPECT_NEAR(morph->GetImage(1).mAlpha, c.alphas[i].second, 1e-4) << "step " << i + 1;
    }
}

// In the first case the fade out ends at 500 ms, but the second picture appears only at 1000 ms,
// when the pause is over, and that same step already takes it to 0.5. From then on the pictures
// alternate every five steps. The inactive case shows the same values one step later.
INSTANTIATE_TEST_SUITE_P(
    Timelines, Morph2TimelineTest,
    ::testing::Values(
        // The pause runs from the start of each fade out; the next picture comes when it ends.
        Morph2Case{
            "InTurn",
            "time='0.5' pause='1'",
            {{0.5f, 0}, {0, 0}, {0, 0}, {0, 0.5f}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {0.5f, 0}, {1, 0}, {0.5f, 0}}},
        // Without a pause the other picture never comes.
        Morph2Case{"NoPauseEmptiesOnce", "time='0.5' pause='0'", {{0.5f, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        // "active" false only holds the first fade back: the first picture rests at full alpha with
        // no fade running, so the first update starts it, and the cycle runs from there.
        Morph2Case{"InactiveStartsAtItsFirstUpdate",
                   "time='0.5' pause='1' active='0'",
                   {{1, 0}, {0.5f, 0}, {0, 0}, {0, 0}, {0, 0.5f}, {0, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MorphTest, AnActivationFadesTheSecondMorphsFirstPictureOutAfresh)
{
    auto morph = Make<TMorphingObject2>("morph_obj2", "time='0.5' pause='1' active='0'");
    RunFrame(*morph, 250);
    morph->ActivateNow();
    // 250 ms is half of the 0.5 s fade, counted from the activation, hence the alpha of 0.5.
    RunFrame(*morph, 250);
    EXPECT_NEAR(morph->GetImage(0).mAlpha, 0.5f, 1e-4);
}

// ---- The switcher.

const std::string kFrames = "names='a;b;c' poss='10,11;20,21;30,31' ";

// The test records one frame per activation and compares whole lists, so "frames" must hold
// exactly "activations" entries.
struct SwitchCase {
    const char* name;
    std::string attributes;
    int activations;
    std::vector<int> frames;  // the frame after each activation
};

void PrintTo(const SwitchCase& c, std::ostream* os)
{
    *os << c.name;
}

class SwitcherStepTest : public MorphTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitcherStepTest, StepsOnActivation)
{
    const SwitchCase& c = GetParam();
    auto switcher = Make<TSwitcherObject>("switcher", c.attributes);
    std::vector<int> frames;
    for (int i = 0; i < c.activations; ++i) {
        switcher->ActivateNow();
        // A short frame lets the activation take effect before the current frame is read.
        RunFrame(*switcher, 16);
        frames.push_back(switcher->GetCurrentFrame());
    }
    EXPECT_EQ(frames, c.frames);
}

// Three frames started at 0 give 1, 2, then 0 again; started at 2, the first activation already
// wraps to 0. Two places without names still count as two frames, and with neither names nor
// places the frame stays 0.
INSTANTIATE_TEST_SUITE_P(
    Steps, SwitcherStepTest,
    ::testing::Values(SwitchCase{"LoopsBackToTheFirst", kFrames, 4, {1, 2, 0, 1}},
                      SwitchCase{"StartsWhereItIsTold", kFrames + "startcadr='2'", 2, {0, 1}},
                      // Not looped: one step, and never past the last frame.
                      SwitchCase{"OnceStepsOnce", kFrames + "animtype='once'", 3, {1, 1, 1}},
                      SwitchCase{"OnceHeldOnTheLast", kFrames + "animtype='once' startcadr='2'", 2, {2, 2}},
                      SwitchCase{"PlacesOnlyStepThroughPlaces", "poss='1,1;2,2'", 3, {1, 0, 1}},
                      SwitchCase{"NothingToStepThrough", "", 2, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Run as a plain TEST_F on a parameterised fixture: it runs once, has no parameter and must not
// call GetParam.
TEST_F(SwitcherStepTest, SwitcherStandsOnThePlaceOfItsFrame)
{
    auto switcher = Make<TSwitcherObject>("switcher", kFrames + "startcadr='1'");
    EXPECT_FLOAT_EQ(switcher->mX, 20.0f);
    EXPECT_FLOAT_EQ(switcher->mY, 21.0f);
    ASSERT_EQ(switcher->GetFrameImages().size(), 3u);
    EXPECT_EQ(switcher->GetFrameImages()[2]->mTextureName, "textures/c");
    // Every frame's picture is placed at load: the third already lies at x 30 while the switcher
    // stands on the second.
    EXPECT_FLOAT_EQ(switcher->GetFrameImages()[2]->mX, 30.0f);
    switcher->ActivateNow();
    RunFrame(*switcher, 16);
    EXPECT_FLOAT_EQ(switcher->mX, 30.0f);
    EXPECT_FLOAT_EQ(switcher->mY, 31.0f);
}

TEST_F(SwitcherStepTest, SwitcherWaitsItsDelayAndCrossFadesOverItsSpeed)
{
    // The step is held back until the whole 0.5 s has passed: still frame 0 after 250 ms, frame 1
    // after 500 ms.
    auto delayed = Make<TSwitcherObject>("switcher", kFrames + "delay='0.5'");
    delayed->ActivateNow();
    RunFrame(*delayed, 250);
    EXPECT_EQ(delayed->GetCurrentFrame(), 0);
    RunFrame(*delayed, 250);
    EXPECT_EQ(delayed->GetCurrentFrame(), 1);

    // A speed of -0.5 gives a cross-fade of 0.5 s. The current frame stays the old one until the
    // fade ends; meanwhile the next frame names the one coming in.
    auto fading = Make<TSwitcherObject>("switcher", kFrames + "speed='-0.5'");
    fading->ActivateNow();
    RunFrame(*fading, 250);
    EXPECT_TRUE(fading->IsCrossFading());
    EXPECT_EQ(fading->GetCurrentFrame(), 0);
    EXPECT_EQ(fading->GetNextFrame(), 1);
    RunFrame(*fading, 250);
    EXPECT_FALSE(fading->IsCrossFading());
    EXPECT_EQ(fading->GetCurrentFrame(), 1);
}

// Its update is not the base's, yet the click delay an activation starts must run out: left standing,
// as the written steps leave it, it would refuse every later press.
TEST_F(SwitcherStepTest, SwitcherTakesPressesAgainOnceItsClickDelayHasRunOut)
{
    // The activation moves the switcher to its second place, 20, 21, so with a width and height of
    // 10 the point 25, 26 falls in its middle. The first press comes 250 ms into the 500 ms delay,
    // the second at 550 ms.
    auto switcher = Make<TSwitcherObject>("switcher", kFrames + "delayclick='0.5' w='10' h='10' cob='1'");
    switcher->ActivateNow();
    RunFrame(*switcher, 250);
    EXPECT_FALSE(switcher->OnMouseDown(PointerAt(25, 26))) << "still within its delay";
    RunFrame(*switcher, 300);
    EXPECT_TRUE(switcher->OnMouseDown(PointerAt(25, 26)));
}

TEST_F(SwitcherStepTest, SwitcherStepsOnClickOnlyWhenToldTo)
{
    auto quiet = Make<TSwitcherObject>("switcher", kFrames);
    quiet->ApplyClick(PointerAt(0, 0));
    EXPECT_EQ(quiet->GetCurrentFrame(), 0);
    auto clicked = Make<TSwitcherObject>("switcher", kFrames + "onclick='1'");
    clicked->ApplyClick(PointerAt(0, 0));
    // No frame is run between the clicks: without a delay or speed each click steps at once, so
    // two of them reach frame 2.
    clicked->ApplyClick(PointerAt(0, 0));
    EXPECT_EQ(clicked->GetCurrentFrame(), 2);
    auto shown = Make<TSwitcherObject>("switcher", kFrames + "activate='1'");
    shown->OnSceneShow();
    EXPECT_EQ(shown->GetCurrentFrame(), 1);
}

struct StartCase {
    const char* name;
    std::string attributes;
    // How many log lines must name the attribute: one for a refused start frame, none when it was
    // not given.
    int lines;
};

void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

class SwitcherStartTest : public MorphTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(SwitcherStartTest, StartFrameOutsideItsFramesIsTheFirst)
{
    const StartCase& c = GetParam();
    auto switcher = Make<TSwitcherObject>("switcher", c.attributes);
    EXPECT_EQ(switcher->GetCurrentFrame(), 0);
    EXPECT_EQ(switcher->GetNextFrame(), 0);
    EXPECT_EQ(LogLinesWith("\"startcadr\""), c.lines);
    // Activating, updating and drawing have no checks of their own; the case passes if they get
    // through with the fallback frame, even with an empty frame list.
    switcher->ActivateNow();
    RunFrame(*switcher, 16);
    switcher->Draw(1.0f);  // reads no frame outside its list
}

// The allowed start frames run from 0 to the count less one: 3 is refused for three frames, and 1
// for a single place.
INSTANTIATE_TEST_SUITE_P(Starts, SwitcherStartTest,
                         ::testing::Values(StartCase{"PastTheLast", kFrames + "startcadr='3'", 1},
                                           StartCase{"Negative", kFrames + "startcadr='-1'", 1},
                                           StartCase{"PastThePlaces", "poss='1,1' startcadr='1'", 1},
                                           StartCase{"NoFramesAtAll", "startcadr='2'", 1},
                                           StartCase{"TheFirst", kFrames, 0}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
