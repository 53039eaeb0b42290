// How a find list reports to its room: a found item's tool entry, and the entry through which the
// host runs a completed list's reactions on the room.
#pragma once

class ItemsList;
struct ToolEntry_t;

class TItemsListListener {
public:
    virtual ~TItemsListListener() = default;
    virtual void OnListNotify(ToolEntry_t* entry) {}
    virtual void OnItemFound(ItemsList* list) {}
};
