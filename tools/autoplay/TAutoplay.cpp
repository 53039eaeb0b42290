/*
 * Plays a parsed script against the running game and reports whether its expectations held. Run
 * starts the application on a virtual clock, waits for the first screen and passes each step to
 * Execute, which either sends made-up SDL events or checks windows, log, files, pixels, memory or
 * sounds. Input goes through Send, which pushes one event and plays one Frame, and Frame is where
 * time moves on and a quit is noticed. mRunning is what they share: once Frame has shut the game
 * down it is false, and sending or waiting does nothing more. Failures come back as text, and the
 * first one ends the script.
 */
#include "TAutoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "FrameCapture.h"
#include "SdlEvents.h"
#include "app/AppGlobals.h"
#include "app/Application.h"
#include "app/File.h"
#include "app/TClock.h"
#include "app/TLog.h"
#include "app/TPlatform.h"
#include "media/TAlDevice.h"
#include "screens/TGameShell.h"
#include "ui/TMyWindow.h"
#include "ui/TMyWindowManager.h"

namespace {
constexpr int kDragSteps = 8;
constexpr double kMinuteMilliseconds = 60000.0;
constexpr double kFirstScreenSeconds = 10.0;  // far more than a fader takes

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' quarantine and shadow memory grow by design; a peak measured under them says nothing.
constexpr bool kMemoryMeasurable = false;
#else
constexpr bool kMemoryMeasurable = true;
#endif

// The process's peak resident set in kilobytes (Linux's VmHWM), or -1 where it cannot be read.
long ReadPeakResidentKb()
{
    std::ifstream in("/proc/self/status");
    // The label is 6 characters long; strtol skips the blanks behind it and stops at the unit.
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, 6, "VmHWM:") == 0) return strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

bool IsNumber(const std::string& text)
{
    // Without this an empty name would pass as a number, since strtol would stop at the terminator
    // straight away.
    if (text.empty()) return false;
    char* end = nullptr;
    strtol(text.c_str(), &end, 10);
    return *end == '\0';
}

// A window answers to its numeric id or to its name.
bool Matches(const TMyWindow* window, const std::string& idOrName)
{
    // A number that is not this window's id still falls through to the name, so a window named
    // "12" can be found as well.
    if (IsNumber(idOrName) && window->mId == atoi(idOrName.c_str())) return true;
    return window->mName == idOrName;
}

std::string Describe(const TMyWindow* window)
{
    if (!window) return "none";
    return "id " + std::to_string(window->mId) + " \"" + window->mName + "\"";
}

std::string DescribeAll(const std::vector<TMyWindow*>& windows)
{
    if (windows.empty()) return "none";
    std::string text;
    for (const TMyWindow* w : windows) text += (text.empty() ? "" : ", ") + Describe(w);
    return text;
}

// The first visible window of that name at or below window, the window's own children first.
TMyWindow* FindVisible(TMyWindow* window, const std::string& name)
{
    // A hidden window ends the search of its whole branch, even if children below it are marked
    // visible.
    if (!window->mVisible) return nullptr;
    for (TMyWindow* child : window->mChildren)
        if (TMyWindow* found = FindVisible(child, name)) return found;
    return window->mName == name ? window : nullptr;
}

void DumpWindow(const TMyWindow* window, const std::string& label, int depth)
{
    int x = 0, y = 0;
    window->GetAbsolutePosition(x, y);
    // The star takes the width of an empty string from depth * 2, so depth 2 is indented by four
    // blanks.
    printf("%*s%s %s at %d,%d size %dx%d %s\n", depth * 2, "", label.c_str(), Describe(window).c_str(), x, y,
           window->mWidth, window->mHeight, window->mVisible ? "visible" : "hidden");
    for (const TMyWindow* child : window->mChildren) DumpWindow(child, "child", depth + 1);
}
}  // namespace

// The script's name is used in messages only; the base folder is where shots with relative names
// are written and read.
TAutoplay::TAutoplay(std::string scriptName, std::string baseFolder)
    : mScriptName(std::move(scriptName)), mBaseFolder(std::move(baseFolder))
{}

