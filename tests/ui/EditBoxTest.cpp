// The edit box: one table of text, caret and selection through typed text and editing keys, with
// the length and width limits and scrolling; the listener's say; the pointer placing the caret and
// selecting; and the selection drawn so that the player sees typing will replace it.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "WidgetTest.h"
#include "app/XmlHelpers.h"
#include "gfx/font/ImageFont.h"
#include "ui/TMyEditWindow.h"
#include "ui/TMyWindowManager.h"
#include "ui/TSimpleTextImage.h"
#include "ui/layout/TUIInfoHolder.h"
#include "ui/layout/TUIText.h"

namespace {
// Drives an edit box through scripted input and compares its text, caret, selection anchor and
// scroll with expected values. A script is a list of Input records: Typed and Keys build it, and
// Feed plays it into OnTextInput or OnKeyDown. MakeEdit supplies a box with fixed character
// widths, so expected positions can be worked out by hand, and with a listener that can refuse
// input. The table cases share one test body; the listener, pointer, blinking, drawing and popup
// checks have tests of their own. An anchor of -1 stands for no selection throughout.
constexpr int32_t kBackspace = 8, kEnter = 13, kDelete = 127;

// Every character is 10 wide, except '#', a glyph the font lacks, and '@', 200 wide.
class TFixedFont : public ImageFont {
public:
    TFixedFont() : ImageFont("fonts/none.txt")
    {
        mAscent = 16;
        mHeight = 20;
    }
    // Ignores the neighbouring character, so widths simply add up: "AB" is 20 and "@A@" is 200 +
    // 10 + 200 = 410.
    int32_t CharWidthKernW(wchar_t c, wchar_t) override { return c == L'#' ? 0 : c == L'@' ? 200 : 10; }
    int32_t StringWidthW(const std::wstring& text) override
    {
        int32_t width = 0;
        for (wchar_t c : text) width += CharWidthKernW(c, 0);
        return width;
    }
    // Draws nothing, so the pixel test can sample inside the text without hitting a glyph.
    void DrawStringW(int32_t, int32_t, const std::wstring&, uint32_t, const Rect_t&, std::list<Rect_t>*, int32_t*,
                     bool) override
    {}
};

// Cuts each wide character down to one char, which keeps the text intact only for plain ASCII such
// as these tests use.
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// Accepts everything until a test sets one of the refusal fields, and journals nothing but Enter.
class TEditRecorder : public TMyEditListener {
public:
    void OnEditEnter(int32_t id, const std::wstring& text) override { mLines.push_back("enter " + Narrow(text)); }
    bool AcceptEditKey(int32_t, int32_t key) override { return key != mRefusedKey; }
    bool AcceptEditChar(int32_t, int32_t c) override { return c != mRefusedChar; }
    bool AcceptEditText(int32_t, const std::wstring& text) override
    {
        // The text judged is the one that would result from the edit: with mLongest 3, "ABC"
        // passes and "ABCD" is refused. A negative mLongest means no limit.
        return mLongest < 0 || static_cast<int32_t>(text.size()) <= mLongest;
    }
    Journal mLines;
    // No key code or character sent by the tests is -1, so the default refuses nothing.
    int32_t mRefusedKey = -1;
    int32_t mRefusedChar = -1;
    int32_t mLongest = -1;
};

// One step of a script. Feed looks at key first, so character counts only when key is 0.
struct Input {
    int32_t key;  // 0 for typed text
    int32_t character;
};

std::vector<Input> Typed(const char* text)
{
    std::vector<Input> inputs;
    // The cast through unsigned char keeps bytes above 127 from turning negative where char is
    // signed.
    for (const char* c = text; *c; ++c) inputs.push_back({0, static_cast<unsigned char>(*c)});
    return inputs;
}

std::vector<Input> Keys(std::initializer_list<int32_t> keys)
{
    std::vector<Input> inputs;
    for (int32_t key : keys) inputs.push_back({key, 0});
    return inputs;
}

class EditBoxTest : public WidgetTest {
protected:
    // Writes font, size and listener straight into the fields, so no layout file is needed. The
    // length limit is left as the box sets it, and the table cases count on that limit being ten
    // characters.
    TMyEditWindow* MakeEdit(int32_t width = 300)
    {
        auto* edit = new TMyEditWindow(&mParent);
        edit->mTextImage->mFont = &mFont;
        edit->mWidth = width;
        edit->mHeight = 40;
        edit->mEditListener = &mListener;
        return edit;
    }
    static void Feed(TMyEditWindow* edit, const std::vector<Input>& inputs)
    {
        for (const Input& input : inputs) {
            // A key goes to OnKeyDown alone, with no OnTextInput after it. That is how a case can
            // show that pressing 'a' by itself adds no letter.
            if (input.key != 0) {
                KeyEvent_t key{input.key, 0};
                edit->OnKeyDown(&key);
            } else {
                edit->OnTextInput(input.character);
            }
        }
    }

