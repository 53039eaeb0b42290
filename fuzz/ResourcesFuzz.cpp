// "resources.xml": the textures loaded at start, read and then loaded.
#include "FuzzSupport.h"
#include "gfx/ResourceList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(true);
    FuzzWrite("resources.xml", data, size);
    LoadResourceList("resources.xml");
    if (ResourceList_t* list = GetResourceList()) {
        list->LoadAll();
        list->Delete();
    }
    FuzzEndInput();
    return 0;
}
