/*
 * Saves byte buffers to files in a test user folder and loads them back, with and without a
 * four-byte checksum in front of the data. Raw file bytes are compared as well as reloaded values,
 * so an error that writer and reader share would still show. The later tests feed Load damaged,
 * oversized and missing files and make Save fail, then look at the return value, the buffer's
 * contents, the load-error flag and the log. Save and Load must be given the same seed for a
 * checksummed file to be accepted.
 */
#include "app/TBufferBin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "THeadlessTest.h"
#include "app/File.h"

namespace {
using Bytes = std::vector<uint8_t>;
const uint32_t kSeed = 0x0BADF00Du;

std::string Text(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// Shifting instead of copying memory gives the lowest byte first on any host: 1234 is 0x4D2 and
// becomes D2 04 00 00.
std::string LittleEndian(uint32_t value)
{
    std::string text;
    for (int shift = 0; shift < 32; shift += 8) text.push_back(static_cast<char>(value >> shift));
    return text;
}
}  // namespace

class BufferFileTest : public THeadlessTest {};

TEST_F(BufferFileTest, SavesTheChecksumInFrontOfTheDataAndLoadsItBack)
{
    TBufferBin out;
    out.WriteFloat(1.0f);
    out.WriteString("Anna");
    out.WriteBool(true);
    ASSERT_TRUE(out.Save("user:settings.dat", true, kSeed));
    // Pins the file layout: four checksum bytes, lowest first, then the buffer's bytes unchanged.
    EXPECT_EQ(ReadUserFile("settings.dat"), LittleEndian(out.Checksum(kSeed)) + Text(out.GetBytes()));
    // The data goes through a ".tmp" neighbour that is renamed into place, so nothing may remain
    // under that name after a successful save.
    EXPECT_FALSE(std::filesystem::exists(mUserFolder + "/settings.dat.tmp"));

    TBufferBin in;
    ASSERT_TRUE(in.Load("user:settings.dat", true, kSeed));
    EXPECT_FALSE(in.GetLoadError());
    // The checksum is taken off during loading: reading starts at the first data byte and the size
    // matches that of the written buffer.
    EXPECT_EQ(in.GetReadPosition(), 0);
    EXPECT_EQ(in.GetSize(), out.GetSize());
    EXPECT_FLOAT_EQ(in.ReadFloat(), 1.0f);
    EXPECT_EQ(in.ReadString(), "Anna");
    EXPECT_TRUE(in.ReadBool());
}

TEST_F(BufferFileTest, WithoutChecksumTheFileIsTheData)
{
    TBufferBin out;
    out.WriteInt32(3);
    out.WriteByte(255);
    std::filesystem::create_directory(mUserFolder + "/1");  // made when the player is added
    ASSERT_TRUE(out.Save("user:1/picture.dat", false, 0));
    // The length 5 has to be given because the literal contains zero bytes; without it the string
    // would end after \x03. The int32 3 takes four bytes and the byte 255 follows directly.
    EXPECT_EQ(ReadUserFile("1/picture.dat"), std::string("\x03\x00\x00\x00\xFF", 5));
}

TEST_F(BufferFileTest, EmptyStreamWithChecksumIsFourZeroBytesAndLoads)
{
    TBufferBin out;
    ASSERT_TRUE(out.Save("user:empty.dat", true, kSeed));
    // For no data the checksum comes out as zero although the seed is not, so the file is four
    // zero bytes and not an empty file. An empty file fails to load, as the damaged cases show.
    EXPECT_EQ(ReadUserFile("empty.dat"), std::string(4, '\0'));
    TBufferBin in;
    EXPECT_TRUE(in.Load("user:empty.dat", true, kSeed));
    EXPECT_TRUE(in.IsEmpty());
    EXPECT_FALSE(in.GetLoadError());
}

TEST_F(BufferFileTest, OnlyTheHeadDependsOnTheSeed)
{
    TBufferBin out;
    out.WriteString("same data");
    ASSERT_TRUE(out.Save("user:a.dat", true, 1));
    ASSERT_TRUE(out.Save("user:b.dat", true, 2));
    std::string a = ReadUserFile("a.dat"), b = ReadUserFile("b.dat");
    EXPECT_NE(a.substr(0, 4), b.substr(0, 4));
    EXPECT_EQ(a.substr(4), b.substr(4));
    TBufferBin in;
    EXPECT_FALSE(in.Load("user:a.dat", true, 2));  // the reader's seed must be the writer's
}

struct DamagedCase {
    const char* name;
    std::string file;  // what lies on disk; the good file is the checksummed int32 1234
};

// GoogleTest finds this function by the type's namespace and prints a failing case by its name;
// without it the parameter would appear as a dump of raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.name;
}

