// An effector's saved state, the effector table of the factory, and the frame effector's settings.
#include <gtest/gtest.h>

#include <typeinfo>

#include "EffectorTestSupport.h"
#include "app/TBufferBin.h"
#include "gfx/TCadrImage.h"
#include "scene/TCadrEffector.h"
#include "scene/TParentSignalEffector.h"
#include "scene/TRandomEffectorOwnSV.h"
#include "scene/TShakeEffector.h"
#include "scene/TShowPocketEffector.h"
#include "scene/TTrajectoryEffector.h"
#include "scene/TVariousTimeRepeater.h"

namespace {
// Channels of different length: x lasts 1 s, o holds from 0.5 to 2 s and s runs for 3 s, each
// played twice. The repeater has no offsets, so its periods are fixed at 0.25 and then 6 s and the
// tests need no seed.
const char* const kPlayed =
    "<effector name='glow' loop='2'><key id='x' time='0' value='0'/><key id='x' time='1' value='10'/>"
    "<key id='o' time='0' value='1'/><key id='o' time='0.5' value='0.2'/><key id='o' time='2' value='0.2'/>"
    "<key id='s' time='0' value='1'/><key id='s' time='3' value='2'/><repeater stime='0.25' time='6'/></effector>";

std::vector<uint8_t> Save(TEffector& effector)
{
    TBufferBin out;
    effector.SaveState(out);
    return out.GetBytes();
}

// Copies the first count bytes into a fresh buffer; a smaller count gives a record cut short. It
// must not exceed the size.
TBufferBin Stream(const std::vector<uint8_t>& bytes, size_t count)
{
    TBufferBin in;
    for (size_t i = 0; i < count; ++i) in.WriteByte(bytes[i]);
    return in;
}

// An effector of kPlayed bound to the object and played for a while, so every track is mid-way.
std::unique_ptr<TEffector> Played(TObject& object, int steps)
{
    std::unique_ptr<TEffector> effector = LoadEffectorXml(kPlayed);
    effector->SetTarget(&object);
    // Steps of 0.125 s add up exactly. The repeater starts the tracks at step 2, so step n stands
    // n - 2 steps into the play.
    for (int i = 0; i < steps; ++i) effector->Apply(0.125f);
    return effector;
}

TEST(EffectorStateTest, RoundTripsByteForByteAndPlaysOnAlike)
{
    TSignalObject first, second;
    // 14 steps put the tracks 1.5 s in: x is halfway through its second pass, o is in its hold and
    // s is halfway between its keys.
    std::unique_ptr<TEffector> effector = Played(first, 14);
    const std::vector<uint8_t> saved = Save(*effector);

    // Loaded from the same XML but not played, so the progress seen later has to come from the
    // record.
    std::unique_ptr<TEffector> loaded = Played(second, 0);
    TBufferBin in = Stream(saved, saved.size());
    ASSERT_TRUE(loaded->LoadState(in));
    EXPECT_EQ(in.GetBytesLeft(), 0u);
    EXPECT_EQ(Save(*loaded), saved);
    auto* repeater = dynamic_cast<TVariousTimeRepeater*>(loaded->GetRepeater());
    ASSERT_NE(repeater, nullptr);
    // A freshly loaded repeater still has the 0.25 s period, so the 6 must have been read from the
    // record.
    EXPECT_FLOAT_EQ(repeater->GetTimer().GetDuration(), 6.0f) << "the period drawn after the first start";

    // Takes the play from 1.5 s to 5.25 s after the start: past the end of x at 2 s and of o at 4
    // s, into the second pass of s, and short of the repeat at 6 s.
    for (int i = 0; i < 30; ++i) {
        effector->Apply(0.125f);
        loaded->Apply(0.125f);
        ASSERT_FLOAT_EQ(second.mX, first.mX) << "step " << i;
        ASSERT_FLOAT_EQ(second.mAlpha, first.mAlpha) << "step " << i;
        ASSERT_FLOAT_EQ(second.mScaleX, first.mScaleX) << "step " << i;
    }
}

TEST(EffectorStateTest, AStoppedEffectorStaysStopped)
{
    TSignalObject object;
    std::unique_ptr<TEffector> effector = Played(object, 5);
    effector->Stop();
    const std::vector<uint8_t> saved = Save(*effector);
    // This one is playing when the record arrives, so the stop has to come from the record and not
    // from how the effector was set up.
    std::unique_ptr<TEffector> loaded = Played(object, 3);
    TBufferBin in = Stream(saved, saved.size());
    ASSERT_TRUE(loaded->LoadState(in));
    EXPECT_FALSE(loaded->IsPlaying());
    // The x track runs from 0 to 10, so it can't produce -1 itself and a single write would show.
    object.SetPosition(-1.0f, 0.0f);
    loaded->Apply(0.125f);
    EXPECT_FLOAT_EQ(object.mX, -1.0f);
}

TEST(EffectorStateTest, ARecordCutShortChangesNothing)
{
    TSignalObject object, other;
    const std::vector<uint8_t> saved = Save(*Played(object, 14));
    // Starts with an empty stream and ends one byte short of the whole record.
    for (size_t cut = 0; cut < saved.size(); ++cut) {
        // Played three steps so that its state differs from the record's; fields taken over before
        // the end was missed would then change the second save.
        std::unique_ptr<TEffector> loaded = Played(other, 3);
        const std::vector<uint8_t> before = Save(*loaded);
        TBufferBin in = Stream(saved, cut);
        EXPECT_FALSE(loaded->LoadState(in)) << "cut at " << cut << " of " << saved.size();
        ASSERT_EQ(Save(*loaded), before) << "cut at " << cut;
        loaded->Apply(0.125f);  // still safe to play
    }
}

TEST(EffectorStateTest, ATrackWithMoreValuesThanTimesIsRefused)
{
    TSignalObject object;
    std::unique_ptr<TEffector> effector = Played(object, 2);
    TBufferBin forged;
    // Written by hand in the record's order: a leading flag, then for channel x its two flags, the
    // values behind their count, and the count of times.
    forged.WriteBool(true);
    forged.WriteBool(true);  // channel x active
    forged.WriteBool(true);  // with keys
    forged.WriteInt32(2);    // two values
    forged.WriteFloat(0.0f);
    forged.WriteFloat(5.0f);
    forged.WriteInt32(0);  // and no times
    const std::vector<uint8_t> rest = Save(*effector);
    // Skips the 19 bytes forged above: one leading flag, two channel flags, the 4-byte count, two
    // 4-byte floats and the second count. What follows comes from a genuine record. The sum has to
    // follow the layout if that changes.
    for (size_t i = 1 + 2 + 4 + 8 + 4; i < rest.size(); ++i) forged.WriteByte(rest[i]);
    const std::vector<uint8_t> before = Save(*effector);
    EXPECT_FALSE(effector->LoadState(forged));
    EXPECT_EQ(Save(*effector), before);
}

// ---- The effector table.

struct FactoryCase {
    // The type string handed to the factory just as it stands.
    const char* key;
    const std::type_info* type;  // null: no effector
};

class EffectorFactoryTest : public ::testing::TestWithParam<FactoryCase> {};

TEST_P(EffectorFactoryTest, MakesTheClassOfItsType)
{
    const FactoryCase& c = GetParam();
    // The factory returns a raw pointer for the caller to own, or null for a key it does not know.
    std::unique_ptr<TEffector> effector(TEffectorsFactory::CreateEffector(c.key));
    if (!c.type) {
        EXPECT_EQ(effector, nullptr) << "'" << c.key << "'";
        return;
    }
    ASSERT_NE(effector, nullptr) << "'" << c.key << "'";
    // typeid of the object asks for the exact class; a dynamic_cast would also accept a class
    // derived from it.
    EXPECT_EQ(typeid(*effector), *c.type) << "'" << c.key << "'";
    std::unique_ptr<TEffector> clone(effector->Clone());
    EXPECT_EQ(typeid(*clone), *c.type) << "a clone keeps the class";
}

// Keys match in full: another case, a trailing space or a moved underscore gives no effector,
// while the empty key gives the plain one.
INSTANTIATE_TEST_SUITE_P(Types, EffectorFactoryTest,
                         ::testing::Values(FactoryCase{"", &typeid(TEffector)},
                                           FactoryCase{"cadr", &typeid(TCadrEffector)},
                                           FactoryCase{"parent_signal", &typeid(TParentSignalEffector)},
                                           FactoryCase{"random", &typeid(TRandomEffector)},
                                           FactoryCase{"randomsv", &typeid(TRandomEffectorOwnSV)},
                                           FactoryCase{"trajectory", &typeid(TTrajectoryEffector)},
                                           FactoryCase{"showpocket", &typeid(TShowPocketEffector)},
                                           FactoryCase{"shake", &typeid(TShakeEffector)}, FactoryCase{"Cadr", nullptr},
                                           FactoryCase{"cadr ", nullptr}, FactoryCase{"parentsignal", nullptr},
                                           FactoryCase{"Random", nullptr}, FactoryCase{"random_sv", nullptr},
                                           FactoryCase{"trajectories", nullptr}, FactoryCase{"show_pocket", nullptr}),
                         [](const auto& info) {
                             // Test names allow just letters, digits and underscores, and must
                             // differ. The index keeps "cadr" and "cadr " apart, as cadr_1 and
                             // cadr__9.
                             std::string name = info.param.key[0] ? info.param.key : "empty";
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name + "_" + std::to_string(info.index);
                         });

// ---- The frame effector on a frame object and on a plain one.

class TFrameFixture : public TSignalObject {
public:
    TCadrImage* GetFrameImage() override { return &mFrames; }
    TCadrImage mFrames;
};

TEST(FrameEffectorTest, SetsUpTheSheetOfAFrameObjectOnly)
{
    std::unique_ptr<TEffector> effector = LoadEffectorXml(
        "<effector type='cadr' cadr_width='32' cadr_height='16' frames='4' tw='64' th='32' speed='0.125'>"
        "<key id='x' time='0' value='0'/><key id='x' time='1' value='8'/></effector>");
    TFrameFixture frames;
    // Set before the target is bound, because binding is what sets up the sheet and takes over the
    // scale.
    frames.SetScale(2.0f, 3.0f);
    effector->SetTarget(&frames);
    EXPECT_EQ(frames.mFrames.mFrames.size(), 4u);
    EXPECT_FLOAT_EQ(frames.mFrames.mSpeed, 0.125f);
    // 64 / 32 gives two columns, so frame 3 is in column 1 of row 1: x = 32, y = 16.
    EXPECT_EQ(frames.mFrames.GetFrameRect(3).x, 32) << "two frames a row on a sheet 64 wide";
    EXPECT_EQ(frames.mFrames.GetFrameRect(3).y, 16);
    // The object's y scale of 3 is not used.
    EXPECT_FLOAT_EQ(frames.mFrames.mImage.GetScaleX(), 2.0f) << "both axes take the object's x scale";
    EXPECT_FLOAT_EQ(frames.mFrames.mImage.GetScaleY(), 2.0f);

    TSignalObject plain;
    std::unique_ptr<TEffector> clone(effector->Clone());
    clone->SetTarget(&plain);
    clone->Start();
    // Half of the one-second track from 0 to 8 gives 4, on an object that has no sheet to set up.
    clone->Apply(0.5f);
    EXPECT_FLOAT_EQ(plain.mX, 4.0f) << "the key tracks work on any object";
}
}  // namespace