    // Boxes hold the address of this font. Members are destroyed in reverse order, so it is still
    // there while mParent is destroyed.
    TFixedFont mFont;
    TMyWindow mParent;
    TEditRecorder mListener;
};

// The name becomes part of the gtest name, so it has to be unique in the table and made of
// letters, digits and underscores only.
struct EditCase {
    const char* name;
    const char* text;
    bool setText;  // through SetText, which selects it all; else caret and anchor as given
    // The selection lies between the two, whichever is larger: in "ABCDE", caret 4 with anchor 1
    // covers BCD, and caret 1 with anchor 3 covers BC. Both are ignored when setText is true.
    int32_t caret, anchor;
    int32_t boxWidth;
    std::vector<Input> inputs;
    const char* wantText;
    int32_t wantCaret, wantAnchor, wantScroll;
    // The default sets no width limit: eight characters, 80 wide, are still accepted in a box 50
    // wide.
    int32_t maxWidth = -1;
};

class EditTableTest : public EditBoxTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditTableTest, EditsTextCaretSelectionAndScroll)
{
    const EditCase& c = GetParam();
    TMyEditWindow* edit = MakeEdit(c.boxWidth);
    edit->mMaxWidth = c.maxWidth;
    const std::string start = c.text;
    if (c.setText) {
        edit->SetText(std::wstring(start.begin(), start.end()), true);
    } else {
        // Written directly to the fields, so a case can begin in the middle of a text or with a
        // selection running backwards, without depending on the keys under test.
        edit->mText = std::wstring(start.begin(), start.end());
        edit->mCaret = c.caret;
        edit->mSelAnchor = c.anchor;
    }
    Feed(edit, c.inputs);
    EXPECT_EQ(Narrow(edit->mText), c.wantText);
    EXPECT_EQ(edit->mCaret, c.wantCaret);
    EXPECT_EQ(edit->mSelAnchor, c.wantAnchor);
    EXPECT_EQ(edit->mScroll, c.wantScroll);
}