int TAutoplay::Run(const std::vector<AutoplayStep_t>& steps)
{
    // Must come before ApplicationStart, so that start-up already runs on the virtual clock and
    // the ticks count game time from 0.
    TClock::SetVirtual(true, 0);
    // A script that presses a link button must never start a browser: the address goes to the log.
    SetUrlOpener([](const std::string& url) { TLog::Instance()->Write("autoplay: open url %s", url.c_str()); });
    TGameShell shell;
    if (ApplicationStart(&shell) != 0) {
        fprintf(stderr, "%s: the game did not start\n", mScriptName.c_str());
        return kExpectationFailed;
    }
    // Set only after a successful start: until then Frame and Send return without doing anything.
    mRunning = true;
    mWindowId = gWindow ? SDL_GetWindowID(gWindow) : 0;
    // Both paths are stored now because expect file and expect log may be played after the game
    // has shut down.
    mUserFolder = TPlatform::Instance()->GetUserFolder();
    mLogPath = TLog::Instance()->GetPath();
    WaitForFirstScreen();

    int result = kPassed;
    for (const AutoplayStep_t& step : steps) {
        // result is changed by Execute only on failure, so a script that gets through leaves it at
        // kPassed.
        std::string failure = Execute(step, result);
        if (failure.empty()) continue;
        fprintf(stderr, "%s:%d: %s: %s\n", mScriptName.c_str(), step.mLine, failure.c_str(), step.mSource.c_str());
        break;
    }
    if (mRunning) {
        // The end of the script quits, as the window's close button would.
        SDL_Event quit = MakeEventOfType(SDL_QUIT);
        // Also reached after a failed step, so the game is shut down in the ordinary way then too.
        // Frames go on until the game sets gQuit and Frame clears mRunning.
        SDL_PushEvent(&quit);
        while (mRunning) Frame();
    }
    printf("played %.1f s of game time\n", TClock::GetTicks() / 1000.0);
    return result;
}

