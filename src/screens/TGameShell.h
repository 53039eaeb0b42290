// The game as the application core sees it: the load list, the input reactions of the frame loop
// (focus pause), the per-frame and per-task updates, drawing and the ordered shutdown.
#pragma once
#include "app/TAppShell.h"
#include "screens/TGameScreens.h"

class TGameShell : public TAppShell {
public:
    void LoadResources() override;
    void HandleInput(const InputEvent_t& event) override;
    void UpdateServices(float dt) override;
    void UpdateWindows(float step) override;
    void Draw() override;
    bool TakesFrameClear() const override { return true; }
    void ReleaseServices() override;
    void ReleaseAudio() override;
    void OnRenderTargetsReset() override;
    void ApplyVolumes(float music, float sound, float voice) override;
    void OnScoreTotalChanged(int32_t total) override;

private:
    void OnFocusChanged(bool gained);
    void LoadNextAfterFirstFrame();

    TGameScreens mScreens;  // what the board opens; installed while the game runs
    uint32_t mFramesDrawn = 0;
    bool mLoadsDone = false;
};