class DamagedFileTest : public THeadlessTest, public ::testing::WithParamInterface<DamagedCase> {};

// The contract for a damaged file: Load returns false, leaves no partly read data behind, raises
// the load-error flag and logs the file's name.
TEST_P(DamagedFileTest, FailsEmptyAndFlagged)
{
    WriteUserFile("p.dat", GetParam().file);
    TBufferBin in;
    EXPECT_FALSE(in.Load("user:p.dat", true, kSeed));
    EXPECT_TRUE(in.IsEmpty());
    EXPECT_EQ(in.GetSize(), 0);
    EXPECT_TRUE(in.GetLoadError());
    EXPECT_NE(ReadUserFile("log.txt").find("p.dat"), std::string::npos) << "the failure names the file";
}

namespace {
// Assembles the file by hand instead of calling Save, so the damaged cases start from a known
// layout: bytes 0 to 3 are the checksum and bytes 4 to 7 the int32, eight bytes in total.
std::string GoodFile()
{
    TBufferBin data;
    data.WriteInt32(1234);
    return LittleEndian(data.Checksum(kSeed)) + Text(data.GetBytes());
}

// Works on its own copy of the text. XOR with 1 changes exactly one bit, so the result always
// differs from the input.
std::string Flip(std::string text, size_t index)
{
    text[index] ^= 0x01;
    return text;
}
}  // namespace

