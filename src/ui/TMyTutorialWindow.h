// The single tip window ("ui/tutorial.xml"): shows one tutorial tip at a time, two text lines, an
// optional skip button and pulsing arrows, flies to the tip's place and lies over the whole screen
// as the topmost popup. Presses, moves and releases go on to the window the tip is about (the board
// by default) and to the control under the pointer there; any release dismisses the tip. A tip can
// be remembered in the player's profile so that it shows only once.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/TSingleton.h"
#include "gfx/PulseValue.h"
#include "gfx/StaticImage.h"
#include "ui/TFlyWindow.h"
#include "ui/TFlyWindowListener.h"
#include "ui/TMyTutorialWindowListener.h"

class TSimpleTextImage;
class TUITutorial;
struct TutorialArrow_t;

// One live arrow of the shown tip.
struct TutorialArrowSprite_t {
    explicit TutorialArrowSprite_t(const TutorialArrow_t& arrow);
    void Update(float dt);
    void Draw(float alpha);

    int32_t mX = 0;
    int32_t mY = 0;
    int32_t mCenterX = -1;
    int32_t mCenterY = -1;
    int32_t mA = 0;  // degrees
    float mScale = 1.0f;
    float mScaleMin = 1.0f;
    float mScaleMax = 1.0f;
    float mScaleTime = 0.2f;
    float mAlphaMin = 1.0f;
    float mAlphaMax = 1.0f;
    float mAlphaTime = 0.2f;
    PulseValue_t mAlphaPulse;
    PulseValue_t mScalePulse;
    StaticImage mImage;  // its position is the point it turns about
    std::string mTextureName;
};

class TMyTutorialWindow : public TFlyWindow, public TFlyWindowListener, public TSingleton<TMyTutorialWindow> {
    friend class TSingleton<TMyTutorialWindow>;

public:
    static constexpr int32_t kWindowId = 26;
    static constexpr int32_t kBoardScreenId = 4;

    // The one window is made on first use and hidden at once. Destroy deletes it; whoever holds it
    // (the window manager) lets go of it first.

    static TMyTutorialWindow* SetTutorialListener(TMyTutorialWindowListener* listener);

    ~TMyTutorialWindow() override;

    bool Update(float dt) override;
    void Draw() override;
    void DrawSelf() override;
    void OnMouseDown(MouseEvent_t* event) override;
    void OnMouseMove(MouseEvent_t* event) override;
    void OnMouseUp(MouseEvent_t* event) override;  // ends the tip, wherever it happens
    // Held-button motion goes on to the window below that took the press, as the manager would have
    // sent it there.
    void OnMouseDrag(MouseEvent_t* event) override;
    void OnShow() override;
    void OnHide() override;
    bool OnKeyUp(KeyEvent_t* event) override { return false; }
    bool ContainsPoint(int32_t x, int32_t y) const override { return true; }  // covers the whole screen
    void Close(int32_t result) override;
    void OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button) override;
    // As the listener of a window it opened, and as its own hook: the interactive-help question.
    void OnFlyOutDone(TFlyWindow* window, int32_t id, int32_t result) override;

    virtual void ApplyTip(TUITutorial* tip);
    virtual void SetVisibleFlag(bool visible, bool force);

    // Shows the tip of gInterfaceInfoHolder named tipName over the window with id targetId (-1: the
    // board's screen), unless a tip is showing or the profile marks this tip as seen.
    void ShowTutorial(bool remember, const std::string& tipName, int32_t targetId, const std::string& soundId);
    void HideNow(float alpha);  // stays a popup, transparent, taking no input
    void SetTexts(const std::string& key1, const std::string& key2);
    bool IsShowingTip() const { return mVisible && mAlpha != 0.0f; }

    TMyTutorialWindowListener* mTutorialListener = nullptr;  // not owned
    std::vector<std::unique_ptr<TutorialArrowSprite_t>> mArrows;
    TSimpleTextImage* mText1 = nullptr;  // children "tutorialtext1", "tutorialtext2"
    TSimpleTextImage* mText2 = nullptr;
    TMyWindow* mTarget = nullptr;  // used only while the window manager still holds it
    bool mFinishRequested = false;
    bool mFinalize = false;
    bool mHideFast = false;
    bool mSkipPressed = false;          // the press went to the skip button: neither it nor its release goes below
    TMyWindow* mPassedPress = nullptr;  // the window below that got the press; used only while registered
    bool mScaleDraw = false;
    std::string mTipState;
    std::string mTipName;
    bool mRememberTips = true;

private:
    TMyTutorialWindow();
    static TMyTutorialWindow* MakeInstance();
    void NotifyHidden();
    void ClearArrows() { mArrows.clear(); }
    TMyWindow* LiveTarget() const;
    TMyWindow* LivePassedPress() const;
    // The release's steps after the target has had it: the tip ends, and the window below hears it.
    void EndTip(const std::string& tipState, bool remember, uint32_t serial);
    void PassReleaseBelow(MouseEvent_t* event, const TMyWindow* target);
    void PassMoveBelow(MouseEvent_t* event);
    void PassHeldMoveBelow(MouseEvent_t* event);
    // The window under a screen point inside the target, with the point in its coordinates.
    TMyWindow* TargetWindowAt(int32_t x, int32_t y, int32_t* localX, int32_t* localY) const;

    uint32_t mTipSerial = 0;  // counts the tips shown
};

extern TMyButton* gTutorialSkipButton;
