/*
 * Runs an Xvfb child process for a test and asks it about windows over a connection of its own.
 * Start picks a display number, spawns the server and polls until that connection opens;
 * GetGeometry then reads through it, and the destructor closes it before ending the child. A
 * process id of 0 means there is no child to stop.
 */
#include "TXvfbServer.h"

#include <SDL_syswm.h>

#include <X11/Xlib.h>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

TXvfbServer::~TXvfbServer()
{
    if (mConnection) XCloseDisplay(static_cast<Display*>(mConnection));
    // A pid of 0 would make kill signal the whole process group; waitpid then reaps the child,
    // which would otherwise stay a zombie.
    if (mServer > 0) {
        kill(mServer, SIGTERM);
        waitpid(mServer, nullptr, 0);
    }
}

bool TXvfbServer::IsRequired()
{
    const char* ci = getenv("CI");
    return ci && strcmp(ci, "true") == 0;
}

bool TXvfbServer::Start(const std::string& screen)
{
#ifdef VORLIN_MESA_SWRAST
    static void* const sSoftwareGl = dlopen(VORLIN_MESA_SWRAST, RTLD_NOW | RTLD_NODELETE);
    (void)sSoftwareGl;
#endif
    // The process id spreads the first try over 90 to 139, so parallel tests seldom begin at the
    // same number: pid 1234 gives 90 + 34 = 124.
    for (int number = 90 + getpid() % 50; number < 250 && mDisplay.empty(); ++number) {
        struct stat info;
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        if (stat(socket.c_str(), &info) != 0 && stat(lock.c_str(), &info) != 0) mDisplay = ":" + std::to_string(number);
    }
    if (mDisplay.empty()) return false;
    std::string size = screen;
    char program[] = "Xvfb", screenFlag[] = "-screen", zero[] = "0", nolisten[] = "-nolisten", tcp[] = "tcp";
    char* argv[] = {program, mDisplay.data(), screenFlag, zero, size.data(), nolisten, tcp, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const bool started = posix_spawnp(&mServer, program, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started) {
        mServer = 0;
        return false;
    }
    // Up to 100 tries, 50 ms apart, give the server about five seconds; after a timeout the
    // destructor stops it.
    for (int i = 0; i < 100 && !mConnection; ++i) {
        if (waitpid(mServer, nullptr, WNOHANG) == mServer) {
            mServer = 0;  // it ended: no Xvfb, or the display was taken meanwhile
            return false;
        }
        usleep(50 * 1000);
        mConnection = XOpenDisplay(mDisplay.c_str());
    }
    return mConnection != nullptr;
}

XGeometry_t TXvfbServer::GetGeometry(SDL_Window* window) const
{
    XGeometry_t geometry;
    Display* display = static_cast<Display*>(mConnection);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!display || !window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return geometry;
    XSync(display, False);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return geometry;
    // The attributes' own x and y are relative to the parent window, so the corner (0, 0) is
    // translated to the root instead.
    Window child = 0;
    XTranslateCoordinates(display, info.info.x11.window, DefaultRootWindow(display), 0, 0, &geometry.x, &geometry.y,
                          &child);
    geometry.width = attributes.width;
    geometry.height = attributes.height;
    return geometry;
}
