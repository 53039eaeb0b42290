/*
 * Turns a matching set of wheels into two rows of reactions, the second after a countdown.
 * OnLoaded registers the lock as listener of its wheels, so it must run before a stopping wheel
 * can reach OnRotatorStopped. A stop there compares all wheels with the combination and, on a
 * match, runs row 0 and starts the timer that Update counts down to row 1.
 */
#include "scene/objects/TCaseLockObject.h"

#include <cmath>

#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "scene/objects/PuzzleParts.h"

bool TCaseLockObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mDelay = GetXmlFloat(element, "delay", 1.0f);
    // A NaN would fail the "greater than zero" test in OnRotatorStopped and the countdown would
    // never start.
    if (!std::isfinite(mDelay)) {
        TLog::Instance()->Write("case lock %s: \"delay\" is no number, 1 used", mName.c_str());
        mDelay = 1.0f;
    }
    mCombination = ReadIntList(element, "combination");
    mDelayTimer = TTimer();
    return true;
}

std::vector<TSlideImageRotator*> TCaseLockObject::Wheels() const
{
    std::vector<TSlideImageRotator*> wheels;
    for (const auto& child : mChildren)
        if (auto* wheel = dynamic_cast<TSlideImageRotator*>(child.get())) wheels.push_back(wheel);
    return wheels;
}

// A combination that cannot be shown is the scene file's fault: said once, here; such a lock never
// opens.
void TCaseLockObject::OnLoaded()
{
    const std::vector<TSlideImageRotator*> wheels = Wheels();
    for (TSlideImageRotator* wheel : wheels) wheel->SetListener(this);
    if (mCombination.size() != wheels.size())
        TLog::Instance()->Write("case lock %s: \"combination\" has %zu entries for %zu wheels", mName.c_str(),
                                mCombination.size(), wheels.size());
    // The shorter of the two lists bounds the loop, because a difference in length has only been
    // logged. It stops at the first entry CheckIndex refuses.
    for (size_t i = 0; i < wheels.size() && i < mCombination.size(); ++i)
        if (!CheckIndex(mCombination[i], static_cast<size_t>(wheels[i]->GetFrameCount()), mName, "\"combination\""))
            break;
}

// Every wheel needs an entry of its own: a shorter combination leaves a wheel unchecked and opens
// nothing.
bool TCaseLockObject::ShowsCombination() const
{
    const std::vector<TSlideImageRotator*> wheels = Wheels();
    if (wheels.size() > mCombination.size()) return false;
    // Wheels and entries pair up by child order: with "2,0,5", wheels at 2, 0 and 4 fail on the
    // third.
    for (size_t i = 0; i < wheels.size(); ++i)
        if (wheels[i]->GetCurrentFrame() != mCombination[i]) return false;
    return true;
}

void TCaseLockObject::OnRotatorStopped(TSlideImageRotator* rotator)
{
    if (!ShowsCombination()) return;
    // The reactions may delete this lock, so its delay and timer are touched afterwards only if it
    // is still alive.
    const TObjectLifeWatch alive = mReactions.Watch();
    ApplyEventReactions(0);
    if (alive.IsAlive() && mDelay > 0.0f) mDelayTimer.Start(mDelay);
}

bool TCaseLockObject::Update(float dt)
{
    TObject::Update(dt);
    if (!mDelayTimer.IsRunning()) return false;
    mDelayTimer.Update(dt);
    // Reached only in the update in which the timer ran out, so each countdown runs row 1 once.
    if (!mDelayTimer.IsRunning()) ApplyEventReactions(1);
    return false;
}

void TCaseLockObject::Lock()
{
    TObject::Lock();
    // The index is checked against the size anew at each step, so a child list that changes during
    // a call leaves no stale iterator.
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->Lock();
}

void TCaseLockObject::Unlock()
{
    mLocked = false;
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->Unlock();
}
