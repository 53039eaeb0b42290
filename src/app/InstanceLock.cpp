#include "app/InstanceLock.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Constants.h"
#include "app/File.h"
#include "app/TLog.h"
#include "app/TPlatform.h"
#include "app/TSettings.h"

namespace {
int sLockFd = -1;
std::string sLockPath;
dev_t sLockDevice = 0;
ino_t sLockInode = 0;
// Read by the save writer's thread.
std::atomic<bool> sFolderTaken{false};

// The folder at the path is still the one this copy holds.
bool IsHeldFolderAt(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && info.st_dev == sLockDevice && info.st_ino == sLockInode;
}

// Takes the lock on the folder at the path, in place of any held before. EWOULDBLOCK: another copy
// holds it; any other error: there is nothing to lock.
int TakeLock(const std::string& path)
{
    const int fd = path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat info;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || fstat(fd, &info) != 0) {
        const int error = errno;
        close(fd);
        return error;
    }
    UnlockUserFolder();
    sLockFd = fd;
    sLockPath = path;
    sLockDevice = info.st_dev;
    sLockInode = info.st_ino;
    return 0;
}
}  // namespace

// The lock is taken on the user folder itself: a file inside it could be deleted, or replaced by a
// link, while a copy runs, and a second copy would then lock something else.
bool LockUserFolder()
{
    const std::string path = TPlatform::Instance()->GetUserFolder();
    if (sLockFd >= 0 && path == sLockPath) return true;
    const int error = TakeLock(path);
    if (error == 0) return true;
    if (error == EWOULDBLOCK) return false;
    TLog::Instance()->Write("cannot lock %s (%s): playing without the guard against a second copy", path.c_str(),
                            strerror(error));
    return true;
}

void KeepUserFolderLocked()
{
    if (sLockFd < 0 || sFolderTaken || IsHeldFolderAt(sLockPath)) return;
    TPlatform::Instance()->MakeUserFolders();
    const int error = TakeLock(sLockPath);
    if (error == 0) {
        // The log went with the folder: it goes on in the new one.
        TLog::Instance()->Reopen();
        TLog::Instance()->Write("%s was made again; this copy holds it", sLockPath.c_str());
        // The players' folders went with it: without them every picture's save would fail.
        if (gSettings)
            for (int32_t i = 0; i < gSettings->GetUserCount(); ++i)
                TPlatform::Instance()->CreateUserSubfolder(gSettings->GetUserIdText(i));
    } else if (error == EWOULDBLOCK) {
        sFolderTaken = true;
        TLog::Instance()->Write("another copy of the game holds %s now: this copy saves nothing more",
                                sLockPath.c_str());
    }
}

bool HoldsUserFolder()
{
    return !sFolderTaken;
}

void UnlockUserFolder()
{
    sFolderTaken = false;
    if (sLockFd < 0) return;
    close(sLockFd);  // closing the last descriptor releases the lock
    sLockFd = -1;
}

int HoldLogForStart()
{
    const std::string path = TPlatform::Instance()->GetUserFolder() + "/" + kLogFileName;
    // A pipe at the log's name would block the start here for ever.
    const int fd = OpenRegularFileForWriting(path, 0, false);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void ReleaseLogHold(int hold)
{
    if (hold >= 0) close(hold);  // closing releases the lock
}
