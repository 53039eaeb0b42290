// A stream that moves its whole store to and from a file, optionally behind a CRC-32 of the data
// taken from a seed that the file's writer and reader share.
#pragma once
#include "app/TBaseBuffer.h"

class TBufferBin : public TBaseBuffer {
public:
    // The file is replaced only once the new one is completely on disk; a failure leaves the old one.
    // On the save writer's thread when there is one: true once handed over.
    bool Save(const std::string& name, bool checksum, uint32_t seed) const override;
    // False when the file is missing (the flag is kept) or is short or damaged (the flag is set and
    // the stream left empty).
    bool Load(const std::string& name, bool checksum, uint32_t seed) override;
    // The same for a file that can be at most maxBytes long (checksum included): a longer one is
    // refused from its size, before a byte of it is read.
    bool Load(const std::string& name, bool checksum, uint32_t seed, int64_t maxBytes);
    static constexpr int64_t kDefaultMaxBytes = 16 << 20;

    // Set by a failed load, and by any read that ran out of data or met an impossible count.
    bool GetLoadError() const { return mLoadError; }

protected:
    void OnReadOverrun() override { mLoadError = true; }

private:
    bool mLoadError = false;
};
