// Runs the real game from a script on the virtual clock: the program's own start-up, frame loop
// and ordered shutdown, with input pushed into SDL's queue as the system would send it.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "AutoplayScript.h"

class TMyWindow;

class TAutoplay {
public:
    static constexpr int kPassed = 0;
    static constexpr int kExpectationFailed = 1;
    static constexpr int kScriptError = 2;

    // scriptName names the script in messages; relative shot files are written under baseFolder.
    TAutoplay(std::string scriptName, std::string baseFolder);
    int Run(const std::vector<AutoplayStep_t>& steps);

private:
    // Empty when the step went well; otherwise what went wrong, with result set to the exit status.
    std::string Execute(const AutoplayStep_t& step, int& result);
    std::string ExpectWindow(const AutoplayStep_t& step) const;
    std::string ExpectLog(const std::string& text) const;
    std::string ClickOn(const std::string& name);
    // The frame the window shows, at the virtual screen's size or at its output's.
    std::string Shot(const std::string& file, bool window) const;
    std::string ExpectMemorySteady(int kilobytes, int minute) const;
    // The frame shown now against a shot written earlier, inside a rectangle of the virtual screen.
    std::string ExpectRegion(const AutoplayStep_t& step) const;
    std::string ExpectLoopsPlaying(int count) const;
    void SampleMemory();  // the peak resident size at each whole minute of game time
    void Dump() const;

    void WaitForFirstScreen();   // until the first screen is in and its fader has lifted
    void Frame();                // one frame's worth of virtual time, then one frame of the game
    void Send(SDL_Event event);  // pushed into SDL's queue, then one frame
    void MoveTo(int x, int y);   // a move, unless the pointer is there already
    void Press(Uint8 button, bool down, Uint8 clicks = 1);
    void Click(int x, int y, Uint8 button);
    void Drag(int x1, int y1, int x2, int y2, Uint8 button);
    void Shutdown();
    int ToWindowX(int x) const;
    int ToWindowY(int y) const;

    std::string mScriptName;
    std::string mBaseFolder;
    std::string mUserFolder;  // kept for the checks made after the game has shut down
    std::string mLogPath;
    bool mRunning = false;
    Uint32 mWindowId = 0;
    Uint32 mButtons = 0;  // SDL_BUTTON_*MASK of the buttons held
    int mPointerX = -1;   // virtual-screen pixels
    int mPointerY = -1;
    double mFrameMilliseconds = 1000.0 / 60.0;
    std::vector<long> mMinutePeaksKb;  // [m]: the peak resident size at the end of minute m + 1
};
