// A picture's progress file (int32 mistakes, one byte per cell) restored onto a loaded 4 x 3 picture,
// which is then painted, filled and drawn as the board would.
#include <cstdlib>

#include "FuzzSupport.h"
#include "app/File.h"
#include "puzzle/TPaintByNumber.h"

namespace {
const uint8_t kCells[] = {0, 1, 1, 2, 0, 1, 2, 2, 3, 3, 0, 1};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(true);
    static const bool pictureMade = FuzzWritePicture("textures/fuzz/house", 4, 3, kCells, 4);
    if (!pictureMade) abort();
    FuzzWrite("user:1/house.dat", data, size);
    TPaintByNumber model;
    model.mViewRect = {0, 0, 400, 300};
    if (!model.Load(16, "textures/fuzz/house", "1")) abort();  // the picture itself is sound
    if (model.CountPainted() > model.GetColumns() * model.GetRows()) abort();
    model.UpdateCompletedColors();
    model.IsComplete();
    model.SelectColor(1);
    model.FloodFill(model.GetCell(1, 0));
    model.Draw(1.0f);
    FuzzEndInput();
    return 0;
}