// Offset 5 falls in the data and offset 0 in the checksum. Cutting to six bytes leaves a whole
// checksum but two of the four data bytes, while "abc" is too short even for the checksum. The
// added "x" shows that extra bytes count as damage too.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedFileTest,
                         ::testing::Values(DamagedCase{"empty_file", ""}, DamagedCase{"three_bytes", "abc"},
                                           DamagedCase{"changed_data_byte", Flip(GoodFile(), 5)},
                                           DamagedCase{"changed_checksum_byte", Flip(GoodFile(), 0)},
                                           DamagedCase{"cut_short", GoodFile().substr(0, 6)},
                                           DamagedCase{"byte_added", GoodFile() + "x"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A save padded far past what it can hold is refused from its size: its bytes are never read.
TEST_F(BufferFileTest, FileLargerThanItsKindCanBeIsRefusedBeforeItIsRead)
{
    const std::string path = WriteUserFile("p.dat", GoodFile());
    std::filesystem::resize_file(path, int64_t{3} << 29);  // 1.5 GB, sparse: no disk is used
    TBufferBin in;
    // The last argument is the largest size accepted, in bytes. 3 << 29 is 1610612736, the number
    // expected in the log line below.
    EXPECT_FALSE(in.Load("user:p.dat", true, kSeed, 1024));
    EXPECT_TRUE(in.IsEmpty());
    EXPECT_TRUE(in.GetLoadError());
    const std::vector<std::string> lines = ReadLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("p.dat is 1610612736 bytes, more than such a file can be (1024): not read"),
              std::string::npos)
        << lines[0];

    // Shrinking the file to its first eight bytes drops the padding and restores the good content.
    // The bound is inclusive: eight bytes load with a limit of eight, and the same buffer is
    // usable again after its failed load.
    std::filesystem::resize_file(path, GoodFile().size());
    EXPECT_TRUE(in.Load("user:p.dat", true, kSeed, static_cast<int64_t>(GoodFile().size()))) << "at its bound it loads";
}

TEST_F(BufferFileTest, ShortFileLoadsWithoutChecksum)
{
    // The same three bytes are a damaged file when a checksum is expected; here they are simply
    // the data.
    WriteUserFile("p.dat", "abc");
    TBufferBin in;
    EXPECT_TRUE(in.Load("user:p.dat", false, 0));
    EXPECT_EQ(Text(in.GetBytes()), "abc");
    EXPECT_FALSE(in.GetLoadError());
}

TEST_F(BufferFileTest, MissingFileFailsAndKeepsTheFlag)
{
    TBufferBin in;
    // Gives the buffer some content, so the check for emptiness proves that a failed load discards
    // what was there.
    in.WriteByte(1);
    EXPECT_FALSE(in.Load("user:none.dat", true, kSeed));
    EXPECT_TRUE(in.IsEmpty());
    EXPECT_FALSE(in.GetLoadError());

    // A missing file leaves the flag as it was. The first half showed that it stays clear; here
    // two bytes, too few for a checksum, raise it first, and the next missing file must not clear
    // it.
    WriteUserFile("bad.dat", "ab");
    EXPECT_FALSE(in.Load("user:bad.dat", true, kSeed));
    ASSERT_TRUE(in.GetLoadError());
    EXPECT_FALSE(in.Load("user:none.dat", true, kSeed));
    EXPECT_TRUE(in.GetLoadError());
}

TEST_F(BufferFileTest, GoodLoadClearsTheFlagAndReadingPastItsEndSetsIt)
{
    WriteUserFile("bad.dat", "ab");
    WriteUserFile("good.dat", GoodFile());
    TBufferBin in;
    EXPECT_FALSE(in.Load("user:bad.dat", true, kSeed));
    ASSERT_TRUE(in.Load("user:good.dat", true, kSeed));
    EXPECT_FALSE(in.GetLoadError());
    EXPECT_EQ(in.ReadInt32(), 1234);
    EXPECT_FALSE(in.GetLoadError());
    // The int32 used up the four data bytes, so the string has nothing to read. It comes back
    // empty, and the flag is what tells this apart from a stored empty string.
    EXPECT_EQ(in.ReadString(), "");
    EXPECT_TRUE(in.GetLoadError());
}

TEST_F(BufferFileTest, FailedSaveLeavesTheOldFile)
{
    TBufferBin old;
    old.WriteString("old profile");
    ASSERT_TRUE(old.Save("user:user1", true, kSeed));
    const std::string before = ReadUserFile("user1");

    // A disk full before the first byte makes the write fail before the old file is touched.
    SetWriteFaultForTests(0);
    TBufferBin fresh;
    fresh.WriteString("new profile");
    EXPECT_FALSE(fresh.Save("user:user1", true, kSeed));
    // Minus one turns the fault off again; with it still set, later writes would go on failing.
    SetWriteFaultForTests(-1);
    EXPECT_EQ(ReadUserFile("user1"), before);
    EXPECT_NE(ReadUserFile("log.txt").find("user1"), std::string::npos);

    TBufferBin in;
    ASSERT_TRUE(in.Load("user:user1", true, kSeed));
    EXPECT_EQ(in.ReadString(), "old profile");
}

TEST_F(BufferFileTest, FailedRenameRemovesTheTemporaryFile)
{
    std::filesystem::create_directories(mUserFolder + "/busy/inside");  // a non-empty folder cannot be replaced
    TBufferBin out;
    out.WriteByte(1);
    // The temporary file can be written, but renaming it over a non-empty folder fails. Save must
    // then report the failure and delete the temporary file itself.
    EXPECT_FALSE(out.Save("user:busy", false, 0));
    EXPECT_TRUE(std::filesystem::is_directory(mUserFolder + "/busy/inside"));
    EXPECT_FALSE(std::filesystem::exists(mUserFolder + "/busy.tmp"));
}

TEST_F(BufferFileTest, SaveReplacesAnOlderLongerFile)
{
    TBufferBin out;
    out.WriteString(std::string(100, 'z'));
    ASSERT_TRUE(out.Save("user:s.dat", true, kSeed));
    out.Clear();
    out.WriteByte(4);
    ASSERT_TRUE(out.Save("user:s.dat", true, kSeed));
    // Four checksum bytes and one data byte. A larger size would mean that part of the
    // hundred-character string had survived the second save.
    EXPECT_EQ(ReadUserFile("s.dat").size(), 5u);
    TBufferBin in;
    ASSERT_TRUE(in.Load("user:s.dat", true, kSeed));
    EXPECT_EQ(in.ReadByte(), 4);
}

TEST_F(BufferFileTest, RefusedNameIsNotWritten)
{
    TBufferBin out;
    out.WriteByte(1);
    // A name that climbs out of the user folder with ".." must make Save return false and leave no
    // file at the place checked below.
    EXPECT_FALSE(out.Save("user:../escape.dat", false, 0));
    EXPECT_FALSE(std::filesystem::exists(mRoot + "/data/escape.dat"));
}
