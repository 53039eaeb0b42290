/*
 * Shows the current page of mBook over the window's panel. A click on an arrow turns the book's
 * page, and UpdateButtons then has to run so that the arrows match the new page; Update and
 * DrawSelf ask the book for its current page on each call.
 */
#include "screens/THelpWindow.h"

#include "app/TLog.h"
#include "ui/TMyButton.h"

namespace {
void ShowButton(TMyButton* button, bool visible)
{
    if (!button) return;
    button->mVisible = visible;
    if (!visible) button->mIsHovered = false;
}
}  // namespace

THelpWindow::THelpWindow(TFlyWindowListener* listener) : TFlyWindow(listener, true, "ui/help.xml")
{
    mId = kWindowId;
    mName = "help";
    // Closing flies out without a result of its own: the opener hears -1.
    mResult = -1;
    mPrevButton = FindChildButton(this, "help_prev", "ui/help.xml");
    mCloseButton = FindChildButton(this, "help_close", "ui/help.xml");
    mNextButton = FindChildButton(this, "help_next", "ui/help.xml");
    mBook.Load("help.xml");
    UpdateButtons();
}

THelpWindow::~THelpWindow()
{
    mBook.Clear();
}

bool THelpWindow::Update(float dt)
{
    if (THelpPage* page = mBook.GetCurrent()) page->UpdateAnimations(dt);
    return TFlyWindow::Update(dt);
}

void THelpWindow::DrawSelf()
{
    TFlyWindow::DrawSelf();
    // Set again at each draw, because the page has to follow the window while its position or draw
    // offset changes.
    mBook.SetOrigin(mX + mDrawOffsetX, mY + mDrawOffsetY);
    mBook.Draw(mBook.GetCurrentPage(), 1.0f);
}

void THelpWindow::OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button)
{
    switch (buttonId) {
    case kPrevButton:
        mBook.PrevPage();
        UpdateButtons();
        break;
    case kNextButton:
        mBook.NextPage();
        UpdateButtons();
        break;
    case kCloseButton:
        StartFlyOut();
        break;
    default:
        break;
    }
}

void THelpWindow::UpdateButtons()
{
    const int32_t page = mBook.GetCurrentPage();
    // With three pages, page 0 shows next alone, page 1 both and page 2 previous alone; a single
    // page shows neither.
    ShowButton(mNextButton, page < mBook.GetPageCount() - 1);
    ShowButton(mPrevButton, page > 0);
}
