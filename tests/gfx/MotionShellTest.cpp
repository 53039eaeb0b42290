// The global trajectory store inside the running game: loaded from "trajectories.dat" during
// start-up, found by name by the scene's movers, and gone after shutdown.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "THeadlessTest.h"
#include "gfx/Trajectory.h"
#include "screens/TGameShell.h"

namespace {
class MotionShellTest : public THeadlessTest {
protected:
    void TearDown() override
    {
        // The application stops while mShell is still alive, and the store goes before the base
        // fixture is torn down. After a test that has already stopped it, StopApplication runs a
        // second time here.
        StopApplication();
        DestroyTrajectoryStore();
        THeadlessTest::TearDown();
    }
    TGameShell mShell;
};

// Builds a file by hand: the integers 1 and 2, a 20-byte name and two points of 28 bytes each, 84
// bytes in all, with the lowest byte of every number first.
std::string OnePath(const std::string& name)
{
    std::string bytes;
    auto put = [&](uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    };
    put(1);
    put(2);
    std::string field = name;
    field.resize(20, '\0');
    bytes += field;
    for (int point = 0; point < 2; ++point) {
        put(static_cast<uint32_t>(point * 100));  // x
        put(0);                                   // y
        // The last float is the path left to run: 100 at the first point, 0 at the second, which
        // lies 100 pixels further right.
        for (float value : {1.0f, 0.0f, 1.0f, 1.0f, point == 0 ? 100.0f : 0.0f}) {
            uint32_t raw = 0;
            memcpy(&raw, &value, sizeof(raw));
            put(raw);
        }
    }
    return bytes;
}
}  // namespace

TEST_F(MotionShellTest, StartUpLoadsThePathsAndShutdownReleasesThem)
{
    DestroyTrajectoryStore();
    WriteAssetFile("trajectories.dat", OnePath("glide"));
    ASSERT_EQ(StartApplication(&mShell), 0);
    RunFrames(1);
    Trajectory_t* glide = FindTrajectory("glide");
    ASSERT_NE(glide, nullptr);
    EXPECT_FLOAT_EQ(glide->mTotalLength, 100.0f);
    StopApplication();
    EXPECT_EQ(GetTrajectoryStore()->GetCount(), 0) << "the store went with the shutdown";
}

TEST_F(MotionShellTest, MissingPathsAreLoggedAndStartUpGoesOn)
{
    // No file is written in this test, so the load fails, yet StartApplication must still return
    // 0.
    DestroyTrajectoryStore();
    ASSERT_EQ(StartApplication(&mShell), 0);
    std::string missing;
    EXPECT_TRUE(ContainsInOrder(
        ReadLogLines(),
        {"load fonts complete", "trajectory file trajectories.dat", "load sounds complete", "int complete"}, &missing))
        << missing;
    EXPECT_EQ(GetTrajectoryStore()->GetCount(), 0);
}
