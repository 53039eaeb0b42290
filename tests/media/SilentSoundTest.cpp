// A machine without a sound card: no OpenAL device opens, and the game runs silent.
#include <gtest/gtest.h>

#include <cstdlib>

#include "TSoundTest.h"
#include "media/TAlDevice.h"
#include "media/TSoundManager.h"

namespace {
class SilentSoundTest : public TSoundTest {
protected:
    void SetUp() override
    {
        TSoundTest::SetUp();
        // A driver list that names no backend leaves OpenAL Soft without any device.
        setenv("ALSOFT_DRIVERS", "nosuchdriver", 1);
        WriteTone("beep", kBeep);
    }
};

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // Searching on from at + 1 also counts overlapping matches: "aa" is found twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}
}  // namespace

TEST_F(SilentSoundTest, EveryRequestDoesNothingAfterOneLogLine)
{
    TSoundManager::SetAudioThreadEnabled(true);
    LoadManager(R"(
<music id="theme" name="sounds/beep" />
<sound id="fillcell" name="sounds/beep" delay="1" />
<sound id="missing" name="sounds/missing" />
<voice id="hello" name="sounds/beep" />
)");
    ASSERT_NE(gAlDevice, nullptr);
    // The device object exists even when nothing could be opened, so callers have to ask IsOpen
    // and not just test the pointer.
    EXPECT_FALSE(gAlDevice->IsOpen());
    EXPECT_EQ(mManager->GetSoundLists().size(), 2u);
    // The entry is built from the XML as usual, but its stream handle is 0, which stands for no
    // stream.
    EXPECT_EQ(mManager->FindSoundList("sound")->FindSound("fillcell")->GetStream(), 0u);

    // Ten rounds would show a message logged per request as a count above one. Even frames pause
    // and odd ones resume, so the loop ends resumed.
    for (int frame = 0; frame < 10; ++frame) {
        mManager->PlaySound("fillcell");
        mManager->PlaySound("hello");
        mManager->PlayMusicList("music", true);
        mManager->PlayMusic("theme");
        mManager->SetSoundVolume(0, 0.5f);
        mManager->SetMusicVolume(0.5f);
        mManager->Pause(frame % 2 == 0);
        mManager->StopSound("hello");
        mManager->Update(0.5f);
    }
    mManager->StopAllMusic();
    EXPECT_FALSE(mManager->IsSoundPlaying("fillcell"));
    EXPECT_FALSE(mManager->IsSoundPlaying("hello"));
    EXPECT_FALSE(mManager->IsAnyMusicPlaying());
    // SetUp wrote this file, so the 0 comes from the closed device and not from a missing file.
    EXPECT_EQ(gAlDevice->OpenStream("assets/sounds/beep.ogg"), 0u);

    std::string log = ReadLog();
    EXPECT_EQ(CountOf(log, "No sound device could be opened: the game runs silent"), 1u) << log;
    // The "missing" entry has no file and would leave this line if loading got as far as looking
    // for it.
    EXPECT_EQ(CountOf(log, "Could not find file"), 0u) << "without a device no file is even opened";
    DestroySoundManager();
    EXPECT_EQ(gAlDevice, nullptr);
}
