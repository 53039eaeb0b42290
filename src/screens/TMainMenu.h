// The home screen ("ui/mainmenu.xml"): six buttons, the current player's name and a label to
// change player, a backdrop room ("mainmenu.xml") that moves under them without ever taking input,
// two pictures that paint themselves, and a shadow behind the dialogs it opens.
// From here the player starts or continues the game, opens options, help and the players, visits
// the links page and leaves the program.
#pragma once
#include <cstdint>
#include <memory>

#include "gfx/TKeptLayer.h"
#include "gfx/TShadow.h"
#include "scene/TRoom.h"
#include "screens/EffectVorlinPaint.h"
#include "ui/TClassicWindow.h"
#include "ui/TFlyWindowListener.h"
#include "ui/TMyWindowListener.h"

class TMyButton;
class TSimpleTextImage;

class TMainMenu : public TClassicWindow, public TFlyWindowListener, public TMyWindowListener {
public:
    static constexpr int32_t kWindowId = 5;
    static constexpr int32_t kExitQuestionId = 20;
    static constexpr float kShadowAlpha = 0.6f;

    TMainMenu();
    ~TMainMenu() override;

    bool Update(float dt) override;
    void Draw() override;  // from a kept layer, patched where the backdrop moves
    bool TakesFrameClear() const override { return true; }
    void DrawSelf() override;
    void DrawOverlay() override;
    void OnShow() override;  // in place of the classic window's: no fade-in, no cursor reset
    void OnHide() override;  // the backdrop's sounds stop with the menu

    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button) override;
    void OnFlyOutDone(TFlyWindow* window, int32_t id, int32_t result) override;
    void OnFlyWindowShow(TFlyWindow* window, int32_t id) override;
    void OnFlyWindowHide(TFlyWindow* window, int32_t id) override;
    void OnWindowMouseUp(TMyWindow* window, MouseEvent_t* event) override;  // the change-player label

    // Mode 0, the board's backgrounds from the first, the profile reset, casual difficulty when none
    // was chosen, then a new stage map.
    static void StartNewGame();
    // So that a fresh game (or a test) greets the player again.
    static void ResetFirstShow() { sFirstShow = true; }

    TShadow* GetShadow() const { return mShadow.get(); }
    TSimpleTextImage* GetNameLabel() const { return mNameLabel; }
    TRoom& GetBackdrop() { return mBackdrop; }

private:
    void FindControls();
    void LoadBackdrop();
    void HideBackdrop();
    void ShowPlayerLabels();      // the current player's name, and "Not you?" once a player exists
    bool IsInputBlocked() const;  // while a fader runs or any popup is open

    TRoom mBackdrop;
    TKeptLayer mLayer;            // the whole menu, its controls too
    bool mBackdropShown = false;  // shown and not hidden since
    EffectVorlinPaint mPaintLeft;
    EffectVorlinPaint mPaintRight;
    TMyButton* mPlay = nullptr;  // children, found by name; null when the layout lacks them
    TMyButton* mOptions = nullptr;
    TMyButton* mHelp = nullptr;
    TMyButton* mProfiles = nullptr;
    TMyButton* mExit = nullptr;
    TMyButton* mMoreGames = nullptr;
    TSimpleTextImage* mNameLabel = nullptr;
    TMyWindow* mOtherPlayerLabel = nullptr;
    std::unique_ptr<TShadow> mShadow;  // null while no dialog is shown

    static inline bool sFirstShow = true;
};
