#include "app/TBaseBuffer.h"

#include <array>
#include <cmath>
#include <limits>

#include "app/TLog.h"

namespace {
const uint32_t kCrcPolynomial = 0x04C11DB7u;

const std::array<uint32_t, 256>& Crc32Table()
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t b = 0; b < 256; ++b) {
            uint32_t value = b << 24;
            for (int bit = 0; bit < 8; ++bit)
                value = (value & 0x80000000u) ? (value << 1) ^ kCrcPolynomial : value << 1;
            entries[b] = value;
        }
        return entries;
    }();
    return table;
}

// Single-precision thousandths, truncated toward zero; values beyond int32 saturate instead of
// being undefined, and NaN stores 0. A product that misses a whole number only by the float's own
// rounding is that number: a value read from a file (n / 1000) then writes back as n, where plain
// truncation stored n - 1 for some (4.003 became 4.002, then 4.001) and drifted on every save.
int32_t ToThousandths(float value)
{
    float scaled = value * 1000.0f;
    if (std::isnan(scaled)) return 0;
    if (scaled >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (scaled <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    const float nearest = std::nearbyint(scaled);
    if (std::fabs(scaled - nearest) <= std::fabs(scaled) * 0x1p-21f) return static_cast<int32_t>(nearest);
    return static_cast<int32_t>(scaled);
}
}  // namespace

uint32_t Crc32Update(uint32_t crc, const uint8_t* data, size_t count)
{
    const std::array<uint32_t, 256>& table = Crc32Table();
    for (size_t i = 0; i < count; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFFu];
    return crc;
}

void TBaseBuffer::Clear()
{
    mBytes.clear();
    mSize = 0;
    mReadPos = 0;
    mWritePos = 0;
}

void TBaseBuffer::WriteByte(int value)
{
    // Every operation moves the write position by whole bytes, so it always sits at the end of the store.
    mBytes.push_back(static_cast<uint8_t>(value & 0xFF));
    mWritePos += 8;
    if (mWritePos > mSize) mSize = mWritePos;
}

uint8_t TBaseBuffer::ReadByte()
{
    size_t index = static_cast<size_t>((mReadPos + 7) / 8);
    if (index >= mBytes.size()) {
        OnReadOverrun();
        return 0;
    }
    mReadPos += 8;
    return mBytes[index];
}

size_t TBaseBuffer::GetBytesLeft() const
{
    size_t read = static_cast<size_t>((mReadPos + 7) / 8);
    return read < mBytes.size() ? mBytes.size() - read : 0;
}

uint32_t TBaseBuffer::Checksum(uint32_t seed) const
{
    if (mBytes.empty()) return 0;
    return Crc32Update(seed, mBytes.data(), mBytes.size());
}

void TBaseBuffer::WriteInt16(int value)
{
    WriteByte(value);
    WriteByte(value >> 8);
}

void TBaseBuffer::WriteInt32(int32_t value)
{
    uint32_t bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) WriteByte(static_cast<int>((bits >> shift) & 0xFFu));
}

void TBaseBuffer::WriteFloat(float value)
{
    WriteInt32(ToThousandths(value));
}

void TBaseBuffer::WriteString(const std::string& text)
{
    size_t length = text.size();
    if (length > kMaxStringLength) {
        // A longer length would read back as an empty string and shift every field after it.
        TLog::Instance()->Write("stream string of %zu bytes cut to %zu", length, kMaxStringLength);
        length = kMaxStringLength;
    }
    WriteByte(static_cast<int>(length & 0xFF));
    WriteByte(static_cast<int>(length >> 8));
    for (size_t i = 0; i < length; ++i) WriteByte(static_cast<uint8_t>(text[i]));
}

void TBaseBuffer::WriteBytes(const std::vector<uint8_t>& bytes)
{
    WriteInt32(static_cast<int32_t>(bytes.size()));
    WriteRawBytes(bytes.data(), bytes.size());
}

void TBaseBuffer::WriteRawBytes(const uint8_t* data, size_t count)
{
    mBytes.insert(mBytes.end(), data, data + count);
    mWritePos += static_cast<int64_t>(count) * 8;
    if (mWritePos > mSize) mSize = mWritePos;
}

void TBaseBuffer::WriteBuffer(const TBaseBuffer& inner)
{
    // Copied first, so that a stream can nest itself.
    const std::vector<uint8_t> bytes = inner.mBytes;
    uint32_t crc = inner.Checksum(kNestedSeed);
    WriteBytes(bytes);
    WriteInt32(static_cast<int32_t>(crc));
}

int16_t TBaseBuffer::ReadInt16()
{
    uint32_t low = ReadByte();
    uint32_t high = ReadByte();
    return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
}

int32_t TBaseBuffer::ReadInt32()
{
    uint32_t bits = 0;
    for (int shift = 0; shift < 32; shift += 8) bits |= static_cast<uint32_t>(ReadByte()) << shift;
    return static_cast<int32_t>(bits);
}

float TBaseBuffer::ReadFloat()
{
    return static_cast<float>(ReadInt32()) / 1000.0f;
}

std::string TBaseBuffer::ReadString()
{
    uint32_t low = ReadByte();
    uint32_t high = ReadByte();
    if (high & 0x80u) {
        OnReadOverrun();
        return std::string();
    }
    // Past the end every byte reads as 0 (and marks the stream), so a cut string keeps its length.
    const size_t length = low | (high << 8);
    std::string text;
    text.reserve(length);
    for (size_t i = 0; i < length; ++i) text.push_back(static_cast<char>(ReadByte()));
    return text;
}

void TBaseBuffer::ReadBytes(std::vector<uint8_t>& bytes)
{
    int32_t count = ReadInt32();
    bytes.clear();
    if (count < 0) {
        OnReadOverrun();
        return;
    }
    size_t wanted = static_cast<size_t>(count);
    size_t left = GetBytesLeft();
    if (wanted > left) {
        // A count beyond the data is never believed: only what is there is taken.
        OnReadOverrun();
        wanted = left;
    }
    size_t start = static_cast<size_t>((mReadPos + 7) / 8);
    bytes.assign(mBytes.begin() + static_cast<std::ptrdiff_t>(start),
                 mBytes.begin() + static_cast<std::ptrdiff_t>(start + wanted));
    mReadPos += static_cast<int64_t>(wanted) * 8;
}

void TBaseBuffer::ReadBuffer(TBaseBuffer& inner)
{
    std::vector<uint8_t> bytes;
    ReadBytes(bytes);
    ReadInt32();  // the nested CRC is part of the format but is not checked on reading
    inner.AssignBytes(std::move(bytes));
}

void TBaseBuffer::AssignBytes(std::vector<uint8_t> bytes)
{
    mBytes = std::move(bytes);
    mSize = static_cast<int64_t>(mBytes.size()) * 8;
    mWritePos = mSize;
    mReadPos = 0;
}
