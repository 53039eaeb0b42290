// Resource names and the file object through which every file but the sound streams is opened.
// "user:name" lives in the per-user folder; anything else lives under assets/.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/CountedPtr.h"

std::string ResolvePath(const std::string& name);
// True for a regular file that opens for reading; a folder, a device or a pipe is no file here.
bool FileExists(const std::string& name);
// Always true; a missing file is not an error. A save in the user folder loses its ".bak" with it,
// so a deleted save cannot come back from its last good copy.
bool RemoveFile(const std::string& name);
// Writes a whole file as "name.tmp" beside it (a new file: a stale one, a link or an empty folder
// planted there is removed first, never written through; behind a folder with files in it,
// "name.tmp2" to "name.tmp9" are tried), flushed to disk, then renamed over the old file, which
// stays as "name.bak"; the folder is flushed after the rename. A failed write (logged, false) never
// leaves a damaged or half-written file in its place. A file that LoadSavedFile found present but
// unreadable is not written at all this run (false, logged once). The saves handed to the save
// writer before are finished first, so that the files change in the order they were saved.
bool WriteFileReplacing(const std::string& name, const void* data, size_t count);
// The same on the save writer's thread when start-up has made one: true once handed over (a failure
// is logged there), false for a file whose saves are refused. Without a writer, written now.
bool WriteFileReplacingLater(const std::string& name, std::vector<uint8_t> bytes);
// Returns once every save handed to the save writer is done. Whatever reads or removes a saved file
// calls it first, so that it never finds a file that is still to change.
void FinishSavedFiles();
// The save writer's step: the path resolved already, nothing waited for.
bool WriteFileReplacingAt(const std::string& path, const void* data, size_t count);

// How a saved file stands before it is read.
enum class SavedFileState { kMissing, kReadable, kUnreadable, kNotAFile };
SavedFileState ProbeSavedFile(const std::string& name, int* error = nullptr);

// Reads a saved file of the user folder through load, which answers whether the data passed its
// checks. A file that fails them is kept as "name.bad" (an older one there is replaced; behind a
// folder, "name.bad2" to "name.bad9") and "name.bak" is tried; a file that exists but cannot be
// read, or cannot be kept aside, is left alone, and its saves are refused for the rest of the run.
enum class SavedLoad { kLoaded, kLoadedBackup, kMissing, kFailed };
SavedLoad LoadSavedFile(const std::string& name, const std::function<bool(const std::string& candidate)>& load);
// A new run: forget which files were refused (the start-up of the game calls it).
void ResetSavedFileGuards();
// Removes what a killed save left at the temporary names of these saved files (resource names):
// files, and folders when empty. Any other "*.tmp" is left alone, as is a folder with anything in it.
void RemoveStaleTempFiles(const std::vector<std::string>& savedNames);
// For fault-injection tests only: from now on every WriteFileReplacing stops after that many bytes,
// as on a full disk (the write fails with ENOSPC, the temporary file is removed). -1 turns it off.
void SetWriteFaultForTests(int64_t bytesBeforeFailure);

// What one file read whole may be at the most. Every bound lies far above what the game ships (its
// largest text file is some 30 KB, its largest picture file about 1 MB), and keeps the peak of any
// one file well under the memory of a small machine.
constexpr int64_t kMaxTextFileBytes = 2 << 20;    // XML, font descriptors, INI files, the trajectories
constexpr int64_t kMaxMediaFileBytes = 64 << 20;  // pictures, sounds and video clips

// Reads a whole file into bytes. Only a regular file is read (a device could be read for ever and a
// pipe would block the game; either answers false quietly, as a missing file does), and only one of
// at most maxBytes, refused from its size before a byte of it is read with one log line, which sets
// refused when given. what names the kind of file in that line ("font descriptor", "picture").
bool ReadWholeFile(const std::string& name, std::string& bytes, int64_t maxBytes, const char* what,
                   bool* refused = nullptr);
bool ReadWholeFile(const std::string& name, std::vector<uint8_t>& bytes, int64_t maxBytes, const char* what,
                   bool* refused = nullptr);

// A C stream on a path (already resolved) for code that hands the stream on, as the sound streams do
// to their decoder; null for what is missing or no regular file. size is the file's.
FILE* OpenRegularFile(const std::string& path, int64_t& size);

// A descriptor for writing at the path (already resolved) with the open flags given, only for a
// regular file or a new one: never through a link, never waiting on a pipe, never on a device; a file
// is truncated only once it is known to be one. -1 with why filled in otherwise.
int OpenRegularFileForWriting(const std::string& path, int flags, bool truncate, std::string* why = nullptr);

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
    // For reading, only a regular file opens (anything else fails as a missing file does), and
    // opening never waits on a pipe.
    bool Open(const std::string& name, bool write);
    // For writing at the end, only a regular file or a new one (OpenRegularFileForWriting);
    // truncated first on request. why says what stood in the way.
    bool OpenLog(const std::string& name, bool truncate, std::string* why = nullptr);
    bool IsOpen() const { return mHandle != nullptr; }
    int64_t GetSize() const;                    // -1 without a handle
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
