/*
 * Plays a sound after each delay in a list, driven by one timer. Activate calls Restart, which
 * starts the first delay; each OnTimerFinish plays the sound and starts the next delay, and Update
 * feeds the timer.
 */
#include "scene/objects/TDelayLoopsSoundObject.h"

#include <cstdlib>

#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "media/TSoundManager.h"

TDelayLoopsSoundObject::TDelayLoopsSoundObject() : mTimer(this) {}

bool TDelayLoopsSoundObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mLoop = GetXmlInt(element, "loop", 1);
    mSoundId = GetXmlString(element, "sound");
    std::vector<std::string> items;
    GetXmlStringList(element, "delays", ',', items);
    mDelays.clear();
    // Text that is not a number reads as 0, and a delay of 0 ends the sequence at that place.
    for (const std::string& item : items) mDelays.push_back(static_cast<float>(std::atof(item.c_str())));
    if (mDelays.empty()) TLog::Instance()->Write("delayed sound %s has no \"delays\": it never plays", mName.c_str());
    mTimer = TTimer(this);
    mNextDelay = 0;
    return true;
}

void TDelayLoopsSoundObject::Activate(int32_t n, int32_t x, int32_t y)
{
    TObject::Activate(n, x, y);
    Restart();
}

void TDelayLoopsSoundObject::Restart()
{
    mTimer.SetRunning(false);
    if (mDelays.empty()) return;
    // Names the delay after the one now running.
    mNextDelay = 1;
    StartDelay(mDelays[0]);
}

void TDelayLoopsSoundObject::StartDelay(float seconds)
{
    if (seconds > 0.0f) mTimer.Start(seconds);
}

// Called from the timer's own step, which reads nothing of it afterwards.
void TDelayLoopsSoundObject::OnTimerFinish()
{
    if (!mSoundId.empty()) GetSoundManager()->PlaySound(mSoundId);
    // With delays 1 and 2, the first finish plays and starts the 2, leaving the index at 2; the
    // second plays and finds the list used up. Only a "loop" of exactly -1 starts over.
    if (mNextDelay >= mDelays.size()) {
        if (mLoop == -1)
            Restart();
        else
            ApplyEventReactions(0);
        return;
    }
    StartDelay(mDelays[mNextDelay++]);
}

bool TDelayLoopsSoundObject::Update(float dt)
{
    TObject::Update(dt);
    mTimer.Update(dt);
    return false;
}
