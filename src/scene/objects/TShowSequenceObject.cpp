/*
 * Steps through the children with one timer that serves two alternating phases, showing and gap.
 * Start shows the first child, EndShow hides it and opens the gap, and EndGap moves on to the next
 * child or closes the cycle. Update drives both ends, and the phase tells which one the timer is
 * running for.
 */
#include "scene/objects/TShowSequenceObject.h"

#include "app/XmlHelpers.h"
#include "scene/objects/ObjectTimes.h"

bool TShowSequenceObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mShowTime = ReadObjectSeconds(element, "showtime", 1.0f, mName, true);
    mDelayTime = ReadObjectSeconds(element, "delaytime", 0.5f, mName, false);
    mCount = GetXmlInt(element, "count", 1);
    mStartAtLoad = GetXmlBool(element, "active", false);
    // The times and the count must be read before this, since starting arms the timer with
    // mShowTime.
    if (mStartAtLoad) ActivateNow();
    return true;
}

void TShowSequenceObject::OnLoaded()
{
    // Started while the loader had not read the children yet, so none was shown or hidden then.
    if (mPhase == kShowing) Show(mIndex);
}

void TShowSequenceObject::ActivateNow()
{
    if (mLocked) return;
    mCycles = 0;
    Start();
}

void TShowSequenceObject::Start()
{
    mIndex = 0;
    mPhase = kShowing;
    mTimer.StartUnit(mShowTime);
    ShowOnly(0);
}

void TShowSequenceObject::ShowOnly(int32_t index)
{
    // An index outside the children is silent, so hiding all at the end of a show plays no sound.
    if (index >= 0 && index < ChildCount())
        for (const std::string& id : mActivateSounds) PlaySceneSound(id);
    Show(index);
}

void TShowSequenceObject::Show(int32_t index)
{
    for (int32_t i = 0; i < ChildCount(); ++i) mChildren[static_cast<size_t>(i)]->SetVisible(i == index);
}

bool TShowSequenceObject::Update(float dt)
{
    // A show that ends in this update starts its gap, which this same update steps too.
    if (mPhase == kShowing && mTimer.mRunning && mTimer.Update(dt)) EndShow();
    if (mPhase == kGap && mTimer.mRunning && mTimer.Update(dt)) EndGap();
    return TObject::Update(dt);
}

void TShowSequenceObject::EndShow()
{
    ShowOnly(-1);
    mTimer.StartUnit(mDelayTime);
    mPhase = kGap;
}

void TShowSequenceObject::EndGap()
{
    // After the last child the index is one past the end, so this hides all without a sound before
    // the cycle is counted.
    ShowOnly(++mIndex);
    if (mIndex >= ChildCount()) {
        ++mCycles;
        mIndex = 0;
        // The count is checked after a cycle has run, so 0 still plays one cycle, as 1 does. With
        // 3 children and count 2, the sequence stops after the sixth gap.
        if (mCount != -1 && mCycles >= mCount) {
            mPhase = kStopped;
            return;
        }
        ShowOnly(0);
    }
    mPhase = kShowing;
    mTimer.StartUnit(mShowTime);
}
