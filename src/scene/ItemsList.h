// A room's find list: items to find, each tied to scene objects and to a tool entry, shown a few at
// a time with the rest held in reserve, and the reactions a completed list runs on the room.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scene/ObjectReactions.h"

class ListItem;
class TItemsListListener;
class TObject;
class TiXmlElement;

class ItemsList {
public:
    static constexpr int32_t kDefaultCount = 12;
    static constexpr int32_t kDefaultRows = 3;
    static constexpr int32_t kDefaultCols = 4;
    static constexpr int32_t kDefaultOffset = -100;

    ItemsList();
    ItemsList(const ItemsList&) = delete;
    ItemsList& operator=(const ItemsList&) = delete;
    virtual ~ItemsList();

    virtual void LoadImages();
    virtual void FreeImages();

    void Load(const TiXmlElement* element);
    // Steps the shown items; a found item with a tool is reported once.
    void Update(float dt);
    // True when every shown item has found what it needs (a list without items is complete).
    bool IsComplete();
    void Clear();
    bool HasObject(const TObject* object) const;
    ListItem* FindItemWithObject(const TObject* object) const;
    // Every shown item looks up its objects among the room's.
    void Bind(const std::vector<TObject*>& objects);

    void SetListener(TItemsListListener* listener) { mListener = listener; }
    TItemsListListener* GetListener() const { return mListener; }
    const std::vector<std::unique_ptr<ListItem>>& GetShownItems() const { return mShownItems; }
    const std::vector<ListItem*>& GetAllItems() const { return mAllItems; }
    const std::string& GetTool() const { return mTool; }
    const std::string& GetSubTool() const { return mSubTool; }
    const std::string& GetType() const { return mType; }
    int32_t GetRows() const { return mRows; }

    // The reactions a completed list runs on its room (TBaseRoom::OnItemFound).
    RefGroups_t mUnlock, mLock, mActivate, mDeactivate, mVisible, mHide;
    FlagGroups_t mFlags;
    StateGroups_t mStates;
    TaskGroups_t mTasks, mTasksRemoved, mDirections;

private:
    void ReadKeys(const TiXmlElement* element);
    void LoadItems(const TiXmlElement* element, const std::string& folder);

    std::vector<std::unique_ptr<ListItem>> mShownItems;
    std::vector<ListItem*> mAllItems;  // every item still alive: the shown ones
    TItemsListListener* mListener = nullptr;
    std::string mTool;
    std::string mSubTool;
    std::string mType;
    bool mCloseAfterComplete = false;
    int32_t mRows = 0;
    int32_t mCols = 0;
    int32_t mSpaceRows = 0;
    int32_t mSpaceCols = 0;
    int32_t mOffsetX = kDefaultOffset;
    int32_t mOffsetY = kDefaultOffset;
    bool mRunEffect = true;
    std::vector<std::string> mConnectedItems;
    int32_t mShownCount = 0;  // rows x cols, or "count" when both are 0; never negative
};
