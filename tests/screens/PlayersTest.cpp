// The player list and the name entry on their shipped layouts: creating, choosing, renaming and
// deleting players, the six-player limit, names in use, and the name filter as a table; what the
// main menu reads from the list when it closes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "DialogTest.h"
#include "FlyRecorder.h"
#include "app/InputEvent.h"
#include "screens/TSelectUserWindow.h"
#include "screens/TUserNameWindow.h"
#include "ui/TMessageBoxOkCancelWindow.h"
#include "ui/TMessageBoxOkWindow.h"
#include "ui/TMyButton.h"
#include "ui/TMyEditWindow.h"
#include "ui/TSimpleTextImage.h"
#include "ui/TSimpleTextSelected.h"

namespace {
// What the main menu takes from the player list when it has flown out.
class TSelectionReader : public TFlyRecorder {
public:
    // Runs the recorder's own code first, so Heard still finds the list's closing among the logged
    // events. The name entry reports to the same listener in some tests; the cast turns it away
    // and the two fields keep their values. The selection is copied during the call, because a
    // test looks at it only after the list has closed.
    void OnFlyOutDone(TFlyWindow* window, int32_t id, int32_t result) override
    {
        TFlyRecorder::OnFlyOutDone(window, id, result);
        if (auto* list = dynamic_cast<TSelectUserWindow*>(window)) {
            mSelected = list->GetSelected();
            mChanged = list->IsChanged();
        }
    }
    // Starts at a value the list is not expected to report: -1 means nobody chosen and rows count
    // from 0. A test that expects -1 therefore also proves that the closing was heard.
    int32_t mSelected = -100;
    bool mChanged = false;
};

class PlayersTest : public DialogTest {
protected:
    TSelectUserWindow* OpenList() { return Open(new TSelectUserWindow(&mListener)); }
    TMyWindow* Child(const TMyWindow* window, const char* name) const { return window->FindChild(name); }
    // Null when something other than a name entry is on top, which includes an entry covered by a
    // notice. Use CountPopups where the entry must be gone and not merely covered.
    TUserNameWindow* NameEntry() const { return dynamic_cast<TUserNameWindow*>(TopPopup()); }
    // Sends one text input event for each code point, so letters beyond ASCII reach the edit as
    // numbers and do not depend on how a string is encoded.
    void TypeCodes(const std::vector<int32_t>& codes)
    {
        for (int32_t code : codes) Send(kInputText, code, 0, 0);
    }
    // The name entry opened by the list's create button, its default name cleared.
    TUserNameWindow* StartCreating(TSelectUserWindow* list)
    {
        ClickOn(list->mCreate);
        // Gives the entry time to fly in before a key is sent to it.
        Run(1.0f);
        TUserNameWindow* entry = NameEntry();
        // One Backspace clears the whole default name because the entry opens with it selected. If
        // Create brought up something else, such as the notice at the player limit, no key is sent
        // and the result is null, so callers assert on it before typing.
        if (entry) Key(SDLK_BACKSPACE);
        return entry;
    }
    // Presses the entry's own button and lets a second pass for what follows: the entry flying
    // out, or a notice arriving. After an accepted name the entry is no longer among the popups,
    // so its pointer should not be used again.
    void Confirm(TUserNameWindow* entry)
    {
        ClickOn(Child(entry, "ok"));
        Run(1.0f);
    }
    // Answers the question box on top with its button.
    void Answer(const char* button)
    {
        // A failed ASSERT in a helper leaves only the helper. The test that called it runs on,
        // marked as failed, and its later checks may then fail as a consequence.
        auto* box = dynamic_cast<TMessageBoxOkCancelWindow*>(TopPopup());
        ASSERT_NE(box, nullptr);
        // Lets the box finish flying in, so that the click lands on the button where it comes to
        // rest.
        Run(1.0f);
        ClickOn(Child(box, button));
        Run(1.0f);
    }
    // A missing row gives a text of its own, which cannot be mistaken for the empty text of a row
    // without a player.
    std::wstring RowText(const TSelectUserWindow* list, size_t row) const
    {
        const TSimpleTextSelected* r = list->GetRow(row);
        return r ? r->mText : L"<no row>";
    }
    // Checks every row up to the player limit, not just the named ones. With names Ann and Bob and
    // selected 1, rows 0 and 1 must show the names, row 1 alone may be highlighted, and each later
    // row must exist and be empty. A selected of -1 matches no index, so it demands that nothing
    // is highlighted.
    void ExpectRows(const TSelectUserWindow* list, const std::vector<std::wstring>& names, int32_t selected)
    {
        for (size_t i = 0; i < TSelectUserWindow::kMaxPlayers; ++i) {
            const std::wstring expected = i < names.size() ? names[i] : L"";
            EXPECT_EQ(RowText(list, i), expected) << "row " << i;
            ASSERT_NE(list->GetRow(i), nullptr);
            EXPECT_EQ(list->GetRow(i)->IsSelected(), static_cast<int32_t>(i) == selected) << "row " << i;
        }
    }
    // The notice on top, at rest, leaves every row of the list in view.
    void ExpectRowsInView(const TSelectUserWindow* list)
    {
        // The cast also makes sure that a notice is on top, not the list itself or a question box.
        auto* box = dynamic_cast<TMessageBoxOkWindow*>(TopPopup());
        ASSERT_NE(box, nullptr);
        Run(1.0f);
        int32_t boxX = 0, boxY = 0;
        box->GetAbsolutePosition(boxX, boxY);
        for (size_t i = 0; i < TSelectUserWindow::kMaxPlayers; ++i) {
            const TSimpleTextSelected* row = list->GetRow(i);
            ASSERT_NE(row, nullptr);
            int32_t x = 0, y = 0;
            row->GetAbsolutePosition(x, y);
            // Two rectangles are apart when one ends before the other begins, on either axis.
            // Touching edges count as apart: a row at y 100 that is 30 high ends at 130 and passes
            // against a notice that starts at 130, but not against one at 129 unless they are also
            // apart sideways.
            const bool apart = y + row->GetHeight() <= boxY || boxY + box->GetHeight() <= y ||
                               x + row->GetWidth() <= boxX || boxX + box->GetWidth() <= x;
            EXPECT_TRUE(apart) << "row " << i << " at y " << y << " lies under the notice at y " << boxY;
        }
    }
    // Nor may it lie over the list's own buttons.
    void ExpectButtonsInView(const TSelectUserWindow* list)
    {
        // Does not wait for the notice to settle. The tests call ExpectRowsInView first, which
        // runs the flight out; in the other order the position read here could be one from
        // mid-flight.
        const TMyWindow* box = TopPopup();
        ASSERT_NE(box, nullptr);
        int32_t boxX = 0, boxY = 0;
        box->GetAbsolutePosition(boxX, boxY);
        for (const char* name : {"create", "delete", "ok"}) {
            const TMyWindow* button = list->FindChild(name);
            ASSERT_NE(button, nullptr) << name;
            int32_t x = 0, y = 0;
            button->GetAbsolutePosition(x, y);
            // Compares heights only, which is stricter than the check for the rows: a button
            // beside the notice at the same height fails too.
            EXPECT_TRUE(y + button->GetHeight() <= boxY || boxY + box->GetHeight() <= y)
                << name << " at y " << y << " lies under the notice at y " << boxY;
        }
    }
    // Identifies the notice by the key of its text, so the checks do not depend on the wording or
    // the language. A notice without a message text reads the same as no notice at all.
    std::string NoticeKey() const
    {
        auto* box = dynamic_cast<TMessageBoxOkWindow*>(TopPopup());
        return box && box->mMessageText ? box->mMessageText->mTextKey : "<no notice>";
    }

