#include "ui/TMyTutorialWindow.h"

#include <algorithm>

#include "app/Constants.h"
#include "app/TLog.h"
#include "app/TPlatform.h"
#include "app/TSettings.h"
#include "app/TUserInfo.h"
#include "gfx/DrawState.h"
#include "gfx/TGameCursors.h"
#include "media/TSoundManager.h"
#include "ui/TMyButton.h"
#include "ui/TMyWindowManager.h"
#include "ui/TSimpleTextImage.h"
#include "ui/layout/TUIClassicWindow.h"
#include "ui/layout/TUIInfoHolder.h"
#include "ui/layout/TUITutorial.h"

TMyButton* gTutorialSkipButton = nullptr;

namespace {
MouseEvent_t RecordAt(const MouseEvent_t* event, int32_t x, int32_t y)
{
    MouseEvent_t record = *event;
    record.mX = x;
    record.mY = y;
    return record;
}

// The event at the screen point, in the window's own coordinates, as the window manager hands it.
MouseEvent_t RecordFor(const TMyWindow* window, const MouseEvent_t* event)
{
    int32_t ax = 0, ay = 0;
    window->GetAbsolutePosition(ax, ay);
    return RecordAt(event, event->mScreenX - ax, event->mScreenY - ay);
}
}  // namespace

TutorialArrowSprite_t::TutorialArrowSprite_t(const TutorialArrow_t& arrow)
    : mX(arrow.mX), mY(arrow.mY), mCenterX(arrow.mCenterX), mCenterY(arrow.mCenterY), mA(arrow.mA),
      mScale(arrow.mScale), mScaleMin(arrow.mScaleMin), mScaleMax(arrow.mScaleMax), mScaleTime(arrow.mScaleTime),
      mAlphaMin(arrow.mAlphaMin), mAlphaMax(arrow.mAlphaMax), mAlphaTime(arrow.mAlphaTime), mTextureName(arrow.mImage)
{
    if (mScaleMin == -1.0f || mScaleMax == -1.0f) mScaleMin = mScaleMax = mScale;
    if (mAlphaMin == -1.0f || mAlphaMax == -1.0f) mAlphaMin = mAlphaMax = 1.0f;
    mImage.SetTexture(mTextureName);
    if (mCenterX != -1 && mCenterY != -1) {
        mImage.SetCustomCenter(static_cast<float>(mCenterX), static_cast<float>(mCenterY));
        mImage.SetPosition(static_cast<float>(mX), static_cast<float>(mY));
    } else {
        mImage.SetPosition(static_cast<float>(mX), static_cast<float>(mY), true);
    }
    mImage.SetScale(mScale);
    mImage.SetAngle(DegToRad(static_cast<float>(mA)));
    mAlphaPulse.mRepeat = -1;
    mAlphaPulse.Start(mAlphaMin, (mAlphaMin + mAlphaMax) * 0.5f, mAlphaMax, mAlphaTime);
    mScalePulse.mRepeat = -1;
    mScalePulse.Start(mScaleMin, (mScaleMin + mScaleMax) * 0.5f, mScaleMax, mScaleTime);
}

void TutorialArrowSprite_t::Update(float dt)
{
    mAlphaPulse.Update(dt);
    mScalePulse.Update(dt);
}

void TutorialArrowSprite_t::Draw(float alpha)
{
    mImage.SetScale(mScalePulse.GetValue());
    mImage.mAlpha = mAlphaPulse.GetValue();
    mImage.Draw(alpha);
}

TMyTutorialWindow* TMyTutorialWindow::MakeInstance()
{
    auto* window = new TMyTutorialWindow();
    window->HideNow(0.0f);
    return window;
}

TMyTutorialWindow* TMyTutorialWindow::SetTutorialListener(TMyTutorialWindowListener* listener)
{
    TMyTutorialWindow* window = Instance();
    window->mTutorialListener = listener;
    return window;
}

