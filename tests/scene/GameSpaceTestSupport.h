// What the game-space tests share: a scene that reads a scene file the way a room does (without the
// room's own sections) and records the sounds it plays, an owner that records every call, and a
// receiver of scene events.
#pragma once
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

#include "app/XmlHelpers.h"
#include "scene/SceneEvent.h"
#include "scene/TGameSpace.h"
#include "scene/TObject.h"
#include "scene/TSceneOwnerListener.h"

class TTestScene : public TGameSpace {
public:
    explicit TTestScene(int kind = 0) : mKind(kind) {}
    // Clear runs while the object is still a TTestScene, so a virtual call it makes reaches the
    // overrides below. From the base's destructor it no longer would.
    ~TTestScene() override { Clear(true); }

    int GetKind() const override { return mKind; }
    void PlaySound(const std::string& id) override
    {
        // Empty ids, as from a sound that the file does not name, are left out of the record, so
        // the tests can list just the real sounds.
        if (!id.empty()) mSounds.push_back(id);
        if (mRealSounds) TGameSpace::PlaySound(id);
    }
    bool Load(const std::string& fileName) override
    {
        // The root points into this document, which must therefore live until LoadFromRoot has
        // returned.
        std::unique_ptr<TiXmlDocument> document;
        const TiXmlElement* root = LoadXmlDocument(fileName, document);
        if (!root) return false;
        // The name is taken once the file has been read; a failed load leaves the old one in
        // place.
        mFileName = fileName;
        LoadFromRoot(root);
        return true;
    }
    // The base's share of a room's load, in the room's order.
    void LoadFromRoot(const TiXmlElement* root)
    {
        // Common comes first because it sets the scene's name, and the sound list read below is
        // found under that name. FirstChildElement gives null for a section the file lacks;
        // several tests load a scene without Objects.
        LoadCommon(root->FirstChildElement("Common"));
        LoadObjects(root->FirstChildElement("Objects"), nullptr);
        // The listener is set once the objects exist, and the refresh waits until the effectors
        // they name are loaded too.
        SetObjectsListener(this);
        LoadSounds(root);
        LoadEffectors(root);
        LoadItemsToFind(root);
        RefreshObjects();
        OnLoaded();
    }
    bool LoadText(const std::string& xml)
    {
        TiXmlDocument document;
        document.Parse(xml.c_str());
        // The document is a local, so the scene may keep no pointer into it once the load is done.
        // A text without a root element leaves the scene untouched.
        if (!document.RootElement()) return false;
        LoadFromRoot(document.RootElement());
        return true;
    }

    // Reach the protected fields a test sets up directly.
    void SetPlayTime(float seconds) { mPlayTime = seconds; }
    void SetSavedText(const std::string& text) { mSavedText = text; }
    void SetStateFlag(bool flag) { mStateFlag = flag; }
    using TGameSpace::DrawLayer;

    // Handed out by GetKind. The music tests set it to choose the rule for a room, a pocket or
    // another scene.
    int mKind = 0;
    bool mRealSounds = false;  // also play through the sound manager
    std::vector<std::string> mSounds;
};

// Every call, as "Operation:argument" texts in order.
class TRecordingOwner : public TSceneOwnerListener {
public:
    // Joins the mObject of each reference: one reference to "a" gives "a", and an empty group
    // gives an empty text. Other parts of a reference do not show in the record.
    static std::string Refs(const RefGroup_t& group)
    {
        std::string text;
        for (const ObjectRef_t& ref : group) text += (text.empty() ? "" : ",") + ref.mObject;
        return text;
    }
    // Does the same for plain names: n1 and n2 give "n1,n2".
    static std::string Names(const std::vector<std::string>& names)
    {
        std::string text;
        for (const std::string& name : names) text += (text.empty() ? "" : ",") + name;
        return text;
    }
    void OnUnlockObjects(const RefGroup_t& group) override { mCalls.push_back("Unlock:" + Refs(group)); }
    void OnLockObjects(const RefGroup_t& group) override { mCalls.push_back("Lock:" + Refs(group)); }
    void OnActivateObjects(const RefGroup_t& group) override { mCalls.push_back("Activate:" + Refs(group)); }
    void OnDeactivateObjects(const RefGroup_t& group) override { mCalls.push_back("Deactivate:" + Refs(group)); }
    void OnShowObjects(const RefGroup_t& group) override { mCalls.push_back("Show:" + Refs(group)); }
    void OnHideObjects(const RefGroup_t& group) override { mCalls.push_back("Hide:" + Refs(group)); }
    // Just the group is recorded; the object the effect runs on is left out, so a test cannot
    // check it through mCalls.
    void OnRunEffect(const RefGroup_t& group, TObject* object) override
    {
        mCalls.push_back("RunEffect:" + Refs(group));
    }
    void OnAddTasks(const TaskGroup_t& group) override { mCalls.push_back("AddTasks:" + Names(group)); }
    void OnAddObjects(const ObjectList_t& names) override { mCalls.push_back("AddObjects:" + Names(names)); }
    void OnRemoveObjects(const ObjectList_t& names) override { mCalls.push_back("RemoveObjects:" + Names(names)); }
    void OnChangeObjects(const ObjectList_t& names) override { mCalls.push_back("ChangeObjects:" + Names(names)); }
    void OnMiniGameClosed(TGameSpace* scene) override { mCalls.push_back("MiniGameClosed"); }
    void OnFirstShow(TGameSpace* scene) override { mCalls.push_back("FirstShow"); }
    void OnShow(TGameSpace* scene) override { mCalls.push_back("OnShow"); }
    bool OnHide(TGameSpace* scene) override
    {
        mCalls.push_back("OnHide");
        // TGameSpace::Hide returns this value to its caller, so a test can set mHideAnswer to
        // choose what Hide gives.
        return mHideAnswer;
    }
    bool OnToolEntriesUsed(const std::vector<ToolEntry_t*>& entries, TObject* object, float step) override
    {
        mCalls.push_back("ToolEntriesUsed");
        // True on purpose: the scene answers false for itself, and the difference shows that this
        // value is not passed on.
        return true;
    }

    std::vector<std::string> mCalls;
    bool mHideAnswer = true;
};

// One receiver at a time: a second would take the global pointer over, and whichever is destroyed
// first sets it to null.
class TRecordingEventReceiver : public TSceneEventReceiver {
public:
    TRecordingEventReceiver() { gSceneEventReceiver = this; }
    ~TRecordingEventReceiver() override { gSceneEventReceiver = nullptr; }
    // Records the name passed as an argument, not a field of the event.
    void OnSceneEvent(const SceneEvent_t& event, const std::string& name) override { mNames.push_back(name); }

    std::vector<std::string> mNames;
};
