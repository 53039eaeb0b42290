// The renderer holder of the main window, with the two flat drawing helpers.
#pragma once
#include <SDL.h>

#include <cstdint>

struct Color_t;

struct Renderer_t {
    explicit Renderer_t(SDL_Window* window);
    ~Renderer_t();
    Renderer_t(const Renderer_t&) = delete;
    Renderer_t& operator=(const Renderer_t&) = delete;

    void FillRect(const SDL_Rect& rect, float r, float g, float b, float a);

    SDL_Renderer* renderer = nullptr;
    int32_t mViewportX = 0;
    int32_t mViewportY = 0;
    bool mIsDirect3D = false;
    bool mVsync = false;  // without it the frame loop paces itself
};

void CreateRenderer();
// A one-unit outline drawn as four strips; strips that start off screen are skipped.
void DrawRectFrame(int x, int y, int width, int height, float r, float g, float b, float a);
