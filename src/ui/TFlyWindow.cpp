/*
 * Moves a window through its states (waiting, flying in, resting, flying out, closed), with the
 * flight values holding its centre. LoadLayout takes the points from the record and starts the
 * flight, and Update then steps it and places the window. Resting ends when the stay runs out or a
 * close is asked for, and both lead to StartFlyOut. The flight notices go to the window's own hook
 * first and then to the listener.
 */
#include "ui/TFlyWindow.h"

#include <cmath>

#include "app/TPlatform.h"
#include "media/TSoundManager.h"
#include "ui/layout/TUIClassicWindow.h"
#include "ui/layout/TUIInfoHolder.h"

TFlyWindow::TFlyWindow(TFlyWindowListener* listener, bool loadNow, const std::string& layoutPath)
    : TClassicWindow(layoutPath, loadNow)
{
    mAutoDelete = true;
    mFinished = false;
    mId = 0;
    mFlyListener = listener;
    // Virtual calls made while the base is being constructed cannot reach this class, so the
    // flight part is loaded here.
    if (loadNow) LoadLayout(layoutPath, false);  // the classic part is loaded already
}

float TFlyWindow::HalfTime() const
{
    // Each axis gets half the record's time: 2 seconds give 1 across and then 1 down.
    return mFlyInfo ? std::fabs(mFlyInfo->mTime * 0.5f) : 0.0f;
}

void TFlyWindow::LoadLayout(const std::string& path, bool loadBase)
{
    if (loadBase) TClassicWindow::LoadLayout(path, true);
    mFlyInfo = mInfoHolder ? dynamic_cast<TUIFlyWindow*>(mInfoHolder->FindInfo("window")) : nullptr;
    // The size must be settled before the flight starts, because placing by the centre subtracts
    // half of it.
    ApplyLayoutSize();
    if (mFlyInfo) {
        mFromX = mFlyInfo->mX1;
        mFromY = mFlyInfo->mY1;
        mOutX = mFlyInfo->mX2;
        mOutY = mFlyInfo->mY2;
        // A resting coordinate of -1 stands for the middle of the screen: 512 on a screen 1024
        // wide.
        mRestX = mFlyInfo->mRestX == -1 ? static_cast<int32_t>(GetScreenWidth() * 0.5f) : mFlyInfo->mRestX;
        mRestY = mFlyInfo->mRestY == -1 ? static_cast<int32_t>(GetScreenHeight() * 0.5f) : mFlyInfo->mRestY;
        mFlyInSound = mFlyInfo->mFlyInSound;
        mFlyOutSound = mFlyInfo->mFlyOutSound;
    } else {
        // Without a record the window rests where the classic layout put it.
        mRestX = mFromX = mOutX = mX + mWidth / 2;
        mRestY = mFromY = mOutY = mY + mHeight / 2;
    }
    RestartFlight(mFromX, mFromY, mRestX, mRestY);
    OnFlyInStart(this, mId);
    PlaySoundByName(mFlyInSound);
    if (mFlyListener) mFlyListener->OnFlyInStart(this, mId);
    mResult = 0;  // a window that flies out on its own ends with 0
}

void TFlyWindow::RestartFlight(int32_t fromX, int32_t fromY, int32_t restX, int32_t restY)
{
    mStayTime = 0.0f;
    mFinished = false;
    if (mFlyInfo && mFlyInfo->mTime > 0.0f) {
        // The first update only leaves this state, so its time step does not move the window.
        mFlyState = kFlyWaiting;
        mFlyX.Start(static_cast<float>(fromX), static_cast<float>(restX), HalfTime(), true);
        mFlyY.Start(static_cast<float>(fromY), static_cast<float>(restY), HalfTime(), true);
    } else {
        // No flight: the window rests at its resting point, not at the unused start point.
        mFlyState = kFlyResting;
        mFlyX.SetValue(static_cast<float>(restX));
        mFlyY.SetValue(static_cast<float>(restY));
    }
    PlaceAtFlight();
}

