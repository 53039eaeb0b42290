// The host's registry of scenes: the scenes it holds and the one shown now. The game installs none,
// so a scene that asks finds nothing.
#pragma once
#include <cstdint>
#include <string>

class TGameSpace;

class TScenesManager {
public:
    virtual ~TScenesManager() = default;
    // An empty name answers the current scene; otherwise the first scene of that name, or null.
    virtual TGameSpace* FindScene(const std::string& name) = 0;
    virtual TGameSpace* GetCurrentScene() = 0;
    // The flight of a collected item's picture from (x, y) to the collections panel; when it lands
    // the host posts the named message.
    virtual void StartCollectEffect(int32_t x, int32_t y, const std::string& picture, float scale,
                                    const std::string& message, int32_t points, const std::string& itemId)
    {}
    virtual void OnCollectEffectDone(const std::string& itemId) {}
    // How fast the host runs its scenes' flights (a ghost fleeing the catcher), 1 for normal speed.
    virtual float GetSpeedFactor() const { return 1.0f; }
};

// Null unless a host installs one; not owned.
extern TScenesManager* gScenesManager;
