// What the room tests share: a host that writes down what a room tells it, a receiver of the scene
// events posted at once, a pocket that answers what a pocket says of itself, and a drawing fixture
// with the fixture rooms and their pictures in the test's assets folder.
#pragma once
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "GfxTest.h"
#include "TestCaseName.h"
#include "scene/SceneEvent.h"
#include "scene/TObject.h"
#include "scene/TRoom.h"
#include "scene/TSceneOwnerListener.h"

inline std::string JoinRefs(const RefGroup_t& group)
{
    std::string text;
    for (const ObjectRef_t& ref : group) text += (text.empty() ? "" : ",") + ref.mObject;
    return text;
}

inline std::string JoinNames(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ",") + name;
    return text;
}

class TRecordingOwner : public TSceneOwnerListener {
public:
    void OnRoomLink(const std::string& room, TGameSpace* scene, bool follow) override { Note("room " + room); }
    void OnRoomXoLink(const std::string& room, TGameSpace* scene) override { Note("roomxo " + room); }
    void OnToolApplied(TGameSpace* scene, TObject* object, TTool* tool) override { Note("tool " + object->mName); }
    bool CheckToolUse(int maxClicks, int holdToolAfterUse, bool& keepTool) override
    {
        Note("check " + std::to_string(maxClicks) + " " + std::to_string(holdToolAfterUse));
        return mCheckAnswer;
    }
    void OnToolFollowUp(int value) override { Note("followup " + std::to_string(value)); }
    void OnUnlockObjects(const RefGroup_t& group) override { Note("unlock " + JoinRefs(group)); }
    void OnLockObjects(const RefGroup_t& group) override { Note("lock " + JoinRefs(group)); }
    bool OnToolEntriesUsed(const std::vector<ToolEntry_t*>& entries, TObject* object, float step) override
    {
        Note("entries " + object->mName);
        return mEntriesAnswer;
    }
    void OnSceneClosed(TGameSpace* scene) override { Note("closed " + scene->GetSceneName()); }
    void OnSceneUpdate(TGameSpace* scene) override { ++mUpdates; }
    void OnAddTasks(const TaskGroup_t& group) override { Note("addtasks " + JoinNames(group)); }
    void OnRemoveTasks(const TaskGroup_t& group) override { Note("removetasks " + JoinNames(group)); }
    void OnObjectNotify(TObject* object) override { Note("notify " + object->mName); }
    void OnObjectEnter(TObject* object, const SceneMouseEvent_t& event) override { Note("enter " + object->mName); }
    void OnObjectMouseDown(TObject* object, const SceneMouseEvent_t& event) override { Note("down " + object->mName); }

    void Note(const std::string& call) { mCalls.push_back(call); }

    std::vector<std::string> mCalls;
    bool mCheckAnswer = false;
    bool mEntriesAnswer = false;
    int mUpdates = 0;
};

// Installed while it lives; the queue and the filter start empty and are emptied again after.
class TRecordingReceiver : public TSceneEventReceiver {
public:
    TRecordingReceiver()
    {
        ClearSceneEvents();
        gSceneEventReceiver = this;
    }
    ~TRecordingReceiver() override
    {
        gSceneEventReceiver = nullptr;
        ClearSceneEvents();
    }
    void OnSceneEvent(const SceneEvent_t& event, const std::string& name) override
    {
        mEvents.push_back(name + (event.mParams[0].empty() ? "" : " " + event.mParams[0]));
    }
    // The queued events as "name delay", in posting order.
    static std::vector<std::string> Queued()
    {
        std::vector<std::string> queued;
        for (const SceneEvent_t& event : gSceneEventQueue)
            queued.push_back(event.mName + " " + std::to_string(event.mDelayMs) + (event.mReserved ? " reserved" : ""));
        return queued;
    }

    std::vector<std::string> mEvents;
};

// A pocket as far as its room sees one; its shows and hides go into a journal shared by a test.
class TTestPocket : public TRoom {
public:
    TTestPocket(const std::string& name, std::vector<std::string>* journal) : mJournal(journal) { SetName(name); }

    int GetKind() const override { return kKindPocket; }
    bool WantsShadow() const override { return mWantsShadow; }
    bool HasHideAnimation() const override { return mAnimated; }
    void SetOpenPoint(float x, float y) override
    {
        mOpenX = x;
        mOpenY = y;
    }
    void Show() override
    {
        TRoom::Show();
        if (mJournal) mJournal->push_back("show " + GetSceneName());
    }
    bool Hide() override
    {
        const bool answer = TRoom::Hide();
        if (mJournal) mJournal->push_back("hide " + GetSceneName());
        return answer;
    }
    // Objects made here, as a pocket's loader would make them.
    TObject* AddObject(const std::string& xml)
    {
        TiXmlDocument document;
        document.Parse(("<Objects>" + xml + "</Objects>").c_str());
        LoadObjects(document.RootElement(), nullptr);
        SetObjectsListener(this);
        return mObjects.empty() ? nullptr : mObjects.back();
    }

    std::vector<std::string>* mJournal = nullptr;
    bool mWantsShadow = false;
    bool mAnimated = false;
    float mOpenX = -1.0f;
    float mOpenY = -1.0f;
};

// The drawing fixture of the room tests: red and blue 20 x 20 squares under rooms/meadow/, and the
// fixture rooms under rooms/.
class RoomTest : public GfxTest {
protected:
    void SetUp() override
    {
        GfxTest::SetUp();
        SaveSolidPng("rooms/meadow/red.png", 20, 20, 0xFFFF0000);
        SaveSolidPng("rooms/meadow/blue.png", 20, 20, 0xFF0000FF);
        for (const char* name : {"meadow.xml", "birds.xml", "bees.xml"})
            WriteAssetFile(std::string("rooms/") + name,
                           ReadWholeFile(std::string(VORLIN_SOURCE_DIR) + "/tests/scene/fixtures/rooms/" + name));
    }
    void TearDown() override
    {
        gUsedToolEntries.clear();
        GfxTest::TearDown();
    }
    // A room file of the given objects and extra Common keys, written and loaded.
    std::unique_ptr<TRoom> LoadRoom(const std::string& objects, const std::string& common = "",
                                    const std::string& rest = "")
    {
        WriteAssetFile("rooms/test.xml", "<room><Common name='hall' folder='rooms/meadow/' " + common + "/><Objects>" +
                                             objects + "</Objects>" + rest + "</room>");
        auto room = std::make_unique<TRoom>();
        EXPECT_TRUE(room->Load("rooms/test.xml"));
        room->FinishLoad(0);
        return room;
    }
};
