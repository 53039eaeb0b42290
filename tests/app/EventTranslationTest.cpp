/*
 * Checks how TranslateSdlEvent turns an SDL event into the engine's InputEvent_t, or into no event
 * at all. A table of single events is run twice, once on the built record and once after a trip
 * through SDL's queue. The tests after it cover what one row cannot show: sequences of events,
 * text of several characters, and window events that only act on the window, the log or the shell.
 * The translation keeps state between calls in globals such as gKeyModifiers, gLastMouseX and
 * gMinimized, so a test sets those it checks before it translates.
 */
#include "app/EventTranslation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "THeadlessTest.h"
#include "TRecordingShell.h"
#include "app/AppGlobals.h"
#include "app/TAppShell.h"
#include "app/TLog.h"

namespace {
// Records are compared as text, so a mismatch prints all five fields at once. A field that is not
// written here is not compared.
std::string Describe(const InputEvent_t& e)
{
    return "{type " + std::to_string(e.mType) + ", value " + std::to_string(e.mValue) + ", at " + std::to_string(e.mX) +
           "," + std::to_string(e.mY) + ", mods " + std::to_string(e.mModifiers) + "}";
}

// No event in the table carries left shift itself, so a row that expects kSaved can only get it
// from the saved state.
constexpr int kSaved = KMOD_LSHIFT;  // the modifiers of the last key-down, as the translation keeps them
// Its type has to be kInputNone by default: ExpectTranslation reads that as "no event expected".
constexpr InputEvent_t kNoEvent{};

struct TranslationCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    SDL_Event event;
    InputEvent_t expected;  // kNoEvent: the SDL event makes no engine event
};

