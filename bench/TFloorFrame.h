// The least a frame of the game can cost at the window's output, drawn with raw SDL beside the
// game's frames in the same run: one opaque picture of the output's size copied to the output at
// its own size, presented. The game draws nothing cheaper (it keeps what it stretches at the size it
// is shown), so every frame benchmark reports its time as a ratio to this one, and the figures say
// how far a screen is from the floor.
#pragma once
#include <SDL.h>

#include <string>

class TRatioReporter;

class TFloorFrame {
public:
    ~TFloorFrame() { Close(); }
    bool Open(SDL_Renderer* renderer);  // at the renderer's output size now
    void Close();                       // before the renderer goes
    void Draw();                        // one frame; the renderer's scale is kept as it was

private:
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mPicture = nullptr;
    int mWidth = 0;
    int mHeight = 0;
};

// Registers "BM_FloorFrame" over the renderer of the running benchmarks (gRenderer), opened on its
// first run and closed at teardown by CloseFloorFrame.
void RegisterFloorFrame();
void CloseFloorFrame();
// "what: name / floor = ratio goal", nothing when either did not run.
void PrintAgainstFloor(const TRatioReporter& reporter, const std::string& what, const std::string& name,
                       const char* goal);