TMyTutorialWindow::TMyTutorialWindow() : TFlyWindow(nullptr, true, "ui/tutorial.xml")
{
    mId = kWindowId;
    mAutoDelete = false;  // it lives on between tips
    mPropagateMask = kPropagateMove;
    mText1 = dynamic_cast<TSimpleTextImage*>(FindChild("tutorialtext1"));
    mText2 = dynamic_cast<TSimpleTextImage*>(FindChild("tutorialtext2"));
    gTutorialSkipButton = dynamic_cast<TMyButton*>(FindChild("skiptutorial"));
    // No child takes the pointer: the window itself takes every press, so that the window manager
    // hands it the drags of a sweep (a text that took the press would swallow them), and it hands
    // the skip button its pointer itself, so that a click on it also ends the tip.
    for (TMyWindow* child : {static_cast<TMyWindow*>(mText1), static_cast<TMyWindow*>(mText2),
                             static_cast<TMyWindow*>(gTutorialSkipButton)})
        if (child) child->mMouseEnabled = false;
}

TMyTutorialWindow::~TMyTutorialWindow()
{
    // The window manager's RemoveAllPopups deletes popups without asking: no dangling instance.
    Forget(this);
    if (gTutorialSkipButton && gTutorialSkipButton->mParent == this) gTutorialSkipButton = nullptr;
}

void TMyTutorialWindow::NotifyHidden()
{
    if (mTutorialListener) mTutorialListener->OnTutorialHidden(mTipState);
}

TMyWindow* TMyTutorialWindow::LiveTarget() const
{
    TMyWindowManager* manager = TMyWindowManager::Existing();
    return manager && manager->IsRegistered(mTarget) ? mTarget : nullptr;
}

TMyWindow* TMyTutorialWindow::LivePassedPress() const
{
    TMyWindowManager* manager = TMyWindowManager::Existing();
    return manager && manager->IsRegistered(mPassedPress) ? mPassedPress : nullptr;
}

TMyWindow* TMyTutorialWindow::TargetWindowAt(int32_t x, int32_t y, int32_t* localX, int32_t* localY) const
{
    TMyWindow* target = LiveTarget();
    if (!target) return nullptr;
    // FindWindowAt takes the point in the target's parent's coordinates.
    int32_t ax = 0, ay = 0;
    target->GetAbsolutePosition(ax, ay);
    return target->FindWindowAt(x - (ax - target->mX), y - (ay - target->mY), localX, localY);
}

void TMyTutorialWindow::ShowTutorial(bool remember, const std::string& tipName, int32_t targetId,
                                     const std::string& soundId)
{
    if (IsShowingTip()) return;
    if (GetUserInfo()->HasPropertyValue(kPropIHelpShown, tipName)) return;
    TLog::Instance()->Write("show tutorial %s", tipName.c_str());
    PlaySoundByName(soundId);
    ApplyTip(dynamic_cast<TUITutorial*>(gInterfaceInfoHolder.FindInfo(tipName)));
    mTipName = tipName;
    ++mTipSerial;
    TMyWindowManager* manager = TMyWindowManager::Instance();
    const std::vector<TMyWindow*>& popups = manager->GetPopups();
    // Still a popup after a quick hide, which leaves nothing that would take it off the list: added
    // again it would stay transparent, and every later tip with it.
    if (std::find(popups.begin(), popups.end(), this) != popups.end())
        Show();
    else
        manager->AddPopup(this, 0.0f);
    manager->BringPopupToFront(this);
    mRememberTips = remember;
    mTarget = manager->FindWindowById(targetId == -1 ? kBoardScreenId : targetId);
}

