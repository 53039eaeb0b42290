/*
 * Holds the live window lists and runs each frame and each input event over them. Update steps
 * screens, then popups whose delay has run out, then popups, and the fader last; Draw prepares
 * everything before it paints screens, popups and fader in that order. Input enters through
 * HandleEvent, is resolved to one window by FindWindowAt or KeyReceiver, and reaches it in its own
 * coordinates. The button mask and the pressed window form a capture that hover, drag and release
 * share. Window handlers may change the lists at nearly every call, so stored pointers are checked
 * against the live tree before they are used again.
 */
#include "ui/TMyWindowManager.h"

#include <algorithm>

#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "app/TLog.h"
#include "app/TMyMessageManager.h"
#include "common/PtrVector.h"
#include "gfx/TScaledPicture.h"
#include "ui/TMyWindow.h"

// Listener callbacks (a fly-out ending, a screen's show) add and remove windows while the lists
// are walked: every walk goes over a copy and skips what has left the live list meanwhile.

namespace {
bool Contains(const std::vector<TMyWindow*>& list, const TMyWindow* window)
{
    return std::find(list.begin(), list.end(), window) != list.end();
}

// Each window of the list that the manager draws, called over a copy.
template <typename Call> void ForEachDrawn(const std::vector<TMyWindow*>& list, const Call& call)
{
    const std::vector<TMyWindow*> windows = list;
    // Contains compares addresses only and has to come before mAutoDraw is read: a window deleted
    // by an earlier call is still in the copy, but no longer in the live list.
    for (TMyWindow* window : windows)
        if (window && Contains(list, window) && window->mAutoDraw) call(window);
}

// The frame's clear, owed to its first draw, is left to a screen that takes it.
void SettleClear()
{
    if (gRenderer) gRenderer->SettleClear();
}

// Takes out the first match and tells whether there was one; RemoveWindow sends its notice on the
// strength of that answer.
bool Erase(std::vector<TMyWindow*>& list, const TMyWindow* window)
{
    auto it = std::find(list.begin(), list.end(), window);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// The record a window receives: the point in its own coordinates, the rest as the event had it.
MouseEvent_t LocalRecord(const MouseEvent_t* event, int32_t localX, int32_t localY)
{
    MouseEvent_t record = *event;
    record.mX = localX;
    record.mY = localY;
    return record;
}

// Works from the screen position, so it also suits a window that is not under the pointer. A
// window at absolute 250,180 with the pointer at 300,200 receives 50,20; with the pointer at
// 240,200 it receives -10,20, which a captured window must expect.
MouseEvent_t RecordFor(const TMyWindow* window, const MouseEvent_t* event)
{
    int32_t ax = 0, ay = 0;
    window->GetAbsolutePosition(ax, ay);
    return LocalRecord(event, event->mScreenX - ax, event->mScreenY - ay);
}
}  // namespace

TMyWindowManager::~TMyWindowManager()
{
    // One at a time from the live lists: a window's destructor may delete another held window,
    // which then takes itself out (ForgetWindow) instead of being deleted twice.
    while (!mScreens.empty()) {
        TMyWindow* window = mScreens.front();
        mScreens.erase(mScreens.begin());
        delete window;
    }
    while (!mPopups.empty()) {
        TMyWindow* window = mPopups.front();
        mPopups.erase(mPopups.begin());
        delete window;
    }
    // A pending screen is in none of the lists until its fader has dimmed the picture, so it needs
    // its own delete.
    if (mPendingScreen) {
        TMyWindow* pending = mPendingScreen;
        mPendingScreen = nullptr;
        delete pending;
    }
    // The current fader is one of the elements of mFaders, so the reference goes before they are
    // deleted.
    mCurrentFader = nullptr;
    PtrVector_t::DeleteAll(mFaders);
    // Unlike screens and popups, a popup still waiting for its delay is deleted only when it is
    // marked mAutoDelete; otherwise it stays with whoever created it.
    while (!mDelayedPopups.empty()) {
        TMyWindow* window = mDelayedPopups.back();
        mDelayedPopups.pop_back();
        if (window->mAutoDelete) delete window;
    }
    Forget(this);
}

// Only addresses are compared, so this works on a window already in its destructor. No listener
// hears of it, and a pending screen forgotten here makes OnFaderDimmed leave the old screen in
// place.
void TMyWindowManager::ForgetWindow(const TMyWindow* window)
{
    if (mHoveredWindow == window) mHoveredWindow = nullptr;
    if (mPressedWindow == window) mPressedWindow = nullptr;
    if (mPendingScreen == window) mPendingScreen = nullptr;
    if (mReplacedScreen == window) mReplacedScreen = nullptr;
    Erase(mScreens, window);
    Erase(mPopups, window);
    Erase(mDelayedPopups, window);
}

// Clears the reference without OnMouseLeave, since the window may already be out of the tree or
// about to be deleted.
void TMyWindowManager::DropStaleHover()
{
    if (mHoveredWindow && !IsRegistered(mHoveredWindow)) mHoveredWindow = nullptr;
}

// The window leaves the lists first, so its removal notice comes before Hide, and the delete comes
// last because every earlier step still uses it.
void TMyWindowManager::FinishWindow(TMyWindow* window)
{
    RemoveWindow(window);
    window->Hide();
    DropStaleHover();
    if (window->mAutoDelete) delete window;
}

void TMyWindowManager::Update(float dt)
{
    // Top screen first. A screen added during this walk is not in the copy and gets its first step
    // in the next Update.
    const std::vector<TMyWindow*> screens(mScreens.rbegin(), mScreens.rend());
    for (TMyWindow* screen : screens) {
        if (!Contains(mScreens, screen) || screen->IsPaused()) continue;
        // The second Contains is needed because Update may itself have removed or deleted the
        // screen; FinishWindow would then work on a window that is gone.
        if (screen->Update(dt) && Contains(mScreens, screen)) FinishWindow(screen);
    }
    const std::vector<TMyWindow*> delayed(mDelayedPopups.rbegin(), mDelayedPopups.rend());
    for (TMyWindow* popup : delayed) {
        if (!Contains(mDelayedPopups, popup) || !popup->UpdateDelay(dt)) continue;
        // AddPopup does not take a window out of the delayed list, so that happens here. The 0
        // passed on leaves mShowDelay as the countdown left it, and the popup is shown at once.
        Erase(mDelayedPopups, popup);
        AddPopup(popup, 0.0f);
    }
    // Copied after the delayed popups were moved over, so one whose delay has just run out is
    // stepped in this same Update.
    const std::vector<TMyWindow*> popups = mPopups;
    for (TMyWindow* popup : popups) {
        if (!popup || !Contains(mPopups, popup) || popup->IsPaused()) continue;
        if (popup->Update(dt) && Contains(mPopups, popup)) FinishWindow(popup);
    }
    if (TMyMessageManager* messages = TMyMessageManager::Existing()) messages->Update(dt);
    if (mCurrentFader) mCurrentFader->Update(dt);
}

void TMyWindowManager::Draw()
{
    Prepare();
    ForEachDrawn(mScreens, [](TMyWindow* window) {
        if (!window->TakesFrameClear()) SettleClear();
        window->Draw();
    });
    // Settles the clear when no screen was drawn, so that popups and the fader do not start on a
    // frame still owed its clear.
    SettleClear();
    ForEachDrawn(mPopups, [](TMyWindow* window) { window->Draw(); });
    if (mCurrentFader) mCurrentFader->Draw();
}

void TMyWindowManager::Prepare()
{
    TScaledPicture::PrepareFrame(CurrentRenderer());
    ForEachDrawn(mScreens, [](TMyWindow* window) { window->Prepare(); });
    ForEachDrawn(mPopups, [](TMyWindow* window) { window->Prepare(); });
}

bool TMyWindowManager::HandleEvent(const InputEvent_t* event)
{
    if (!event) return false;
    MouseEvent_t mouse;
    mouse.mX = mouse.mScreenX = event->mX;
    mouse.mY = mouse.mScreenY = event->mY;
    // The raw value serves several meanings: the button cases below overwrite it where they need a
    // fixed bit, while the wheel and the double click pass it on as it came.
    mouse.mButtons = event->mValue;
    mouse.mModifiers = event->mModifiers;
    switch (event->mType) {
    case kInputLeftDown:
        mouse.mButtons = 1;
        OnMouseDown(&mouse);
        return true;
    // One event type carries both directions of the right button: value 1 is the press, 0 the
    // release, and anything else is reported as not routed.
    case kInputRightButton:
        mouse.mButtons = 2;
        if (event->mValue == 1) {
            OnMouseDown(&mouse);
            return true;
        }
        if (event->mValue == 0) {
            OnMouseUp(&mouse);
            return true;
        }
        return false;
    case kInputDoubleClick:
        OnDoubleClick(&mouse);
        return true;
    case kInputWheel:
        // The wheel event's own position is not used; the wheel acts where the pointer was last
        // seen.
        mouse.mX = mouse.mScreenX = mLastMouseX;
        mouse.mY = mouse.mScreenY = mLastMouseY;
        OnMouseWheel(&mouse);
        return true;
    case kInputLeftUp:
        OnMouseUp(&mouse);
        return true;
    case kInputMouseMove:
        OnMouseMove(&mouse);
        return true;
    case kInputKeyDown: {
        KeyEvent_t key{event->mValue, event->mModifiers};
        OnKeyDown(&key);
        return true;
    }
    case kInputKeyUp: {
        KeyEvent_t key{event->mValue, event->mModifiers};
        OnKeyUp(&key);
        return true;
    }
    case kInputText:
        OnTextInput(event->mValue);
        return true;
    default:
        return false;  // quit, leave, focus: the frame loop's own
    }
}

void TMyWindowManager::OnMouseDown(MouseEvent_t* event)
{
    int32_t lx = -1, ly = -1;
    TMyWindow* window = FindWindowAt(event->mScreenX, event->mScreenY, &lx, &ly);
    // The mask is replaced, not added to. Pressing right (2) while left (1) is held turns 1 into
    // 2, so the capture now belongs to the right button and the later left release does not end
    // it. It is set even when nothing was hit, which keeps windows from being hovered until the
    // release.
    mButtonMask = event->mButtons;
    mPressedWindow = window;
    if (!window) return;
    MouseEvent_t record = LocalRecord(event, lx, ly);
    window->OnMouseDown(&record);
}

void TMyWindowManager::OnMouseMove(MouseEvent_t* event)
{
    // Read before UpdateHover, whose enter, leave and move handlers may change the mask. During a
    // capture the pressed window can get both a move and a drag for one event.
    const bool captured = mButtonMask != 0;
    if (captured) event->mButtons = mButtonMask;  // a drag reports the buttons it began with
    UpdateHover(event);
    if (captured) OnMouseDrag(event);
}

// Callers clear mHoveredWindow first, so a handler that asks the manager during the leave notice
// finds no hovered window.
void TMyWindowManager::LoseHover(TMyWindow* window)
{
    window->mIsHovered = false;
    window->OnMouseLeave();
    if (window->mHandCursor) window->SetHandCursor(false);
}

void TMyWindowManager::MarkHovered(TMyWindow* window)
{
    if (!window) return;
    window->mIsHovered = true;
    window->OnMouseEnter();
    if (window->mHandCursor) window->SetHandCursor(true);
}

void TMyWindowManager::UpdateHover(MouseEvent_t* event)
{
    // The old position is kept because the last line sends a move only if the pointer really
    // moved; a repeated event at the same point over the same window is silent.
    const int32_t previousX = mLastMouseX, previousY = mLastMouseY;
    mLastMouseX = event->mScreenX;
    mLastMouseY = event->mScreenY;
    int32_t lx = -1, ly = -1;
    TMyWindow* window = HeldWindowAt(event->mScreenX, event->mScreenY, &lx, &ly);
    MouseEvent_t move = LocalRecord(event, lx, ly);
    if (window != mHoveredWindow) {
        TMyWindow* old = mHoveredWindow;
        mHoveredWindow = nullptr;
        // The old window leaves before the new one enters, and mHoveredWindow is null in between.
        // The old one gets its notice only if it is still in the tree.
        if (old && IsRegistered(old)) LoseHover(old);
        if (!window || !IsRegistered(window)) return;  // the leave notice may have removed it
        mHoveredWindow = window;
        MarkHovered(window);
        // The enter handler may have removed the window, hence another check. A newly entered
        // window gets a move even when the pointer stood still and the window appeared under it.
        if (IsRegistered(window)) window->OnMouseMove(&move);
        return;
    }
    if (window && (event->mScreenX != previousX || event->mScreenY != previousY)) window->OnMouseMove(&move);
}

void TMyWindowManager::OnMouseDrag(MouseEvent_t* event)
{
    mLastMouseX = event->mScreenX;
    mLastMouseY = event->mScreenY;
    if (mHoveredWindow && mHoveredWindow != mPressedWindow) {
        TMyWindow* old = mHoveredWindow;
        mHoveredWindow = nullptr;
        if (IsRegistered(old)) LoseHover(old);
    }
    if (!mPressedWindow) return;
    if (!IsRegistered(mPressedWindow)) {
        mPressedWindow = nullptr;
        return;
    }
    // Kept in a local because the drag handler may end the capture or start another; the
    // comparison after the call notices that and stops.
    TMyWindow* pressed = mPressedWindow;
    MouseEvent_t record = RecordFor(pressed, event);
    record.mModifiers = 0;
    pressed->OnMouseDrag(&record);
    if (pressed != mPressedWindow || !IsRegistered(pressed)) return;
    // Looked up after the handler, which may have moved the window. Dragging off the pressed
    // window takes its hover away and dragging back restores it, while the capture itself goes on.
    TMyWindow* under = HeldWindowAt(event->mScreenX, event->mScreenY);
    if (under == pressed) {
        if (!mHoveredWindow) {
            mHoveredWindow = pressed;
            MarkHovered(pressed);
        }
    } else if (mHoveredWindow) {
        TMyWindow* old = mHoveredWindow;
        mHoveredWindow = nullptr;
        if (IsRegistered(old)) LoseHover(old);
    }
}

void TMyWindowManager::OnMouseUp(MouseEvent_t* event)
{
    // A button that is not part of the capture only has its bits cleared: with mask 2, a release
    // of 1 gives 2 & 1 = 0, the mask stays 2 and the pressed window keeps the capture.
    if (!mPressedWindow || !(mButtonMask & event->mButtons)) {
        mButtonMask &= ~event->mButtons;
        return;
    }
    TMyWindow* target = IsRegistered(mPressedWindow) ? mPressedWindow : nullptr;
    mButtonMask &= ~event->mButtons;
    // The capture ends before the handler runs, so a handler that opens or closes windows already
    // sees the manager with no button held. The release goes to the pressed window even when the
    // pointer is elsewhere.
    if (mButtonMask == 0) mPressedWindow = nullptr;
    if (!target) return;
    MouseEvent_t record = RecordFor(target, event);
    target->OnMouseUp(&record);
}

void TMyWindowManager::OnMouseWheel(MouseEvent_t* event)
{
    int32_t lx = -1, ly = -1;
    // Uses FindWindowAt rather than HeldWindowAt, so the wheel reaches the window under the
    // pointer even during a capture.
    TMyWindow* window = FindWindowAt(mLastMouseX, mLastMouseY, &lx, &ly);
    if (!window) return;
    MouseEvent_t record = LocalRecord(event, lx, ly);
    record.mScreenX = mLastMouseX;
    record.mScreenY = mLastMouseY;
    record.mModifiers = 0;
    window->OnMouseWheel(&record);
}

void TMyWindowManager::OnDoubleClick(MouseEvent_t* event)
{
    int32_t lx = -1, ly = -1;
    if (TMyWindow* window = FindWindowAt(event->mScreenX, event->mScreenY, &lx, &ly)) {
        MouseEvent_t record = LocalRecord(event, lx, ly);
        record.mModifiers = 0;
        window->OnDoubleClick(&record);
    }
    // The release that completed the double click comes only as this event, so it ends the
    // capture of its button: value 1 is the left button, 0 the right one.
    mButtonMask &= ~(event->mButtons != 0 ? event->mButtons : 2);
}

// AcceptsInput is not asked here, so a topmost popup that refuses the pointer for now still
// receives keys and text. The answer is null when there is neither such a popup nor a screen.
TMyWindow* TMyWindowManager::KeyReceiver() const
{
    if (TMyWindow* popup = TopInputPopup()) return popup;
    return GetTopScreen();
}

void TMyWindowManager::OnKeyDown(KeyEvent_t* event)
{
    if (TMyWindow* window = KeyReceiver()) window->OnKeyDown(event);
}

void TMyWindowManager::OnKeyUp(KeyEvent_t* event)
{
    if (TMyWindow* window = KeyReceiver()) window->OnKeyUp(event);
}

void TMyWindowManager::OnTextInput(int32_t text)
{
    if (TMyWindow* window = KeyReceiver()) window->OnTextInput(text);
}

void TMyWindowManager::AddPopup(TMyWindow* window, float delay)
{
    if (!window || Contains(mPopups, window)) return;
    // A delay of 0 or less keeps the window's own mShowDelay: a window set to 2 s and added with 0
    // still waits 2 s. Adding a waiting popup again with a new delay restarts its countdown
    // without a second entry.
    if (delay > 0.0f) window->mShowDelay = delay;
    if (!window->IsDelayOver()) {
        if (!Contains(mDelayedPopups, window)) mDelayedPopups.push_back(window);
        return;
    }
    window->Show();
    mPopups.push_back(window);
    if (window->mListener) window->mListener->OnWindowAdded(window);
}

void TMyWindowManager::AddFader(TFader* fader)
{
    if (fader) mFaders.push_back(fader);
}

void TMyWindowManager::SetScreen(TMyWindow* window, bool replaceTop, int32_t faderNumber)
{
    if (!window || Contains(mScreens, window) || window == mPendingScreen) return;
    // A faded change hands the replaced screen to us; when its fader is missing that still holds.
    bool handedOver = false;
    // With two faders 0 to 2 are valid. Number 3 is logged, becomes 0 and sets handedOver, so the
    // replaced screen is still deleted if it is mAutoDelete; -1 also becomes 0 but leaves the old
    // screen to the caller.
    if (faderNumber < 0 || faderNumber > static_cast<int32_t>(mFaders.size())) {
        TLog::Instance()->Write("SetScreen: no fader %d, the screen changes at once", faderNumber);
        handedOver = faderNumber > 0;
        faderNumber = 0;
    }
    if (faderNumber > 0) {
        // The newer screen wins; the one still waiting for the dark was never shown and is ours.
        if (TMyWindow* superseded = mPendingScreen) {
            mPendingScreen = nullptr;
            delete superseded;
        }
        mCurrentFader = mFaders[static_cast<size_t>(faderNumber - 1)];
        mPendingScreen = window;
        // The old screen is only remembered, not removed, so it keeps updating and drawing until
        // OnFaderDimmed swaps the two.
        mReplacedScreen = replaceTop ? GetTopScreen() : nullptr;
        mCurrentFader->mListener = this;
        mCurrentFader->StartFade();
        return;
    }
    if (replaceTop && !mScreens.empty()) {
        // Taken out only, neither hidden nor deleted: whoever changes screens at once keeps it.
        TMyWindow* old = RemoveWindow(mScreens.back());
        // Has to run before the delete below and after the removal, since only a window out of the
        // lists counts as stale.
        DropStaleHover();
        if (handedOver && old->mAutoDelete) {
            old->Hide();
            delete old;
        }
    }
    mScreens.push_back(window);
    if (window->mListener) window->mListener->OnWindowAdded(window);
    window->Show();
}

void TMyWindowManager::OnFaderDimmed(TFader* fader)
{
    // Both references move to locals and are cleared before any handler runs, so a Hide or Show
    // that starts another faded change does not have its new pending screen wiped.
    TMyWindow* pending = mPendingScreen;
    TMyWindow* replaced = mReplacedScreen;
    mPendingScreen = nullptr;
    mReplacedScreen = nullptr;
    if (!pending) return;
    mScreens.push_back(pending);
    // A replaced screen that someone took out meanwhile is theirs now.
    if (replaced && !Contains(mScreens, replaced)) replaced = nullptr;
    if (replaced) replaced->Hide();
    pending->Show();
    // Checked again because Hide or Show may have led to the replaced screen being removed or
    // deleted. Without mAutoDelete it is only taken out and remains its owner's.
    if (replaced && Contains(mScreens, replaced)) {
        RemoveWindow(replaced);
        if (replaced->mAutoDelete) delete replaced;
    }
    DropStaleHover();
}

void TMyWindowManager::OnFadeFinished(TFader* fader)
{
    // A fader that finishes after another has become current must not clear the newer one.
    if (fader == mCurrentFader) mCurrentFader = nullptr;
}

TMyWindow* TMyWindowManager::CloseWindowById(int32_t id)
{
    return RemoveWindow(FindWindowById(id));
}

TMyWindow* TMyWindowManager::RemoveWindow(TMyWindow* window)
{
    if (!window) return nullptr;
    // The search stops at the first list that held the window, and the notice is sent only if one
    // did. Hover and press references are left alone: callers drop the hover, and the press is
    // checked with IsRegistered before use.
    if (Erase(mScreens, window) || Erase(mPopups, window) || Erase(mDelayedPopups, window))
        if (window->mListener) window->mListener->OnWindowRemoved(window);
    return window;
}

void TMyWindowManager::OnRenderTargetsReset()
{
    if (!gRenderer || !gRenderer->mIsDirect3D) return;
    for (TMyWindow* screen : std::vector<TMyWindow*>(mScreens)) screen->RestoreTextures();
    for (TMyWindow* popup : std::vector<TMyWindow*>(mPopups))
        if (popup) popup->RestoreTextures();
}

TMyWindow* TMyWindowManager::FindWindowById(int32_t id) const
{
    for (const std::vector<TMyWindow*>* list : {&mScreens, &mPopups, &mDelayedPopups})
        for (TMyWindow* window : *list)
            if (window && window->mId == id) return window;
    return nullptr;
}

TMyWindow* TMyWindowManager::FindWindowAt(int32_t x, int32_t y, int32_t* localX, int32_t* localY) const
{
    if (TMyWindow* popup = TopInputPopup()) {
        // Modal: outside it, or while it takes no input (a fly window in flight), nothing is hit.
        if (!popup->AcceptsInput()) return nullptr;
        // The popup's answer is final even when it is null, so a click beside a modal popup never
        // falls through to a screen.
        return popup->FindWindowAt(x, y, localX, localY);
    }
    // From the top screen down; a lower screen is reached wherever those above it report no hit.
    for (auto it = mScreens.rbegin(); it != mScreens.rend(); ++it)
        if (TMyWindow* hit = (*it)->FindWindowAt(x, y, localX, localY)) return hit;
    return nullptr;
}

TMyWindow* TMyWindowManager::HeldWindowAt(int32_t x, int32_t y, int32_t* localX, int32_t* localY) const
{
    TMyWindow* window = FindWindowAt(x, y, localX, localY);
    if (mButtonMask == 0 || window == mPressedWindow) return window;
    // While a button is held only the window it went down on can be hovered: any other would get
    // an enter here and a leave from the drag at every motion event, each with its sound. That
    // window is under the pointer wherever its own screen or popup has it, whatever opened over it
    // since the press: a tip flying in over a held stroke would otherwise cut the stroke short.
    if (!mPressedWindow) return nullptr;
    // Only top-level windows are in the lists, so the climb finds the one to search for. If the
    // pressed window was detached from its screen or popup, its root is not held and the answer is
    // null.
    const TMyWindowContainer* root = mPressedWindow;
    while (root->mParent) root = root->mParent;
    TMyWindow* top = nullptr;
    for (const std::vector<TMyWindow*>* list : {&mScreens, &mPopups})
        for (TMyWindow* held : *list)
            if (held == root) top = held;
    if (!top) return nullptr;
    // The first search may already have filled the caller's coordinates for another window, so
    // they are overwritten on success and mean nothing when the answer is null.
    int32_t lx = -1, ly = -1;
    if (top->FindWindowAt(x, y, &lx, &ly) != mPressedWindow) return nullptr;
    if (localX) *localX = lx;
    if (localY) *localY = ly;
    return mPressedWindow;
}

TMyWindow* TMyWindowManager::TopInputPopup() const
{
    for (auto it = mPopups.rbegin(); it != mPopups.rend(); ++it) {
        TMyWindow* popup = *it;
        // A hidden, disabled or fully transparent popup is passed over and so does not block the
        // popups and screens below it.
        if (popup && popup->mVisible && !popup->mDisabled && popup->mAlpha > 0.0f) return popup;
    }
    return nullptr;
}

// Walks down from the held roots and compares addresses, so it can be asked about a pointer whose
// window may have been deleted by a handler.
bool TMyWindowManager::IsRegistered(const TMyWindow* window) const
{
    if (!window) return false;
    for (const std::vector<TMyWindow*>* list : {&mScreens, &mPopups})
        for (const TMyWindow* root : *list)
            if (root && (root == window || root->HasDescendant(window))) return true;
    return false;
}

void TMyWindowManager::SetAllPaused(bool paused)
{
    for (TMyWindow* screen : std::vector<TMyWindow*>(mScreens)) screen->SetPaused(paused);
    for (TMyWindow* popup : std::vector<TMyWindow*>(mPopups))
        if (popup) popup->SetPaused(paused);
}

void TMyWindowManager::RemoveAllPopups()
{
    // Erased before the delete and restarted from the front each time, because a destructor may
    // take further windows out of the list. mAutoDelete is not consulted, so pointers that owners
    // keep to these popups are dead afterwards.
    while (!mPopups.empty()) {
        TMyWindow* window = mPopups.front();
        mPopups.erase(mPopups.begin());
        delete window;
    }
    while (!mDelayedPopups.empty()) {
        TMyWindow* window = mDelayedPopups.front();
        mDelayedPopups.erase(mDelayedPopups.begin());
        delete window;
    }
}

void TMyWindowManager::BringPopupToFront(TMyWindow* window)
{
    if (!window) return;
    // Being last in mPopups means drawn on top and asked first for input. No Show and no listener
    // call goes with the change.
    Erase(mPopups, window);
    mPopups.push_back(window);
}
