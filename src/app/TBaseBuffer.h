// The binary stream of every saved file and state record: a byte store read from the front and
// appended at the back. Integers are little-endian, floats are int32 thousandths, bools one byte,
// strings carry a 16-bit length, nested streams a trailing CRC-32.
//
// Reads never go past the end and never trust a count: a count or length larger than the bytes
// left is cut to them, and the stream is told through OnReadOverrun so its owner can flag the data.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// CRC-32 with the polynomial 0x04C11DB7, most significant bit first, no final XOR, starting from the
// given register value. With 0xFFFFFFFF this is CRC-32/MPEG-2.
uint32_t Crc32Update(uint32_t crc, const uint8_t* data, size_t count);

class TBaseBuffer {
public:
    static constexpr uint32_t kNestedSeed = 0x5EED0B1Fu;  // the seed of every nested stream's CRC
    static constexpr size_t kMaxStringLength = 32767;     // a length with the top bit set means none

    TBaseBuffer() = default;
    TBaseBuffer(const TBaseBuffer&) = default;
    TBaseBuffer& operator=(const TBaseBuffer&) = default;
    virtual ~TBaseBuffer() = default;

    virtual bool Save(const std::string& /*name*/, bool /*checksum*/, uint32_t /*seed*/) const { return false; }
    virtual bool Load(const std::string& /*name*/, bool /*checksum*/, uint32_t /*seed*/) { return false; }
    // Savers and loaders name their sections with these; they add no bytes.
    virtual void WriteLabel(const std::string& /*label*/) {}
    virtual void ReadLabel(const std::string& /*label*/) {}
    virtual void EndLabel() {}
    virtual void Clear();
    virtual void WriteByte(int value);  // the low 8 bits
    virtual void WriteBuffer(const TBaseBuffer& inner);
    virtual uint8_t ReadByte();  // 0 past the end, without moving
    virtual void ReadBuffer(TBaseBuffer& inner);
    virtual uint32_t Checksum(uint32_t seed) const;  // 0 for an empty store, whatever the seed

    void WriteInt16(int value);
    void WriteInt32(int32_t value);
    void WriteFloat(float value);
    void WriteBool(bool value) { WriteByte(value ? 1 : 0); }
    void WriteString(const std::string& text);
    void WriteBytes(const std::vector<uint8_t>& bytes);
    void WriteRawBytes(const uint8_t* data, size_t count);  // as they are, without a count before them

    int16_t ReadInt16();
    int32_t ReadInt32();
    float ReadFloat();
    bool ReadBool() { return ReadByte() != 0; }
    std::string ReadString();
    void ReadString(std::string& out) { out = ReadString(); }
    void ReadBytes(std::vector<uint8_t>& bytes);

    const std::vector<uint8_t>& GetBytes() const { return mBytes; }
    size_t GetByteCount() const { return mBytes.size(); }
    bool IsEmpty() const { return mBytes.empty(); }
    size_t GetBytesLeft() const;
    // Positions and size are in bits; every operation moves them by whole bytes.
    int64_t GetSize() const { return mSize; }
    int64_t GetReadPosition() const { return mReadPos; }
    int64_t GetWritePosition() const { return mWritePos; }

protected:
    // Called when a read wanted more bytes than were left, or met a count that cannot be right.
    virtual void OnReadOverrun() {}
    void AssignBytes(std::vector<uint8_t> bytes);  // the store becomes these bytes, read from the start

private:
    std::vector<uint8_t> mBytes;
    int64_t mSize = 0;
    int64_t mReadPos = 0;
    int64_t mWritePos = 0;
};
