#include "app/File.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "app/TLog.h"
#include "app/TPlatform.h"

namespace {
const char kUserPrefix[] = "user:";
const size_t kUserPrefixLength = sizeof(kUserPrefix) - 1;
int64_t sWriteFaultAfter = -1;  // see SetWriteFaultForTests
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
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    fclose(f);
    return true;
}

bool RemoveFile(const std::string& name)
{
    std::string path = ResolvePath(name);
    if (!path.empty()) remove(path.c_str());
    return true;
}

bool WriteFileReplacing(const std::string& name, const void* data, size_t count)
{
    std::string path = ResolvePath(name);
    if (path.empty()) return false;  // refused and logged by ResolvePath
    File_t temp;
    if (!temp.Open(name + ".tmp", true)) {
        TLog::Instance()->Write("cannot write %s.tmp: %s", path.c_str(), strerror(errno));
        return false;
    }
    std::string tempPath = temp.GetPath();
    bool ok = false;
    int error = 0;
    if (sWriteFaultAfter >= 0 && static_cast<uint64_t>(sWriteFaultAfter) < count) {
        // The injected full disk: the first bytes reach the file, then the write fails.
        temp.Write(data, static_cast<size_t>(sWriteFaultAfter));
        temp.Flush();
        error = ENOSPC;
    } else {
        ok = temp.Write(data, count) && temp.Flush() && fsync(fileno(temp.GetHandle())) == 0;
        error = errno;
    }
    temp.Close();
    if (ok && rename(tempPath.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        TLog::Instance()->Write("cannot save %s: %s", path.c_str(), strerror(error));
        remove(tempPath.c_str());
    }
    return ok;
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
    mHandle = fopen(mPath.c_str(), write ? "wb" : "rb");
    return mHandle != nullptr;
}

int32_t File_t::GetSize() const
{
    if (!mHandle) return -1;
    FILE* f = fopen(mPath.c_str(), "rb");
    if (!f) return -1;
    fseek(f, 0, SEEK_END);
    long size = ftell(f);
    fclose(f);
    return static_cast<int32_t>(size);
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
