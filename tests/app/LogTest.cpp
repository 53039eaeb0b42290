/*
 * Checks the game's log on real files in the test's user folder: what a record looks like on disk,
 * what happens when something other than a plain file has the log's name, and that two threads can
 * write at once. TLog is a single shared object, so destroying it stands for the end of a run, and
 * the next Instance() begins the file anew. Tests that plant something at the log's name therefore
 * destroy the log first.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "THeadlessTest.h"
#include "app/TLog.h"

namespace {
class LogTest : public THeadlessTest {};

TEST_F(LogTest, EachStartTruncatesThePreviousRunsLog)
{
    WriteUserFile("log.txt", "a line of an earlier run\n");
    TLog::Instance()->Write("first of this run");
    TLog::Instance()->Write("second %d", 2);
    EXPECT_EQ(ReadUserFile("log.txt"), "first of this run\nsecond 2\n");

    TLog::Destroy();
    TLog::Instance()->Write("the next run");
    EXPECT_EQ(ReadUserFile("log.txt"), "the next run\n");
}

TEST_F(LogTest, WritesRecordsAsTheyAreWithoutPrefixOrLimit)
{
    const std::string longText(30000, 'x');  // far beyond any fixed formatting buffer
    // The percent signs come in as an argument, so they must not be formatted a second time.
    TLog::Instance()->Write("%s", "100% sure, %d stays");
    TLog::Instance()->Write("%s", longText.c_str());
    // An empty record still writes its line end, which is the second of the two that close the
    // expected text.
    TLog::Instance()->Write("%s", "");
    EXPECT_EQ(ReadUserFile("log.txt"), "100% sure, %d stays\n" + longText + "\n\n");
}

TEST_F(LogTest, QuotesControlCharactersSoThatARecordStaysOneLine)
{
    TLog::Instance()->Write("name %s end", "a\nb\r\tc\x1b[31m\x7f\x01");
    // Bytes above 0x7f pass unquoted, so UTF-8 text stays readable; 0x7f itself is quoted, as the
    // record above shows.
    TLog::Instance()->Write("%s", "caf\xc3\xa9 stays");
    EXPECT_EQ(ReadUserFile("log.txt"), "name a\\nb\\r\\tc\\x1b[31m\\x7f\\x01 end\ncaf\xc3\xa9 stays\n");
}

TEST_F(LogTest, NeverWritesThroughALinkPlantedAtTheLogsName)
{
    const std::string outside = mRoot + "/outside.txt";
    {
        std::ofstream(outside) << "someone else's file\n";
    }
    TLog::Destroy();
    // symlink() fails if the name is taken, so this also proves that no log file lies there yet.
    ASSERT_EQ(symlink(outside.c_str(), (mUserFolder + "/log.txt").c_str()), 0);
    TLog::Instance()->Write("a record");
    EXPECT_EQ(ReadWholeFile(outside), "someone else's file\n");
}

// Locks a departure: a pipe at the log's name blocked the game's start in open() for ever. What
// is no regular file is never the log: the game goes on without one and says so on stderr, and a
// reader waiting on the pipe hears nothing.
TEST_F(LogTest, APipeOrAFolderAtTheLogsNameIsPassedOverAndSaidOnStderr)
{
    enum Planted { kPipe, kPipeWithAReader, kFolder };
    for (Planted planted : {kPipe, kPipeWithAReader, kFolder}) {
        TLog::Destroy();
        const std::string path = mUserFolder + "/log.txt";
        // Clears away the pipe or folder of the round before, as mkfifo fails on a name that
        // exists.
        std::filesystem::remove_all(path);
        int reader = -1;
        if (planted == kFolder) {
            std::filesystem::create_directories(path);
        } else {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
            // Without O_NONBLOCK this open would wait for a writer. With a reader present even a
            // non-blocking open for writing succeeds, so here a failed open cannot be what keeps
            // the log off the pipe.
            if (planted == kPipeWithAReader) reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
        }
        // Capturing starts before Instance(), so a message given while the log is being made is
        // caught too.
        testing::internal::CaptureStderr();
        TLog::Instance()->Write("a record");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("cannot keep the log " + path), std::string::npos) << planted << ": " << said;
        EXPECT_NE(said.find("playing on without a log"), std::string::npos) << said;
        if (reader >= 0) {
            char byte = 0;
            // read() gives 0 when no writer holds the pipe and -1 when one does but has sent
            // nothing; only a positive count means that a record got through.
            EXPECT_LE(read(reader, &byte, 1), 0) << "nothing reaches the pipe";
            close(reader);
        }
    }
    TLog::Destroy();
    std::filesystem::remove_all(mUserFolder + "/log.txt");
    TLog::Instance()->Write("a log again");
    EXPECT_EQ(ReadUserFile("log.txt"), "a log again\n") << "once a file can be had";
}

TEST_F(LogTest, RecordsOfTwoThreadsNeverInterleave)
{
    constexpr int kRecords = 3000;
    // Long records make a torn write likely if the log ever let two writers in at once.
    const std::string padding(300, '.');
    auto writer = [&](const char* who) {
        for (int i = 0; i < kRecords; ++i) TLog::Instance()->Write("%s %05d %s end", who, i, padding.c_str());
    };
    TLog::Instance();  // made once, before the threads race for it
    std::thread audio(writer, "audio");
    writer("main");
    audio.join();

    // The number each thread's next record must carry. Lines of the two threads may alternate
    // freely, but each thread's own must count up from 0.
    std::map<std::string, int> next{{"audio", 0}, {"main", 0}};
    int lines = 0;
    for (const std::string& line : ReadLogLines()) {
        ++lines;
        char who[8] = {};
        int number = -1;
        // The width 7 leaves room for the terminator in who. The number is parsed only to prove
        // the line's shape.
        ASSERT_EQ(sscanf(line.c_str(), "%7s %d", who, &number), 2) << "torn record: " << line.substr(0, 80);
        ASSERT_TRUE(next.count(who)) << "torn record: " << line.substr(0, 80);
        char expected[512];
        // Built from the awaited number, not the one read, so a lost, repeated or swapped record
        // fails as well as a torn one. The longest is 316 characters, well within the buffer.
        snprintf(expected, sizeof(expected), "%s %05d %s end", who, next[who], padding.c_str());
        ASSERT_EQ(line, expected) << "records of one thread stay whole and in order";
        ++next[who];
    }
    // Catches records missing from the end of either thread's run, which the loop cannot notice.
    EXPECT_EQ(lines, 2 * kRecords);
}
}  // namespace