std::string TAutoplay::Execute(const AutoplayStep_t& step, int& result)
{
    // These four look at files, stored samples or mRunning and not at windows, so they may follow
    // a quit; expect quit would make no sense otherwise.
    const bool needsGame =
        step.mCommand != AutoplayCommand::ExpectLog && step.mCommand != AutoplayCommand::ExpectQuit &&
        step.mCommand != AutoplayCommand::ExpectFile && step.mCommand != AutoplayCommand::ExpectMemorySteady;
    if (needsGame && !mRunning) {
        // Returns at once, so that the end of the function does not replace this code with
        // kExpectationFailed.
        result = kScriptError;
        return "the game has already quit";
    }
    const std::vector<int>& p = step.mPoints;
    std::string failure;
    switch (step.mCommand) {
    case AutoplayCommand::Wait: {
        // Waiting is a whole number of frames: at 50 frames a second a frame is 20 ms, and 1.5
        // seconds are 75 frames. A wait of less than half a frame rounds to none. The loop also
        // watches mRunning, since any frame may end the game.
        const long frames = std::lround(step.mSeconds * 1000.0 / mFrameMilliseconds);
        for (long i = 0; i < frames && mRunning; ++i) Frame();
        break;
    }
    case AutoplayCommand::Fps:
        // Applies from the next frame on; the time already played is not touched.
        mFrameMilliseconds = 1000.0 / step.mCount;
        break;
    case AutoplayCommand::Move:
        // Sends the motion even if the pointer is already there, which MoveTo would leave out.
        Send(MakeMouseMotionEvent(ToWindowX(p[0]), ToWindowY(p[1]), mButtons, 0, 0, mWindowId));
        mPointerX = p[0];
        mPointerY = p[1];
        break;
    case AutoplayCommand::Down:
    case AutoplayCommand::Up:
        // The motion goes first and gets its own frame, so the game knows where the pointer is
        // before the button changes.
        MoveTo(p[0], p[1]);
        Press(step.mButton, step.mCommand == AutoplayCommand::Down);
        break;
    case AutoplayCommand::Click:
        Click(p[0], p[1], step.mButton);
        break;
    case AutoplayCommand::DoubleClick:
        MoveTo(p[0], p[1]);
        // SDL counts the clicks itself: the second press and release carry 2.
        Press(SDL_BUTTON_LEFT, true, 1);
        Press(SDL_BUTTON_LEFT, false, 1);
        Press(SDL_BUTTON_LEFT, true, 2);
        Press(SDL_BUTTON_LEFT, false, 2);
        break;
    case AutoplayCommand::Drag:
        Drag(p[0], p[1], p[2], p[3], step.mButton);
        break;
    case AutoplayCommand::Wheel:
        // One event and one frame for each notch: -3 is sent as three events of -1.
        for (int i = 0; i < std::abs(step.mCount) && mRunning; ++i)
            Send(MakeMouseWheelEvent(0, step.mCount > 0 ? 1 : -1, mWindowId));
        break;
    case AutoplayCommand::Text: {
        // One event per character, as a keyboard types them.
        const std::string& text = step.mText;
        for (size_t i = 0; i < text.size() && mRunning;) {
            // In UTF-8 the bytes after the first of a character have the form 10xxxxxx, which the
            // mask 0xC0 picks out. A character of two bytes, C3 A9 for instance, thus goes out as
            // one event.
            size_t length = 1;
            while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) ++length;
            Send(MakeTextInputEvent(text.substr(i, length), mWindowId));
            i += length;
        }
        break;
    }
    case AutoplayCommand::Key:
        Send(MakeKeyEvent(true, step.mKey, step.mModifiers, mWindowId));
        // The press alone may have ended the game, as a quit shortcut does, and then there is no
        // release to send.
        if (mRunning) Send(MakeKeyEvent(false, step.mKey, step.mModifiers, mWindowId));
        break;
    case AutoplayCommand::Focus:
        Send(
            MakeWindowEvent(step.mGained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST, 0, 0, mWindowId));
        break;
    case AutoplayCommand::ClickOn:
        failure = ClickOn(step.mText);
        break;
    case AutoplayCommand::Shot:
    case AutoplayCommand::WindowShot:
        failure = Shot(step.mText, step.mCommand == AutoplayCommand::WindowShot);
        break;
    case AutoplayCommand::ExpectScreen:
    case AutoplayCommand::ExpectPopup:
    case AutoplayCommand::ExpectNoPopup:
        failure = ExpectWindow(step);
        break;
    case AutoplayCommand::ExpectLog:
        failure = ExpectLog(step.mText);
        break;
    case AutoplayCommand::ExpectFile: {
        FinishSavedFiles();  // a save handed over is the file the player would find a moment later
        // Opened only to see that it exists; the content is not looked at, so an empty file
        // passes.
        FILE* file = fopen((mUserFolder + "/" + step.mText).c_str(), "rb");
        if (file)
            fclose(file);
        else
            failure = "expect failed: the user folder " + mUserFolder + " has no file " + step.mText;
        break;
    }
    case AutoplayCommand::ExpectMemorySteady:
        failure = ExpectMemorySteady(step.mCount, step.mMinute);
        break;
    case AutoplayCommand::ExpectChanged:
    case AutoplayCommand::ExpectUnchanged:
        failure = ExpectRegion(step);
        break;
    case AutoplayCommand::ExpectLoopsPlaying:
        failure = ExpectLoopsPlaying(step.mCount);
        break;
    case AutoplayCommand::ExpectQuit:
        if (mRunning) failure = "expect failed: the game is still running";
        break;
    case AutoplayCommand::Dump:
        Dump();
        break;
    case AutoplayCommand::Quit: {
        SDL_Event quit = MakeEventOfType(SDL_QUIT);
        // Plays frames until the game is down, so an expect quit right behind it finds mRunning
        // false.
        SDL_PushEvent(&quit);
        while (mRunning) Frame();
        break;
    }
    }
    if (!failure.empty()) result = kExpectationFailed;
    return failure;
}

