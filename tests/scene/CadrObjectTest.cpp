// The frame object: a sheet strip played on the virtual clock and drawn on the object's place, set up
// by a "cadr" effector, saved and read back, and what it does with a strip it cannot play.
#include <gtest/gtest.h>

#include <ostream>
#include <typeinfo>

#include "EffectorTestSupport.h"
#include "FrameTestSupport.h"
#include "GfxTest.h"
#include "SceneTestSupport.h"
#include "TSoundTest.h"
#include "gfx/TTimeCadrImage.h"
#include "media/TSoundManager.h"
#include "scene/objects/TCadrItemsObject.h"
#include "scene/objects/TCadrObject.h"
#include "scene/objects/TShowSequenceObject.h"

namespace {
// The sheet: four frames of 8 x 8 in two rows of two, each of its own colour.
constexpr uint32_t kFrameColours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
// Black is none of the frame colours, so one pixel is enough to tell a drawn frame from bare
// screen.
constexpr uint32_t kBackground = 0x000000;
// The attribute strings end in a space because the tests join them and then append more
// attributes; without it two attributes would run together and the XML would be malformed.
// SaveSheet writes the same path with ".png" added.
const std::string kSheet = "anim='anim/sheet' ";
// Four frames of 0.25 s make a pass of exactly 1 s. Steps of 250 ms therefore land on a frame
// change each time, and 0.25 has an exact float value, so no rounding shifts the change to the
// next step.
const std::string kStrip = "w='8' h='8' frames='4' speed='0.25' ";

// GoogleTest accepts only letters, digits and underscores in the name of a parameterised test, so
// each other character becomes "_": "own frame times, one pass" turns into
// "own_frame_times__one_pass". Names in one suite must still differ after this, or registering
// them fails. The cast is needed because isalnum is undefined for negative char values.
std::string TestName(const char* name)
{
    std::string text = name;
    for (char& ch : text)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return text;
}

class FrameObjectTest : public GfxTest {
protected:
    void SaveSheet() const
    {
        // The integer divisions turn a pixel into a frame number, row by row: (9, 12) gives 1 * 2
        // + 1 = 3, the last colour. This is the order in which a strip is expected to read its
        // frames from the sheet.
        SavePng("anim/sheet.png", 16, 16, [](int x, int y) { return kFrameColours[(y / 8) * 2 + x / 8]; });
    }
    // "flame" at (40, 30) in the scene, with the attributes and children given.
    std::unique_ptr<TCadrObject> Flame(const std::string& attributes, const std::string& children = "")
    {
        // The attributes go inside the opening tag and the children between the tags. The object
        // is handed the fixture's scene, which outlives it, since the test's local variables are
        // destroyed before the fixture's members.
        return LoadTree<TCadrObject>(
            "<object type='cadrobj' id='flame' x='40' y='30' " + attributes + ">" + children + "</object>", &mScene);
    }
    static int Frame(TCadrObject& object) { return object.GetFrameImage()->mFrame; }
    // A strip with its own frame times keeps a separate playing flag, so the image's dynamic type
    // decides which flag to read. Reading mPlaying for both kinds would test the wrong state for
    // strips with timed='1'.
    static bool Playing(TCadrObject& object)
    {
        if (auto* timed = dynamic_cast<TTimeCadrImage*>(object.GetFrameImage())) return timed->mTimedPlaying;
        return object.GetFrameImage()->mPlaying;
    }
    // Draws the object at full opacity of its own, so an alpha seen in the result comes from the
    // object. The base function must be named in full because this overload hides it.
    uint32_t DrawnAt(TObject& object, int x, int y)
    {
        const auto draw = [&object] { object.Draw(1.0f); };
        return THeadlessTest::DrawnAt(kBackground, draw, x, y);
    }

