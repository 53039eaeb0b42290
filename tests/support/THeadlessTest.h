// The base of every test that touches files, the clock or SDL: a fresh user folder and assets
// folder, the virtual clock, and on request either SDL's dummy video driver with a software renderer
// whose pixels can be read, or the whole application started in-process on the fixture folder.
#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FrameCapture.h"
#include "SdlEvents.h"

class TAppShell;

class THeadlessTest : public ::testing::Test {
protected:
    static constexpr double kFrameMilliseconds = 1000.0 / 60.0;
    // How far the clock moves between a kept layer's runs of one frame's draw.
    static constexpr double kLayerRunMilliseconds = 2.0;

    void SetUp() override;
    void TearDown() override;

    // A window and a software renderer of the given size, installed as gWindow and gRenderer.
    bool InitVideo(int width = 1366, int height = 768);
    uint32_t ReadPixel(int x, int y) const;  // 0xAARRGGBB of the current frame
    void ClearScreen(uint32_t rgb);          // the whole frame in one opaque colour
    // What the draw leaves at (x, y), 0xAARRGGBB, on a frame cleared to the background first.
    uint32_t DrawnAt(uint32_t background, const std::function<void()>& draw, int x, int y);
    bool SavePng(const std::string& path) const;
    Frame_t ReadFrame() const;  // the whole current frame

    // The real start-up (ApplicationStart) with this shell, on the fixture folder: mRoot is the
    // program's folder, so its assets/ is what the game reads; the user folder is mUserFolder.
    // Returns ApplicationStart's result; TearDown shuts down whatever is still running, so the shell
    // must live until then (a member of the fixture) or the test stops the application itself.
    int StartApplication(TAppShell* shell);
    // Advances the virtual clock by the step and runs one frame (RunGameLoopStep), count times or
    // until the game quits; answers the frames run.
    int RunFrames(int count = 1, double milliseconds = kFrameMilliseconds);
    void StopApplication();                 // the ordered shutdown (ShutdownApplication)
    bool PushEvent(SDL_Event event) const;  // through SDL's queue, as the system would send it
    // The pointer moved to a point of the window (in its own pixels), the left button pressed and
    // released there, through SDL's queue; a frame after each.
    void ClickWindowPoint(int x, int y);

    // Writes a file under the fresh user folder (name without "user:") or under the fresh assets
    // folder that is the working folder's assets/. ReadUserFile first lets the save writer, when
    // the game runs one, finish what it was handed.
    std::string WriteUserFile(const std::string& name, const std::string& bytes) const;
    std::string WriteAssetFile(const std::string& name, const std::string& bytes) const;
    std::string ReadUserFile(const std::string& name) const;
    std::vector<std::string> ReadLogLines() const;    // the lines of the user folder's log.txt
    int LogLinesWith(const std::string& text) const;  // how many lines of the log hold the text

    std::string mRoot;        // a fresh folder per test; removed afterwards
    std::string mUserFolder;  // where "user:" names resolve
    bool mVideo = false;
    bool mApplicationStarted = false;

private:
    std::string mOldCwd;
};

std::string ReadWholeFile(const std::string& path);

// True when every text of wanted appears in lines, each in a later line than the one before
// (a line matches when it contains the text); otherwise false, with the first one missing in missing.
bool ContainsInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted,
                     std::string* missing = nullptr);
