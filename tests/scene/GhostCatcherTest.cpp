// The ghost catcher: its picture names from the folder, the eyes, the finger and the glow through a
// catch, the target, the catch clip restarted on the point of the catch, the sparkle burst with its
// arcs and fading trails, and pictures that are missing; stepped on the virtual clock and drawn and
// read back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RoomTestSupport.h"
#include "VideoClipFixture.h"
#include "app/TClock.h"
#include "scene/TEffectCatchGhostFull.h"
#include "scene/TGhostCatcherTool.h"
#include "scene/TToolPanel.h"
#include "scene/ToolList.h"

namespace {
// Colours are 0xRRGGBB, as read back from the screen. The pictures are saved with 0xFF000000 added
// to make them opaque. The colours differ clearly, so one pixel tells which picture was drawn
// there.
constexpr uint32_t kBackground = 0x202020;
constexpr uint32_t kFinger = 0xFF0000;
constexpr uint32_t kGlow = 0x00FF00;
constexpr uint32_t kTarget = 0x0000FF;
constexpr uint32_t kEyes[3] = {0xFFFF00, 0x00FFFF, 0xFF00FF};

// Where the catcher is drawn in the drawing tests, and its pictures' places against that point.
constexpr int kDrawX = 100;
constexpr int kDrawY = 100;
// The %s is a marker that CatcherXml replaces, not a printf format. With the drawing point at
// (100, 100) the finger lands at (120, 102), the glow at (140, 102), the eyes from (160, 102) on
// and the hot spot at (105, 130).
const char* const kCatcher = "<tool id='catcher' type='ghostcatcher' folder='ghost' shape='/shape' target='/target' "
                             "finger='/finger' glow='/glow' fingerx='20' fingery='2' glowx='40' glowy='2' "
                             "eyex='60' eyey='2' hx='5' hy='30' video='/catch.ogv' %s>"
                             "<eye name='/eye1'/><eye name='/eye2' x='10'/><eye name='/eye3' x='20' y='8'/></tool>";

std::string CatcherXml(const std::string& extra = "")
{
    std::string xml = kCatcher;
    // Takes out the two characters of the marker, so `extra` becomes one more attribute of the
    // tool element.
    xml.replace(xml.find("%s"), 2, extra);
    return xml;
}

std::unique_ptr<TGhostCatcherTool> LoadCatcher(const std::string& xml)
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    std::unique_ptr<TTool> tool = CreateTool("ghostcatcher");
    tool->Load(document.RootElement());
    // The type is checked because the static_cast below relies on it. release() then moves the
    // ownership to the pointer of the derived type.
    EXPECT_EQ(tool->GetType(), TToolPanel::kGhostCatcherType);
    return std::unique_ptr<TGhostCatcherTool>(static_cast<TGhostCatcherTool*>(tool.release()));
}
}  // namespace

class GhostCatcherTest : public VideoTest {
protected:
    void SetUp() override
    {
        VideoTest::SetUp();
        // Time starts at 0 and moves on only when a test advances it, so the frame reached after a
        // given run does not depend on the machine.
        TClock::SetVirtual(true, 0);
        // The files lie at textures/tools/, then the folder, then the name with its own slash,
        // which is how the catcher puts its picture names together.
        SaveSolidPng("textures/tools/ghost/shape.png", 8, 8, 0xFFFFFFFFu);
        SaveSolidPng("textures/tools/ghost/finger.png", 4, 4, 0xFF000000u | kFinger);
        SaveSolidPng("textures/tools/ghost/glow.png", 4, 4, 0xFF000000u | kGlow);
        SaveSolidPng("textures/tools/ghost/target.png", 6, 6, 0xFF000000u | kTarget);
        for (int i = 0; i < 3; ++i)
            SaveSolidPng("textures/tools/ghost/eye" + std::to_string(i + 1) + ".png", 4, 4, 0xFF000000u | kEyes[i]);
        // 16 x 16 on screen: opaque in columns 0-7, clear in 8-15; 8 frames, 0.8 s.
        SaveClip("textures/tools/ghost/catch.ogv", {.mWidth = 16, .mMatte = true});
    }
    void TearDown() override
    {
        // The catcher holds textures and a clip player, so it goes before the base takes down what
        // they were made with.
        mCatcher.reset();
        VideoTest::TearDown();
    }
    TGhostCatcherTool& Catcher(const std::string& extra = "")
    {
        // The previous catcher is destroyed here, so a reference from an earlier call must not be
        // used afterwards.
        mCatcher = LoadCatcher(CatcherXml(extra));
        mCatcher->LoadImages();
        return *mCatcher;
    }
    // Frames of the game loop on the virtual clock for that long.
    void Run(double seconds)
    {
        // Rounding keeps 0.45 s at 450 ms whatever its binary fraction. The loop works in whole
        // frames and may pass the end by part of one.
        const uint32_t end = TClock::GetTicks() + static_cast<uint32_t>(std::lround(seconds * 1000.0));
        while (TClock::GetTicks() < end) {
            const uint32_t before = TClock::GetTicks();
            TClock::Advance(kFrameMilliseconds);
            mCatcher->Update(static_cast<float>(TClock::GetTicks() - before) / 1000.0f);
        }
    }
    // Both draw passes at the drawing point over a cleared screen.
    void DrawCatcher()
    {
        ClearScreen(kBackground);
        // Both passes get the same point, because the catcher's pictures are spread over the two.
        // The screen is cleared first, so a pixel shows this drawing alone.
        mCatcher->ForwardToEffectsA(kDrawX, kDrawY, 0, 0);
        mCatcher->ForwardToEffectsB(kDrawX, kDrawY, 0, 0);
    }
    // Each reading may be off by 3, which leaves room for blending and colour conversion.
    bool Shows(int x, int y, uint32_t rgb) const { return Near(ReadPixel(x, y), rgb, 3); }
    // The colour of one of the test clip's frames first to last (each frame has its own).
    bool ShowsClip(int x, int y, size_t first = 0, size_t last = 7) const
    {
        // Both ends are included. The colours repeat once the list is used up, hence the
        // remainder. At 0.1 s a frame, 0.15 s into the clip is frame 1, and the tests accept the
        // frame next to it as well.
        for (size_t frame = first; frame <= last; ++frame) {
            const ClipYCbCr_t& colour = ClipColours()[frame % ClipColours().size()];
            const VideoRgb_t rgb = VideoYCbCrToRgb(colour.mY, colour.mCb, colour.mCr);
            if (Shows(x, y, static_cast<uint32_t>(rgb.r) << 16 | static_cast<uint32_t>(rgb.g) << 8 | rgb.b))
                return true;
        }
        return false;
    }

