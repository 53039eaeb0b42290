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
    // The same loads spread over frames: StartLoading, then LoadNext once a frame until it answers
    // false, so that the first screen does not wait for pictures it does not show.
    void StartLoading();
    bool LoadNext();  // true while names are left
    bool IsLoading() const { return mNext < mNames.size(); }
    static void Delete();  // frees the global list's images and names and deletes it

    ResourceListListener* mListener = nullptr;
    std::vector<std::string> mNames;
    std::vector<StaticImage> mImages;
    size_t mNext = 0;  // the next name to load
};

ResourceList_t* GetResourceList();  // the global list; null before LoadResourceList
// Replaces the global list with the names of the file's "item" elements.
void LoadResourceList(const std::string& path);
void FreeResourceList();  // destroys the global list's images and forgets its names
