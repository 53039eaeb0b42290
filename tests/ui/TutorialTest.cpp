// The tip window with the shipped layout over a stand-in for the board's screen: where a tip shows,
// remembering it in the profile, the ways a click dismisses it and what the board underneath still
// gets, tips shown one after another, the arrows, and its look on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "WidgetTest.h"
#include "app/Constants.h"
#include "app/TUserInfo.h"
#include "app/XmlHelpers.h"
#include "gfx/font/TFontRegistry.h"
#include "ui/TMyButton.h"
#include "ui/TMyTutorialWindow.h"
#include "ui/TMyWindowManager.h"
#include "ui/TSimpleTextImage.h"
#include "ui/layout/TUIInfoHolder.h"
#include "ui/layout/TUIMyButton.h"

namespace {
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

class TTipRecorder : public TMyTutorialWindowListener, public TMyButtonListener, public TMyWindowListener {
public:
    void OnTutorialHidden(const std::string& state) override { mLines.push_back("hidden " + state); }
    void OnButtonClick(int32_t, TMyWindowContainer*, int32_t id, TMyButton*) override
    {
        mLines.push_back("board click " + std::to_string(id));
    }
    void OnButtonEnter(int32_t, TMyWindowContainer*, int32_t id, TMyButton*) override
    {
        mLines.push_back("board enter " + std::to_string(id));
    }
    void OnWindowMouseUp(TMyWindow* window, MouseEvent_t* event) override
    {
        mLines.push_back("board up " + std::to_string(event->mX) + "," + std::to_string(event->mY));
    }
    void OnWindowMouseMove(TMyWindow* window, MouseEvent_t* event) override
    {
        mLines.push_back("board move " + std::to_string(event->mX) + "," + std::to_string(event->mY));
    }
    int Count(const std::string& line) const
    {
        int n = 0;
        for (const std::string& l : mLines) n += l == line;
        return n;
    }
    Journal mLines;
};

// The skip button rests at 458, 128 of the 620 x 190 panel, 124 x 38.
constexpr int32_t kSkipX = 458 + 62 - 310, kSkipY = 128 + 19 - 95;

class TutorialTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        UseShippedAssets({"fonts", "fonts.xml", "ui/tutorial.xml", "textures/gui"});
        TFontRegistry::Destroy();
        TFontRegistry::Instance()->Load(LoadXmlFile("fonts.xml"));
        FreeXmlFile();
        LoadTexts({{"tipa1", "Pick a colour in the table, then paint the cells that carry its number."},
                   {"clickon", "Click anywhere to go on"},
                   {"skiptutorial", "Skip"}});
        LoadInterface(R"(<interface>
            <object name="TipA" type="tutorial" x="683" y="200" statestr="TipA" text1="tipa1" text2="clickon"/>
            <object name="TipE" type="tutorial" x="683" y="200" statestr="stateE" text1="tipa1"/>
            <object name="TipF" type="tutorial" x="400" y="500" statestr="stateF" text1="tipa1" finalize="1"/>
            <object name="TipH" type="tutorial" x="683" y="384" statestr="stateH" hide_fast="1" showskipbtn="0"/>
            <object name="TipR" type="tutorial" x="683" y="384" statestr="stateR" text1="tipa1">
                <arrow x="100" y="100" image="textures/gui/tip_arrow" a="90"/>
                <arrow x="300" y="100" image="textures/gui/tip_arrow" scale="1.5" scalemin="1" scalemax="2"
                       alphamin="0.5" alphamax="1" scaletime="0.5" alphatime="0.5"/>
            </object>
        </interface>)");
        // The board's screen, id 4, with one button at 100, 600.
        mBoard = new TMyWindow();
        mBoard->mId = 4;
        mBoard->mWidth = 1366;
        mBoard->mHeight = 768;
        mBoard->mListener = &mRecorder;
        mWindows->SetScreen(mBoard, false, 0);
        SaveSolidPng("ui/board_button.png", 40, 20, 0xFFCC3333);
        TiXmlDocument document;
        document.Parse(
            R"(<l><object name="b" type="button" id="6" image="ui/board_button" states="1" x="100" y="600"/></l>)");
        mHolder.Load(document.RootElement());
        mBoardButton = CreateMyButton(dynamic_cast<TUIMyButton*>(mHolder.FindInfo("b")), mBoard);
        mBoardButton->mButtonListener = &mRecorder;
        mTip = TMyTutorialWindow::SetTutorialListener(&mRecorder);
    }
    // Shows the tip and lets it fly to its place.
    void ShowAndRest(const std::string& name, bool remember = true)
    {
        mTip->ShowTutorial(remember, name, -1, "");
        Run(1.0f);
    }
    bool IsPopup() const
    {
        for (const TMyWindow* popup : mWindows->GetPopups())
            if (popup == mTip) return true;
        return false;
    }

    TMyWindow* mBoard = nullptr;
    TMyButton* mBoardButton = nullptr;
    TUIInfoHolder mHolder;
    TTipRecorder mRecorder;
    TMyTutorialWindow* mTip = nullptr;
};

