#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GfxTest.h"
#include "app/Constants.h"
#include "gfx/TFaderShadow.h"
#include "gfx/TShadow.h"

namespace {
class FaderRecorder : public TFaderListener {
public:
    void OnFadeStarted(TFader*) override { events.push_back("started@" + std::to_string(step)); }
    void OnFaderDimmed(TFader*) override { events.push_back("dimmed@" + std::to_string(step)); }
    void OnFadeFinished(TFader*) override { events.push_back("finished@" + std::to_string(step)); }
    std::vector<std::string> events;
    int step = 0;
};

using Events = std::vector<std::string>;
}  // namespace

class FaderTest : public GfxTest {
protected:
    void SetUp() override
    {
        GfxTest::SetUp();
        SaveSolidPng(std::string(kFaderTexture) + ".png", 16, 16, 0xFFFFFFFF);
    }
};

TEST_F(FaderTest, FullFadeDimsAtHalfTimeAndEndsAfterItsWait)
{
    TFaderShadow fader;
    FaderRecorder recorder;
    fader.mListener = &recorder;
    fader.StartFade();
    for (recorder.step = 1; recorder.step <= 15; ++recorder.step) {
        fader.Update(0.1f);
        if (recorder.step == 5) {
            EXPECT_FLOAT_EQ(fader.GetAlpha(), 1.0f);
        }
    }
    EXPECT_EQ(recorder.events, (Events{"started@0", "dimmed@5", "finished@12"}));
    EXPECT_EQ(fader.mState, TFaderShadow::kIdle);
    EXPECT_FLOAT_EQ(fader.GetAlpha(), 0.0f);
}

TEST_F(FaderTest, StartingAgainRestartsFromClear)
{
    TFaderShadow fader;
    FaderRecorder recorder;
    fader.mListener = &recorder;
    fader.StartFade();
    fader.Update(0.3f);
    fader.StartFade();
    EXPECT_FLOAT_EQ(fader.GetAlpha(), 0.0f);
    EXPECT_EQ(fader.mState, TFaderShadow::kDarkening);
    EXPECT_EQ(recorder.events, (Events{"started@0", "started@0"}));
}

TEST_F(FaderTest, StayDarkHoldsTheEndOfItsFade)
{
    TFaderShadow fader;
    FaderRecorder recorder;
    fader.mListener = &recorder;
    fader.mStayDark = true;
    fader.Fade(0.0f, 0.7f, -0.2f);
    for (int i = 0; i < 20; ++i) fader.Update(0.1f);
    EXPECT_FLOAT_EQ(fader.GetAlpha(), 0.7f);
    EXPECT_EQ(recorder.events, (Events{"started@0"}));
}

TEST_F(FaderTest, DrawsItsImageAtTheCurrentAlpha)
{
    TFaderShadow fader;
    ASSERT_TRUE(fader.mImage.mTexture);
    fader.StartFade();
    fader.Update(0.25f);  // half dark
    fader.Draw();
    EXPECT_TRUE(Near(ReadPixel(8, 8), 0x7F7F7F, 3)) << Hex(ReadPixel(8, 8));
    EXPECT_EQ(ReadPixel(20, 8) & 0xFFFFFF, 0u);  // at its own size, not stretched

    fader.ReloadTexture();
    EXPECT_TRUE(fader.mImage.mTexture);
}

TEST_F(FaderTest, ShadowWithStayHoldsItsTargetUntilHidden)
{
    TShadow shadow;
    shadow.mTargetAlpha = 0.6f;
    shadow.mStay = true;
    shadow.Show();
    for (int i = 0; i < 11; ++i) EXPECT_FALSE(shadow.Update(0.1f)) << i;
    EXPECT_FLOAT_EQ(shadow.mAlpha, 0.6f);
    EXPECT_EQ(shadow.mState, TShadow::kIdle);
    for (int i = 0; i < 10; ++i) shadow.Update(0.1f);
    EXPECT_FLOAT_EQ(shadow.mAlpha, 0.6f);

    shadow.Hide();
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(shadow.Update(0.1f)) << i;
    EXPECT_FLOAT_EQ(shadow.mAlpha, 0.0f);
    EXPECT_TRUE(shadow.Update(0.1f));
    EXPECT_TRUE(shadow.mHidden);
    EXPECT_FALSE(shadow.Update(0.1f));
}

TEST_F(FaderTest, ShadowWithoutStayFadesStraightOutAgain)
{
    TShadow shadow;
    shadow.Show();
    int hiddenAt = -1;
    float highest = 0.0f;
    for (int i = 0; i < 30 && hiddenAt < 0; ++i) {
        if (shadow.Update(0.1f)) hiddenAt = i;
        highest = std::max(highest, shadow.mAlpha);
    }
    EXPECT_FLOAT_EQ(highest, 1.0f);
    EXPECT_GE(hiddenAt, 20);
    EXPECT_LE(hiddenAt, 22);

    shadow.mAlpha = 0.5f;
    shadow.Draw();
    EXPECT_TRUE(Near(ReadPixel(4, 4), 0x7F7F7F, 3)) << Hex(ReadPixel(4, 4));
}