std::string TAutoplay::ExpectWindow(const AutoplayStep_t& step) const
{
    TMyWindowManager* windows = TMyWindowManager::Instance();
    if (step.mCommand == AutoplayCommand::ExpectScreen) {
        TMyWindow* top = windows->GetTopScreen();
        if (top && Matches(top, step.mText)) return std::string();
        return "expect failed: the top screen is " + Describe(top);
    }
    bool found = false;
    for (const TMyWindow* popup : windows->GetPopups()) found = found || Matches(popup, step.mText);
    // One comparison serves both commands: popup needs found to be true, no-popup needs it false.
    // With no popups open, no-popup passes.
    if (found == (step.mCommand == AutoplayCommand::ExpectPopup)) return std::string();
    return "expect failed: the open popups are " + DescribeAll(windows->GetPopups());
}

std::string TAutoplay::ExpectLog(const std::string& text) const
{
    // The log is read from its beginning each time, so a line written long before this step
    // satisfies it too.
    std::ifstream in(mLogPath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.find(text) != std::string::npos) return std::string();
        lines.push_back(line);
    }
    std::string last;
    // Keeps the last 8 lines for the message: of 20 lines it starts at index 12, and with 8 or
    // fewer it shows them all.
    for (size_t i = lines.size() > 8 ? lines.size() - 8 : 0; i < lines.size(); ++i) last += "\n    " + lines[i];
    // Run puts a colon and the script line behind the message; the closing "in" leads over to them
    // on a line of their own.
    return "expect failed: no line of " + mLogPath + " holds it; its last lines are:" + last + "\n  in";
}

std::string TAutoplay::ClickOn(const std::string& name)
{
    TMyWindowManager* windows = TMyWindowManager::Instance();
    TMyWindow* control = nullptr;
    const std::vector<TMyWindow*>& popups = windows->GetPopups();
    const std::vector<TMyWindow*>& screens = windows->GetScreens();
    // Popups are searched before screens and each list from its end, so where a name occurs twice
    // the latest popup wins.
    for (auto it = popups.rbegin(); it != popups.rend() && !control; ++it) control = FindVisible(*it, name);
    for (auto it = screens.rbegin(); it != screens.rend() && !control; ++it) control = FindVisible(*it, name);
    if (!control)
        return "no visible control of that name; popups: " + DescribeAll(popups) + "; screens: " + DescribeAll(screens);
    int x = 0, y = 0;
    control->GetAbsolutePosition(x, y);
    // An ordinary click at the centre: a control at 100,40 of size 80x20 is clicked at 140,50. The
    // event goes through the game's own hit test and is not handed to the control directly.
    Click(x + control->mWidth / 2, y + control->mHeight / 2, SDL_BUTTON_LEFT);
    return std::string();
}

std::string TAutoplay::Shot(const std::string& file, bool window) const
{
    // ParseLine refuses an empty name, so there is a first character to look at. Absolute paths
    // are used as they are.
    std::string path = file[0] == '/' ? file : mBaseFolder + "/" + file;
    // What the window shows, read as it stands: drawn again, a kept layer could not be seen.
    Frame_t frame = window ? ReadShownFrame() : ReadShownVirtualFrame();
    if (frame.IsEmpty()) return "cannot read the frame: " + std::string(SDL_GetError());
    if (!SaveFramePng(frame, path)) return "cannot write " + path + ": " + std::string(SDL_GetError());
    printf("shot %s (%dx%d)\n", path.c_str(), frame.mWidth, frame.mHeight);
    return std::string();
}

