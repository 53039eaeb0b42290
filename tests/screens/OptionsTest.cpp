// The options and pause windows on their shipped layouts: the check boxes and volume sliders as the
// profile and the display have them, volumes acting at once and reaching the profile's bytes with
// OK only, the full-screen guard on small desktops, the menu music the window starts and stops; the
// pause window's keys, and in the running game one pause window however often the focus goes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>

#include "DialogTest.h"
#include "FlyRecorder.h"
#include "TGameStartTest.h"
#include "app/AppGlobals.h"
#include "app/InputEvent.h"
#include "app/StringHelpers.h"
#include "app/TPlatform.h"
#include "gfx/TGameCursors.h"
#include "media/TSoundManager.h"
#include "screens/TGameShell.h"
#include "screens/TOptionsWindow.h"
#include "screens/TPauseWindow.h"
#include "ui/TMessageBoxOkWindow.h"
#include "ui/TMyButton.h"
#include "ui/TSimpleTextImage.h"

namespace {
// Profile data offsets (after the checksum): music, voice and sound volumes in thousandths.
constexpr size_t kMusicOffset = 4, kVoiceOffset = 8, kSoundOffset = 12;
// Settings data offset of the drawn-cursor flag (version, two reserved bytes, game state, full
// screen, wide screen come first).
constexpr size_t kCustomCursorOffset = 12;

// Saves and restores the desktop height around a test, opens the options window with mListener
// attached, and finds sliders by name. The tests derived from it follow one pattern: set up
// player, display or sound, open the window, click or slide, run some time, then read the state
// back.
class OptionsTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // Kept because the full-screen tests overwrite this height with 768, 600 or 480 to stand
        // for desktops of different sizes.
        mOldDesktopHeight = mHeightBeforeStart;
    }
    void TearDown() override
    {
        // Put back before the base class tears down, so that a height such as 480 does not outlast
        // the test that set it.
        mHeightBeforeStart = mOldDesktopHeight;
        DialogTest::TearDown();
    }
    // The default is the shipped layout; a test may pass a layout it has written itself. The
    // window reports to mListener, which belongs to the fixture, so the tests can still ask about
    // the result once the window is gone.
    TOptionsWindow* OpenOptions(const std::string& layout = "ui/options.xml")
    {
        return Open(new TOptionsWindow(layout, 0, &mListener));
    }
    // The cast gives null for a child that is not a slider, so a name passed here must belong to
    // one before the result goes on to SlideTo.
    TBaseSlider* Slider(TOptionsWindow* window, const char* name)
    {
        return dynamic_cast<TBaseSlider*>(window->FindChild(name));
    }

    // Takes down the window's reports as text: closing with OK is heard as "out done 24 result 1",
    // closing with the menu button as "out done 24 result 4".
    TFlyRecorder mListener;
    int32_t mOldDesktopHeight = 0;
};

TEST_F(OptionsTest, OpensWithTheDisplayCursorAndVolumesAsTheyAre)
{
    // The two volumes differ from each other and from the stored defaults of 0.4 and 0.5, so
    // swapped sliders or sliders left at a default would both fail the test.
    GetUserInfo()->mMusicVolume = 0.2f;
    GetUserInfo()->mSoundVolume = 0.7f;
    TGameCursors::Instance()->SetDrawnMode(false);
    TOptionsWindow* window = OpenOptions();
    ASSERT_NE(window->mFullscreen, nullptr);
    ASSERT_NE(window->mCustomCursor, nullptr);
    ASSERT_NE(window->mMusicSlider, nullptr);
    ASSERT_NE(window->mSoundSliders[0], nullptr);
    EXPECT_EQ(window->mId, TOptionsWindow::kWindowId);
    EXPECT_EQ(window->mFullscreen->mId, TOptionsWindow::kFullscreenId);
    EXPECT_EQ(window->mFullscreen->mChecked, gSettings->IsFullscreen());
    EXPECT_FALSE(window->mCustomCursor->mChecked);
    EXPECT_FLOAT_EQ(window->mMusicSlider->GetPosition(), 0.2f);
    EXPECT_FLOAT_EQ(window->mSoundSliders[0]->GetPosition(), 0.7f);
    EXPECT_NE(window->mOk, nullptr);
    EXPECT_NE(window->mMenu, nullptr);
    Shot("options");
}