    std::unique_ptr<TGhostCatcherTool> mCatcher;
    // Hears the scene events of the test, among them the "hideframe" that ends a run of the clip.
    TRecordingReceiver mEvents;
};

// ---- What a catcher element names.

struct NameCase {
    const char* name;
    std::string attributes;
    // The child elements as they stand in the tool; `eyeNames` then needs one entry for each of
    // them, in order.
    std::string eyes;
    std::string shape, target, finger, glow;
    std::vector<std::string> eyeNames;
    std::string clip;
};

// gtest calls this to print a case; without it a failure would show the raw bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* out)
{
    *out << c.name;
}

class GhostCatcherNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(GhostCatcherNameTest, PutsTheFolderInFrontOfItsPictureNames)
{
    const NameCase& c = GetParam();
    // This fixture writes no picture files, so the names alone are compared and nothing needs to
    // load.
    auto catcher = LoadCatcher("<tool id='c' " + c.attributes + ">" + c.eyes + "</tool>");
    catcher->LoadImages();
    EXPECT_EQ(catcher->GetShapeImage().GetTextureName(), c.shape);
    EXPECT_EQ(catcher->GetTargetImage().GetTextureName(), c.target);
    EXPECT_EQ(catcher->GetFingerImage().GetTextureName(), c.finger);
    EXPECT_EQ(catcher->GetGlowImage().GetTextureName(), c.glow);
    std::vector<std::string> eyes;
    for (const auto& eye : catcher->GetEyes()) eyes.push_back(eye->mImage.GetTextureName());
    EXPECT_EQ(eyes, c.eyeNames);
    EXPECT_EQ(catcher->GetVideo().GetTextureName(), c.clip);
    catcher->FreeImages();
}

