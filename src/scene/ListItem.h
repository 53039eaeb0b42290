// One entry of a find list: the scene objects to find and the tool it hands out once found. The
// host's item factory makes the items of a list from its "type"; this plain item finds its objects
// by name and counts one of them found each time one is hidden (which the find executers do).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scene/TObject.h"

class TiXmlElement;

class ListItem {
public:
    ListItem() = default;
    ListItem(const ListItem&) = delete;
    ListItem& operator=(const ListItem&) = delete;
    virtual ~ListItem();

    // Looks up the item's objects among the room's.
    virtual void Bind(const std::vector<TObject*>& objects);
    // Answers whether the item counts as found.
    virtual bool Update(float dt);
    // "objects" (names), "tool", "reserve", "xo".
    virtual void Load(const TiXmlElement* element, const std::string& folder);
    virtual void LoadImages() {}
    virtual void FreeImages() {}

    bool HasObject(const TObject* object) const;
    const std::vector<TObject*>& GetObjects() const { return mObjects; }
    int32_t GetFoundCount() const { return mFoundCount; }
    int32_t GetNeededCount() const { return mNeededCount; }
    ToolEntry_t& GetToolEntry() { return mToolEntry; }
    bool IsReported() const { return mReported; }
    void SetReported(bool reported) { mReported = reported; }
    bool IsReserve() const { return mReserve; }
    bool IsXo() const { return mXo; }
    const std::vector<std::string>& GetObjectNames() const { return mObjectNames; }

protected:
    std::vector<std::string> mObjectNames;
    std::vector<TObject*> mObjects;  // the room's, borrowed
    int32_t mFoundCount = 0;
    int32_t mNeededCount = 0;
    ToolEntry_t mToolEntry;
    bool mReported = false;
    bool mReserve = false;
    bool mXo = true;
};

using ListItemMaker = std::function<std::unique_ptr<ListItem>(const std::string& type)>;

// The host's item factory; none in this game, so a room file's list items are not made.
extern ListItemMaker gListItemFactory;
