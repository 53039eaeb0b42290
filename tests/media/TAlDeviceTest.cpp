#include "media/TAlDevice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>

#include "OggFixture.h"
#include "TSoundTest.h"
#include "media/TSoundManager.h"

namespace {
class AlDeviceTest : public TSoundTest {
protected:
    void SetUp() override
    {
        TSoundTest::SetUp();
        mDevice = GetAlDevice();
        ASSERT_TRUE(mDevice->IsOpen()) << "the null backend should open";
    }
    uint32_t Open(const std::string& name) { return mDevice->OpenStream("assets/sounds/" + name + ".ogg"); }
    bool PassUntilReleased(uint32_t handle)
    {
        return PumpUntil([&] { return mDevice->GetSource(handle) == 0; });
    }

    TAlDevice* mDevice = nullptr;
};

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

// Locks a departure: OpenAL Soft has no "Generic Software" device, and without the default one the
// game would run silent.
TEST_F(AlDeviceTest, OpensTheDefaultDeviceWhenThePreferredOneIsMissingAndSaysWhich)
{
    EXPECT_FALSE(mDevice->GetDeviceName().empty());
    EXPECT_NE(ReadLog().find("Sound device \"Generic Software\" not found, opened the default device \"" +
                             mDevice->GetDeviceName() + "\""),
              std::string::npos)
        << ReadLog();
}

TEST_F(AlDeviceTest, RefusesFilesItCannotDecodeWithALineEach)
{
    WriteAssetFile("sounds/text.ogg", "this is not an ogg file at all, only text");
    struct Case {
        std::string path;
        std::string line;
    };
    const Case cases[] = {
        {"assets/sounds/missing.ogg", "ERROR: Could not find file named \"assets/sounds/missing.ogg\""},
        {"assets/sounds/text.ogg", "Cannot open og file assets/sounds/text.ogg"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mDevice->OpenStream(c.path), 0u) << c.path;
        EXPECT_NE(ReadLog().find(c.line), std::string::npos) << c.line;
    }
    EXPECT_EQ(mDevice->GetStreamCount(), 0u);
}

// The decoder reads and keeps the headers of every link of a chained file as it opens it, and a
// pipe would block the game: a sound is opened only from a regular file of a sound's size with few
// links, each refusal one line.
TEST_F(AlDeviceTest, RefusesWhatCouldBlockOrFillTheMemoryWithOneLineEach)
{
    const std::string folder = mRoot + "/assets/sounds/";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WriteToneOgg(folder + "link.ogg", {{440.0f, 0.05f}}));
    const std::string link = ReadBytes(folder + "link.ogg");
    std::string chain;
    for (int i = 0; i < 17; ++i) chain += link;
    WriteAssetFile("sounds/chain.ogg", chain);
    WriteAssetFile("sounds/pair.ogg", link + link);
    // The decoder skips bytes that are no page to find the next: so does the count.
    const size_t segments = static_cast<unsigned char>(link[26]);
    size_t firstPage = 27 + segments;
    for (size_t i = 0; i < segments; ++i) firstPage += static_cast<unsigned char>(link[27 + i]);
    const std::string start = link.substr(0, firstPage);  // the page that starts the stream
    std::string hidden = link + "xx" + start + "yy";
    for (int i = 0; i < 16; ++i) hidden += start;
    WriteAssetFile("sounds/hidden.ogg", hidden);
    // 20,000 links in 1.2 MB: each a page that starts a stream.
    std::string thousands = link;
    for (int i = 1; i < 20000; ++i) thousands += start;
    WriteAssetFile("sounds/thousands.ogg", thousands);
    ASSERT_EQ(mkfifo((folder + "pipe.ogg").c_str(), 0600), 0);
    WriteAssetFile("sounds/huge.ogg", link);
    std::filesystem::resize_file(folder + "huge.ogg", int64_t{3} << 29);  // 1.5 GB, sparse

