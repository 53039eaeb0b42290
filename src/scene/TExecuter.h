// A stateless strategy that a scene object consults when it is clicked, receives a tool, is hovered
// or updates. Objects share one instance per name, taken from the registry.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "scene/SceneMouseEvent.h"

class TObject;

class TExecuter {
public:
    virtual ~TExecuter() = default;
    // The two vetoes answer true; the reports answer whether they acted.
    virtual bool CanAcceptTool(TObject* object, const std::string& toolName) { return true; }
    virtual bool CanClick(TObject* object, const SceneMouseEvent_t& event) { return true; }
    virtual bool OnClick(TObject* object, const SceneMouseEvent_t& event) { return false; }
    virtual bool OnTool(TObject* object, const SceneMouseEvent_t& event) { return false; }
    virtual bool SpareHook(TObject* object, const SceneMouseEvent_t& event) { return false; }
    virtual bool OnMouseMove(TObject* object, const SceneMouseEvent_t& event) { return false; }
    virtual bool OnMouseUp(TObject* object, const SceneMouseEvent_t& event) { return false; }
    virtual void Update(TObject* object, float dt) {}
};

// By name; filled before the game's own code runs.
extern std::map<std::string, std::unique_ptr<TExecuter>> gExecuters;

// Puts every executer of the game in the registry; a name already there keeps its executer.
void RegisterExecuters();

// The instance of that name, else null; an unknown name is logged the first time.
TExecuter* FindExecuter(const std::string& name);
void DestroyExecuters();
