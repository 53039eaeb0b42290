#include "ui/TMyWindowManager.h"

#include <algorithm>

#include "app/TLog.h"
#include "app/TMyMessageManager.h"
#include "ui/TMyWindow.h"

namespace {
bool Contains(const std::vector<TMyWindow*>& list, const TMyWindow* window)
{
    return std::find(list.begin(), list.end(), window) != list.end();
}

bool IsDescendantOf(const TMyWindowContainer* window, const TMyWindow* root)
{
    for (const TMyWindowContainer* w = window; w; w = w->mParent)
        if (w == root) return true;
    return false;
}
}  // namespace

TMyWindowManager* TMyWindowManager::Instance()
{
    if (!sInstance) sInstance = new TMyWindowManager();
    return sInstance;
}

void TMyWindowManager::Destroy()
{
    delete sInstance;
    sInstance = nullptr;
}

TMyWindowManager::~TMyWindowManager()
{
    for (TMyWindow* w : mScreens) delete w;
    for (TMyWindow* w : mPopups) delete w;
    for (auto it = mDelayedPopups.rbegin(); it != mDelayedPopups.rend(); ++it)
        if ((*it)->mAutoDelete) delete *it;
    if (mPendingScreen && mPendingScreen->mAutoDelete) delete mPendingScreen;
    for (TFader* fader : mFaders) delete fader;
}

void TMyWindowManager::FinishWindow(TMyWindow* window)
{
    RemoveWindow(window);
    window->Hide();
    if (mHoveredWindow && !IsRegistered(mHoveredWindow)) mHoveredWindow = nullptr;
    if (window->mAutoDelete) delete window;
}

void TMyWindowManager::Update(float dt)
{
    // Windows add and remove windows while they update: walk copies and skip what has gone.
    std::vector<TMyWindow*> screens(mScreens.rbegin(), mScreens.rend());
    for (TMyWindow* screen : screens) {
        if (!Contains(mScreens, screen) || screen->IsPaused()) continue;
        if (screen->Update(dt)) FinishWindow(screen);
    }
    std::vector<TMyWindow*> delayed(mDelayedPopups.rbegin(), mDelayedPopups.rend());
    for (TMyWindow* popup : delayed) {
        if (!Contains(mDelayedPopups, popup) || !popup->UpdateDelay(dt)) continue;
        mDelayedPopups.erase(std::find(mDelayedPopups.begin(), mDelayedPopups.end(), popup));
        AddPopup(popup, 0.0f);
    }
    std::vector<TMyWindow*> popups = mPopups;
    for (TMyWindow* popup : popups) {
        if (!popup || !Contains(mPopups, popup) || popup->IsPaused()) continue;
        if (popup->Update(dt)) FinishWindow(popup);
    }
    if (TMyMessageManager* messages = TMyMessageManager::Existing()) messages->Update(dt);
    if (mCurrentFader) mCurrentFader->Update(dt);
}

void TMyWindowManager::Draw()
{
    for (TMyWindow* screen : std::vector<TMyWindow*>(mScreens))
        if (screen->mAutoDraw) screen->Draw();
    for (TMyWindow* popup : std::vector<TMyWindow*>(mPopups))
        if (popup->mAutoDraw) popup->Draw();
    if (mCurrentFader) mCurrentFader->Draw();
}

