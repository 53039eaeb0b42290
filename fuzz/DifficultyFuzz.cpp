// "settings.xml": the difficulty ranges and the presets, each then stored in a profile and read back.
#include <cstdlib>

#include "FuzzSupport.h"
#include "app/TBufferBin.h"
#include "puzzle/DifficultyRanges.h"

// Destroys the shared ranges before loading, so that no input sees the presets of the one before,
// and again at the end. A preset that comes back from the stream with another recharge, timer or
// error limit aborts, which the fuzzer records as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(false);
    FuzzWrite("settings.xml", data, size);
    DifficultyRanges_t::Destroy();
    LoadDifficultyRanges("settings.xml");
    for (const TBasePaintByNumberSettings& preset : DifficultyRanges_t::Instance()->mPresets) {
        TBufferBin stream;
        preset.Save(&stream);
        TBasePaintByNumberSettings back;
        back.Load(&stream);
        if (back.mFillColorRecharge != preset.mFillColorRecharge || back.mUseTimer != preset.mUseTimer ||
            back.mMaxErrorsCount != preset.mMaxErrorsCount)
            abort();
    }
    DifficultyRanges_t::Destroy();
    FuzzEndInput();
    return 0;
}
