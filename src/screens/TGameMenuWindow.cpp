/*
 * Lays out the found buttons once, in the constructor, and then turns clicks into either a dialog
 * or the menu's own closing. A click stores its id in mResult first. Dialogs get the menu as their
 * listener, so their fly-out comes back to OnFlyOutDone, which shows the menu again or, for a
 * confirmed quit, closes it with the stored id.
 */
#include "screens/TGameMenuWindow.h"

#include "app/TLog.h"
#include "screens/THelpWindow.h"
#include "screens/TOptionsWindow.h"
#include "screens/TSelectDifficultyModeWindow.h"
#include "ui/TMyButton.h"
#include "ui/TMyWindowManager.h"
#include "ui/layout/TUIInfoHolder.h"

void ButtonColumn_t::Place()
{
    // An empty list must stop here, because the column case below reads the front window.
    if (mWindows.empty()) return;
    const int32_t count = static_cast<int32_t>(mWindows.size());
    int32_t totalHeight = 0, totalWidth = 0;
    for (const TMyWindow* window : mWindows) {
        totalHeight += window->GetHeight();
        totalWidth += window->GetWidth();
    }

    // The free height is split into one more gap than there are windows: three of 60 in a box of
    // 400 give (400 - 180) / 4 = 55, so they stand at 55, 170 and 285 below mY.
    const int32_t gapY = mHeight > totalHeight ? (mHeight - totalHeight) / (count + 1) : 0;
    int32_t y = mY + gapY;
    for (TMyWindow* window : mWindows) {
        window->mY = y;
        // A button that would reach past the box shares the line of the one before.
        if (y + window->GetHeight() + gapY < mY + gapY + mHeight) y += window->GetHeight() + gapY;
    }

    const bool inRow = totalWidth < mWidth;
    // The second case centres the first window: 200 wide in a box of 300 gives an offset of 50,
    // which the others share.
    const int32_t gapX =
        mWidth > totalWidth ? (mWidth - totalWidth) / (count + 1) : (mWidth - mWindows.front()->GetWidth()) / 2;
    int32_t x = mX + gapX;
    for (TMyWindow* window : mWindows) {
        window->mX = x;
        if (inRow) x += window->GetWidth() + gapX;
    }
}

TGameMenuWindow::TGameMenuWindow(const std::string& layoutPath, TFlyWindowListener* listener)
    : TFlyWindow(listener, true, layoutPath)
{
    mId = kWindowId;
    SetButtonsListener(this);

    ButtonColumn_t column;
    TUIBaseBox* box = mInfoHolder ? mInfoHolder->FindInfo("gamemenu_box") : nullptr;
    if (!box) {
        TLog::Instance()->Write("%s: no \"gamemenu_box\", the menu's buttons stay where the layout put them",
                                layoutPath.c_str());
        return;
    }
    column.mX = box->mX;
    column.mY = box->mY;
    column.mWidth = box->mW;
    column.mHeight = box->mH;
    // Windows are placed in the order of this list. A name the layout lacks is skipped and takes
    // no share of the gaps.
    for (const char* name : {"gamemenu_options", "gamemenu_help", "gamemenu_quit", "gamemenu_continue",
                             "gamemenu_replay", "gamemenu_changedifficulty", "gamemenu_selectlevel"})
        if (TMyWindow* button = FindChild(name)) column.mWindows.push_back(button);
    column.Place();
}

void TGameMenuWindow::HideForDialog()
{
    // Only out of sight: it stays a popup and its listener hears nothing.
    mVisible = false;
    mIsHovered = false;
}

void TGameMenuWindow::OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button)
{
    mResult = buttonId;
    TMyWindowManager* windows = TMyWindowManager::Instance();
    switch (buttonId) {
    case kOptions:
        HideForDialog();
        windows->AddPopup(new TOptionsWindow("ui/options.xml", 0, this), 0.0f);
        break;
    case kHelp:
        HideForDialog();
        windows->AddPopup(new THelpWindow(this), 0.0f);
        break;
    case kQuit: {
        HideForDialog();
        auto* question = new TFlyWindow(this, true, "ui/quitgame.xml");
        question->mId = kQuitQuestionId;
        windows->AddPopup(question, 0.0f);
        break;
    }
    case kChangeDifficulty:
        windows->AddPopup(new TSelectDifficultyModeWindow(this), 0.0f);
        break;
    case kContinue:
    case kReplay:
    case kSelectLevel:
        Close(buttonId);
        break;
    default:
        break;  // 6 and 7 would page a preview this game does not have
    }
}

void TGameMenuWindow::OnFlyOutDone(TFlyWindow* window, int32_t id, int32_t result)
{
    if (window == this) return;  // its own fly-out: the board hears of it
    // Both parts matter: another dialog may also end with result 1, and that must bring the menu
    // back, not quit.
    if (id == kQuitQuestionId && result == 1) {
        Close(mResult);  // the quit button's id
        return;
    }
    mVisible = true;
}