    // Shared by all the objects a test loads through Flame, so an offset set here moves each of
    // them.
    TRecordingScene mScene;
};

// ---- Frames at chosen times.

struct TimingCase {
    const char* name;
    std::string attributes;
    // Virtual milliseconds passed to RunFrame for one step; no real time is waited for.
    int stepMs;
    std::vector<int> frames;  // the frame after each step
    bool playingAtEnd;
};

// GoogleTest finds this function by the argument's type and prints the case's name in a failure,
// where it would otherwise dump the bytes of the struct. The other case structs below have one for
// the same reason.
void PrintTo(const TimingCase& c, std::ostream* os)
{
    *os << c.name;
}

class FrameTimingTest : public FrameObjectTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(FrameTimingTest, ShowsTheFrameOfEachMoment)
{
    const TimingCase& c = GetParam();
    auto flame = Flame(c.attributes);
    // No sheet is named and no resources are loaded here: the strip must count its frames and time
    // from the attributes alone.
    flame->OnAfterLoad();
    std::vector<int> frames;
    // The expected list also sets the number of steps. All frames are collected before comparing,
    // so a failure prints the whole sequence and not just the first wrong step.
    for (size_t i = 0; i < c.frames.size(); ++i) {
        RunFrame(*flame, c.stepMs);
        frames.push_back(Frame(*flame));
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(Playing(*flame), c.playingAtEnd);
}

// One pass lasts 0.125 + 0.125 + 0.5 + 0.125 = 0.875 s, or seven steps of 125 ms. Frame 2 begins
// at 0.25 s and ends at 0.75 s, so it is seen after steps 2 to 5; step 6 shows frame 3 and step 7
// starts over at 0.
const std::string kTimes = "w='8' h='8' frames='4' timed='1' ctime='0.125,0.125,0.5,0.125' ";

// In the left-over case the steps end at 0.375, 0.75, 1.125 and 1.5 s, which are 1, 3, 4 and 6
// whole frame times, so frames 1, 3, 0 and 2; a strip that dropped the remainder would show 1, 2,
// 3, 0. The two kinds of strip end differently: after its last pass a strip with one fixed time
// returns to frame 0 unless stayonlastcadr is set, while one with its own frame times stays on the
// last frame.
INSTANTIATE_TEST_SUITE_P(
    Strips, FrameTimingTest,
    ::testing::Values(
        TimingCase{"endless", kStrip, 250, {1, 2, 3, 0, 1, 2}, true},
        TimingCase{"one pass ends on the first frame", kStrip + "loop='1'", 250, {1, 2, 3, 0, 0}, false},
        TimingCase{"one pass stays on the last", kStrip + "loop='1' stayonlastcadr='1'", 250, {1, 2, 3, 3, 3}, false},
        TimingCase{"two passes", kStrip + "loop='2'", 250, {1, 2, 3, 0, 1, 2, 3, 0, 0}, false},
        TimingCase{"left-over time carries on", kStrip, 375, {1, 3, 0, 2}, true},
        TimingCase{"own frame times", kTimes, 125, {1, 2, 2, 2, 2, 3, 0, 1}, true},
        TimingCase{"own frame times, one pass", kTimes + "loop='1'", 125, {1, 2, 2, 2, 2, 3, 3, 3}, false},
        TimingCase{"inactive until activated", kStrip + "active='0'", 250, {0, 0, 0}, false}),
    [](const auto& info) { return TestName(info.param.name); });

TEST_F(FrameObjectTest, DeactivationHoldsTheFrameAndActivationPlaysFromTheFirst)
{
    auto flame = Flame(kStrip);
    flame->OnAfterLoad();
    // 500 ms is two frame times, so the strip stands on frame 2 when it is stopped.
    RunFrame(*flame, 500);
    flame->DeactivateNow();
    // As much time again passes while the object is inactive; a strip still running would be back
    // on frame 0.
    RunFrame(*flame, 500);
    EXPECT_EQ(Frame(*flame), 2);
    EXPECT_FALSE(flame->IsActivated());
    flame->ActivateNow();
    // Checked before any time passes: the return to the first frame is the work of ActivateNow
    // itself, not of the next update.
    EXPECT_EQ(Frame(*flame), 0);
    RunFrame(*flame, 250);
    EXPECT_EQ(Frame(*flame), 1);
}

// ---- What is drawn.

TEST_F(FrameObjectTest, DrawsTheFrameOfTheMomentOnTheObjectsPlace)
{
    // The sheet has to be on disk before LoadResources looks for it.
    SaveSheet();
    // No "tw": the loaded sheet's own width puts frames 2 and 3 on its second row.
    auto flame = Flame(kSheet + kStrip);
    flame->LoadResources();
    flame->OnAfterLoad();
    // Six steps go once round the four frames and two into the next pass, so the return from the
    // last frame to the first is drawn as well.
    for (int step = 0; step < 6; ++step) {
        const uint32_t want = kFrameColours[step % 4];
        // Opposite corners of the 8 x 8 square that starts at (40, 30): its last column is 47 and
        // its last row 37.
        for (auto [x, y] : {std::pair{40, 30}, {47, 37}})
            EXPECT_TRUE(Near(DrawnAt(*flame, x, y), want))
                << "step " << step << " at " << x << "," << y << ": " << Hex(DrawnAt(*flame, x, y));
        // One pixel beyond each of the four sides. A frame drawn too large, or shifted by one,
        // colours at least one of these.
        for (auto [x, y] : {std::pair{39, 30}, {48, 37}, {40, 29}, {47, 38}})
            EXPECT_TRUE(Near(DrawnAt(*flame, x, y), kBackground)) << "step " << step << " outside at " << x << "," << y;
        // Time moves after the checks, so step 0 sees frame 0 as it stands right after loading.
        RunFrame(*flame, 250);
    }
}

struct PlacementCase {
    const char* name;
    std::string attributes;
    float sceneX, sceneY;
    // In screen pixels, after scale and scene offset; side is both width and height, as the frames
    // are square.
    int left, top, side;  // where the frame lands
};

void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << c.name;
}

class FramePlacementTest : public FrameObjectTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(FramePlacementTest, TheFrameCoversTheObjectsRectangle)
{
    const PlacementCase& c = GetParam();
    SaveSheet();
    mScene.SetOffset(c.sceneX, c.sceneY);
    auto flame = Flame(kSheet + c.attributes);
    flame->LoadResources();
    flame->OnAfterLoad();
    RunFrame(*flame, 250);  // frame 1, and the strip has followed the object's angle once
    const uint32_t want = kFrameColours[1];
    // The last column still covered, not the first one free: the scaled case gives 40 + 16 - 1 =
    // 55, so column 56 must be background.
    const int right = c.left + c.side - 1;
    const int bottom = c.top + c.side - 1;
    EXPECT_TRUE(Near(DrawnAt(*flame, c.left, c.top), want)) << Hex(DrawnAt(*flame, c.left, c.top));
    EXPECT_TRUE(Near(DrawnAt(*flame, right, bottom), want)) << Hex(DrawnAt(*flame, right, bottom));
    EXPECT_TRUE(Near(DrawnAt(*flame, c.left - 1, c.top), kBackground));
    EXPECT_TRUE(Near(DrawnAt(*flame, right + 1, bottom), kBackground));
    EXPECT_TRUE(Near(DrawnAt(*flame, right, bottom + 1), kBackground));
}

// Scaling keeps the top left corner at (40, 30) and grows the frame right and down, 8 * 2 = 16.
// The scene offset is added to the object's place: 40 + 5 = 45 and 30 - 3 = 27.
INSTANTIATE_TEST_SUITE_P(Places, FramePlacementTest,
                         ::testing::Values(PlacementCase{"plain", kStrip, 0, 0, 40, 30, 8},
                                           PlacementCase{"scaled", kStrip + "scale='2'", 0, 0, 40, 30, 16},
                                           PlacementCase{"in an offset scene", kStrip, 5, -3, 45, 27, 8}),
                         [](const auto& info) { return TestName(info.param.name); });

TEST_F(FrameObjectTest, DrawsWithTheObjectsAlphaAndNotWhenHidden)
{
    SaveSheet();
    auto flame = Flame(kSheet + kStrip + "a='0.5'");
    flame->LoadResources();
    flame->OnAfterLoad();
    // Frame 0 is pure red, and over black half of it leaves 255 * 0.5 = 127.5. The margin of 3
    // allows for rounding while blending. The point lies well inside the frame, clear of its
    // edges.
    EXPECT_NEAR(Red(DrawnAt(*flame, 44, 34)), 128, 3);
    flame->SetVisible(false);
    EXPECT_TRUE(Near(DrawnAt(*flame, 44, 34), kBackground));
}

// ---- The "cadr" effector.

TEST_F(FrameObjectTest, ACadrEffectorLaysOutTheStripAndMovesIt)
{
    SaveSheet();
    // The object gives neither frame size, count nor time, so anything that plays must have come
    // from the effector whose name it carries.
    auto flame = Flame(kSheet + "effector='flicker'");
    // One effector carries both the strip's layout and a motion: x runs from 40 to 80 in one
    // second, the same time as one pass of four frames at 0.25 s.
    std::unique_ptr<TEffector> effector = LoadEffectorXml(
        "<effector type='cadr' name='flicker' loop='1' cadr_width='8' cadr_height='8' frames='4' speed='0.25'>"
        "<key id='x' time='0' value='40'/><key id='x' time='1' value='80'/></effector>");
    // The layout must be in place before the resources load and the strip starts; an unbound
    // effector would make all the checks below meaningless, hence ASSERT.
    ASSERT_TRUE(flame->BindEffector(effector.get()));
    flame->LoadResources();
    flame->OnAfterLoad();
    // Halfway, 0.5 / 0.25 gives frame 2 and x = 40 + 40 * 0.5 = 60. The pixels then show that the
    // frame is drawn at the moved place and that column 59 is already free.
    RunFrame(*flame, 500);
    EXPECT_EQ(Frame(*flame), 2);
    EXPECT_FLOAT_EQ(flame->mX, 60.0f);
    EXPECT_TRUE(Near(DrawnAt(*flame, 60, 30), kFrameColours[2])) << Hex(DrawnAt(*flame, 60, 30));
    EXPECT_TRUE(Near(DrawnAt(*flame, 67, 37), kFrameColours[2]));
    EXPECT_TRUE(Near(DrawnAt(*flame, 59, 30), kBackground));
    // At 1 s the single pass is over, so the strip is back on frame 0 while x has reached its last
    // key, 80.
    RunFrame(*flame, 500);
    EXPECT_EQ(Frame(*flame), 0);
    EXPECT_TRUE(Near(DrawnAt(*flame, 80, 30), kFrameColours[0])) << Hex(DrawnAt(*flame, 80, 30));
}

struct EffectorSetupCase {
    const char* name;
    const char* attributes;  // of the effector
    // From here on the values expected in the strip once the effector has been applied; a setting
    // that is absent or refused leaves the object's own 4 frames, 0.25 s and width 8.
    size_t frames;
    float speed;
    int frameWidth;
    const char* log;  // the line a setting that cannot be used writes, or none
};

void PrintTo(const EffectorSetupCase& c, std::ostream* os)
{
    *os << c.name;
}

class FrameEffectorSetupTest : public FrameObjectTest, public ::testing::WithParamInterface<EffectorSetupCase> {};

TEST_P(FrameEffectorSetupTest, ReplacesOnlyTheSettingsItGives)
{
    const EffectorSetupCase& c = GetParam();
    // Starts from a complete strip, so a setting lost or overwritten by the effector shows as a
    // change from known values.
    auto flame = Flame(kStrip);
    std::unique_ptr<TEffector> effector =
        LoadEffectorXml(std::string("<effector type='cadr' name='flicker' ") + c.attributes + "/>");
    // Applies the settings at once: the strip is inspected right after this call, before
    // OnAfterLoad or any update.
    effector->SetTarget(flame.get());
    const TCadrImage& strip = *flame->GetFrameImage();
    EXPECT_EQ(strip.mFrames.size(), c.frames);
    EXPECT_FLOAT_EQ(strip.mSpeed, c.speed);
    EXPECT_EQ(strip.mFrameWidth, c.frameWidth);
    // Counts the lines that name the effector, so a good setting, or one simply left out, must
    // write nothing and a bad one must not be reported twice.
    EXPECT_EQ(LogLinesWith("frame effector flicker"), c.log ? 1 : 0);
    // The text is null for the good cases, where there is no line to search for.
    if (c.log) {
        EXPECT_EQ(LogLinesWith(c.log), 1);
    }
    flame->OnAfterLoad();
    // Exactly one frame time in milliseconds, 500 for a speed of 0.5. The case of a refused "nan"
    // runs 250 ms and must still reach frame 1, which shows that the old time is still in use.
    RunFrame(*flame, c.speed * 1000.0f);
    EXPECT_EQ(Frame(*flame), 1) << "the strip plays";
}

// In the last three cases each bad value is logged with its attribute's name and then ignored; the
// strip keeps playing with what the object gave it.
INSTANTIATE_TEST_SUITE_P(
    Settings, FrameEffectorSetupTest,
    ::testing::Values(
        EffectorSetupCase{"all given", "cadr_width='4' cadr_height='4' frames='8' speed='0.5'", 8, 0.5f, 4, nullptr},
        EffectorSetupCase{"only a time", "speed='0.5'", 4, 0.5f, 8, nullptr},
        EffectorSetupCase{"none given", "", 4, 0.25f, 8, nullptr},
        EffectorSetupCase{"a frame count of 0", "frames='0'", 4, 0.25f, 8, "\"frames\" 0 is not above 0"},
        EffectorSetupCase{"a negative frame size", "cadr_width='-8'", 4, 0.25f, 8, "\"cadr_width\" -8"},
        EffectorSetupCase{"a time that is no number", "speed='nan'", 4, 0.25f, 8, "\"speed\" nan is not a time"}),
    [](const auto& info) { return TestName(info.param.name); });

// ---- Strips it cannot play: no crash, no endless loop, one line.

struct FaultCase {
    const char* name;
    std::string attributes;
    // A piece of the one line expected, not the whole of it.
    const char* log;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class FrameFaultTest : public FrameObjectTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FrameFaultTest, PlaysOnWithOneLogLine)
{
    const FaultCase& c = GetParam();
    SaveSheet();
    // Counted before the object is built, because a bad attribute may be reported as early as its
    // loading.
    const size_t before = ReadLogLines().size();
    auto flame = Flame(c.attributes);
    flame->LoadResources();
    flame->OnAfterLoad();
    // Two seconds of updates, each followed by a draw. A fault reported from either would repeat
    // here and break the count of one line.
    for (int step = 0; step < 8; ++step) {
        RunFrame(*flame, 250);
        // The colour is of no interest; the call is made so that the faulty strip goes through
        // drawing.
        DrawnAt(*flame, 44, 34);
    }
    // Restarting the strip and then reloading its sheet both go over the fault again, and neither
    // may write a second line.
    flame->DeactivateNow();
    flame->ActivateNow();
    flame->FreeResources();
    flame->LoadResources();
    const std::vector<std::string> lines = ReadLogLines();
    // ASSERT, because the next check reads the last line and would otherwise look at one written
    // before this object existed. The message guards against there being no new line at all.
    ASSERT_EQ(lines.size(), before + 1) << (lines.size() > before ? lines.back() : "no line");
    EXPECT_NE(lines.back().find(c.log), std::string::npos) << lines.back();
}

// A 16 x 16 sheet holds four frames of 8 x 8, so of six frames two lie outside. In the far-off
// case even frame 0 is higher than the sheet, so all 65536 lie outside; the later rows start
// beyond what 32 bits can hold, so a position that wrapped round could wrongly seem to be inside.
INSTANTIATE_TEST_SUITE_P(
    Faults, FrameFaultTest,
    ::testing::Values(FaultCase{"no frame count", kSheet + "w='8' h='8' speed='0.25'", "has no frames to play"},
                      FaultCase{"a frame count of 0", kSheet + "w='8' h='8' frames='0' speed='0.25'",
                                "has no frames to play (\"frames\" 0)"},
                      FaultCase{"a frame time of 0", kSheet + "w='8' h='8' frames='4'", "no time per frame"},
                      FaultCase{"a frame time that is no number", kSheet + "w='8' h='8' frames='4' speed='nan'",
                                "\"speed\" nan is not a time in seconds"},
                      FaultCase{"a negative frame time", kSheet + "w='8' h='8' frames='4' speed='-0.25'",
                                "\"speed\" -0.25 is not a time in seconds"},
                      FaultCase{"no frame size", kSheet + "frames='4' speed='0.25'", "frames of 0x0 show nothing"},
                      FaultCase{"a missing sheet", "anim='anim/none' " + kStrip, "sheet anim/none not found"},
                      FaultCase{"no sheet named", kStrip, "names no sheet"},
                      FaultCase{"more frames than the sheet holds", kSheet + "w='8' h='8' frames='6' speed='0.25'",
                                "2 of its 6 frames lie outside the sheet anim/sheet (16x16)"},
                      FaultCase{"a far-off frame size", kSheet + "w='8' h='100000000' frames='65536' speed='0.25'",
                                "65536 of its 65536 frames lie outside"},
                      FaultCase{"own frame times missing", kSheet + "w='8' h='8' frames='4' timed='1'",
                                "has no frame times"}),
    [](const auto& info) { return TestName(info.param.name); });

// ---- Saved state.

struct StateCase {
    const char* name;
    std::string attributes;
    int steps;  // of 125 ms before the record is written
};

void PrintTo(const StateCase& c, std::ostream* os)
{
    *os << c.name;
}

class FrameStateTest : public FrameObjectTest, public ::testing::WithParamInterface<StateCase> {
protected:
    // A child with a click counter, so the record has to carry the tree below the object as well
    // as the strip.
    const std::string kChild = "<object id='spark' maxclicks='5'/>";

