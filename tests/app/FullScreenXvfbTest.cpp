// Full screen on a real X server without a window manager (Xvfb), where nobody grants the request:
// the window must still cover the display, drawing must be scaled to what the window really is, and
// the log must say so. The window's real place and size come from the X server itself, not from
// SDL, which believes whatever it asked for. Skipped where Xvfb cannot run, except in CI.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "THeadlessTest.h"
#include "TXvfbServer.h"
#include "TestCaseName.h"
#include "app/AppGlobals.h"
#include "app/TSettings.h"

namespace {
struct FullScreenCase {
    const char* name;
    const char* screen;  // the X server's only screen, WIDTHxHEIGHTxDEPTH
    int believedWidth;   // the desktop the game takes for granted, 0 for the one it reads
    int believedHeight;
    int expectedWidth;  // what the window really covers
    int expectedHeight;
    const char* expectedLog;  // a line the log must hold, or nullptr
};

class FullScreenXvfbTest : public THeadlessTest, public ::testing::WithParamInterface<FullScreenCase> {
protected:
    void SetUp() override
    {
        THeadlessTest::SetUp();
        mServer = std::make_unique<TXvfbServer>();
        if (!mServer->Start(GetParam().screen)) {
            if (TXvfbServer::IsRequired()) FAIL() << "Xvfb did not start, and CI must run this test";
            GTEST_SKIP() << "Xvfb cannot be run here";
        }
        setenv("DISPLAY", mServer->GetDisplay().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        unsetenv("SDL_RENDER_DRIVER");
    }

    void TearDown() override
    {
        THeadlessTest::TearDown();  // the window goes before its server
        mServer.reset();
    }

    std::unique_ptr<TXvfbServer> mServer;
};

TEST_P(FullScreenXvfbTest, TheWindowCoversTheDisplayAndDrawsToItsRealSize)
{
    const FullScreenCase& c = GetParam();
    ASSERT_EQ(StartApplication(nullptr), 0);
    if (c.believedWidth > 0) {
        mWidthBeforeStart = c.believedWidth;
        mHeightBeforeStart = c.believedHeight;
    }
    gSettings->UpdateDisplay(true, true);
    for (int i = 0; i < 10; ++i) RunFrames(1);  // the server's answers come in as events

    const XGeometry_t real = mServer->GetGeometry(gWindow);
    EXPECT_EQ(real.x, 0) << c.screen;
    EXPECT_EQ(real.y, 0) << c.screen;
    EXPECT_EQ(real.width, c.expectedWidth) << c.screen;
    EXPECT_EQ(real.height, c.expectedHeight) << c.screen;
    EXPECT_FLOAT_EQ(gScaleX, c.expectedWidth / 1366.0f);
    EXPECT_FLOAT_EQ(gScaleY, c.expectedHeight / 768.0f);

    const std::string scaleLine = "scalex=" + std::to_string(c.expectedWidth / 1366.0f).substr(0, 5);
    bool scaleLogged = false, expectedLogged = c.expectedLog == nullptr;
    for (const std::string& line : ReadLogLines()) {
        if (line.rfind(scaleLine, 0) == 0) scaleLogged = true;
        if (c.expectedLog && line.find(c.expectedLog) != std::string::npos) expectedLogged = true;
    }
    EXPECT_TRUE(scaleLogged) << "no line begins " << scaleLine;
    EXPECT_TRUE(expectedLogged) << "no line holds " << c.expectedLog;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FullScreenXvfbTest,
    ::testing::Values(
        // The desktop's own size: SDL takes the mode as set while the window stays where it was made.
        FullScreenCase{"desktop size", "1366x768x24", 0, 0, 1366, 768, nullptr},
        // A desktop larger than the display: the display is all there is.
        FullScreenCase{"larger than the display", "1024x600x24", 1366, 768, 1024, 600,
                       "full screen 1366x768 was not given: the game fills its 1024x600 instead"}),
    [](const auto& info) { return CaseName(info.param.name); });
}  // namespace

// In CI a server that does not start fails the test: a skip there would hide the lost check.
TEST(XvfbServerTest, IsRequiredOnlyWhenCiIsTrue)
{
    const char* saved = getenv("CI");
    const std::string before = saved ? saved : "";
    const struct {
        const char* value;  // nullptr: not set
        bool required;
    } cases[] = {{nullptr, false}, {"true", true}, {"false", false}, {"", false}, {"1", false}};
    for (const auto& c : cases) {
        if (c.value)
            setenv("CI", c.value, 1);
        else
            unsetenv("CI");
        EXPECT_EQ(TXvfbServer::IsRequired(), c.required) << (c.value ? c.value : "(unset)");
    }
    if (saved)
        setenv("CI", before.c_str(), 1);
    else
        unsetenv("CI");
}
