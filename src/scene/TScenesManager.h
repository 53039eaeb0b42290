// The host's registry of scenes: the scenes it holds and the one shown now. The game installs none,
// so a scene that asks finds nothing.
#pragma once
#include <string>

class TGameSpace;

class TScenesManager {
public:
    virtual ~TScenesManager() = default;
    // An empty name answers the current scene; otherwise the first scene of that name, or null.
    virtual TGameSpace* FindScene(const std::string& name) = 0;
    virtual TGameSpace* GetCurrentScene() = 0;
};

// Null unless a host installs one; not owned.
extern TScenesManager* gScenesManager;