std::string TAutoplay::ExpectMemorySteady(int kilobytes, int minute) const
{
    if (!kMemoryMeasurable) {
        printf("memory: not measured under the sanitizers\n");
        return std::string();
    }
    // There is one sample for each full minute played, so minute 3 needs three of them and is
    // found at index 2.
    if (mMinutePeaksKb.size() < static_cast<size_t>(minute))
        return "expect failed: the game has not run " + std::to_string(minute) + " minutes of game time yet";
    const long then = mMinutePeaksKb[minute - 1];
    // A peak does not drop when memory is freed, so a short spike since that minute counts as
    // growth too.
    const long now = ReadPeakResidentKb();
    if (then < 0 || now < 0) return "expect failed: the peak resident size cannot be read here";
    printf("memory: peak %ld KB at minute %d, %ld KB now\n", then, minute, now);
    // With 200000 KB then, 200300 KB now and 512 allowed, the growth of 300 passes; growth equal
    // to the allowance passes as well.
    if (now - then <= kilobytes) return std::string();
    return "expect failed: the peak grew by " + std::to_string(now - then) + " KB after minute " +
           std::to_string(minute) + " (at most " + std::to_string(kilobytes) + " KB)";
}

std::string TAutoplay::ExpectRegion(const AutoplayStep_t& step) const
{
    const std::string path = step.mText[0] == '/' ? step.mText : mBaseFolder + "/" + step.mText;
    Frame_t then = LoadFramePng(path);
    if (then.IsEmpty()) return "expect failed: cannot read the shot " + path;
    Frame_t now = ReadShownVirtualFrame();
    if (now.IsEmpty()) return "cannot read the frame: " + std::string(SDL_GetError());
    // Pixels are compared at equal coordinates, which needs frames of the same size.
    if (now.mWidth != then.mWidth || now.mHeight != then.mHeight) return "expect failed: the shot has another size";
    const int x0 = step.mPoints[0], y0 = step.mPoints[1];
    // The far edges are cut to the frame: X 700 and W 200 in a frame 800 wide stop at 800, so At
    // is not asked for columns beyond it.
    const int x1 = std::min(x0 + step.mPoints[2], now.mWidth), y1 = std::min(y0 + step.mPoints[3], now.mHeight);
    int different = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) different += now.At(x, y) != then.At(x, y) ? 1 : 0;
    printf("%d pixels differ from %s inside the rectangle\n", different, step.mText.c_str());
    const bool changed = step.mCommand == AutoplayCommand::ExpectChanged;
    // A single different pixel is enough for changed, and unchanged tolerates none.
    if ((different > 0) == changed) return std::string();
    return changed ? "expect failed: the rectangle is as the shot has it"
                   : "expect failed: " + std::to_string(different) + " pixels of the rectangle differ from the shot";
}

std::string TAutoplay::ExpectLoopsPlaying(int count) const
{
    // Short sounds end in real time, which the virtual clock outruns: only the endless loops, which
    // are what could pile up, are counted.
    const size_t playing = gAlDevice ? gAlDevice->CountPlayingStreams(true) : 0;
    if (playing == static_cast<size_t>(count)) return std::string();
    return "expect failed: " + std::to_string(playing) + " endless sounds and tracks play";
}

void TAutoplay::SampleMemory()
{
    // The virtual clock started at 0 with the game, so its ticks are the game time.
    while (TClock::GetTicks() >= kMinuteMilliseconds * static_cast<double>(mMinutePeaksKb.size() + 1)) {
        // The vector's size tells which minute is due: empty waits for 60000 ticks, one entry for
        // 120000. A failed reading is stored as -1 all the same, which keeps the index in step
        // with the minutes.
        mMinutePeaksKb.push_back(ReadPeakResidentKb());
        printf("memory: peak %ld KB at minute %zu\n", mMinutePeaksKb.back(), mMinutePeaksKb.size());
    }
}

void TAutoplay::Dump() const
{
    TMyWindowManager* windows = TMyWindowManager::Instance();
    int width = 0, height = 0;
    if (gWindow) SDL_GetWindowSize(gWindow, &width, &height);
    printf("window %dx%d, scale %.4f x %.4f\n", width, height, gScaleX, gScaleY);
    int i = 0;
    for (const TMyWindow* w : windows->GetScreens()) DumpWindow(w, "screen " + std::to_string(i++), 0);
    i = 0;
    for (const TMyWindow* w : windows->GetPopups()) DumpWindow(w, "popup " + std::to_string(i++), 0);
    i = 0;
    for (const TMyWindow* w : windows->GetDelayedPopups()) DumpWindow(w, "waiting popup " + std::to_string(i++), 0);
    // Output to a pipe or file is buffered; the flush puts the dump out now and not only at exit.
    fflush(stdout);
}

