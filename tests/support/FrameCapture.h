// Reading drawn frames back: what the renderer holds now, the whole virtual screen drawn afresh at
// its own size whatever the window's size, or the window's frame as the player sees it; comparing
// frames and keeping them as PNG files.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

struct Frame_t {
    int mWidth = 0;
    int mHeight = 0;
    std::vector<uint32_t> mPixels;  // 0xAARRGGBB, rows top to bottom

    bool IsEmpty() const { return mPixels.empty(); }
    uint32_t At(int x, int y) const { return mPixels[static_cast<size_t>(y) * mWidth + x]; }
};

// The current render target of the renderer (the window when none is set).
Frame_t ReadFrame(SDL_Renderer* renderer);
// Draws the game's current state (DrawApplication, no update) into a render target of the virtual
// screen's size at scale 1 and reads it back; the window's own frame is left as it was.
Frame_t DrawVirtualFrame();
// Draws the game's current state into the window as the frame loop does, scaled to its output (the
// display's size in full screen), and reads it back before it is shown.
Frame_t DrawWindowFrame();
// The frame the window shows now, at its output size, read without drawing anything: on SDL's
// software renderer the window keeps the pixels of the frame last shown, kept layers and all. Where
// a shown frame cannot be read back (another renderer, or a target set) it is drawn again as
// DrawWindowFrame does.
Frame_t ReadShownFrame();
// The shown frame at the virtual screen's size: read at the output's size and, where that is
// another, each virtual pixel taken from the output pixel its middle lands on.
Frame_t ReadShownVirtualFrame();
// Each pixel of a width x height frame taken from the pixel of frame under its middle.
Frame_t ScaleFrame(const Frame_t& frame, int width, int height);

bool SaveFramePng(const Frame_t& frame, const std::string& path);
Frame_t LoadFramePng(const std::string& path);  // empty when the file cannot be read

// Pixels whose channels differ by more than tolerance in any channel; -1 when the sizes differ.
int CountDifferentPixels(const Frame_t& a, const Frame_t& b, int tolerance = 0);
// The pixels of the frame's last column and of its last row (the corner twice) whose colour, alpha
// left out, the test takes for unpainted: what a frame that falls short of its output leaves.
int CountUnpaintedEdgePixels(const Frame_t& frame, bool (*unpainted)(uint32_t rgb));
