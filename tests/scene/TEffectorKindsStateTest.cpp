// The saved state of every computed effector kind: what one writes, one of the same element reads
// back whole and writes again byte for byte; a record cut short is refused and changes nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "EffectorTestSupport.h"
#include "THeadlessTest.h"
#include "app/TBufferBin.h"

namespace {
// A power of two, exact in binary: 20 steps are 1.25 s and 12 steps are 0.75 s, without rounding.
constexpr float kStep = 1.0f / 16.0f;
constexpr unsigned kSeed = 515;

struct KindCase {
    // Becomes part of the test's name, where GoogleTest allows just letters, digits and
    // underscores.
    const char* name;
    const char* xml;
    int steps;
    bool playsOnAlike;  // the state holds all it plays from, for a while at least
};

// Writes paths.dat before a case loads its effector, since the trajectory case names that file in
// its XML.
class EffectorKindStateTest : public THeadlessTest, public ::testing::WithParamInterface<KindCase> {
protected:
    void SetUp() override
    {
        THeadlessTest::SetUp();
        WriteAssetFile("paths.dat", TrajectoryFileBytes().Path("right", {{0, 0}, {100, 0}}).Bytes());
    }
    // An effector of the case bound to the object and played its steps, from the same seed each time.
    std::unique_ptr<TEffector> Played(TSignalObject& object, int steps) const
    {
        // Seeded before the load, so that draws made while loading repeat as well as those made in
        // the steps.
        srand(kSeed);
        std::unique_ptr<TEffector> effector = LoadEffectorXml(GetParam().xml);
        // Position and alpha are set before the target is bound, so an effector that reads its
        // object starts from the same values in each call, even when the object was moved by an
        // earlier one.
        object.SetPosition(100.0f, 80.0f);
        object.mAlpha = 0.75f;
        effector->SetTarget(&object);
        for (int step = 0; step < steps; ++step) effector->Apply(kStep);
        return effector;
    }
    static std::vector<uint8_t> Save(TEffector& effector)
    {
        TBufferBin out;
        effector.SaveState(out);
        return out.GetBytes();
    }
    // Copies the first count bytes into a fresh buffer, so a count below the size gives a record
    // cut short; count must not exceed the size.
    static TBufferBin Stream(const std::vector<uint8_t>& bytes, size_t count)
    {
        TBufferBin in;
        for (size_t i = 0; i < count; ++i) in.WriteByte(bytes[i]);
        return in;
    }
};

TEST_P(EffectorKindStateTest, RoundTripsByteForByte)
{
    const KindCase& c = GetParam();
    TSignalObject first, second;
    std::unique_ptr<TEffector> effector = Played(first, c.steps);
    const std::vector<uint8_t> saved = Save(*effector);

    // Played for no steps, so what matches the saved effector afterwards has to come from the
    // record.
    std::unique_ptr<TEffector> loaded = Played(second, 0);
    TBufferBin in = Stream(saved, saved.size());
    ASSERT_TRUE(loaded->LoadState(in));
    // Bytes left over would shift whatever is read next from the same stream.
    EXPECT_EQ(in.GetBytesLeft(), 0u);
    EXPECT_EQ(Save(*loaded), saved);
    // For the other kinds the bytes are compared, but not the motion that follows.
    if (!c.playsOnAlike) return;
    // Half a second more. The two effectors share one rand sequence, so a fresh draw would give
    // them different numbers; the comparison holds as long as both play from what was saved.
    for (int step = 0; step < 8; ++step) {
        effector->Apply(kStep);
        loaded->Apply(kStep);
        // The record keeps thousandths.
        ASSERT_NEAR(second.mX, first.mX, 0.01f) << "step " << step;
        ASSERT_NEAR(second.mAlpha, first.mAlpha, 0.001f) << "step " << step;
    }
}

TEST_P(EffectorKindStateTest, ARecordCutShortChangesNothing)
{
    TSignalObject object, other;
    const std::vector<uint8_t> saved = Save(*Played(object, GetParam().steps));
    // Runs from an empty stream to one byte short; the whole record is left out because that one
    // loads.
    for (size_t cut = 0; cut < saved.size(); ++cut) {
        // Three steps in, the state differs from a fresh one, so a load that gave up halfway would
        // show in the second save.
        std::unique_ptr<TEffector> loaded = Played(other, 3);
        const std::vector<uint8_t> before = Save(*loaded);
        TBufferBin in = Stream(saved, cut);
        EXPECT_FALSE(loaded->LoadState(in)) << "cut at " << cut << " of " << saved.size();
        ASSERT_EQ(Save(*loaded), before) << "cut at " << cut;
    }
}

// The step counts decide which state is saved: 12 steps are 0.75 s, which takes the repeater case
// past its first start at 0.5 s.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EffectorKindStateTest,
    ::testing::Values(KindCase{"random",
                               "<effector type='random' tracks='x,o' minmax='0,200;0,1' changes='3' dt='1' tbc='1'/>",
                               20, true},
                      KindCase{"random_with_repeater",
                               "<effector type='random' tracks='x' minmax='0,200' changes='2' dt='1' tbc='1'>"
                               "<repeater stime='0.5' time='3'/></effector>",
                               12, true},
                      KindCase{"randomsv",
                               "<effector type='randomsv' tracks='o' minmax='0,1' sminmax='0.25,0.5' dt='2' tbc='2'/>",
                               6, true},
                      KindCase{"trajectory", "<effector type='trajectory' trajfile='paths.dat' time='2'/>", 10, false},
                      KindCase{"shake", "<effector type='shake'/>", 10, false},
                      KindCase{"showpocket", "<effector type='showpocket'/>", 2, false}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