bool TMyWindowManager::HandleEvent(const InputEvent_t* event)
{
    MouseEvent_t mouse;
    mouse.mX = mouse.mScreenX = event->mX;
    mouse.mY = mouse.mScreenY = event->mY;
    mouse.mButtons = event->mValue;
    mouse.mModifiers = event->mModifiers;
    auto press = [&](int buttons) {
        int lx = -1, ly = -1;
        TMyWindow* target = FindWindowAt(mouse.mScreenX, mouse.mScreenY, &lx, &ly);
        mButtonMask = buttons;
        mPressedWindow = target;
        mouse.mButtons = buttons;
        mouse.mX = lx;
        mouse.mY = ly;
        if (target) target->OnMouseDown(&mouse);
    };
    auto release = [&](int buttons) {
        mouse.mButtons = buttons;
        if (mPressedWindow && (mButtonMask & buttons)) {
            TMyWindow* target = IsRegistered(mPressedWindow) ? mPressedWindow : nullptr;
            mButtonMask &= ~buttons;
            if (mButtonMask == 0) mPressedWindow = nullptr;
            if (target) {
                int ax = 0, ay = 0;
                target->GetAbsolutePosition(ax, ay);
                mouse.mX = mouse.mScreenX - ax;
                mouse.mY = mouse.mScreenY - ay;
                target->OnMouseUp(&mouse);
            }
        } else {
            mButtonMask &= ~buttons;
        }
    };
    auto keyReceiver = [&]() -> TMyWindow* {
        if (TMyWindow* popup = TopInputPopup()) return popup;
        return GetTopScreen();
    };
    switch (event->mType) {
    case kInputLeftDown:
        press(1);
        break;
    case kInputRightButton:
        if (event->mValue == 1)
            press(2);
        else if (event->mValue == 0)
            release(2);
        break;
    case kInputLeftUp:
        release(event->mValue);
        break;
    case kInputDoubleClick: {
        int lx = -1, ly = -1;
        if (TMyWindow* target = FindWindowAt(mouse.mScreenX, mouse.mScreenY, &lx, &ly)) {
            mouse.mX = lx;
            mouse.mY = ly;
            mouse.mModifiers = 0;
            target->OnDoubleClick(&mouse);
        }
        mButtonMask &= ~event->mValue;
        break;
    }
    case kInputMouseMove: {
        mLastMouseX = mouse.mScreenX;
        mLastMouseY = mouse.mScreenY;
        int lx = -1, ly = -1;
        TMyWindow* over = FindWindowAt(mouse.mScreenX, mouse.mScreenY, &lx, &ly);
        if (over != mHoveredWindow) {
            if (mHoveredWindow && IsRegistered(mHoveredWindow)) mHoveredWindow->OnMouseLeave();
            mHoveredWindow = over;
            if (over) over->OnMouseEnter();
        }
        if (mButtonMask && mPressedWindow && IsRegistered(mPressedWindow)) {
            int ax = 0, ay = 0;
            mPressedWindow->GetAbsolutePosition(ax, ay);
            MouseEvent_t drag = mouse;
            drag.mX = mouse.mScreenX - ax;
            drag.mY = mouse.mScreenY - ay;
            drag.mButtons = mButtonMask;
            drag.mModifiers = 0;
            mPressedWindow->OnMouseDrag(&drag);
        } else if (over) {
            mouse.mX = lx;
            mouse.mY = ly;
            over->OnMouseMove(&mouse);
        }
        break;
    }
    case kInputWheel: {
        int lx = -1, ly = -1;
        if (TMyWindow* target = FindWindowAt(mLastMouseX, mLastMouseY, &lx, &ly)) {
            mouse.mX = lx;
            mouse.mY = ly;
            mouse.mScreenX = mLastMouseX;
            mouse.mScreenY = mLastMouseY;
            mouse.mModifiers = 0;
            target->OnMouseWheel(&mouse);
        }
        break;
    }
    case kInputKeyDown:
    case kInputKeyUp: {
        KeyEvent_t key{event->mValue, event->mModifiers};
        if (TMyWindow* target = keyReceiver()) {
            if (event->mType == kInputKeyDown)
                target->OnKeyDown(&key);
            else
                target->OnKeyUp(&key);
        }
        break;
    }
    case kInputText:
        if (TMyWindow* target = keyReceiver()) target->OnTextInput(event->mValue);
        break;
    default:
        break;
    }
    return true;
}

void TMyWindowManager::AddPopup(TMyWindow* window, float delay)
{
    if (!window) return;
    if (delay > 0.0f) {
        window->mShowDelay = delay;
        mDelayedPopups.push_back(window);
        return;
    }
    mPopups.push_back(window);
    window->Show();
}

void TMyWindowManager::AddFader(TFader* fader)
{
    if (fader) mFaders.push_back(fader);
}

