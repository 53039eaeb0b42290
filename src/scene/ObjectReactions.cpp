/*
 * Parses the reactions of a scene object and hands them to a listener after a click, a tool or an
 * event. In the grouped texts ';' separates groups and ',' the entries of one group, and the
 * number n given to an Apply method picks group n. Load fills the lists through tables of keys and
 * member pointers, and the Apply methods run one row across many lists with TRow. A listener may
 * delete the object that owns the lists, so a life watch is asked again between the steps.
 */
#include "scene/ObjectReactions.h"

#include <cstddef>
#include <cstdlib>

#include "app/StringHelpers.h"
#include "app/THopaBaseUserInfo.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "scene/SceneEvent.h"
#include "scene/TObjectListener.h"

namespace {

std::vector<std::string> Split(const std::string& text, char delimiter)
{
    std::vector<std::string> parts;
    SplitString(text.c_str(), delimiter, parts);
    return parts;
}

void LogMalformed(const char* what, const std::string& text)
{
    TLog::Instance()->Write("reaction %s \"%s\" has the wrong number of parts, left empty", what, text.c_str());
}

// The position of a group is its row number: "a,b;c" gives a and b for n = 0 and c for n = 1. A
// malformed entry is still stored, as the empty value its parser returned, so it does not shift
// the others.
template <typename Entry, typename Parse>
std::vector<std::vector<Entry>> ParseGroups(const std::string& text, Parse parse)
{
    std::vector<std::vector<Entry>> groups;
    for (const std::string& groupText : Split(text, ';')) {
        // This reference stays good because groups does not grow again until the inner loop is
        // done.
        std::vector<Entry>& group = groups.emplace_back();
        for (const std::string& entryText : Split(groupText, ',')) group.push_back(parse(entryText));
    }
    return groups;
}

// The long key, or the short one when the long one is absent or empty.
std::string ReadLongOrShort(const TiXmlElement* element, const char* longKey, const char* shortKey)
{
    std::string text = GetXmlString(element, longKey);
    if (text.empty() && shortKey) text = GetXmlString(element, shortKey);
    return text;
}

// Ties both spellings of a key to the member list it fills, so that Load and QualifyingLists share
// one table.
struct RefKey_t {
    const char* mLong;
    const char* mShort;
    RefGroups_t ObjectReactions_t::*mList;
};

using R = ObjectReactions_t;
// The order of the rows matters, because QualifyingLists returns the leading ones. A key inserted
// among those changes its result, and kQualifyingListCount has to move with it.
const RefKey_t kRefKeys[] = {
    {"unlockafterclick", "uac", &R::mUac},        {"unlockaftertool", "uat", &R::mUat},
    {"unlockafterevent", "uae", &R::mUae},        {"lockafterclick", "lac", &R::mLac},
    {"lockaftertool", "lat", &R::mLat},           {"lockafterevent", "lae", &R::mLae},
    {"activateafterclick", "aac", &R::mAac},      {"activateaftertool", "aat", &R::mAat},
    {"activateafterevent", "aae", &R::mAae},      {"visibleaftertool", "vat", &R::mVat},
    {"visibleafterclick", "vac", &R::mVac},       {"visibleafterevent", "vae", &R::mVae},
    {"hideaftertool", "hat", &R::mHat},           {"hideafterclick", "hac", &R::mHac},
    {"hideafterevent", "hae", &R::mHae},          {"visibleaftertoolcf", "vatcf", &R::mVatcf},
    {"visibleafterclickcf", "vaccf", &R::mVaccf}, {"hideaftertoolcf", "hatcf", &R::mHatcf},
    {"hideafterclickcf", "haccf", &R::mHaccf},    {"effaftertool", "eat", &R::mEat},
    {"effafterclick", "eac", &R::mEac},           {"effafterevent", "eae", &R::mEae},
    {"effsafterevent", "esae", &R::mEsae},        {"effsaftertool", "esat", &R::mEsat},
    {"effsafterclick", "esac", &R::mEsac},        {"deactivateafterclick", "dac", &R::mDac},
    {"deactivateaftertool", "dat", &R::mDat},     {"deactivateafterevent", "dae", &R::mDae},
};
// The five rows after "esae" stay out: esat, esac and the three deactivate lists.
constexpr size_t kQualifyingListCount = 23;  // up to "esae"

// Task keys have a single spelling, and their entries are plain names that need no parsing.
struct TaskKey_t {
    const char* mKey;
    TaskGroups_t ObjectReactions_t::*mList;
};
const TaskKey_t kTaskKeys[] = {{"tasks", &R::mTasks},   {"ttasks", &R::mTTasks},   {"etasks", &R::mETasks},
                               {"tasksr", &R::mTasksR}, {"ttasksr", &R::mTTasksR}, {"etasksr", &R::mETasksR}};

// These lists are flat, split at commas only. The number n therefore picks no part of them, but
// decides whether the whole list is sent.
struct ListKey_t {
    const char* mKey;
    ObjectList_t ObjectReactions_t::*mList;
};
const ListKey_t kListKeys[] = {
    {"aobjafterclick", &R::mAddAfterClick},    {"aobjaftertool", &R::mAddAfterTool},
    {"aobjafterevent", &R::mAddAfterEvent},    {"robjafterclick", &R::mRemoveAfterClick},
    {"robjaftertool", &R::mRemoveAfterTool},   {"robjafterevent", &R::mRemoveAfterEvent},
    {"cobjafterclick", &R::mChangeAfterClick}, {"cobjaftertool", &R::mChangeAfterTool},
    {"cobjafterevent", &R::mChangeAfterEvent},
};

// One row of a trigger handed to the listener step by step. Every step first makes sure that the
// object owning the lists still lives, and hands the listener a copy of the group, so a listener
// that deletes the object mid-row never reads freed lists.
class TRow {
public:
    // The row keeps a watch of its own, since it has to answer after the object and its lists are
    // gone.
    TRow(int n, TObjectListener* listener, TObject* object, TObjectLifeWatch watch)
        : mN(n), mListener(listener), mObject(object), mWatch(std::move(watch))
    {}

