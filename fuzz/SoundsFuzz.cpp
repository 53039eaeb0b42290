// "sounds.xml": the music and sound lists, read with no sound device (as on a machine without a sound
// card), then asked for as the game asks for them.
#include "FuzzSupport.h"
#include "media/TSoundManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInit(false);
    TSoundManager::SetAudioThreadEnabled(false);
    FuzzWrite("sounds.xml", data, size);
    TSoundManager* sounds = GetSoundManager();
    sounds->LoadSounds("sounds.xml");
    sounds->SetSoundVolume(0, 0.5f);
    sounds->SetMusicVolume(0.25f);
    for (const char* id : {"fillcell", "mainmenu", "", "gamename"}) {
        sounds->PlaySound(id);
        sounds->PlayMusic(id);
    }
    sounds->PlayMusicList("music1", true);
    sounds->Update(0.5f);
    sounds->StopAllMusic();
    FuzzEndInput();
    return 0;
}
