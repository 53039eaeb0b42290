// "cursors.xml": the cursor set with its drawn images, then selected and drawn as the pointer moves.
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(true);
    FuzzWrite("cursors.xml", data, size);
    FuzzPlayCursors({"hand", "drag", "default", "nosuch"});
    FuzzEndInput();
    return 0;
}
