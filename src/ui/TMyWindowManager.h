// Holds every top-level window: the screen stack, the popups above it, the popups waiting for
// their show delay, and the screen faders. Routes input to the window under the pointer (popups
// are modal), tracks the hovered window, captures the window a button went down on, sends keys
// and text to the topmost popup that takes input or else the top screen, and changes screens at
// once or behind a fader that swaps them when the picture is dark.
#pragma once
#include <cstdint>
#include <vector>

#include "app/InputEvent.h"
#include "common/TSingleton.h"
#include "gfx/TFader.h"
#include "ui/MouseEvent.h"

class TMyWindow;

class TMyWindowManager : public TFaderListener, public TSingleton<TMyWindowManager> {
    friend class TSingleton<TMyWindowManager>;

public:
    void OnFadeStarted(TFader* fader) override {}
    void OnFaderDimmed(TFader* fader) override;  // the picture is dark: the pending screen takes over
    void OnFadeFinished(TFader* fader) override;
    ~TMyWindowManager() override;  // deletes every window and fader it still holds

    virtual void Update(float dt);
    // Prepares every screen and popup, then draws them, then the fader.
    virtual void Draw();
    void Prepare();
    virtual void OnMouseDown(MouseEvent_t* event);
    virtual void OnMouseMove(MouseEvent_t* event);
    virtual void OnMouseUp(MouseEvent_t* event);
    virtual void OnMouseDrag(MouseEvent_t* event);
    virtual void OnMouseWheel(MouseEvent_t* event);
    virtual void OnDoubleClick(MouseEvent_t* event);
    virtual void OnKeyUp(KeyEvent_t* event);
    virtual void OnKeyDown(KeyEvent_t* event);
    virtual void OnTextInput(int32_t text);
    virtual bool HandleEvent(const InputEvent_t* event);  // false for events it does not route
    // Shown at once, or after the delay in seconds; a window already held is not added again.
    virtual void AddPopup(TMyWindow* window, float delay);
    virtual void AddFader(TFader* fader);  // owned; the first one added is fader number 1
    // Fader 0 changes at once; fader N swaps the screens when it has darkened the picture, and the
    // old screen stays live until then.
    virtual void SetScreen(TMyWindow* window, bool replaceTop, int32_t faderNumber);
    virtual TMyWindow* CloseWindowById(int32_t id);      // RemoveWindow(FindWindowById(id))
    virtual TMyWindow* RemoveWindow(TMyWindow* window);  // out of the lists, handed back undeleted
    virtual void OnRenderTargetsReset();

    // Screens from the bottom, then popups, then delayed popups; children are not searched.
    TMyWindow* FindWindowById(int32_t id) const;
    TMyWindow* FindWindowAt(int32_t x, int32_t y, int32_t* localX = nullptr, int32_t* localY = nullptr) const;
    // A screen or a popup, or a window anywhere below one; delayed popups do not count.
    bool IsRegistered(const TMyWindow* window) const;
    // FindWindowAt as a held button sees it: only the pressed window, and that one wherever its own
    // screen or popup has it under the point.
    TMyWindow* HeldWindowAt(int32_t x, int32_t y, int32_t* localX = nullptr, int32_t* localY = nullptr) const;
    TMyWindow* TopInputPopup() const;  // the last visible, enabled popup with alpha above 0
    void UpdateHover(MouseEvent_t* event);
    void MarkHovered(TMyWindow* window);
    void RemoveAllPopups();  // deletes every popup and delayed popup, without notices
    void SetAllPaused(bool paused);
    void BringPopupToFront(TMyWindow* window);
    // Called by a window that is being deleted: every reference to it goes.
    void ForgetWindow(const TMyWindow* window);

    bool IsFadeRunning() const { return mCurrentFader != nullptr; }
    bool HasOpenPopups() const { return !mPopups.empty(); }
    const std::vector<TMyWindow*>& GetScreens() const { return mScreens; }
    const std::vector<TMyWindow*>& GetPopups() const { return mPopups; }
    const std::vector<TMyWindow*>& GetDelayedPopups() const { return mDelayedPopups; }
    TMyWindow* GetTopScreen() const { return mScreens.empty() ? nullptr : mScreens.back(); }
    TMyWindow* GetPendingScreen() const { return mPendingScreen; }
    TMyWindow* GetHoveredWindow() const { return mHoveredWindow; }
    TMyWindow* GetPressedWindow() const { return mPressedWindow; }
    int32_t GetButtonMask() const { return mButtonMask; }

private:
    TMyWindowManager() = default;
    void FinishWindow(TMyWindow* window);  // a window whose Update answered finished
    void LoseHover(TMyWindow* window);
    void DropStaleHover();  // clears the hovered reference when that window left the tree
    TMyWindow* KeyReceiver() const;

    std::vector<TMyWindow*> mScreens;  // bottom first
    std::vector<TMyWindow*> mPopups;   // drawn in order; the last takes input first
    TMyWindow* mHoveredWindow = nullptr;
    TMyWindow* mPressedWindow = nullptr;
    TMyWindow* mPendingScreen = nullptr;   // waits for the fader to darken the picture
    TMyWindow* mReplacedScreen = nullptr;  // goes when it is dark; null when the new one is pushed
    int32_t mButtonMask = 0;               // 1 left, 2 right: the button that began the capture
    TFader* mCurrentFader = nullptr;
    std::vector<TFader*> mFaders;  // fader number N is element N - 1
    std::vector<TMyWindow*> mDelayedPopups;
    int32_t mLastMouseX = -1;
    int32_t mLastMouseY = -1;
};
