// The least a frame of the game can cost at the window's output, drawn with raw SDL beside the
// game's frames in the same run: one opaque picture of the output's size copied to the output at
// its own size, presented. The game draws nothing cheaper (it keeps what it stretches at the size it
// is shown), so every frame benchmark reports its time as a ratio to this one, and the figures say
// how far a screen is from the floor. Beside it, a frame drawn as a game without kept layers would:
// one opaque picture of the virtual screen's size (1366 x 768) scaled once to the output, with the
// nearest or the linear filter (the same copy at its own size where the output is that size).
#pragma once
#include <SDL.h>

#include <string>

class TRatioReporter;

class TFloorFrame {
public:
    ~TFloorFrame() { Close(); }
    // At the renderer's output size now; from a picture of the virtual screen's size scaled with
    // that filter (SDL_ScaleModeNearest or SDL_ScaleModeLinear) when scaled.
    bool Open(SDL_Renderer* renderer, bool scaled = false, SDL_ScaleMode filter = SDL_ScaleModeNearest);
    void Close();  // before the renderer goes
    void Draw();   // one frame; the renderer's scale is kept as it was

private:
    SDL_Renderer* mRenderer = nullptr;
    SDL_Texture* mPicture = nullptr;
    int mWidth = 0;  // the output's
    int mHeight = 0;
    int mPictureWidth = 0;
    int mPictureHeight = 0;
};

// Registers "BM_FloorFrame" over the renderer of the running benchmarks (gRenderer), opened on its
// first run and closed at teardown by CloseFloorFrame; with the scaled ones also
// "BM_FloorFrameScaled/0" (nearest) and "BM_FloorFrameScaled/1" (linear), see above.
void RegisterFloorFrame(bool scaledToo = false);
extern const char* const kNearestFloor;
extern const char* const kLinearFloor;
void CloseFloorFrame();
// "what: name / floor = ratio goal", nothing when either did not run.
void PrintAgainstFloor(const TRatioReporter& reporter, const std::string& what, const std::string& name,
                       const char* goal);
