// Buttons from layout records: the frames of the state strip, the hit box, click-through corners,
// the click and what cancels it, check boxes, disabled buttons, the mover, and the recharging
// button's charge, look and single notice.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "WidgetTest.h"
#include "ui/TMyButton.h"
#include "ui/TMyWindowManager.h"
#include "ui/TStandartRegenerateButton.h"
#include "ui/TStandartRegenerateButtonListener.h"
#include "ui/layout/TUIInfoHolder.h"
#include "ui/layout/TUIMyButton.h"

namespace {
// Plain RGB without alpha, to match the fixture's DrawnAt, which masks the alpha off. Grey is the
// background and none of the frames, so it shows where nothing was drawn.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00, kGrey = 0x202020;

// Turns each notice into one line of a journal, so a test can check which notices came, how often
// and in what order. The lines' wording is part of the checks. mAllow is the answer to the
// question before a click, and mType is what GetType reports.
class TButtonRecorder : public TStandartRegenerateButtonListener {
public:
    int32_t GetType() const override { return mType; }
    void OnButtonBeforeClick(int32_t, TMyWindowContainer*, int32_t id, TMyButton*, bool* allow) override
    {
        // Noted before the answer is given, so a refused click still leaves its "before" line.
        Note("before " + std::to_string(id));
        *allow = mAllow;
    }
    void OnButtonClick(int32_t parentId, TMyWindowContainer*, int32_t id, TMyButton*) override
    {
        Note("click " + std::to_string(id) + " in " + std::to_string(parentId));
    }
    void OnDisabledButtonClick(int32_t, TMyWindowContainer*, int32_t id, TMyButton*) override
    {
        Note("disabled click " + std::to_string(id));
    }
    void OnButtonEnter(int32_t, TMyWindowContainer*, int32_t id, TMyButton*) override { Note("enter"); }
    void OnButtonLeave(int32_t, TMyWindowContainer*, int32_t id, TMyButton*) override { Note("leave"); }
    void OnButtonMoveStart(TMyButton*) override { Note("move start"); }
    void OnButtonMoveDone(TMyButton*) override { Note("move done"); }
    void OnButtonRecharged(int32_t, TMyWindowContainer*, int32_t id, TMyButton*) override
    {
        Note("recharged " + std::to_string(id));
    }
    void Note(const std::string& line) { mLines.push_back(line); }
    // Compares whole lines, so "click 5 in 50" is not found in "disabled click 5".
    int Count(const std::string& line) const
    {
        int n = 0;
        for (const std::string& l : mLines) n += l == line;
        return n;
    }

    Journal mLines;
    // The recharge tests depend on this: with 1 the recharged notice is expected, with 0 it must
    // stay away.
    int32_t mType = 1;
    bool mAllow = true;
};

class ButtonTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // Frames 40 x 20, top to bottom: normal red, over green, down blue, disabled yellow.
        SavePng("ui/strip4.png", 40, 80, [](int, int y) {
            // Row 0 to 19 gives index 0, row 20 to 39 index 1, and so on down to index 3 for the
            // last 20 rows; the alpha is added to make the band opaque.
            const uint32_t bands[] = {kRed, kGreen, kBlue, kYellow};
            return 0xFF000000u | bands[y / 20];
        });
        SavePng("ui/strip3.png", 40, 60, [](int, int y) {
            const uint32_t bands[] = {kRed, kGreen, kBlue};
            return 0xFF000000u | bands[y / 20];
        });
        mScreen = new TMyWindow();
        // This id comes back as the parent in the journal, as in "click 3 in 50".
        mScreen->mId = 50;
        mScreen->mWidth = 1366;
        mScreen->mHeight = 768;
        // The screen is handed to the window manager; the fixture keeps a plain pointer for the
        // tests and does not delete it.
        mWindows->SetScreen(mScreen, false, 0);
    }
    // The record of one "button" object with these attributes, kept by the fixture's holder.
    TUIMyButton* Record(const std::string& attributes)
    {
        TiXmlDocument document;
        document.Parse(("<l><object name=\"b\" type=\"button\" " + attributes + "/></l>").c_str());
        EXPECT_FALSE(document.Error());
        // The holder is emptied for each record, so a pointer from an earlier call must not be
        // used after the next one.
        mHolder.Clear();
        mHolder.Load(document.RootElement());
        // Null when the object was not loaded or is of another type.
        return dynamic_cast<TUIMyButton*>(mHolder.FindInfo("b"));
    }
    TMyButton* Make(const std::string& attributes)
    {
        // The button becomes a child of the screen, which is how FindWindowAt and the screen's
        // Draw reach it. The listener is attached after creation, so the journal starts with what
        // the test itself does.
        TMyButton* button = CreateMyButton(Record(attributes), mScreen);
        button->mButtonListener = &mListener;
        return button;
    }
    // Hides the base's DrawnAt, hence the qualified call below. Each probe clears and draws the
    // whole screen again, so it shows the state at that moment.
    uint32_t DrawnAt(int x, int y)
    {
        const auto draw = [this] { mScreen->Draw(); };
        return THeadlessTest::DrawnAt(kGrey, draw, x, y) & 0xFFFFFF;
    }

    TMyWindow* mScreen = nullptr;
    TUIInfoHolder mHolder;
    TButtonRecorder mListener;
};

