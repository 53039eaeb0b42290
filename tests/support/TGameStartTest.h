// The base of the tests that start the whole game and then look at its first screen. That screen
// comes in behind the screen fader, as every screen change does, and the buttons wait for the
// fader; these tests step past it first.
#pragma once
#include "THeadlessTest.h"
#include "ui/TMyWindowManager.h"

class TGameStartTest : public THeadlessTest {
protected:
    static constexpr int kFirstScreenFrames = 600;  // ten seconds, far more than the fader takes

    // The real start-up, then frames until the first screen is in and the fader has lifted.
    // Answers ApplicationStart's result.
    int StartGame(TAppShell* shell)
    {
        const int result = StartApplication(shell);
        if (result == 0) StepFirstFader();
        return result;
    }

    // Frames until a screen is on the stack and no fader runs; answers the frames run.
    int StepFirstFader()
    {
        const TMyWindowManager* windows = TMyWindowManager::Instance();
        int frames = 0;
        while (frames < kFirstScreenFrames && (!windows->GetTopScreen() || windows->IsFadeRunning())) {
            if (RunFrames(1) == 0) break;
            ++frames;
        }
        return frames;
    }
};
