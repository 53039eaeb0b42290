// The reaction rules of a scene object: what its scene does after a click, a tool use or an event
// step. Every list is a list of groups; group n belongs to step n of its trigger. The object never
// acts on others itself: it hands the matching group to its listener.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TiXmlElement;
class TObject;
class TObjectListener;

// An object named by id, optionally inside a scene and a pocket: "scene.pocket.object".
struct ObjectRef_t {
    std::string mScene;
    std::string mPocket;
    std::string mObject;

    static ObjectRef_t Parse(const std::string& text);
    bool operator==(const ObjectRef_t& other) const = default;
};

// A flag raised into the scene events: "name", "name.value", "name.target" or "name.value.target".
struct FlagEntry_t {
    std::string mName;
    int32_t mValue = 0;
    std::string mTarget;

    static FlagEntry_t Parse(const std::string& text);
    bool operator==(const FlagEntry_t& other) const = default;
};

// A named profile state: "name.value".
struct StateEntry_t {
    std::string mName;
    std::string mValue;

    static StateEntry_t Parse(const std::string& text);
    bool operator==(const StateEntry_t& other) const = default;
};

// Tells whoever holds a watch whether the owner of the guard still lives. A listener may delete the
// very object whose reactions it is carrying out; the caller checks the watch after each call and
// stops touching the object once it is gone. A copied guard starts a life of its own.
class TObjectLifeWatch {
public:
    TObjectLifeWatch() = default;  // watches nothing: always alive
    bool IsAlive() const { return !mWatching || !mToken.expired(); }

private:
    friend class TObjectLifeGuard;
    explicit TObjectLifeWatch(std::weak_ptr<const int> token) : mToken(std::move(token)), mWatching(true) {}

    std::weak_ptr<const int> mToken;
    bool mWatching = false;
};

class TObjectLifeGuard {
public:
    TObjectLifeGuard() = default;
    TObjectLifeGuard(const TObjectLifeGuard& /*other*/) {}
    TObjectLifeGuard& operator=(const TObjectLifeGuard& /*other*/) { return *this; }
    TObjectLifeWatch Watch() const { return TObjectLifeWatch(mToken); }

private:
    std::shared_ptr<const int> mToken = std::make_shared<const int>(0);
};

using RefGroup_t = std::vector<ObjectRef_t>;
using RefGroups_t = std::vector<RefGroup_t>;
using TaskGroup_t = std::vector<std::string>;
using TaskGroups_t = std::vector<TaskGroup_t>;
using ObjectList_t = std::vector<std::string>;
using FlagGroup_t = std::vector<FlagEntry_t>;
using FlagGroups_t = std::vector<FlagGroup_t>;
using StateGroup_t = std::vector<StateEntry_t>;
using StateGroups_t = std::vector<StateGroup_t>;

// Groups by ';', entries by ','; blanks trimmed and empty parts dropped.
RefGroups_t ParseRefGroups(const std::string& text);
TaskGroups_t ParseTaskGroups(const std::string& text);
FlagGroups_t ParseFlagGroups(const std::string& text);
StateGroups_t ParseStateGroups(const std::string& text);

struct ObjectReactions_t {
    // The 28 reference lists, in this order (the room's target search walks the first 23).
    RefGroups_t mUac, mUat, mUae, mLac, mLat, mLae, mAac, mAat, mAae, mVat, mVac, mVae, mHat, mHac, mHae, mVatcf,
        mVaccf, mHatcf, mHaccf, mEat, mEac, mEae, mEsae, mEsat, mEsac, mDac, mDat, mDae;

    TaskGroups_t mTasks, mTTasks, mETasks;     // tasks added after a click, a tool, an event
    TaskGroups_t mTasksR, mTTasksR, mETasksR;  // tasks removed
    ObjectList_t mAddAfterClick, mAddAfterTool, mAddAfterEvent;
    ObjectList_t mRemoveAfterClick, mRemoveAfterTool, mRemoveAfterEvent;
    ObjectList_t mChangeAfterClick, mChangeAfterTool, mChangeAfterEvent;
    FlagGroups_t mFlags, mTFlags, mEFlags;
    StateGroups_t mStates, mTStates, mEStates;

    // Reads every list from its long key, or its short key when the long one is absent or empty.
    void Load(const TiXmlElement* element);
    void Clear() { *this = ObjectReactions_t(); }

    // The reference lists the room's target qualification walks, in declaration order.
    std::vector<const RefGroups_t*> QualifyingLists() const;
    std::vector<RefGroups_t*> QualifyingLists();

    // Hand row n of a trigger to the listener; nothing without a listener or for n < 0. The event
    // row then raises event flag group n and writes event state group n. Each answers false when a
    // listener call deleted the object that owns these reactions: the rest of the row is skipped
    // and the caller must not touch the object again.
    bool ApplyClick(int n, TObjectListener* listener, TObject* object) const;
    bool ApplyTool(int n, TObjectListener* listener, TObject* object) const;
    bool ApplyEvent(int n, TObjectListener* listener, TObject* object) const;

    // Raises the unfiltered flags of group n; OnFlagsRaised follows when any was raised. Stops, and
    // answers false, once the watched object is deleted by a RaiseFlag.
    static bool ApplyFlagGroup(int n, const FlagGroups_t& groups, TObjectListener* listener, TObject* object,
                               const TObjectLifeWatch& watch = TObjectLifeWatch());
    // Writes group n into the current hidden-object profile; skipped for any other profile.
    static void ApplyStateGroup(int n, const StateGroups_t& groups);

    // Dies with the object that holds these reactions: the object's own code can watch it too.
    TObjectLifeWatch Watch() const { return mLifeGuard.Watch(); }

private:
    TObjectLifeGuard mLifeGuard;
};
