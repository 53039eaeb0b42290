// The message boxes with the shipped layouts: the clicked button's id as the answer after the fly-out,
// no button notice before it, the texts, two boxes at once, and the look of a box on screen.
#include <gtest/gtest.h>

#include "FlyRecorder.h"
#include "WidgetTest.h"
#include "app/TTermins.h"
#include "app/XmlHelpers.h"
#include "gfx/font/TFontRegistry.h"
#include "ui/TMessageBoxOkCancelWindow.h"
#include "ui/TMessageBoxOkWindow.h"
#include "ui/TMyButton.h"
#include "ui/TMyWindowManager.h"
#include "ui/TSimpleTextImage.h"

namespace {
// The question's panel is 540 x 300 and rests centred on (683, 618); its buttons are 190 x 56 at y 206.
constexpr int32_t kLeft = 683 - 270, kTop = 618 - 150;
// The middle of the button's height: 468 + 206 + 28 = 702, with the panel's top at 618 - 150 =
// 468.
constexpr int32_t kButtonY = kTop + 206 + 28;
// Half of the 190 pixel width is added to each button's left edge: 413 + 68 + 95 = 576 for OK and
// 413 + 282 + 95 = 790 for Cancel.
constexpr int32_t kOkOfTwo = kLeft + 68 + 95, kCancel = kLeft + 282 + 95;
// The notice's panel is 540 x 200 and rests centred on (683, 658); its button is at y 110.
constexpr int32_t kNoticeTop = 658 - 100;
// 558 + 110 + 28 = 696, close to the question's 702 but counted from the notice's own top.
constexpr int32_t kNoticeButtonY = kNoticeTop + 110 + 28;
constexpr int32_t kOkAlone = 683;

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

class MessageBoxTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        // The fonts and layouts have to be in place before the registry loads and before a box is
        // built, since a box reads its layout when it is constructed.
        UseShippedAssets({"fonts", "fonts.xml", "ui/mbok.xml", "ui/mbokcancel.xml", "textures/gui"});
        // Drops the registry left from before, so that the next line fills a fresh one from the
        // shipped list.
        TFontRegistry::Destroy();
        TFontRegistry::Instance()->Load(LoadXmlFile("fonts.xml"));
        FreeXmlFile();
        // Only these four keys are known here. A test that needs the game's own wording has to
        // load the shipped table itself.
        LoadTexts({{"ok", "OK"},
                   {"cancel", "Cancel"},
                   {"quit", "Quit"},
                   {"sureexit", "Do you really want to leave the game?"}});
    }
    // Hands the box to the window manager, which deletes it after its fly-out; a test must not
    // delete it or use its pointer after that.
    void Open(TFlyWindow* box)
    {
        mWindows->AddPopup(box, 0.0f);
        Run(1.0f);  // flown in and faded in
        // Clicks aim at the resting place, so the box has to be there first. A failure leaves only
        // this helper and not the calling test.
        ASSERT_EQ(box->GetFlyState(), TFlyWindow::kFlyResting);
    }

    // The boxes get its address, so it has to live longer than any box opened in the test.
    TFlyRecorder mListener;
};

TEST_F(MessageBoxTest, ClickedButtonsIdIsTheAnswerAfterTheFlyOut)
{
    // The 313 is the box's own number. It comes back in the report and tells the listener which
    // box has answered.
    auto* box = new TMessageBoxOkCancelWindow(&mListener, "quit", "sureexit", 313);
    Open(box);
    // Forgets what was heard during the fly-in, so that the lines searched below come from the
    // click onwards.
    mListener.mLines.clear();
    Click(kCancel, kButtonY);
    // The click only starts the fly-out. The box still exists at this point, which is why it can
    // be asked for its state.
    EXPECT_EQ(box->GetFlyState(), TFlyWindow::kFlyingOut);
    EXPECT_FALSE(mListener.Heard("out done 313 result 2")) << "not before it has flown out";
    Run(1.0f);
    EXPECT_TRUE(mListener.Heard("out done 313 result 2")) << JoinJournal(mListener.mLines);
    for (const std::string& line : mListener.mLines)
        EXPECT_EQ(line.find("button"), std::string::npos) << "a box tells no button click: " << line;
    // From here on box points to a deleted object.
    EXPECT_TRUE(mWindows->GetPopups().empty()) << "deleted after its fly-out";
}

