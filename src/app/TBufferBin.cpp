/*
 * Writes the store to a file with an optional four-byte checksum in front, and reads it back after
 * checking the size. The data enters the store before it is verified, because Checksum works on
 * the store; a mismatch empties it again. A successful load clears mLoadError, and later overruns
 * can set it anew.
 */
#include "app/TBufferBin.h"

#include "app/File.h"
#include "app/TLog.h"

bool TBufferBin::Save(const std::string& name, bool checksum, uint32_t seed) const
{
    std::vector<uint8_t> file;
    file.reserve(GetByteCount() + 4);
    if (checksum) {
        uint32_t crc = Checksum(seed);
        // Lowest byte first: 0x12345678 is stored as 78 56 34 12, the order in which Load puts it
        // together.
        for (int shift = 0; shift < 32; shift += 8) file.push_back(static_cast<uint8_t>(crc >> shift));
    }
    file.insert(file.end(), GetBytes().begin(), GetBytes().end());
    return WriteFileReplacingLater(name, std::move(file));
}

bool TBufferBin::Load(const std::string& name, bool checksum, uint32_t seed)
{
    return Load(name, checksum, seed, kDefaultMaxBytes);
}

bool TBufferBin::Load(const std::string& name, bool checksum, uint32_t seed, int64_t maxBytes)
{
    Clear();
    File_t file;
    if (!file.OpenShared(name, false)) return false;  // no saved data yet: the caller keeps its defaults
    const int64_t fileSize = file.GetSize();
    if (fileSize < 0) {
        TLog::Instance()->Write("cannot read the size of %s", file.GetPath().c_str());
        mLoadError = true;
        return false;
    }
    if (fileSize > maxBytes) {
        TLog::Instance()->Write("%s is %lld bytes, more than such a file can be (%lld): not read",
                                file.GetPath().c_str(), static_cast<long long>(fileSize),
                                static_cast<long long>(maxBytes));
        mLoadError = true;
        return false;
    }
    // Fits only because of the limit above, so maxBytes must stay below 2^31.
    int32_t size = static_cast<int32_t>(fileSize);
    if (checksum && size < 4) {
        TLog::Instance()->Write("%s is too short for its checksum (%d bytes)", file.GetPath().c_str(), size);
        mLoadError = true;
        return false;
    }
    uint32_t stored = 0;
    if (checksum) {
        uint8_t head[4] = {};
        if (file.Read(head, 4) != 1) {
            TLog::Instance()->Write("%s ends before its checksum", file.GetPath().c_str());
            mLoadError = true;
            return false;
        }
        // The cast keeps a top byte of 0x80 or more from being shifted into the sign bit of an
        // int.
        stored = head[0] | (head[1] << 8) | (head[2] << 16) | (static_cast<uint32_t>(head[3]) << 24);
        size -= 4;
    }
    // A 10-byte file with a checksum leaves 6 data bytes; a 4-byte one leaves none, and the read
    // is skipped.
    std::vector<uint8_t> data(static_cast<size_t>(size));
    if (size > 0 && file.Read(data.data(), size) != 1) {
        TLog::Instance()->Write("%s ends before its %d data bytes", file.GetPath().c_str(), size);
        mLoadError = true;
        return false;
    }
    std::string path = file.GetPath();
    file.Close();
    AssignBytes(std::move(data));
    if (checksum && Checksum(seed) != stored) {
        TLog::Instance()->Write("%s is damaged: checksum mismatch", path.c_str());
        Clear();
        mLoadError = true;
        return false;
    }
    mLoadError = false;
    return true;
}