    TSelectionReader mListener;
};

TEST_F(PlayersTest, ListShowsThePlayersWithTheCurrentOneHighlighted)
{
    for (const char* name : {"Ann", "Bob", "Cid"}) gSettings->AddUser(name);
    // Adding a player also makes it current, so without this line row 2 would be highlighted. The
    // middle row shows that the list follows the settings and does not just take the first or the
    // last player.
    gSettings->SelectUser(1);
    TSelectUserWindow* list = OpenList();
    EXPECT_EQ(list->mId, TSelectUserWindow::kWindowId);
    EXPECT_EQ(list->GetSelected(), 1);
    ExpectRows(list, {L"Ann", L"Bob", L"Cid"}, 1);
    ASSERT_NE(list->mDelete, nullptr);
    EXPECT_FALSE(list->mDelete->mDisabled);
    EXPECT_FALSE(list->IsChanged());
    Shot("players");
}

TEST_F(PlayersTest, CreatedPlayerBecomesCurrentAtOnceAndItsRowIsHighlighted)
{
    gSettings->AddUser("Ann");
    TSelectUserWindow* list = OpenList();
    TUserNameWindow* entry = StartCreating(list);
    ASSERT_NE(entry, nullptr);
    Type("Bob");
    Shot("username");
    Confirm(entry);
    EXPECT_EQ(NameEntry(), nullptr);
    ASSERT_EQ(gSettings->GetUserCount(), 2);
    // Checked while the list is still open: creating a player switches the settings at once.
    // Clicking a row is different, as it changes only the list's own selection until the list
    // closes.
    EXPECT_EQ(gSettings->GetCurrentUserIndex(), 1);
    EXPECT_EQ(gSettings->GetUserName(1), "Bob");
    ExpectRows(list, {L"Ann", L"Bob"}, 1);
    EXPECT_TRUE(list->IsChanged());

    ClickOn(list->mOk);
    Run(1.0f);
    // The recorder's line carries the window id and the result with which it closed; the selection
    // itself travels through the list's getters and not through the result.
    EXPECT_TRUE(mListener.Heard("out done 305 result 0"));
    EXPECT_EQ(mListener.mSelected, 1);
    EXPECT_TRUE(mListener.mChanged);
}

TEST_F(PlayersTest, AnEmptyListHasNothingToDeleteUntilAPlayerIsMade)
{
    TSelectUserWindow* list = OpenList();
    EXPECT_EQ(list->GetSelected(), -1);
    ExpectRows(list, {}, -1);
    EXPECT_TRUE(list->mDelete->mDisabled);
    ClickOn(list->mDelete);
    EXPECT_EQ(TopPopup(), list) << "a disabled delete asks nothing";

    TUserNameWindow* entry = StartCreating(list);
    ASSERT_NE(entry, nullptr);
    Type("Ann");
    Confirm(entry);
    EXPECT_EQ(list->GetSelected(), 0);
    // The button has to follow the player count while the list is open, as the list is not built
    // anew after a name is confirmed.
    EXPECT_FALSE(list->mDelete->mDisabled);
    ExpectRows(list, {L"Ann"}, 0);
}

TEST_F(PlayersTest, ASeventhPlayerIsRefusedWithANotice)
{
    for (const char* name : {"A1", "A2", "A3", "A4", "A5", "A6"}) gSettings->AddUser(name);
    TSelectUserWindow* list = OpenList();
    ClickOn(list->mCreate);
    EXPECT_EQ(NoticeKey(), "NoMorePlayersAvalible");
    // The limit is tested when Create is pressed, so the player never types a name that would then
    // be refused.
    EXPECT_EQ(CountPopups(TUserNameWindow::kWindowId), 0);
    EXPECT_EQ(gSettings->GetUserCount(), 6);
    // This order matters: the first check lets the notice come to rest, and the second reads its
    // position as it is.
    ExpectRowsInView(list);
    ExpectButtonsInView(list);
}

TEST_F(PlayersTest, ANameInUseIsRefusedWhateverItsCase)
{
    gSettings->AddUser("Ann");
    TSelectUserWindow* list = OpenList();
    TUserNameWindow* entry = StartCreating(list);
    ASSERT_NE(entry, nullptr);
    // Every letter differs in case from the stored "Ann", so a comparison that respects case would
    // accept the name as new.
    Type("aNN");
    Confirm(entry);
    EXPECT_EQ(NoticeKey(), "EnterCorrectName");
    EXPECT_EQ(gSettings->GetUserCount(), 1);
    EXPECT_FALSE(list->IsChanged());
    ExpectRowsInView(list);
    ExpectButtonsInView(list);
    Shot("name-taken");

    // The notice's OK leaves the player in the selection, where Create starts a new entry.
    ClickOn(Child(TopPopup(), "ok"));
    Run(1.0f);
    EXPECT_EQ(NameEntry(), nullptr);
    // The list has to survive the refusal, still open and not opened a second time. The null entry
    // checked just before does not show this by itself.
    EXPECT_EQ(CountPopups(TSelectUserWindow::kWindowId), 1);
    TUserNameWindow* again = StartCreating(list);
    ASSERT_NE(again, nullptr);
    Type("Nia");
    Confirm(again);
    ASSERT_EQ(gSettings->GetUserCount(), 2);
    EXPECT_EQ(gSettings->GetUserName(1), "Nia");
}

TEST_F(PlayersTest, ClickingARowChoosesItsPlayerAndAnEmptyRowChangesNothing)
{
    for (const char* name : {"Ann", "Bob", "Cid"}) gSettings->AddUser(name);
    gSettings->SelectUser(0);
    TSelectUserWindow* list = OpenList();
    ClickOn(list->GetRow(0));
    EXPECT_FALSE(list->IsChanged()) << "the chosen row again";

    ClickOn(list->GetRow(2));
    EXPECT_EQ(list->GetSelected(), 2);
    EXPECT_TRUE(list->IsChanged());
    ExpectRows(list, {L"Ann", L"Bob", L"Cid"}, 2);

    // Three players fill rows 0 to 2, so row 4 exists but has nobody in it. The click must neither
    // move the highlight to it nor clear the one on row 2.
    ClickOn(list->GetRow(4));
    EXPECT_EQ(list->GetSelected(), 2);
    ExpectRows(list, {L"Ann", L"Bob", L"Cid"}, 2);
    EXPECT_EQ(gSettings->GetCurrentUserIndex(), 0) << "the main menu selects when the list closes";

    ClickOn(list->mOk);
    Run(1.0f);
    EXPECT_EQ(mListener.mSelected, 2);
    EXPECT_TRUE(mListener.mChanged);
}

TEST_F(PlayersTest, DeleteAsksFirstAndOnlyOkDeletes)
{
    gSettings->AddUser("Ann");
    gSettings->AddUser("Bob");
    TSelectUserWindow* list = OpenList();
    // Bob was added last and is therefore the current player, so the deletion below falls on row
    // 1.
    ASSERT_EQ(list->GetSelected(), 1);
    // The profile has to exist before the deletion, or finding it empty afterwards would prove
    // nothing.
    ASSERT_FALSE(ReadUserFile("user2").empty());

    ClickOn(list->mDelete);
    {
        // The two answers must not look alike: cancel wears the coral of every cancel button.
        auto* box = dynamic_cast<TMessageBoxOkCancelWindow*>(TopPopup());
        ASSERT_NE(box, nullptr);
        auto* ok = dynamic_cast<TMyButton*>(Child(box, "ok"));
        auto* cancel = dynamic_cast<TMyButton*>(Child(box, "cancel"));
        ASSERT_NE(ok, nullptr);
        ASSERT_NE(cancel, nullptr);
        // Compares the names of the textures, so two buttons that differ only in their caption
        // would fail.
        EXPECT_NE(ok->mImage.mTextureName, cancel->mImage.mTextureName);
        Run(1.0f);
        // The question has no caption; the highlighted row it asks about stays in view above it.
        if (box->mCaptionText) {
            EXPECT_TRUE(box->mCaptionText->mText.empty());
        }
        const TSimpleTextSelected* lastRow = list->GetRow(TSelectUserWindow::kMaxPlayers - 1);
        ASSERT_NE(lastRow, nullptr);
        int32_t rowX = 0, rowY = 0, boxX = 0, boxY = 0;
        lastRow->GetAbsolutePosition(rowX, rowY);
        box->GetAbsolutePosition(boxX, boxY);
        // It is enough to test the bottom row, since the other rows stand above it: a box that
        // starts at or below its lower edge clears them all.
        EXPECT_GE(boxY, rowY + lastRow->GetHeight()) << "the box covers the list";
        Shot("delete-question");
    }
    Answer("cancel");
    EXPECT_EQ(gSettings->GetUserCount(), 2);
    EXPECT_FALSE(list->IsChanged());

    ClickOn(list->mDelete);
    Answer("ok");
    ASSERT_EQ(gSettings->GetUserCount(), 1);
    EXPECT_EQ(gSettings->GetUserName(0), "Ann");
    EXPECT_TRUE(ReadUserFile("user2").empty()) << "the profile file goes with the player";
    // Row 1 no longer has a player, so the selection has to move to the one who is left and not
    // keep its old index.
    EXPECT_EQ(list->GetSelected(), 0);
    EXPECT_TRUE(list->IsChanged());
    ExpectRows(list, {L"Ann"}, 0);
}

TEST_F(PlayersTest, DeletingTheOnlyPlayerLeavesNobodyChosen)
{
    gSettings->AddUser("Ann");
    TSelectUserWindow* list = OpenList();
    ClickOn(list->mDelete);
    Answer("ok");
    EXPECT_EQ(gSettings->GetUserCount(), 0);
    EXPECT_EQ(list->GetSelected(), -1);
    ExpectRows(list, {}, -1);
    EXPECT_TRUE(list->mDelete->mDisabled);
    ClickOn(list->mOk);
    Run(1.0f);
    // The value was copied from the list as it closed; had no closing been heard, it would still
    // be -100.
    EXPECT_EQ(mListener.mSelected, -1);
}

TEST_F(PlayersTest, ARenamedPlayerShowsItsNewNameInTheList)
{
    gSettings->AddUser("Ann");
    // Works on Ann because adding her made her the current player. The list is opened only
    // afterwards and so has to read the new name from the settings.
    gSettings->RenameCurrentUser("Annie");
    TSelectUserWindow* list = OpenList();
    ExpectRows(list, {L"Annie"}, 0);
}

// Locks a departure: narrowed with the "C" locale, as the name entry would have it, a Cyrillic name
// became empty.
TEST_F(PlayersTest, ACyrillicNameIsStoredAndShownAgainAsTyped)
{
    TSelectUserWindow* list = OpenList();
    TUserNameWindow* entry = StartCreating(list);
    ASSERT_NE(entry, nullptr);
    // The four code points of the name compared below. The settings keep it as a narrow string and
    // the row shows a wide one, so the checks cover the conversion in both directions.
    TypeCodes({0x416, 0x43E, 0x440, 0x430});
    Confirm(entry);
    ASSERT_EQ(gSettings->GetUserCount(), 1);
    EXPECT_EQ(gSettings->GetUserName(0), "Жора");
    ExpectRows(list, {L"Жора"}, 0);

    // The next run reads the settings file back.
    mWindows->RemoveAllPopups();
    // Throws away the names held in memory, once the popups are gone. What the new settings object
    // reports after loading can then only come from the file.
    DestroySettings();
    CreateSettings("mysettings");
    ASSERT_TRUE(gSettings->LoadSettings());
    EXPECT_EQ(gSettings->GetUserName(0), "Жора");
    ExpectRows(OpenList(), {L"Жора"}, 0);
}

// One row of the filter table: the code points sent, the text the edit then shows, and the narrow
// form the entry hands out. The name becomes part of the test's name, where GoogleTest accepts
// only letters, digits and underscores.
struct FilterCase {
    const char* name;
    std::vector<int32_t> typed;
    std::wstring shown;
    std::string stored;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FilterCase. Without it a failure would print the bytes of the struct.
void PrintTo(const FilterCase& c, std::ostream* os)
{
    *os << c.name;
}

class NameFilterTest : public PlayersTest, public ::testing::WithParamInterface<FilterCase> {};

// Fit for ASCII only: each char becomes one code. A letter that takes two bytes in UTF-8 would
// turn into two codes, negative ones where char is signed, which is why the Cyrillic cases list
// their numbers.
std::vector<int32_t> Codes(const std::string& ascii)
{
    return std::vector<int32_t>(ascii.begin(), ascii.end());
}

TEST_P(NameFilterTest, TakesLettersAndDigitsOnlyAndAtMostTen)
{
    const FilterCase& c = GetParam();
    TUserNameWindow* entry = ShowUserNameWindow(&mListener);
    Run(1.0f);
    ASSERT_NE(entry->mEdit, nullptr);
    EXPECT_EQ(entry->mEdit->GetText(), L"Player") << "the default name comes first";
    TypeCodes(c.typed);  // the default name is selected: the first accepted character replaces it
    EXPECT_EQ(entry->mEdit->GetText(), c.shown);
    EXPECT_EQ(entry->GetName(), c.stored);
}

// Where characters are refused, an accepted one is typed as well, because otherwise the default
// name would stay in the edit. Unicode puts the two forms of yo at 0x401 and 0x451, outside the
// run from 0x410 to 0x44F that holds the other Russian letters. The last case types twelve letters
// and keeps the first ten, so "kl" is lost.
INSTANTIATE_TEST_SUITE_P(
    Typed, NameFilterTest,
    ::testing::Values(FilterCase{"letters_and_digits", Codes("Ann42"), L"Ann42", "Ann42"},
                      FilterCase{"underscore_refused_its_neighbours_stay", Codes("a_b"), L"ab", "ab"},
                      FilterCase{"blanks_and_punctuation_refused", Codes("a b-c.d!"), L"abcd", "abcd"},
                      FilterCase{"cyrillic_letters", {0x416, 0x43E, 0x440, 0x430}, L"Жора", "Жора"},
                      FilterCase{"yo_is_outside_the_range", {0x401, 0x451, 'x'}, L"x", "x"},
                      FilterCase{"latin1_letters_refused", {0xE9, 0xDF, 'e'}, L"e", "e"},
                      FilterCase{"at_most_ten", Codes("abcdefghijkl"), L"abcdefghij", "abcdefghij"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayersTest, AnEmptyNameCannotBeConfirmedButTheEntryCanBeCancelled)
{
    TUserNameWindow* entry = ShowUserNameWindow(&mListener);
    Run(1.0f);
    Key(SDLK_BACKSPACE);
    ASSERT_TRUE(entry->mEdit->GetText().empty());
    ClickOn(Child(entry, "ok"));
    Run(1.0f);
    // Still resting a second after the click means that the entry never began to fly out; a
    // closing one would have left this state.
    EXPECT_EQ(entry->GetFlyState(), TFlyWindow::kFlyResting);
    Key(SDLK_RETURN);
    Run(1.0f);
    EXPECT_EQ(entry->GetFlyState(), TFlyWindow::kFlyResting) << "nor by Enter";
    ClickOn(Child(entry, "cancel"));
    Run(1.0f);
    // Result 2 stands for cancel, while the ok button reports 1, so the listener can tell the two
    // endings apart.
    EXPECT_TRUE(mListener.Heard("out done 101 result 2"));
}

TEST_F(PlayersTest, OnlyTheConfirmButtonTakesTheNameAndTextInputIsOnOnlyWhileTheEntryIsOpen)
{
    // Text input may already be on when the test begins. Turning it off makes the next check prove
    // that opening the entry switches it on.
    SDL_StopTextInput();
    TUserNameWindow* entry = ShowUserNameWindow(&mListener);
    EXPECT_TRUE(SDL_IsTextInputActive());
    Run(1.0f);
    Type("Zoe");
    Key(SDLK_RETURN);
    Run(1.0f);
    EXPECT_EQ(CountPopups(TUserNameWindow::kWindowId), 1) << "Enter is no button of the entry";
    // The same entry must still take its button after the ignored Enter key.
    Confirm(entry);
    Run(1.0f);
    EXPECT_TRUE(mListener.Heard("out done 101 result 1"));
    EXPECT_EQ(CountPopups(TUserNameWindow::kWindowId), 0);
    EXPECT_FALSE(SDL_IsTextInputActive());
}
}  // namespace