TEST_F(MessageBoxTest, OkBoxAnswersOne)
{
    // An empty caption key and a number of -1 are both accepted, and -1 is reported unchanged.
    Open(new TMessageBoxOkWindow(&mListener, "", "sureexit", -1));
    Click(kOkAlone, kNoticeButtonY);
    Run(1.0f);
    EXPECT_TRUE(mListener.Heard("out done -1 result 1")) << JoinJournal(mListener.mLines);
}

TEST_F(MessageBoxTest, ShippedDialogsWaitForTheirButtons)
{
    auto* box = new TMessageBoxOkCancelWindow(&mListener, "quit", "sureexit", 20);
    Open(box);
    // Thirty seconds without a click must not close the box: it has no time limit of its own.
    Run(30.0f, 0.5f);
    EXPECT_EQ(box->GetFlyState(), TFlyWindow::kFlyResting);
    Click(kOkOfTwo, kButtonY);
    Run(1.0f);
    EXPECT_TRUE(mListener.Heard("out done 20 result 1")) << JoinJournal(mListener.mLines);
}

TEST_F(MessageBoxTest, ShowsTheTextsOfItsKeysAndAMissingKeyAsItself)
{
    auto* box = new TMessageBoxOkWindow(&mListener, "quit", "nosuchkey", 5);
    Open(box);
    ASSERT_NE(box->mCaptionText, nullptr);
    ASSERT_NE(box->mMessageText, nullptr);
    EXPECT_EQ(Narrow(box->mCaptionText->mText), "Quit");
    EXPECT_EQ(Narrow(box->mMessageText->mText), "nosuchkey");
    // The button is found by its name in the layout, while its label comes from the text table:
    // "ok" becomes "OK".
    auto* ok = dynamic_cast<TMyButton*>(box->FindChild("ok"));
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(ok->mCaption, nullptr);
    EXPECT_EQ(Narrow(ok->mCaption->mText), "OK");
}

TEST_F(MessageBoxTest, LaterBoxTakesTheInputTheEarlierWaits)
{
    // Both notices rest at the same place, so one click point fits either of them and only their
    // order decides who gets it.
    Open(new TMessageBoxOkWindow(&mListener, "", "sureexit", 1));
    Open(new TMessageBoxOkWindow(&mListener, "", "sureexit", 2));
    Click(kOkAlone, kNoticeButtonY);
    Run(1.0f);
    EXPECT_TRUE(mListener.Heard("out done 2 result 1"));
    EXPECT_FALSE(mListener.Heard("out done 1 result 1"));
    // The same point now reaches the first box, because the second has been deleted after its
    // fly-out.
    Click(kOkAlone, kNoticeButtonY);
    Run(1.0f);
    EXPECT_TRUE(mListener.Heard("out done 1 result 1")) << JoinJournal(mListener.mLines);
}

TEST_F(MessageBoxTest, LayoutWithoutTextChildrenLeavesThemOut)
{
    // Replaces the shipped layout before the box is built. It has a window and a button but no
    // objects for the caption and the message.
    WriteAssetFile("ui/mbok.xml", R"(<l><object name="window" type="flywindow" x1="683" y1="384" stay="-1"/>
        <object name="ok" type="button" id="1" image="textures/gui/button_wide" states="4" x="0" y="0"/></l>)");
    auto* box = new TMessageBoxOkWindow(&mListener, "quit", "sureexit", 9);
    EXPECT_EQ(box->mCaptionText, nullptr);
    EXPECT_EQ(box->mMessageText, nullptr);
    // Has to pass over both missing texts; there is nothing to compare, only that the call
    // returns.
    box->SetTexts("a", "b");
    // This box was never given to the window manager, so the test still owns it.
    delete box;
}