// The record gives no size, so the width is the picture's 50 and the height is 300 / 3 = 100. With
// three bands there is none for the disabled state, and its frame falls back to the third one at
// 200.
TEST_F(ButtonTest, StripWithoutHeightIsCutIntoItsStateCount)
{
    SavePng("ui/tall.png", 50, 300, [](int, int) { return 0xFF808080u; });
    TUIMyButton* record = Record(R"(image="ui/tall" states="3" x="10" y="20")");
    TMyButton* button = CreateMyButton(record, mScreen);
    EXPECT_EQ(button->mWidth, 50);
    EXPECT_EQ(button->mHeight, 100);
    EXPECT_EQ(record->mH, 100) << "the size taken from the picture goes back into the record";
    const int32_t tops[] = {0, 100, 200, 200};  // the disabled look is the down band
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(button->mStateRects[i].y, tops[i]) << "frame " << i;
        EXPECT_EQ(button->mStateRects[i].h, 100) << "frame " << i;
    }
}

struct LookCase {
    const char* name;
    const char* image;
    const char* action;  // none, hover, press, pressaway, disabled, checked, down
    uint32_t color;
};

class ButtonLookTest : public ButtonTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ButtonLookTest, DrawsTheFrameOfItsState)
{
    const LookCase& c = GetParam();
    // The state count has to fit the picture: strip4 has four bands of 20 rows and strip3 has
    // three.
    const std::string states = std::string(c.image) == "ui/strip4" ? "4" : "3";
    TMyButton* button = Make(std::string("image=\"") + c.image + "\" states=\"" + states + "\" x=\"100\" y=\"100\"");
    const std::string action = c.action;
    if (action == "disabled") button->mDisabled = true;
    if (action == "checked") button->mChecked = true;
    if (action == "down") button->SetDown(true);
    // The pointer starts well off the button, so "none" is truly not hovered and the other actions
    // include a real entry.
    Move(500, 500);
    // The disabled, checked and forced-down cases are hovered too. Their expected colours
    // therefore also prove that these states win over the green hover frame.
    if (action != "none") Move(110, 110);
    if (action == "press" || action == "pressaway") Press(110, 110);
    if (action == "pressaway") Move(500, 500);
    EXPECT_EQ(Hex(DrawnAt(120, 110)), Hex(c.color));
    // The button covers rows 100 to 119. Another colour at row 125 would mean that the next band
    // of the strip is drawn along with the right one.
    EXPECT_EQ(Hex(DrawnAt(120, 125)), Hex(kGrey)) << "one frame only, 20 high";
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonLookTest,
                         ::testing::Values(LookCase{"normal", "ui/strip4", "none", kRed},
                                           LookCase{"hovered", "ui/strip4", "hover", kGreen},
                                           LookCase{"pressed", "ui/strip4", "press", kBlue},
                                           LookCase{"pressed_then_left", "ui/strip4", "pressaway", kRed},
                                           LookCase{"disabled_under_the_pointer", "ui/strip4", "disabled", kYellow},
                                           LookCase{"checked", "ui/strip4", "checked", kBlue},
                                           LookCase{"forced_down", "ui/strip4", "down", kBlue},
                                           LookCase{"three_frames_disabled_is_down", "ui/strip3", "disabled", kBlue}),
                         [](const auto& info) { return std::string(info.param.name); });

