// The least a frame of the game can cost at the window's output, drawn with raw SDL beside the
// game's frames in the same run: one opaque picture of the layout size copied into a target of the
// layout size, that target scaled once to the output, presented. Every frame benchmark reports its
// time as a ratio to this one, so the figures say how far a screen is from the floor.
#pragma once
#include <SDL.h>

#include <string>

class TRatioReporter;

class TFloorFrame {
public:
    ~TFloorFrame() { Close(); }
    // With the game's render hints set, so that the target is scaled with the game's filter.
    bool Open(SDL_Renderer* renderer, int layoutWidth = 1366, int layoutHeight = 768);
    void Close();  // before the renderer goes
    void Draw();   // one frame; the renderer's scale is kept as it was

private:
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mPicture = nullptr;
    SDL_Texture* mTarget = nullptr;
};

// Registers "BM_FloorFrame" over the renderer of the running benchmarks (gRenderer), opened on its
// first run and closed at teardown by CloseFloorFrame.
void RegisterFloorFrame();
void CloseFloorFrame();
// "what: name / floor = ratio goal", nothing when either did not run.
void PrintAgainstFloor(const TRatioReporter& reporter, const std::string& what, const std::string& name,
                       const char* goal);
