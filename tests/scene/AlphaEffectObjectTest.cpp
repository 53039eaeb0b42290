// The objects whose effect is their own alpha: the hidden object's fades and flashes, the blending
// pulse, the focusing layer and the flickering light, on the virtual clock, saved and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "FrameTestSupport.h"
#include "SceneTestSupport.h"
#include "THeadlessTest.h"
#include "scene/objects/TBlendingObject.h"
#include "scene/objects/TFocuserObject.h"
#include "scene/objects/THiddenObject.h"
#include "scene/objects/TLightObject.h"

namespace {
// Each kind with the rows of reactions it fired.
template <class T> class TFiring : public T {
public:
    // Stores the row instead of passing it to the base class, so a test can count firings and see
    // which row was asked for without running any reaction.
    void ApplyEventReactions(int32_t n) override { mRows.push_back(n); }
    std::vector<int32_t> mRows;
};
using THiddenProbe = TFiring<THiddenObject>;
using TBlendingProbe = TFiring<TBlendingObject>;

class AlphaEffectTest : public THeadlessTest {
protected:
    // Builds a one-element tree in single quotes and loads it against mScene. The attributes
    // string is pasted in as it stands, so its values need single quotes too and must not repeat
    // type or id.
    template <class T> std::unique_ptr<T> Make(const std::string& type, const std::string& attributes)
    {
        return LoadTree<T>("<object type='" + type + "' id='glow' " + attributes + "/>", &mScene);
    }
    // The alpha after each of count steps of the given length.
    static std::vector<float> Alphas(TObject& object, int count, double stepMs)
    {
        std::vector<float> alphas;
        for (int i = 0; i < count; ++i) {
            // The frame runs before the alpha is read, so the first entry is the alpha after one
            // step, not the starting alpha.
            RunFrame(object, stepMs);
            alphas.push_back(object.mAlpha);
        }
        return alphas;
    }
    static void ExpectAlphas(const std::vector<float>& actual, const std::vector<float>& expected)
    {
        // A fatal assertion leaves just this helper, not the calling test. It has to come first
        // because the loop indexes expected by the size of actual.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4) << "step " << i + 1;
    }

    // Shared by the objects a test makes, so sounds add up until mSounds is cleared. As a fixture
    // member it outlives the objects held in the test body.
    TRecordingScene mScene;
};

// ---- The factory makes each kind from its key.

struct KindCase {
    const char* key;
    int32_t typeId;
};

class AlphaEffectKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(AlphaEffectKindTest, MakesTheClassOfItsKey)
{
    std::unique_ptr<TObject> object(TObjectFactory::CreateObject(GetParam().key));
    // Fatal, because the next line dereferences the pointer.
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetType(), GetParam().typeId);
}

// Two keys, light_obj and fading_video, lead to the same class, so a type id does not identify the
// key it came from.
INSTANTIATE_TEST_SUITE_P(Keys, AlphaEffectKindTest,
                         ::testing::Values(KindCase{"hidden", THiddenObject::kTypeId},
                                           KindCase{"blending_obj", TBlendingObject::kTypeId},
                                           KindCase{"focuser", TFocuserObject::kTypeId},
                                           KindCase{"light_obj", TLightObject::kTypeId},
                                           KindCase{"fading_video", TLightObject::kTypeId}));

// ---- The hidden object's effects at chosen times.

struct HiddenCase {
    const char* name;
    std::string attributes;
    int stepMs;
    // The length of this list also sets how many frames the test runs, so an extra entry at the
    // end proves that the effect has stopped or goes on.
    std::vector<float> alphas;  // after each step that follows the activation
    int fired;
    // Counts single sounds, not steps: the test gives every case two step sounds, so three swings
    // make 6.
    int stepSounds;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HiddenCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const HiddenCase& c, std::ostream* os)
{
    *os << c.name;
}

