#include "app/InstanceLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "app/File.h"
#include "app/TLog.h"

namespace {
constexpr char kLockFileName[] = "user:vorlin.lock";
int sLockFd = -1;
std::string sLockPath;
}  // namespace

bool LockUserFolder()
{
    const std::string path = ResolvePath(kLockFileName);
    if (sLockFd >= 0 && path == sLockPath) return true;
    UnlockUserFolder();
    const int fd = path.empty() ? -1 : open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        TLog::Instance()->Write("cannot open %s (%s): playing without the guard against a second copy", path.c_str(),
                                strerror(errno));
        return true;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        sLockFd = fd;
        sLockPath = path;
        return true;
    }
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) return false;
    TLog::Instance()->Write("cannot lock %s (%s): playing without the guard against a second copy", path.c_str(),
                            strerror(error));
    return true;
}

void UnlockUserFolder()
{
    if (sLockFd < 0) return;
    close(sLockFd);  // closing the last descriptor releases the lock
    sLockFd = -1;
}
