// An Xvfb of one screen started for a test, and what that X server says of a window. X11's own
// headers stay in the source: their macros clash with other headers.
#pragma once
#include <SDL.h>

#include <string>
#include <sys/types.h>

struct XGeometry_t {
    int x = -1, y = -1, width = 0, height = 0;
};

class TXvfbServer {
public:
    ~TXvfbServer();
    // Starts Xvfb on a free display with that screen ("1366x768x24") and waits until it answers;
    // false when it cannot be run here. Mesa's software GL driver, which a renderer on this server
    // loads, is kept loaded for the rest of the process: SDL unloads it when its video quits, and
    // LeakSanitizer, no longer seeing what the driver's own data points at, would take all it holds
    // for leaks.
    bool Start(const std::string& screen);
    const std::string& GetDisplay() const { return mDisplay; }
    // Whether a test that needs the server must fail without it rather than skip: in CI (CI=true),
    // where Xvfb is installed, a server that does not start is a fault, not a missing tool.
    static bool IsRequired();
    // The window's place on the root window and its size as the server has them.
    XGeometry_t GetGeometry(SDL_Window* window) const;

private:
    std::string mDisplay;
    pid_t mServer = 0;
    void* mConnection = nullptr;  // the X display
};
