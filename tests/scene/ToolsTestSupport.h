// What the find-list, tool and executer tests share: a host that also hears finds, misses and
// found list items, and a room fixture whose find lists are made of plain list items.
#pragma once
#include <string>
#include <vector>

#include "RoomTestSupport.h"
#include "SceneTestSupport.h"
#include "scene/ListItem.h"
#include "scene/TToolEffect.h"
#include "scene/ToolList.h"
#include "scene/UnknownNames.h"

class TFindingOwner : public TRecordingOwner {
public:
    void OnXoFound(TObject* object, TGameSpace* room) override { Note("found " + object->mName); }
    void OnXoMiss(TObject* object, TGameSpace* room) override { Note("miss " + object->mName); }
    void OnInteraction(TObject* object, TGameSpace* room) override { Note("interaction " + object->mName); }
    void OnListNotify(ToolEntry_t* entry) override { Note("list " + entry->mName); }
    void OnShowObjects(const RefGroup_t& group) override { Note("show " + JoinRefs(group)); }
    void OnHideObjects(const RefGroup_t& group) override { Note("hide " + JoinRefs(group)); }
};

// Rooms loaded here make "find" items as plain list items; the tool registry, the effect table and
// the log of unknown names start and end empty.
class ToolsRoomTest : public RoomTest {
protected:
    void SetUp() override
    {
        RoomTest::SetUp();
        gListItemFactory = [](const std::string& type) {
            return type == "find" ? std::make_unique<ListItem>() : nullptr;
        };
        ClearToolRegistry();
        gToolEffects.clear();
        ForgetUnknownNames();
    }
    void TearDown() override
    {
        mRoom.reset();
        gListItemFactory = nullptr;
        ClearToolRegistry();
        gToolEffects.clear();
        ForgetUnknownNames();
        RoomTest::TearDown();
    }
    // A room of 20 x 20 squares with the given objects and extra sections, heard by the owner.
    TRoom* MakeRoom(const std::string& objects, const std::string& rest = "", const std::string& common = "")
    {
        mRoom = LoadRoom(objects, common, rest);
        mRoom->SetOwnerListener(&mOwner);
        return mRoom.get();
    }
    TObject* Object(const std::string& name) const { return mRoom->FindObject(name); }

    TRecordingReceiver mEvents;
    TFindingOwner mOwner;
    std::unique_ptr<TRoom> mRoom;
};