void TMyTutorialWindow::ApplyTip(TUITutorial* tip)
{
    ClearArrows();
    // The tip's points keep the layout's offsets from its resting point.
    int32_t layoutRestX = mX + mWidth / 2, layoutRestY = mY + mHeight / 2;
    int32_t layoutFromX = layoutRestX, layoutFromY = layoutRestY, layoutOutX = layoutRestX, layoutOutY = layoutRestY;
    if (mFlyInfo) {
        layoutRestX = mFlyInfo->mRestX == -1 ? static_cast<int32_t>(GetScreenWidth() * 0.5f) : mFlyInfo->mRestX;
        layoutRestY = mFlyInfo->mRestY == -1 ? static_cast<int32_t>(GetScreenHeight() * 0.5f) : mFlyInfo->mRestY;
        layoutFromX = mFlyInfo->mX1;
        layoutFromY = mFlyInfo->mY1;
        layoutOutX = mFlyInfo->mX2;
        layoutOutY = mFlyInfo->mY2;
    }
    const int32_t dx = tip ? tip->mX - layoutRestX : 0;
    const int32_t dy = tip ? tip->mY - layoutRestY : 0;
    mRestX = layoutRestX + dx;
    mRestY = layoutRestY + dy;
    mFromX = layoutFromX + dx;
    mFromY = layoutFromY + dy;
    mOutX = layoutOutX + dx;
    mOutY = layoutOutY + dy;
    // The flight restarts, but the fly state goes on from tip to tip: a window at rest rests where
    // the flight starts, which "ui/tutorial.xml" makes the tip's place. One that has flown out rests
    // again: closed, it would report finished and go at the next update after each new tip.
    const int32_t state = mFlyState;
    RestartFlight(mFromX, mFromY, mRestX, mRestY);
    mFlyState = state == kFlyingOut || state == kFlyClosed ? kFlyResting : state;
    if (tip) {
        mTipState = tip->mStateName;
        SetTexts(tip->mText1, tip->mText2);
        for (const TutorialArrow_t& arrow : tip->mArrows)
            mArrows.push_back(std::make_unique<TutorialArrowSprite_t>(arrow));
        mFinalize = tip->mFinalize;
        mHideFast = tip->mHideFast;
        mScaleDraw = tip->mScale;
    } else {
        mTipState.clear();
        SetTexts("", "");
        mFinalize = mHideFast = mScaleDraw = false;
    }
    if (gTutorialSkipButton) {
        gTutorialSkipButton->mVisible = tip && tip->mShowSkipButton;
        if (!gTutorialSkipButton->mVisible) gTutorialSkipButton->mIsHovered = false;
    }
    if (mText2) mText2->mVisible = tip && tip->mClickToContinue;
}

void TMyTutorialWindow::SetTexts(const std::string& key1, const std::string& key2)
{
    ClearArrows();
    if (mText1) mText1->SetTextKey(key1);
    if (mText2) mText2->SetTextKey(key2);
}

void TMyTutorialWindow::SetVisibleFlag(bool visible, bool force)
{
    if (force || mVisible != visible) mVisible = visible;
}

void TMyTutorialWindow::HideNow(float alpha)
{
    NotifyHidden();
    mFade.SetValue(alpha);
    mAlpha = alpha;
}

bool TMyTutorialWindow::Update(float dt)
{
    for (const std::unique_ptr<TutorialArrowSprite_t>& arrow : mArrows) arrow->Update(dt);
    const bool finished = TFlyWindow::Update(dt);
    return finished || mFinishRequested;
}

void TMyTutorialWindow::Draw()
{
    if (mScaleDraw) ResetRenderOffsetScale();
    TFlyWindow::Draw();
    if (mScaleDraw) ResetRenderOffsetScale();
}

void TMyTutorialWindow::DrawSelf()
{
    const float fade = mFade.GetValue();
    for (const std::unique_ptr<TutorialArrowSprite_t>& arrow : mArrows) arrow->Draw(fade);
    DrawBackground(fade);
}

void TMyTutorialWindow::OnShow()
{
    TFlyWindow::OnShow();
    mFinishRequested = false;
}