// With a folder a picture's name is "textures/tools/", the folder and the name, run together
// without a separator: 'lens' gives ghostlens, and an unnamed eye or target is left with the
// folder alone. The clip differs: without a video attribute its name stays empty. Without a folder
// nothing is put in front.
INSTANTIATE_TEST_SUITE_P(
    Cases, GhostCatcherNameTest,
    ::testing::Values(NameCase{"folder and names",
                               "folder='ghost' shape='/lens' target='/t' finger='/f' glow='/g' video='/catch.ogv'",
                               "<eye name='/e1'/><eye/>",
                               "textures/tools/ghost/lens",
                               "textures/tools/ghost/t",
                               "textures/tools/ghost/f",
                               "textures/tools/ghost/g",
                               {"textures/tools/ghost/e1", "textures/tools/ghost"},
                               "textures/tools/ghost/catch.ogv"},
                      NameCase{"no separator between folder and name",
                               "folder='ghost' shape='lens'",
                               "",
                               "textures/tools/ghostlens",
                               "textures/tools/ghost",
                               "textures/tools/ghost",
                               "textures/tools/ghost",
                               {},
                               ""},
                      NameCase{"no folder: the names as they stand",
                               "shape='textures/lens' finger='f' video='clips/c.ogv'",
                               "<eye name='e'/>",
                               "textures/lens",
                               "",
                               "f",
                               "",
                               {"e"},
                               "clips/c.ogv"}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST(GhostCatcherToolListTest, GhostcatcherMakesACatcherUnlessTheHostsFactoryMakesTheTool)
{
    EXPECT_EQ(CreateTool("ghostcatcher")->GetType(), TGhostCatcherTool::kTypeId);
    EXPECT_EQ(CreateTool("key")->GetType(), 0);
    // This factory makes a plain tool, whose type is 0, so the result shows who made it. The next
    // one returns null, which hands the type back to the built-in list.
    gToolFactory = [](const std::string& type) { return type == "ghostcatcher" ? std::make_unique<TTool>() : nullptr; };
    EXPECT_EQ(CreateTool("ghostcatcher")->GetType(), 0) << "the host's factory comes first";
    gToolFactory = [](const std::string&) { return nullptr; };
    EXPECT_EQ(CreateTool("ghostcatcher")->GetType(), TGhostCatcherTool::kTypeId) << "a type the host leaves";
    // The factory is global, and later tests need CreateTool to make a real catcher again.
    gToolFactory = nullptr;
}

// ---- Eyes and the target.

struct ProgressCase {
    const char* name;
    float progress;
    // Counts from 1, with 0 for no eye, so it can equal the number of eyes.
    int eye;
    float targetAlpha;
};

class GhostCatcherProgressTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(GhostCatcherProgressTest, LightsTheEyesAndFadesTheTarget)
{
    const ProgressCase& c = GetParam();
    auto catcher = LoadCatcher("<tool id='c'><eye/><eye/><eye/></tool>");
    catcher->SetCatchProgress(c.progress);
    EXPECT_EQ(catcher->GetEyeIndex(), c.eye);
    EXPECT_FLOAT_EQ(catcher->GetTargetAlpha(), c.targetAlpha);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GhostCatcherProgressTest,
    ::testing::Values(ProgressCase{"none", 0.0f, 0, 1.0f}, ProgressCase{"a third", 0.34f, 1, 0.66f},
                      ProgressCase{"two thirds", 0.67f, 2, 0.33f}, ProgressCase{"whole", 1.0f, 3, 0.0f},
                      ProgressCase{"an application's", 10000.0f, 3, 0.0f},
                      ProgressCase{"beyond any index", 1e30f, 3, 0.0f},
                      ProgressCase{"infinite", std::numeric_limits<float>::infinity(), 3, 0.0f},
                      ProgressCase{"negative", -2.0f, 0, 1.0f},
                      ProgressCase{"not a number", std::numeric_limits<float>::quiet_NaN(), 0, 1.0f}),
    [](const auto& info) { return CaseName(info.param.name); });

TEST_F(GhostCatcherTest, AfterACatchTheLastOfThreeEyesShowsAtItsPlace)
{
    TGhostCatcherTool& catcher = Catcher();
    DrawCatcher();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shows(161 + 10 * i, 103, kEyes[i])) << "no eye before a catch";

    catcher.ApplyAt(200, 60, 0);
    // A catch counts as full progress, so the index jumps to the last eye without passing the
    // others.
    EXPECT_EQ(catcher.GetEyeIndex(), 3);
    DrawCatcher();
    // At (eyex + its x + x, eyey + its y + y), not centred.
    EXPECT_TRUE(Shows(kDrawX + 60 + 20, kDrawY + 2 + 8, kEyes[2])) << Hex(ReadPixel(180, 110));
    // The eye covers 4 x 4 pixels from (180, 110), so (183, 113) is its last pixel and (184, 114)
    // lies just outside.
    EXPECT_TRUE(Shows(kDrawX + 83, kDrawY + 13, kEyes[2]));
    EXPECT_TRUE(Shows(kDrawX + 84, kDrawY + 14, kBackground));
    EXPECT_TRUE(Shows(kDrawX + 60, kDrawY + 2, kBackground)) << "the first eye is not shown";
    EXPECT_TRUE(Shows(kDrawX + 70, kDrawY + 2, kBackground)) << "nor the second";
}

TEST_F(GhostCatcherTest, ACatcherWithoutEyesShowsNone)
{
    mCatcher = LoadCatcher("<tool id='c' folder='ghost' eyex='60' eyey='2'/>");
    mCatcher->LoadImages();
    mCatcher->ApplyAt(200, 60, 0);
    // Full progress over no eyes is still 0; the index must not point past an empty list.
    EXPECT_EQ(mCatcher->GetEyeIndex(), 0);
    DrawCatcher();
    EXPECT_TRUE(Shows(kDrawX + 60, kDrawY + 2, kBackground));
}

TEST_F(GhostCatcherTest, TheTargetIsCentredOnTheHotSpotAndClearAfterEveryCatchAndRelease)
{
    TGhostCatcherTool& catcher = Catcher();
    EXPECT_EQ(catcher.GetTargetAlpha(), 0.0f);
    DrawCatcher();
    EXPECT_TRUE(Shows(kDrawX + 5, kDrawY + 30, kBackground)) << "clear from the start";

    // No progress means full alpha. Until this call the target is clear, although no catch has
    // been made either.
    catcher.SetCatchProgress(0.0f);
    DrawCatcher();
    // 6 x 6 centred on (x + hx, y + hy).
    EXPECT_TRUE(Shows(kDrawX + 2, kDrawY + 27, kTarget)) << Hex(ReadPixel(kDrawX + 2, kDrawY + 27));
    // The hot spot is (105, 130), and half of 6 is 3: the picture covers 102 to 107 across and 127
    // to 132 down. The two pixels checked after this one lie just outside.
    EXPECT_TRUE(Shows(kDrawX + 7, kDrawY + 32, kTarget));
    EXPECT_TRUE(Shows(kDrawX + 1, kDrawY + 27, kBackground));
    EXPECT_TRUE(Shows(kDrawX + 8, kDrawY + 33, kBackground));

    catcher.ApplyAt(200, 60, 0);
    EXPECT_EQ(catcher.GetTargetAlpha(), 0.0f);
    DrawCatcher();
    EXPECT_TRUE(Shows(kDrawX + 5, kDrawY + 30, kBackground));

    // Half progress makes the target half visible first, so the zero after the release is the
    // release's own doing.
    catcher.SetCatchProgress(0.5f);
    catcher.Release();
    EXPECT_EQ(catcher.GetTargetAlpha(), 0.0f);
    DrawCatcher();
    EXPECT_TRUE(Shows(kDrawX + 5, kDrawY + 30, kBackground));
}

// ---- The finger and the glow.

TEST_F(GhostCatcherTest, TheFingerIsAwayForHalfASecondAfterACatch)
{
    TGhostCatcherTool& catcher = Catcher();
    DrawCatcher();
    EXPECT_TRUE(Shows(kDrawX + 20, kDrawY + 2, kFinger)) << "at (x + fingerx, y + fingery), not centred";
    EXPECT_TRUE(Shows(kDrawX + 23, kDrawY + 5, kFinger));
    EXPECT_TRUE(Shows(kDrawX + 19, kDrawY + 2, kBackground));

    catcher.ApplyAt(200, 60, 0);
    EXPECT_EQ(catcher.GetCatchState(), 1);
    // The two runs close in on the half second from both sides: at 0.45 s the finger is still
    // away, at 0.55 s it is back.
    Run(0.45);
    DrawCatcher();
    EXPECT_TRUE(Shows(kDrawX + 20, kDrawY + 2, kBackground));
    EXPECT_EQ(catcher.GetCatchState(), 1);
    Run(0.1);
    EXPECT_EQ(catcher.GetCatchState(), 0);
    DrawCatcher();
    EXPECT_TRUE(Shows(kDrawX + 20, kDrawY + 2, kFinger));
}

TEST_F(GhostCatcherTest, TheGlowRisesAndFallsOnceOverSixTenthsOfASecond)
{
    TGhostCatcherTool& catcher = Catcher();
    EXPECT_EQ(catcher.GetGlowImage().mAlpha, 0.0f) << "dark before any catch";
    catcher.ApplyAt(200, 60, 0);
    std::vector<float> alphas;
    for (int step = 0; step < 8; ++step) {
        catcher.Update(0.1f);
        alphas.push_back(catcher.GetGlowImage().mAlpha);
    }
    // Up by a third at each 0.1 s to the peak at 0.3 s, down again to 0 at 0.6 s. The two further
    // zeros show that it does not start over.
    const std::vector<float> wanted = {1.0f / 3, 2.0f / 3, 1.0f, 2.0f / 3, 1.0f / 3, 0.0f, 0.0f, 0.0f};
    for (size_t i = 0; i < wanted.size(); ++i) EXPECT_NEAR(alphas[i], wanted[i], 1e-4f) << "after " << i + 1;

    catcher.ApplyAt(200, 60, 0);
    // A second catch starts the glow afresh, and 0.3 s brings it to its peak, where it is drawn in
    // its full colour.
    catcher.Update(0.3f);
    DrawCatcher();
    EXPECT_TRUE(Shows(kDrawX + 40, kDrawY + 2, kGlow)) << "at (x + glowx, y + glowy), not centred";
    EXPECT_TRUE(Shows(kDrawX + 43, kDrawY + 5, kGlow));
    EXPECT_TRUE(Shows(kDrawX + 44, kDrawY + 2, kBackground));
}

TEST_F(GhostCatcherTest, TakingTheCatcherSoonAfterACatchShowsTheFingerAndDarkensTheGlow)
{
    TGhostCatcherTool& catcher = Catcher("runeffect='1'");
    catcher.ApplyAt(200, 60, 0);
    Run(0.2);
    // At about 0.2 s the glow stands near two thirds and the finger is away, so the take has
    // something to undo.
    ASSERT_GT(catcher.GetGlowImage().mAlpha, 0.5f);
    ASSERT_FALSE(catcher.GetFingerImage().mVisible);

    catcher.Take();
    EXPECT_EQ(catcher.GetState(), 0) << "no take step of a plain tool";
    EXPECT_EQ(catcher.GetCatchState(), 0);
    EXPECT_EQ(catcher.GetCatchEffect(), nullptr);
    EXPECT_FALSE(catcher.IsClipActivated()) << "the clip is stopped";
    DrawCatcher();
    EXPECT_TRUE(Shows(kDrawX + 20, kDrawY + 2, kFinger));
    EXPECT_TRUE(Shows(kDrawX + 40, kDrawY + 2, kBackground)) << "the glow is dark at once";
    // This point lies in the clip's opaque half, columns 192 to 199, and would show a frame if the
    // clip went on.
    EXPECT_TRUE(Shows(196, 60, kBackground)) << "no clip";
    // Runs past the times at which the finger and the glow of the cut catch would have changed;
    // neither may be touched any more.
    Run(0.5);
    EXPECT_EQ(catcher.GetGlowImage().mAlpha, 0.0f);
    EXPECT_TRUE(catcher.GetFingerImage().mVisible);
}

TEST_F(GhostCatcherTest, AReleaseDuringACatchKeepsTheFingerAwayUntilTheNextTake)
{
    TGhostCatcherTool& catcher = Catcher("runeffect='1'");
    catcher.ApplyAt(200, 60, 0);
    Run(0.1);
    catcher.Release();
    EXPECT_EQ(catcher.GetCatchState(), 0);
    EXPECT_EQ(catcher.GetCatchEffect(), nullptr);
    EXPECT_EQ(catcher.GetGlowImage().mAlpha, 0.0f);
    EXPECT_FALSE(catcher.IsClipActivated());
    // Well past the half second that normally brings the finger back. The release has ended the
    // catch and with it that timer, so the finger waits for a take.
    Run(1.0);
    EXPECT_FALSE(catcher.GetFingerImage().mVisible);
    DrawCatcher();
    EXPECT_TRUE(Shows(kDrawX + 20, kDrawY + 2, kBackground));

    catcher.Take();
    EXPECT_TRUE(catcher.GetFingerImage().mVisible);
}

// ---- The catch clip.

TEST_F(GhostCatcherTest, TheClipPlaysOnceCentredOnEachCatch)
{
    TGhostCatcherTool& catcher = Catcher();
    DrawCatcher();
    EXPECT_TRUE(Shows(193, 53, kBackground)) << "no clip before a catch";

    catcher.ApplyAt(200, 60, 0);
    // The same video object serves every catch, so this reference stays good, and its count of
    // activations grows by one with each.
    const TVideoObject& video = catcher.GetVideo();
    EXPECT_TRUE(catcher.IsClipActivated());
    // 200 - 8 = 192 and 60 - 8 = 52, half the clip's size taken off on each axis.
    EXPECT_FLOAT_EQ(video.mX, 192.0f) << "16 x 16 centred on the point";
    EXPECT_FLOAT_EQ(video.mY, 52.0f);
    Run(0.15);
    DrawCatcher();
    EXPECT_TRUE(ShowsClip(193, 53, 0, 1)) << "from its start " << Hex(ReadPixel(193, 53));
    EXPECT_TRUE(ShowsClip(199, 67, 0, 1));
    EXPECT_TRUE(Shows(191, 53, kBackground));
    EXPECT_TRUE(Shows(204, 53, kBackground)) << "the matte's clear half";

    // 1.15 s in all, past the clip's 0.8 s.
    Run(1.0);
    EXPECT_FALSE(catcher.IsClipActivated()) << "played to its end";
    DrawCatcher();
    EXPECT_TRUE(Shows(193, 53, kBackground));

    catcher.ApplyAt(40, 160, 0);
    EXPECT_EQ(video.GetActivations(), 2);
    EXPECT_FLOAT_EQ(video.mX, 32.0f);
    EXPECT_FLOAT_EQ(video.mY, 152.0f);
    // 0.55 s into the second run is frame 5, so the clip is well under way when the next catch
    // comes.
    Run(0.55);
    DrawCatcher();
    EXPECT_TRUE(ShowsClip(33, 153, 5, 6)) << Hex(ReadPixel(33, 153));

    // A catch while the clip runs starts it again from its first frame.
    catcher.ApplyAt(200, 60, 0);
    EXPECT_EQ(video.GetActivations(), 3);
    Run(0.15);
    DrawCatcher();
    EXPECT_TRUE(ShowsClip(193, 53, 0, 1)) << Hex(ReadPixel(193, 53));
    // 0.65 s since the restart, still short of 0.8 s. Had the clip gone on from where it was, it
    // would have ended by now.
    Run(0.5);
    EXPECT_TRUE(catcher.IsClipActivated()) << "a whole run from the new start";
}

TEST_F(GhostCatcherTest, EveryTakeReleaseAndCatchEndsTheClipsRun)
{
    TGhostCatcherTool& catcher = Catcher();
    catcher.Take();
    EXPECT_EQ(mEvents.mEvents, std::vector<std::string>{"hideframe"}) << "told even with no clip running";
    catcher.Release();
    catcher.ApplyAt(200, 60, 0);
    // One event each from the take, the release and the catch, although no clip was running before
    // any of them.
    EXPECT_EQ(mEvents.mEvents, (std::vector<std::string>{"hideframe", "hideframe", "hideframe"}));
    EXPECT_FALSE(catcher.GetVideo().IsRunFinished()) << "a fresh run is on";
    catcher.Take();
    EXPECT_EQ(mEvents.mEvents.size(), 4u);
    EXPECT_TRUE(catcher.GetVideo().IsRunFinished()) << "the run is over";
    EXPECT_FALSE(catcher.GetVideo().IsFrameShown());
    EXPECT_FALSE(catcher.IsClipActivated()) << "a cut clip does not play on";

    // The run's end stops the clip where it was cut, a take's or a release's alike, however often
    // the catcher was used before: nothing more is decoded or drawn.
    for (int catchNumber = 0; catchNumber < 3; ++catchNumber) {
        catcher.ApplyAt(200, 60, 0);
        Run(0.15);
        DrawCatcher();
        ASSERT_TRUE(ShowsClip(193, 53, 0, 1)) << "catch " << catchNumber;
        // Catches 0 and 2 are ended by a take and catch 1 by a release.
        if (catchNumber % 2 == 0)
            catcher.Take();
        else
            catcher.Release();
        // 0.65 s after the catch an uncut clip would still be showing, so a clear pixel means that
        // it was stopped and did not simply end.
        Run(0.5);
        DrawCatcher();
        EXPECT_TRUE(Shows(193, 53, kBackground)) << "catch " << catchNumber << " " << Hex(ReadPixel(193, 53));
        EXPECT_FALSE(catcher.IsClipActivated());
    }
}

TEST_F(GhostCatcherTest, AClipThatCannotBeOpenedLeavesTheCatcherAtThePointWithoutAClip)
{
    mCatcher = LoadCatcher("<tool id='c' folder='ghost' finger='/finger' fingerx='20' fingery='2' "
                           "video='/missing.ogv'/>");
    mCatcher->LoadImages();
    mCatcher->ApplyAt(200, 60, 0);
    // A clip that did not open has no size to halve, so the position is the point itself.
    EXPECT_FLOAT_EQ(mCatcher->GetVideo().mX, 200.0f);
    EXPECT_FLOAT_EQ(mCatcher->GetVideo().mY, 60.0f);
    Run(1.0);
    DrawCatcher();
    EXPECT_TRUE(Shows(200, 60, kBackground));
    EXPECT_TRUE(Shows(kDrawX + 20, kDrawY + 2, kFinger)) << "the rest of the catch goes on";
}

TEST_F(GhostCatcherTest, PicturesThatAreUnnamedOrMissingDrawNothing)
{
    // The first catcher names no pictures, the second names files that do not exist. Both must run
    // through the whole catch.
    for (const char* xml : {"<tool id='c' eyex='60'><eye/></tool>",
                            "<tool id='c' folder='gone' shape='/s' target='/t' finger='/f' glow='/g' hx='5' "
                            "hy='30' fingerx='20' glowx='40' eyex='60'><eye name='/e'/></tool>"}) {
        mCatcher = LoadCatcher(xml);
        mCatcher->LoadImages();
        mCatcher->SetCatchProgress(0.0f);  // the target at full alpha
        DrawCatcher();
        mCatcher->ApplyAt(200, 60, 0);
        mCatcher->Update(0.3f);  // the glow at its peak, the eye shown
        // The passes are called directly because DrawCatcher would clear the screen: a picture
        // drawn before the catch would still be seen below.
        mCatcher->ForwardToEffectsA(kDrawX, kDrawY, 0, 0);
        mCatcher->ForwardToEffectsB(kDrawX, kDrawY, 0, 0);
        EXPECT_EQ(mCatcher->GetEyeIndex(), 1) << xml;
        // In order, the places of the target, the finger, the glow, the eye and the catch clip.
        for (const auto& [x, y] : {std::pair{105, 130}, {120, 100}, {140, 100}, {160, 100}, {200, 60}})
            EXPECT_TRUE(Shows(x, y, kBackground)) << xml << " at " << x << "," << y;
    }
}

TEST_F(GhostCatcherTest, ACatchBeforeThePicturesAreLoadedDrawsNoneAndFreeingStopsTheClip)
{
    mCatcher = LoadCatcher(CatcherXml("runeffect='1'"));
    // No LoadImages has run yet, so the catch, the updates and the drawing have to do without
    // textures.
    mCatcher->ApplyAt(200, 60, 0);
    Run(0.1);
    DrawCatcher();
    EXPECT_TRUE(Shows(kDrawX + 40, kDrawY + 2, kBackground));
    EXPECT_TRUE(Shows(kDrawX + 80, kDrawY + 10, kBackground));
    mCatcher->FreeImages();
    EXPECT_EQ(mCatcher->GetVideo().GetPlayer(), nullptr);
    // The catcher is updated and drawn after its pictures and its clip player are gone, and must
    // neither fail nor open the clip again.
    Run(1.0);
    DrawCatcher();
    EXPECT_TRUE(Shows(193, 53, kBackground));
}

TEST_F(GhostCatcherTest, PicturesLoadOnceAndAreFreedWithTheClip)
{
    // The counter is global, so the test goes by the difference and not by a fixed value.
    const int32_t before = gToolImagesLoaded;
    TGhostCatcherTool& catcher = Catcher();
    // Catcher() has loaded the pictures already; this second call must not count again, or a
    // single FreeImages would not bring the counter back.
    catcher.LoadImages();
    EXPECT_EQ(gToolImagesLoaded, before + 1);
    EXPECT_TRUE(catcher.GetShapeImage().GetTexture());
    EXPECT_TRUE(catcher.GetEyes()[2]->mImage.GetTexture());
    EXPECT_NE(catcher.GetVideo().GetPlayer(), nullptr) << "the clip is opened with the pictures";

    catcher.FreeImages();
    EXPECT_EQ(gToolImagesLoaded, before);
    EXPECT_FALSE(catcher.GetShapeImage().GetTexture());
    EXPECT_FALSE(catcher.GetFingerImage().GetTexture());
    EXPECT_FALSE(catcher.GetEyes()[0]->mImage.GetTexture());
    EXPECT_EQ(catcher.GetVideo().GetPlayer(), nullptr);
    EXPECT_FALSE(catcher.GetVideo().GetFrameTexture());
}

// ---- The sparkle burst.

TEST_F(GhostCatcherTest, ACatchAt400_300LetsSixSparksFallAlongArcsToBothSides)
{
    TGhostCatcherTool& catcher = Catcher("runeffect='1'");
    catcher.ApplyAt(400, 300, 0);
    const TEffectCatchGhostFull* burst = catcher.GetCatchEffect();
    ASSERT_NE(burst, nullptr);
    ASSERT_EQ(burst->GetSparks().size(), 6u);
    // The sparks come in two sets of three, and both sets use the same drops below the point of
    // the catch.
    const int offsets[6] = {10, 30, 50, 10, 30, 50};
    for (size_t i = 0; i < 6; ++i) {
        const Trajectory_t* arc = burst->GetSparks()[i]->GetTrajectory();
        ASSERT_NE(arc, nullptr);
        ASSERT_EQ(arc->mPoints.size(), 3u);
        const int d = offsets[i];
        // The chord runs straight down for 250 pixels, from (400, 300 + d) to (400, 550 + d). Its
        // middle is at 425 + d, and the middle point is moved sideways by the chord's length: 400
        // - 250 = 150 or 400 + 250 = 650.
        EXPECT_EQ(arc->mPoints[0].mX, 400) << i;
        EXPECT_EQ(arc->mPoints[0].mY, 300 + d) << i;
        EXPECT_EQ(arc->mPoints[2].mX, 400) << i;
        EXPECT_EQ(arc->mPoints[2].mY, 550 + d) << i;
        // The first three bow to smaller x, the others to larger, by the chord's length.
        EXPECT_EQ(arc->mPoints[1].mX, i < 3 ? 150 : 650) << i;
        EXPECT_EQ(arc->mPoints[1].mY, 425 + d) << i;
        EXPECT_FLOAT_EQ(burst->GetSparks()[i]->GetSpeed(), arc->mTotalLength) << "a second for the way";
    }

    std::vector<int> leftmost(6, 400), rightmost(6, 400);
    int updates = 0;
    auto step = [&] {
        catcher.Update(1.0f / 60.0f);
        ++updates;
        // The catcher drops the burst when it is done, so the pointer is fetched anew after each
        // update and may be null.
        if (!catcher.GetCatchEffect()) return;
        for (size_t i = 0; i < catcher.GetCatchEffect()->GetSparks().size(); ++i)
            for (const auto& particle : catcher.GetCatchEffect()->GetSparks()[i]->GetParticles()) {
                leftmost[i] = std::min(leftmost[i], static_cast<int>(particle->mX));
                rightmost[i] = std::max(rightmost[i], static_cast<int>(particle->mX));
            }
    };
    for (int i = 0; i < 10; ++i) step();
    // One sparkle a spark every update, the newest at the spark's point, each older one 0.03 fainter.
    const TEffectCatchGhost& first = *burst->GetSparks()[0];
    ASSERT_EQ(first.GetParticles().size(), 10u);
    const Particle& newest = *first.GetParticles().back();
    // Sparkles lie on whole pixels: the fraction of the mover's place is cut off.
    EXPECT_EQ(newest.mX, std::trunc(first.GetMover()->mX));
    EXPECT_EQ(newest.mY, std::trunc(first.GetMover()->mY));
    // Sparkle 9 is the newest at alpha 1; sparkle 0 has faded nine times and stands at 1 - 0.27 =
    // 0.73.
    for (size_t k = 0; k < 10; ++k)
        EXPECT_NEAR(first.GetParticles()[k]->mAlpha, 1.0f - 0.03f * static_cast<float>(9 - k), 1e-4f) << k;
    EXPECT_EQ(newest.mFrameCount, 14);
    EXPECT_EQ(newest.mFrameWidth, 10);
    EXPECT_EQ(newest.mFrameHeight, 10);
    EXPECT_FLOAT_EQ(newest.mScaleX, 2.5f);
    EXPECT_TRUE(newest.mAdditive);
    EXPECT_TRUE(newest.mCentered);

    while (!first.HasArrived()) step();
    // One second at 60 updates a second is about 60 updates; the margin takes up rounding in the
    // summed steps.
    EXPECT_GE(updates, 59);
    EXPECT_LE(updates, 62);
    for (const auto& spark : burst->GetSparks()) EXPECT_TRUE(spark->HasArrived());
    const size_t trail = first.GetParticles().size();
    EXPECT_GT(trail, 20u);
    // One update after the arrival, which is why `arrived` below is one less than `updates`.
    step();
    EXPECT_EQ(first.GetParticles().size(), trail - 1) << "no new sparkles once arrived; the oldest fades out";
    // The recorded extremes show that the sparkles really followed the arcs: a spark falling
    // straight down would stay near 400.
    for (int i = 0; i < 6; ++i) {
        if (i < 3) {
            EXPECT_LT(leftmost[i], 300) << i;
            EXPECT_LE(rightmost[i], 400) << i;
        } else {
            EXPECT_GT(rightmost[i], 500) << i;
            EXPECT_GE(leftmost[i], 400) << i;
        }
    }

    // The last sparkle was laid an update before the arrival and fades in 34 updates.
    const int arrived = updates - 1;
    while (catcher.GetCatchEffect() && updates < 1000) step();
    // The burst is deleted now, so `burst` and `first` must not be used from here on. The limit of
    // 1000 in the loop keeps a burst that never ends from hanging the test.
    EXPECT_EQ(catcher.GetCatchEffect(), nullptr);
    EXPECT_EQ(updates - arrived, 33);
}

TEST_F(GhostCatcherTest, ACatchDuringABurstStartsAFreshOneAtTheNewPoint)
{
    TGhostCatcherTool& catcher = Catcher("runeffect='1'");
    catcher.ApplyAt(400, 300, 0);
    Run(0.2);
    catcher.ApplyAt(100, 50, 0);
    // Fetched after the second catch, because that catch replaces the burst an earlier pointer
    // would refer to.
    const TEffectCatchGhostFull* burst = catcher.GetCatchEffect();
    ASSERT_NE(burst, nullptr);
    ASSERT_EQ(burst->GetSparks().size(), 6u);
    for (const auto& spark : burst->GetSparks()) {
        EXPECT_TRUE(spark->GetParticles().empty());
        EXPECT_EQ(spark->GetTrajectory()->mPoints[0].mX, 100);
    }
    // The third spark starts 50 below the new point: 50 + 50 = 100.
    EXPECT_EQ(burst->GetSparks()[2]->GetTrajectory()->mPoints[0].mY, 100);

    // This destroys the catcher that `catcher` refers to, so the rest goes through mCatcher.
    mCatcher = LoadCatcher(CatcherXml());
    mCatcher->ApplyAt(400, 300, 0);
    EXPECT_EQ(mCatcher->GetCatchEffect(), nullptr) << "without runeffect no burst";
}

TEST_F(GhostCatcherTest, ASparksTrailIsDrawnAdditivelyCentredOnItsSparkles)
{
    // 140 x 10 holds the 14 frames of 10 x 10. All are the same green, so it does not matter which
    // frame is drawn.
    SaveSolidPng("textures/effect/sparklegreen.png", 140, 10, 0xFF00FF00u);
    TEffectCatchGhost spark(1, 160, 40, 160, 140);
    for (int i = 0; i < 4; ++i) spark.Update(1.0f / 60.0f);
    ClearScreen(0x400000);
    spark.Draw();
    // The newest sparkle: 10 x 10 at scale 2.5 centred on its point, added to the red beneath.
    const Particle& newest = *spark.GetParticles().back();
    const int x = static_cast<int>(newest.mX);
    const int y = static_cast<int>(newest.mY);
    // Red 0x40 comes from the background and green 0xFF from the sparkle. Ordinary blending at
    // full alpha would have covered the red.
    EXPECT_TRUE(Near(ReadPixel(x, y), 0x40FF00, 3)) << Hex(ReadPixel(x, y));
    // Ten pixels at scale 2.5 make 25, so a sparkle reaches 12.5 from its centre: 11 lies inside
    // it, 14 outside.
    EXPECT_TRUE(Near(ReadPixel(x - 11, y + 11), 0x40FF00, 3)) << Hex(ReadPixel(x - 11, y + 11));
    EXPECT_TRUE(Near(ReadPixel(x - 14, y), 0x400000, 3)) << "beyond the sparkles, which drift to smaller x";
    EXPECT_TRUE(Near(ReadPixel(x, y + 14), 0x400000, 3));
}

TEST(GhostCatcherSparkTest, ASparkWithoutAWayIsFinishedAtOnce)
{
    // Start and end are the same point, so there is no length to travel. The spark gets no mover,
    // and Update and Draw have to manage without one.
    TEffectCatchGhost spark(1, 7, 9, 7, 9);
    EXPECT_TRUE(spark.IsFinished());
    EXPECT_EQ(spark.GetMover(), nullptr);
    EXPECT_TRUE(spark.Update(0.1f));
    EXPECT_TRUE(spark.GetParticles().empty());
    spark.Draw();

    TEffectCatchGhostFull burst(7, 9, 7, 9);
    // A burst of such sparks is over at its first update, with no spark left in it.
    EXPECT_TRUE(burst.Update(0.1f));
    EXPECT_TRUE(burst.GetSparks().empty());
}
