#include "app/InstanceLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "app/TLog.h"
#include "app/TPlatform.h"

namespace {
int sLockFd = -1;
std::string sLockPath;
}  // namespace

// The lock is taken on the user folder itself: a file inside it could be deleted, or replaced by a
// link, while a copy runs, and a second copy would then lock something else.
bool LockUserFolder()
{
    const std::string path = TPlatform::Instance()->GetUserFolder();
    if (sLockFd >= 0 && path == sLockPath) return true;
    UnlockUserFolder();
    const int fd = path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