// Ties one slider to the three places its volume must reach: the field in the running profile, the
// sound manager, and the bytes of the saved profile.
struct VolumeCase {
    const char* name;
    const char* slider;
    // A member pointer, so that one test body reads the music or the sound field through
    // GetUserInfo()->*c.field.
    float TUserInfo::*field;
    // A plain function pointer, which a lambda without captures converts to. It is called after
    // the slide, so it reads the sound manager as it is then and not as it was when the cases were
    // listed.
    float (*heard)();  // what the sound manager now has
    size_t offset;
    int32_t stored;  // the default in the file, in thousandths
};
// googletest finds this by its signature and prints the case name in a failure, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const VolumeCase& c, std::ostream* os)
{
    *os << c.name;
}

class OptionsVolumeTest : public OptionsTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(OptionsVolumeTest, SliderActsAtOnceAndReachesTheProfileWithOk)
{
    const VolumeCase& c = GetParam();
    // The player comes first so that there is a profile 1 to read. Its file still holds the
    // defaults, 400 for music and 500 for sound, which the check before OK relies on.
    gSettings->AddUser("Ann");
    TOptionsWindow* window = OpenOptions();
    SlideTo(Slider(window, c.slider), 0.25f);
    EXPECT_NEAR(GetUserInfo()->*c.field, 0.25f, 0.004f) << c.slider;
    EXPECT_NEAR(c.heard(), 0.25f, 0.004f) << "the sound group hears it at once";
    EXPECT_EQ(Int32At(ProfileData(1), c.offset), c.stored) << "nothing is saved before OK";

    ClickOn(window->mOk);
    // A second for the window to fly out. The popup count and the listener's line are read only
    // after it.
    Run(1.0f);
    EXPECT_EQ(CountPopups(TOptionsWindow::kWindowId), 0);
    EXPECT_TRUE(mListener.Heard("out done 24 result 1"));
    // The 0.25 is stored as 250 thousandths. The tolerance of 4 is the 0.004 allowed above, on the
    // file's scale.
    EXPECT_NEAR(Int32At(ProfileData(1), c.offset), 250, 4);
}

