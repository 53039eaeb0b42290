/*
 * Records the names of the child buttons as they are pressed and judges the record after each
 * press. OnMouseDown finds the child that takes the press, locks it and asks Matches; success runs
 * event row 0. If every button is locked without a match, RefuseWrongOrder starts a timer, and the
 * Update that ends it frees the buttons, forgets the record and clicks the object.
 */
#include "scene/objects/TButtonSequenceControlObject.h"

#include <cmath>

#include "app/TLog.h"
#include "app/TUserInfo.h"
#include "app/XmlHelpers.h"
#include "media/TSoundManager.h"
#include "scene/TSceneTipWindow.h"

bool TButtonSequenceControlObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mRightSequence.clear();
    GetXmlStringList(element, "right_seq", ',', mRightSequence);
    mUnlockTime = GetXmlFloat(element, "unlock_time", 0.5f);
    // An infinite wait would never free the buttons, and NaN would fail the test that starts the
    // timer.
    if (!std::isfinite(mUnlockTime)) {
        TLog::Instance()->Write("button sequence %s: \"unlock_time\" is no number, 0.5 used", mName.c_str());
        mUnlockTime = 0.5f;
    }
    mErrorHint = GetXmlString(element, "ehint");
    mWrongSound = GetXmlString(element, "wrongsound");
    mGameState = GetXmlString(element, "hasgamestate");
    mPressed.clear();
    mRelockTimer = TTimer();
    return true;
}

// Gives null when no child takes the press, and also when the press has shortened the list past
// the index; the caller then records nothing.
TObject* TButtonSequenceControlObject::FindPressedButton(const SceneMouseEvent_t& event)
{
    // A press may make the scene change the list: walk it by index.
    for (size_t i = 0; i < mChildren.size(); ++i)
        if (mChildren[i]->OnMouseDown(event)) return i < mChildren.size() ? mChildren[i].get() : nullptr;
    return nullptr;
}

bool TButtonSequenceControlObject::Matches() const
{
    // The whole list must be equal, order included: for "a,b,c" the presses a, b are not yet a
    // match and a, c, b never become one. With a game state only the number of presses and the
    // profile property count.
    if (mGameState.empty()) return mPressed == mRightSequence;
    TUserInfo* profile = GetUserInfo();
    return mPressed.size() == mChildren.size() && profile && profile->HasPropertyValue(mGameState, "true");
}

bool TButtonSequenceControlObject::AllButtonsLocked() const
{
    for (const auto& child : mChildren)
        if (!child->IsLocked()) return false;
    return true;
}

void TButtonSequenceControlObject::RefuseWrongOrder()
{
    if (gSceneTipWindow && !mErrorHint.empty()) ShowTip(mErrorHint, 0.0f);
    PlaySoundByName(mWrongSound);
    // With a time of zero or less no timer starts, and the buttons stay locked until Unlock or
    // ResetSequence is called.
    if (mUnlockTime > 0.0f) mRelockTimer.Start(mUnlockTime);
}

bool TButtonSequenceControlObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    if (mLocked || !mVisible) return false;
    // Handling a press can destroy this object, so the watch is asked before members are touched
    // again.
    const TObjectLifeWatch alive = mReactions.Watch();
    TObject::OnMouseDown(event);
    if (!alive.IsAlive()) return true;
    TObject* button = FindPressedButton(event);
    if (!alive.IsAlive()) return true;
    if (!button) return false;
    mPressed.push_back(button->mName);
    button->Lock();
    // Tested before AllButtonsLocked, since the last press of a right order can lock the final
    // button too.
    if (Matches()) {
        ApplyEventReactions(0);
        return true;
    }
    if (AllButtonsLocked()) RefuseWrongOrder();
    return true;
}

bool TButtonSequenceControlObject::OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken)
{
    bool taken = false;
    for (size_t i = 0; i < mChildren.size() && !taken; ++i) taken = mChildren[i]->OnMouseMove(event, hoverTaken);
    const bool hit = TObject::OnMouseMove(event, hoverTaken);
    return hit || taken;
}

// The buttons come free once, on the update that ends the wait: the click the object then gets is
// what a scene file hangs on a wrong order.
bool TButtonSequenceControlObject::Update(float dt)
{
    TObject::Update(dt);
    if (!mRelockTimer.IsRunning()) return false;
    mRelockTimer.Update(dt);
    if (mRelockTimer.IsRunning()) return false;
    ResetSequence();
    // Cleared so the click made here does not add to the presses counted before it.
    mClickCount = 0;
    ApplyClick(SceneMouseEvent_t());
    return false;
}

void TButtonSequenceControlObject::ResetSequence()
{
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->Unlock();
    mPressed.clear();
}

void TButtonSequenceControlObject::Unlock()
{
    mLocked = false;
    ResetSequence();
}

bool TButtonSequenceControlObject::HitTest(int32_t x, int32_t y)
{
    // A child counts as part of the object even where it reaches outside the object's own area.
    for (const auto& child : mChildren)
        if (child->HitTest(x, y)) return true;
    return TObject::HitTest(x, y);
}
