#include "app/File.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/InstanceLock.h"
#include "app/TLog.h"
#include "app/TPlatform.h"
#include "app/TSaveWriter.h"

namespace {
const char kUserPrefix[] = "user:";
const size_t kUserPrefixLength = sizeof(kUserPrefix) - 1;
std::atomic<int64_t> sWriteFaultAfter{-1};  // see SetWriteFaultForTests
// Files found present but unreadable this run, by path: their saves are refused. The flag says
// whether the refusal was logged yet. The save writer's thread reads it too.
std::map<std::string, bool> sRefusedSaves;
std::mutex sRefusedSavesMutex;
// The reasons a save of each path failed, said once each until a save there succeeds: a full disk
// or a folder gone fails every stroke's save alike. The save writer's thread writes it too.
std::map<std::string, std::set<std::string>> sFailedSaves;
std::mutex sFailedSavesMutex;

void SayFailedSave(const std::string& path, const char* what, const std::string& named, int error)
{
    const std::string reason = strerror(error);
    {
        std::lock_guard<std::mutex> lock(sFailedSavesMutex);
        if (!sFailedSaves[path].insert(std::string(what) + ": " + reason).second) return;
    }
    TLog::Instance()->Write("%s %s: %s", what, named.c_str(), reason.c_str());
}

void ForgetFailedSaves(const std::string& path)
{
    std::lock_guard<std::mutex> lock(sFailedSavesMutex);
    sFailedSaves.erase(path);
}

std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is only durable once the folder's entry is on disk.
void SyncFolder(const std::string& path)
{
    int fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// The file about to be replaced stays as "path.bak", the copy the loaders fall back to. A hard
// link keeps "path" in place all the time; where links are not offered the old file is moved.
void KeepPreviousFile(const std::string& path)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    const std::string backup = path + ".bak";
    unlink(backup.c_str());
    if (link(path.c_str(), backup.c_str()) != 0) rename(path.c_str(), backup.c_str());
}

// The temporary copy goes to "path.tmp"; when something there cannot be removed (a folder with
// files in it), to "path.tmp2" up to "path.tmp9", so that one stray folder cannot stop a file's
// saves for good. A damaged file is kept under ".bad" names alike.
constexpr int kSpareNames = 9;

std::string SpareName(const std::string& path, const char* suffix, int n)
{
    return n == 1 ? path + suffix : path + suffix + std::to_string(n);
}

std::string TempName(const std::string& path, int n)
{
    return SpareName(path, ".tmp", n);
}

// A new file for the temporary copy: whatever a killed save or anybody else left at the name (a
// file, a link, an empty folder) is removed first, and the name is created afresh without
// following a link.
FILE* CreateTempFile(const std::string& path, std::string* tempPath)
{
    for (int n = 1; n <= kSpareNames; ++n) {
        *tempPath = TempName(path, n);
        if (unlink(tempPath->c_str()) != 0 && errno == EISDIR) rmdir(tempPath->c_str());
        const int fd = open(tempPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return nullptr;
        }
        FILE* file = fdopen(fd, "wb");
        if (!file) close(fd);
        return file;
    }
    *tempPath = TempName(path, 1);
    errno = EEXIST;
    return nullptr;
}

// The path whose temporary copy a path is ("x.tmp" and "x.tmp2" to "x.tmp9" are x's); empty for a
// path of no such form.
std::string SavedPathOfTemp(const std::string& path)
{
    const size_t mark = path.rfind(".tmp");
    if (mark == std::string::npos || mark == 0) return std::string();
    const std::string tail = path.substr(mark + 4);
    if (!tail.empty() && (tail.size() != 1 || tail[0] < '2' || tail[0] > '9')) return std::string();
    return path.substr(0, mark);
}

bool IsSaveRefused(const std::string& path)
{
    std::lock_guard<std::mutex> lock(sRefusedSavesMutex);
    auto it = sRefusedSaves.find(path);
    if (it == sRefusedSaves.end()) return false;
    if (!it->second) {
        it->second = true;
        TLog::Instance()->Write("%s was not saved: the file there could not be read, so it stays as it is this run",
                                path.c_str());
    }
    return true;
}

// The guard says so when it loses the folder to another copy.
bool MayWrite(const std::string& path)
{
    return !IsSaveRefused(path) && HoldsUserFolder();
}

void RefuseSaves(const std::string& path, const char* why)
{
    std::lock_guard<std::mutex> lock(sRefusedSavesMutex);
    if (sRefusedSaves.count(path)) return;
    sRefusedSaves[path] = false;
    TLog::Instance()->Write("%s %s: it is left as it is and nothing is saved over it this run", path.c_str(), why);
}

// A descriptor of the file opened with flags (for reading, or for writing with the flags that make
// one), or -1 for what cannot be opened or is no regular file, why told where given. O_NONBLOCK only
// for the open itself: a pipe would otherwise wait there for a writer, or a reader.
int OpenRegularFd(const std::string& path, int flags = O_RDONLY, std::string* why = nullptr)
{
    const int fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        // A pipe without a reader answers ENXIO; a link, ELOOP.
        if (why) *why = errno == ENXIO || errno == ELOOP ? "it is no regular file" : strerror(errno);
        return -1;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (why) *why = "it is no regular file";
        close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

template <typename Bytes>
bool ReadWholeFileInto(const std::string& name, Bytes& bytes, int64_t maxBytes, const char* what, bool* refused)
{
    bytes.clear();
    if (refused) *refused = false;
    File_t file;
    if (!file.OpenShared(name, false)) return false;
    const int64_t size = file.GetSize();
    if (size < 0 || size > maxBytes) {
        if (refused) *refused = true;
        TLog::Instance()->Write("the %s %s is %lld bytes; one may be at most %lld: not read", what,
                                file.GetPath().c_str(), static_cast<long long>(size), static_cast<long long>(maxBytes));
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    if (size > 0 && fread(bytes.data(), static_cast<size_t>(size), 1, file.GetHandle()) != 1) {
        TLog::Instance()->Write("the %s %s cannot be read whole", what, file.GetPath().c_str());
        bytes.clear();
        return false;
    }
    return true;
}

// Where a damaged file is kept: the first of "path.bad", "path.bad2" to "path.bad9" where nothing
// stands, or where an older damaged file does (replaced) while the damaged one is a file too. A
// folder at the name is never removed to make room: what is inside may be anybody's.
bool FindKeptName(const std::string& path, std::string* kept)
{
    struct stat info;
    const bool keepingFolder = lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    for (int n = 1; n <= kSpareNames; ++n) {
        *kept = SpareName(path, ".bad", n);
        if (lstat(kept->c_str(), &info) != 0) {
            if (errno == ENOENT) return true;
            continue;
        }
        if (!keepingFolder && !S_ISDIR(info.st_mode)) return true;
    }
    errno = EEXIST;
    return false;
}

void KeepDamagedFile(const std::string& path, const std::string& savedPath)
{
    std::string kept;
    if (FindKeptName(path, &kept) && rename(path.c_str(), kept.c_str()) == 0) {
        TLog::Instance()->Write("%s is damaged; kept as %s", path.c_str(), kept.c_str());
        return;
    }
    const std::string why = std::string("is damaged and cannot be kept as .bad (") + strerror(errno) + ")";
    if (path == savedPath)
        RefuseSaves(savedPath, why.c_str());
    else
        TLog::Instance()->Write("%s %s", path.c_str(), why.c_str());
}
}  // namespace

void SetWriteFaultForTests(int64_t bytesBeforeFailure)
{
    sWriteFaultAfter = bytesBeforeFailure;
}

bool IsSafeResourceName(const std::string& name)
{
    if (!name.empty() && (name[0] == '/' || name[0] == '\\')) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

std::string ResolvePath(const std::string& rawName)
{
    std::string name = rawName;
    for (char& c : name)
        if (c == '\\') c = '/';
    if (name.compare(0, kUserPrefixLength, kUserPrefix) == 0) {
        std::string rest = name.substr(kUserPrefixLength);
        if (!IsSafeResourceName(rest)) {
            TLog::Instance()->Write("refused resource name %s", rawName.c_str());
            return std::string();
        }
        return TPlatform::Instance()->GetUserFolder() + "/" + rest;
    }
    if (!IsSafeResourceName(name)) {
        TLog::Instance()->Write("refused resource name %s", rawName.c_str());
        return std::string();
    }
    if (name.find("assets/") != std::string::npos) return name;
    return "assets/" + name;
}

bool FileExists(const std::string& name)
{
    std::string path = ResolvePath(name);
    if (path.empty()) return false;
    const int fd = OpenRegularFd(path);
    if (fd < 0) return false;
    close(fd);
    return true;
}

bool RemoveFile(const std::string& name)
{
    FinishSavedFiles();
    std::string path = ResolvePath(name);
    if (path.empty()) return true;
    remove(path.c_str());
    if (name.compare(0, kUserPrefixLength, kUserPrefix) == 0) remove((path + ".bak").c_str());
    return true;
}

bool ReadWholeFile(const std::string& name, std::string& bytes, int64_t maxBytes, const char* what, bool* refused)
{
    return ReadWholeFileInto(name, bytes, maxBytes, what, refused);
}

bool ReadWholeFile(const std::string& name, std::vector<uint8_t>& bytes, int64_t maxBytes, const char* what,
                   bool* refused)
{
    return ReadWholeFileInto(name, bytes, maxBytes, what, refused);
}

FILE* OpenRegularFile(const std::string& path, int64_t& size)
{
    const int fd = OpenRegularFd(path);
    if (fd < 0) return nullptr;
    struct stat info;
    FILE* file = fstat(fd, &info) == 0 ? fdopen(fd, "rb") : nullptr;
    if (!file) {
        close(fd);
        return nullptr;
    }
    size = static_cast<int64_t>(info.st_size);
    return file;
}

SavedFileState ProbeSavedFile(const std::string& name, int* error)
{
    std::string path = ResolvePath(name);
    struct stat info;
    if (path.empty()) return SavedFileState::kMissing;
    if (stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return SavedFileState::kMissing;
        if (error) *error = errno;
        return SavedFileState::kUnreadable;
    }
    if (!S_ISREG(info.st_mode)) return SavedFileState::kNotAFile;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = errno;
        return SavedFileState::kUnreadable;
    }
    close(fd);
    return SavedFileState::kReadable;
}

SavedLoad LoadSavedFile(const std::string& name, const std::function<bool(const std::string&)>& load)
{
    FinishSavedFiles();
    const std::string savedPath = ResolvePath(name);
    bool found = false;
    for (const std::string& candidate : {name, name + ".bak"}) {
        const std::string path = ResolvePath(candidate);
        const bool backup = candidate != name;
        int error = 0;
        switch (ProbeSavedFile(candidate, &error)) {
        case SavedFileState::kMissing:
            continue;
        case SavedFileState::kUnreadable:
            found = true;
            if (!backup) RefuseSaves(savedPath, (std::string("cannot be read (") + strerror(error) + ")").c_str());
            if (backup) TLog::Instance()->Write("%s cannot be read (%s)", path.c_str(), strerror(error));
            continue;
        case SavedFileState::kNotAFile:
            found = true;
            TLog::Instance()->Write("%s is not a file", path.c_str());
            KeepDamagedFile(path, savedPath);
            continue;
        case SavedFileState::kReadable:
            found = true;
            if (load(candidate)) {
                if (backup) TLog::Instance()->Write("%s: using its last good copy %s", savedPath.c_str(), path.c_str());
                return backup ? SavedLoad::kLoadedBackup : SavedLoad::kLoaded;
            }
            KeepDamagedFile(path, savedPath);
        }
    }
    if (found) TLog::Instance()->Write("%s: no good copy is left; using the defaults", savedPath.c_str());
    return found ? SavedLoad::kFailed : SavedLoad::kMissing;
}

void ResetSavedFileGuards()
{
    {
        std::lock_guard<std::mutex> lock(sRefusedSavesMutex);
        sRefusedSaves.clear();
    }
    std::lock_guard<std::mutex> lock(sFailedSavesMutex);
    sFailedSaves.clear();
}

void RemoveStaleTempFiles(const std::vector<std::string>& savedNames)
{
    namespace fs = std::filesystem;
    std::set<std::string> saved;
    std::set<std::string> folders;
    for (const std::string& name : savedNames) {
        const std::string path = ResolvePath(name);
        if (path.empty()) continue;
        saved.insert(path);
        folders.insert(FolderOf(path));
    }
    std::error_code error;
    for (const std::string& folder : folders) {
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            const std::string path = it->path().string();
            if (!saved.count(SavedPathOfTemp(path))) continue;
            // A folder goes only when empty: what is inside is not the game's.
            if (fs::remove(path, error))
                TLog::Instance()->Write("removed %s, left by a save that did not finish", path.c_str());
            error.clear();
        }
        error.clear();
    }
}

bool WriteFileReplacing(const std::string& name, const void* data, size_t count)
{
    FinishSavedFiles();
    const std::string path = ResolvePath(name);
    if (path.empty()) return false;  // refused and logged by ResolvePath
    return WriteFileReplacingAt(path, data, count);
}

bool WriteFileReplacingLater(const std::string& name, std::vector<uint8_t> bytes)
{
    TSaveWriter* writer = TSaveWriter::Existing();
    if (!writer) return WriteFileReplacing(name, bytes.data(), bytes.size());
    const std::string path = ResolvePath(name);
    if (path.empty() || !MayWrite(path)) return false;
    writer->Write(path, std::move(bytes));
    return true;
}

void FinishSavedFiles()
{
    if (TSaveWriter* writer = TSaveWriter::Existing()) writer->Finish();
}

bool WriteFileReplacingAt(const std::string& path, const void* data, size_t count)
{
    if (!MayWrite(path)) return false;
    std::string tempPath;
    FILE* temp = CreateTempFile(path, &tempPath);
    if (!temp) {
        const int error = errno;
        SayFailedSave(path, "cannot write", tempPath, error);
        return false;
    }
    bool ok = false;
    int error = 0;
    const int64_t faultAfter = sWriteFaultAfter;
    if (faultAfter >= 0 && static_cast<uint64_t>(faultAfter) < count) {
        // The injected full disk: the first bytes reach the file, then the write fails.
        if (faultAfter > 0) fwrite(data, static_cast<size_t>(faultAfter), 1, temp);
        fflush(temp);
        error = ENOSPC;
    } else {
        ok = (count == 0 || fwrite(data, count, 1, temp) == 1) && fflush(temp) == 0 && fsync(fileno(temp)) == 0;
        error = errno;
    }
    if (fclose(temp) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok) {
        KeepPreviousFile(path);
        if (rename(tempPath.c_str(), path.c_str()) != 0) {
            ok = false;
            error = errno;
        }
    }
    if (!ok) {
        SayFailedSave(path, "cannot save", path, error);
        remove(tempPath.c_str());
        return false;
    }
    ForgetFailedSaves(path);
    SyncFolder(path);
    return true;
}

File_t::~File_t()
{
    Close();
    mOpenCount.Release();
}

bool File_t::OpenShared(const std::string& name, bool write)
{
    Close();
    if (!Open(name, write)) return false;
    mOpenCount.Reset(new int(1));
    return true;
}

bool File_t::Open(const std::string& name, bool write)
{
    mWrite = write;
    mPath = ResolvePath(name);
    mHandle = nullptr;
    if (mPath.empty()) return false;
    // No language code or resolution folder is ever set, so there are no localised variants to try.
    if (write) {
        mHandle = fopen(mPath.c_str(), "wb");
        return mHandle != nullptr;
    }
    const int fd = OpenRegularFd(mPath);
    if (fd < 0) return false;
    mHandle = fdopen(fd, "rb");
    if (!mHandle) close(fd);
    return mHandle != nullptr;
}

int OpenRegularFileForWriting(const std::string& path, int flags, bool truncate, std::string* why)
{
    const int fd = OpenRegularFd(path, flags | O_WRONLY | O_CREAT | O_NOFOLLOW, why);
    if (fd < 0) return -1;
    if (truncate && ftruncate(fd, 0) != 0) {
        if (why) *why = strerror(errno);
        close(fd);
        return -1;
    }
    return fd;
}

bool File_t::OpenLog(const std::string& name, bool truncate, std::string* why)
{
    Close();
    mWrite = true;
    mPath = ResolvePath(name);
    if (mPath.empty()) {
        if (why) *why = "the name is refused";
        return false;
    }
    // Appending, so that another copy of the game refused at start can add its line without either
    // copy writing over the other's.
    const int fd = OpenRegularFileForWriting(mPath, O_APPEND, truncate, why);
    if (fd < 0) return false;
    mHandle = fdopen(fd, "ab");
    if (!mHandle) {
        close(fd);
        return false;
    }
    mOpenCount.Reset(new int(1));
    return true;
}

int64_t File_t::GetSize() const
{
    if (!mHandle) return -1;
    struct stat info;
    if (fstat(fileno(mHandle), &info) != 0) return -1;
    return static_cast<int64_t>(info.st_size);
}

int32_t File_t::Read(void* buffer, int32_t count)
{
    if (!mHandle) return -1;
    if (count <= 0) return 0;
    return static_cast<int32_t>(fread(buffer, static_cast<size_t>(count), 1, mHandle));
}

bool File_t::Write(const void* buffer, size_t count)
{
    if (!mHandle || !mWrite) return false;
    return count == 0 || fwrite(buffer, count, 1, mHandle) == 1;
}

bool File_t::Flush()
{
    return mHandle && fflush(mHandle) == 0;
}

void File_t::Close()
{
    if (mHandle) {
        if (mOpenCount) {
            // The count is shared only by copies; with copies forbidden this is the last holder.
            if (mOpenCount.GetCount() <= 1) fclose(mHandle);
        } else {
            fclose(mHandle);
        }
        mHandle = nullptr;
    }
    mPath.clear();
    mOpenCount.Release();
}