// The value depends on the type. A right button event has 1 for down and 0 for up; a double click
// has 1 for the left button and 0 for others; a move has 1 with only left held, 2 with only right
// and 0 otherwise. The wheel keeps just a direction: 3 becomes 1, and a sideways turn, whose
// vertical part is 0, counts as -1. A double click is a release with a click count of exactly 2,
// so the third release of a triple click is an ordinary left up.
const TranslationCase kTranslationCases[] = {
    {"window_close", MakeWindowEvent(SDL_WINDOWEVENT_CLOSE), {kInputQuit, 0, 0, 0, 0}},
    {"alt_f4_left_alt", MakeKeyEvent(true, SDLK_F4, KMOD_LALT), {kInputQuit, SDLK_F4, 0, 0, KMOD_LALT}},
    {"alt_f4_right_alt_with_num_lock",
     MakeKeyEvent(true, SDLK_F4, KMOD_RALT | KMOD_NUM),
     {kInputQuit, SDLK_F4, 0, 0, KMOD_RALT | KMOD_NUM}},
    {"f4_alone_is_a_key", MakeKeyEvent(true, SDLK_F4), {kInputKeyDown, SDLK_F4, 0, 0, 0}},
    {"ctrl_f4_is_a_key", MakeKeyEvent(true, SDLK_F4, KMOD_LCTRL), {kInputKeyDown, SDLK_F4, 0, 0, KMOD_LCTRL}},
    {"left_down", MakeMouseButtonEvent(true, SDL_BUTTON_LEFT, 10, 20), {kInputLeftDown, 1, 10, 20, kSaved}},
    {"left_up", MakeMouseButtonEvent(false, SDL_BUTTON_LEFT, 11, 21), {kInputLeftUp, 1, 11, 21, kSaved}},
    {"left_up_of_a_triple_click",
     MakeMouseButtonEvent(false, SDL_BUTTON_LEFT, 11, 21, 3),
     {kInputLeftUp, 1, 11, 21, kSaved}},
    {"right_down", MakeMouseButtonEvent(true, SDL_BUTTON_RIGHT, 30, 40), {kInputRightButton, 1, 30, 40, kSaved}},
    {"right_up", MakeMouseButtonEvent(false, SDL_BUTTON_RIGHT, 31, 41), {kInputRightButton, 0, 31, 41, kSaved}},
    {"middle_down", MakeMouseButtonEvent(true, SDL_BUTTON_MIDDLE, 5, 5), kNoEvent},
    {"middle_up", MakeMouseButtonEvent(false, SDL_BUTTON_MIDDLE, 5, 5), kNoEvent},
    {"extra_button_down", MakeMouseButtonEvent(true, SDL_BUTTON_X1, 5, 5), kNoEvent},
    {"left_double_click", MakeMouseButtonEvent(false, SDL_BUTTON_LEFT, 7, 8, 2), {kInputDoubleClick, 1, 7, 8, kSaved}},
    {"right_double_click",
     MakeMouseButtonEvent(false, SDL_BUTTON_RIGHT, 7, 8, 2),
     {kInputDoubleClick, 0, 7, 8, kSaved}},
    {"middle_double_click",
     MakeMouseButtonEvent(false, SDL_BUTTON_MIDDLE, 7, 8, 2),
     {kInputDoubleClick, 0, 7, 8, kSaved}},
    {"wheel_up", MakeMouseWheelEvent(0, 3), {kInputWheel, 1, 0, 0, kSaved}},
    {"wheel_down", MakeMouseWheelEvent(0, -1), {kInputWheel, -1, 0, 0, kSaved}},
    {"wheel_sideways", MakeMouseWheelEvent(1, 0), {kInputWheel, -1, 0, 0, kSaved}},
    {"move_no_button", MakeMouseMotionEvent(50, 60), {kInputMouseMove, 0, 50, 60, kSaved}},
    {"move_left_held", MakeMouseMotionEvent(50, 60, SDL_BUTTON_LMASK), {kInputMouseMove, 1, 50, 60, kSaved}},
    {"move_right_held", MakeMouseMotionEvent(50, 60, SDL_BUTTON_RMASK), {kInputMouseMove, 2, 50, 60, kSaved}},
    {"move_left_and_right_held",
     MakeMouseMotionEvent(50, 60, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK),
     {kInputMouseMove, 0, 50, 60, kSaved}},
    {"move_middle_held", MakeMouseMotionEvent(50, 60, SDL_BUTTON_MMASK), {kInputMouseMove, 0, 50, 60, kSaved}},
    {"pointer_left_window", MakeWindowEvent(SDL_WINDOWEVENT_LEAVE), {kInputMouseLeave, 0, 0, 0, 0}},
    {"key_down", MakeKeyEvent(true, SDLK_a, KMOD_RCTRL), {kInputKeyDown, SDLK_a, 0, 0, KMOD_RCTRL}},
    {"key_up_takes_saved_modifiers", MakeKeyEvent(false, SDLK_a, KMOD_RCTRL), {kInputKeyUp, SDLK_a, 0, 0, kSaved}},
    {"text_ascii", MakeTextInputEvent("hello"), {kInputText, 'h', 0, 0, 0}},
    // Locks in a departure: the written event carries the first UTF-8 byte, so the Cyrillic letters
    // that the name entry takes could never be typed.
    {"text_non_ascii_is_its_code_point", MakeTextInputEvent("\xC3\xA9"), {kInputText, 0xE9, 0, 0, 0}},
    {"text_empty", MakeTextInputEvent(""), kNoEvent},
    {"focus_gained", MakeWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {kInputFocus, 1, 0, 0, 0}},
    {"focus_lost", MakeWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {kInputFocus, 0, 0, 0, 0}},
    {"window_moved", MakeWindowEvent(SDL_WINDOWEVENT_MOVED, 3, 4), kNoEvent},
    {"window_restored", MakeWindowEvent(SDL_WINDOWEVENT_RESTORED), kNoEvent},
    {"render_device_reset", MakeEventOfType(SDL_RENDER_DEVICE_RESET), kNoEvent},
    {"joystick_axis", MakeEventOfType(SDL_JOYAXISMOTION), kNoEvent},
};

