// A stand-in for the game above the application core: records every call the frame loop makes,
// so tests can tell what a frame did (dispatched, updated, stepped the windows, drew).
#pragma once
#include <vector>

#include "app/InputEvent.h"
#include "app/TAppShell.h"

class TRecordingShell : public TAppShell {
public:
    void LoadResources() override { ++mLoads; }
    void HandleInput(const InputEvent_t& event) override { mInputs.push_back(event); }
    void UpdateServices(float dt) override { mUpdates.push_back(dt); }
    void UpdateWindows(float step) override { mWindowSteps.push_back(step); }
    void Draw() override { ++mDraws; }
    void ReleaseServices() override { ++mReleases; }
    void ReleaseAudio() override { ++mAudioReleases; }
    void OnRenderTargetsReset() override { ++mTargetResets; }

    int mLoads = 0;
    std::vector<InputEvent_t> mInputs;  // as dispatched: in layout coordinates
    std::vector<float> mUpdates;
    std::vector<float> mWindowSteps;
    int mDraws = 0;
    int mReleases = 0;
    int mAudioReleases = 0;
    int mTargetResets = 0;
};
