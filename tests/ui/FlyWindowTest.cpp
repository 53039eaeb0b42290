// Classic and fly windows built from layout files: the flight's timing and resting, the closing
// button's id as the child's result, no hits while flying, sizes, fades, the controls a layout
// makes, and missing or late layouts.
#include <gtest/gtest.h>

#include <string>

#include "FlyRecorder.h"
#include "WidgetTest.h"
#include "ui/TBaseSlider.h"
#include "ui/TClassicWindow.h"
#include "ui/TFlyWindow.h"
#include "ui/TMyButton.h"
#include "ui/TMyEditWindow.h"
#include "ui/TMyImage.h"
#include "ui/TMyWindowManager.h"
#include "ui/TSimpleTextImage.h"

namespace {
// Writes small layout files, opens windows from them and steps time by hand to check where a
// window is, what state it is in and what its listener has heard. Most tests go the same way:
// WriteLayout, then Open, then Run in steps of 0.25 s, then the checks. Fly windows pass from
// waiting through flying in and resting to flying out, and the manager updates them as popups.
// Classic windows are also driven directly through Show, Update and Hide. The layout must be
// written before the window that reads it is made.
class FlyWindowTest : public WidgetTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, before any asset is saved. The panel's 200 by 100 is behind
        // many numbers below: a window resting at centre 683, 384 has its corner at 583, 334.
        WidgetTest::SetUp();
        SaveSolidPng("ui/panel.png", 200, 100, 0xFF336699);
        SaveSolidPng("ui/btn.png", 40, 30, 0xFFCC3333);
    }
    // A fly layout whose "window" record has the given attributes, plus more objects.
    void WriteLayout(const std::string& windowAttributes, const std::string& objects = "")
    {
        // The attributes are pasted in as they are, so the caller sees to quotes and to the spaces
        // between them. Each call replaces the same file, so a test has one fly layout at a time.
        WriteAssetFile("ui/fly.xml", "<layout><object name=\"window\" type=\"flywindow\" " + windowAttributes + "/>" +
                                         objects + "</layout>");
    }
    TFlyWindow* Open(TFlyWindowListener* listener = nullptr)
    {
        auto* window = new TFlyWindow(listener, true, "ui/fly.xml");
        // Set only after construction, so a notice sent by the constructor itself cannot carry 12
        // yet.
        window->mId = 12;
        mWindows->AddPopup(window, 0.0f);
        return window;
    }
    static int32_t CentreX(const TMyWindow* w) { return w->mX + w->mWidth / 2; }
    static int32_t CentreY(const TMyWindow* w) { return w->mY + w->mHeight / 2; }
    // Compares addresses without reading through the pointer, because tests also ask about a
    // window that has already been deleted.
    bool IsPopup(const TMyWindow* window) const
    {
        for (const TMyWindow* popup : mWindows->GetPopups())
            if (popup == window) return true;
        return false;
    }
};

// Steps of 0.25 s, exact in binary: each probe is taken after the update that ends at its time.
struct FlightProbe {
    // Counted from the opening of the window, not from the previous probe; the test runs the
    // difference. Times have to rise within a case and be multiples of 0.25.
    float time;
    int32_t state;
    int32_t x, y;  // the window's centre
};

// The window text holds the record's attributes without the image, which the test puts in front.
struct FlightCase {
    const char* name;
    std::string window;
    std::vector<FlightProbe> probes;
};

class FlightTest : public FlyWindowTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(FlightTest, FliesRestsAndLeavesOnTime)
{
    const FlightCase& c = GetParam();
    WriteLayout(std::string("image=\"ui/panel\" ") + c.window);
    TFlyWindow* window = Open();
    float now = 0.0f;
    for (const FlightProbe& probe : c.probes) {
        Run(probe.time - now, 0.25f);
        now = probe.time;
        // Has to stop the test on failure: a window that has left the popups may be deleted, and
        // the checks below read its fields.
        ASSERT_TRUE(IsPopup(window)) << "gone before " << probe.time << " s";
        EXPECT_EQ(window->GetFlyState(), probe.state) << "at " << probe.time << " s";
        EXPECT_NEAR(CentreX(window), probe.x, 1) << "at " << probe.time << " s";
        EXPECT_NEAR(CentreY(window), probe.y, 1) << "at " << probe.time << " s";
    }
}

