/*
 * Pins down the byte format that TBaseBuffer writes and reads, using TBufferBin as the store in
 * nearly every test. Reading and writing keep separate positions, both counted in bits, so a
 * stream can be filled and then read from its start without rewinding. Fields carry no type marks,
 * so they must be read in the order they were written. Strings begin with a 16-bit length; byte
 * vectors and nested streams begin with a 32-bit count, and a nested stream ends with a checksum.
 * Input that is too short yields what is there and raises the load error.
 */
#include "app/TBaseBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/TBufferBin.h"

namespace {
using Bytes = std::vector<uint8_t>;

// A bit-by-bit CRC written straight from the definition, to check the table-driven one against.
uint32_t ReferenceCrc(uint32_t crc, const Bytes& data)
{
    for (uint8_t byte : data) {
        // The byte enters at the top because this CRC takes the highest bit first.
        crc ^= static_cast<uint32_t>(byte) << 24;
        // A set top bit is shifted out and the polynomial is folded in. There is no final
        // inversion, so the register itself is the result.
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// Building the stream only through writes leaves its read position at the start.
TBufferBin StreamOf(const Bytes& bytes)
{
    TBufferBin stream;
    for (uint8_t b : bytes) stream.WriteByte(b);
    return stream;
}

std::string Hex(const Bytes& bytes)
{
    std::string text;
    char cell[4];
    for (uint8_t b : bytes) {
        snprintf(cell, sizeof(cell), "%02X ", b);
        text += cell;
    }
    return text;
}
}  // namespace

// One write and the bytes it must leave in an empty stream. The name also becomes part of the
// GoogleTest name, so it has to be unique and made of letters, digits and underscores.
struct EncodingCase {
    const char* name;
    std::function<void(TBaseBuffer&)> write;
    Bytes expected;
};

// GoogleTest finds this through the argument's type, so it has to stay in the same namespace as
// EncodingCase. Failures then show the name instead of a dump of the object.
void PrintTo(const EncodingCase& c, std::ostream* os)
{
    *os << c.name;
}

class StreamEncodingTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(StreamEncodingTest, WritesTheExactBytes)
{
    const EncodingCase& c = GetParam();
    TBufferBin stream;
    c.write(stream);
    EXPECT_EQ(Hex(stream.GetBytes()), Hex(c.expected));
    // Sizes are in bits: an int32 gives 4 bytes and a size of 32.
    EXPECT_EQ(stream.GetSize(), static_cast<int64_t>(c.expected.size()) * 8);
    EXPECT_EQ(stream.GetWritePosition(), stream.GetSize());
    EXPECT_EQ(stream.GetReadPosition(), 0);
}

// A float is stored as an int32 of thousandths, cut toward zero: 1.0 gives 1000, which is 0x3E8
// and so E8 03 00 00, and -0.0015 gives -1, four FF bytes. Values beyond the int32 range stop at
// its ends, and NaN gives 0. Integers are stored low byte first.
INSTANTIATE_TEST_SUITE_P(
    Values, StreamEncodingTest,
    ::testing::Values(
        EncodingCase{"byte_keeps_low_bits", [](TBaseBuffer& s) { s.WriteByte(0x1FF); }, {0xFF}},
        EncodingCase{"int32_little_endian", [](TBaseBuffer& s) { s.WriteInt32(0x12345678); }, {0x78, 0x56, 0x34, 0x12}},
        EncodingCase{"int32_negative", [](TBaseBuffer& s) { s.WriteInt32(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        EncodingCase{"int16_minus_one", [](TBaseBuffer& s) { s.WriteInt16(-1); }, {0xFF, 0xFF}},
        EncodingCase{"float_version_one", [](TBaseBuffer& s) { s.WriteFloat(1.0f); }, {0xE8, 0x03, 0x00, 0x00}},
        EncodingCase{"float_truncated_thousandths", [](TBaseBuffer& s) { s.WriteFloat(0.12345f); }, {123, 0, 0, 0}},
        EncodingCase{"float_negative_toward_zero",
                     [](TBaseBuffer& s) { s.WriteFloat(-1.2345f); },
                     {0x2E, 0xFB, 0xFF, 0xFF}},  // -1234
        EncodingCase{"float_tenth", [](TBaseBuffer& s) { s.WriteFloat(0.1f); }, {100, 0, 0, 0}},
        EncodingCase{"float_tiny_negative", [](TBaseBuffer& s) { s.WriteFloat(-0.0015f); }, {0xFF, 0xFF, 0xFF, 0xFF}},
        EncodingCase{"float_below_a_thousandth", [](TBaseBuffer& s) { s.WriteFloat(0.0004f); }, {0, 0, 0, 0}},
        // These three lock a departure: past the int32 range or NaN, the plain conversion is undefined.
        EncodingCase{"float_too_big_saturates", [](TBaseBuffer& s) { s.WriteFloat(1e12f); }, {0xFF, 0xFF, 0xFF, 0x7F}},
        EncodingCase{
            "float_too_small_saturates", [](TBaseBuffer& s) { s.WriteFloat(-1e12f); }, {0x00, 0x00, 0x00, 0x80}},
        EncodingCase{"float_nan_is_zero", [](TBaseBuffer& s) { s.WriteFloat(std::nanf("")); }, {0, 0, 0, 0}},
        EncodingCase{"bools", [](TBaseBuffer& s) { s.WriteBool(true), s.WriteBool(false); }, {1, 0}},
        EncodingCase{"empty_string", [](TBaseBuffer& s) { s.WriteString(""); }, {0, 0}},
        EncodingCase{"string_16_bit_length", [](TBaseBuffer& s) { s.WriteString("ab\xE9"); }, {3, 0, 'a', 'b', 0xE9}},
        EncodingCase{"byte_vector",
                     [](TBaseBuffer& s) {
                         // The count takes four bytes here, against two for a string.
                         s.WriteBytes({9, 8, 7});
                     },
                     {3, 0, 0, 0, 9, 8, 7}},
        EncodingCase{"labels_add_nothing",
                     [](TBaseBuffer& s) {
                         // Labels leave no trace in this store, so wrapping fields in them does
                         // not change its format.
                         s.WriteLabel("userslist");
                         s.WriteByte(5);
                         s.EndLabel();
                     },
                     {5}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StreamEncodingTest, LongStringHasItsLengthInTwoBytes)
{
    TBufferBin stream;
    stream.WriteString(std::string(300, 'x'));
    // The two length bytes and 300 characters. 300 is 0x012C, so 2C comes first.
    ASSERT_EQ(stream.GetByteCount(), 302u);
    EXPECT_EQ(stream.GetBytes()[0], 0x2C);
    EXPECT_EQ(stream.GetBytes()[1], 0x01);
    EXPECT_EQ(stream.ReadString(), std::string(300, 'x'));
}

TEST(StreamEncodingTest, StringBeyondTheFormatIsCutSoTheFieldsAfterItSurvive)
{
    TBufferBin stream;
    // 40000 is 0x9C40, whose top bit the reader refuses as a length. Length and characters must be
    // cut together, or the int32 after them would be read from the wrong place.
    stream.WriteString(std::string(40000, 'y'));
    stream.WriteInt32(77);
    EXPECT_EQ(stream.ReadString().size(), TBaseBuffer::kMaxStringLength);
    EXPECT_EQ(stream.ReadInt32(), 77);
}

TEST(StreamReadTest, ReadsBackWhatWasWritten)
{
    TBufferBin stream;
    stream.WriteInt32(-123456);
    stream.WriteInt16(-2);
    stream.WriteFloat(2.5f);
    stream.WriteBool(true);
    stream.WriteString("name");
    stream.WriteBytes({1, 2});
    stream.WriteByte(200);  // a non-zero byte other than 1 is true as well
    EXPECT_EQ(stream.ReadInt32(), -123456);
    EXPECT_EQ(stream.ReadInt16(), -2);
    EXPECT_FLOAT_EQ(stream.ReadFloat(), 2.5f);
    EXPECT_TRUE(stream.ReadBool());
    EXPECT_EQ(stream.ReadString(), "name");
    // The old content must be replaced, not appended to.
    Bytes bytes{42};
    stream.ReadBytes(bytes);
    EXPECT_EQ(bytes, (Bytes{1, 2}));
    EXPECT_TRUE(stream.ReadBool());
    // Ending exactly on the last byte shows that every field was read at its written width, and it
    // is not an error.
    EXPECT_EQ(stream.GetBytesLeft(), 0u);
    EXPECT_FALSE(stream.GetLoadError());
}

TEST(StreamReadTest, FloatKeepsThreeDecimals)
{
    // The stored bytes are 0x05DC, and 1500 thousandths read back as 1.5.
    TBufferBin stream = StreamOf({0xDC, 0x05, 0, 0});  // 1500
    EXPECT_FLOAT_EQ(stream.ReadFloat(), 1.5f);
    // Clearing also resets the read position, so the next value is read from the start.
    stream.Clear();
    stream.WriteFloat(0.12345f);
    EXPECT_FLOAT_EQ(stream.ReadFloat(), 0.123f);
}

TEST(StreamChecksumTest, MatchesTheMpeg2CheckValue)
{
    TBufferBin stream;
    // These nine digits are the customary check input for CRC algorithms.
    for (char c : std::string("123456789")) stream.WriteByte(c);
    EXPECT_EQ(stream.Checksum(0xFFFFFFFFu), 0x0376E6E7u);
}

TEST(StreamChecksumTest, MatchesTheBitwiseDefinitionForAnySeed)
{
    Bytes data;
    // The added i >> 3 shifts the pattern every eight bytes, so it is not a plain repetition.
    for (int i = 0; i < 1000; ++i) data.push_back(static_cast<uint8_t>(i * 37 + (i >> 3)));
    TBufferBin stream = StreamOf(data);
    for (uint32_t seed : {0u, 1u, 0xFFFFFFFFu, 0x12345678u, TBaseBuffer::kNestedSeed})
        EXPECT_EQ(stream.Checksum(seed), ReferenceCrc(seed, data)) << "seed " << seed;
}

TEST(StreamChecksumTest, EmptyStoreGivesZeroWhateverTheSeed)
{
    TBufferBin stream;
    // The seed must not come back as the result, although the bitwise loop above would return it
    // for no data.
    for (uint32_t seed : {0u, 0xFFFFFFFFu, 0xDEADBEEFu}) EXPECT_EQ(stream.Checksum(seed), 0u) << "seed " << seed;
}

TEST(NestedStreamTest, CarriesCountBytesAndCrcAndTheOuterStreamGoesOn)
{
    TBufferBin inner;
    inner.WriteByte(0xAA);
    inner.WriteByte(0xBB);
    TBufferBin outer;
    outer.WriteByte(7);
    outer.WriteBuffer(inner);
    outer.WriteByte(9);

    // The checksum covers the inner bytes alone, without the count before them.
    uint32_t crc = ReferenceCrc(TBaseBuffer::kNestedSeed, {0xAA, 0xBB});
    Bytes expected{7, 2, 0, 0, 0, 0xAA, 0xBB};
    // Appends the checksum low byte first, like the other integers.
    for (int shift = 0; shift < 32; shift += 8) expected.push_back(static_cast<uint8_t>(crc >> shift));
    expected.push_back(9);
    EXPECT_EQ(Hex(outer.GetBytes()), Hex(expected));

    TBufferBin back;
    back.WriteByte(0x55);  // replaced by the read
    EXPECT_EQ(outer.ReadByte(), 7);
    outer.ReadBuffer(back);
    // Reading 9 here proves that ReadBuffer also stepped over the four checksum bytes.
    EXPECT_EQ(outer.ReadByte(), 9);
    EXPECT_EQ(back.GetBytes(), (Bytes{0xAA, 0xBB}));
    // The filled stream is ready to be read from its first byte.
    EXPECT_EQ(back.ReadByte(), 0xAA);
    EXPECT_EQ(back.ReadByte(), 0xBB);
    EXPECT_FALSE(outer.GetLoadError());
}

TEST(NestedStreamTest, EmptyInnerStreamHasAZeroCrc)
{
    TBufferBin inner, outer;
    outer.WriteBuffer(inner);
    // Four bytes of count and four of checksum, all zero because an empty store has checksum 0.
    EXPECT_EQ(outer.GetBytes(), Bytes(8, 0));
}

TEST(NestedStreamTest, DamagedNestedCrcIsNotChecked)
{
    TBufferBin inner;
    inner.WriteInt32(31);
    TBufferBin outer;
    outer.WriteBuffer(inner);
    Bytes bytes = outer.GetBytes();
    // The last byte belongs to the stored checksum, so the count and the inner data stay intact.
    // The read passes over the checksum without comparing it, and the load error stays clear.
    bytes[bytes.size() - 1] ^= 0xFF;
    TBufferBin damaged = StreamOf(bytes);
    TBufferBin back;
    damaged.ReadBuffer(back);
    EXPECT_EQ(back.ReadInt32(), 31);
    EXPECT_FALSE(damaged.GetLoadError());
}

// Short or corrupt data: never a read past the end, never a count believed beyond the bytes left.
struct ShortCase {
    const char* name;
    Bytes data;
    std::function<std::string(TBaseBuffer&)> read;  // what was read, as text
    std::string expected;
    // What must remain unread afterwards; it shows whether a refused count still consumed the data
    // behind it.
    size_t bytesLeft;
};

void PrintTo(const ShortCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShortStreamTest : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortStreamTest, ReadsWhatIsThereAndFlagsTheStream)
{
    const ShortCase& c = GetParam();
    TBufferBin stream = StreamOf(c.data);
    EXPECT_EQ(c.read(stream), c.expected);
    EXPECT_EQ(stream.GetBytesLeft(), c.bytesLeft);
    // The position is in bits, hence the factor of 8. It may reach the end but not pass it.
    EXPECT_LE(stream.GetReadPosition(), static_cast<int64_t>(c.data.size()) * 8);
    EXPECT_TRUE(stream.GetLoadError());
}

// Gives the vector as hex text, so that it fits the string result every case returns.
std::string BytesRead(TBaseBuffer& s)
{
    Bytes bytes;
    s.ReadBytes(bytes);
    return Hex(bytes);
}

// Missing bytes count as zero: 34 12 read as an int32 gives 0x1234, and a string of length 5 with
// two characters left is filled up with three NULs. A vector count too large is cut to the bytes
// present, so 0x7FFFFFFF with three bytes left gives three. A negative count, or a string length
// with its top bit set, reads nothing more and leaves the following bytes where they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortStreamTest,
    ::testing::Values(
        ShortCase{"byte_of_empty_stream", {}, [](TBaseBuffer& s) { return std::to_string(s.ReadByte()); }, "0", 0},
        ShortCase{"int32_from_two_bytes",
                  {0x34, 0x12},
                  [](TBaseBuffer& s) { return std::to_string(s.ReadInt32()); },
                  std::to_string(0x1234),
                  0},
        ShortCase{
            "float_from_nothing", {}, [](TBaseBuffer& s) { return std::to_string(s.ReadFloat()); }, "0.000000", 0},
        ShortCase{"string_of_exhausted_stream", {}, [](TBaseBuffer& s) { return s.ReadString(); }, "", 0},
        ShortCase{"string_longer_than_the_data",
                  {5, 0, 'a', 'b'},
                  [](TBaseBuffer& s) { return s.ReadString(); },
                  std::string("ab\0\0\0", 5),
                  0},
        // Locks a departure: a length no writer makes also marks the stream damaged.
        ShortCase{
            "string_length_with_top_bit", {0x00, 0x80, 'a'}, [](TBaseBuffer& s) { return s.ReadString(); }, "", 1},
        ShortCase{"huge_vector_count", {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3}, BytesRead, "01 02 03 ", 0},
        ShortCase{"negative_vector_count", {0xFF, 0xFF, 0xFF, 0xFF, 1, 2}, BytesRead, "", 2},
        ShortCase{"nested_stream_with_huge_count",
                  {0x00, 0x00, 0x00, 0x40, 0xAA},
                  [](TBaseBuffer& s) {
                      TBufferBin inner;
                      // The count claims 0x40000000 bytes but one is left. That byte is kept, and
                      // nothing remains for the checksum.
                      s.ReadBuffer(inner);
                      return Hex(inner.GetBytes());
                  },
                  "AA ",
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShortStreamTest, ByteReadPastTheEndDoesNotMove)
{
    TBufferBin stream = StreamOf({1});
    EXPECT_EQ(stream.ReadByte(), 1);
    EXPECT_FALSE(stream.GetLoadError());
    EXPECT_EQ(stream.ReadByte(), 0);
    EXPECT_EQ(stream.ReadByte(), 0);
    // One byte was read, so the position is 8 bits; the two failed reads did not add to it. Had
    // they moved it, the byte written next would be skipped.
    EXPECT_EQ(stream.GetReadPosition(), 8);
    stream.WriteByte(2);  // a later write is read next
    EXPECT_EQ(stream.ReadByte(), 2);
}

TEST(StreamStateTest, ClearEmptiesTheStoreAndThePositions)
{
    TBufferBin stream = StreamOf({1, 2, 3});
    // Moves the read position off zero, so that the reset by Clear can be seen.
    stream.ReadByte();
    stream.Clear();
    EXPECT_TRUE(stream.IsEmpty());
    EXPECT_EQ(stream.GetSize(), 0);
    EXPECT_EQ(stream.GetReadPosition(), 0);
    EXPECT_EQ(stream.GetWritePosition(), 0);
}

TEST(StreamStateTest, PlainStreamHasNoFile)
{
    // The base class itself, without a file behind it: saving and loading must answer false rather
    // than pretend success.
    TBaseBuffer stream;
    EXPECT_FALSE(stream.Save("user:x", true, 1));
    EXPECT_FALSE(stream.Load("user:x", true, 1));
}