void TMyTutorialWindow::OnHide()
{
    TFlyWindow::OnHide();
    NotifyHidden();
    mFinishRequested = true;
}

void TMyTutorialWindow::Close(int32_t result)
{
    NotifyHidden();
    mResult = result;
    StartFlyOut();
    mFinishRequested = true;
}

void TMyTutorialWindow::OnButtonClick(int32_t parentId, TMyWindowContainer* parent, int32_t buttonId, TMyButton* button)
{
    if (button && button == gTutorialSkipButton) Close(0);
}

void TMyTutorialWindow::OnFlyOutDone(TFlyWindow* window, int32_t id, int32_t result)
{
    if (id == 7 && mRememberTips)
        GetUserInfo()->SetProperty(kPropShowingInteractiveHelp, result == 1 ? "true" : "false");
}

void TMyTutorialWindow::OnMouseDown(MouseEvent_t* event)
{
    TMyWindow::OnMouseDown(event);
    const int32_t cx = event->mScreenX, cy = event->mScreenY;
    mSkipPressed = false;
    mPassedPress = nullptr;
    if (TMyButton* skip = gTutorialSkipButton; skip && skip->mVisible && skip->HitTest(cx - mX, cy - mY)) {
        MouseEvent_t record = RecordAt(event, cx - mX - skip->mX, cy - mY - skip->mY);
        skip->OnMouseDown(&record);
        // The tip's own control takes this click: the cell under the button is not painted.
        mSkipPressed = true;
        return;
    }
    int32_t lx = 0, ly = 0;
    if (TMyWindow* under = TargetWindowAt(cx, cy, &lx, &ly)) {
        mPassedPress = under;
        MouseEvent_t record = RecordAt(event, lx, ly);
        record.mModifiers = 0;
        under->OnMouseDown(&record);
    }
}

void TMyTutorialWindow::OnMouseDrag(MouseEvent_t* event)
{
    if (mSkipPressed) return;
    if (TMyWindow* pressed = LivePassedPress()) {
        MouseEvent_t record = RecordFor(pressed, event);
        record.mModifiers = 0;
        pressed->OnMouseDrag(&record);
    }
}

void TMyTutorialWindow::OnMouseMove(MouseEvent_t* event)
{
    TMyWindow::OnMouseMove(event);
    const int32_t cx = event->mScreenX, cy = event->mScreenY;
    TMyButton* skip = gTutorialSkipButton;
    const bool overSkip = skip && skip->mVisible && skip->HitTest(cx - mX, cy - mY);
    if (overSkip) {
        MouseEvent_t record = RecordAt(event, cx - mX - skip->mX, cy - mY - skip->mY);
        skip->OnMouseMove(&record);
    } else if (skip && skip->mIsHovered) {
        skip->OnMouseLeave();
    }
    if (event->mButtons != 0)
        PassHeldMoveBelow(event);
    else
        PassMoveBelow(event);
    if (overSkip)
        if (TGameCursors* cursors = TGameCursors::Existing()) cursors->Select("active");
    if (TMyWindow* target = LiveTarget()) {
        int32_t ax = 0, ay = 0;
        target->GetAbsolutePosition(ax, ay);
        target->UnhoverChildrenOutside(cx - (ax - target->mX), cy - (ay - target->mY));
    }
}

void TMyTutorialWindow::PassMoveBelow(MouseEvent_t* event)
{
    const int32_t cx = event->mScreenX, cy = event->mScreenY;
    TMyWindow* target = LiveTarget();
    const bool insideOwn = TMyWindow::ContainsPoint(cx, cy);
    if (!insideOwn && target) {
        MouseEvent_t record = RecordAt(event, cx, cy);
        target->OnMouseMove(&record);
    } else if (insideOwn) {
        if (TGameCursors* cursors = TGameCursors::Existing()) cursors->SelectDefault();
    }
    int32_t lx = 0, ly = 0;
    TMyWindow* under = TargetWindowAt(cx, cy, &lx, &ly);
    // The target itself has had this move already when the pointer is outside this window.
    if (under && !(under == target && !insideOwn)) {
        MouseEvent_t record = RecordAt(event, lx, ly);
        under->OnMouseMove(&record);
    }
}

