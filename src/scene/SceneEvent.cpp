#include "scene/SceneEvent.h"

#include <algorithm>
#include <utility>

#include "app/TClock.h"
#include "app/TLog.h"
#include "scene/ObjectReactions.h"

std::vector<SceneEvent_t> gSceneEventQueue;
std::vector<std::string> gSceneEventFilter;
TSceneEventReceiver* gSceneEventReceiver = nullptr;

namespace {
// One line each time the queue fills up; it counts as full again only once it has half emptied.
bool sOverflowLogged = false;

bool IsDue(const SceneEvent_t& event, uint32_t nowTicks)
{
    if (event.mDelayMs <= 0) return true;
    // Unsigned difference: right across the tick counter's wrap.
    return nowTicks - event.mPostTicks >= static_cast<uint32_t>(event.mDelayMs);
}

void Deliver(const SceneEvent_t& event)
{
    if (!gSceneEventReceiver) return;
    const std::string name = event.mName;
    gSceneEventReceiver->OnSceneEvent(event, name);
}
}  // namespace

SceneEvent_t::SceneEvent_t(const std::string& name, int32_t delayMs, const std::string& param)
    : mName(name), mPostTicks(TClock::GetTicks()), mDelayMs(delayMs)
{
    mParams[0] = param;
}

SceneEvent_t::SceneEvent_t(const FlagEntry_t& flag) : SceneEvent_t(flag.mName, flag.mValue, flag.mTarget) {}

bool IsSceneEventQueued(const SceneEvent_t& event)
{
    return std::any_of(gSceneEventQueue.begin(), gSceneEventQueue.end(),
                       [&](const SceneEvent_t& queued) { return queued.mName == event.mName; });
}

bool IsSceneEventFiltered(const std::string& name)
{
    return std::find(gSceneEventFilter.begin(), gSceneEventFilter.end(), name) != gSceneEventFilter.end();
}

void PostSceneEvent(SceneEvent_t event, bool force)
{
    // A forced event is queued beside a waiting one of its name: the room's forced "closepocket"
    // carries its own mark and must not be lost to an unforced one.
    if (!force && (IsSceneEventFiltered(event.mName) || IsSceneEventQueued(event))) return;
    if (event.mDelayMs == 0) {
        Deliver(event);
        return;
    }
    if (gSceneEventQueue.size() >= kSceneEventQueueLimit) {
        if (!sOverflowLogged)
            TLog::Instance()->Write("scene events: %zu are waiting already, \"%s\" and any more are dropped",
                                    gSceneEventQueue.size(), event.mName.c_str());
        sOverflowLogged = true;
        return;
    }
    gSceneEventQueue.push_back(std::move(event));
}

void DrainSceneEvents(uint32_t nowTicks)
{
    // Take the due events out first: a receiver may post (or clear) while it is told.
    std::vector<SceneEvent_t> due;
    auto firstKept = std::stable_partition(gSceneEventQueue.begin(), gSceneEventQueue.end(),
                                           [&](const SceneEvent_t& event) { return IsDue(event, nowTicks); });
    due.assign(std::make_move_iterator(gSceneEventQueue.begin()), std::make_move_iterator(firstKept));
    gSceneEventQueue.erase(gSceneEventQueue.begin(), firstKept);
    if (gSceneEventQueue.size() < kSceneEventQueueLimit / 2) sOverflowLogged = false;
    for (const SceneEvent_t& event : due) Deliver(event);
}

void ClearSceneEvents()
{
    std::vector<SceneEvent_t>().swap(gSceneEventQueue);
    std::vector<std::string>().swap(gSceneEventFilter);
    sOverflowLogged = false;
}