    std::unique_ptr<TCadrObject> Played()
    {
        auto flame = Flame(GetParam().attributes, kChild);
        flame->OnAfterLoad();
        // Five steps are 0.625 s: the fixed strip is on frame 2 with 0.125 s left over, so the
        // time within the frame must be in the record too.
        for (int i = 0; i < GetParam().steps; ++i) RunFrame(*flame, 125);
        // The click count and the alpha are set to values a newly loaded object does not have, so
        // a load that skipped them would be noticed.
        flame->GetChildren()[0]->SetClickCount(3);
        flame->SetAlpha(0.75f);
        return flame;
    }
    std::unique_ptr<TCadrObject> Fresh()
    {
        auto flame = Flame(GetParam().attributes, kChild);
        flame->OnAfterLoad();
        // One step moves the strip away from its starting state, so LoadState has to replace
        // progress already made and cannot pass by filling in a blank object.
        RunFrame(*flame, 125);
        return flame;
    }
};

TEST_P(FrameStateTest, ARecordReadBackWritesTheSameBytesAndPlaysOn)
{
    auto played = Played();
    const std::vector<uint8_t> saved = SaveRecord(*played);
    auto fresh = Fresh();
    TBufferBin in = RecordStream(saved);
    ASSERT_TRUE(fresh->LoadState(in));
    // The reader must use up the whole record; bytes left over would be taken for the start of
    // whatever follows it in a longer stream.
    EXPECT_EQ(in.GetBytesLeft(), 0u);
    // Saving again compares everything the record holds at once, without naming each field.
    EXPECT_EQ(SaveRecord(*fresh), saved);
    EXPECT_EQ(fresh->GetChildren()[0]->GetClickCount(), 3);
    // Both objects then run in step. If the left-over 0.125 s of the fixed strip were lost, the
    // loaded copy would change to frame 3 one step later than the original.
    for (int step = 0; step < 8; ++step) {
        RunFrame(*played, 125);
        RunFrame(*fresh, 125);
        EXPECT_EQ(Frame(*fresh), Frame(*played)) << "step " << step;
        EXPECT_EQ(Playing(*fresh), Playing(*played)) << "step " << step;
    }
}

TEST_P(FrameStateTest, ARecordCutShortLeavesTheTreeAsItWas)
{
    const std::vector<uint8_t> saved = SaveRecord(*Played());
    // Tries each shorter length from 0 bytes up to one byte less than the whole, so the record
    // breaks off inside every field once.
    for (size_t cut = 0; cut < saved.size(); ++cut) {
        // A new object for each length, so damage left by one failed load cannot hide in the next
        // comparison.
        auto fresh = Fresh();
        const std::vector<uint8_t> before = SaveRecord(*fresh);
        TBufferBin in = RecordStream(saved, cut);
        EXPECT_FALSE(fresh->LoadState(in)) << cut;
        EXPECT_EQ(SaveRecord(*fresh), before) << cut;
        // The alpha and the child's click count would be 0.75 and 3 had the load written its
        // values as it read them; a failed load must change neither the object nor its children.
        EXPECT_FLOAT_EQ(fresh->mAlpha, 1.0f) << cut;
        EXPECT_EQ(fresh->GetChildren()[0]->GetClickCount(), -1) << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(Strips, FrameStateTest,
                         ::testing::Values(StateCase{"fixed frame time", kStrip + "loop='3'", 5},
                                           // Written as a frame begins: its timer is not in the record.
                                           StateCase{"own frame times", kTimes + "loop='2'", 2}),
                         [](const auto& info) { return TestName(info.param.name); });

TEST_F(FrameObjectTest, ARecordNamingAFrameOutsideTheStripIsRefused)
{
    auto played = Flame(kStrip);
    played->OnAfterLoad();
    RunFrame(*played, 500);
    // At 500 ms the saved frame is 2. Its low byte stands twelve bytes before the end, so
    // overwriting that byte turns the frame into 9 and leaves the rest of the record valid.
    std::vector<uint8_t> saved = SaveRecord(*played);
    // The strip's record closes the object's: playing, time, frame, passes done, passes.
    saved[saved.size() - 12] = 9;
    auto fresh = Flame(kStrip);
    fresh->OnAfterLoad();
    const std::vector<uint8_t> before = SaveRecord(*fresh);
    TBufferBin in = RecordStream(saved);
    // The record has its full length, so it is the value that is refused: a strip of four frames
    // has frames 0 to 3. The object must again stay as it was.
    EXPECT_FALSE(fresh->LoadState(in));
    EXPECT_EQ(SaveRecord(*fresh), before);
    EXPECT_EQ(LogLinesWith("saved frame 9 is not one of its 4 frames"), 1);
}

// ---- The factory.

struct KindCase {
    const char* key;
    int32_t typeId;
    // A reference because std::type_info cannot be copied; the objects typeid yields live until
    // the program ends, so it stays valid.
    const std::type_info& type;
    bool frameImage;
};

void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.key;
}

class FrameKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(FrameKindTest, TheFactoryMakesTheClassOfTheKey)
{
    const KindCase& c = GetParam();
    // The factory returns a plain pointer that the caller must delete, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<TObject> object(TObjectFactory::CreateObject(c.key));
    ASSERT_NE(object, nullptr) << c.key;
    // Applied to the dereferenced pointer, typeid gives the class actually created. A base or
    // derived class of the expected one fails here, which a dynamic_cast would not catch for a
    // derived class. The null check above must come first, as typeid throws on a null pointer.
    EXPECT_EQ(typeid(*object), c.type) << c.key;
    EXPECT_EQ(object->GetType(), c.typeId) << c.key;
    EXPECT_EQ(object->GetFrameImage() != nullptr, c.frameImage) << c.key;
}

INSTANTIATE_TEST_SUITE_P(Keys, FrameKindTest,
                         ::testing::Values(KindCase{"cadrobj", 18, typeid(TCadrObject), true},
                                           KindCase{"cadritemsobj", 19, typeid(TCadrItemsObject), false},
                                           KindCase{"seq_show", 0, typeid(TShowSequenceObject), false}),
                         [](const auto& info) { return TestName(info.param.key); });

// Built without any XML, so the values come from the constructors: the two classes start out
// differently.
TEST(FrameDefaultsTest, AFrameObjectIsActiveFromTheStart)
{
    EXPECT_TRUE(TCadrObject().IsActivated());
    EXPECT_FALSE(TCadrItemsObject().IsActivated());
}

// ---- The sound of the strip.

class FrameSoundTest : public TSoundTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, then the tone is written, then the manager that refers to
        // it is loaded; the looped sound cannot run out during a test.
        TSoundTest::SetUp();
        WriteTone("crackle", kLong);
        LoadManager("<sound id='crackle' name='sounds/crackle' loop='1'/>");
    }
    bool Playing() { return GetSoundManager()->IsSoundPlaying("crackle"); }
};

TEST_F(FrameSoundTest, ItsSoundRunsFromActivationToDeactivation)
{
    // Loaded inactive, so the silence after OnAfterLoad is meaningful and the start of the sound
    // can be put down to ActivateNow.
    auto flame = LoadTree<TCadrObject>("<object id='flame' " + kStrip + "anim_sound='crackle' active='0'/>");
    flame->OnAfterLoad();
    EXPECT_FALSE(Playing());
    flame->ActivateNow();
    EXPECT_TRUE(Playing());
    flame->DeactivateNow();
    EXPECT_FALSE(Playing());
}
}  // namespace
