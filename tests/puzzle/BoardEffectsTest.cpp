// The board's effects stepped on exact time steps: the message picture's appear, hold and fade with
// its two notices, the spark trails and their arrivals, the rings' cycles and the hint burst; drawn
// on the software renderer where the picture's place or size is what could go wrong.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "THeadlessTest.h"
#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "gfx/DelayedDrawList.h"
#include "gfx/TextureCache.h"
#include "puzzle/EffectChange3One.h"
#include "puzzle/EffectGo.h"
#include "puzzle/EffectHint.h"
#include "puzzle/EffectRemover.h"
#include "puzzle/RollingParticle.h"

namespace {
constexpr float kStep = 1.0f / 64.0f;  // exact in binary, so sums of steps are exact times
constexpr int kCentreX = 683;
constexpr int kCentreY = 384;

// One listener call as the test saw it. It copies plain values and keeps no pointer to the effect,
// so a record stays readable after the effect has been deleted.
struct Notice_t {
    std::string mWhat;
    int mValue = 0;  // kind, or point index
    int mTag = 0;
    float mTime = 0.0f;
};

// Stands in for the board on both listener interfaces and puts every notice into one list in order
// of arrival, so a test can check counts, order and times. It has no clock of its own: the test
// must move mNow, and a test that doesn't may rely on counts alone.
class RecordingListener : public EffectGoListener, public EffectRemoverListener {
public:
    void OnEffectGoFinished(EffectGo* effect) override { mNotices.push_back({"finished", effect->mKind, 0, mNow}); }
    void OnEffectGoShown(EffectGo* effect) override { mNotices.push_back({"shown", effect->mKind, 0, mNow}); }
    void OnRemoverFinished(EffectRemover*, int32_t tag) override { mNotices.push_back({"done", 0, tag, mNow}); }
    void OnRemoverPointReached(EffectRemover*, int32_t index, int32_t tag) override
    {
        mNotices.push_back({"reached", index, tag, mNow});
    }
    // Answers copies in their order of arrival. An unknown name gives an empty list, so tests
    // assert the size before they index the result.
    std::vector<Notice_t> Named(const std::string& what) const
    {
        std::vector<Notice_t> found;
        for (const Notice_t& n : mNotices)
            if (n.mWhat == what) found.push_back(n);
        return found;
    }

    std::vector<Notice_t> mNotices;
    float mNow = 0.0f;  // the time at the end of the update being run
};

class BoardEffectsTest : public THeadlessTest {
protected:
    void SetUp() override
    {
        THeadlessTest::SetUp();
        // A failed assertion here makes GoogleTest skip the test body, so no test draws without a
        // renderer; TearDown still runs.
        ASSERT_TRUE(InitVideo());
    }
    void TearDown() override
    {
        // Goes before the base class takes anything down, because an SDL texture must not outlive
        // the renderer that made it. It also keeps pictures of the same name, such as the star
        // written by two tests, from being carried over.
        ReleaseAllTextures();
        THeadlessTest::TearDown();
    }

    // Writes a picture of one solid colour, so any sampled pixel inside it shows whether and how
    // strongly it was drawn. Call it before building the effect that uses the name; the name goes
    // in without its extension, as the effects take it.
    void WritePicture(const std::string& name, int width, int height, uint32_t argb)
    {
        // The empty asset file is written first to obtain its path; the PNG then replaces its
        // contents.
        const std::string path = WriteAssetFile(name + ".png", "");
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        // In a helper this leaves just the helper, not the test that called it.
        ASSERT_NE(surface, nullptr);
        // The surface is ARGB8888, so the colour can be passed as it is, without SDL_MapRGBA.
        SDL_FillRect(surface, nullptr, argb);
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << path;
        SDL_FreeSurface(surface);
    }
    // Paints the target opaque black, so that in the pixel checks a colour of 0 means nothing
    // visible was drawn there. Needed before each Draw that is checked, or the previous picture
    // would still be seen.
    void Clear()
    {
        SDL_SetRenderDrawColor(gRenderer->renderer, 0, 0, 0, 255);
        SDL_RenderClear(gRenderer->renderer);
    }
    uint32_t Rgb(int x, int y) const { return ReadPixel(x, y) & 0xFFFFFFu; }
    uint32_t Red(int x, int y) const { return (ReadPixel(x, y) >> 16) & 0xFFu; }

