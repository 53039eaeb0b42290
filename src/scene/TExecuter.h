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

// By name; empty until the executers are registered at start-up.
extern std::map<std::string, std::unique_ptr<TExecuter>> gExecuters;

// The instance of that name, else null (and a note on the debug channel).
TExecuter* FindExecuter(const std::string& name);
void DestroyExecuters();