struct HitCase {
    const char* name;
    const char* attributes;
    int32_t x, y;
    bool hit;
};

class ButtonHitTest : public ButtonTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ButtonHitTest, HitBoxGrowsWithVwVhAndScale)
{
    const HitCase& c = GetParam();
    // 40 x 20 at 100, 100.
    TMyButton* button = Make(std::string(R"(image="ui/strip4" states="4" x="100" y="100" )") + c.attributes);
    // Outside the hit box the screen itself is found, so comparing with the button covers both
    // outcomes.
    EXPECT_EQ(mScreen->FindWindowAt(c.x, c.y) == button, c.hit) << c.x << "," << c.y;
}

// The extra size is split evenly: vw="80" on a width of 40 adds 20 on each side, so x runs from 80
// to 159. vh="40" on a height of 20 adds 10 above and below, from row 90. Scale grows to the right
// and down only: at 2 the box is 80 x 40 and ends at 179, 139. The cases sit on both sides of such
// edges to catch an error of one pixel.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonHitTest,
                         ::testing::Values(HitCase{"inside", "", 139, 119, true},
                                           HitCase{"right_of_the_picture", "", 140, 110, false},
                                           HitCase{"vw_80_reaches_20_left", R"(vw="80")", 80, 110, true},
                                           HitCase{"vw_80_not_21_left", R"(vw="80")", 79, 110, false},
                                           HitCase{"vw_80_reaches_20_right", R"(vw="80")", 159, 110, true},
                                           HitCase{"vw_below_the_width_changes_nothing", R"(vw="10")", 99, 110, false},
                                           HitCase{"vh_40_reaches_10_above", R"(vh="40")", 110, 90, true},
                                           HitCase{"vh_40_not_11_above", R"(vh="40")", 110, 89, false},
                                           HitCase{"scale_2_doubles_from_the_corner", R"(scale="2")", 179, 139, true},
                                           HitCase{"scale_2_not_beyond", R"(scale="2")", 180, 110, false},
                                           HitCase{"scale_2_not_left_of_the_corner", R"(scale="2")", 99, 110, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, MinAlphaMakesTransparentPartsClickThrough)
{
    // Left column clear, then alpha 126, then 127, the rest opaque; one frame of 40 x 20.
    SavePng("ui/fade.png", 40, 20, [](int x, int) -> uint32_t {
        if (x < 10) return 0x00FFFFFF;
        if (x < 20) return 0x7EFFFFFF;
        if (x < 30) return 0x7FFFFFFF;
        return 0xFFFFFFFF;
    });
    // Half of 255 is 127.5, and the checks expect the fraction to be dropped: 0x7F (127) is hit
    // and 0x7E (126) is not.
    TMyButton* half = Make(R"(image="ui/fade" states="1" x="100" y="100" minalpha="0.5")");
    EXPECT_EQ(mScreen->FindWindowAt(105, 110), mScreen) << "clear: the pointer reaches what lies below";
    EXPECT_EQ(mScreen->FindWindowAt(115, 110), mScreen) << "alpha 126 is below the threshold of 127";
    EXPECT_EQ(mScreen->FindWindowAt(125, 110), half) << "alpha 127 is at the threshold";
    EXPECT_EQ(mScreen->FindWindowAt(135, 110), half);
    // Placed 100 lower so that the two buttons do not overlap and each probe can meet only one of
    // them.
    TMyButton* any = Make(R"(image="ui/fade" states="1" x="100" y="200")");
    EXPECT_EQ(mScreen->FindWindowAt(105, 210), any) << "without minalpha the whole rectangle counts";
}

// Three attempts on one button: a plain click, a drag off and back, and a release elsewhere. The
// journal is emptied between them because Count adds up whatever has been noted so far.
TEST_F(ButtonTest, ClickNeedsPressAndReleaseOverTheButton)
{
    TMyButton* button = Make(R"(image="ui/strip4" states="4" x="100" y="100" id="3")");
    Click(110, 110);
    EXPECT_EQ(mListener.Count("click 3 in 50"), 1) << JoinJournal(mListener.mLines);
    EXPECT_FALSE(button->mPressed);

    mListener.mLines.clear();
    Press(110, 110);
    Move(300, 300);  // a drag off the button: it leaves
    Move(111, 111);  // and comes back
    // The release is over the button again, yet the press was already given up when the pointer
    // left.
    Release(111, 111);
    EXPECT_EQ(mListener.Count("click 3 in 50"), 0) << "leaving during the press cancels the click";
    EXPECT_EQ(mListener.Count("leave"), 1) << JoinJournal(mListener.mLines);

    mListener.mLines.clear();
    Press(110, 110);
    Move(300, 300);
    Release(300, 300);
    EXPECT_EQ(mListener.Count("click 3 in 50"), 0) << "released elsewhere";
}

TEST_F(ButtonTest, VetoedClickNeitherClicksNorTogglesAndLooksNormalAgain)
{
    TMyButton* box = Make(R"(image="ui/strip4" states="4" x="100" y="100" id="4" checkbox="1")");
    mListener.mAllow = false;
    Click(110, 110);
    // The whole journal is compared, so any further line, a click above all, would fail the test.
    EXPECT_EQ(JoinJournal(mListener.mLines), JoinJournal({"enter", "before 4"}));
    EXPECT_FALSE(box->mChecked);
    // The pointer is still over the button here, so after a refusal the normal state is expected
    // and not the hovered one.
    EXPECT_EQ(box->GetState(), TMyButton::kStateNormal);
    EXPECT_EQ(Hex(DrawnAt(120, 110)), Hex(kRed));
}

TEST_F(ButtonTest, CheckBoxTogglesOnEachClickAndLooksDownWhileChecked)
{
    TMyButton* box = Make(R"(image="ui/strip4" states="4" x="100" y="100" id="4" checkbox="1")");
    Click(110, 110);
    EXPECT_TRUE(box->mChecked);
    // With the pointer away, the blue frame can come only from the check mark and not from a press
    // or a hover.
    Move(500, 500);
    EXPECT_EQ(Hex(DrawnAt(120, 110)), Hex(kBlue));
    Click(110, 110);
    EXPECT_FALSE(box->mChecked);
    // Both the checking and the unchecking click are reported.
    EXPECT_EQ(mListener.Count("click 4 in 50"), 2);
}

// Locks in a departure: the written press of a disabled button leaves it unpressed, and a release
// of an unpressed button does nothing, so the written disabled-click notice could never come.
TEST_F(ButtonTest, DisabledButtonReportsItsClickAsDisabled)
{
    Make(R"(image="ui/strip4" states="4" x="100" y="100" id="5" disabled="1")");
    Click(110, 110);
    EXPECT_EQ(mListener.Count("disabled click 5"), 1) << JoinJournal(mListener.mLines);
    EXPECT_EQ(mListener.Count("click 5 in 50"), 0);
    // A disabled button does not ask for permission first, so a listener's veto has no part in
    // this notice.
    EXPECT_EQ(mListener.Count("before 5"), 0);
}

TEST_F(ButtonTest, MoverSlidesTheButtonAndTellsWhenItArrives)
{
    TMyButton* button = Make(R"(image="ui/strip4" states="4" x="100" y="100")");
    button->MoveTo(300, 200, 1.0f);
    EXPECT_EQ(mListener.Count("move start"), 1);
    // Halfway in time is halfway in place: from 100, 100 to 300, 200 in one second gives 200, 150
    // after half a second, so the movement is even. Steps of 0.25 are exact in binary, which lets
    // the places be compared without a tolerance.
    Run(0.5f, 0.25f);
    EXPECT_EQ(button->mX, 200);
    EXPECT_EQ(button->mY, 150);
    // This goes half a second beyond the end of the move. The button must stop at its target and
    // announce the arrival once, not again in later frames.
    Run(1.0f, 0.25f);
    EXPECT_EQ(button->mX, 300);
    EXPECT_EQ(button->mY, 200);
    EXPECT_EQ(mListener.Count("move done"), 1);
    // Home is the place given in the record, 100, 100, although the button has since been moved
    // elsewhere.
    button->MoveHome(0.5f);
    Run(0.5f, 0.25f);
    EXPECT_EQ(button->mX, 100);
    EXPECT_EQ(button->mY, 100);
}

class RechargeTest : public ButtonTest {
protected:
    // Builds the button directly, because the tests need the recharging type and its own members.
    // The listener comes in as the plain button listener type, so GetType is what tells the two
    // kinds apart.
    TStandartRegenerateButton* MakeRecharging(TMyButtonListener* listener)
    {
        auto* button = new TStandartRegenerateButton(mScreen);
        button->ApplyInfo(Record(R"(image="ui/strip4" states="4" x="100" y="100" id="8")"));
        button->mButtonListener = listener;
        return button;
    }
};

TEST_F(RechargeTest, ChargesOverItsTimeAndTellsARechargeListenerOnce)
{
    TStandartRegenerateButton* button = MakeRecharging(&mListener);
    button->mRechargeTime = 30.0f;
    button->StartRecharge();
    // One quarter step short of the 30 seconds, so the button must still be disabled and silent;
    // the single step further down completes the charge.
    Run(29.75f, 0.25f);
    EXPECT_TRUE(button->mDisabled);
    Click(110, 110);
    EXPECT_EQ(mListener.Count("click 8 in 50"), 0) << "still charging";
    EXPECT_EQ(mListener.Count("recharged 8"), 0);
    Run(0.25f, 0.25f);
    EXPECT_FALSE(button->mDisabled);
    // Keeps running after the charge is full to show that the notice is not sent again.
    Run(5.0f, 0.25f);
    EXPECT_EQ(mListener.Count("recharged 8"), 1) << JoinJournal(mListener.mLines);
    Click(110, 110);
    EXPECT_EQ(mListener.Count("click 8 in 50"), 1);
}

TEST_F(RechargeTest, PlainListenerHearsNoRechargeNotice)
{
    // Set before the button runs, so the charge completes for a listener of the other type. The
    // button must still become enabled; only the notice is missing.
    mListener.mType = 0;
    TStandartRegenerateButton* button = MakeRecharging(&mListener);
    button->mRechargeTime = 1.0f;
    button->StartRecharge();
    Run(2.0f, 0.25f);
    EXPECT_FALSE(button->mDisabled);
    EXPECT_EQ(mListener.Count("recharged 8"), 0);
}

TEST_F(RechargeTest, ChargedShareOfTheNormalFrameGrowsFromTheLeft)
{
    TStandartRegenerateButton* button = MakeRecharging(&mListener);
    EXPECT_EQ(Hex(DrawnAt(102, 110)), Hex(kYellow)) << "never charged: no normal overlay";
    button->mRechargeTime = 30.0f;
    button->StartRecharge();
    // 15 of 30 seconds is half of the 40 pixel width, so columns 100 to 119 show the normal red
    // and 120 to 139 the disabled yellow. The probes at 110 and 130 lie in the middle of each
    // half.
    Run(15.0f, 0.25f);
    EXPECT_EQ(Hex(DrawnAt(110, 110)), Hex(kRed)) << "the charged half";
    EXPECT_EQ(Hex(DrawnAt(130, 110)), Hex(kYellow)) << "the half still charging";
    button->SetCharged();
    // A frame is run before looking, so a notice sent late by the update would be caught as well.
    Run(0.25f, 0.25f);
    EXPECT_EQ(Hex(DrawnAt(130, 110)), Hex(kRed));
    EXPECT_EQ(mListener.Count("recharged 8"), 0) << "SetCharged sends no notice";
}

// The label of a recharging button, black "AB" of the test font (two 8 x 16 blocks), over every
// share of its charge: the charged frame grows under it and never eats into it. (Locks in a
// departure: the written order draws the charged frame over the caption, wiping it as it charges.)
class RechargeLabelTest : public RechargeTest, public ::testing::WithParamInterface<float> {};

TEST_P(RechargeLabelTest, LabelStaysWholeWhileTheButtonCharges)
{
    // Four bands of 40 rows, wide enough that the label leaves part of the button free for the
    // charged colour to show.
    SavePng("ui/wide4.png", 160, 160, [](int, int y) {
        const uint32_t bands[] = {kRed, kGreen, kBlue, kYellow};
        return 0xFF000000u | bands[y / 40];
    });
    auto* button = new TStandartRegenerateButton(mScreen);
    button->ApplyInfo(Record(R"(image="ui/wide4" states="4" x="100" y="100" id="8" text="AB" font="test")"
                             R"( color="0.0.0.255")"));
    button->mRechargeTime = 10.0f;
    const float charge = GetParam();
    // A charge of 0 does not start the recharge at all, so that case covers a button that has
    // never been charged.
    if (charge > 0.0f) {
        button->StartRecharge();
        // A share of 0.25 of the 10 seconds is 2.5 seconds, ten steps of a quarter; the other
        // shares also come out in whole steps.
        Run(charge * button->mRechargeTime, 0.25f);
    }
    // Stops the test here if the charge is not the one meant, as the pixel counts would then say
    // nothing about it.
    ASSERT_FLOAT_EQ(button->GetCharge(), charge);
    // Drawn once and then read pixel by pixel. The fixture's DrawnAt would draw the screen again
    // for each of the 6400 points.
    ClearScreen(kGrey);
    mScreen->Draw();
    int black = 0, charged = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 100; x < 260; ++x) {
            black += At(x, y) == 0;
            charged += At(x, y) == kRed;
        }
    // Two glyphs of 8 x 16 pixels make 256. Fewer means that something was drawn over the label.
    EXPECT_EQ(black, 2 * 8 * 16) << "the whole label at charge " << charge;
    // Only a partial charge is checked for red: at 0 there is no charged share to see, and at 1
    // there is no share left to tell apart.
    if (charge > 0.0f && charge < 1.0f) {
        EXPECT_GT(charged, 0) << "the charged share shows beside the label";
    }
}

