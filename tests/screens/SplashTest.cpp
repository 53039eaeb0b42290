// The splash screen: which numbered pictures it finds, the timeline of each picture (fade-in, hold
// with the slow growth, fade-out, gap), a click that cuts a picture short, and the main menu that
// follows the last picture, stepped in exact sixteenths of a second through the window manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetTest.h"
#include "gfx/TFaderShadow.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"
#include "screens/TLogosWindow.h"
#include "screens/TMainMenu.h"
#include "ui/TMyWindowManager.h"

namespace {
constexpr float kStep = 1.0f / 16.0f;  // exact in binary, so phase ends fall on whole steps
constexpr uint32_t kFirstColour = 0xFF3366CC;
constexpr uint32_t kSecondColour = 0xFFCC6633;

class SplashTest : public WidgetTest {
protected:
    // Installed as start-up installs it: the only screen, without a fader, then drawn once.
    TLogosWindow* Install()
    {
        auto* logos = new TLogosWindow();
        mWindows->SetScreen(logos, false, 0);
        Frame(0.0f);
        return logos;
    }
    // One frame as the game runs it: the update, then the drawing on a black screen.
    void Frame(float dt)
    {
        if (dt > 0.0f) mWindows->Update(dt);
        ClearScreen(0x000000);
        mWindows->Draw();
    }
    // Frames until the splash has run `seconds` since its first update.
    void RunTo(float seconds)
    {
        while (mNow + kStep / 2 < seconds) {
            Frame(kStep);
            mNow += kStep;
        }
    }
    TLogosWindow* Logos() const { return dynamic_cast<TLogosWindow*>(mWindows->GetTopScreen()); }
    int TopId() const { return mWindows->GetTopScreen() ? mWindows->GetTopScreen()->mId : -100; }