TEST_F(MessageBoxTest, LooksLikeAPanelWithItsTextsAndButtons)
{
    // The game's own texts: the question breaks into two lines.
    UseShippedAssets({"termins.xml"});
    // Removes the table filled by SetUp, so that the next line reads the shipped texts into a new
    // one.
    TTermins::Release();
    ASSERT_TRUE(TTermins::Instance()->Load("termins.xml"));
    auto* box = new TMessageBoxOkCancelWindow(&mListener, "quit", "sureexit", 20);
    Open(box);
    // A background unlike the paper and the button, so that a point outside the panel can be told
    // from one inside.
    ClearScreen(0x2E3440);
    mWindows->Draw();
    SaveShot("messagebox");
    EXPECT_TRUE(Near(At(kLeft + 40, kTop + 150), 0xF0EADE, 12)) << Hex(At(kLeft + 40, kTop + 150)) << " the paper";
    // The point is 80 pixels left of the button's centre, 15 inside its left edge, to stay clear
    // of the label in the middle.
    EXPECT_TRUE(Near(At(kOkOfTwo - 80, kButtonY + 12), 0x40B7AB, 16))
        << Hex(At(kOkOfTwo - 80, kButtonY + 12)) << " the button's face";
    EXPECT_TRUE(Near(At(kLeft - 20, kTop + 150), 0x2E3440, 2)) << "outside the panel";
    // Some dark ink inside the caption's and the message's rectangles.
    auto inked = [&](int x0, int y0, int x1, int y1) {
        // Red and green must both be dark. The paper fails on both, and the button's face has a
        // green of 183, so neither counts as ink. The cleared background would count, so the
        // rectangles have to stay inside the panel.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (Red(At(x, y)) < 110 && Green(At(x, y)) < 110) return true;
        return false;
    };
    EXPECT_TRUE(inked(kLeft + 40, kTop + 30, kLeft + 500, kTop + 74)) << "the caption";
    // Ends at 192, before the buttons begin at 206, so that a label cannot pass for the message.
    EXPECT_TRUE(inked(kLeft + 50, kTop + 82, kLeft + 490, kTop + 192)) << "the message";
}

// The shipped boxes with and without a caption: the message stands where the layout puts it (the
// notice, never captioned, has it over the caption's band too), its lines in the middle of it,
// under a caption when there is one, and clear of the buttons.
struct BandCase {
    const char* name;
    bool question;  // the two-button box, else the notice
    const char* caption;
    // Counted from the top of the box, like the mY it is compared with, and not from the top of
    // the screen.
    int32_t messageTop;  // in the box
};

class MessageBandTest : public MessageBoxTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(MessageBandTest, MessageStandsInItsBandClearOfTheCaptionAndTheButtons)
{
    const BandCase& c = GetParam();
    UseShippedAssets({"termins.xml"});  // the game's own two-line notice
    TTermins::Release();
    ASSERT_TRUE(TTermins::Instance()->Load("termins.xml"));
    // The cast gives both branches of the conditional one common pointer type, which two different
    // box classes do not have by themselves.
    TMessageBoxWindow* box = c.question ? static_cast<TMessageBoxWindow*>(new TMessageBoxOkCancelWindow(
                                              &mListener, c.caption, "EnterCorrectName", 1))
                                        : new TMessageBoxOkWindow(&mListener, c.caption, "EnterCorrectName", 1);
    Open(box);
    const TSimpleTextImage* caption = box->mCaptionText;
    const TSimpleTextImage* message = box->mMessageText;
    const TMyWindow* ok = box->FindChild("ok");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(message, nullptr);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(message->mY, c.messageTop) << "where the layout puts it";
    // The caption object exists even when its text is empty, so the case's key and not the pointer
    // decides whether the order is checked.
    if (*c.caption != '\0') {
        EXPECT_GE(message->mY, caption->mY + caption->GetHeight()) << "the message under its caption";
    }
    EXPECT_LE(message->mY + message->GetHeight(), ok->mY) << "and ends above the buttons";

    ClearScreen(0x2E3440);
    mWindows->Draw();
    int32_t x = 0, y = 0;
    // mY is relative to the box, but pixels are read from the screen, so the scan needs the
    // absolute place.
    message->GetAbsolutePosition(x, y);
    int inkTop = -1, inkBottom = -1;
    for (int row = y; row < y + message->GetHeight(); ++row)
        for (int column = x; column < x + message->GetWidth(); ++column)
            if (Red(At(column, row)) < 110 && Green(At(column, row)) < 110) {
                // The first inked row is kept and the last one is overwritten each time. One dark
                // pixel settles a row, hence the break.
                if (inkTop < 0) inkTop = row;
                inkBottom = row;
                break;
            }
    ASSERT_GE(inkTop, 0) << "the message is drawn";
    // Two lines have to span more than 30 pixels from the first inked row to the last.
    EXPECT_GT(inkBottom - inkTop, 30) << "on two lines";
    // The rectangle's last row is y + height - 1. With y 550, height 110 and ink from 570 to 639,
    // for example, there are 20 rows above and 659 - 639 = 20 below.
    EXPECT_NEAR(inkTop - y, y + message->GetHeight() - 1 - inkBottom, 8) << "as much room above the lines as below";
}

// The question's message stays at 82 without a caption too; it does not move up into the empty
// band. The notice has it at 18.
INSTANTIATE_TEST_SUITE_P(Boxes, MessageBandTest,
                         ::testing::Values(BandCase{"notice", false, "", 18}, BandCase{"question", true, "", 82},
                                           BandCase{"question_captioned", true, "quit", 82}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