    EXPECT_NE(Open("pair"), 0u) << "a few links are a sound";
    const std::pair<const char*, const char*> cases[] = {
        {"chain", "the sound assets/sounds/chain.ogg chains more than 16 streams: not played"},
        {"hidden", "the sound assets/sounds/hidden.ogg chains more than 16 streams: not played"},
        {"thousands", "the sound assets/sounds/thousands.ogg chains more than 16 streams: not played"},
        {"pipe", "ERROR: Could not find file named \"assets/sounds/pipe.ogg\""},
        {"huge", "the sound assets/sounds/huge.ogg is larger than a sound may be: not played"},
    };
    for (const auto& [name, line] : cases) {
        EXPECT_EQ(Open(name), 0u) << name;
        EXPECT_NE(ReadLog().find(line), std::string::npos) << line;
    }
    EXPECT_EQ(mDevice->GetStreamCount(), 1u);
}

TEST_F(AlDeviceTest, SoundShorterThanOneBufferEndsAndCanPlayAgain)
{
    WriteTone("beep", kBeep);
    uint32_t handle = Open("beep");
    ASSERT_NE(handle, 0u);
    uint32_t source = mDevice->Play(handle, false, 1.0f);
    ASSERT_NE(source, 0u);
    EXPECT_TRUE(mDevice->IsPlaying(source));
    ASSERT_TRUE(PassUntilReleased(handle));
    EXPECT_FALSE(mDevice->IsPlaying(source));
    EXPECT_FALSE(mDevice->IsPaused(source));

    uint32_t again = mDevice->Play(handle, false, 1.0f);
    EXPECT_NE(again, 0u);
    EXPECT_TRUE(mDevice->IsPlaying(again));
}

// Locks a departure: a looping stream rewinds within the buffer it fills, so a loop shorter than a
// buffer plays on without a gap instead of running dry between passes.
TEST_F(AlDeviceTest, ShortLoopNeverStops)
{
    WriteTone("blip", {{800.0f, 0.1f}});
    uint32_t handle = Open("blip");
    uint32_t source = mDevice->Play(handle, true, 1.0f);
    ASSERT_NE(source, 0u);
    uint64_t end = SDL_GetTicks64() + 600;
    while (SDL_GetTicks64() < end) {
        SDL_Delay(5);
        mDevice->UpdateStreams();
        ASSERT_EQ(mDevice->GetSource(handle), source);
        ASSERT_TRUE(mDevice->IsPlaying(source));
    }
    SDL_LockMutex(gAlMutex);
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    SDL_UnlockMutex(gAlMutex);
    EXPECT_EQ(state, AL_PLAYING);
}

TEST_F(AlDeviceTest, PausedStreamIsNotReleasedAndResumes)
{
    WriteTone("beep", kBeep);
    uint32_t handle = Open("beep");
    uint32_t source = mDevice->Play(handle, false, 1.0f);
    mDevice->Pause(source, true);
    EXPECT_TRUE(mDevice->IsPaused(source));
    EXPECT_FALSE(mDevice->IsPlaying(source));
    SDL_Delay(150);  // longer than the whole sound: a paused source must keep it
    mDevice->UpdateStreams();
    EXPECT_EQ(mDevice->GetSource(handle), source);
    mDevice->Pause(source, false);
    EXPECT_TRUE(mDevice->IsPlaying(source));
    EXPECT_TRUE(PassUntilReleased(handle));
}

TEST_F(AlDeviceTest, ReleasedSourceIgnoresPauseAndAnswersFalse)
{
    WriteTone("beep", kBeep);
    uint32_t handle = Open("beep");
    uint32_t source = mDevice->Play(handle, false, 1.0f);
    mDevice->Stop(source);
    EXPECT_EQ(mDevice->GetSource(handle), 0u);
    mDevice->Pause(source, true);
    mDevice->Pause(source, false);
    EXPECT_FALSE(mDevice->IsPlaying(source));
    EXPECT_FALSE(mDevice->IsPaused(source));
}

// Locks a departure: a resume plays only a paused source; playing one that plays restarts its queue.
TEST_F(AlDeviceTest, ResumingASourceThatWasNotPausedDoesNotRewindIt)
{
    WriteTone("tone", {{500.0f, 1.5f}});
    uint32_t handle = Open("tone");
    uint32_t source = mDevice->Play(handle, false, 1.0f);
    ALint before = 0;
    ASSERT_TRUE(PumpUntil([&] {
        SDL_LockMutex(gAlMutex);
        alGetSourcei(source, AL_SAMPLE_OFFSET, &before);
        SDL_UnlockMutex(gAlMutex);
        return before > 4410;
    }));
    mDevice->Pause(source, false);
    ALint after = 0;
    SDL_LockMutex(gAlMutex);
    alGetSourcei(source, AL_SAMPLE_OFFSET, &after);
    SDL_UnlockMutex(gAlMutex);
    EXPECT_GE(after, before);
}

