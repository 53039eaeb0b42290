// The host's collections: named lists of named items that the player collects in the scenes for
// points. Collection items and notes read and mark them; the game installs none, so a scene that
// asks finds no record.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct CollectionItem_t {
    std::string mName;
    std::string mPicture;  // texture name
    int32_t mPoints = 0;
    bool mCollected = false;
};

struct Collection_t {
    std::string mName;
    std::vector<CollectionItem_t> mItems;
    std::string mPicture;  // texture name
};

class TCollectionsRegistry {
public:
    virtual ~TCollectionsRegistry() = default;
    // The first item of that exact name, collections in order; null when none.
    virtual CollectionItem_t* FindItem(const std::string& name);
    virtual Collection_t* FindCollection(const std::string& name);

    // Records stay where they are while the list is not changed: objects borrow them.
    std::vector<Collection_t> mCollections;
};

// Null unless a host installs one; not owned.
extern TCollectionsRegistry* gCollectionsRegistry;

// The record of the name in the installed registry; null without a registry or record.
CollectionItem_t* FindCollectionItem(const std::string& name);
Collection_t* FindCollectionRecord(const std::string& name);