// The last argument builds the end of the test names from the case names, so these must be unique
// and keep to letters, digits and underscores. Music and sound start from different defaults, 400
// and 500, so reading the wrong offset shows before OK as well.
INSTANTIATE_TEST_SUITE_P(
    Sliders, OptionsVolumeTest,
    ::testing::Values(VolumeCase{"music", "musicsld", &TUserInfo::mMusicVolume,
                                 [] { return GetSoundManager()->GetMusicVolume(); }, kMusicOffset, 400},
                      VolumeCase{"sound", "soundsld", &TUserInfo::mSoundVolume,
                                 [] { return GetSoundManager()->GetSoundVolume(0); }, kSoundOffset, 500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsTest, LayoutsWithSlidersNineAndTenSetTheOtherTwoSoundGroups)
{
    // A layout with all four sliders, written before the window that loads it is opened. The names
    // are only a to d, as the test needs them just to find a slider; the ids 9 and 10 mark the
    // voice slider and the third one. OK has id 1, the result the listener hears when it is
    // clicked.
    WriteAssetFile("ui/options4.xml", R"(<layout>
        <style name="s" type="slider" image="textures/gui/slider_track" tumb="textures/gui/slider_thumb" xoffset="16"/>
        <object name="window" type="flywindow" image="textures/gui/panel_options" stay="-1"/>
        <object name="a" type="slider" style="s" id="5" x="100" y="100"/>
        <object name="b" type="slider" style="s" id="6" x="100" y="150"/>
        <object name="c" type="slider" style="s" id="9" x="100" y="200"/>
        <object name="d" type="slider" style="s" id="10" x="100" y="250"/>
        <object name="ok" type="button" image="textures/gui/button_wide" states="4" id="1" x="100" y="400"/>
    </layout>)");
    gSettings->AddUser("Ann");
    TOptionsWindow* window = OpenOptions("ui/options4.xml");
    SlideTo(Slider(window, "c"), 0.5f);
    EXPECT_NEAR(GetUserInfo()->mVoiceVolume, 0.5f, 0.004f);
    EXPECT_NEAR(GetSoundManager()->GetSoundVolume(1), 0.5f, 0.004f);
    SlideTo(Slider(window, "d"), 0.75f);
    EXPECT_NEAR(GetUserInfo()->mThirdVolume, 0.75f, 0.004f);
    // Read again after the other slider has moved: had both shared one volume, the voice would now
    // be 0.75.
    EXPECT_NEAR(GetUserInfo()->mVoiceVolume, 0.5f, 0.004f) << "group 2 has a volume of its own";
    ClickOn(window->mOk);
    Run(1.0f);
    const std::string data = ProfileData(1);
    EXPECT_NEAR(Int32At(data, kVoiceOffset), 500, 4);
    // OK writes the profile with all its volumes, so the two sliders left alone must come out with
    // their defaults, 400 and 500, and not with zeros or a neighbour's value.
    EXPECT_EQ(Int32At(data, kMusicOffset), 400) << "the other volumes stay";
    EXPECT_EQ(Int32At(data, kSoundOffset), 500);
}

TEST_F(OptionsTest, MenuClosesWithoutSavingButTheNewVolumesStayForThisRun)
{
    gSettings->AddUser("Ann");
    // The file is kept whole for the comparison below, so a change to any byte of the profile
    // would show, not only one to the sound volume.
    const std::string before = ReadUserFile("user1");
    TOptionsWindow* window = OpenOptions();
    SlideTo(window->mSoundSliders[0], 0.75f);
    ClickOn(window->mMenu);
    Run(1.0f);
    EXPECT_TRUE(mListener.Heard("out done 24 result 4"));
    EXPECT_EQ(ReadUserFile("user1"), before);
    // The running profile and the sound manager both keep 0.75, although the file still has the
    // old value: closing with this button does not undo a slide.
    EXPECT_NEAR(GetUserInfo()->mSoundVolume, 0.75f, 0.004f);
    EXPECT_NEAR(GetSoundManager()->GetSoundVolume(0), 0.75f, 0.004f);
}

// A first start has no player and no profile to save into: OK keeps the volumes in the settings,
// and the next start's options show them.
TEST_F(OptionsTest, WithoutAPlayerOkKeepsTheVolumesForTheNextStart)
{
    TOptionsWindow* window = OpenOptions();
    SlideTo(window->mMusicSlider, 0.25f);
    ClickOn(window->mOk);
    Run(1.0f);
    // The settings are destroyed next, so the test goes on only once the window, which works on
    // them, has closed.
    ASSERT_EQ(CountPopups(TOptionsWindow::kWindowId), 0);

    DestroySettings();  // the next start: settings and profile read afresh
    CreateSettings("mysettings");
    ASSERT_TRUE(gSettings->LoadSettings());
    // False shows that no profile was loaded, so the 0.25 found below can have come only from the
    // settings file.
    EXPECT_FALSE(gSettings->LoadCurrentUser());
    window = OpenOptions();
    EXPECT_NEAR(window->mMusicSlider->GetPosition(), 0.25f, 0.004f);
}

TEST_F(OptionsTest, CursorBoxSwitchesTheDrawnCursorAndTheSettingsFlag)
{
    // The drawn mode of the cursor and the flag in the settings are two separate states. Both are
    // set here so that they agree before the box is clicked, and the test then checks that a click
    // moves them together.
    TGameCursors::Instance()->SetDrawnMode(true);
    gSettings->SetCustomCursor(true);
    TOptionsWindow* window = OpenOptions();
    ASSERT_TRUE(window->mCustomCursor->mChecked);

    ClickOn(window->mCustomCursor);
    EXPECT_FALSE(window->mCustomCursor->mChecked);
    EXPECT_FALSE(TGameCursors::Instance()->IsDrawnMode());
    EXPECT_FALSE(gSettings->IsCustomCursor());
    // Written out here by the test itself, so that the flag can be read from the file while the
    // window is still open.
    ASSERT_TRUE(gSettings->SaveSettings());
    // The substr drops the four bytes of the checksum, so the flag is byte 4 + 12 = 16 of the
    // file. If the file is too short, substr or at throws and the test fails, where a plain index
    // would read past the end.
    EXPECT_EQ(ReadUserFile("settings.dat").substr(4).at(kCustomCursorOffset), 0);

    ClickOn(window->mCustomCursor);
    EXPECT_TRUE(TGameCursors::Instance()->IsDrawnMode());
    ASSERT_TRUE(gSettings->SaveSettings());
    EXPECT_EQ(ReadUserFile("settings.dat").substr(4).at(kCustomCursorOffset), 1);
    EXPECT_EQ(window->GetFlyState(), TFlyWindow::kFlyResting) << "check boxes do not close the window";
}

// What the check boxes switched at once, Cancel switches back; OK keeps it.
struct SwitchCase {
    const char* name;
    bool cancel;  // Cancel, else OK
};
class OptionsSwitchTest : public OptionsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(OptionsSwitchTest, CancelPutsTheDisplayAndTheCursorBackAndOkKeepsThem)
{
    const SwitchCase& c = GetParam();
    mHeightBeforeStart = 768;  // a desktop on which the game may leave full screen
    // The platform gets the real window, as this test reads the full-screen state and the size
    // from the window and not just from the settings.
    TPlatform::Instance()->SetWindow(gWindow);
    // Display and cursor both start switched on and the two clicks switch both off. That makes the
    // expected end the same for all four states: on again after Cancel, off after OK, which is the
    // value of c.cancel.
    gSettings->UpdateDisplay(true, true);
    ASSERT_TRUE(IsWindowFullscreen());
    TGameCursors::Instance()->SetDrawnMode(true);
    gSettings->SetCustomCursor(true);
    TOptionsWindow* window = OpenOptions();

    ClickOn(window->mFullscreen);
    ClickOn(window->mCustomCursor);
    ASSERT_FALSE(IsWindowFullscreen()) << "the box switches the display at once";
    ASSERT_FALSE(TGameCursors::Instance()->IsDrawnMode());
    ClickOn(c.cancel ? window->mMenu : window->mOk);
    Run(1.0f);

    // The window and the settings are compared separately, as are the drawn cursor and its flag
    // below, so a Cancel that put back only one of a pair would fail.
    EXPECT_EQ(IsWindowFullscreen(), c.cancel);
    EXPECT_EQ(gSettings->IsFullscreen(), c.cancel);
    EXPECT_EQ(TGameCursors::Instance()->IsDrawnMode(), c.cancel);
    EXPECT_EQ(gSettings->IsCustomCursor(), c.cancel);
    int width = 0, height = 0;
    SDL_GetWindowSize(gWindow, &width, &height);
    // The layouts are 1366 wide, so a window of 1366 has to give a scale of 1 and one of 683 a
    // scale of 0.5. A scale left over from the other display mode would not match the width.
    EXPECT_FLOAT_EQ(gScaleX, width / 1366.0f) << "drawing follows the window it was switched back to";
    // Takes back the window given above, so that the platform does not hold it beyond this test.
    TPlatform::Instance()->SetWindow(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Buttons, OptionsSwitchTest,
                         ::testing::Values(SwitchCase{"cancel", true}, SwitchCase{"ok", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A desktop height and whether the window must refuse to leave full screen on it.
struct DesktopCase {
    const char* name;
    int32_t desktopHeight;
    bool refused;
};
void PrintTo(const DesktopCase& c, std::ostream* os)
{
    *os << c.name;
}

class OptionsDesktopTest : public OptionsTest, public ::testing::WithParamInterface<DesktopCase> {};

TEST_P(OptionsDesktopTest, FullScreenCannotBeLeftOnADesktopOf600OrLess)
{
    const DesktopCase& c = GetParam();
    mHeightBeforeStart = c.desktopHeight;
    // The click below is only an attempt to leave full screen if the settings start in it.
    ASSERT_TRUE(gSettings->IsFullscreen());
    TOptionsWindow* window = OpenOptions();
    ClickOn(window->mFullscreen);
    // On a refusal the notice lies on top of the options window. On the 768 desktop no notice is
    // opened and the cast gives null, which the next line compares with the case.
    auto* notice = dynamic_cast<TMessageBoxOkWindow*>(TopPopup());
    EXPECT_EQ(notice != nullptr, c.refused) << c.desktopHeight;
    // The 768 case ends here, as it has no notice to read.
    if (!c.refused) return;
    ASSERT_NE(notice->mMessageText, nullptr);
    EXPECT_EQ(notice->mMessageText->mTextKey, "wrongresolution");
    // The notice says what is refused: a window, not full screen, which the game keeps.
    const std::string said = WideToNarrow(notice->mMessageText->mText);
    EXPECT_NE(said.find("window"), std::string::npos) << said;
    EXPECT_NE(said.find("stays in full screen"), std::string::npos) << said;
    // Some time passes under the notice before the state is read, so a switch that came late would
    // show too.
    Run(0.5f);
    EXPECT_TRUE(gSettings->IsFullscreen());
    EXPECT_TRUE(window->mFullscreen->mChecked);
}

// The limit itself is covered: 600 is still refused, as is 480 below it, while 768 is allowed.
INSTANTIATE_TEST_SUITE_P(Desktops, OptionsDesktopTest,
                         ::testing::Values(DesktopCase{"netbook_600", 600, true}, DesktopCase{"tiny_480", 480, true},
                                           DesktopCase{"laptop_768", 768, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class OptionsMusicTest : public OptionsTest {
protected:
    void SetUp() override
    {
        // The base class sets up first, then the shipped sound files are made available, and only
        // then is the list that names them loaded.
        OptionsTest::SetUp();
        UseShippedAssets({"sounds.xml", "music", "sounds"});
        GetSoundManager()->LoadSounds("sounds.xml");
    }
};

TEST_F(OptionsMusicTest, MusicSliderStartsTheMenuMusicWhenNothingPlaysAndItsEndStopsIt)
{
    TSoundManager* sounds = GetSoundManager();
    // The window starts the menu music only if nothing plays, so silence has to be certain before
    // the slider moves.
    ASSERT_FALSE(sounds->IsAnyMusicPlaying());
    TOptionsWindow* window = OpenOptions();
    SlideTo(window->mMusicSlider, 0.6f);
    EXPECT_TRUE(window->HasStartedMusic());
    EXPECT_TRUE(sounds->IsMusicPlaying("mainmenu"));
    ClickOn(window->mMenu);
    Run(1.0f);
    ASSERT_EQ(CountPopups(TOptionsWindow::kWindowId), 0);
    // A hundred steps of 0.05 make five seconds, given straight to the sound manager. Without them
    // the music could still be heard fading, and the check for silence would come too early.
    for (int i = 0; i < 100; ++i) sounds->Update(0.05f);  // the music fades out
    EXPECT_FALSE(sounds->IsAnyMusicPlaying());
}

TEST_F(OptionsMusicTest, MusicSliderLeavesMusicThatAlreadyPlays)
{
    TSoundManager* sounds = GetSoundManager();
    // With this piece already playing, the slider has something to be heard on, so the window must
    // neither start the menu music nor stop anything when it closes.
    sounds->PlayMusic("calm");
    ASSERT_TRUE(sounds->IsMusicPlaying("calm"));
    TOptionsWindow* window = OpenOptions();
    SlideTo(window->mMusicSlider, 0.6f);
    EXPECT_FALSE(window->HasStartedMusic());
    EXPECT_FALSE(sounds->IsMusicPlaying("mainmenu"));
    ClickOn(window->mOk);
    Run(1.0f);
    // The same five seconds in which the menu music fades out in the test above, so a stop wrongly
    // sent to this piece would have taken effect by the check.
    for (int i = 0; i < 100; ++i) sounds->Update(0.05f);
    EXPECT_TRUE(sounds->IsMusicPlaying("calm"));
}

// The pause window over a paused screen, as the frame loop leaves things after a focus loss.
class PauseTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        mScreen = new TMyWindow();
        mScreen->mAutoDelete = true;
        mWindows->SetScreen(mScreen, false, 0);
        // The pause comes before the pause window is added. The windows already there are paused,
        // while the new one still has to run to fade in and to take the keys.
        mWindows->SetAllPaused(true);
        mWindows->AddPopup(new TPauseWindow(), 0.0f);
        Run(0.5f);
    }
    TMyWindow* mScreen = nullptr;
};

TEST_F(PauseTest, ShowsItsLayoutWithEveryControlInert)
{
    auto* pause = dynamic_cast<TPauseWindow*>(mWindows->FindWindowById(TPauseWindow::kWindowId));
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->GetWidth(), 1366);
    EXPECT_EQ(pause->GetHeight(), 768);
    // Without this check a layout that failed to load would pass, as the loop below would have no
    // child to look at.
    ASSERT_FALSE(pause->mChildren.empty());
    for (const TMyWindow* child : pause->mChildren) EXPECT_TRUE(child->mDisabled) << child->mName;
    Shot("pause");
    EXPECT_LT(Red(ReadPixel(10, 10)), 160) << "the veil darkens the game: " << Hex(ReadPixel(10, 10));
}

// One input and whether it closes the pause window. The value depends on the type: an SDL key code
// for a key press, a character code for typed text.
struct PauseKeyCase {
    const char* name;
    int32_t type;
    int32_t value;
    bool closes;
};
void PrintTo(const PauseKeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class PauseKeyTest : public PauseTest, public ::testing::WithParamInterface<PauseKeyCase> {};

// Escape by its key locks a departure: SDL types no character for it, so the typed 27 never comes.
// Nothing else reacts to the window closing: the focus gain resumes the game.
TEST_P(PauseKeyTest, ClosesOnSpaceOrEscapeAndLeavesTheResumeToTheFocus)
{
    const PauseKeyCase& c = GetParam();
    Send(c.type, c.value, 0, 0);
    Run(0.1f);
    EXPECT_EQ(CountPopups(TPauseWindow::kWindowId), c.closes ? 0 : 1);
    EXPECT_TRUE(mScreen->IsPaused());
}

// Escape is tried as a key and as typed text, and both close the window. The letter and Enter are
// the counterparts, one of each type, which show that the window does not close on just any input.
INSTANTIATE_TEST_SUITE_P(Keys, PauseKeyTest,
                         ::testing::Values(PauseKeyCase{"escape_key", kInputKeyDown, SDLK_ESCAPE, true},
                                           PauseKeyCase{"space_typed", kInputText, ' ', true},
                                           PauseKeyCase{"escape_typed", kInputText, 27, true},
                                           PauseKeyCase{"letter_typed", kInputText, 'p', false},
                                           PauseKeyCase{"enter_key", kInputKeyDown, SDLK_RETURN, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The running game: focus losses and Escape through SDL's own queue.
class PauseShellTest : public TGameStartTest {
protected:
    // Adds one for a popup with the pause window's id and nothing for the others, as the
    // comparison yields 1 or 0.
    int CountPauseWindows() const
    {
        int count = 0;
        for (const TMyWindow* w : TMyWindowManager::Instance()->GetPopups()) count += w->mId == TPauseWindow::kWindowId;
        return count;
    }
    TGameShell mShell;
};

TEST_F(PauseShellTest, TwoFocusLossesStackTwoPauseWindowsThatEscapeClosesInTurn)
{
    // The pause layout is copied from the source tree before the game starts, so that it is in
    // place when the first focus loss opens the window.
    WriteAssetFile("ui/pause.xml", ReadWholeFile(std::string(VORLIN_SOURCE_DIR) + "/assets/ui/pause.xml"));
    ASSERT_EQ(StartGame(&mShell), 0);
    // The focus goes twice with no gain between. The second loss opens a pause window of its own
    // over the first, which gives the count of two.
    Focus(false);
    Focus(false);
    EXPECT_EQ(CountPauseWindows(), 2);
    TMyWindow* screen = TMyWindowManager::Instance()->GetTopScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsPaused());

    // Each Escape closes the pause window on top; none is left behind with nothing to close it.
    for (int left = 1; left >= 0; --left) {
        // Time for the window now on top to fade in. In the second round this is the one that lay
        // underneath, which must run again once the window above it has closed.
        RunFrames(40);
        const TMyWindow* top = TMyWindowManager::Instance()->GetPopups().back();
        ASSERT_EQ(top->mId, TPauseWindow::kWindowId);
        EXPECT_FALSE(top->IsPaused()) << "the pause window on top runs";
        EXPECT_FLOAT_EQ(top->GetDrawAlpha(), 1.0f) << "faded in all the way";
        // Press and release go into SDL's queue like real input, and the two frames after them let
        // the game loop take them out. The count then falls to 1 in the first round and to 0 in
        // the second.
        ASSERT_TRUE(PushEvent(MakeKeyEvent(true, SDLK_ESCAPE)));
        ASSERT_TRUE(PushEvent(MakeKeyEvent(false, SDLK_ESCAPE)));
        RunFrames(2);
        EXPECT_EQ(CountPauseWindows(), left);
    }
    EXPECT_TRUE(TMyWindowManager::Instance()->GetTopScreen()->IsPaused()) << "the focus is still away";

    Focus(true);
    EXPECT_FALSE(TMyWindowManager::Instance()->GetTopScreen()->IsPaused());
    // A fresh loss after the resume must open exactly one window, which shows that the two earlier
    // ones left nothing behind. This time the focus gain closes it, without a key.
    Focus(false);
    EXPECT_EQ(CountPauseWindows(), 1) << "the next loss pauses again";
    Focus(true);
    EXPECT_EQ(CountPauseWindows(), 0);
    StopApplication();
}
}  // namespace