// Test names cannot hold a decimal point, so the share becomes a whole percentage: 0.25 gives
// "percent25".
INSTANTIATE_TEST_SUITE_P(Charges, RechargeLabelTest, ::testing::Values(0.0f, 0.25f, 0.5f, 0.75f, 1.0f),
                         [](const auto& info) { return "percent" + std::to_string(std::lround(info.param * 100)); });

TEST_F(RechargeTest, PausedChargeHoldsItsValue)
{
    TStandartRegenerateButton* button = MakeRecharging(&mListener);
    button->mRechargeTime = 10.0f;
    button->StartRecharge();
    Run(4.0f, 0.25f);
    button->SetPaused(true);
    // Ten seconds would be enough to fill the charge completely, so a pause that leaked would show
    // clearly. The charge stays at 4 / 10 = 0.4.
    Run(10.0f, 0.25f);
    EXPECT_FLOAT_EQ(button->GetCharge(), 0.4f);
    EXPECT_FALSE(button->mPaused) << "pausing the charge does not pause the window";
    button->SetPaused(false);
    // The charge goes on from the value it was held at: 0.4 and another 3 of 10 seconds make 0.7.
    Run(3.0f, 0.25f);
    EXPECT_FLOAT_EQ(button->GetCharge(), 0.7f);
}
}  // namespace
