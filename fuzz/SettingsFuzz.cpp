// "user:settings.dat": the settings with the list of players. The harness puts the right checksum in
// front of the fuzzer's bytes, so the fields themselves are what gets explored; a file that loads
// must save and load back to the same settings.
#include <cstdlib>

#include "FuzzSupport.h"
#include "app/Constants.h"
#include "app/File.h"
#include "app/SaveSeeds.h"
#include "app/TBufferBin.h"
#include "app/TMySettings.h"

namespace {
bool SameUsers(const TMySettings& a, const TMySettings& b)
{
    if (a.GetUserCount() != b.GetUserCount() || a.GetCurrentUserIndex() != b.GetCurrentUserIndex() ||
        a.GetNextId() != b.GetNextId())
        return false;
    for (int32_t i = 0; i < a.GetUserCount(); ++i)
        if (a.GetUsers()[i].mId != b.GetUsers()[i].mId || a.GetUsers()[i].mName != b.GetUsers()[i].mName) return false;
    return a.IsFullscreen() == b.IsFullscreen() && a.IsWidescreenOff() == b.IsWidescreenOff() &&
           a.IsCustomCursor() == b.IsCustomCursor();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(false);
    FuzzWriteCheckedSave(kSettingsFileName, data, size, kUserDataSeed);
    TMySettings settings;
    if (settings.LoadSettings()) {
        if (!settings.SaveSettings()) abort();
        TMySettings again;
        if (!again.LoadSettings() || !SameUsers(settings, again)) abort();
    }
    RemoveFile(std::string(kSettingsFileName) + ".bad");
    FuzzEndInput();
    return 0;
}
