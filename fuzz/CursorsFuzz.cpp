// "cursors.xml": the cursor set with its drawn images, then selected and drawn as the pointer moves.
#include "FuzzSupport.h"
#include "gfx/TGameCursors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(true);
    FuzzWrite("cursors.xml", data, size);
    LoadGameCursors("cursors.xml");
    TGameCursors* cursors = TGameCursors::Instance();
    cursors->SetMousePosition(683, 384);
    for (bool drawn : {true, false}) {
        cursors->SetDrawnMode(drawn);
        for (const char* name : {"hand", "drag", "default", "nosuch"}) {
            cursors->Select(name);
            cursors->Update(0.1f);
            cursors->Draw();
        }
    }
    TGameCursors::Destroy();
    FuzzEndInput();
    return 0;
}
