// What the scene-object tests share: a scene that records the sounds it is asked to play, a listener
// that records every report, an object that records its click steps and reaction rows, and trees of
// such objects built from XML text the way the scene loader builds them.
#pragma once
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

#include "scene/TGameSpace.h"
#include "scene/TObject.h"
#include "scene/TObjectListener.h"

class TRecordingScene : public TGameSpace {
public:
    void PlaySound(const std::string& id) override { mSounds.push_back(id); }
    bool IsRoom() const override { return mIsRoom; }

    std::vector<std::string> mSounds;
    bool mIsRoom = true;
};

class TRecordingListener : public TObjectListener {
public:
    bool OnToolEntriesUsed(const std::vector<ToolEntry_t*>& entries, TObject* object, float delay) override
    {
        for (ToolEntry_t* entry : entries) mUsedEntries.push_back(entry->mName);
        return false;
    }
    bool OnToolApplied(TObject* object, TTool* tool, int count) override
    {
        mToolApplied.push_back(object);
        return false;
    }
    bool OnClicked(TObject* object) override
    {
        mClicked.push_back(object);
        return false;
    }
    void OnObjectEnter(TObject* object, const SceneMouseEvent_t& event) override { mEntered.push_back(object); }
    void OnObjectLeave(TObject* object, const SceneMouseEvent_t& event) override { mLeft.push_back(object); }
    void OnObjectOver(TObject* object, const SceneMouseEvent_t& event) override { mOver.push_back(object); }
    void OnObjectMouseDown(TObject* object, const SceneMouseEvent_t& event) override { mDowns.push_back(object); }
    void OnObjectMouseUp(TObject* object, const SceneMouseEvent_t& event) override { mUps.push_back(object); }

    std::vector<std::string> mUsedEntries;
    std::vector<TObject*> mToolApplied, mClicked, mEntered, mLeft, mOver, mDowns, mUps;
};

class TRecordingObject : public TObject {
public:
    void OnClickStep(int32_t n, int32_t x, int32_t y) override { mSteps.push_back(n); }
    void ApplyClickReactions(int32_t x, int32_t y) override { mClickRows.push_back(GetClickCount()); }
    void ApplyToolReactions(int32_t x, int32_t y) override { mToolRows.push_back(GetToolClickCount()); }

    std::vector<int32_t> mSteps;
    std::vector<int32_t> mClickRows;
    std::vector<int32_t> mToolRows;
};

// Loads one element and its "object" children into recording objects owned by the scene.
inline std::unique_ptr<TRecordingObject> LoadObjectElement(const TiXmlElement* element, TGameSpace* scene,
                                                           const std::string& folder = "")
{
    auto object = std::make_unique<TRecordingObject>();
    object->SetOwnerScene(scene);
    object->Load(element, folder);
    for (const TiXmlElement* child = element->FirstChildElement("object"); child;
         child = child->NextSiblingElement("object"))
        object->AddChild(LoadObjectElement(child, scene, folder).release());
    object->OnLoaded();
    return object;
}

// The first element of the text; null when it does not parse.
inline std::unique_ptr<TRecordingObject> LoadObjectXml(const std::string& xml, TGameSpace* scene = nullptr,
                                                       const std::string& folder = "")
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    const TiXmlElement* root = document.RootElement();
    if (!root) return nullptr;
    return LoadObjectElement(root, scene, folder);
}

inline SceneMouseEvent_t PointerAt(int32_t x, int32_t y, TTool* tool = nullptr)
{
    SceneMouseEvent_t event;
    event.mX = x;
    event.mY = y;
    event.mButtons = 1;
    event.mTool = tool;
    return event;
}