TEST_F(AlDeviceTest, ClosingAnUnknownHandleChangesNothingAndFreesTheMutex)
{
    WriteTone("beep", kBeep);
    uint32_t handle = Open("beep");
    mDevice->CloseStream(handle + 1000);
    EXPECT_EQ(mDevice->GetStreamCount(), 1u);
    bool locked = false;
    std::thread other([&] {
        locked = SDL_TryLockMutex(gAlMutex) == 0;
        if (locked) SDL_UnlockMutex(gAlMutex);
    });
    other.join();
    EXPECT_TRUE(locked);
    mDevice->CloseStream(handle);
    EXPECT_EQ(mDevice->GetStreamCount(), 0u);
    EXPECT_EQ(mDevice->Play(handle, false, 1.0f), 0u);
}

TEST_F(AlDeviceTest, DamagedFilePlaysWhatCanBeReadAndEnds)
{
    // Garbage over a page in the middle: the decoder stops there.
    std::vector<ToneSegment_t> steps;
    for (int i = 0; i < 40; ++i) steps.push_back({300.0f + i * 97.0f, 0.1f});
    WriteTone("steps", steps);
    std::string path = mRoot + "/assets/sounds/steps.ogg";
    std::string bytes = ReadBytes(path);
    size_t page = bytes.find("OggS", bytes.size() / 2);
    ASSERT_NE(page, std::string::npos);
    for (size_t i = page + 60; i < page + 400 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0xFF);
    std::ofstream(path, std::ios::binary) << bytes;

    uint32_t handle = Open("steps");
    ASSERT_NE(handle, 0u);
    ASSERT_NE(mDevice->Play(handle, false, 1.0f), 0u);
    EXPECT_TRUE(PassUntilReleased(handle));

    // Looping, it goes round its readable part while the passes and the main thread carry on.
    uint32_t source = mDevice->Play(handle, true, 1.0f);
    ASSERT_NE(source, 0u);
    uint64_t end = SDL_GetTicks64() + 300;
    while (SDL_GetTicks64() < end) {
        SDL_Delay(5);
        EXPECT_TRUE(mDevice->UpdateStreams());
    }
    EXPECT_TRUE(mDevice->IsPlaying(source));
    mDevice->CloseStream(handle);
    EXPECT_EQ(mDevice->GetStreamCount(), 0u);
}

// A looping stream with a page lost from its middle meets the hole at every pass: it is said once,
// with the file's name, and the stream plays on.
TEST_F(AlDeviceTest, ALoopingStreamSaysItsDamagedPartOnceWithTheFilesName)
{
    std::vector<ToneSegment_t> steps;
    for (int i = 0; i < 40; ++i) steps.push_back({300.0f + i * 97.0f, 0.05f});
    WriteTone("gap", steps);
    const std::string path = mRoot + "/assets/sounds/gap.ogg";
    std::string bytes = ReadBytes(path);
    std::vector<size_t> pages;
    for (size_t at = bytes.find("OggS"); at != std::string::npos; at = bytes.find("OggS", at + 4)) pages.push_back(at);
    ASSERT_GE(pages.size(), 4u) << "headers and at least two pages of sound";
    const size_t lost = pages.size() - 2;  // a page of sound with another after it
    bytes.erase(pages[lost], pages[lost + 1] - pages[lost]);
    std::ofstream(path, std::ios::binary) << bytes;

    uint32_t handle = Open("gap");
    ASSERT_NE(handle, 0u);
    uint32_t source = mDevice->Play(handle, true, 1.0f);
    ASSERT_NE(source, 0u);
    uint64_t end = SDL_GetTicks64() + 2500;  // over the two-second file more than once
    while (SDL_GetTicks64() < end) {
        SDL_Delay(5);
        mDevice->UpdateStreams();
    }
    const std::string log = ReadLog();
    size_t said = 0;
    for (size_t at = log.find("Error streaming audio"); at != std::string::npos;
         at = log.find("Error streaming audio", at + 1))
        ++said;
    EXPECT_EQ(said, 1u) << log;
    EXPECT_NE(log.find("Error streaming audio assets/sounds/gap.ogg"), std::string::npos) << log;
    mDevice->CloseStream(handle);
}