// Scroll counts characters, not pixels. With eight characters in the 50 wide box the caret is at
// 80, and 80 - 4 * 10 = 40 is the first distance within 42, hence scroll 4. For "@A@" no scroll
// short of the end would fit a glyph of 200, so it stops at 2, with the last glyph first. The
// limit of ten applies after the selection is gone: replacing CDE in "ABCDEFGHIJ" leaves seven
// characters plus X, with the caret at 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditTableTest,
    ::testing::Values(
        EditCase{"typing_into_an_empty_box", "", false, 0, -1, 300, Typed("AB"), "AB", 2, -1, 0},
        EditCase{"typing_inserts_at_the_caret", "AB", false, 1, -1, 300, Typed("X"), "AXB", 2, -1, 0},
        EditCase{"at_the_length_limit_a_character_is_refused", "ABCDEFGHIJ", false, 10, -1, 300, Typed("K"),
                 "ABCDEFGHIJ", 10, -1, 0},
        EditCase{"a_refused_insertion_keeps_the_last_character", "ABCDEFGHIJ", false, 3, -1, 300, Typed("X"),
                 "ABCDEFGHIJ", 3, -1, 0},
        EditCase{"a_selection_at_the_limit_is_still_replaced", "ABCDEFGHIJ", false, 5, 2, 300, Typed("X"), "ABXFGHIJ",
                 3, -1, 0},
        EditCase{"after_SetText_typing_replaces_it_all", "ANNA", true, 0, 0, 300, Typed("B"), "B", 1, -1, 0},
        EditCase{"backspace_at_the_start_changes_nothing", "AB", false, 0, -1, 300, Keys({kBackspace}), "AB", 0, -1, 0},
        EditCase{"backspace_removes_before_the_caret", "ABC", false, 2, -1, 300, Keys({kBackspace}), "AC", 1, -1, 0},
        EditCase{"backspace_removes_the_selection", "ABCDE", false, 4, 1, 300, Keys({kBackspace}), "AE", 1, -1, 0},
        EditCase{"delete_at_the_end_changes_nothing", "AB", false, 2, -1, 300, Keys({kDelete}), "AB", 2, -1, 0},
        EditCase{"delete_removes_at_the_caret", "ABC", false, 0, -1, 300, Keys({kDelete}), "BC", 0, -1, 0},
        EditCase{"delete_removes_the_selection", "ABCDE", false, 1, 3, 300, Keys({kDelete}), "ADE", 1, -1, 0},
        EditCase{"right_goes_to_the_selections_end", "ABCDEF", false, 2, 5, 300, Keys({SDLK_RIGHT}), "ABCDEF", 5, -1,
                 0},
        EditCase{"left_goes_to_the_selections_start", "ABCDEF", false, 5, 2, 300, Keys({SDLK_LEFT}), "ABCDEF", 2, -1,
                 0},
        EditCase{"right_stops_at_the_end", "AB", false, 2, -1, 300, Keys({SDLK_RIGHT}), "AB", 2, -1, 0},
        EditCase{"left_stops_at_the_start", "AB", false, 0, -1, 300, Keys({SDLK_LEFT}), "AB", 0, -1, 0},
        EditCase{"end_and_home", "ABC", false, 1, -1, 300, Keys({SDLK_END}), "ABC", 3, -1, 0},
        EditCase{"home", "ABC", false, 2, -1, 300, Keys({SDLK_HOME}), "ABC", 0, -1, 0},
        EditCase{"a_glyph_the_font_lacks_is_ignored_and_the_selection_stays", "AB", true, 0, 0, 300, Typed("#"), "AB",
                 2, 0, 0},
        EditCase{"keys_carry_no_character", "AB", false, 2, -1, 300, Keys({'a', SDLK_ESCAPE}), "AB", 2, -1, 0},
        // 10 wide characters in a 50 wide box: the caret stays within 42 of the first drawn one.
        EditCase{"typing_scrolls_to_keep_the_caret_in_view", "", false, 0, -1, 50, Typed("AAAAAAAA"), "AAAAAAAA", 8,
                 -1, 4},
        EditCase{"home_scrolls_back", "", false, 0, -1, 50, [] {
                     // Typed and Keys each build one kind of input, so a case that mixes them adds
                     // the key by hand. The eight characters scroll the box to 4 first, otherwise
                     // Home would have nothing to undo.
                     std::vector<Input> inputs = Typed("AAAAAAAA");
                     inputs.push_back({SDLK_HOME, 0});
                     return inputs;
                 }(),
                 "AAAAAAAA", 0, -1, 0},
        EditCase{"a_nine_wide_box_never_scrolls", "", false, 0, -1, 9, Typed("AAAAA"), "AAAAA", 5, -1, 0},
        EditCase{"a_glyph_wider_than_the_box_does_not_hang", "", false, 0, -1, 50, Typed("@A@"), "@A@", 3, -1, 2},
        EditCase{"the_width_limit_refuses_what_does_not_fit", "", false, 0, -1, 300, Typed("AAAA"), "AAA", 3, -1, 0,
                 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditBoxTest, ListenerRefusalsLeaveTheTextAsItWas)
{
    TMyEditWindow* edit = MakeEdit();
    mListener.mLongest = 3;
    Feed(edit, Typed("ABCD"));
    EXPECT_EQ(Narrow(edit->mText), "ABC") << "a text longer than three is refused";
    EXPECT_EQ(edit->mCaret, 3);

    // The length rule is lifted first, since "ABCD" would otherwise be refused for its four
    // characters and hide what the character rule does.
    mListener.mLongest = -1;
    mListener.mRefusedChar = '_';
    Feed(edit, Typed("_D_"));
    EXPECT_EQ(Narrow(edit->mText), "ABCD") << "underscores are refused, the letters around them stay";

    mListener.mRefusedKey = kBackspace;
    KeyEvent_t backspace{kBackspace, 0};
    // The listener is asked before the key acts, so the result is false and the last letter stays,
    // although backspace is normally a key the box uses.
    EXPECT_FALSE(edit->OnKeyDown(&backspace)) << "a refused key is not used";
    EXPECT_EQ(Narrow(edit->mText), "ABCD");
}

TEST_F(EditBoxTest, EnterReportsTheTextAndKeepsIt)
{
    TMyEditWindow* edit = MakeEdit();
    Feed(edit, Typed("AB"));
    KeyEvent_t enter{kEnter, 0};
    EXPECT_TRUE(edit->OnKeyDown(&enter));
    EXPECT_EQ(JoinJournal(mListener.mLines), JoinJournal({"enter AB"}));
    EXPECT_EQ(Narrow(edit->mText), "AB");
}

TEST_F(EditBoxTest, AnswersOnlyForTheKeysItUses)
{
    TMyEditWindow* edit = MakeEdit();
    // The box is empty, so most of these keys change nothing. The answer tells whether the box
    // handles the key, not whether the text changed.
    for (int32_t key : {kBackspace, kEnter, kDelete, int32_t(SDLK_HOME), int32_t(SDLK_END), int32_t(SDLK_LEFT),
                        int32_t(SDLK_RIGHT)}) {
        KeyEvent_t event{key, 0};
        EXPECT_TRUE(edit->OnKeyDown(&event)) << "key " << key;
    }
    // 'a' belongs here because its letter arrives separately through OnTextInput.
    for (int32_t key : {int32_t(SDLK_ESCAPE), int32_t(SDLK_F1), int32_t('a'), int32_t(SDLK_UP)}) {
        KeyEvent_t event{key, 0};
        EXPECT_FALSE(edit->OnKeyDown(&event)) << "key " << key << " is left to the window";
    }
}

TEST_F(EditBoxTest, PointerPlacesTheCaretUnderItAlsoWhenScrolled)
{
    TMyEditWindow* edit = MakeEdit(50);
    // Eight characters scroll the box by 4, so the fifth is drawn first and a pointer position
    // must have the scroll added: two characters passed at x 25 give caret 4 + 2 = 6.
    Feed(edit, Typed("ABABABAB"));
    ASSERT_EQ(edit->mScroll, 4);
    MouseEvent_t press;
    press.mX = 25;  // past the middles of the 5th and 6th characters, not of the 7th
    edit->OnMouseDown(&press);
    EXPECT_EQ(edit->mCaret, 6);
    press.mX = 0;
    edit->OnMouseDown(&press);
    EXPECT_EQ(edit->mCaret, 4) << "left of the first drawn character";
}

TEST_F(EditBoxTest, DragSelectsFromThePressPoint)
{
    TMyEditWindow* edit = MakeEdit();
    Feed(edit, Typed("ABCDEF"));
    MouseEvent_t event;
    event.mX = 20;
    edit->OnMouseDown(&event);
    ASSERT_EQ(edit->mCaret, 2);
    // At 45 the pointer has reached the fifth character but not gone past its middle, so the caret
    // lands at 4 and the selection is CD. Typing X then turns "ABCDEF" into "ABXEF".
    event.mX = 45;
    edit->OnMouseDrag(&event);
    edit->OnMouseUp(&event);
    EXPECT_EQ(edit->mSelAnchor, 2);
    EXPECT_EQ(edit->mCaret, 4);
    Feed(edit, Typed("X"));
    EXPECT_EQ(Narrow(edit->mText), "ABXEF");

    event.mX = 20;
    // The press must drop the earlier anchor too, or the next typed letter would replace text the
    // player never selected.
    edit->OnMouseDown(&event);
    edit->OnMouseUp(&event);
    EXPECT_EQ(edit->mSelAnchor, -1) << "a click without a drag selects nothing";
}

TEST_F(EditBoxTest, CaretBlinksAndShowsAgainWhenItMoves)
{
    TMyEditWindow* edit = MakeEdit();
    EXPECT_TRUE(edit->mCaretOn);
    edit->Update(0.5f);
    EXPECT_TRUE(edit->mCaretOn);
    // The time adds up over updates: the caret is still on after 0.5 s and off after 1 s. Typing
    // turns it on at once, without waiting for the next blink.
    edit->Update(0.5f);
    EXPECT_FALSE(edit->mCaretOn);
    Feed(edit, Typed("A"));
    EXPECT_TRUE(edit->mCaretOn);
}

TEST_F(EditBoxTest, SelectionIsDrawnSoThePlayerSeesTypingReplacesIt)
{
    WriteAssetFile("ui/edit.xml", R"(<l><object name="e" type="edit" x="100" y="100" w="200" h="40" font="test"
        hilitecolor="255.0.0.255" outlinecolor="0.0.255.255" color="255.255.255.255"/></l>)");
    TUIInfoHolder holder;
    holder.Load(LoadXmlFile("ui/edit.xml"));
    FreeXmlFile();
    TMyEditWindow* edit = CreateMyEditWindow(dynamic_cast<TUIEdit*>(holder.FindInfo("e")), &mParent);
    // Replaced before SetText, so the two characters measure 20 and the sampled points at 110 and
    // 130 fall inside and beyond them.
    edit->mTextImage->mFont = &mFont;  // measures without drawing glyphs
    edit->SetText(L"AB", true);
    ClearScreen(0x202020);
    mParent.Draw();
    EXPECT_EQ(Hex(At(110, 120)), Hex(0xFF0000)) << "behind the selected text";
    EXPECT_EQ(Hex(At(130, 120)), Hex(0x202020)) << "past the text";
    EXPECT_EQ(Hex(At(150, 100)), Hex(0x0000FF)) << "the outline";
    Feed(edit, Typed("C"));
    ClearScreen(0x202020);
    mParent.Draw();
    EXPECT_EQ(Hex(At(110, 120)), Hex(0x202020)) << "no selection once typed over";
    // The box begins at 100 and the character is 10 wide; the caret is expected 4 further on, at
    // 114, in the colour given for the outline.
    EXPECT_EQ(Hex(At(114, 120)), Hex(0x0000FF)) << "the caret after the one character";
}

TEST_F(EditBoxTest, KeysAndTextReachTheBoxInAPopup)
{
    auto* window = new TMyWindow();
    window->mWidth = 400;
    window->mHeight = 200;
    auto* edit = new TMyEditWindow(window);
    edit->mTextImage->mFont = &mFont;
    // Nothing clicks the box first, so the manager has to pass keys and text on to it through the
    // popup. Type and Key are used instead of Feed to cover that path.
    mWindows->AddPopup(window, 0.0f);
    Type("AB");
    Key(kBackspace);
    Type("C");
    EXPECT_EQ(Narrow(edit->mText), "AC");
}
}  // namespace
