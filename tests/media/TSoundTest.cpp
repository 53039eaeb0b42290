#include "TSoundTest.h"

#include <SDL.h>

#include "media/TAlDevice.h"
#include "media/TAlSoundInfo.h"
#include "media/TSoundManager.h"

void TSoundTest::SetUp()
{
    THeadlessTest::SetUp();
    TSoundManager::SetAudioThreadEnabled(false);
}

void TSoundTest::TearDown()
{
    DestroySoundManager();
    mManager = nullptr;
    TSoundManager::SetAudioThreadEnabled(true);
    THeadlessTest::TearDown();
}

void TSoundTest::WriteTone(const std::string& name, const std::vector<ToneSegment_t>& segments, int channels)
{
    std::string path = WriteAssetFile("sounds/" + name + ".ogg", "");
    ASSERT_TRUE(WriteToneOgg(path, segments, channels)) << path;
}

void TSoundTest::WriteSoundsXml(const std::string& body)
{
    WriteAssetFile("sounds.xml", "<?xml version=\"1.0\"?>\n<sounds>\n" + body + "</sounds>\n");
}

TSoundManager* TSoundTest::LoadManager(const std::string& body)
{
    WriteSoundsXml(body);
    mManager = GetSoundManager();
    mManager->LoadSounds("sounds.xml");
    return mManager;
}

void TSoundTest::Step(float dt)
{
    if (gAlDevice) gAlDevice->UpdateStreams();
    GetSoundManager()->Update(dt);
}

bool TSoundTest::PumpUntil(const std::function<bool()>& condition, float seconds)
{
    uint64_t end = SDL_GetTicks64() + static_cast<uint64_t>(seconds * 1000.0f);
    while (!condition()) {
        if (SDL_GetTicks64() > end) return false;
        SDL_Delay(2);
        Step();
    }
    return true;
}

int TSoundTest::CountEnds(TAlSoundInfo* entry, const std::function<bool()>& until, float seconds)
{
    // With the thread off only our own pass ends a play: an entry that had a source before the pass and
    // has none after it was ended by that pass, and the manager's step after it may start the next play.
    int ends = 0;
    uint64_t end = SDL_GetTicks64() + static_cast<uint64_t>(seconds * 1000.0f);
    while (!until() && SDL_GetTicks64() < end) {
        SDL_Delay(2);
        bool hadSource = entry->GetSource() != 0;
        gAlDevice->UpdateStreams();
        if (hadSource && entry->GetSource() == 0) ++ends;
        GetSoundManager()->Update(0.0f);
    }
    return ends;
}

std::string TSoundTest::ReadLog() const
{
    return ReadUserFile("log.txt");
}