void TMyWindowManager::SetScreen(TMyWindow* window, bool replaceTop, int faderNumber)
{
    if (!window || Contains(mScreens, window)) return;
    if (faderNumber > static_cast<int>(mFaders.size())) {
        TLog::Instance()->Write("no fader %d: the screen changes at once", faderNumber);
        faderNumber = 0;
    }
    if (faderNumber > 0) {
        // A change still waiting for the dark replaces the earlier pending screen, never shown.
        if (mPendingScreen && mPendingScreen != window && mPendingScreen->mAutoDelete) delete mPendingScreen;
        mCurrentFader = mFaders[static_cast<size_t>(faderNumber - 1)];
        mPendingScreen = window;
        mReplacedScreen = replaceTop ? GetTopScreen() : nullptr;
        mCurrentFader->mListener = this;
        mCurrentFader->StartFade();
        return;
    }
    if (replaceTop && !mScreens.empty()) {
        TMyWindow* old = mScreens.back();
        RemoveWindow(old);
        if (mHoveredWindow && !IsRegistered(mHoveredWindow)) mHoveredWindow = nullptr;
        if (old->mAutoDelete) delete old;
    }
    mScreens.push_back(window);
    window->Show();
}

void TMyWindowManager::OnFaderDimmed(TFader*)
{
    if (!mPendingScreen) return;
    TMyWindow* pending = mPendingScreen;
    TMyWindow* replaced = mReplacedScreen;
    mPendingScreen = mReplacedScreen = nullptr;
    mScreens.push_back(pending);
    if (replaced && Contains(mScreens, replaced)) {
        replaced->Hide();
        RemoveWindow(replaced);
        if (replaced->mAutoDelete) delete replaced;
    }
    pending->Show();
    if (mHoveredWindow && !IsRegistered(mHoveredWindow)) mHoveredWindow = nullptr;
}

void TMyWindowManager::OnFadeFinished(TFader*)
{
    mCurrentFader = nullptr;
}

TMyWindow* TMyWindowManager::CloseWindowById(int id)
{
    return RemoveWindow(FindWindowById(id));
}

TMyWindow* TMyWindowManager::RemoveWindow(TMyWindow* window)
{
    if (!window) return nullptr;
    for (auto* list : {&mScreens, &mPopups, &mDelayedPopups}) {
        auto it = std::find(list->begin(), list->end(), window);
        if (it != list->end()) list->erase(it);
    }
    if (mPressedWindow && IsDescendantOf(mPressedWindow, window)) mPressedWindow = nullptr;
    if (mHoveredWindow && IsDescendantOf(mHoveredWindow, window)) mHoveredWindow = nullptr;
    if (window == mReplacedScreen) mReplacedScreen = nullptr;  // gone before the fader got dark
    return window;
}

TMyWindow* TMyWindowManager::FindWindowById(int id) const
{
    for (auto* list : {&mScreens, &mPopups, &mDelayedPopups})
        for (TMyWindow* w : *list)
            if (w->mId == id) return w;
    return nullptr;
}

TMyWindow* TMyWindowManager::FindWindowAt(int x, int y, int* localX, int* localY) const
{
    if (TMyWindow* popup = TopInputPopup()) return popup->HitTest(x, y, localX, localY);
    for (auto it = mScreens.rbegin(); it != mScreens.rend(); ++it)
        if (TMyWindow* hit = (*it)->HitTest(x, y, localX, localY)) return hit;
    return nullptr;
}

TMyWindow* TMyWindowManager::TopInputPopup() const
{
    for (auto it = mPopups.rbegin(); it != mPopups.rend(); ++it)
        if ((*it)->mVisible && !(*it)->mDisabled && (*it)->mAlpha > 0.0f) return *it;
    return nullptr;
}

bool TMyWindowManager::IsRegistered(const TMyWindow* window) const
{
    for (auto* list : {&mScreens, &mPopups})
        for (TMyWindow* root : *list)
            if (IsDescendantOf(window, root)) return true;
    return false;
}

void TMyWindowManager::SetAllPaused(bool paused)
{
    for (TMyWindow* w : mScreens) w->SetPaused(paused);
    for (TMyWindow* w : mPopups) w->SetPaused(paused);
}

void TMyWindowManager::RemoveAllPopups()
{
    for (TMyWindow* w : mPopups) delete w;
    for (TMyWindow* w : mDelayedPopups) delete w;
    mPopups.clear();
    mDelayedPopups.clear();
    mHoveredWindow = nullptr;
    mPressedWindow = nullptr;
}
