/*
 * Linear scans by exact name over the collections; the free functions answer for the installed
 * registry, so callers need not check for one first.
 */
#include "scene/TCollectionsRegistry.h"

TCollectionsRegistry* gCollectionsRegistry = nullptr;

CollectionItem_t* TCollectionsRegistry::FindItem(const std::string& name)
{
    // The loops take references so that the address returned is the stored record, not a loop
    // copy's.
    for (Collection_t& collection : mCollections)
        for (CollectionItem_t& item : collection.mItems)
            if (item.mName == name) return &item;
    return nullptr;
}

Collection_t* TCollectionsRegistry::FindCollection(const std::string& name)
{
    for (Collection_t& collection : mCollections)
        if (collection.mName == name) return &collection;
    return nullptr;
}

CollectionItem_t* FindCollectionItem(const std::string& name)
{
    return gCollectionsRegistry ? gCollectionsRegistry->FindItem(name) : nullptr;
}

Collection_t* FindCollectionRecord(const std::string& name)
{
    return gCollectionsRegistry ? gCollectionsRegistry->FindCollection(name) : nullptr;
}
