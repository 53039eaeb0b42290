// A level picture: PNG bytes loaded by the paint model as a level's picture (and as the map's
// thumbnail of it), then painted, filled, saved and drawn as the board would.
#include "FuzzSupport.h"
#include "gfx/StaticImage.h"
#include "puzzle/TPaintByNumber.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(true);
    FuzzWrite("textures/fuzz/level.png", data, size);
    {
        TPaintByNumber model;
        model.mViewRect = {0, 0, 400, 300};
        if (model.Load(16, "textures/fuzz/level", "1")) {
            model.UpdateCompletedColors();
            model.SelectColor(0);
            model.FloodFill(model.GetCell(0, 0));
            model.SaveProgress(model.GetProgressFile());
            model.IsComplete();
            model.Draw(1.0f);
        }
        TPaintByNumber thumbnail;
        if (thumbnail.Load(1, "textures/fuzz/level", "1")) {
            StaticImage shot;
            thumbnail.CreateScreenShoot(&shot, 64, 48);
        }
    }
    FuzzEndInput();
    return 0;
}