void TFlyWindow::PlaceAtFlight()
{
    SetPosition(static_cast<int32_t>(mFlyX.GetValue()) - mWidth / 2,
                static_cast<int32_t>(mFlyY.GetValue()) - mHeight / 2);
}

bool TFlyWindow::StepFlight(float dt)
{
    if (mFlyX.Update(dt)) mFlyY.Update(dt);
    return mFlyX.mDone && mFlyY.mDone;
}

bool TFlyWindow::Update(float dt)
{
    TClassicWindow::Update(dt);
    switch (mFlyState) {
    case kFlyWaiting:
        mFlyState = kFlyingIn;
        break;
    case kFlyingIn:
        if (StepFlight(dt)) {
            // The state changes before the notices, so a StartFlyOut called from one of them
            // holds. The window must outlive both, as it is placed once more below.
            mFlyState = kFlyResting;
            PlaceAtFlight();
            OnFlyInDone(this, mId);
            if (mFlyListener) mFlyListener->OnFlyInDone(this, mId);
        }
        break;
    case kFlyResting:
        mStayTime += dt;
        // A stay of -1 rests until the window is closed; 0 flies out at the first resting update.
        if (mFlyInfo && mFlyInfo->mStay != -1.0f && mStayTime >= mFlyInfo->mStay) StartFlyOut();
        break;
    case kFlyingOut: {
        bool done = StepFlight(dt);
        // With a fade, a window that has arrived still waits until its opacity is exactly 0.
        if (mFlyInfo && mFlyInfo->mFade) done = done && mFade.GetValue() == 0.0f;
        mFinished = done;
        if (done) {
            mFlyState = kFlyClosed;
            PlaceAtFlight();
            // The listener may change screens and so have this window deleted: nothing of it is
            // touched after the notice.
            TFlyWindowListener* listener = mFlyListener;
            const int32_t id = mId, result = mResult;
            OnFlyOutDone(this, id, result);
            if (listener) listener->OnFlyOutDone(this, id, result);
            return true;
        }
        break;
    }
    default:
        break;
    }
    PlaceAtFlight();
    return mFinished;
}

void TFlyWindow::StartFlyOut()
{
    mFlyState = kFlyingOut;
    PlaySoundByName(mFlyOutSound);
    if (mFlyInfo) {
        // The flight leaves from the current point, wherever the window is when this is called.
        mFlyX.Start(mFlyX.GetValue(), static_cast<float>(mOutX), HalfTime(), true);
        mFlyY.Start(mFlyY.GetValue(), static_cast<float>(mOutY), HalfTime(), true);
        if (mFlyInfo->mFade) {
            const float current = mFade.GetValue();
            // The time shrinks with the opacity left: at 0.5, an alpha time of 0.4 becomes 0.2.
            mFade.Start(current, 0.0f, mFlyInfo->mAlphaTime * current, true);
        }
    } else {
        mFlyX.SetValue(mFlyX.GetValue());
        mFlyY.SetValue(mFlyY.GetValue());
    }
    OnFlyOutStart(this, mId);
    if (mFlyListener) mFlyListener->OnFlyOutStart(this, mId);
}

void TFlyWindow::OnShow()
{
    TClassicWindow::OnShow();
    if (mFlyListener) mFlyListener->OnFlyWindowShow(this, mId);
}

void TFlyWindow::OnHide()
{
    TClassicWindow::OnHide();
    if (mFlyListener) mFlyListener->OnFlyWindowHide(this, mId);
}

bool TFlyWindow::AcceptsInput() const
{
    return TClassicWindow::AcceptsInput() && mFlyState == kFlyResting;
}

void TFlyWindow::Close(int32_t result)
{
    // The base Close is not called, since it would have the window removed before it has flown
    // out.
    mResult = result;
    StartFlyOut();
}

void TFlyWindow::OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button)
{
    OnFlyButtonClick(parentId, parent, buttonId, button);
    if (mFlyListener) mFlyListener->OnFlyButtonClick(parentId, parent, buttonId, button);
    // Last, so the hook and the listener hear of the click before the fly-out starts.
    Close(buttonId);
}