    bool IsAlive() const { return mWatch.IsAlive(); }

    // Passes group n to the listener, or does nothing when the list is shorter or the object is
    // gone. A group that exists but is empty is still passed on.
    template <typename Group> void Groups(const std::vector<Group>& groups, void (TObjectListener::*call)(const Group&))
    {
        if (const Group* group = Find(groups)) {
            const Group copy = *group;
            (mListener->*call)(copy);
        }
    }

    // Works like Groups for the calls that also take the object, which is handed on only after
    // Find has asked the watch.
    template <typename Group>
    void GroupsOn(const std::vector<Group>& groups, void (TObjectListener::*call)(const Group&, TObject*))
    {
        if (const Group* group = Find(groups)) {
            const Group copy = *group;
            (mListener->*call)(copy, mObject);
        }
    }

    // An object list goes whole on each of the first steps: one step for each name it holds, and
    // after a click one step more.
    void WholeList(const ObjectList_t& list, void (TObjectListener::*call)(const ObjectList_t&, TObject*),
                   size_t extraSteps = 0)
    {
        // With two names and one extra step the list is sent for n = 0, 1 and 2, and no longer
        // from n = 3. An empty list is not sent, whatever the extra steps.
        if (!IsAlive() || list.empty() || static_cast<size_t>(mN) >= list.size() + extraSteps) return;
        const ObjectList_t copy = list;
        (mListener->*call)(copy, mObject);
    }

private:
    template <typename Group> const Group* Find(const std::vector<Group>& groups) const
    {
        // The life check has to come first, because groups refers into the owning object and even
        // its size may not be read once that is gone.
        if (!IsAlive() || static_cast<size_t>(mN) >= groups.size()) return nullptr;
        // The pointer is good only until the next listener call, so callers copy the group at
        // once.
        return &groups[static_cast<size_t>(mN)];
    }

    int mN;  // never negative: the row is not built for n < 0
    TObjectListener* mListener;
    TObject* mObject;
    TObjectLifeWatch mWatch;
};

}  // namespace

ObjectRef_t ObjectRef_t::Parse(const std::string& text)
{
    const std::vector<std::string> parts = Split(text, '.');
    ObjectRef_t ref;
    // "lamp" gives only an object, "hall.lamp" puts the scene in front, and "hall.bag.lamp" puts
    // the pocket between the two.
    switch (parts.size()) {
    case 1:
        ref.mObject = parts[0];
        break;
    case 2:
        ref.mScene = parts[0];
        ref.mObject = parts[1];
        break;
    case 3:
        ref.mScene = parts[0];
        ref.mPocket = parts[1];
        ref.mObject = parts[2];
        break;
    default:
        LogMalformed("object", text);
        break;
    }
    return ref;
}

FlagEntry_t FlagEntry_t::Parse(const std::string& text)
{
    const std::vector<std::string> parts = Split(text, '.');
    FlagEntry_t flag;
    // Only the name is required. A text with too many parts is logged and gives the default entry,
    // not a partly filled one.
    if (parts.empty() || parts.size() > 3) {
        LogMalformed("flag", text);
        return flag;
    }
    flag.mName = parts[0];
    if (parts.size() == 2) {
        // "door.5" gives a value, "door.hall" (or "door.0") a target.
        const int32_t value = std::atoi(parts[1].c_str());
        // atoi returns 0 for text that does not begin with a number, which is how a target is told
        // from a value here.
        if (value != 0)
            flag.mValue = value;
        else
            flag.mTarget = parts[1];
    } else if (parts.size() == 3) {
        // With three parts the order is fixed: "door.5.hall" gives value 5 and target hall. This
        // form does not test for zero, so "door.0.hall" keeps both the 0 and the target.
        flag.mValue = std::atoi(parts[1].c_str());
        flag.mTarget = parts[2];
    }
    return flag;
}

