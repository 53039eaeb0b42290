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
// One line when the queue fills up, until it is cleared.
bool sOverflowLogged = false;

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

void ClearSceneEvents()
{
    std::vector<SceneEvent_t>().swap(gSceneEventQueue);
    std::vector<std::string>().swap(gSceneEventFilter);
    sOverflowLogged = false;
}
