// How a scene object asks its scene to act, and reports clicks, tool use and hover. The scene
// classes implement it; every operation does nothing by default, and those that answer say false.
#pragma once
#include <string>
#include <vector>

#include "scene/ObjectReactions.h"
#include "scene/SceneMouseEvent.h"

// The interface only passes pointers to these types, so their names are enough; an implementer
// that looks inside one must include its header.
class TObject;
class TTool;
struct ToolEntry_t;

// An implementer overrides just what it handles. A function whose parameters differ even slightly
// would not replace the default here, which would go on answering silently, so mark each one
// override.
class TObjectListener {
public:
    // Lets an implementer deleted through this interface run its own destructor.
    virtual ~TObjectListener() = default;
    // Passed by value, so an override may keep or change the text without affecting the caller's
    // string.
    virtual void ShowMessage(std::string textKey) {}
    // The list is const but the entries it points to are not, so an override can alter an entry.
    virtual bool OnToolEntriesUsed(const std::vector<ToolEntry_t*>& entries, TObject* object, float delay)
    {
        return false;
    }
    virtual bool OnToolApplied(TObject* object, TTool* tool, int count) { return false; }
    virtual bool OnClicked(TObject* object) { return false; }
    virtual bool RaiseFlag(const FlagEntry_t& flag, TObject* object) { return false; }
    virtual bool PostObjectEvent(const std::string& name, int delayMs, TObject* object) { return false; }
    virtual bool OnFlagsRaised() { return false; }
    virtual void Unlock(const RefGroup_t& group) {}
    virtual void Lock(const RefGroup_t& group) {}
    virtual void Activate(const RefGroup_t& group) {}
    virtual void Deactivate(const RefGroup_t& group) {}
    virtual void Show(const RefGroup_t& group) {}
    virtual void Hide(const RefGroup_t& group) {}
    // The extra object lets an override tell apart requests that carry the same group.
    virtual void RunEffect(const RefGroup_t& group, TObject* object) {}
    virtual void RunEffects(const RefGroup_t& group, TObject* object) {}
    virtual void OnOwnerNotify() {}
    virtual void AddTasks(const TaskGroup_t& group, TObject* object) {}
    virtual void RemoveTasks(const TaskGroup_t& group, TObject* object) {}
    virtual void AddObjects(const ObjectList_t& list, TObject* object) {}
    virtual void RemoveObjects(const ObjectList_t& list, TObject* object) {}
    virtual void ChangeObjects(const ObjectList_t& list, TObject* object) {}
    virtual void OnObjectNotify(int value) {}
    virtual void OnObjectEnter(TObject* object, const SceneMouseEvent_t& event) {}
    virtual void OnObjectLeave(TObject* object, const SceneMouseEvent_t& event) {}
    virtual void OnObjectOver(TObject* object, const SceneMouseEvent_t& event) {}
    virtual void OnObjectMouseDown(TObject* object, const SceneMouseEvent_t& event) {}
    virtual void OnObjectMouseUp(TObject* object, const SceneMouseEvent_t& event) {}
    virtual void OnObjectNotify2(int value) {}
};
