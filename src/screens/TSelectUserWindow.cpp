/*
 * Shows the players kept in gSettings and lets one be chosen, added or deleted. Row clicks arrive
 * through OnWindowMouseUp and change only mSelected; the buttons open popups that answer through
 * OnFlyOutDone, where players are really added or deleted. After such a change the rows and the
 * delete button are refreshed from gSettings. mSelected is an index into that list, so it has to
 * be set anew whenever the list changes.
 */
#include "screens/TSelectUserWindow.h"

#include "app/StringHelpers.h"
#include "app/TSettings.h"
#include "screens/TUserNameWindow.h"
#include "ui/TMessageBoxOkCancelWindow.h"
#include "ui/TMessageBoxOkWindow.h"
#include "ui/TMyButton.h"
#include "ui/TMyWindowManager.h"
#include "ui/TSimpleTextSelected.h"
#include "ui/layout/TUIInfoHolderSelectUser.h"
#include "ui/layout/TUITextSelected.h"

namespace {
constexpr char kLayout[] = "ui/selectuser.xml";

// Gives 0 without settings, so a count above 0 also proves that gSettings can be used.
int32_t UserCount()
{
    return gSettings ? gSettings->GetUserCount() : 0;
}
}  // namespace

// The base gets false and loads nothing: during its constructor a virtual call would not reach the
// overrides below.
TSelectUserWindow::TSelectUserWindow(TFlyWindowListener* listener) : TFlyWindow(listener, false, kLayout)
{
    mId = kWindowId;
    mName = "selectuser";
    // Only now does the layout reach this class's holder and control maker.
    LoadLayout(kLayout);
    mDelete = dynamic_cast<TMyButton*>(FindChild("delete"));
    mOk = dynamic_cast<TMyButton*>(FindChild("ok"));
    mCreate = dynamic_cast<TMyButton*>(FindChild("create"));
    for (size_t i = 0; i < mRows.size(); ++i)
        mRows[i] = dynamic_cast<TSimpleTextSelected*>(FindChild(FormatString("name%d", static_cast<int>(i + 1))));
    SetButtonsListener(this);

    // With players but no current one (-1) the first row is chosen, so -1 is left to mean an empty
    // list.
    if (UserCount() < 1)
        mSelected = -1;
    else
        mSelected = gSettings->GetCurrentUserIndex() == -1 ? 0 : gSettings->GetCurrentUserIndex();
    RefreshRows();
    UpdateDeleteButton();
}

// LoadLayout calls this before reading the file. The old holder's records die when it is replaced,
// so an override has to clear mWindowInfo as the base does.
TUIInfoHolder* TSelectUserWindow::CreateInfoHolder()
{
    mWindowInfo = nullptr;
    mInfoHolder = std::make_unique<TUIInfoHolderSelectUser>();
    return mInfoHolder.get();
}

// Other kinds, and a record whose class does not fit its kind, go on to the base.
TMyWindow* TSelectUserWindow::CreateControl(TUIBaseBox* info)
{
    if (info && info->mKind == kUITextSelected)
        if (auto* record = dynamic_cast<TUITextSelected*>(info)) return CreateSimpleTextSelected(record, this);
    return TFlyWindow::CreateControl(info);
}

// Each row is reset before the count is checked, so a row whose player is gone loses its
// highlight. With two players rows 0 and 1 are filled and the other four only reset.
void TSelectUserWindow::RefreshRows()
{
    const int32_t count = UserCount();
    for (size_t i = 0; i < mRows.size(); ++i) {
        TSimpleTextSelected* row = mRows[i];
        if (!row) continue;
        row->ClearTextKey();
        row->SetSelected(false);
        row->mListener = this;
        const int32_t index = static_cast<int32_t>(i);
        if (index >= count) continue;
        row->mText = PlayerNameText(gSettings->GetUserName(index));
        row->SetSelected(index == mSelected);
    }
}

// To be called after each change in the number of players.
void TSelectUserWindow::UpdateDeleteButton()
{
    if (mDelete) mDelete->mDisabled = UserCount() < 1;
}

// The row is found by comparing pointers. A row without a player is ignored, and a click on the
// player already chosen does not set mChanged.
void TSelectUserWindow::OnWindowMouseUp(TMyWindow* window, MouseEvent_t* /*event*/)
{
    const int32_t count = UserCount();
    int32_t clicked = -1;
    for (size_t i = 0; i < mRows.size(); ++i)
        if (mRows[i] && mRows[i] == window) clicked = static_cast<int32_t>(i);
    if (clicked < 0 || clicked >= count) return;
    for (int32_t i = 0; i < count && i < kMaxPlayers; ++i)
        if (mRows[i]) mRows[i]->SetSelected(i == clicked);
    if (clicked != mSelected) {
        mSelected = clicked;
        mChanged = true;
    }
}

void TSelectUserWindow::OnButtonClick(int32_t /*parentId*/, TMyWindowContainer* /*parent*/, int32_t buttonId,
                                      TMyButton* /*button*/)
{
    mResult = buttonId;
    TMyWindowManager* windows = TMyWindowManager::Instance();
    switch (buttonId) {
    case kCreateId:
        // The message box has id -1, which OnFlyOutDone matches to no question, so its answer
        // changes nothing.
        if (UserCount() >= kMaxPlayers)
            windows->AddPopup(new TMessageBoxOkWindow(this, "", "NoMorePlayersAvalible", -1), 0.0f);
        else
            ShowUserNameWindow(this);
        break;
    case kDeleteId:
        // No caption: the chosen row, highlighted and left in view beside the box, says whom it asks about.
        if (mSelected < 0) break;
        // Nothing is deleted yet; that waits for the answer in OnFlyOutDone.
        windows->AddPopup(new TMessageBoxOkCancelWindow(this, "", "DeleteWarning", kDeleteQuestionId), 0.0f);
        break;
    case 3:
    case 4:
        Close(0);
        break;
    default:
        break;
    }
}

// Result 1 is a yes, which for the name entry is its confirm button; any other result leaves the
// list alone.
void TSelectUserWindow::OnFlyOutDone(TFlyWindow* window, int32_t id, int32_t result)
{
    // The same hook hears this window's own fly-out; only the children's answers count here.
    if (window == this || result != 1 || !gSettings) return;
    if (id == kDeleteQuestionId) {
        if (mSelected < 0) return;
        gSettings->DeleteUser(mSelected);
        mChanged = true;
        // The deleted index may now be past the end or name another player, so the choice goes
        // back to the first one.
        mSelected = UserCount() < 1 ? -1 : 0;
    } else if (id == TUserNameWindow::kWindowId) {
        auto* entry = dynamic_cast<TUserNameWindow*>(window);
        const std::string name = entry ? entry->GetName() : std::string();
        if (name.empty()) return;
        // A name already in use is refused with a message and the list stays as it was; the player
        // has to press "create" again.
        if (gSettings->IsUserNameUsed(name)) {
            TMyWindowManager::Instance()->AddPopup(new TMessageBoxOkWindow(this, "", "EnterCorrectName", -1), 0.0f);
            return;
        }
        gSettings->AddUser(name);
        // The new player's row is taken from the settings' current index, not assumed to be the
        // last.
        mSelected = gSettings->GetCurrentUserIndex();
        mChanged = true;
    } else {
        return;
    }
    RefreshRows();
    UpdateDeleteButton();
}
