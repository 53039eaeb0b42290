// The help popup of the main menu and the in-game menu: pages through the help book "help.xml"
// with its "help_prev" and "help_next" buttons (ids 1 and 3), each shown only where there is a page
// to turn to, and flies out on "help_close" (id 2), so that its opener hears the result -1.
#pragma once
#include <cstdint>

#include "ui/TFlyWindow.h"
#include "ui/THelpBook.h"

class TMyButton;

class THelpWindow : public TFlyWindow {
public:
    static constexpr int32_t kWindowId = 333;
    enum ButtonId : int32_t { kPrevButton = 1, kCloseButton = 2, kNextButton = 3 };

    explicit THelpWindow(TFlyWindowListener* listener);
    ~THelpWindow() override;

    bool Update(float dt) override;  // the current page's animations, then the flight
    void DrawSelf() override;        // the panel, then the page at the window's corner
    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button) override;

    void UpdateButtons();
    THelpBook& GetBook() { return mBook; }

private:
    THelpBook mBook;
    TMyButton* mPrevButton = nullptr;  // children of the window, found by name; null when missing
    TMyButton* mCloseButton = nullptr;
    TMyButton* mNextButton = nullptr;
};
