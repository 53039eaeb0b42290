// The in-game menu: the popup the board opens from its menu button. Its buttons stand evenly in a
// box of its layout. Options, help, the quit question and the difficulty choice open above it with
// the menu as their listener; continue, replay and level selection close it, and the board acts on
// the closing button's id.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/TBoardScreens.h"
#include "ui/TFlyWindow.h"
#include "ui/TFlyWindowListener.h"

class TMyWindow;

// Spreads windows evenly over a box: in a row with equal gaps when they are together narrower
// than it, else in a column centred on the first one's width, with equal vertical gaps while they
// fit. Integer arithmetic; positions are top-left corners in the parent's coordinates.
struct ButtonColumn_t {
    void Place();

    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    std::vector<TMyWindow*> mWindows;  // not owned
};

class TGameMenuWindow : public TFlyWindow, public TFlyWindowListener {
public:
    static constexpr int32_t kWindowId = GameMenuIds::kWindowId;
    static constexpr int32_t kQuitQuestionId = 44;
    // The button ids, as the board reads them from the result.
    using ButtonId = GameMenuIds::ButtonId;
    using enum GameMenuIds::ButtonId;

    TGameMenuWindow(const std::string& layoutPath, TFlyWindowListener* listener);

    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button) override;
    // Both the hook of its own fly-out and the notice of the dialogs it opened.
    void OnFlyOutDone(TFlyWindow* window, int32_t id, int32_t result) override;

private:
    void HideForDialog();
};
