/*
 * Builds a find list from XML and tracks how far it is solved. Load drops the old items, reads the
 * keys first because LoadItems needs the type and the shown count, and then makes the items
 * through gListItemFactory. Bind ties them to the room's objects, after which Update steps them
 * and announces found tools. mShownItems owns the items while mAllItems holds plain pointers to
 * the same ones, so the two must change together.
 */
#include "scene/ItemsList.h"

#include <tinyxml.h>

#include <algorithm>
#include <limits>

#include "app/XmlHelpers.h"
#include "scene/ListItem.h"
#include "scene/SceneEvent.h"
#include "scene/TItemsListListener.h"
#include "scene/UnknownNames.h"

namespace {
// rows x cols, or the count when both are 0; a negative or overflowing value from the file
// becomes something a loop can run to.
int32_t ShownCountOf(int32_t rows, int32_t cols, int32_t count)
{
    // The product is taken in 64 bits so that it cannot overflow. 3 x 4 gives 12, 0 x 0 takes
    // count, 0 x 4 gives 0, and -1 x 4 is raised to 0.
    const int64_t wanted = rows == 0 && cols == 0 ? count : static_cast<int64_t>(rows) * cols;
    return static_cast<int32_t>(std::clamp<int64_t>(wanted, 0, std::numeric_limits<int32_t>::max()));
}
}  // namespace

ItemsList::ItemsList() = default;

ItemsList::~ItemsList()
{
    // This walks the raw pointers in mAllItems, so it must run before mShownItems deletes the
    // items. Inside the destructor the call reaches this class's own version, not an override.
    FreeImages();
    mShownItems.clear();
}

void ItemsList::Clear()
{
    mShownItems.clear();
    // The list of all items holds only the shown ones, which are gone now.
    mAllItems.clear();
}

void ItemsList::Load(const TiXmlElement* element)
{
    // Clearing comes before the null check, so a null element leaves a list without items.
    Clear();
    if (!element) return;
    ReadKeys(element);
    LoadItems(element, GetXmlString(element, "folder"));
}

void ItemsList::ReadKeys(const TiXmlElement* element)
{
    mTool = GetXmlString(element, "tool");
    mSubTool = GetXmlString(element, "subtool");
    mType = GetXmlString(element, "type");
    mCloseAfterComplete = GetXmlBool(element, "closeaftercomplete", true);
    mRunEffect = GetXmlBool(element, "runeffect", true);
    mUnlock = ParseRefGroups(GetXmlString(element, "unlock"));
    mActivate = ParseRefGroups(GetXmlString(element, "activate"));
    mDeactivate = ParseRefGroups(GetXmlString(element, "deactivate"));
    mVisible = ParseRefGroups(GetXmlString(element, "visible"));
    mHide = ParseRefGroups(GetXmlString(element, "hide"));
    mLock = ParseRefGroups(GetXmlString(element, "lock"));
    mDirections = ParseTaskGroups(GetXmlString(element, "directions"));
    mTasks = ParseTaskGroups(GetXmlString(element, "tasks"));
    mTasksRemoved = ParseTaskGroups(GetXmlString(element, "tasksr"));
    mFlags = ParseFlagGroups(GetXmlString(element, "flags"));
    mStates = ParseStateGroups(GetXmlString(element, "states"));
    mConnectedItems.clear();
    GetXmlStringList(element, "connecteditems", ',', mConnectedItems);
    const int32_t count = GetXmlInt(element, "count", kDefaultCount);
    mRows = GetXmlInt(element, "rows", kDefaultRows);
    mCols = GetXmlInt(element, "cols", kDefaultCols);
    mSpaceRows = GetXmlInt(element, "spacerows", 0);
    mSpaceCols = GetXmlInt(element, "spacecols", 0);
    mOffsetX = GetXmlInt(element, "offx", kDefaultOffset);
    mOffsetY = GetXmlInt(element, "offy", kDefaultOffset);
    mShownCount = ShownCountOf(mRows, mCols, count);
}

void ItemsList::LoadItems(const TiXmlElement* element, const std::string& folder)
{
    // Owns the reserve items until the free places are known; those still here at the end of the
    // function are deleted.
    std::vector<std::unique_ptr<ListItem>> reserve;
    for (const TiXmlElement* child = element->FirstChildElement("item"); child;
         child = child->NextSiblingElement("item")) {
        std::unique_ptr<ListItem> item = gListItemFactory ? gListItemFactory(mType) : nullptr;
        if (!item) {
            NoteUnknownName("list item", mType);
            continue;
        }
        item->Load(child, folder);
        // The raw pointer has to be taken before the move below empties the unique_ptr.
        mAllItems.push_back(item.get());
        (item->IsReserve() ? reserve : mShownItems).push_back(std::move(item));
    }
    // The reserve fills the free places from its end.
    while (mShownItems.size() < static_cast<size_t>(mShownCount) && !reserve.empty()) {
        // With 12 places, 10 ordinary items and reserves A, B and C, this takes C, then B, and
        // leaves A. Ordinary items beyond the count stay shown.
        mShownItems.push_back(std::move(reserve.back()));
        reserve.pop_back();
    }
    // Unused reserve items are about to be deleted, so their pointers must go or LoadImages would
    // follow dangling ones.
    for (const auto& item : reserve)
        mAllItems.erase(std::remove(mAllItems.begin(), mAllItems.end(), item.get()), mAllItems.end());
}

void ItemsList::Bind(const std::vector<TObject*>& objects)
{
    for (const auto& item : mShownItems) item->Bind(objects);
}

void ItemsList::Update(float dt)
{
    // By index: the listener may act on the room, never on this list's items.
    for (size_t i = 0; i < mShownItems.size(); ++i) {
        ListItem* item = mShownItems[i].get();
        // The item is stepped first in this condition, so its found count stays fresh even when it
        // was reported before or has no tool.
        if (!item->Update(dt) || item->IsReported() || item->GetToolEntry().mName.empty()) continue;
        // Set before the announcements, so a listener that asks IsComplete does not have the same
        // item announced again.
        item->SetReported(true);
        ToolEntry_t* entry = &item->GetToolEntry();
        gUsedToolEntries.push_back(entry);
        PostSceneEvent(SceneEvent_t("findtool", 500), false);
        if (mListener) mListener->OnListNotify(entry);
    }
}

bool ItemsList::IsComplete()
{
    // A step of zero seconds refreshes the counts first. It can also announce a tool, so this
    // question may have side effects.
    Update(0.0f);
    for (const auto& item : mShownItems)
        if (item->GetFoundCount() != item->GetNeededCount()) return false;
    return true;
}

bool ItemsList::HasObject(const TObject* object) const
{
    return FindItemWithObject(object) != nullptr;
}

ListItem* ItemsList::FindItemWithObject(const TObject* object) const
{
    if (!object) return nullptr;
    for (const auto& item : mShownItems)
        if (item->HasObject(object)) return item.get();
    return nullptr;
}

void ItemsList::LoadImages()
{
    for (ListItem* item : mAllItems) item->LoadImages();
}

void ItemsList::FreeImages()
{
    for (ListItem* item : mAllItems) item->FreeImages();
}