class EventTranslationTableTest : public THeadlessTest, public ::testing::WithParamInterface<TranslationCase> {
protected:
    void SetUp() override
    {
        THeadlessTest::SetUp();
        // SDL's queue works only once its event system is up, which starting video brings with it.
        // A failure here skips the test body.
        ASSERT_TRUE(InitVideo(800, 600));
    }

    static void ExpectTranslation(const SDL_Event& event, const InputEvent_t& expected, const char* how)
    {
        // Set anew for each call, because a key-down replaces the saved modifiers and a key-up
        // clears them.
        gKeyModifiers = kSaved;
        InputEvent_t out;
        bool made = TranslateSdlEvent(event, out);
        EXPECT_EQ(made, expected.mType != kInputNone) << how;
        // Compared even when no event is made: the output must then still hold its defaults.
        EXPECT_EQ(Describe(out), Describe(expected)) << how;
    }
};

TEST_P(EventTranslationTableTest, MakesTheEngineEventOfTheTable)
{
    ExpectTranslation(GetParam().event, GetParam().expected, "built record");
}

// Shows that SDL hands the event back with the fields the translation reads, so that the
// hand-built records stand for real ones.
TEST_P(EventTranslationTableTest, MakesTheSameEventAfterSdlsQueue)
{
    // Making the window can queue events of its own. They are pumped in first and then flushed,
    // because the search below goes by type alone and would take another window event for the
    // pushed one.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    ASSERT_TRUE(PushEvent(GetParam().event));
    SDL_Event polled;
    bool found = false;
    while (!found && SDL_PollEvent(&polled)) found = polled.type == GetParam().event.type;
    ASSERT_TRUE(found) << "the pushed event did not come out of SDL's queue";
    ExpectTranslation(polled, GetParam().expected, "through SDL_PushEvent");
}

INSTANTIATE_TEST_SUITE_P(Rows, EventTranslationTableTest, ::testing::ValuesIn(kTranslationCases),
                         [](const auto& info) { return std::string(info.param.name); });

class EventTranslationTest : public THeadlessTest {
protected:
    // Events that make nothing leave no gap, so positions in the result match the input only when
    // every event makes one. Order matters, since modifiers saved by one event show up in later
    // ones. Of a text event only the first code point is kept.
    static std::vector<InputEvent_t> TranslateAll(const std::vector<SDL_Event>& events)
    {
        std::vector<InputEvent_t> made;
        for (const SDL_Event& event : events) {
            InputEvent_t out;
            if (TranslateSdlEvent(event, out)) made.push_back(out);
        }
        return made;
    }
};

// The second press is still an ordinary left down; the double click is reported on the second
// release and takes the place of its left up. A receiver therefore sees two downs but a single up.
TEST_F(EventTranslationTest, DoubleClickIsDownUpDownThenOnlyTheDoubleClick)
{
    ASSERT_TRUE(InitVideo(800, 600));
    SDL_PumpEvents();
    // The whole list of types is compared at the end, so an event left over from making the window
    // would fail the test.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // SDL counts the clicks itself: the second press and release of a double click carry 2.
    for (const SDL_Event& e : {MakeMouseButtonEvent(true, SDL_BUTTON_LEFT, 100, 50, 1),
                               MakeMouseButtonEvent(false, SDL_BUTTON_LEFT, 100, 50, 1),
                               MakeMouseButtonEvent(true, SDL_BUTTON_LEFT, 100, 50, 2),
                               MakeMouseButtonEvent(false, SDL_BUTTON_LEFT, 100, 50, 2)})
        ASSERT_TRUE(PushEvent(e));
    std::vector<SDL_Event> polled;
    for (SDL_Event e; SDL_PollEvent(&e);) polled.push_back(e);
    std::vector<int32_t> types;
    for (const InputEvent_t& made : TranslateAll(polled)) {
        types.push_back(made.mType);
        EXPECT_EQ(made.mX, 100);
        EXPECT_EQ(made.mY, 50);
    }
    EXPECT_EQ(types, (std::vector<int32_t>{kInputLeftDown, kInputLeftUp, kInputLeftDown, kInputDoubleClick}));
}