// Ends in a space so that a stay attribute can be added directly. It moves on one axis only, so
// each flight takes 1 s of the 2: in from y -100 to 384, out from 384 to 900.
constexpr const char* kVertical = R"(x="683" y="384" x1="683" y1="-100" x2="683" y2="900" time="2" )";

// One axis: the flight starts at 0.25 s, so at 0.75 s half of the 484 pixels are done, -100 + 242
// = 142, and it rests at 1.25 s. Two axes: the update that ends the horizontal leg at 1.25 s
// already moves the vertical one by a quarter, -100 + 121 = 21, so the window rests at 2.0 s.
// Leaving after stay 0 starts at 1.5 s, and at 2.0 s the centre is 384 + 258 = 642. A quarter of
// the screen's width is 341.5, hence 342.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlightTest,
    ::testing::Values(
        // The first update only starts the flight; a one-axis flight takes time / 2.
        FlightCase{"one_axis_takes_half_the_time",
                   R"(x="683" y="384" x1="683" y1="-100" time="2" stay="-1")",
                   {{0.25f, 1, 683, -100}, {0.75f, 1, 683, 142}, {1.0f, 1, 683, 263}, {1.25f, 2, 683, 384}}},
        // Horizontally first, then vertically, half the time each.
        FlightCase{"two_axes_fly_one_after_the_other",
                   R"(x="683" y="384" x1="100" y1="-100" time="2" stay="-1")",
                   {{0.75f, 1, 391, -100}, {1.25f, 1, 683, 21}, {1.75f, 1, 683, 263}, {2.0f, 2, 683, 384}}},
        FlightCase{"stay_minus_one_rests_until_closed",
                   R"(x="683" y="384" x1="683" y1="-100" time="2" stay="-1")",
                   {{1.25f, 2, 683, 384}, {100.0f, 2, 683, 384}}},
        FlightCase{"stay_0_leaves_right_after_arriving",
                   std::string(kVertical) + R"(stay="0")",
                   {{1.25f, 2, 683, 384}, {1.5f, 3, 683, 384}, {2.0f, 3, 683, 642}}},
        FlightCase{"stay_3_leaves_three_seconds_after_arriving",
                   std::string(kVertical) + R"(stay="3")",
                   {{1.25f, 2, 683, 384}, {4.0f, 2, 683, 384}, {4.25f, 3, 683, 384}}},
        FlightCase{"no_time_rests_at_once_at_its_resting_point",
                   R"(x="683" y="384" x1="0" y1="0" stay="-1")",
                   {{0.25f, 2, 683, 384}, {5.0f, 2, 683, 384}}},
        FlightCase{"minus_one_rests_in_the_middle", R"(x1="683" y1="-100" time="1" stay="-1")", {{1.0f, 2, 683, 384}}},
        FlightCase{"a_share_of_the_screen",
                   R"(x="0.25" y="0.5" x1="0.25" y1="-100" time="1" stay="-1")",
                   {{1.0f, 2, 342, 384}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyWindowTest, WindowThatStaysAWhileEndsWithResultZeroAndIsDeleted)
{
    WriteLayout(std::string("image=\"ui/panel\" ") + kVertical + "stay=\"3\"");
    TFlyRecorder listener;
    TFlyWindow* window = Open(&listener);
    // It arrives at 1.25 s and stays 3 s, so 4.25 s is the update that starts the fly-out. The
    // flight out takes another second, which is why the done notice must still be absent here.
    Run(4.25f, 0.25f);
    EXPECT_TRUE(listener.Heard("out start 12"));
    EXPECT_FALSE(listener.Heard("out done 12 result 0"));
    Run(1.0f, 0.25f);
    EXPECT_TRUE(listener.Heard("out done 12 result 0")) << JoinJournal(listener.mLines);
    EXPECT_FALSE(IsPopup(window));
    EXPECT_TRUE(mWindows->GetPopups().empty()) << "an auto-deleted window goes after its fly-out";
}

TEST_F(FlyWindowTest, ClosingButtonsIdBecomesTheResultAfterTheFlyOut)
{
    WriteLayout(std::string("image=\"ui/panel\" ") + kVertical + "stay=\"-1\"",
                R"(<object name="close" type="button" id="7" image="ui/btn" states="1" x="20" y="20"/>)");
    TFlyRecorder listener;
    TFlyWindow* window = Open(&listener);
    // The window has to be at rest before the click, since it takes no hits in flight.
    Run(1.25f, 0.25f);
    ASSERT_EQ(window->GetFlyState(), TFlyWindow::kFlyResting);
    // Drops the fly-in notices, so the comparison below shows just what the click caused, and in
    // which order.
    listener.mLines.clear();
    Click(583 + 30, 334 + 35);  // the window's corner is 683 - 100, 384 - 50
    EXPECT_EQ(JoinJournal(listener.mLines), JoinJournal({"button 7", "out start 12"}));
    // The result is stored as soon as the button closes the window, but the listener gets it only
    // when the fly-out ends a second later.
    EXPECT_EQ(window->mResult, 7);
    Run(1.0f, 0.25f);
    EXPECT_TRUE(listener.Heard("out done 12 result 7")) << JoinJournal(listener.mLines);
}

TEST_F(FlyWindowTest, WindowInFlightTakesNoHits)
{
    WriteLayout(std::string("image=\"ui/panel\" ") + R"(x="683" y="384" x1="683" y1="300" time="2" stay="-1")",
                R"(<object name="close" type="button" id="7" image="ui/btn" states="1" x="20" y="20"/>)");
    TFlyRecorder listener;
    TFlyWindow* window = Open(&listener);
    Run(0.5f, 0.25f);  // flying: the button is at most 84 pixels from its resting place
    ASSERT_EQ(window->GetFlyState(), TFlyWindow::kFlyingIn);
    EXPECT_FALSE(window->AcceptsInput());
    EXPECT_EQ(mWindows->FindWindowAt(CentreX(window), CentreY(window)), nullptr);
    // Aimed at the button where it is now, 30 and 35 from the window's moving corner, so a miss
    // can come only from the flight. The same click works once the window rests.
    Click(window->mX + 30, window->mY + 35);
    EXPECT_FALSE(listener.Heard("button 7"));
    Run(1.0f, 0.25f);
    ASSERT_EQ(window->GetFlyState(), TFlyWindow::kFlyResting);
    Click(window->mX + 30, window->mY + 35);
    EXPECT_TRUE(listener.Heard("button 7"));
}

struct SizeCase {
    const char* name;
    const char* window;
    int32_t width, height;
};

class WindowSizeTest : public FlyWindowTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(WindowSizeTest, TakesTheRecordsSizeElseThePicturesElseTheScreens)
{
    const SizeCase& c = GetParam();
    // No x, y or time is given, so the window rests at once in the middle of the screen and its
    // centre is 683, 384 whatever its size.
    WriteLayout(std::string(c.window) + R"( x1="683" y1="384" stay="-1")");
    TFlyWindow* window = Open();
    Run(0.25f, 0.25f);
    EXPECT_EQ(window->mWidth, c.width);
    EXPECT_EQ(window->mHeight, c.height);
    EXPECT_EQ(CentreX(window), 683);
    EXPECT_EQ(CentreY(window), 384);
}

// Width and height are settled separately: a record with w 300 and no h takes the picture's height
// of 100. A w of 0 counts as not given, so without a picture the screen's size is used.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowSizeTest,
    ::testing::Values(SizeCase{"the_pictures_size", R"(image="ui/panel")", 200, 100},
                      SizeCase{"the_records_size", R"(image="ui/panel" w="300" h="150")", 300, 150},
                      SizeCase{"one_given_one_from_the_picture", R"(image="ui/panel" w="300")", 300, 100},
                      SizeCase{"no_picture_the_screens_size", R"(w="0")", 1366, 768}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlyWindowTest, MissingLayoutLogsAndRestsOverTheWholeScreen)
{
    TFlyRecorder listener;
    auto* window = new TFlyWindow(&listener, true, "ui/none.xml");
    window->mId = 3;
    mWindows->AddPopup(window, 0.0f);
    Run(0.5f);
    EXPECT_TRUE(ContainsInOrder(ReadLogLines(), {"none.xml"})) << "the missing file is logged";
    EXPECT_TRUE(window->mChildren.empty());
    EXPECT_EQ(window->GetFlyState(), TFlyWindow::kFlyResting);
    EXPECT_EQ(window->mX, 0);
    EXPECT_EQ(window->mY, 0);
    EXPECT_EQ(window->mWidth, 1366);
    EXPECT_EQ(window->mHeight, 768);
    // With no layout there is no flight out to wait for, so one short run is enough for the done
    // notice and for the window to leave the popups.
    window->Close(5);
    Run(0.05f);
    EXPECT_TRUE(listener.Heard("out done 3 result 5")) << JoinJournal(listener.mLines);
    EXPECT_TRUE(mWindows->GetPopups().empty());
}

TEST_F(FlyWindowTest, LayoutLoadedAfterConstructionStillFliesIn)
{
    WriteLayout(std::string("image=\"ui/panel\" ") + kVertical + "stay=\"-1\"");
    TFlyRecorder listener;
    auto* window = new TFlyWindow(&listener, false, "");
    EXPECT_EQ(window->GetFlyState(), TFlyWindow::kFlyResting) << "nothing to fly yet";
    // Loading restarts the state from resting to waiting and tells the listener at once, before
    // any update. The id in the notice is 0 because this test sets none.
    window->LoadLayout("ui/fly.xml", true);
    EXPECT_EQ(window->GetFlyState(), TFlyWindow::kFlyWaiting);
    EXPECT_TRUE(listener.Heard("in start 0"));
    mWindows->AddPopup(window, 0.0f);
    // Same timing as a window built with its layout: the first update starts the flight and half a
    // second of it brings the centre to 142.
    Run(0.75f, 0.25f);
    EXPECT_EQ(window->GetFlyState(), TFlyWindow::kFlyingIn);
    EXPECT_NEAR(CentreY(window), 142, 1);
    Run(0.5f, 0.25f);
    EXPECT_TRUE(listener.Heard("in done 0"));
}

TEST_F(FlyWindowTest, FadingFlyOutWaitsForTheOpacityToReachZero)
{
    WriteLayout(std::string("image=\"ui/panel\" ") +
                R"(x="683" y="384" x1="683" y1="300" x2="683" y2="300" time="0.5" stay="-1" fade="1" alphatime="1")");
    TFlyRecorder listener;
    TFlyWindow* window = Open(&listener);
    // The flight in takes half of 0.5 s and is over early; the fade takes the whole second, and
    // the opacity must be 1 before Close for the numbers below to hold.
    Run(1.0f, 0.25f);  // the fade-in is over too
    ASSERT_EQ(window->GetFlyState(), TFlyWindow::kFlyResting);
    ASSERT_FLOAT_EQ(window->mAlpha, 1.0f);
    window->Close(2);
    Run(0.5f, 0.25f);  // the flight has ended after 0.25 s
    // Position and opacity run side by side, and the fly-out ends with the slower one. The opacity
    // falls from 1 to 0.5 here and reaches 0 after another half second, when the listener is told.
    EXPECT_EQ(window->GetFlyState(), TFlyWindow::kFlyingOut);
    EXPECT_NEAR(window->mAlpha, 0.5f, 1e-4f);
    Run(0.5f, 0.25f);
    EXPECT_TRUE(listener.Heard("out done 12 result 2")) << JoinJournal(listener.mLines);
}

TEST_F(FlyWindowTest, ClassicWindowFadesInWhenShownAndOutWhenHidden)
{
    WriteAssetFile(
        "ui/classic.xml",
        R"(<layout><object name="window" type="window" image="ui/panel" x="300" y="200" alphatime="1"/></layout>)");
    // The record's x and y give the centre, so the corner is 300 - 100 and 200 - 50. The window is
    // never given to the manager, so the test calls Update itself.
    TClassicWindow window("ui/classic.xml", true);
    EXPECT_EQ(window.mX, 200);
    EXPECT_EQ(window.mY, 150);
    EXPECT_EQ(window.GetType(), TMyWindowContainer::kClassicWindow);
    window.Show();
    EXPECT_FLOAT_EQ(window.mAlpha, 0.0f);
    window.Update(0.5f);
    EXPECT_FLOAT_EQ(window.mAlpha, 0.5f);
    window.Update(0.5f);
    EXPECT_FLOAT_EQ(window.mAlpha, 1.0f);
    window.Hide();
    // The fade-out goes on from the current opacity at the same rate: a quarter of a second takes
    // 0.25 off.
    window.Update(0.25f);
    EXPECT_FLOAT_EQ(window.mAlpha, 0.75f);
    window.Close(9);
    EXPECT_EQ(window.mResult, 9);
    // Close does not wait for the fade: at an opacity of 0.75 and with no time passing, Update
    // already returns true.
    EXPECT_TRUE(window.Update(0.0f)) << "a closed window reports finished";
}

TEST_F(FlyWindowTest, LayoutMakesTheControlsItKnowsAndListensToThem)
{
    SaveSolidPng("ui/track.png", 120, 10, 0xFF888888);
    WriteAssetFile("ui/controls.xml", R"(<layout>
        <object name="window" type="window" image="ui/panel" x="100" y="100"/>
        <object name="b" type="button" image="ui/btn" states="1" x="1" y="1"/>
        <object name="nob" type="button" image="ui/btn" states="1" create="0"/>
        <object name="t" type="imagetext" x="1" y="40" w="50" h="20" font="test"/>
        <object name="plain" type="text" x="1" y="40"/>
        <object name="s" type="slider" image="ui/track" x="1" y="60"/>
        <object name="e" type="edit" x="1" y="70" w="60" h="20"/>
        <object name="i" type="image" image="ui/btn" x="60" y="1"/>
        <object name="r" type="rect" x="1" y="1"/>
    </layout>)");
    TClassicWindow window("ui/controls.xml", true);
    std::string names;
    for (const TMyWindow* child : window.mChildren) names += child->mName + " ";
    // Children keep the order of the file. The window's own record is not among them, "nob" is
    // left out by create="0", and the text and rect records make no control.
    EXPECT_EQ(names, "b t s e i ");
    auto* button = dynamic_cast<TMyButton*>(window.FindChild("b"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->mButtonListener, &window);
    auto* slider = dynamic_cast<TBaseSlider*>(window.FindChild("s"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->mSliderListener, &window);
    auto* edit = dynamic_cast<TMyEditWindow*>(window.FindChild("e"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->mEditListener, &window);
    EXPECT_NE(dynamic_cast<TSimpleTextImage*>(window.FindChild("t")), nullptr);
    EXPECT_NE(dynamic_cast<TMyImage*>(window.FindChild("i")), nullptr);
    TMyButtonListener other;
    // Until now the window itself listened to its controls; this call points its buttons at
    // another listener after they were made.
    window.SetButtonsListener(&other);
    EXPECT_EQ(button->mButtonListener, &other);
}

TEST_F(FlyWindowTest, WindowBuiltFromARecordNameIsKeptByTheManager)
{
    // Must come before the window is built, because the constructor looks the name up among the
    // loaded records.
    LoadInterface(R"(<interface><object name="board" type="window" image="ui/panel" x="683" y="384"/></interface>)");
    // The InfoName_t wrapper tells a record's name apart from the layout path that the other
    // constructor takes.
    auto* window = new TClassicWindow(TClassicWindow::InfoName_t{"board"});
    EXPECT_EQ(window->mId, 4);
    EXPECT_EQ(window->mWidth, 200);
    EXPECT_EQ(window->mX, 583);
    mWindows->SetScreen(window, false, 0);
    window->Close(1);
    // The manager drops the finished screen during an update, so Close alone would leave it on the
    // stack.
    Run(0.05f);
    EXPECT_EQ(mWindows->GetTopScreen(), nullptr) << "finished screens leave the stack";
    delete window;  // still ours: the manager does not delete it
}
}  // namespace

namespace {
// Changing screens from the fly-out notice deletes every popup, the one that told it among them.
class TClearingListener : public TFlyWindowListener {
public:
    // The window that sends this notice is deleted before the call returns, so its code must not
    // touch its own members afterwards. The count is in the listener, which outlives the window.
    void OnFlyOutDone(TFlyWindow*, int32_t, int32_t) override
    {
        ++mCalls;
        TMyWindowManager::Instance()->RemoveAllPopups();
    }
    int mCalls = 0;
};

TEST_F(FlyWindowTest, ListenerMayDeleteTheWindowFromItsFlyOutNotice)
{
    WriteLayout(std::string("image=\"ui/panel\" ") + kVertical + "stay=\"0\"");
    TClearingListener listener;
    Open(&listener);
    // The fly-out ends at 2.5 s: in by 1.25 s, leaving at 1.5 s, then one second of flight. The
    // time left over lets the manager go on updating after the popups were removed in the middle
    // of an update.
    Run(4.0f, 0.25f);
    // A count of one shows that the notice is not sent a second time.
    EXPECT_EQ(listener.mCalls, 1);
    EXPECT_TRUE(mWindows->GetPopups().empty());
}
}  // namespace
