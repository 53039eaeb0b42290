/*
 * Owns the one global list. LoadResourceList fills mNames, then LoadAll, or StartLoading with
 * repeated LoadNext calls, makes the image of the same index for each name, with mNext as the
 * cursor.
 */
#include "gfx/ResourceList.h"

#include <memory>

#include "app/XmlHelpers.h"

namespace {
std::unique_ptr<ResourceList_t> sResourceList;
}

ResourceList_t* GetResourceList()
{
    return sResourceList.get();
}

void ResourceList_t::LoadAll()
{
    StartLoading();
    while (LoadNext()) {}
}

void ResourceList_t::StartLoading()
{
    mImages.clear();
    mImages.resize(mNames.size());
    mNext = 0;
}

bool ResourceList_t::LoadNext()
{
    // The sizes differ while StartLoading has not run for these names; indexing mImages would then
    // overrun it.
    if (mNext >= mNames.size() || mImages.size() != mNames.size()) return false;
    const size_t i = mNext++;
    mImages[i].SetTexture(mNames[i]);
    if (mListener) mListener->OnResourceLoaded(static_cast<int>(i), static_cast<int>(mNames.size()));
    // False comes with the last load itself: three names answer true, true, false.
    return mNext < mNames.size();
}

void ResourceList_t::Delete()
{
    FreeResourceList();
    sResourceList.reset();
}

void LoadResourceList(const std::string& path)
{
    // Replaced before the file is read, so a failed read leaves an empty list, not the old one.
    sResourceList = std::make_unique<ResourceList_t>();
    TiXmlElement* root = LoadXmlFile(path);
    if (!root) return;
    std::vector<const TiXmlElement*> items;
    GetXmlChildren(static_cast<const TiXmlElement*>(root), "item", items);
    for (const TiXmlElement* item : items) sResourceList->mNames.push_back(GetXmlString(item, "name"));
    FreeXmlFile();
}

void FreeResourceList()
{
    if (!sResourceList) return;
    sResourceList->mImages.clear();
    sResourceList->mNames.clear();
    sResourceList->mNext = 0;
}