    float mNow = 0.0f;
};

struct FindCase {
    const char* name;
    std::vector<std::string> files;
    std::vector<std::string> found;
};

class SplashFindTest : public SplashTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(SplashFindTest, StopsAtTheFirstMissingNumber)
{
    const FindCase& c = GetParam();
    for (const std::string& file : c.files) {
        if (file.ends_with(".jpg"))
            SaveJpg(file, 8, 8, 0x336699);
        else
            SaveSolidPng(file, 8, 8, kFirstColour);
    }
    TLogosWindow logos;
    std::vector<std::string> found;
    for (const SplashPicture_t& picture : logos.GetPictures()) {
        found.push_back(picture.mTexture);
        EXPECT_EQ(picture.mDuration, 2.0f) << picture.mTexture;
    }
    EXPECT_EQ(found, c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplashFindTest,
    ::testing::Values(
        FindCase{"only_the_first", {"branding/splash1.png"}, {"branding/splash1.png"}},
        FindCase{"jpg_and_png_mixed",
                 {"branding/splash1.jpg", "branding/splash2.png"},
                 {"branding/splash1.jpg", "branding/splash2.png"}},
        FindCase{"a_gap_ends_the_list", {"branding/splash1.jpg", "branding/splash3.jpg"}, {"branding/splash1.jpg"}},
        FindCase{"no_first_no_pictures", {"branding/splash2.png"}, {}},
        FindCase{"jpg_wins_over_png", {"branding/splash1.png", "branding/splash1.jpg"}, {"branding/splash1.jpg"}},
        FindCase{"three_in_a_row",
                 {"branding/splash1.png", "branding/splash2.png", "branding/splash3.jpg"},
                 {"branding/splash1.png", "branding/splash2.png", "branding/splash3.jpg"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Probes well inside each phase: the phase ends depend on which frame a fade finishes in.
struct TimelineProbe {
    float time;
    int32_t state;
    int32_t index;
    float alpha;
    float minScale, maxScale;
};

TEST_F(SplashTest, TwoPicturesFadeHoldGrowLeaveAndMakeWayForTheMenu)
{
    SaveSolidPng("branding/splash1.png", 400, 200, kFirstColour);
    SaveSolidPng("branding/splash2.png", 400, 200, kSecondColour);
    Install();
    ASSERT_NE(Logos(), nullptr);
    const std::vector<TimelineProbe> probes = {
        {0.5f, TLogosWindow::kFadingIn, 0, 0.5f, 1.0f, 1.0f},
        {1.5f, TLogosWindow::kHolding, 0, 1.0f, 1.0f, 1.0f},  // grows only from the middle of the hold
        {2.5f, TLogosWindow::kHolding, 0, 1.0f, 1.01f, 1.05f},
        {3.5f, TLogosWindow::kFadingOut, 0, 0.44f, 1.06f, 1.09f},
        {4.125f, TLogosWindow::kGap, 0, 0.0f, 1.08f, 1.1f},
        {4.75f, TLogosWindow::kFadingIn, 1, 0.375f, 1.0f, 1.0f},  // the next picture starts at full size
        {6.5f, TLogosWindow::kHolding, 1, 1.0f, 1.0f, 1.05f},
        {8.0f, TLogosWindow::kFadingOut, 1, 0.31f, 1.0f, 1.1f},
    };
    for (const TimelineProbe& probe : probes) {
        RunTo(probe.time);
        TLogosWindow* logos = Logos();
        ASSERT_NE(logos, nullptr) << "gone before " << probe.time << " s";
        EXPECT_EQ(logos->GetState(), probe.state) << "at " << probe.time << " s";
        EXPECT_EQ(logos->GetIndex(), probe.index) << "at " << probe.time << " s";
        EXPECT_NEAR(logos->GetPicture().mAlpha, probe.alpha, 0.07f) << "at " << probe.time << " s";
        EXPECT_GE(logos->GetScale(), probe.minScale - 1e-4f) << "at " << probe.time << " s";
        EXPECT_LE(logos->GetScale(), probe.maxScale + 1e-4f) << "at " << probe.time << " s";
    }
    // No gap after the last picture: the menu takes over as soon as it has faded out.
    RunTo(8.625f);
    EXPECT_EQ(TopId(), TMainMenu::kWindowId);
    EXPECT_EQ(mWindows->GetScreens().size(), 1u);
    EXPECT_EQ(LogLinesWith("add mainmenu"), 1);
    EXPECT_TRUE(ContainsInOrder(ReadLogLines(), {"LogosWindow start constructor", "LogosWindow end constructor",
                                                 "logos next -1", "logos next 0", "logos next 1", "add mainmenu"}));
}

TEST_F(SplashTest, PictureIsDrawnCentredAndGrowsFromItsMiddle)
{
    SaveSolidPng("branding/splash1.png", 400, 200, kFirstColour);
    Install();
    RunTo(1.5f);
    EXPECT_EQ(At(683, 384), kFirstColour & 0xFFFFFF) << "full alpha in the hold";
    EXPECT_EQ(At(484, 285), kFirstColour & 0xFFFFFF) << "the top-left corner of a 400 x 200 picture";
    EXPECT_EQ(At(476, 384), 0u) << "nothing left of the picture before it grows";
    EXPECT_EQ(At(683, 280), 0u);
    RunTo(3.4f);
    EXPECT_NE(At(476, 384), 0u) << "grown past 107 % on both sides";
    EXPECT_NE(At(890, 384), 0u);
    EXPECT_EQ(At(683, 384), At(484, 384)) << "one uniform picture";
}

struct ClickCase {
    const char* name;
    float clickAt;
    int32_t stateAfter;
    float alphaAfterQuarter;  // a quarter second after the click
    float nextPictureAt;      // when the second picture has begun
};

class SplashClickTest : public SplashTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(SplashClickTest, ClickCutsOnlyAPictureThatIsComingOrStaying)
{
    const ClickCase& c = GetParam();
    SaveSolidPng("branding/splash1.png", 400, 200, kFirstColour);
    SaveSolidPng("branding/splash2.png", 400, 200, kSecondColour);
    Install();
    RunTo(c.clickAt);
    Click(683, 384);
    ASSERT_NE(Logos(), nullptr);
    EXPECT_EQ(Logos()->GetState(), c.stateAfter);
    RunTo(c.clickAt + 0.25f);
    EXPECT_NEAR(Logos()->GetPicture().mAlpha, c.alphaAfterQuarter, 0.07f);
    RunTo(c.nextPictureAt);
    EXPECT_EQ(Logos()->GetIndex(), 1);
    EXPECT_EQ(Logos()->GetState(), TLogosWindow::kFadingIn);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplashClickTest,
                         ::testing::Values(
                             // From full alpha over half a second, then the half-second gap.
                             ClickCase{"during_the_fade_in", 0.5f, TLogosWindow::kFadingOut, 0.5f, 1.625f},
                             ClickCase{"during_the_hold", 1.5f, TLogosWindow::kFadingOut, 0.5f, 2.625f},
                             // Nothing changes: the timeline goes on as without the click.
                             ClickCase{"during_the_fade_out", 3.5f, TLogosWindow::kFadingOut, 0.19f, 4.75f},
                             ClickCase{"during_the_gap", 4.125f, TLogosWindow::kGap, 0.0f, 4.75f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplashTest, OnePictureLeadsStraightToTheMenuAfterItsFadeOut)
{
    SaveSolidPng("branding/splash1.png", 400, 200, kFirstColour);
    Install();
    RunTo(3.75f);
    ASSERT_NE(Logos(), nullptr);
    EXPECT_EQ(Logos()->GetState(), TLogosWindow::kFadingOut);
    RunTo(4.0f);
    EXPECT_EQ(TopId(), TMainMenu::kWindowId);
}

// The first frames wait for the first picture only: it is decoded with the window, the second
// when its turn comes.
TEST_F(SplashTest, TheFirstPictureIsDecodedWithTheWindowAndTheSecondOnItsTurn)
{
    SaveSolidPng("branding/splash1.png", 40, 20, kFirstColour);
    SaveSolidPng("branding/splash2.png", 40, 20, kSecondColour);
    auto* logos = new TLogosWindow();
    EXPECT_EQ(TTexture::GetLiveCount(), 1u) << "the first picture, and no other";
    TexturePtr first = GetTexture("branding/splash1.png");
    EXPECT_EQ(first.GetUseCount(), 2) << "held by the window";
    first.Reset();
    mWindows->SetScreen(logos, false, 0);
    Frame(0.0f);
    Frame(kStep);
    ASSERT_EQ(logos->GetIndex(), 0);
    EXPECT_EQ(logos->GetPicture().mTexture.GetUseCount(), 1) << "the picture holds it alone now";
    EXPECT_EQ(TTexture::GetLiveCount(), 1u);
}

TEST_F(SplashTest, NothingStartsBeforeTheFirstDrawAndAnEmptyListGoesToTheMenu)
{
    auto* logos = new TLogosWindow();  // no picture at all: the files vanished after start-up looked
    mWindows->SetScreen(logos, false, 0);
    for (int i = 0; i < 10; ++i) mWindows->Update(kStep);
    EXPECT_EQ(Logos(), logos) << "not drawn yet";
    EXPECT_EQ(logos->GetState(), TLogosWindow::kBeforeFirst);
    mWindows->Draw();
    mWindows->Update(kStep);
    EXPECT_EQ(TopId(), TMainMenu::kWindowId);
}

TEST_F(SplashTest, BehindTheFaderTheSplashWaitsAndAsksForTheMenuOnce)
{
    mWindows->AddFader(new TFaderShadow());
    SaveSolidPng("branding/splash1.png", 400, 200, kFirstColour);
    Install();
    RunTo(4.0f);
    ASSERT_NE(Logos(), nullptr) << "still the screen while the fader darkens";
    EXPECT_EQ(Logos()->GetIndex(), TLogosWindow::kIndexFinished);
    RunTo(6.0f);
    EXPECT_EQ(TopId(), TMainMenu::kWindowId);
    EXPECT_EQ(mWindows->GetScreens().size(), 1u);
    EXPECT_EQ(LogLinesWith("add mainmenu"), 1);
}
}  // namespace