TEST_F(TutorialTest, TipRestsAtItsPlaceWithItsTexts)
{
    ShowAndRest("TipA");
    ASSERT_TRUE(IsPopup());
    EXPECT_TRUE(mTip->IsShowingTip());
    EXPECT_EQ(mTip->mId, 26);
    EXPECT_EQ(mTip->GetFlyState(), TFlyWindow::kFlyResting);
    EXPECT_EQ(mTip->mX + mTip->mWidth / 2, 683);
    EXPECT_EQ(mTip->mY + mTip->mHeight / 2, 200);
    ASSERT_NE(mTip->mText1, nullptr);
    EXPECT_EQ(Narrow(mTip->mText1->mText).substr(0, 13), "Pick a colour");
    EXPECT_TRUE(mTip->mText2->mVisible) << "click to continue";
    ASSERT_NE(gTutorialSkipButton, nullptr);
    EXPECT_TRUE(gTutorialSkipButton->mVisible);
    EXPECT_EQ(mWindows->GetPopups().back(), mTip) << "the topmost popup";
}

struct RememberCase {
    const char* name;
    const char* tip;
    const char* state;
    bool remember;
    bool showsAgain;
};

class RememberTest : public TutorialTest, public ::testing::WithParamInterface<RememberCase> {};

TEST_P(RememberTest, DismissedTipReturnsOnlyWhenNotRemembered)
{
    const RememberCase& c = GetParam();
    ShowAndRest(c.tip, c.remember);
    Click(1200, 700);
    Run(0.1f);
    ASSERT_FALSE(IsPopup()) << "dismissed";
    mTip->ShowTutorial(true, c.tip, -1, "");
    Run(0.05f);  // its fade-in has begun
    EXPECT_EQ(mTip->IsShowingTip(), c.showsAgain);
    EXPECT_EQ(GetUserInfo()->HasPropertyValue(kPropIHelpShown, c.state), c.remember) << "the state string is kept";
}