// Takes WithParamInterface rather than TestWithParam because AlphaEffectTest already brings in the
// GoogleTest base class, and a second one would make it ambiguous.
class HiddenTimelineTest : public AlphaEffectTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenTimelineTest, RunsItsEffectAfterActivation)
{
    const HiddenCase& c = GetParam();
    auto hidden = Make<THiddenProbe>("hidden", c.attributes + " soundasteps='tick,tock'");
    // Activation is used rather than a click, because a click can ask for a sound of its own and
    // upset the sound count.
    hidden->ActivateNow();
    ExpectAlphas(Alphas(*hidden, static_cast<int>(c.alphas.size()), c.stepMs), c.alphas);
    EXPECT_EQ(static_cast<int>(hidden->mRows.size()), c.fired);
    EXPECT_EQ(static_cast<int>(mScene.mSounds.size()), c.stepSounds);
}

// The speed key is a duration in seconds, so a larger value is slower. In FlipFlopWithRests, 0.5 s
// from 1 to 0.2 in 250 ms steps gives 0.6 and 0.2, then the 0.5 s pause holds 0.2 for two more
// steps before the way up. The flash cases flash twice per step: FlashAfterEveryPause goes 1, 0,
// 1, 0, rests one frame at 0 and begins again, which makes three steps and 6 sounds in eleven
// frames.
INSTANTIATE_TEST_SUITE_P(
    Effects, HiddenTimelineTest,
    ::testing::Values(
        HiddenCase{
            "FadeOnceToTheComplement", "alpha='0' maxalpha='1' speed='1'", 250, {0.25f, 0.5f, 0.75f, 1, 1}, 1, 0},
        HiddenCase{
            "FadeToItsOwnAlphaStillFires", "alpha='0.5' maxalpha='1' speed='0.5'", 250, {0.5f, 0.5f, 0.5f}, 1, 0},
        HiddenCase{"TimeIsAnAliasOfSpeed", "alpha='0' maxalpha='1' time='0.5'", 250, {0.5f, 1, 1}, 1, 0},
        // Half-second rests at each end, its step sounds at every swing. A rest is not stepped by the
        // update that begins it: as written, it would be one frame short, however long the frame.
        HiddenCase{"FlipFlopWithRests",
                   "animtype='flipflop' alpha='1' minalpha='0.2' maxalpha='1' speed='0.5' pause='0.5'",
                   250,
                   {0.6f, 0.2f, 0.2f, 0.2f, 0.6f, 1, 1, 1, 0.6f},
                   0,
                   6},
        HiddenCase{"FlipFlopWithoutRests",
                   "animtype='flipflop' alpha='1' minalpha='0' maxalpha='1' speed='0.5'",
                   250,
                   {0.5f, 0, 0.5f, 1, 0.5f},
                   0,
                   6},
        HiddenCase{"FlashOnceAndFire",
                   "animtype='flash' alpha='0' maxalpha='1' speed='0.25'",
                   125,
                   {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0, 0, 0},
                   1,
                   2},
        HiddenCase{"FlashAfterEveryPause",
                   "animtype='flashrepeat' alpha='0' maxalpha='1' speed='0.25' pause='0.25'",
                   250,
                   {1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1},
                   0,
                   6},
        HiddenCase{
            "NoTimeNoChange", "animtype='flipflop' alpha='0.5' minalpha='0' speed='0'", 250, {0.5f, 0.5f}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlphaEffectTest, FadeRunsOnceWhateverStartsItAgain)
{
    auto hidden = Make<THiddenProbe>("hidden", "alpha='0' maxalpha='1' speed='0.5'");
    hidden->ApplyClick(PointerAt(0, 0));
    // Run for its frames alone; the returned alphas are dropped. The fade needs two of the three
    // steps, so it is surely over before it is started again.
    Alphas(*hidden, 3, 250);
    ASSERT_FLOAT_EQ(hidden->mAlpha, 1.0f);
    hidden->ActivateNow();
    hidden->ApplyClick(PointerAt(0, 0));
    ExpectAlphas(Alphas(*hidden, 3, 250), {1, 1, 1});
    // The braces make a list with one element, row 0, not an empty list: the reaction fired once
    // in spite of three starts.
    EXPECT_EQ(hidden->mRows, std::vector<int32_t>{0});
}

TEST_F(AlphaEffectTest, HiddenClickStepAndTheBaseClickEachAskForItsSound)
{
    auto hidden = Make<THiddenProbe>("hidden", "alpha='0' speed='0.5' sound='chime'");
    hidden->ApplyClick(PointerAt(0, 0));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(mScene.mSounds, (std::vector<std::string>{"chime", "chime"}));
    // Cleared so that the next check sees the second click alone.
    mScene.mSounds.clear();
    hidden->ApplyClick(PointerAt(0, 0));
    EXPECT_EQ(mScene.mSounds, std::vector<std::string>{"chime"}) << "a started fade takes no step, only the base click";
}

TEST_F(AlphaEffectTest, HiddenWithoutOnClickIgnoresClicksButNotActivation)
{
    auto hidden = Make<THiddenProbe>("hidden", "alpha='0' speed='0.5' onclick='0'");
    hidden->ApplyClick(PointerAt(0, 0));
    RunFrame(*hidden, 250);
    EXPECT_FLOAT_EQ(hidden->mAlpha, 0.0f);
    hidden->ActivateNow();
    RunFrame(*hidden, 250);
    // Half of the 0.5 s fade from 0 toward 1 has run, which also shows that the ignored click had
    // not used up the single fade.
    EXPECT_NEAR(hidden->mAlpha, 0.5f, 1e-4);
}

// ---- The hidden object's saved effect.

const std::string kSwing = "animtype='flipflop' alpha='1' minalpha='0.2' maxalpha='1' speed='0.5'";

// The record is taken after 250 ms of a 500 ms swing from 1 to 0.2, so at alpha 0.6. Going on with
// the old timing would reach 0.2 in one step; starting afresh from 0.6 takes two, through 0.4.
TEST_F(AlphaEffectTest, HiddenSavedMidSwingGoesOnTowardItsTarget)
{
    auto hidden = Make<THiddenProbe>("hidden", kSwing);
    hidden->ActivateNow();
    RunFrame(*hidden, 250);
    const std::vector<uint8_t> record = SaveRecord(*hidden);

    auto loaded = Make<THiddenProbe>("hidden", kSwing);
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(loaded->LoadState(in));
    EXPECT_TRUE(loaded->IsActivated());
    EXPECT_NEAR(loaded->GetTarget(), 0.2f, 1e-3);
    // The swing starts again from the saved alpha, over the whole effect time.
    ExpectAlphas(Alphas(*loaded, 2, 250), {0.4f, 0.2f});
}

// The saved object was never activated, so its record must not set the loaded one swinging: alpha
// stays at 1 through both frames.
TEST_F(AlphaEffectTest, HiddenAtRestIsReadBackAtRest)
{
    auto hidden = Make<THiddenProbe>("hidden", kSwing);
    auto loaded = Make<THiddenProbe>("hidden", kSwing);
    TBufferBin in = RecordStream(SaveRecord(*hidden));
    ASSERT_TRUE(loaded->LoadState(in));
    EXPECT_FALSE(loaded->IsActivated());
    ExpectAlphas(Alphas(*loaded, 2, 250), {1, 1});
}

struct RecordFault {
    const char* name;
    // The value -2 is a second marker: it keeps the base part and just three bytes of the object's
    // own part.
    int cutFromEnd;  // bytes left off the end, or -1 for none
    int patchAt;     // from the start of the object's own part; -1 none
    uint8_t patch;
};

void PrintTo(const RecordFault& c, std::ostream* os)
{
    *os << c.name;
}

class HiddenRecordFaultTest : public AlphaEffectTest, public ::testing::WithParamInterface<RecordFault> {};

// Damages a good mid-swing record in one way, then checks that a refused load changes nothing,
// neither the base fields nor the effect.
TEST_P(HiddenRecordFaultTest, IsRefusedAndLeavesTheObjectAsItWas)
{
    const RecordFault& c = GetParam();
    auto saved = Make<THiddenProbe>("hidden", kSwing);
    saved->ActivateNow();
    RunFrame(*saved, 250);
    std::vector<uint8_t> record = SaveRecord(*saved);
    TBufferBin base;
    // The qualified call skips the override and writes the base part alone. Its length is where
    // the object's own part begins in the record, so patch offsets hold even if the base part
    // grows.
    saved->TObject::SaveState(base);
    if (c.patchAt >= 0) record[base.GetByteCount() + c.patchAt] = c.patch;
    if (c.cutFromEnd == -2) record.resize(base.GetByteCount() + 3);
    if (c.cutFromEnd > 0) record.resize(record.size() - c.cutFromEnd);

    // The saved object had no x attribute. With x at 7 here, a load that kept the base part it had
    // already read before failing would show up in mX.
    auto hidden = Make<THiddenProbe>("hidden", kSwing + " x='7'");
    TBufferBin in = RecordStream(record);
    EXPECT_FALSE(hidden->LoadState(in));
    EXPECT_FALSE(hidden->IsActivated());
    EXPECT_FLOAT_EQ(hidden->mAlpha, 1.0f);
    EXPECT_FLOAT_EQ(hidden->mX, 7.0f);
    // Frames are run as well, since a swing left half set up might show only once time passes.
    ExpectAlphas(Alphas(*hidden, 2, 250), {1, 1});
}

// The offsets and the three-byte cut follow the layout of the object's own part, so a change to
// what it saves must be matched here.
INSTANTIATE_TEST_SUITE_P(Faults, HiddenRecordFaultTest,
                         ::testing::Values(RecordFault{"LastByteMissing", 1, -1, 0},
                                           RecordFault{"CutInsideTheTarget", -2, -1, 0},
                                           RecordFault{"AnotherEffect", -1, 1, 3},
                                           RecordFault{"TargetAboveOne", -1, 5, 0x7F}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The blending pulse.

TEST_F(AlphaEffectTest, BlendingPulsesOnceAndFiresWhenGone)
{
    // The time key gives half the length of the rise: with 2 the alpha climbs for 4 s, or 0.25 per
    // 1000 ms step, and falls for another 4 s.
    auto blend = Make<TBlendingProbe>("blending_obj", "time='2'");
    EXPECT_FLOAT_EQ(blend->mAlpha, 0.0f);
    ExpectAlphas(Alphas(*blend, 1, 1000), {0});  // nothing until it is activated
    blend->ActivateNow();
    // The ninth step checks that the pulse stays at 0 and does not begin again.
    ExpectAlphas(Alphas(*blend, 9, 1000), {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0});
    EXPECT_EQ(blend->mRows, std::vector<int32_t>{0});
}

// Covers the three ways to set up the start: active pulses from loading, onshow pulses when the
// scene is shown, and with neither key a show does nothing.
TEST_F(AlphaEffectTest, BlendingStartsAtLoadOrOnEveryShowAsItsKeysSay)
{
    auto active = Make<TBlendingProbe>("blending_obj", "time='1' active='1'");
    EXPECT_TRUE(active->IsPulsing());
    // The pulse is under way, but no frame has run, so the alpha has not moved yet.
    EXPECT_FLOAT_EQ(active->mAlpha, 0.0f);

    auto onShow = Make<TBlendingProbe>("blending_obj", "time='1' onshow='1'");
    onShow->OnSceneShow();
    ExpectAlphas(Alphas(*onShow, 2, 1000), {0.5f, 1});
    // Hidden at the peak, alpha 1, so the drop to 0 comes from the hide itself and not from the
    // falling half.
    onShow->OnSceneHide();
    EXPECT_FLOAT_EQ(onShow->mAlpha, 0.0f);

    auto plain = Make<TBlendingProbe>("blending_obj", "time='1'");
    plain->OnSceneShow();
    EXPECT_FALSE(plain->IsPulsing());
}

// ---- The focuser.

TEST_F(AlphaEffectTest, FocuserFadesInAndOutOnAlternateActivationsAndTakesEveryPressWhileShown)
{
    // Here the alpha key is the level to fade up to, not the starting one: the object begins at 0
    // and gains 0.35 per 500 ms step.
    auto focuser = Make<TFocuserObject>("focuser", "alpha='0.7' time='1' x='10' y='10' w='20' h='20'");
    EXPECT_FLOAT_EQ(focuser->mAlpha, 0.0f);
    // The point lies inside the 10 to 30 square, so the miss is due to the alpha of 0 and not to
    // the position.
    EXPECT_FALSE(focuser->HitTest(15, 15));
    focuser->ActivateNow();
    ExpectAlphas(Alphas(*focuser, 3, 500), {0.35f, 0.7f, 0.7f});
    // Far outside the rectangle on purpose: while shown, the focuser's bounds do not matter.
    EXPECT_TRUE(focuser->HitTest(-5000, 9000));
    focuser->ActivateNow();
    ExpectAlphas(Alphas(*focuser, 3, 500), {0.35f, 0, 0});
    EXPECT_FALSE(focuser->HitTest(15, 15));
    focuser->ActivateNow();
    ExpectAlphas(Alphas(*focuser, 1, 500), {0.35f});
}

TEST_F(AlphaEffectTest, FocuserSavedMidFadeFadesOnWhenReadBack)
{
    auto focuser = Make<TFocuserObject>("focuser", "alpha='0.8' time='1'");
    focuser->ActivateNow();
    RunFrame(*focuser, 500);
    const std::vector<uint8_t> record = SaveRecord(*focuser);

    auto loaded = Make<TFocuserObject>("focuser", "alpha='0.8' time='1'");
    TBufferBin in = RecordStream(record);
    ASSERT_TRUE(loaded->LoadState(in));
    EXPECT_TRUE(loaded->IsFading());
    EXPECT_TRUE(loaded->IsTowardFull());
    // A 1000 ms step covers the whole fade time, so the first step reaches 0.8 whether the fade
    // resumes its timing or starts over.
    ExpectAlphas(Alphas(*loaded, 2, 1000), {0.8f, 0.8f});
    // The direction turns when the fade completes, not at the next activation, so after fading in
    // it already points toward 0.
    EXPECT_FALSE(loaded->IsTowardFull());
}

TEST_F(AlphaEffectTest, FocuserRefusesAStateItCannotShow)
{
    auto focuser = Make<TFocuserObject>("focuser", "alpha='0.8' time='1'");
    focuser->ActivateNow();
    RunFrame(*focuser, 500);
    std::vector<uint8_t> record = SaveRecord(*focuser);
    TBufferBin base;
    focuser->TObject::SaveState(base);
    // Two bad records: one a byte short, the other patched in the focuser's own part. The lambda
    // is called on the spot so that the patch goes into a copy and the good record stays whole.
    for (const std::vector<uint8_t>& bad : {std::vector<uint8_t>(record.begin(), record.end() - 1), [&] {
                                                std::vector<uint8_t> patched = record;
                                                patched[base.GetByteCount() + 1] = 0x7F;  // a tween value far above 1
                                                return patched;
                                            }()}) {
        // A fresh object for each record, so that one refusal cannot affect the check of the next.
        auto loaded = Make<TFocuserObject>("focuser", "alpha='0.8' time='1'");
        TBufferBin in = RecordStream(bad);
        EXPECT_FALSE(loaded->LoadState(in));
        EXPECT_FALSE(loaded->IsFading());
        EXPECT_FLOAT_EQ(loaded->mAlpha, 0.0f);
    }
}

// ---- The light.

struct LightCase {
    const char* name;
    std::string attributes;
    // The low band runs from mina to mina + da and the high band from maxa - da to maxa. For 0.5,
    // 1 and 0.1 that is 0.5 to 0.6 and 0.9 to 1.
    float lowMin, lowMax, highMin, highMax;
};

void PrintTo(const LightCase& c, std::ostream* os)
{
    *os << c.name;
}

class LightBandTest : public AlphaEffectTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LightBandTest, EndsEveryRampInABandAndSwingsBetweenThem)
{
    const LightCase& c = GetParam();
    auto light = Make<TLightObject>("light_obj", c.attributes);
    light->Seed(7);
    // A ramp was already planned at loading, before the seed was set. Planning again makes the
    // whole run repeatable.
    light->PlanRamp();
    int low = 0;
    int high = 0;
    // 1500 frames of 16 ms are 24 s. With ramps of at most 0.3 s that gives more than 70 ramp
    // ends, ample for the counts checked below.
    for (int frame = 0; frame < 1500; ++frame) {
        // Read before the frame, because the update that finishes a ramp also plans the next one
        // and replaces this value.
        const float end = light->GetRampEnd();
        RunFrame(*light, 16);
        ASSERT_TRUE(light->mAlpha >= 0.0f && light->mAlpha <= 1.0f) << light->mAlpha;
        if (light->GetRampEnd() == end) continue;  // the ramp goes on
        EXPECT_NEAR(light->mAlpha, end, 1e-5) << "a ramp ends on its end";
        // The small margin allows for float rounding in band edges such as 1 - 0.2.
        const bool inLow = end >= c.lowMin - 1e-6f && end <= c.lowMax + 1e-6f;
        const bool inHigh = end >= c.highMin - 1e-6f && end <= c.highMax + 1e-6f;
        EXPECT_TRUE(inLow || inHigh) << end;
        low += inLow;
        high += inHigh;
    }
    // Both bands must be reached at least four times, so a light stuck in one of them fails even
    // though each of its ramps ends correctly.
    EXPECT_GT(low, 3);
    EXPECT_GT(high, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, LightBandTest,
    ::testing::Values(LightCase{"FullRange", "mina='0' maxa='1' da='0.2' mint='0.1' maxt='0.3'", 0, 0.2f, 0.8f, 1},
                      // Judged by the bands' middle, not by half the distance between the two
                      // alphas: by that a light whose bands sit high would head for its low band
                      // for ever and never swing up again.
                      LightCase{"HighBands", "mina='0.5' maxa='1' da='0.1' mint='0.1' maxt='0.3'", 0.5f, 0.6f, 0.9f, 1},
                      // No time at all: each ramp ends on the update that plans the next.
                      LightCase{"NoTime", "mina='0' maxa='1' da='0.2' mint='0' maxt='0'", 0, 0.2f, 0.8f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Equal mint and maxt fix the ramp at 1 s, so four 250 ms steps end exactly on it. No seed is
// needed: starting from 0 the light heads for the high band, and the checks hold for any end
// there.
TEST_F(AlphaEffectTest, LightRampSpeedsUpTowardItsEnd)
{
    auto light = Make<TLightObject>("light_obj", "alpha='0' mina='0' maxa='1' da='0.2' mint='1' maxt='1'");
    const float end = light->GetRampEnd();
    ASSERT_GE(end, 0.8f);
    std::vector<float> alphas = Alphas(*light, 4, 250);
    // Compares the gains of the first three steps; a linear ramp would make them equal and fail.
    EXPECT_LT(alphas[0] - 0.0f, alphas[1] - alphas[0]);
    EXPECT_LT(alphas[1] - alphas[0], alphas[2] - alphas[1]);
    EXPECT_NEAR(alphas[3], end, 1e-5);
}
}  // namespace
