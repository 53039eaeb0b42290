// The hint effects stepped on exact time steps: the twinkle, the sparkle field and its sparkles,
// and the back arrow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "scene/EffectBlink.h"
#include "scene/TEffectBackHint.h"
#include "scene/TEffectRoomXoHint.h"
#include "scene/TEffectRoomXoItemHint.h"

namespace {
TEST(HintEffects, ATwinkleWithoutDelayTurnsHalfATurnOverItsLife)
{
    EffectBlink blink(10.0f, 20.0f, 2.0f, "textures/effect/single_particle", 0.0f);
    ASSERT_TRUE(blink.IsStarted());
    // The starting angle is read and subtracted, so the test holds for whatever angle the twinkle
    // begins with.
    const float start = blink.GetSpin();
    float peak = 0.0f;
    // Twenty steps of 0.1 s are exactly the lifetime of 2 s, in which the alpha climbs to 1. The
    // next twenty bring it back to 0, and only then is the twinkle finished.
    for (int i = 0; i < 20; ++i) {
        blink.Update(0.1f);
        peak = std::max(peak, blink.GetAlphaValue());
    }
    EXPECT_NEAR(blink.GetSpin() - start, 3.1415927f, 1e-4f);
    EXPECT_NEAR(peak, 1.0f, 1e-4f);
    EXPECT_FALSE(blink.IsFinished()) << "it falls back over a second lifetime";
    for (int i = 0; i < 20; ++i) blink.Update(0.1f);
    EXPECT_TRUE(blink.IsFinished());
    EXPECT_NEAR(blink.GetAlphaValue(), 0.0f, 1e-4f);
}

TEST(HintEffects, ADelayedTwinkleWaitsBeforeItStarts)
{
    srand(7);
    EffectBlink blink(0.0f, 0.0f, 1.0f, "", 5.0f);
    // The delay is drawn at random and rand gives different sequences on different platforms, so
    // the fixed seed cannot promise a delay. Without one there is nothing to wait for.
    if (blink.IsStarted()) GTEST_SKIP() << "the draw gave no delay";
    EXPECT_FALSE(blink.IsFinished());
    int steps = 0;
    while (!blink.IsStarted() && steps < 100) {
        blink.Update(0.1f);
        ++steps;
    }
    EXPECT_TRUE(blink.IsStarted());
    // A delay of at most 5 s takes 50 steps of 0.1 s, and one more is allowed for rounding in the
    // summed floats.
    EXPECT_LE(steps, 51);
}

TEST(HintEffects, TheSparkleFieldHoldsOnePerMilleAndAHalfOfItsArea)
{
    // The area times 0.0015 is cut to a whole number: 100 x 100 gives 15, 6699 x 1 gives 10.05 and
    // so 10, and 10 x 10 gives 0.15 and so none.
    struct Case {
        int32_t right, bottom;
        int32_t sparkles;
    } cases[] = {{10, 10, 0}, {100, 100, 15}, {6699, 1, 10}, {0, 500, 0}, {-20, -20, 0}};
    for (const Case& c : cases) {
        TEffectRoomXoHint field(0, 0, c.right, c.bottom);
        EXPECT_EQ(field.GetMaxSparkles(), c.sparkles) << c.right << " x " << c.bottom;
        // Thirty frames last half a second, too short for a sparkle to end, so the count is the
        // smaller of the limit and the frames run.
        for (int frame = 0; frame < 30; ++frame) EXPECT_FALSE(field.Update(1.0f / 60.0f));
        EXPECT_EQ(field.GetSparkleCount(), static_cast<size_t>(std::min(c.sparkles, 30)));
    }
}

TEST(HintEffects, TheSparkleFieldRefillsOneSparklePerFrame)
{
    TEffectRoomXoHint field(0, 0, 100, 100);
    for (int frame = 0; frame < 15; ++frame) {
        // A zero step lets no time pass, so no sparkle can end and the growth by one per call is
        // seen alone.
        field.Update(0.0f);
        EXPECT_EQ(field.GetSparkleCount(), static_cast<size_t>(frame + 1));
    }
    // Every sparkle has ended within 1 s of wait and 2 s of life; the field has kept refilling.
    for (int frame = 0; frame < 400; ++frame) field.Update(0.01f);
    EXPECT_GT(field.GetSparkleCount(), 0u);
    EXPECT_LE(field.GetSparkleCount(), 15u);
}

TEST(HintEffects, ASparkleFadesToHalfAndBackWhileItRises)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        // Seeding before the sparkle is built makes its random draws repeat for each seed on a
        // given platform.
        srand(seed);
        TEffectRoomXoItemHint sparkle(50, 200);
        int waited = 0;
        while (!sparkle.IsStarted() && waited < 200) {
            sparkle.Update(0.01f);
            ++waited;
        }
        ASSERT_TRUE(sparkle.IsStarted()) << seed;
        float lowest = 1.0f;
        int steps = 0;
        while (!sparkle.IsFinished() && steps < 1000) {
            sparkle.Update(0.01f);
            lowest = std::min(lowest, sparkle.GetAlphaValue());
            ++steps;
        }
        EXPECT_NEAR(steps * 0.01f, 2.0f, 0.05f) << seed;
        EXPECT_NEAR(lowest, 0.5f, 0.02f) << seed;
        EXPECT_NEAR(sparkle.GetAlphaValue(), 1.0f, 1e-4f) << seed;
        // 2 of its 2.5 seconds of rise: 0.8 of 50 to 99 units.
        const float risen = 200.0f - sparkle.GetRiseY();
        // The y value falls as the sparkle rises, so the distance is start minus current: between
        // 40 and 79.2 units, with one unit of slack on each side.
        EXPECT_GE(risen, 0.8f * 50.0f - 1.0f) << seed;
        EXPECT_LE(risen, 0.8f * 99.0f + 1.0f) << seed;
    }
}

TEST(HintEffects, TheBackArrowPulsesForItsLifetime)
{
    TEffectBackHint arrow(100.0f, 100.0f, "textures/gui/backarrow", 6.0f);
    int frames = 0;
    while (!arrow.Update(0.05f) && frames < 1000) {
        ++frames;
        EXPECT_GE(arrow.GetImageScale(), 0.9f - 1e-4f);
        EXPECT_LE(arrow.GetImageScale(), 1.0f + 1e-4f);
    }
    // The call that ends the arrow leaves the loop uncounted, hence the added one: 120 calls of
    // 0.05 s make 6 s, and the tolerance is just over one step.
    EXPECT_NEAR((frames + 1) * 0.05f, 6.0f, 0.06f);
    EXPECT_TRUE(arrow.IsFinished());
}
}  // namespace