void TAutoplay::WaitForFirstScreen()
{
    // A player starts playing once a screen is in and no fader holds its buttons back, and so
    // does a script.
    const TMyWindowManager* windows = TMyWindowManager::Instance();
    // The limit is in frames: at 20 ms a frame, 10 seconds are 500. When it runs out the script
    // starts anyway, and its first steps show what is missing.
    const long limit = std::lround(kFirstScreenSeconds * 1000.0 / mFrameMilliseconds);
    for (long i = 0; i < limit && mRunning && (!windows->GetTopScreen() || windows->IsFadeRunning()); ++i) Frame();
}

void TAutoplay::Frame()
{
    if (!mRunning) return;
    // Time moves before the step, so the game sees the new tick count while it handles the event
    // just pushed. gQuit is tested straight after the step, so no further step runs once the game
    // has asked to end.
    TClock::Advance(mFrameMilliseconds);
    RunGameLoopStep();
    if (gQuit) {
        Shutdown();
        return;
    }
    SampleMemory();
}

void TAutoplay::Send(SDL_Event event)
{
    if (!mRunning) return;
    // SDL copies the event into its queue, so the address of a parameter will do. Playing a frame
    // for each event lets the game react to one before the next is made.
    SDL_PushEvent(&event);
    Frame();
}

void TAutoplay::MoveTo(int x, int y)
{
    // No event and no frame when the pointer is already there, so a second click on the same spot
    // costs only its press and release.
    if (x == mPointerX && y == mPointerY) return;
    Send(MakeMouseMotionEvent(ToWindowX(x), ToWindowY(y), mButtons, 0, 0, mWindowId));
    // Kept in virtual-screen pixels; the conversion to window pixels happens as each event is
    // made.
    mPointerX = x;
    mPointerY = y;
}

void TAutoplay::Press(Uint8 button, bool down, Uint8 clicks)
{
    // The held buttons are updated before the event goes out, and later motions carry them, which
    // is how a move between press and release shows the button as down. SDL_BUTTON turns the
    // number into a bit: the right button, 3, gives 4.
    if (down)
        mButtons |= SDL_BUTTON(button);
    else
        mButtons &= ~SDL_BUTTON(button);
    Send(MakeMouseButtonEvent(down, button, ToWindowX(mPointerX), ToWindowY(mPointerY), clicks, mWindowId));
}

void TAutoplay::Click(int x, int y, Uint8 button)
{
    MoveTo(x, y);
    Press(button, true);
    Press(button, false);
}

void TAutoplay::Drag(int x1, int y1, int x2, int y2, Uint8 button)
{
    MoveTo(x1, y1);
    Press(button, true);
    // Multiplying before dividing keeps the integer steps even and the last one exact: from 10 to
    // 30 the points are 12, 15, 17 and so on up to 30. Over short distances neighbouring points
    // can coincide, and MoveTo then sends nothing for them.
    for (int i = 1; i <= kDragSteps; ++i) MoveTo(x1 + (x2 - x1) * i / kDragSteps, y1 + (y2 - y1) * i / kDragSteps);
    Press(button, false);
}

void TAutoplay::Shutdown()
{
    if (!mRunning) return;
    // Cleared before the application goes down, so a second call returns at the guard above.
    mRunning = false;
    ShutdownApplication();
}

int TAutoplay::ToWindowX(int x) const
{
    // Rounds to the nearest pixel, halves away from zero: 101 at a scale of 1.5 is 151.5 and
    // becomes 152.
    return static_cast<int>(std::lround(x * gScaleX));
}

int TAutoplay::ToWindowY(int y) const
{
    // Uses the vertical scale, which may differ from the horizontal one.
    return static_cast<int>(std::lround(y * gScaleY));
}
