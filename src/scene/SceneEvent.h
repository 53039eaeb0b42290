// Named notices of the scene engine to its host: posted now or after a delay, dropped when filtered
// or when one of the same name already waits. No host receives or drains them in this game: the
// delayed ones only wait in the queue.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FlagEntry_t;

struct SceneEvent_t {
    SceneEvent_t(const std::string& name = std::string(), int32_t delayMs = 0,
                 const std::string& param = std::string());
    explicit SceneEvent_t(const FlagEntry_t& flag);

    std::string mName;
    int32_t mId = -1;
    std::string mParams[3];
    int64_t mReserved = 0;  // 1 on the room's forced "closepocket"
    void* mTarget = nullptr;
    uint32_t mPostTicks = 0;
    int32_t mDelayMs = 0;   // 0 delivers now
    void* mUser = nullptr;  // the object that caused it, when the poster says
};

// The host side that receives undelayed events.
class TSceneEventReceiver {
public:
    virtual ~TSceneEventReceiver() = default;
    virtual void OnSceneEvent(const SceneEvent_t& event, const std::string& name) = 0;
};

extern std::vector<SceneEvent_t> gSceneEventQueue;
extern std::vector<std::string> gSceneEventFilter;
extern TSceneEventReceiver* gSceneEventReceiver;

// At most this many delayed events wait; a post beyond it is dropped with a log line.
inline constexpr size_t kSceneEventQueueLimit = 256;

// A forced event skips the filter, never the one-of-a-name rule nor the bound.
void PostSceneEvent(SceneEvent_t event, bool force = false);
bool IsSceneEventQueued(const SceneEvent_t& event);  // one of that name waits
bool IsSceneEventFiltered(const std::string& name);
void ClearSceneEvents();
