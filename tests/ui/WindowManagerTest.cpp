// The window manager driven by the engine's input events: modality, capture, hover, wheel, keys,
// delayed popups, screen changes behind the fader, and windows that change the lists while the
// manager walks them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "THeadlessTest.h"
#include "TRecordingShell.h"
#include "WindowProbe.h"
#include "app/InputEvent.h"
#include "gfx/TFaderShadow.h"
#include "ui/TMyWindowManager.h"

namespace {
// Each line gets a newline and two spaces in front, so an empty journal gives an empty text.
// Comparing two joined texts checks content, order and count at once, and a failure prints both
// stories as readable lists.
std::string JoinLines(const Journal& lines)
{
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

// Matches a whole journal line, not a part of one: "a down" would not find "a down 50,20 b1".
bool Has(const Journal& journal, const std::string& line)
{
    return std::find(journal.begin(), journal.end(), line) != journal.end();
}

// Only what the pointer did: enter, leave and the mouse handlers.
Journal PointerLines(const Journal& journal)
{
    // The spaces in the search words matter: " down " is not found in "screen keydown 97", so key
    // lines drop out. " enter" and " leave" have no space after them because those lines end
    // there.
    Journal kept;
    for (const std::string& line : journal)
        for (const char* word : {" down ", " up ", " drag ", " move ", " wheel ", " double ", " enter", " leave"})
            if (line.find(word) != std::string::npos) {
                kept.push_back(line);
                // One match is enough; without the break a line holding two of the words would be
                // kept twice and upset the exact comparisons.
                break;
            }
    return kept;
}

// Fixture that gives each test a fresh manager and one journal shared by all its probe windows.
// Tests build windows, hand them to the manager, clear the journal and then compare what the next
// events wrote.
class WindowManagerTest : public THeadlessTest {
protected:
    void SetUp() override
    {
        THeadlessTest::SetUp();
        // Drops whatever instance may already exist, so that no screen, popup or held button
        // carries over into this test.
        TMyWindowManager::Destroy();
        mWindows = TMyWindowManager::Instance();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order. The journal is a member and is destroyed only after
        // TearDown, so probes that still write to it during the teardown have a valid target.
        TMyWindowManager::Destroy();
        THeadlessTest::TearDown();
    }

    // Feeds one event straight to the manager, without SDL or the frame loop. The event lives on
    // this stack frame only for the length of the call.
    void Send(int32_t type, int32_t value, int32_t x = 0, int32_t y = 0, int32_t modifiers = 0)
    {
        InputEvent_t event{type, value, x, y, modifiers};
        mWindows->HandleEvent(&event);
    }
    // A full-screen screen with the buttons "a" at 100,100 and "b" at 300,100, each 100 x 50.
    TProbeWindow* MakeScreen(const std::string& name = "screen")
    {
        // The buttons take the screen as parent and are deleted with it. The numbers in the tests
        // follow from this layout: a press at 150,120 is 50,20 inside "a" (150-100, 120-100), and
        // 350,120 is 50,20 inside "b".
        auto* screen = new TProbeWindow(&mJournal, name, 0, 0, 1366, 768);
        new TProbeWindow(&mJournal, "a", 100, 100, 100, 50, screen);
        new TProbeWindow(&mJournal, "b", 300, 100, 100, 50, screen);
        return screen;
    }
    // A 200 x 200 popup at 500,300 with the button "ok" at 20,20 inside it.
    TProbeWindow* MakePopup(const std::string& name = "popup")
    {
        // On the screen, "ok" spans 520 to 570 by 320 to 350. So 530,330 hits it at 10,10, while
        // 650,450 misses it and hits the popup itself at 150,150. Neither point lies over "a" or
        // "b".
        auto* popup = new TProbeWindow(&mJournal, name, 500, 300, 200, 200);
        new TProbeWindow(&mJournal, "ok", 20, 20, 50, 30, popup);
        return popup;
    }

    TMyWindowManager* mWindows = nullptr;
    // Probes and listeners hold a pointer to this, so it has to stay in place for as long as they
    // may write.
    Journal mJournal;
};

// Modality: only the topmost popup that takes input is searched; one hidden, disabled or at
// alpha 0 lets the pointer and the keys through to what lies below.
struct ModalCase {
    const char* name;
    bool visible;
    bool disabled;
    float alpha;
    // When false, the pointer finds neither the popup nor its children, but the popup still blocks
    // what lies below it and still gets the keys.
    bool mouseEnabled;
    int32_t x, y;
    const char* press;  // the line the press makes, or "" for none
    const char* keys;   // the window that gets the key first
};

class ModalityTest : public WindowManagerTest, public ::testing::WithParamInterface<ModalCase> {};

TEST_P(ModalityTest, PressAndKeysGoWhereTheTableSays)
{
    const ModalCase& c = GetParam();
    TProbeWindow* screen = MakeScreen();
    mWindows->SetScreen(screen, false, 0);
    TProbeWindow* popup = MakePopup();
    mWindows->AddPopup(popup, 0.0f);
    // The state is set after AddPopup, since opening the popup shows it, and a case that wants it
    // hidden must have the last word.
    popup->mVisible = c.visible;
    popup->mDisabled = c.disabled;
    popup->mAlpha = c.alpha;
    popup->mMouseEnabled = c.mouseEnabled;
    mJournal.clear();

    Send(kInputLeftDown, 1, c.x, c.y);
    Journal presses;
    // Keeps only the presses; the same event may leave other lines that this table does not judge.
    for (const std::string& line : mJournal)
        if (line.find(" down ") != std::string::npos) presses.push_back(line);
    // Builds by hand the form JoinLines gives a single line. An empty expectation must give an
    // empty text, without the line break.
    EXPECT_EQ(JoinLines(presses), std::string(*c.press ? "\n  " : "") + c.press);

    mJournal.clear();
    Send(kInputKeyDown, 97);
    // Stops here if nothing was written, because front() on an empty journal is undefined.
    ASSERT_FALSE(mJournal.empty());
    // Only the first line counts: a key that is not taken is offered on to the children, which
    // write their own lines after it.
    EXPECT_EQ(mJournal.front(), std::string(c.keys) + " keydown 97");
}

// The point 150,120 lies over the screen's "a" and outside the popup, so it tells whether the
// popup blocks. The last argument names each test after its row, and gtest accepts only letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModalityTest,
    ::testing::Values(
        ModalCase{"open_popup_blocks_the_screen", true, false, 1.0f, true, 150, 120, "", "popup"},
        ModalCase{"press_inside_reaches_its_child", true, false, 1.0f, true, 530, 330, "ok down 10,10 b1", "popup"},
        ModalCase{"press_on_the_popup_itself", true, false, 1.0f, true, 650, 450, "popup down 150,150 b1", "popup"},
        ModalCase{"hidden_popup_lets_input_through", false, false, 1.0f, true, 150, 120, "a down 50,20 b1", "screen"},
        ModalCase{"disabled_popup_lets_input_through", true, true, 1.0f, true, 150, 120, "a down 50,20 b1", "screen"},
        ModalCase{"popup_at_alpha_0_lets_input_through", true, false, 0.0f, true, 150, 120, "a down 50,20 b1",
                  "screen"},
        ModalCase{"popup_in_flight_takes_no_hits_and_stays_modal", true, false, 1.0f, false, 530, 330, "", "popup"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowManagerTest, PopupBelowAHiddenOneIsTheModalOne)
{
    mWindows->SetScreen(MakeScreen(), false, 0);
    mWindows->AddPopup(MakePopup("lower"), 0.0f);
    TProbeWindow* upper = MakePopup("upper");
    mWindows->AddPopup(upper, 0.0f);
    // Hidden but still on the list, so the search for the modal popup has to step over it to
    // "lower" and must not go on to the screen.
    upper->Hide();
    EXPECT_EQ(mWindows->TopInputPopup()->mName, "lower");
    mJournal.clear();
    Send(kInputLeftDown, 1, 150, 120);  // over the screen's "a": blocked by "lower"
    EXPECT_TRUE(PointerLines(mJournal).empty()) << JoinLines(mJournal);
    Send(kInputKeyUp, 13);
    EXPECT_EQ(mJournal.front(), "lower keyup 13");
}

// Capture: the window a button went down on gets the drag and the release, in its own
// coordinates, wherever the pointer is. Steps of type kFinishScreen make the screen finish.
constexpr int32_t kFinishScreen = -100;

// The meaning of value depends on type. For kInputRightButton 1 is the press and 0 the release;
// for kInputDoubleClick 1 stands for the left button and 0 for the right.
struct CaptureStep {
    int32_t type, value, x, y;
};

// A sequence of steps and the pointer lines they should leave, in exact order.
struct CaptureCase {
    const char* name;
    std::vector<CaptureStep> steps;
    std::vector<std::string> expected;
};

class CaptureTest : public WindowManagerTest, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(CaptureTest, DeliversTheStoryOfTheTable)
{
    const CaptureCase& c = GetParam();
    TProbeWindow* screen = MakeScreen();
    // Lets the manager delete the screen, and the pressed button with it, once the finish step has
    // run.
    screen->mAutoDelete = true;
    mWindows->SetScreen(screen, false, 0);
    mJournal.clear();
    for (const CaptureStep& step : c.steps) {
        // This step is the test's own and does not go to the manager. Setting mFinished only marks
        // the screen; the Update that follows is what takes it off the stack.
        if (step.type == kFinishScreen) {
            screen->mFinished = true;
            mWindows->Update(0.1f);
            continue;
        }
        Send(step.type, step.value, step.x, step.y);
    }
    EXPECT_EQ(JoinLines(PointerLines(mJournal)), JoinLines(c.expected));
    // A bit left set here would mean that a later move still counts as a drag.
    EXPECT_EQ(mWindows->GetButtonMask(), 0) << "every capture has ended";
}

// In the first row "a" is pressed and the pointer goes to 350,120: "a" gets a leave, then a drag
// at 250,20 (350-100), and the release at the same place. "b" is entered only by the move after
// the release. Over the pressed window a move gives both a move and a drag line; outside it, only
// the drag. Rows that press without a move first show the enter after the down, since a press
// alone does not hover.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaptureTest,
    ::testing::Values(
        CaptureCase{"release_over_another_window_goes_to_the_pressed_one",
                    {{kInputMouseMove, 0, 150, 120},
                     {kInputLeftDown, 1, 150, 120},
                     {kInputMouseMove, 1, 350, 120},
                     {kInputLeftUp, 1, 350, 120},
                     {kInputMouseMove, 0, 350, 130}},
                    {"a enter", "a move 50,20 b0", "a down 50,20 b1", "a leave", "a drag 250,20 b1", "a up 250,20 b1",
                     "b enter", "b move 50,30 b0"}},
        // Locks in a departure: the written hover step of a move runs for whatever window is under
        // the pointer, so "b" would get an enter (and its sound) from it and a leave from the drag
        // at every motion event over it. Only the pressed window is hovered while a button is held.
        CaptureCase{"drag_out_and_back_gives_one_leave_and_one_enter_and_nothing_to_others",
                    {{kInputMouseMove, 0, 150, 120},
                     {kInputLeftDown, 1, 150, 120},
                     {kInputMouseMove, 1, 350, 120},
                     {kInputMouseMove, 1, 360, 120},
                     {kInputMouseMove, 1, 150, 120},
                     {kInputLeftUp, 1, 150, 120}},
                    {"a enter", "a move 50,20 b0", "a down 50,20 b1", "a leave", "a drag 250,20 b1", "a drag 260,20 b1",
                     "a enter", "a move 50,20 b1", "a drag 50,20 b1", "a up 50,20 b1"}},
        CaptureCase{"right_drag_reports_button_2_in_every_record",
                    {{kInputRightButton, 1, 150, 120},
                     {kInputMouseMove, 0, 160, 120},
                     {kInputMouseMove, 1, 170, 125},
                     {kInputRightButton, 0, 170, 125}},
                    {"a down 50,20 b2", "a enter", "a move 60,20 b2", "a drag 60,20 b2", "a move 70,25 b2",
                     "a drag 70,25 b2", "a up 70,25 b2"}},
        CaptureCase{"right_press_during_a_left_hold_takes_the_capture",
                    {{kInputLeftDown, 1, 150, 120},
                     {kInputRightButton, 1, 350, 120},
                     {kInputLeftUp, 1, 350, 120},
                     {kInputRightButton, 0, 350, 120}},
                    {"a down 50,20 b1", "b down 50,20 b2", "b up 50,20 b2"}},
        CaptureCase{
            "second_release_of_a_double_click_comes_only_as_the_double_click",
            {{kInputLeftDown, 1, 150, 120},
             {kInputLeftUp, 1, 150, 120},
             {kInputLeftDown, 1, 150, 120},
             {kInputDoubleClick, 1, 150, 120},
             {kInputMouseMove, 0, 160, 120}},
            {"a down 50,20 b1", "a up 50,20 b1", "a down 50,20 b1", "a double 50,20 b1", "a enter", "a move 60,20 b0"}},
        CaptureCase{
            "right_double_click_ends_the_right_capture",
            {{kInputRightButton, 1, 150, 120}, {kInputDoubleClick, 0, 150, 120}, {kInputMouseMove, 0, 160, 120}},
            {"a down 50,20 b2", "a double 50,20 b0", "a enter", "a move 60,20 b0"}},
        CaptureCase{"window_finishing_while_pressed_gets_no_release",
                    {{kInputLeftDown, 1, 150, 120}, {kFinishScreen, 0, 0, 0}, {kInputLeftUp, 1, 150, 120}},
                    {"a down 50,20 b1"}},
        CaptureCase{"release_without_a_press_reaches_nobody",
                    {{kInputLeftUp, 1, 150, 120}, {kInputRightButton, 0, 150, 120}},
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowManagerTest, MovesHoverAndMoveOnlyWhenThePointerMoves)
{
    mWindows->SetScreen(MakeScreen(), false, 0);
    mJournal.clear();
    Send(kInputMouseMove, 0, 150, 120);
    Send(kInputMouseMove, 0, 150, 120);  // the same point: nothing new
    Send(kInputMouseMove, 0, 151, 120);
    Send(kInputMouseMove, 0, 350, 120);
    // No button is at this point, so the screen itself is hovered; it starts at 0,0, so its local
    // point equals the event's.
    Send(kInputMouseMove, 0, 1000, 700);  // the screen itself
    EXPECT_EQ(JoinLines(PointerLines(mJournal)),
              JoinLines({"a enter", "a move 50,20 b0", "a move 51,20 b0", "a leave", "b enter", "b move 50,20 b0",
                         "b leave", "screen enter", "screen move 1000,700 b0"}));
}

TEST_F(WindowManagerTest, WheelGoesToTheLastPointerPosition)
{
    mWindows->SetScreen(MakeScreen(), false, 0);
    mJournal.clear();
    // The manager has seen no move yet, and it does not fall back on the point carried by the
    // wheel event.
    Send(kInputWheel, 1, 350, 120);  // no pointer position yet: nobody
    EXPECT_TRUE(PointerLines(mJournal).empty()) << JoinLines(mJournal);
    Send(kInputMouseMove, 0, 150, 120);
    // Clears the enter and move lines, because the check below compares the whole journal.
    mJournal.clear();
    Send(kInputWheel, -1, 350, 120);  // the event's own point lies over "b"
    // The wheel step, here -1, is reported in the place where other records carry the button.
    EXPECT_EQ(JoinLines(mJournal), JoinLines({"a wheel 50,20 b-1"}));
}

TEST_F(WindowManagerTest, KeysReachAPausedHiddenTopScreen)
{
    TProbeWindow* lower = MakeScreen("lower");
    TProbeWindow* top = MakeScreen("top");
    mWindows->SetScreen(lower, false, 0);
    mWindows->SetScreen(top, false, 0);
    top->mNoteUpdates = lower->mNoteUpdates = true;
    // Pausing stops updates but not input. Both screens would note their updates, so an empty
    // journal after Update shows that neither got one.
    mWindows->SetAllPaused(true);
    // A hidden popup is passed over for keys, but the top screen gets them even while hidden, and
    // "lower" does not step in for it.
    top->Hide();
    mJournal.clear();
    mWindows->Update(0.1f);
    EXPECT_TRUE(mJournal.empty()) << "paused screens are not updated:" << JoinLines(mJournal);
    Send(kInputKeyDown, 27, 0, 0, 1);
    // 0x20AC is 8364 in decimal, the form in which the probe writes the code point.
    Send(kInputText, 0x20AC);
    ASSERT_GE(mJournal.size(), 2u);
    EXPECT_EQ(mJournal.front(), "top keydown 27");
    EXPECT_TRUE(Has(mJournal, "top text 8364")) << JoinLines(mJournal);
    EXPECT_FALSE(Has(mJournal, "lower keydown 27"));
}

TEST_F(WindowManagerTest, KeyTakenByTheFirstChildIsNotOfferedToTheSecond)
{
    TProbeWindow* screen = MakeScreen();
    mWindows->SetScreen(screen, false, 0);
    // FindChild gives the base window type, and mTakesKeys belongs to the probe. The cast holds
    // because MakeScreen creates its children as probes.
    static_cast<TProbeWindow*>(screen->FindChild("a"))->mTakesKeys = true;
    mJournal.clear();
    Send(kInputKeyUp, 32);
    // The window itself comes first, then its children in the order they were created, until one
    // takes the key. "a" takes it, so "b" has no line.
    EXPECT_EQ(JoinLines(mJournal), JoinLines({"screen keyup 32", "a keyup 32"}));
}

// Five steps of 0.1 s run a delay of 0.5 s out: the written subtraction leaves 1.5e-8 of it in
// floats, and the popup would show a step late.
TEST_F(WindowManagerTest, DelayedPopupShowsWhenItsDelayHasRunOut)
{
    mWindows->SetScreen(MakeScreen(), false, 0);
    TProbeListener listener(&mJournal);
    TProbeWindow* popup = MakePopup();
    popup->mId = 77;
    popup->SetListener(&listener);
    mJournal.clear();
    mWindows->AddPopup(popup, 0.5f);
    // While it waits, the popup is on the delayed list only: the id search covers that list, but
    // HasOpenPopups and GetPopups do not count it.
    EXPECT_EQ(mWindows->FindWindowById(77), popup) << "a waiting popup is found by id";
    EXPECT_FALSE(mWindows->HasOpenPopups());
    // Four steps make 0.4 s of the 0.5 s, so the popup must still be waiting after each of them.
    for (int i = 1; i <= 4; ++i) {
        mWindows->Update(0.1f);
        EXPECT_TRUE(mWindows->GetPopups().empty()) << "after update " << i;
    }
    // Neither the show nor the added notice may come at the request; both wait until the popup
    // opens.
    EXPECT_TRUE(mJournal.empty()) << JoinLines(mJournal);
    mWindows->Update(0.1f);
    ASSERT_EQ(mWindows->GetPopups().size(), 1u);
    EXPECT_TRUE(mWindows->GetDelayedPopups().empty());
    EXPECT_TRUE(mWindows->HasOpenPopups());
    // For a popup the listener hears "added" after the window and its children are shown. A screen
    // pushed without a fader does it the other way round.
    EXPECT_EQ(JoinLines(mJournal), JoinLines({"popup show", "ok show", "popup added"}));

    mJournal.clear();
    mWindows->AddPopup(popup, 0.0f);  // already open: nothing
    // An open popup must not go on the delayed list as well, or it would be added a second time
    // when 0.3 s had passed.
    mWindows->AddPopup(popup, 0.3f);
    EXPECT_TRUE(mJournal.empty()) << JoinLines(mJournal);
    EXPECT_EQ(mWindows->GetPopups().size(), 1u);
    EXPECT_TRUE(mWindows->GetDelayedPopups().empty());
    mWindows->AddPopup(nullptr, 0.0f);
    EXPECT_EQ(mWindows->GetPopups().size(), 1u);
}

TEST_F(WindowManagerTest, FindsByIdScreensFirstAndClosesWithoutDeleting)
{
    TProbeWindow* screen = MakeScreen();
    screen->mId = 5;
    mWindows->SetScreen(screen, false, 0);
    TProbeListener listener(&mJournal);
    TProbeWindow* same = MakePopup("same id");
    same->mId = 5;
    TProbeWindow* popup = MakePopup();
    popup->mId = 9;
    popup->SetListener(&listener);
    mWindows->AddPopup(same, 0.0f);
    mWindows->AddPopup(popup, 0.0f);
    // The screen and the popup "same id" both carry 5; the screens are searched first, so the
    // screen wins.
    EXPECT_EQ(mWindows->FindWindowById(5), screen);
    EXPECT_EQ(mWindows->FindWindowById(20), nullptr);
    EXPECT_EQ(mWindows->FindWindowById(-1), nullptr) << "children are not searched";
    mJournal.clear();
    // Closing takes the popup off the list, tells its listener and hands the window back. From
    // here the caller owns it, hence the delete at the end of the test.
    TMyWindow* closed = mWindows->CloseWindowById(9);
    EXPECT_EQ(closed, popup);
    EXPECT_EQ(JoinLines(mJournal), JoinLines({"popup removed"})) << "neither hidden nor deleted";
    EXPECT_EQ(mWindows->GetPopups().size(), 1u);
    EXPECT_EQ(mWindows->CloseWindowById(9), nullptr);
    delete closed;
}

TEST_F(WindowManagerTest, RemoveAllPopupsDeletesOpenAndWaitingOnesWithoutNotices)
{
    mWindows->SetScreen(MakeScreen(), false, 0);
    TProbeListener listener(&mJournal);
    TProbeWindow* open = MakePopup("open");
    open->SetListener(&listener);
    mWindows->AddPopup(open, 0.0f);
    TProbeWindow* waiting = MakePopup("waiting");
    waiting->SetListener(&listener);
    // No Update runs in this test, so this popup is still on the delayed list when everything is
    // removed.
    mWindows->AddPopup(waiting, 2.0f);
    // Makes the manager hold a reference to a child of the popup, which has to be dropped when the
    // popup is deleted.
    Send(kInputMouseMove, 0, 530, 330);  // hovers "ok" of the open popup
    ASSERT_NE(mWindows->GetHoveredWindow(), nullptr);
    mJournal.clear();
    mWindows->RemoveAllPopups();
    EXPECT_TRUE(Has(mJournal, "open deleted"));
    EXPECT_TRUE(Has(mJournal, "waiting deleted"));
    EXPECT_FALSE(Has(mJournal, "open removed"));
    EXPECT_TRUE(mWindows->GetPopups().empty());
    EXPECT_TRUE(mWindows->GetDelayedPopups().empty());
    EXPECT_EQ(mWindows->GetHoveredWindow(), nullptr) << "no reference to a deleted window is kept";
    mJournal.clear();
    // With the popups gone the screen takes the pointer again. "a" is entered without a leave for
    // the deleted "ok".
    Send(kInputMouseMove, 0, 150, 120);
    EXPECT_EQ(JoinLines(PointerLines(mJournal)), JoinLines({"a enter", "a move 50,20 b0"}));
}

TEST_F(WindowManagerTest, DeletedPressedWindowIsForgotten)
{
    TProbeWindow* screen = MakeScreen();
    mWindows->SetScreen(screen, false, 0);
    Send(kInputMouseMove, 0, 150, 120);
    Send(kInputLeftDown, 1, 150, 120);
    delete screen->FindChild("a");  // its screen drops it while it is pressed and hovered
    EXPECT_EQ(screen->FindChild("a"), nullptr);
    EXPECT_EQ(mWindows->GetPressedWindow(), nullptr);
    EXPECT_EQ(mWindows->GetHoveredWindow(), nullptr);
    mJournal.clear();
    // The point lies over the screen, yet the screen gets no enter: during a hold only the pressed
    // window can be hovered, and it is gone. The release then has nobody to go to.
    Send(kInputMouseMove, 1, 160, 120);
    Send(kInputLeftUp, 1, 160, 120);
    EXPECT_TRUE(PointerLines(mJournal).empty()) << JoinLines(mJournal);
}

TEST_F(WindowManagerTest, DrawsScreensBottomUpThenPopupsAndSkipsTheSelfDrawn)
{
    TProbeWindow* lower = MakeScreen("lower");
    TProbeWindow* upper = MakeScreen("upper");
    TProbeWindow* hidden = MakeScreen("drawn by another");
    TProbeWindow* popup = MakePopup();
    // Stays on the screen stack, even at its top, but Draw leaves it out.
    hidden->mAutoDraw = false;
    for (TProbeWindow* w : {lower, upper, hidden, popup}) w->mNoteDraws = true;
    // The popup is added before the screens, so its place at the end of the drawing order cannot
    // come from the order of the calls.
    mWindows->AddPopup(popup, 0.0f);
    mWindows->SetScreen(lower, false, 0);
    mWindows->SetScreen(upper, false, 0);
    mWindows->SetScreen(hidden, false, 0);
    mJournal.clear();
    mWindows->Draw();
    EXPECT_EQ(JoinLines(mJournal), JoinLines({"lower draw at 0,0", "upper draw at 0,0", "popup draw at 500,300"}));
}

// Screen changes behind the fader.
class ScreenChangeTest : public WindowManagerTest {
protected:
    void SetUp() override
    {
        WindowManagerTest::SetUp();
        mWindows->AddFader(new TFaderShadow());  // darkens in 0.5 s, lightens in 0.5 s, waits 0.2 s
        mOld = MakeScreen("old");
        // The manager deletes this screen after the swap, so mOld must not be used past that point
        // unless a test turns the flag off.
        mOld->mAutoDelete = true;
        mOld->mNoteUpdates = true;
        mWindows->SetScreen(mOld, false, 0);
    }
    TProbeWindow* mOld = nullptr;
};

TEST_F(ScreenChangeTest, FaderSwapsAtTheFifthStepWithTheOldScreenStillLive)
{
    TProbeListener listener(&mJournal);
    TProbeWindow* next = MakeScreen("next");
    next->SetListener(&listener);
    // The second argument asks to replace the top screen instead of pushing onto it; the third
    // picks the fader, with 0 for a change at once.
    mWindows->SetScreen(next, true, 1);
    EXPECT_TRUE(mWindows->IsFadeRunning());
    // Darkening takes 0.5 s, so after four steps of 0.1 s the old screen is still on top, updated
    // and open to input.
    for (int i = 1; i <= 4; ++i) {
        mJournal.clear();
        mWindows->Update(0.1f);
        ASSERT_EQ(mWindows->GetTopScreen(), mOld) << "after update " << i;
        EXPECT_TRUE(Has(mJournal, "old update")) << "the old screen is still updated at step " << i;
        Send(kInputLeftDown, 1, 150, 120);
        Send(kInputLeftUp, 1, 150, 120);
        EXPECT_TRUE(Has(mJournal, "a down 50,20 b1")) << "and still takes input at step " << i;
    }
    mJournal.clear();
    // The fifth step reaches full dark. In this one Update the old screen is hidden and deleted
    // and the new one is shown.
    mWindows->Update(0.1f);
    EXPECT_EQ(mWindows->GetTopScreen(), next);
    EXPECT_EQ(mWindows->GetScreens().size(), 1u);
    EXPECT_TRUE(Has(mJournal, "old hide"));
    EXPECT_TRUE(Has(mJournal, "next show"));
    EXPECT_TRUE(Has(mJournal, "old deleted"));
    EXPECT_FALSE(Has(mJournal, "next added")) << "the fader path sends no added notice";
    EXPECT_TRUE(mWindows->IsFadeRunning()) << "still lightening over the new screen";
    // Five steps use up the 0.5 s of lightening, but the fader counts as running until its 0.2 s
    // wait is over; the 0.3 s step below covers that.
    for (int i = 0; i < 5; ++i) mWindows->Update(0.1f);
    EXPECT_TRUE(mWindows->IsFadeRunning()) << "light again, waiting its 0.2 s";
    mWindows->Update(0.3f);
    EXPECT_FALSE(mWindows->IsFadeRunning());
}

// Locks in a departure: the written second change overwrites the waiting screen's reference, and
// that screen, never shown, would never be deleted.
TEST_F(ScreenChangeTest, NewerFadedScreenWinsAndThePendingOneIsDeleted)
{
    TProbeWindow* first = MakeScreen("first");
    TProbeWindow* second = MakeScreen("second");
    mWindows->SetScreen(first, true, 1);
    // Two steps leave the fader 0.2 s into the dark, so "first" is still pending and has not been
    // shown.
    mWindows->Update(0.1f);
    mWindows->Update(0.1f);
    mJournal.clear();
    mWindows->SetScreen(second, true, 1);
    EXPECT_TRUE(Has(mJournal, "first deleted")) << JoinLines(mJournal);
    EXPECT_EQ(mWindows->GetPendingScreen(), second);
    // The pending screen must be recognised here. Treated as a newer request, it would delete the
    // very window it asks for.
    mWindows->SetScreen(second, true, 1);  // the same again: nothing
    EXPECT_EQ(mWindows->GetPendingScreen(), second);
    // Five steps cover a full 0.5 s of darkening, so the swap has come whether or not the second
    // request started it over.
    for (int i = 0; i < 5; ++i) mWindows->Update(0.1f);
    EXPECT_EQ(mWindows->GetTopScreen(), second);
    EXPECT_EQ(mWindows->GetScreens().size(), 1u);
}

TEST_F(ScreenChangeTest, ReplacedScreenIsKeptWhenItIsNotAutoDeleted)
{
    mOld->mAutoDelete = false;
    TProbeWindow* next = MakeScreen("next");
    mWindows->SetScreen(next, true, 1);
    for (int i = 0; i < 5; ++i) mWindows->Update(0.1f);
    EXPECT_EQ(mWindows->GetTopScreen(), next);
    EXPECT_FALSE(Has(mJournal, "old deleted"));
    EXPECT_FALSE(mOld->mVisible);
    // Without mAutoDelete the swap only hides the old screen and takes it off the stack; the test
    // still owns it and has to delete it.
    delete mOld;
}

TEST_F(ScreenChangeTest, PushWithoutFaderKeepsTheLowerScreenAndReplaceDropsTheTop)
{
    TProbeListener listener(&mJournal);
    TProbeWindow* pushed = MakeScreen("pushed");
    pushed->SetListener(&listener);
    mJournal.clear();
    mWindows->SetScreen(pushed, false, 0);
    EXPECT_EQ(JoinLines(mJournal), JoinLines({"pushed added", "pushed show", "a show", "b show"}));
    mWindows->SetScreen(pushed, false, 0);  // already on the stack: nothing
    EXPECT_EQ(mWindows->GetScreens().size(), 2u);
    mJournal.clear();
    TProbeWindow* replacing = MakeScreen("replacing");
    // Set to show that the flag does not matter on this path: with fader 0 the replaced screen
    // goes back to the caller, neither hidden nor deleted.
    pushed->mAutoDelete = true;
    mWindows->SetScreen(replacing, true, 0);
    EXPECT_TRUE(Has(mJournal, "pushed removed"));
    EXPECT_FALSE(Has(mJournal, "pushed hide"));
    EXPECT_FALSE(Has(mJournal, "pushed deleted")) << "changed at once, even an auto-deleted screen is the caller's";
    // Replacing drops only the top of the stack; mOld below it stays.
    EXPECT_EQ(mWindows->GetScreens(), (std::vector<TMyWindow*>{mOld, replacing}));
    delete pushed;
}

// Locks in a departure: asking for a fader that is not there changes the screen at once, and the
// replaced auto-deleted screen still goes as after the dark, where before it leaked.
TEST_F(ScreenChangeTest, AMissingFaderChangesAtOnceAndStillDeletesTheReplacedScreen)
{
    TProbeWindow* next = MakeScreen("next");
    next->mAutoDelete = true;
    mJournal.clear();
    mWindows->SetScreen(next, true, 2);  // only fader 1 is registered
    EXPECT_FALSE(mWindows->IsFadeRunning());
    // Unlike a change with fader 0, a request for an unregistered fader hides and deletes the
    // replaced screen, so only the new one is left.
    EXPECT_EQ(mWindows->GetScreens(), (std::vector<TMyWindow*>{next}));
    EXPECT_TRUE(Has(mJournal, "old hide"));
    EXPECT_TRUE(Has(mJournal, "old deleted"));
    EXPECT_TRUE(Has(mJournal, "next show"));
}

// Windows that change the lists from inside their own callbacks.
TEST_F(WindowManagerTest, ListChangesInsideCallbacksAreSafe)
{
    TProbeWindow* screen = MakeScreen();
    mWindows->SetScreen(screen, false, 0);
    TProbeListener listener(&mJournal);
    TProbeWindow* first = MakePopup("first");
    TProbeWindow* second = MakePopup("second");
    TProbeWindow* closing = MakePopup("closing");
    TProbeWindow* follower = MakePopup("follower");
    for (TProbeWindow* w : {first, second, closing, follower}) w->mNoteUpdates = true;
    // The order matters: "first" has to be updated before "second" for its callback to remove a
    // popup the walk has not reached yet. "follower" is left out and comes in later through the
    // listener.
    for (TProbeWindow* w : {first, second, closing}) mWindows->AddPopup(w, 0.0f);
    // The first popup's update drops the second; the third finishes, and the notice of its
    // removal opens the next dialog, as a fly window's end does.
    first->mOnUpdate = [&] {
        // RemoveWindow takes the popup off the list and leaves the deleting to the caller, here in
        // the middle of the manager's own walk.
        delete mWindows->RemoveWindow(second);
        // The callback runs again in the second Update below, when the old pointer would name a
        // deleted window.
        second = nullptr;
    };
    closing->mFinished = true;
    closing->mAutoDelete = true;
    closing->SetListener(&listener);
    // Adds to the popup list while the manager is still removing "closing" from it.
    listener.mOnRemoved = [&](TMyWindow*) { mWindows->AddPopup(follower, 0.0f); };
    screen->mOnUpdate = [&] { mWindows->SetAllPaused(false); };
    mJournal.clear();
    mWindows->Update(0.1f);
    EXPECT_TRUE(Has(mJournal, "first update"));
    EXPECT_TRUE(Has(mJournal, "second deleted"));
    EXPECT_FALSE(Has(mJournal, "second update")) << JoinLines(mJournal);
    EXPECT_TRUE(Has(mJournal, "closing removed"));
    EXPECT_TRUE(Has(mJournal, "follower show"));
    EXPECT_TRUE(Has(mJournal, "closing deleted"));
    EXPECT_FALSE(Has(mJournal, "follower update")) << "added after the walk began";
    // "second" and "closing" are gone and "follower" stands at the end, so both removals and the
    // addition took effect within one Update.
    EXPECT_EQ(mWindows->GetPopups(), (std::vector<TMyWindow*>{first, follower}));
    mJournal.clear();
    mWindows->Update(0.1f);
    EXPECT_TRUE(Has(mJournal, "follower update"));
}

// A window's prepare step, which may load what the frame shows, may also open and close windows.
TEST_F(WindowManagerTest, ListChangesInsidePrepareAreSafe)
{
    mWindows->SetScreen(MakeScreen(), false, 0);
    TProbeWindow* opener = MakePopup("opener");
    TProbeWindow* dropped = MakePopup("dropped");
    mWindows->AddPopup(opener, 0.0f);
    mWindows->AddPopup(dropped, 0.0f);
    // The list expected after the frame: "opener", then the new popups in the order they were
    // opened.
    std::vector<TMyWindow*> after{opener};
    opener->mOnPrepare = [&] {
        // "dropped" comes after "opener" in the list, so it vanishes before the walk gets to it.
        delete mWindows->RemoveWindow(dropped);
        // More than the list had room for, so that it moves while it is walked.
        for (int i = 0; i < 16; ++i) {
            after.push_back(MakePopup("opened"));
            mWindows->AddPopup(after.back(), 0.0f);
        }
    };
    opener->mNoteDraws = dropped->mNoteDraws = true;
    mJournal.clear();
    mWindows->Draw();
    // The callback must not run in a later Draw: "dropped" is already deleted, and the lambda
    // refers to locals of this test.
    opener->mOnPrepare = nullptr;
    EXPECT_TRUE(Has(mJournal, "dropped deleted"));
    EXPECT_EQ(mWindows->GetPopups(), after);
    // Exactly one line shows that the walk neither lost its place nor drew "opener" twice when the
    // list moved.
    EXPECT_EQ(std::count(mJournal.begin(), mJournal.end(), "opener draw at 500,300"), 1) << JoinLines(mJournal);
}

TEST_F(WindowManagerTest, FinishedScreenLeavesAndTheNextOneTakesInput)
{
    TProbeWindow* lower = MakeScreen("lower");
    TProbeWindow* upper = MakeScreen("upper");
    upper->mAutoDelete = true;
    mWindows->SetScreen(lower, false, 0);
    mWindows->SetScreen(upper, false, 0);
    Send(kInputMouseMove, 0, 150, 120);  // hovers the upper screen's "a"
    upper->mFinished = true;
    mJournal.clear();
    mWindows->Update(0.1f);
    // The whole tree is hidden first and then deleted, each time the parent before its children.
    // The hovered "a" gets no leave, only the hide and the delete.
    EXPECT_EQ(JoinLines(mJournal),
              JoinLines({"upper hide", "a hide", "b hide", "upper deleted", "a deleted", "b deleted"}));
    EXPECT_EQ(mWindows->GetHoveredWindow(), nullptr);
    mJournal.clear();
    // One pixel away from the last position, because a move to the same point is ignored.
    Send(kInputMouseMove, 0, 151, 120);
    EXPECT_EQ(JoinLines(PointerLines(mJournal)), JoinLines({"a enter", "a move 51,20 b0"}));
}

TEST_F(WindowManagerTest, BringPopupToFrontMakesItTheModalOne)
{
    mWindows->SetScreen(MakeScreen(), false, 0);
    TProbeWindow* back = MakePopup("back");
    TProbeWindow* front = MakePopup("front");
    mWindows->AddPopup(back, 0.0f);
    mWindows->AddPopup(front, 0.0f);
    EXPECT_EQ(mWindows->TopInputPopup(), front);
    mWindows->BringPopupToFront(back);
    // The last popup in the list is the topmost, so bringing one to the front moves it to the end,
    // and input follows.
    EXPECT_EQ(mWindows->GetPopups(), (std::vector<TMyWindow*>{front, back}));
    EXPECT_EQ(mWindows->TopInputPopup(), back);
    mWindows->BringPopupToFront(nullptr);
    EXPECT_EQ(mWindows->GetPopups().size(), 2u);
}

// Typed text through SDL, the frame loop and the manager: one call per code point.
class WindowsShell : public TRecordingShell {
public:
    void HandleInput(const InputEvent_t& event) override
    {
        TRecordingShell::HandleInput(event);
        // Asks for the instance at each event instead of keeping a pointer that a Destroy would
        // leave dangling.
        TMyWindowManager::Instance()->HandleEvent(&event);
    }
};

TEST_F(WindowManagerTest, TypedTextArrivesAsWholeCodePoints)
{
    WindowsShell shell;
    ASSERT_EQ(StartApplication(&shell), 0);
    // Fetched again after the start, so that the test and the shell work on the same manager.
    mWindows = TMyWindowManager::Instance();
    mWindows->SetScreen(MakeScreen(), false, 0);
    mJournal.clear();
    // Three characters of one, two and three UTF-8 bytes: 61 is 97, C3 A9 is U+00E9 or 233, and E2
    // 82 AC is U+20AC or 8364. Passing on single bytes would give six calls instead of three.
    ASSERT_TRUE(PushEvent(MakeTextInputEvent("a\xC3\xA9\xE2\x82\xAC")));
    RunFrames(1);
    Journal texts;
    for (const std::string& line : mJournal)
        if (line.rfind("screen text", 0) == 0) texts.push_back(line);
    EXPECT_EQ(JoinLines(texts), JoinLines({"screen text 97", "screen text 233", "screen text 8364"}));
    StopApplication();
}
}  // namespace
