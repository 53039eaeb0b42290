// The host that owns a scene: it hears what the scene and its objects report, and answers the few
// questions a room asks. Every operation does nothing by default and those that answer say false.
// No class of the game implements it; a scene calls it only when one is installed.
#pragma once
#include <string>
#include <vector>

#include "scene/ObjectReactions.h"
#include "scene/SceneMouseEvent.h"

class TGameSpace;
class TObject;
class TTool;
struct ToolEntry_t;

class TSceneOwnerListener {
public:
    virtual ~TSceneOwnerListener() = default;

    // What the game space passes on from its objects.
    virtual bool OnToolEntriesUsed(const std::vector<ToolEntry_t*>& entries, TObject* object, float step)
    {
        return false;
    }
    virtual void OnUnlockObjects(const RefGroup_t& group) {}
    virtual void OnLockObjects(const RefGroup_t& group) {}
    virtual void OnActivateObjects(const RefGroup_t& group) {}
    virtual void OnDeactivateObjects(const RefGroup_t& group) {}
    virtual void OnShowObjects(const RefGroup_t& group) {}
    virtual void OnHideObjects(const RefGroup_t& group) {}
    virtual void OnRunEffect(const RefGroup_t& group, TObject* object) {}
    virtual void OnRunEffects(const RefGroup_t& group, TObject* object) {}
    virtual void OnAddTasks(const TaskGroup_t& group) {}
    virtual void OnRemoveTasks(const TaskGroup_t& group) {}
    virtual void OnAddObjects(const ObjectList_t& names) {}
    virtual void OnRemoveObjects(const ObjectList_t& names) {}
    virtual void OnChangeObjects(const ObjectList_t& names) {}

    // The scene's own life.
    virtual void OnMiniGameClosed(TGameSpace* scene) {}
    virtual void OnFirstShow(TGameSpace* scene) {}
    virtual void OnShow(TGameSpace* scene) {}
    virtual bool OnHide(TGameSpace* scene) { return false; }
    virtual void OnSceneUpdate(TGameSpace* scene) {}
    virtual void OnSceneClosed(TGameSpace* scene) {}

    // What the base room passes on.
    virtual void OnObjectNotify(TObject* object) {}
    virtual void OnOwnerNotify() {}
    virtual void OnObjectEnter(TObject* object, const SceneMouseEvent_t& event) {}
    virtual void OnObjectLeave(TObject* object, const SceneMouseEvent_t& event) {}
    virtual void OnObjectOver(TObject* object, const SceneMouseEvent_t& event) {}
    virtual void OnObjectMouseDown(TObject* object, const SceneMouseEvent_t& event) {}

    // The room's links, executers, tools and lists.
    virtual void OnRoomLink(const std::string& room, TGameSpace* scene, bool follow) {}
    virtual void OnRoomXoLink(const std::string& room, TGameSpace* scene) {}
    virtual void OnXoFound(TObject* object, TGameSpace* room) {}
    virtual void OnXoMiss(TObject* object, TGameSpace* room) {}
    virtual void OnInteraction(TObject* object, TGameSpace* room) {}
    virtual void OnToolFollowUp(int value) {}
    virtual void OnToolApplied(TGameSpace* scene, TObject* object, TTool* tool) {}
    virtual bool CheckToolUse(int maxClicks, int holdToolAfterUse, bool& keepTool) { return false; }
    virtual void OnListNotify(ToolEntry_t* entry) {}
};