void TMyTutorialWindow::PassHeldMoveBelow(MouseEvent_t* event)
{
    // As the window manager's capture has it: only the window below that took the press, and only
    // while the pointer is over it, so that a slider dragged across the picture paints nothing.
    TMyWindow* pressed = mSkipPressed ? nullptr : LivePassedPress();
    if (!pressed) return;
    int32_t lx = 0, ly = 0;
    if (TargetWindowAt(event->mScreenX, event->mScreenY, &lx, &ly) != pressed) return;
    MouseEvent_t record = RecordAt(event, lx, ly);
    pressed->OnMouseMove(&record);
}

void TMyTutorialWindow::OnMouseUp(MouseEvent_t* event)
{
    TMyWindow::OnMouseUp(event);
    const int32_t cx = event->mScreenX, cy = event->mScreenY;
    if (TMyButton* skip = gTutorialSkipButton; skip && skip->mVisible && skip->HitTest(cx - mX, cy - mY)) {
        MouseEvent_t record = RecordAt(event, cx - mX - skip->mX, cy - mY - skip->mY);
        skip->OnMouseUp(&record);
    }
    const bool skipClick = mSkipPressed;
    mSkipPressed = false;
    // The target may show the next tip from its release: the dismissal is the old tip's only.
    const std::string tipState = mTipState;
    const bool remember = mRememberTips;
    const uint32_t serial = mTipSerial;
    // A press that another window below took (a slider) ends there alone: the target's release
    // would paint the cell under the pointer as if the board had been pressed.
    TMyWindow* pressedBelow = LivePassedPress();
    TMyWindow* target = skipClick ? nullptr : LiveTarget();
    if (pressedBelow && pressedBelow != target) target = nullptr;
    if (target) {
        MouseEvent_t record = RecordAt(event, cx, cy);
        target->OnMouseUp(&record);
    }
    EndTip(tipState, remember, serial);
    if (!skipClick) PassReleaseBelow(event, target);
}

void TMyTutorialWindow::EndTip(const std::string& tipState, bool remember, uint32_t serial)
{
    // Saved at once: the main menu reloads the profile from its file, and a screen such as the map
    // saves nothing of its own, so the dismissal would be lost and the tip come back.
    if (remember && !GetUserInfo()->HasPropertyValue(kPropIHelpShown, tipState)) {
        GetUserInfo()->AddProperty(kPropIHelpShown, tipState);
        if (gSettings) gSettings->SaveCurrentUser();
    }
    if (serial != mTipSerial) return;  // a new tip is up already
    if (mFinalize) {
        if (mFlyState != kFlyingOut) Close(0);
    } else if (mHideFast) {
        HideNow(0.0f);
    } else {
        mFinishRequested = true;
    }
}

void TMyTutorialWindow::PassReleaseBelow(MouseEvent_t* event, const TMyWindow* target)
{
    // The window below that took the press hears its release wherever the pointer went, as the
    // window manager's capture has it: a slider dragged off its track still ends its drag. The
    // target has had the release already.
    TMyWindow* pressed = LivePassedPress();
    mPassedPress = nullptr;
    if (pressed) {
        if (pressed == target) return;
        MouseEvent_t record = RecordFor(pressed, event);
        pressed->OnMouseUp(&record);
        return;
    }
    int32_t lx = 0, ly = 0;
    TMyWindow* under = TargetWindowAt(event->mScreenX, event->mScreenY, &lx, &ly);
    if (!under || under == target) return;
    MouseEvent_t record = RecordAt(event, lx, ly);
    under->OnMouseUp(&record);
}
