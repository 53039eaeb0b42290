// "tilesets/tilesets.xml": the registry of tile sets. Every set names the same fuzzed file as its own
// tile list when it names any, so both levels of the format are explored; textures load as the board
// would load them.
#include "FuzzSupport.h"
#include "puzzle/TTilesetRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(true);
    FuzzWrite("tilesets/tilesets.xml", data, size);
    FuzzWrite("tilesets/fuzz.xml", data, size);
    TTilesetRegistry* registry = TTilesetRegistry::Instance();
    registry->Load("tilesets/tilesets.xml");
    for (int32_t index = -1; index < 3; ++index) {
        registry->LoadTextures(index);
        registry->UnloadTextures();
    }
    TTilesetRegistry::Destroy();
    FuzzEndInput();
    return 0;
}
