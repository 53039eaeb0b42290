// The save writer's thread: saves handed over in bursts from the main thread land whole and in
// order, a file read or removed is first brought up to date, a failure on the thread leaves the
// last good file, and shutdown finishes every save. Run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "THeadlessTest.h"
#include "app/File.h"
#include "app/TSaveWriter.h"

namespace {
std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

class SaveWriterTest : public THeadlessTest {
protected:
    void SetUp() override
    {
        THeadlessTest::SetUp();
        TSaveWriter::Create();
    }
    void TearDown() override
    {
        TSaveWriter::Destroy();
        SetWriteFaultForTests(-1);
        THeadlessTest::TearDown();
    }
    bool Logged(const std::string& text) const
    {
        for (const std::string& line : ReadLogLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

// Strokes on two pictures and a profile in between, as fast as the main thread can hand them over.
TEST_F(SaveWriterTest, EverySaveLandsWholeAndTheLastOfEachFileWins)
{
    std::filesystem::create_directories(mUserFolder + "/1");
    for (int stroke = 0; stroke < 40; ++stroke) {
        const std::string text = std::string(64 + stroke, static_cast<char>('a' + stroke % 26));
        ASSERT_TRUE(WriteFileReplacingLater(stroke % 2 ? "user:1/a.dat" : "user:1/b.dat", Bytes(text)));
        if (stroke % 10 == 0) {
            ASSERT_TRUE(WriteFileReplacingLater("user:user1", Bytes("profile " + text)));
        }
    }
    TSaveWriter::Instance()->Finish();
    EXPECT_TRUE(TSaveWriter::Instance()->IsIdle());
    EXPECT_EQ(ReadUserFile("1/a.dat"), std::string(64 + 39, static_cast<char>('a' + 39 % 26)));
    EXPECT_EQ(ReadUserFile("1/b.dat"), std::string(64 + 38, static_cast<char>('a' + 38 % 26)));
    EXPECT_EQ(ReadUserFile("user1"), "profile " + std::string(64 + 30, static_cast<char>('a' + 30 % 26)));
    for (const char* temp : {"1/a.dat.tmp", "1/b.dat.tmp", "user1.tmp"})
        EXPECT_FALSE(std::filesystem::exists(mUserFolder + "/" + temp)) << temp;
}

// What the game reads or deletes is what it saved last, never an older file still to be replaced.
TEST_F(SaveWriterTest, AFileIsBroughtUpToDateBeforeItIsReadOrRemoved)
{
    ASSERT_TRUE(WriteFileReplacingLater("user:p.dat", Bytes("first")));
    ASSERT_TRUE(WriteFileReplacingLater("user:p.dat", Bytes("second")));
    std::string read;
    const SavedLoad loaded = LoadSavedFile("user:p.dat", [&](const std::string& name) {
        read = ReadWholeFile(ResolvePath(name));
        return true;
    });
    EXPECT_EQ(loaded, SavedLoad::kLoaded);
    EXPECT_EQ(read, "second");

    ASSERT_TRUE(WriteFileReplacingLater("user:p.dat", Bytes("third")));
    RemoveFile("user:p.dat");
    TSaveWriter::Instance()->Finish();
    EXPECT_FALSE(std::filesystem::exists(mUserFolder + "/p.dat")) << "a save handed over before never brings it back";

    ASSERT_TRUE(WriteFileReplacingLater("user:q.dat", Bytes("later")));
    ASSERT_TRUE(WriteFileReplacing("user:r.dat", "now", 3));
    EXPECT_EQ(ReadUserFile("q.dat"), "later") << "a save written at once comes after those handed over";
}

TEST_F(SaveWriterTest, AFailedWriteOnTheThreadKeepsTheLastGoodFileAndIsLogged)
{
    ASSERT_TRUE(WriteFileReplacing("user:p.dat", "good", 4));
    SetWriteFaultForTests(2);
    EXPECT_TRUE(WriteFileReplacingLater("user:p.dat", Bytes("newer")));
    TSaveWriter::Instance()->Finish();
    SetWriteFaultForTests(-1);
    EXPECT_EQ(ReadUserFile("p.dat"), "good");
    EXPECT_FALSE(std::filesystem::exists(mUserFolder + "/p.dat.tmp"));
    EXPECT_TRUE(Logged("cannot save " + mUserFolder + "/p.dat: No space left on device"));
    EXPECT_TRUE(WriteFileReplacingLater("user:p.dat", Bytes("newest")));
    TSaveWriter::Instance()->Finish();
    EXPECT_EQ(ReadUserFile("p.dat"), "newest");
}

TEST_F(SaveWriterTest, ShutdownFinishesEverySaveHandedOver)
{
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(WriteFileReplacingLater("user:f" + std::to_string(i) + ".dat", Bytes(std::to_string(i))));
    TSaveWriter::Destroy();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ReadUserFile("f" + std::to_string(i) + ".dat"), std::to_string(i));
    EXPECT_EQ(TSaveWriter::Existing(), nullptr);
    EXPECT_TRUE(WriteFileReplacingLater("user:g.dat", Bytes("at once"))) << "without a writer a save is written now";
    EXPECT_EQ(ReadUserFile("g.dat"), "at once");
}
}  // namespace