StateEntry_t StateEntry_t::Parse(const std::string& text)
{
    const std::vector<std::string> parts = Split(text, '.');
    StateEntry_t state;
    // Exactly two parts are needed: "door.open" gives the name door and the value open, which
    // stays text.
    if (parts.size() != 2) {
        LogMalformed("state", text);
        return state;
    }
    state.mName = parts[0];
    state.mValue = parts[1];
    return state;
}

RefGroups_t ParseRefGroups(const std::string& text)
{
    return ParseGroups<ObjectRef_t>(text, ObjectRef_t::Parse);
}

TaskGroups_t ParseTaskGroups(const std::string& text)
{
    return ParseGroups<std::string>(text, [](const std::string& name) { return name; });
}

FlagGroups_t ParseFlagGroups(const std::string& text)
{
    return ParseGroups<FlagEntry_t>(text, FlagEntry_t::Parse);
}

StateGroups_t ParseStateGroups(const std::string& text)
{
    return ParseGroups<StateEntry_t>(text, StateEntry_t::Parse);
}

void ObjectReactions_t::Load(const TiXmlElement* element)
{
    // The member pointer in each row selects the list to fill. The first row reads
    // "unlockafterclick", falls back to "uac" and stores the groups in mUac.
    for (const RefKey_t& key : kRefKeys)
        this->*key.mList = ParseRefGroups(ReadLongOrShort(element, key.mLong, key.mShort));
    for (const TaskKey_t& key : kTaskKeys) this->*key.mList = ParseTaskGroups(GetXmlString(element, key.mKey));
    for (const ListKey_t& key : kListKeys) GetXmlStringList(element, key.mKey, ',', this->*key.mList);
    mFlags = ParseFlagGroups(GetXmlString(element, "flags"));
    mTFlags = ParseFlagGroups(GetXmlString(element, "tflags"));
    mEFlags = ParseFlagGroups(GetXmlString(element, "eflags"));
    mStates = ParseStateGroups(GetXmlString(element, "states"));
    mTStates = ParseStateGroups(GetXmlString(element, "tstates"));
    mEStates = ParseStateGroups(GetXmlString(element, "estates"));
}

// Returns pointers to the member lists in table order, not copies, so they are good only as long
// as this object lives.
std::vector<const RefGroups_t*> ObjectReactions_t::QualifyingLists() const
{
    std::vector<const RefGroups_t*> lists;
    for (size_t i = 0; i < kQualifyingListCount; ++i) lists.push_back(&(this->*kRefKeys[i].mList));
    return lists;
}

// The writable form uses the same table and count, so both forms agree position by position.
std::vector<RefGroups_t*> ObjectReactions_t::QualifyingLists()
{
    std::vector<RefGroups_t*> lists;
    for (size_t i = 0; i < kQualifyingListCount; ++i) lists.push_back(&(this->*kRefKeys[i].mList));
    return lists;
}

// Runs row n of the click lists and answers whether the owning object still lives; after false the
// caller must not touch it. Without a listener or with a negative n nothing runs and the answer is
// true. mFlags and mStates are not applied here.
bool ObjectReactions_t::ApplyClick(int n, TObjectListener* listener, TObject* object) const
{
    if (!listener || n < 0) return true;
    using L = TObjectListener;
    TRow row(n, listener, object, Watch());
    row.Groups(mLac, &L::Lock);
    row.Groups(mUac, &L::Unlock);
    row.Groups(mVac, &L::Show);
    row.Groups(mHac, &L::Hide);
    row.Groups(mVaccf, &L::Show);
    row.Groups(mHaccf, &L::Hide);
    row.Groups(mAac, &L::Activate);
    row.Groups(mDac, &L::Deactivate);
    row.GroupsOn(mTasks, &L::AddTasks);
    row.GroupsOn(mTasksR, &L::RemoveTasks);
    row.GroupsOn(mEsac, &L::RunEffects);
    row.GroupsOn(mEac, &L::RunEffect);
    // The extra step sends a list of two names on three clicks, n = 0 to 2. Removals go out before
    // changes, and additions come last.
    row.WholeList(mRemoveAfterClick, &L::RemoveObjects, 1);
    row.WholeList(mChangeAfterClick, &L::ChangeObjects, 1);
    row.WholeList(mAddAfterClick, &L::AddObjects, 1);
    return row.IsAlive();
}

