// "user:settings.dat": the settings with the list of players. The harness puts the right checksum in
// front of the fuzzer's bytes, so the fields themselves are what gets explored; whatever the file
// holds, the settings read are within what the game writes, and a file that loads must save and load
// back to the same settings.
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

// What the game writes: at most six players, ids from 1 each given once and none past the next id,
// a current index in the list or none, volumes 0..1.
bool InRange(const TMySettings& settings)
{
    if (settings.GetUserCount() > TMySettings::kMaxUserCount || settings.GetCurrentUserIndex() < -1 ||
        settings.GetCurrentUserIndex() >= settings.GetUserCount() || settings.GetNextId() < 0)
        return false;
    for (int32_t i = 0; i < settings.GetUserCount(); ++i) {
        const int32_t id = settings.GetUsers()[i].mId;
        if (id < 1 || id > settings.GetNextId()) return false;
        for (int32_t j = 0; j < i; ++j)
            if (settings.GetUsers()[j].mId == id) return false;
    }
    const Volumes_t& volumes = settings.GetNoPlayerVolumes();
    for (float volume : {volumes.mMusic, volumes.mVoice, volumes.mSound})
        if (!(volume >= 0.0f && volume <= 1.0f)) return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(false);
    FuzzWriteCheckedSave(kSettingsFileName, data, size, kUserDataSeed);
    TMySettings settings;
    const bool loaded = settings.LoadSettings();
    if (!InRange(settings)) abort();
    if (loaded) {
        if (!settings.SaveSettings()) abort();
        TMySettings again;
        if (!again.LoadSettings() || !SameUsers(settings, again)) abort();
    }
    RemoveFile(std::string(kSettingsFileName) + ".bad");
    FuzzEndInput();
    return 0;
}
