// The renderer holder of the main window, with its flat fill.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>

struct Color_t;

struct Renderer_t {
    explicit Renderer_t(SDL_Window* window);
    ~Renderer_t();
    Renderer_t(const Renderer_t&) = delete;
    Renderer_t& operator=(const Renderer_t&) = delete;

    // Straight to SDL: a screen fills through gfx's FillRect, which a kept layer records.
    void FillRect(const SDL_Rect& rect, float r, float g, float b, float a);
    // The frame loop's clear of the window is owed to the frame's first draw, so that a first draw
    // that writes every pixel of the window (a kept layer's copy) can waive it: whoever draws on the
    // window while it is owed settles it first.
    void OweClear() { mClearOwed = true; }
    void SettleClear();  // clears the window now where the clear is owed
    void WaiveClear() { mClearOwed = false; }
    bool IsClearOwed() const { return mClearOwed; }
    // The renderer lost what its render targets held (or the targets themselves); whoever keeps a
    // picture in one compares the count with the one it drew under and draws it again.
    void OnTargetsLost() { ++mTargetsLost; }
    uint32_t GetTargetsLost() const { return mTargetsLost; }

    SDL_Renderer* renderer = nullptr;
    int32_t mViewportX = 0;
    int32_t mViewportY = 0;
    bool mIsDirect3D = false;
    // SDL's own software renderer, which puts a copy on whole pixels; a graphics card's filters one
    // that lands between them.
    bool mIsSoftware = false;
    bool mVsync = false;  // without it the frame loop paces itself
    uint32_t mTargetsLost = 0;
    bool mClearOwed = false;
};

// A colour component of 0..1 as the byte SDL draws it; colours come from data files, and one
// outside 0..1 must not wrap into another colour.
Uint8 ColorByte(float value);

void CreateRenderer();
// The main window's renderer; null before it is made and after it is gone.
SDL_Renderer* CurrentRenderer();
// The render scale from the window's real output size: a mode change may not give the size asked
// for (without a window manager full screen is refused), and drawing and input must follow what it
// gave. Does nothing while a render target is set.
void UpdateRenderScale();
// The four strips of a one-unit outline, each handed to fill; strips that start off screen are
// skipped. Drawn through gfx's DrawRectFrame, which a kept layer records.
void ForEachFrameStrip(int x, int y, int width, int height, const std::function<void(const SDL_Rect&)>& fill);