    // Steps the effect until it answers finished or the time runs out; answers the steps taken.
    template <class Effect> int RunUntilFinished(Effect& effect, RecordingListener& listener, float seconds)
    {
        int steps = 0;
        // The limit is a point on the listener's clock, not a duration: calls with 0.25f and then
        // 0.75f run 16 and then 32 updates. A call after the end still makes one update if the
        // clock is below the limit.
        while (listener.mNow < seconds) {
            ++steps;
            // The clock moves before the update, so a notice sent from within it carries the time
            // at the update's end.
            listener.mNow += kStep;
            if (effect.Update(kStep)) return steps;
        }
        return steps;
    }
};

// ---------------------------------------------------------------------------------------------
// The message picture.

struct GoCase {
    const char* name;
    float showTime;
    float fadeOutTime;
    float shownAt;     // the time of the update that reports the hold over
    float finishedAt;  // the time of the update that reports the fade over
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of the
// bytes of the struct.
void PrintTo(const GoCase& c, std::ostream* out)
{
    *out << c.name;
}

// Takes the parameter through WithParamInterface because the fixture already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class EffectGoTimelineTest : public BoardEffectsTest, public ::testing::WithParamInterface<GoCase> {};

TEST_P(EffectGoTimelineTest, ReportsShownThenFinishedOnceEach)
{
    const GoCase& c = GetParam();
    // Declared before the effect, so it is destroyed after it and the effect's listener pointer
    // stays valid throughout.
    RecordingListener listener;
    // The picture is missing, so the timeline is checked without any drawing. The 7 is the kind, a
    // value chosen just to be recognised in the notices.
    EffectGo effect("textures/loc/missing_on_purpose", kCentreX, kCentreY, c.showTime, &listener, 7, c.fadeOutTime);
    // Ten seconds is well past the slowest case, which ends at 3.5 s plus a step, so the loop is
    // left by the effect's own answer.
    RunUntilFinished(effect, listener, 10.0f);
    // Updates after the end must not repeat a notice.
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(effect.Update(kStep));

    // Counts the whole list rather than each name, so a repeated notice from the 30 extra updates
    // would fail here too.
    ASSERT_EQ(listener.mNotices.size(), 2u) << c.name;
    EXPECT_EQ(listener.mNotices[0].mWhat, "shown");
    EXPECT_EQ(listener.mNotices[0].mValue, 7) << "the kind reaches the listener";
    EXPECT_FLOAT_EQ(listener.mNotices[0].mTime, c.shownAt) << c.name;
    EXPECT_EQ(listener.mNotices[1].mWhat, "finished");
    EXPECT_FLOAT_EQ(listener.mNotices[1].mTime, c.finishedAt) << c.name;
    EXPECT_TRUE(effect.IsFinished()) << "the owner's draw list asks IsFinished, not Update's answer";
}

INSTANTIATE_TEST_SUITE_P(Cases, EffectGoTimelineTest,
                         ::testing::Values(
                             // The board's times: in over 0.4 s, full until 1.0 s, out over 1.5 s.
                             GoCase{"board times", 0.5f, 1.5f, 1.0f, 2.5f},
                             // The appear state outlasts 1.0 s: the hold is a single update.
                             GoCase{"long show time", 2.0f, 1.5f, 2.0f + kStep, 3.5f + kStep},
                             // The appear tween (0.4 s, done at the first step past it) ends the appear state.
                             GoCase{"short show time, no fade", 0.2f, 0.0f, 1.0f, 1.0f + kStep}),
                         [](const auto& info) {
                             // GoogleTest allows letters, digits and underscores in a case name.
                             // "short show time, no fade" becomes "short_show_time__no_fade", with
                             // two underscores for the comma and the space. Names must stay
                             // different after this replacement.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST_F(BoardEffectsTest, MessagePictureFadesInHoldsCentredThenGrowsWhileFading)
{
    // Centred on (683, 384), 100 by 50 pixels reach 50 to each side and 25 up and down. The sample
    // points below sit just inside or just outside those edges.
    WritePicture("textures/loc/timeisover", 100, 50, 0xFFFF0000);
    RecordingListener listener;
    EffectGo effect("textures/loc/timeisover", kCentreX, kCentreY, 0.5f, &listener, 2, 1.5f);

    Clear();
    effect.Draw(1.0f);
    EXPECT_EQ(Rgb(kCentreX, kCentreY), 0u) << "at its start the picture is transparent";

    // 0.25 s of the 0.4 s appear tween. The bounds below are wide, so they prove a partly
    // transparent picture without fixing the shape of the tween.
    RunUntilFinished(effect, listener, 0.25f);
    Clear();
    effect.Draw(1.0f);
    const uint32_t halfIn = Red(kCentreX, kCentreY);
    EXPECT_GT(halfIn, 0x30u);
    EXPECT_LT(halfIn, 0xD0u) << "fading in";

    RunUntilFinished(effect, listener, 0.75f);
    // 0.75 s lies between the end of the appear state and the end of the hold at 1.0 s, so the
    // checks that follow see the picture at rest.
    ASSERT_EQ(effect.GetState(), EffectGo::kHold);
    Clear();
    effect.Draw(0.0f);  // the owner's alpha is not the picture's
    EXPECT_EQ(Rgb(kCentreX, kCentreY), 0xFF0000u) << "full alpha while held";
    EXPECT_EQ(Rgb(kCentreX - 49, kCentreY - 24), 0xFF0000u) << "centred on the given point";
    EXPECT_EQ(Rgb(kCentreX + 53, kCentreY), 0u) << "not grown yet";
    EXPECT_EQ(Rgb(kCentreX, kCentreY - 27), 0u);

    // 0.75 s into the fade the growth is complete (1.1 times) and half the fade is left.
    RunUntilFinished(effect, listener, 1.75f);
    Clear();
    effect.Draw(1.0f);
    EXPECT_FLOAT_EQ(effect.GetCurrentScale(), 1.1f);
    // At 1.1 times the picture is 110 pixels wide and reaches 55 from its centre, so 53 is now
    // covered; at its plain size of 50 it was not. Checking both sides shows that the centre
    // stayed in place.
    EXPECT_GT(Red(kCentreX + 53, kCentreY), 0x30u) << "grown about its centre";
    EXPECT_GT(Red(kCentreX - 53, kCentreY), 0x30u);
    EXPECT_LT(Red(kCentreX, kCentreY), 0xD0u) << "fading out";

    RunUntilFinished(effect, listener, 3.0f);
    Clear();
    effect.Draw(1.0f);
    EXPECT_EQ(Rgb(kCentreX, kCentreY), 0u) << "gone once finished";
}

TEST_F(BoardEffectsTest, OwnersDrawListDeletesTheMessageAfterItsNotices)
{
    RecordingListener listener;
    DelayedDrawList list;
    list.mOwns = true;
    // The list owns the effect through mOwns and the test keeps no pointer to it, since the list
    // deletes it during an update.
    list.Add(0.0f, new EffectGo("textures/loc/levelcompletetext", kCentreX, kCentreY, 0.5f, &listener, 1, 1.5f));
    // 159 steps make 2.484375 s, one step short of the end at 2.5 s. The listener's clock isn't
    // moved here, so just the counts of its notices mean anything.
    for (int i = 0; i < 159; ++i) list.Update(kStep);
    EXPECT_EQ(list.GetCount(), 1u) << "still fading at 2.484 s";
    EXPECT_EQ(listener.Named("shown").size(), 1u);
    list.Update(kStep);
    EXPECT_EQ(list.GetCount(), 0u) << "deleted at 2.5 s";
    EXPECT_EQ(listener.Named("finished").size(), 1u);
}

TEST_F(BoardEffectsTest, MissingMessagePictureIsLoggedAndTheTimelineStillRuns)
{
    RecordingListener listener;
    EffectGo effect("textures/loc/nosuchmessage", kCentreX, kCentreY, 0.5f, &listener, 2, 1.5f);
    RunUntilFinished(effect, listener, 5.0f);
    EXPECT_EQ(listener.mNotices.size(), 2u) << "a board waiting for the end must still hear it";
    int lines = 0;
    // Nothing is drawn in this test, so the line in the log comes from building or updating the
    // effect.
    for (const std::string& line : ReadLogLines())
        if (line.find("textures/loc/nosuchmessage") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

// ---------------------------------------------------------------------------------------------
// The spark trails.

TEST_F(BoardEffectsTest, RemoverWithoutPointsFinishesAtItsFirstUpdate)
{
    RecordingListener listener;
    EffectRemover effect(100, 100, {}, &listener);
    effect.mTag = 42;
    EXPECT_TRUE(effect.Update(kStep));
    // The second update must answer finished again but send nothing, which the single notice below
    // proves.
    EXPECT_TRUE(effect.Update(kStep));
    ASSERT_EQ(listener.mNotices.size(), 1u);
    EXPECT_EQ(listener.mNotices[0].mWhat, "done");
    EXPECT_EQ(listener.mNotices[0].mTag, 42);
}

TEST_F(BoardEffectsTest, RemoverTrailReachesItsPointInAboutOneAndAQuarterSecondsThenFades)
{
    // A spark has 19 frames, so a strip of 380 by 20 gives frames of 20 by 20 pixels, and a spark
    // reaches about 10 pixels from its centre.
    WritePicture("textures/effect/particle_lightning", 380, 20, 0xFFFFFFFF);
    RecordingListener listener;
    EffectRemover effect(200, 300, {Point_t(800, 300)}, &listener);
    effect.mTag = 5;

    int steps = 0;
    while (!effect.Update(kStep) && steps < 1000) {
        ++steps;
        // Here the clock moves after the update, so a notice carries the time at its update's
        // start. The tolerance of two steps on the arrival covers that, and the span between two
        // notices is unaffected.
        listener.mNow += kStep;
        if (steps == 40) {
            // Forty sparks have been born by now, but losing 0.03 of alpha a step a spark is gone
            // after 34 steps, so about 33 are left.
            EXPECT_GE(effect.GetSparkCount(), 30u) << "a spark a frame behind the trail";
            const MoveObj_t* mover = effect.GetMover(0);
            ASSERT_NE(mover, nullptr);
            Clear();
            effect.Draw(1.0f);
            const int x = static_cast<int>(mover->mX);
            const int y = static_cast<int>(mover->mY);
            EXPECT_NE(Rgb(x, y), 0u) << "the newest spark at the trail's head " << x << "," << y;
            // The trail runs to the right, so 40 pixels further on is well clear of a spark's 10.
            EXPECT_EQ(Rgb(x + 40, y), 0u) << "nothing ahead of the trail";
        }
    }
    listener.mNow += kStep;
    auto reached = listener.Named("reached");
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_EQ(reached[0].mValue, 0);
    EXPECT_EQ(reached[0].mTag, 5);
    EXPECT_NEAR(reached[0].mTime, 1.25f, 2 * kStep);
    EXPECT_NEAR(effect.GetMover(0)->mX, 800.0f, 1.0f);
    EXPECT_NEAR(effect.GetMover(0)->mY, 300.0f, 1.0f);
    // The last spark, born at the arrival, fades over 34 steps.
    auto done = listener.Named("done");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].mTag, 5);
    // The last spark is already stepped in the update that bears it, which leaves 33 of its 34
    // steps after the arrival.
    EXPECT_NEAR(done[0].mTime - reached[0].mTime, 33 * kStep, 1.5f * kStep);
    EXPECT_EQ(effect.GetSparkCount(), 0u);
    EXPECT_TRUE(effect.IsFinished());
}

TEST_F(BoardEffectsTest, RemoverSecondTrailBendsToTheOtherSide)
{
    RecordingListener listener;
    // Both trails run along the same chord, from left to right.
    EffectRemover effect(200, 300, {Point_t(800, 300), Point_t(800, 300)}, &listener);
    ASSERT_EQ(effect.GetPathCount(), 2u);
    for (int i = 0; i < 40; ++i) effect.Update(kStep);  // about half way
    const float firstY = effect.GetMover(0)->mY;
    const float secondY = effect.GetMover(1)->mY;
    EXPECT_GT(std::fabs(firstY - 300.0f), 50.0f) << "a bend of a sixth of the chord";
    // The product of the two offsets from the chord is negative exactly when one trail is above it
    // and the other below.
    EXPECT_LT((firstY - 300.0f) * (secondY - 300.0f), 0.0f) << "on opposite sides: " << firstY << ", " << secondY;
    EXPECT_NEAR(firstY - 300.0f, 300.0f - secondY, 1.0f) << "by the same amount";

    RunUntilFinished(effect, listener, 5.0f);
    auto reached = listener.Named("reached");
    ASSERT_EQ(reached.size(), 2u);
    // With two notices, indices 0 and 1 sum to 1 in either order, so the test doesn't depend on
    // which trail arrives first.
    EXPECT_EQ(reached[0].mValue + reached[1].mValue, 1) << "each point once";
    EXPECT_EQ(listener.Named("done").size(), 1u);
}

TEST_F(BoardEffectsTest, RemoverTargetOnItsStartArrivesAtOnce)
{
    RecordingListener listener;
    // The first point equals the start and the second is 400 pixels away, so one trail has to end
    // at once while the other still travels.
    EffectRemover effect(300, 300, {Point_t(300, 300), Point_t(700, 300)}, &listener);
    effect.Update(kStep);
    auto reached = listener.Named("reached");
    ASSERT_EQ(reached.size(), 1u) << "a path without length has nothing to travel";
    EXPECT_EQ(reached[0].mValue, 0);
    RunUntilFinished(effect, listener, 5.0f);
    EXPECT_TRUE(effect.IsFinished()) << "and does not hold the burst back for ever";
    EXPECT_EQ(listener.Named("done").size(), 1u);
}

TEST_F(BoardEffectsTest, RemoverSparksAreWhiteOrTheirTrailsColourEvenPastFiveTrails)
{
    // Red, green, blue, magenta, cyan; a sixth trail takes red again.
    const uint32_t table[] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFF00FFu, 0xFF00FFFFu};
    std::vector<Point_t> points;
    for (int i = 0; i < 7; ++i) points.emplace_back(100 + i * 150, 700);
    RecordingListener listener;
    // Seven trails for five colours: index 5 takes red again and index 6 green, as i % 5 has it in
    // the check below.
    EffectRemover effect(683, 100, points, &listener);
    effect.Update(kStep);
    ASSERT_EQ(effect.GetSparkCount(), 7u) << "one spark per trail per update";
    int white = 0, coloured = 0;
    // Looks at the sparks of updates 1 to 20, 140 in all. This stays below a spark's life of 34
    // steps and the trails' travel time, so no spark has faded and every trail still adds one per
    // update.
    for (int step = 0; step < 20; ++step) {
        for (size_t i = 0; i < 7; ++i) {
            // The sparks of an update are the newest seven, in trail order.
            const Particle* spark = effect.GetSpark(effect.GetSparkCount() - 7 + i);
            const uint32_t colour = spark->mColor.mValue;
            // White is not in the table, so a white spark can't be mistaken for one in its trail's
            // colour.
            if (colour == 0xFFFFFFFFu) {
                ++white;
            } else {
                ++coloured;
                EXPECT_EQ(colour, table[i % 5]) << "trail " << i << " colour " << std::hex << colour;
            }
            EXPECT_FLOAT_EQ(spark->mAlpha, 0.97f) << "born full and stepped once";
            EXPECT_TRUE(spark->mAdditive);
            EXPECT_EQ(spark->mFrameCount, 19);
        }
        effect.Update(kStep);
    }
    // The mix is left open: more than 10 of 140 each way just proves that both kinds occur.
    EXPECT_GT(white, 10);
    EXPECT_GT(coloured, 10);
}

TEST_F(BoardEffectsTest, MissingSparkPictureIsLoggedOnceNotEveryFrame)
{
    RecordingListener listener;
    EffectRemover effect(200, 300, {Point_t(800, 300)}, &listener);
    // About 80 updates pass before the arrival, each with a new spark, so a message per spark
    // would fill the log with dozens of lines.
    RunUntilFinished(effect, listener, 5.0f);
    EXPECT_TRUE(effect.IsFinished());
    int lines = 0;
    for (const std::string& line : ReadLogLines())
        if (line.find("particle_lightning") != std::string::npos) ++lines;
    EXPECT_LE(lines, 1) << "a guard logs once, not once per spark";
}

// ---------------------------------------------------------------------------------------------
// The rings.

TEST_F(BoardEffectsTest, RingPlaysItsRepeatsThenFinishesKeepingItsCustomPicture)
{
    WritePicture("textures/gui/levelcomplete/star", 100, 100, 0xFFFFFF00);
    EffectChange3One ring(400.0f, 300.0f, 0.5f, 1.5f, 0.7f, false);
    ring.SetImage("textures/gui/levelcomplete/star");
    ring.mRepeats = 3;

    float now = 0.0f;
    int cycles = 0;
    std::vector<float> cycleEnds;
    while (!ring.Update(kStep) && now < 10.0f) {
        now += kStep;
        // The count changing in an update that didn't answer finished means the ring has
        // restarted, so the values read below are those of a fresh cycle.
        if (ring.GetCycles() != cycles) {
            cycles = ring.GetCycles();
            cycleEnds.push_back(now);
            EXPECT_EQ(ring.GetImage().GetTextureName(), "textures/gui/levelcomplete/star")
                << "the custom picture survives restart " << cycles;
            EXPECT_GE(ring.GetCurrentScale(), 0.35f) << "a new cycle starts small again";
            EXPECT_LE(ring.GetCurrentScale(), 0.40f);
            EXPECT_FLOAT_EQ(ring.GetCurrentAlpha(), 0.7f);
        }
    }
    // The update that answered finished left the loop before its step was counted.
    now += kStep;
    ASSERT_EQ(cycleEnds.size(), 2u) << "two restarts before the end";
    EXPECT_EQ(ring.GetCycles(), 3);
    EXPECT_TRUE(ring.IsFinished());
    // Each cycle lasts its duration plus up to a tenth of a second.
    EXPECT_GE(now, 3 * 0.5f);
    // The end of a cycle is noticed at an update and so can come up to one step late, hence three
    // steps on top of three times 0.6 s.
    EXPECT_LE(now, 3 * 0.6f + 3 * kStep);
    EXPECT_GE(cycleEnds[0], 0.5f);
    EXPECT_LE(cycleEnds[0], 0.6f + kStep);
}

TEST_F(BoardEffectsTest, RingDrawsCentredOnItsPointGrowingAndFollowsItsOwner)
{
    WritePicture("textures/gui/levelcomplete/star", 100, 100, 0xFFFFFF00);
    EffectChange3One ring(400.0f, 300.0f, 1.5f, 1.5f, 1.0f, false);
    ring.SetImage("textures/gui/levelcomplete/star");
    ring.mRepeats = -1;

    ring.Update(kStep);
    Clear();
    ring.Draw(1.0f);
    EXPECT_NE(Rgb(400, 300), 0u) << "drawn at its point";
    // The picture is 100 pixels wide, so it reaches 40 pixels from its centre once its scale
    // passes 0.8. The same distance tests small here and grown further down.
    EXPECT_EQ(Rgb(440, 300), 0u) << "small at the start of a cycle";
    Clear();
    ring.Draw(0.0f);
    // Unlike the message picture, which ignores the alpha given to Draw, the ring is dimmed by it.
    EXPECT_EQ(Rgb(400, 300), 0u) << "the owner's alpha counts";

    for (int i = 0; i < 48; ++i) ring.Update(kStep);  // 0.77 s: more than half grown, half faded
    // No update follows, so the new position must count at the very next Draw.
    ring.SetPosition(700.0f, 500.0f);                 // the owner's star moved
    Clear();
    ring.Draw(1.0f);
    EXPECT_EQ(Rgb(400, 300), 0u) << "left its old place";
    EXPECT_NE(Rgb(700, 500), 0u);
    EXPECT_NE(Rgb(740, 500), 0u) << "grown about its centre";
    EXPECT_NE(Rgb(700, 460), 0u);
    EXPECT_LT(Red(700, 500), 0xC0u) << "fading";
}

TEST_F(BoardEffectsTest, EndlessRingNeverFinishes)
{
    EffectChange3One ring(100.0f, 100.0f, 0.1f, 1.0f, 1.0f, false);
    ring.mRepeats = -1;
    // 2000 updates are 31.25 s; at no more than about 0.2 s a cycle that is over a hundred
    // restarts. The assertion stops at the first failure.
    for (int i = 0; i < 2000; ++i) ASSERT_FALSE(ring.Update(kStep)) << "update " << i;
    EXPECT_FALSE(ring.IsFinished());
}

TEST_F(BoardEffectsTest, RingPicturesPerKind)
{
    // The colour among the three is not fixed, so the tests ask for membership in a set and not
    // for one name.
    const std::set<std::string> rings{"textures/rings/ringyellow", "textures/rings/ringblue",
                                      "textures/rings/ringgreen"};
    const std::set<std::string> ovals{"textures/rings/ovalyellow", "textures/rings/ovalblue",
                                      "textures/rings/ovalgreen"};
    EffectChange3One plain(100.0f, 100.0f, 0.05f, 1.0f, 1.0f, false);
    EffectChange3One oval(100.0f, 100.0f, 0.05f, 1.0f, 1.0f, false);
    EffectChange3One white(100.0f, 100.0f, 0.05f, 1.0f, 1.0f, true);
    // Set after the constructor has run, which therefore can't have seen it; the oval pictures are
    // checked after the restarts below.
    oval.mOval = true;
    for (EffectChange3One* ring : {&plain, &oval, &white}) ring->mRepeats = -1;
    EXPECT_EQ(rings.count(plain.GetImage().GetTextureName()), 1u) << "a coloured ring from the start";
    // 100 updates are about 1.56 s, and a cycle of 0.05 s plus at most 0.1 s leaves room for
    // several restarts of each ring.
    for (int i = 0; i < 100; ++i) {
        plain.Update(kStep);
        oval.Update(kStep);
        white.Update(kStep);
    }
    EXPECT_EQ(rings.count(plain.GetImage().GetTextureName()), 1u) << plain.GetImage().GetTextureName();
    EXPECT_EQ(ovals.count(oval.GetImage().GetTextureName()), 1u) << oval.GetImage().GetTextureName();
    EXPECT_EQ(white.GetImage().GetTextureName(), "textures/effect/rings/ringwhite");
    EXPECT_EQ(white.GetImage().mDrawState.mBlendMode, kBlendAdd);
}

// ---------------------------------------------------------------------------------------------
// The hint burst.

TEST_F(BoardEffectsTest, HintBurstEmitsForTwentyUpdatesAndEndsWhenItsDotsHaveFaded)
{
    EffectHint hint(500, 400, nullptr);
    for (int i = 1; i <= 20; ++i) {
        EXPECT_FALSE(hint.Update(kStep));
        // The count is exact because a dot lives 160 steps, so none can have faded within the
        // first twenty updates.
        EXPECT_EQ(hint.GetParticles().GetCount(), static_cast<size_t>(6 * i)) << "six dots an update";
    }
    hint.Update(kStep);
    EXPECT_EQ(hint.GetParticles().GetCount(), 120u) << "no more after twenty";

    // The last dots are born in the twentieth update, which already steps them, and fade over 2.5 s
    // (160 steps): the burst ends with the 179th update.
    int updates = 21;
    while (!hint.Update(kStep) && updates < 1000) ++updates;
    // The loop counts the updates that answered false, so the one that ended the burst is added
    // here: 178 + 1 = 179.
    EXPECT_EQ(updates + 1, 19 + 160);
    EXPECT_EQ(hint.GetParticles().GetCount(), 0u);
    EXPECT_TRUE(hint.IsFinished());
}

TEST_F(BoardEffectsTest, RollingDotCirclesItsCentreAndFades)
{
    WritePicture("textures/effect/adot_alpha", 20, 20, 0xFFFFFFFF);
    // The dot starts at an offset of (50, 50) from its centre (500, 400). The 50 is therefore the
    // offset along each axis, and the circle's radius is 50 times the square root of 2, about
    // 70.7.
    RollingParticle dot(550, 450, 500, 400, 50, 72.0f);
    dot.Update(0.5f);
    // The angle starts at 72 and grows by one radian a second, so half a second gives 72.5.
    const float a = 72.5f;
    // With a = 72.5 the offsets are about -36.48 and -60.58. The casts cut them towards zero to
    // -36 and -60 before the centre is added, which puts the dot at (464, 340); adding first and
    // cutting afterwards would give 463 and 339.
    EXPECT_EQ(dot.GetPosX(), 500 + static_cast<int>(50.0f * (std::cos(-a) + std::sin(-a))));
    EXPECT_EQ(dot.GetPosY(), 400 + static_cast<int>(50.0f * (std::cos(-a) - std::sin(-a))));
    // Half a second of a fade of 2.5 s: 1 - 0.5 / 2.5 = 0.8.
    EXPECT_FLOAT_EQ(dot.GetFade(), 0.8f);
    Clear();
    dot.Render();
    EXPECT_NE(Rgb(dot.GetPosX(), dot.GetPosY()), 0u) << "drawn where it is";
    // A third of 20 pixels is under 7, or about 3 to each side, so 6 pixels off the centre must be
    // black.
    EXPECT_EQ(Rgb(dot.GetPosX() + 6, dot.GetPosY()), 0u) << "at a third of its size";

    // 0.5 + 1.9 = 2.4 s is just short of the fade's end; the 0.2 s after it pass 2.5 s.
    EXPECT_FALSE(dot.Update(1.9f));
    EXPECT_TRUE(dot.Update(0.2f)) << "faded out at 2.5 s";
}

}  // namespace
