// Holds every top-level window: the screen stack, the popups above it and the popups waiting for
// their show delay. Routes input to the window under the pointer (popups are modal), captures the
// window a button went down on, and sends keys to the topmost popup or else the top screen.
#pragma once
#include <vector>

#include "app/InputEvent.h"
#include "gfx/TFader.h"
#include "ui/MouseEvent.h"

class TMyWindow;

class TMyWindowManager : public TFaderListener {
public:
    static TMyWindowManager* Instance();
    static void Destroy();
    ~TMyWindowManager() override;
    void OnFaderDimmed(TFader* fader) override;  // the picture is dark: the pending screen takes over
    void OnFadeFinished(TFader* fader) override;

    virtual void Update(float dt);
    virtual void Draw();
    virtual bool HandleEvent(const InputEvent_t* event);
    virtual void AddPopup(TMyWindow* window, float delay);
    // Fader 0 changes at once; fader N (as registered by AddFader, from 1) swaps when it is dark.
    virtual void SetScreen(TMyWindow* window, bool replaceTop, int faderNumber);
    virtual void AddFader(TFader* fader);  // owned
    virtual TMyWindow* CloseWindowById(int id);
    virtual TMyWindow* RemoveWindow(TMyWindow* window);
    virtual void OnRenderTargetsReset() {}

    TMyWindow* FindWindowById(int id) const;
    TMyWindow* FindWindowAt(int x, int y, int* localX, int* localY) const;
    TMyWindow* TopInputPopup() const;
    bool IsRegistered(const TMyWindow* window) const;
    void SetAllPaused(bool paused);
    void RemoveAllPopups();

    const std::vector<TMyWindow*>& GetScreens() const { return mScreens; }
    const std::vector<TMyWindow*>& GetPopups() const { return mPopups; }
    const std::vector<TMyWindow*>& GetDelayedPopups() const { return mDelayedPopups; }
    TMyWindow* GetTopScreen() const { return mScreens.empty() ? nullptr : mScreens.back(); }

private:
    void FinishWindow(TMyWindow* window);

    static inline TMyWindowManager* sInstance = nullptr;
    std::vector<TMyWindow*> mScreens;
    std::vector<TMyWindow*> mPopups;
    TMyWindow* mHoveredWindow = nullptr;
    TMyWindow* mPressedWindow = nullptr;
    int mButtonMask = 0;
    std::vector<TMyWindow*> mDelayedPopups;
    int mLastMouseX = -1;
    int mLastMouseY = -1;
    TMyWindow* mPendingScreen = nullptr;   // waits for the fader to darken the picture
    TMyWindow* mReplacedScreen = nullptr;  // goes when it is dark
    TFader* mCurrentFader = nullptr;
    std::vector<TFader*> mFaders;  // fader number N is element N - 1
};