// Follows the order of ApplyClick with the tool lists, but the whole lists get no extra step: two
// names are sent for n = 0 and 1 only. mTFlags and mTStates are not applied here.
bool ObjectReactions_t::ApplyTool(int n, TObjectListener* listener, TObject* object) const
{
    if (!listener || n < 0) return true;
    using L = TObjectListener;
    TRow row(n, listener, object, Watch());
    row.Groups(mLat, &L::Lock);
    row.Groups(mUat, &L::Unlock);
    row.Groups(mVat, &L::Show);
    row.Groups(mHat, &L::Hide);
    row.Groups(mVatcf, &L::Show);
    row.Groups(mHatcf, &L::Hide);
    row.Groups(mAat, &L::Activate);
    row.Groups(mDat, &L::Deactivate);
    row.GroupsOn(mTTasks, &L::AddTasks);
    row.GroupsOn(mTTasksR, &L::RemoveTasks);
    row.GroupsOn(mEsat, &L::RunEffects);
    row.GroupsOn(mEat, &L::RunEffect);
    row.WholeList(mRemoveAfterTool, &L::RemoveObjects);
    row.WholeList(mChangeAfterTool, &L::ChangeObjects);
    row.WholeList(mAddAfterTool, &L::AddObjects);
    return row.IsAlive();
}

bool ObjectReactions_t::ApplyEvent(int n, TObjectListener* listener, TObject* object) const
{
    if (n < 0) return true;
    // Taken outside the listener block because the flags and states below need it too, also when
    // there is no listener.
    const TObjectLifeWatch watch = Watch();
    if (listener) {
        using L = TObjectListener;
        TRow row(n, listener, object, watch);
        // The order differs from a click or a tool: activation comes before locking and showing,
        // and effects run before the tasks change.
        row.Groups(mAae, &L::Activate);
        row.Groups(mDae, &L::Deactivate);
        row.Groups(mLae, &L::Lock);
        row.Groups(mUae, &L::Unlock);
        row.Groups(mVae, &L::Show);
        row.Groups(mHae, &L::Hide);
        row.GroupsOn(mEae, &L::RunEffect);
        row.GroupsOn(mEsae, &L::RunEffects);
        row.GroupsOn(mETasks, &L::AddTasks);
        row.GroupsOn(mETasksR, &L::RemoveTasks);
        row.WholeList(mRemoveAfterEvent, &L::RemoveObjects);
        row.WholeList(mChangeAfterEvent, &L::ChangeObjects);
        row.WholeList(mAddAfterEvent, &L::AddObjects);
    }
    // The states need no listener, only a hidden-object profile.
    if (!ApplyFlagGroup(n, mEFlags, listener, object, watch)) return false;
    // Reached only while the object lives, which matters because mEStates is one of its members.
    ApplyStateGroup(n, mEStates);
    return true;
}

bool ObjectReactions_t::ApplyFlagGroup(int n, const FlagGroups_t& groups, TObjectListener* listener, TObject* object,
                                       const TObjectLifeWatch& watch)
{
    // Asked before groups is read, since the list may belong to the object that is gone.
    if (!watch.IsAlive()) return false;
    // The answer tells only whether the object lives, so a missing listener or row gives true.
    if (!listener || n < 0 || static_cast<size_t>(n) >= groups.size()) return true;
    const FlagGroup_t group = groups[static_cast<size_t>(n)];  // RaiseFlag may delete the owner of the list
    bool raised = false;
    for (const FlagEntry_t& flag : group) {
        // An entry left empty by a malformed text names no flag.
        if (flag.mName.empty() || IsSceneEventFiltered(flag.mName)) continue;
        // Unnamed and filtered flags do not get this far, so a group made up of them ends without
        // a call to OnFlagsRaised.
        raised = true;
        listener->RaiseFlag(flag, object);
        // The rest of the group is dropped here, because the next RaiseFlag would be given a dead
        // object.
        if (!watch.IsAlive()) break;
    }
    // The scene learns of the flags it was handed even when the object that raised them is gone.
    if (raised) listener->OnFlagsRaised();
    return watch.IsAlive();
}

void ObjectReactions_t::ApplyStateGroup(int n, const StateGroups_t& groups)
{
    THopaBaseUserInfo* profile = THopaBaseUserInfo::Current();
    // Without a current profile there is nowhere to keep the states, so the row is skipped.
    if (!profile || n < 0 || static_cast<size_t>(n) >= groups.size()) return;
    // No listener is called between the entries, so the group is read in place instead of being
    // copied.
    for (const StateEntry_t& state : groups[static_cast<size_t>(n)])
        if (!state.mName.empty()) profile->SetState(state.mName, state.mValue);
}