// The first code point goes to the output event and the rest to the vector. The bytes C3 A9 give 3
// * 64 + 0x29 = 0xE9. In the broken row C3 asks for a continuation byte that "(" is not, so it
// becomes the replacement character 0xFFFD and "(" is kept as a character of its own.
TEST_F(EventTranslationTest, TextEventGivesEveryCodePointInOrder)
{
    struct Case {
        const char* name;
        const char* utf8;
        std::vector<int32_t> codePoints;
    };
    const Case cases[] = {
        {"ascii word", "ab", {'a', 'b'}},
        {"two and three byte forms", "\xC3\xA9\xE2\x82\xAC", {0xE9, 0x20AC}},
        {"beyond the basic plane", "x\xF0\x9F\x98\x80", {'x', 0x1F600}},
        {"broken sequence", "\xC3(", {0xFFFD, '('}},
    };
    for (const Case& c : cases) {
        InputEvent_t first;
        std::vector<InputEvent_t> more;
        ASSERT_TRUE(TranslateSdlEvent(MakeTextInputEvent(c.utf8), first, &more)) << c.name;
        // Joins both outputs again, so that one comparison covers values, order and count.
        std::vector<int32_t> got{first.mValue};
        for (const InputEvent_t& e : more) {
            EXPECT_EQ(e.mType, kInputText) << c.name;
            got.push_back(e.mValue);
        }
        EXPECT_EQ(first.mType, kInputText) << c.name;
        EXPECT_EQ(got, c.codePoints) << c.name;
    }
}

// The control key-down saves its modifiers, the press and the move read them, and the key-up takes
// them and clears them. What follows gets 0, even the last key-up, whose own record says left
// shift.
TEST_F(EventTranslationTest, KeyDownModifiersGoToMouseEventsAndTheNextKeyUpOnly)
{
    gKeyModifiers = 0;
    std::vector<InputEvent_t> made = TranslateAll({
        MakeKeyEvent(true, SDLK_LCTRL, KMOD_LCTRL),
        MakeMouseButtonEvent(true, SDL_BUTTON_LEFT, 1, 1),
        MakeMouseMotionEvent(2, 2),
        MakeKeyEvent(false, SDLK_LCTRL, KMOD_NONE),
        MakeMouseButtonEvent(false, SDL_BUTTON_LEFT, 1, 1),
        MakeKeyEvent(false, SDLK_b, KMOD_LSHIFT),
    });
    // All six events must make one, or the indices below would point at the wrong events.
    ASSERT_EQ(made.size(), 6u);
    EXPECT_EQ(made[1].mModifiers, KMOD_LCTRL) << "button down after the key-down";
    EXPECT_EQ(made[2].mModifiers, KMOD_LCTRL) << "move after the key-down";
    EXPECT_EQ(made[3].mModifiers, KMOD_LCTRL) << "the key-up gets the saved state, not its own";
    EXPECT_EQ(made[4].mModifiers, 0) << "a key-up clears the saved state";
    EXPECT_EQ(made[5].mModifiers, 0) << "a second key-up has nothing saved";
}

// The position is remembered apart from the engine event: a middle press makes no event and is
// remembered all the same.
TEST_F(EventTranslationTest, RemembersPressesOfAnyButtonAndMovesWithOnlyTheLeftHeld)
{
    struct Case {
        const char* name;
        SDL_Event event;
        int32_t x, y;  // the remembered position afterwards, starting from -1, -1
    };
    const Case cases[] = {
        {"left press", MakeMouseButtonEvent(true, SDL_BUTTON_LEFT, 3, 4), 3, 4},
        {"middle press", MakeMouseButtonEvent(true, SDL_BUTTON_MIDDLE, 5, 6), 5, 6},
        {"release", MakeMouseButtonEvent(false, SDL_BUTTON_LEFT, 7, 8), -1, -1},
        {"move, left held", MakeMouseMotionEvent(9, 10, SDL_BUTTON_LMASK), 9, 10},
        {"move, right held", MakeMouseMotionEvent(9, 10, SDL_BUTTON_RMASK), -1, -1},
        {"move, both held", MakeMouseMotionEvent(9, 10, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK), -1, -1},
    };
    for (const Case& c : cases) {
        // Reset for every case, so that -1 afterwards means the event left the position alone.
        gLastMouseX = gLastMouseY = -1;
        InputEvent_t out;
        // The result is ignored because the middle press rightly returns false.
        TranslateSdlEvent(c.event, out);
        EXPECT_EQ(gLastMouseX, c.x) << c.name;
        EXPECT_EQ(gLastMouseY, c.y) << c.name;
    }
}

