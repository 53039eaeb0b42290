/*
 * Ties a list item to room objects by name and recounts the hidden ones on each step. Load
 * supplies the names, Bind turns them into borrowed pointers, and Update reads those, so the calls
 * belong in that order.
 */
#include "scene/ListItem.h"

#include <tinyxml.h>

#include <algorithm>

#include "app/XmlHelpers.h"

ListItemMaker gListItemFactory;

ListItem::~ListItem() = default;

void ListItem::Bind(const std::vector<TObject*>& objects)
{
    mObjects.clear();
    for (const std::string& name : mObjectNames) {
        auto it = std::find_if(objects.begin(), objects.end(), [&name](TObject* o) { return o && o->mName == name; });
        if (it != objects.end()) mObjects.push_back(*it);
    }
    // Only matched names count, so a name without an object lowers the need.
    mNeededCount = static_cast<int32_t>(mObjects.size());
}

bool ListItem::Update(float dt)
{
    // Counted afresh, so an object shown again lowers the count.
    int32_t found = 0;
    for (TObject* object : mObjects) found += object->IsVisible() ? 0 : 1;
    mFoundCount = found;
    return mNeededCount > 0 && mFoundCount >= mNeededCount;
}

void ListItem::Load(const TiXmlElement* element, const std::string& folder)
{
    GetXmlStringList(element, "objects", ',', mObjectNames);
    mToolEntry.mName = GetXmlString(element, "tool");
    mReserve = GetXmlBool(element, "reserve", false);
    mXo = GetXmlBool(element, "xo", true);
}

bool ListItem::HasObject(const TObject* object) const
{
    return std::find(mObjects.begin(), mObjects.end(), object) != mObjects.end();
}
