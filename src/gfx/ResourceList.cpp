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
    mImages.clear();
    mImages.resize(mNames.size());
    const int count = static_cast<int>(mNames.size());
    for (int i = 0; i < count; ++i) {
        mImages[static_cast<size_t>(i)].SetTexture(mNames[static_cast<size_t>(i)]);
        if (mListener) mListener->OnResourceLoaded(i, count);
    }
}

void ResourceList_t::Delete()
{
    FreeResourceList();
    sResourceList.reset();
}

void LoadResourceList(const std::string& path)
{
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
}