// An exposed event restores the window only if a minimised event came before it, and it clears the
// flag, so the restore happens once.
TEST_F(EventTranslationTest, MinimisedWindowIsRestoredWhenExposedAgain)
{
    ASSERT_TRUE(InitVideo(800, 600));
    gMinimized = false;
    InputEvent_t out;
    EXPECT_FALSE(TranslateSdlEvent(MakeWindowEvent(SDL_WINDOWEVENT_EXPOSED), out));
    EXPECT_FALSE(ContainsInOrder(ReadLogLines(), {"SDL_RestoreWindow"})) << "not minimised: nothing to restore";

    EXPECT_FALSE(TranslateSdlEvent(MakeWindowEvent(SDL_WINDOWEVENT_MINIMIZED), out));
    EXPECT_TRUE(gMinimized);
    // 42 is the window's number, which the log line must repeat.
    EXPECT_FALSE(TranslateSdlEvent(MakeWindowEvent(SDL_WINDOWEVENT_EXPOSED, 0, 0, 42), out));
    EXPECT_FALSE(gMinimized);
    EXPECT_TRUE(ContainsInOrder(ReadLogLines(), {"SDL_RestoreWindow", "Window 42 exposed"}));
}

TEST_F(EventTranslationTest, ResizeOfTheWindowIsUndone)
{
    ASSERT_TRUE(InitVideo(800, 600));
    // These two hold the size the window is put back to.
    mWindowedResolutionWidth = 800;
    mWindowedResolutionHeight = 600;
    // The window is really resized, not just reported so; otherwise it would still be 800 by 600
    // and the size check would pass with nothing undone.
    SDL_SetWindowSize(gWindow, 1000, 700);
    InputEvent_t out;
    EXPECT_FALSE(TranslateSdlEvent(MakeWindowEvent(SDL_WINDOWEVENT_RESIZED, 1000, 700, 7), out));
    int w = 0, h = 0;
    SDL_GetWindowSize(gWindow, &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_TRUE(ContainsInOrder(ReadLogLines(), {"Window 7 moved to 1000,700", "ERROR: "}));
}

TEST_F(EventTranslationTest, RenderTargetsResetReachesTheWindowsOnlyWhileActive)
{
    TRecordingShell shell;
    TAppShell* saved = gAppShell;
    // The shell is a local, so the old pointer has to be put back before the test ends. The checks
    // in between are EXPECTs, which do not leave the test early.
    gAppShell = &shell;
    InputEvent_t out;
    gAppActive = false;
    EXPECT_FALSE(TranslateSdlEvent(MakeEventOfType(SDL_RENDER_TARGETS_RESET), out));
    EXPECT_EQ(shell.mTargetResets, 0);
    gAppActive = true;
    EXPECT_FALSE(TranslateSdlEvent(MakeEventOfType(SDL_RENDER_TARGETS_RESET), out));
    EXPECT_EQ(shell.mTargetResets, 1);
    gAppShell = saved;
    // Both events are logged, also the one that came while the application was inactive.
    EXPECT_TRUE(ContainsInOrder(ReadLogLines(), {"SDL_RENDER_TARGETS_RESET", "SDL_RENDER_TARGETS_RESET"}));
}
}  // namespace