INSTANTIATE_TEST_SUITE_P(Cases, RememberTest,
                         ::testing::Values(RememberCase{"remembered_tip_named_as_its_state", "TipA", "TipA", true,
                                                        false},
                                           // The dismissal keeps the state string and the check asks
                                           // for the name: every shipped tip's state is its name.
                                           RememberCase{"remembered_tip_named_otherwise", "TipE", "stateE", true, true},
                                           RememberCase{"tip_not_remembered_returns", "TipA", "TipA", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DismissCase {
    const char* name;
    const char* tip;
    bool onSkip;
    bool popupAfterClick;    // at the next update
    bool visibleAfterClick;  // while it is still a popup
    const char* state;
    int hiddenNotices;  // the close and the hide tell one each
};

class DismissTest : public TutorialTest, public ::testing::WithParamInterface<DismissCase> {};

TEST_P(DismissTest, EveryClickEndsTheTipInItsOwnWayAndTellsItsListener)
{
    const DismissCase& c = GetParam();
    ShowAndRest(c.tip);
    mRecorder.mLines.clear();
    const int32_t x = c.onSkip ? mTip->mX + mTip->mWidth / 2 + kSkipX : 1200;
    const int32_t y = c.onSkip ? mTip->mY + mTip->mHeight / 2 + kSkipY : 700;
    Click(x, y);
    Run(0.05f);
    EXPECT_EQ(IsPopup(), c.popupAfterClick);
    if (c.popupAfterClick) {
        EXPECT_EQ(mTip->mAlpha > 0.0f, c.visibleAfterClick) << "alpha " << mTip->mAlpha;
    }
    Run(3.0f);
    EXPECT_FALSE(mTip->IsShowingTip());
    EXPECT_EQ(mRecorder.Count(std::string("hidden ") + c.state), c.hiddenNotices) << JoinJournal(mRecorder.mLines);
    EXPECT_TRUE(GetUserInfo()->HasPropertyValue(kPropIHelpShown, c.state)) << "remembered whichever way it ended";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DismissTest,
    ::testing::Values(DismissCase{"plain_tip_goes_at_the_next_update", "TipA", false, false, false, "TipA", 1},
                      DismissCase{"finalize_closes_and_goes_at_the_next_update", "TipF", false, false, false, "stateF",
                                  2},
                      DismissCase{"hide_fast_vanishes_at_once", "TipH", false, true, false, "stateH", 1},
                      DismissCase{"skip_button_closes_it", "TipA", true, false, false, "TipA", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialTest, ClickThroughTheTipReachesTheBoardAndEndsTheTip)
{
    ShowAndRest("TipA");
    mRecorder.mLines.clear();
    Move(110, 610);
    EXPECT_EQ(mRecorder.Count("board enter 6"), 1) << "the board's control feels the pointer";
    Press(110, 610);
    Release(110, 610);
    EXPECT_EQ(mRecorder.Count("board click 6"), 1) << JoinJournal(mRecorder.mLines);
    // Locks in a departure: the written release also goes to the board itself, which then takes it
    // for the end of a stroke of its own (a slider dragged onto the picture paints the cell there).
    EXPECT_EQ(mRecorder.Count("board up 110,610"), 0) << "its control took the press, and the release";
    Run(0.05f);
    EXPECT_FALSE(IsPopup());

    // Locks in a departure as well: the board is the target and the window under the pointer, and
    // hears each move and the release once, over the tip's panel (700, 200) and beside it (700, 400).
    ShowAndRest("TipE");
    mRecorder.mLines.clear();
    Move(700, 200);
    Move(700, 400);
    EXPECT_EQ(mRecorder.Count("board move 700,200"), 1) << JoinJournal(mRecorder.mLines);
    EXPECT_EQ(mRecorder.Count("board move 700,400"), 1) << JoinJournal(mRecorder.mLines);
    Click(700, 400);
    EXPECT_EQ(mRecorder.Count("board up 700,400"), 1) << "a press on the board itself: it hears the release once";
}

TEST_F(TutorialTest, SecondTipWhileOneShowsIsIgnored)
{
    ShowAndRest("TipA");
    mTip->ShowTutorial(true, "TipE", -1, "");
    EXPECT_EQ(mTip->mTipState, "TipA");
    Run(0.5f);
    EXPECT_EQ(mTip->mY + mTip->mHeight / 2, 200);
}

// Locks a departure: a tip window that has flown out rests again for the next tip. Left closed, it
// would report finished and leave the popups at the next update after each later tip.
TEST_F(TutorialTest, LaterTipsShowAfterAFinalizedOne)
{
    ShowAndRest("TipF");
    Click(1200, 700);
    Run(2.0f);
    ASSERT_FALSE(IsPopup());
    ShowAndRest("TipA");
    EXPECT_TRUE(mTip->IsShowingTip());
    EXPECT_EQ(mTip->GetFlyState(), TFlyWindow::kFlyResting);
    EXPECT_EQ(mTip->mY + mTip->mHeight / 2, 200) << "at the new tip's place";
    EXPECT_FLOAT_EQ(mTip->mAlpha, 1.0f);
    Run(5.0f);
    EXPECT_TRUE(IsPopup()) << "it waits for a click";
}

// Locks a departure: a tip after a quick hide is shown again. The hidden window stays a popup, which
// nothing takes off the list, so added again it would stay transparent, and every later tip with it.
TEST_F(TutorialTest, TipAfterAQuickHideIsVisibleAgain)
{
    ShowAndRest("TipH");
    Click(1200, 700);
    ASSERT_TRUE(IsPopup());
    ASSERT_FLOAT_EQ(mTip->mAlpha, 0.0f);
    ShowAndRest("TipA");
    EXPECT_TRUE(mTip->IsShowingTip());
    EXPECT_FLOAT_EQ(mTip->mAlpha, 1.0f);
    EXPECT_EQ(mTip->mY + mTip->mHeight / 2, 200);
}

TEST_F(TutorialTest, InteractiveHelpAnswerIsSetNotAppended)
{
    mTip->OnFlyOutDone(nullptr, 7, 1);
    mTip->OnFlyOutDone(nullptr, 7, 0);
    int pairs = 0;
    std::string value;
    for (const auto& [key, v] : GetUserInfo()->GetProperties())
        if (key == kPropShowingInteractiveHelp) {
            ++pairs;
            value = v;
        }
    EXPECT_EQ(pairs, 1);
    EXPECT_EQ(value, "false");
}

TEST_F(TutorialTest, ArrowsPulseAsTheirRecordsSay)
{
    ShowAndRest("TipR");
    ASSERT_EQ(mTip->mArrows.size(), 2u);
    const TutorialArrowSprite_t& still = *mTip->mArrows[0];
    EXPECT_FLOAT_EQ(still.mScaleMin, 1.0f) << "without scalemin both bounds are the scale";
    EXPECT_FLOAT_EQ(still.mScaleMax, 1.0f);
    EXPECT_FLOAT_EQ(still.mAlphaMin, 1.0f);
    EXPECT_NEAR(still.mImage.mAngle, 3.14159265f / 2, 1e-5f) << "a of 90 is a quarter turn";
    float low = 10.0f, high = 0.0f;
    for (int i = 0; i < 40; ++i) {
        Run(0.05f);
        low = std::min(low, mTip->mArrows[1]->mScalePulse.GetValue());
        high = std::max(high, mTip->mArrows[1]->mScalePulse.GetValue());
        EXPECT_FLOAT_EQ(mTip->mArrows[0]->mScalePulse.GetValue(), 1.0f);
    }
    EXPECT_NEAR(low, 1.0f, 0.05f);
    EXPECT_NEAR(high, 2.0f, 0.05f);
}

TEST_F(TutorialTest, UnknownTipShowsAnEmptyWindowWithoutSkipButton)
{
    mTip->ShowTutorial(false, "NoSuchTip", -1, "");
    EXPECT_TRUE(IsPopup());
    EXPECT_TRUE(mTip->mText1->mText.empty());
    EXPECT_FALSE(gTutorialSkipButton->mVisible);
}

TEST_F(TutorialTest, RemovingAllPopupsLeavesNoDanglingInstance)
{
    ShowAndRest("TipA");
    mWindows->RemoveAllPopups();
    EXPECT_EQ(TMyTutorialWindow::Existing(), nullptr);
    EXPECT_EQ(gTutorialSkipButton, nullptr);
    TMyTutorialWindow* fresh = TMyTutorialWindow::SetTutorialListener(&mRecorder);
    fresh->ShowTutorial(false, "TipE", -1, "");
    Run(1.0f);
    EXPECT_TRUE(fresh->IsShowingTip());
}

TEST_F(TutorialTest, LooksLikeAPanelOverTheBoard)
{
    ShowAndRest("TipA");
    Move(900, 600);
    ClearScreen(0x3B4252);
    mWindows->Draw();
    SaveShot("tutorial");
    EXPECT_TRUE(Near(At(683 - 280, 200), 0xF0EADE, 12)) << Hex(At(683 - 280, 200)) << " the paper";
    EXPECT_TRUE(Near(At(683 + kSkipX - 50, 200 + kSkipY + 12), 0x40B7AB, 16))
        << Hex(At(683 + kSkipX - 50, 200 + kSkipY + 12)) << " the skip button";
    EXPECT_TRUE(Near(At(120, 610), 0xCC3333, 2)) << "the board shows around the tip";
}
// The fly state goes on from tip to tip: a tip shown over a resting window rests where its flight
// starts, which the shipped layout makes the tip's own place.
TEST_F(TutorialTest, EachTipRestsAtItsOwnPlaceWithTheShippedLayout)
{
    ShowAndRest("TipA");
    Click(1200, 700);
    Run(0.1f);
    ASSERT_FALSE(IsPopup());
    mTip->ShowTutorial(false, "TipR", -1, "");
    Run(0.05f);
    EXPECT_EQ(mTip->GetFlyState(), TFlyWindow::kFlyResting);
    EXPECT_EQ(mTip->mX + mTip->mWidth / 2, 683);
    EXPECT_EQ(mTip->mY + mTip->mHeight / 2, 384) << "at once, with no flight";
}
}  // namespace
