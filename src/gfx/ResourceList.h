// The preload list of "resources.xml": one image per listed texture kept alive for the whole run,
// so that those textures stay in the cache.
#pragma once
#include <string>
#include <vector>

#include "gfx/StaticImage.h"

class ResourceListListener {
public:
    virtual ~ResourceListListener() = default;
    virtual void OnResourceLoaded(int index, int count) {}
};

struct ResourceList_t {
    void LoadAll();
    static void Delete();  // frees the global list's images and names and deletes it

    ResourceListListener* mListener = nullptr;
    std::vector<std::string> mNames;
    std::vector<StaticImage> mImages;
};

ResourceList_t* GetResourceList();  // the global list; null before LoadResourceList
// Replaces the global list with the names of the file's "item" elements.
void LoadResourceList(const std::string& path);
void FreeResourceList();  // destroys the global list's images and forgets its names
