// Resource names and the file object through which every file but the sound streams is opened.
// "user:name" lives in the per-user folder; anything else lives under assets/.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/CountedPtr.h"

std::string ResolvePath(const std::string& name);
bool FileExists(const std::string& name);
bool RemoveFile(const std::string& name);  // always true; a missing file is not an error
// Writes a whole file as "name.tmp" beside it, flushed to disk, then renamed over the old file, so a
// failed write (logged, false) never leaves a damaged or half-written file in its place.
bool WriteFileReplacing(const std::string& name, const void* data, size_t count);
// For fault-injection tests only: from now on every WriteFileReplacing stops after that many bytes,
// as on a full disk (the write fails with ENOSPC, the temporary file is removed). -1 turns it off.
void SetWriteFaultForTests(int64_t bytesBeforeFailure);

// True when a name that came from a data file stays inside its root: no absolute path and no ".."
// component. ResolvePath refuses the others, so data can never reach outside assets/ or the user folder.
bool IsSafeResourceName(const std::string& name);

class File_t {
public:
    File_t() = default;
    ~File_t();
    File_t(const File_t&) = delete;
    File_t& operator=(const File_t&) = delete;

    bool OpenShared(const std::string& name, bool write);  // closes the previous file first
    bool Open(const std::string& name, bool write);
    bool IsOpen() const { return mHandle != nullptr; }
    int32_t GetSize() const;                    // -1 without a handle
    int32_t Read(void* buffer, int32_t count);  // 1 when all bytes were read, 0 otherwise, -1 without a handle
    bool Write(const void* buffer, size_t count);
    bool Flush();
    void Close();
    const std::string& GetPath() const { return mPath; }
    FILE* GetHandle() const { return mHandle; }

private:
    FILE* mHandle = nullptr;
    CountedPtr<int> mOpenCount;
    std::string mPath;
    bool mWrite = false;
};
