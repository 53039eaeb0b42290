#include "app/Renderer.h"

#include <algorithm>
#include <cstring>

#include "app/AppGlobals.h"
#include "app/TDrawColorScope.h"
#include "app/TLog.h"
#include "app/TPlatform.h"

Renderer_t::Renderer_t(SDL_Window* window)
{
    TLog* log = TLog::Instance();
    renderer = SDL_CreateRenderer(window, -1,
                                  SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    mVsync = renderer != nullptr;
    if (!renderer) {
        log->Write("no accelerated renderer with vsync (%s); using the software renderer", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) {
        log->Write("cannot create a renderer: %s", SDL_GetError());
        fprintf(stderr, "cannot create a renderer: %s\n", SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        log->Write("renderer driver %s", info.name);
        mIsDirect3D = strcmp(info.name, "direct3d") == 0;
        mIsSoftware = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        mVsync = mVsync && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    }
}

Renderer_t::~Renderer_t()
{
    if (renderer) SDL_DestroyRenderer(renderer);
}

void Renderer_t::FillRect(const SDL_Rect& rect, float r, float g, float b, float a)
{
    if (!renderer) return;
    const TDrawColorScope colour(renderer, ColorByte(r), ColorByte(g), ColorByte(b), ColorByte(a));
    SDL_RenderFillRect(renderer, &rect);
}

SDL_Renderer* CurrentRenderer()
{
    return gRenderer ? gRenderer->renderer : nullptr;
}

Uint8 ColorByte(float value)
{
    return static_cast<Uint8>((value > 0.0f ? std::min(value, 1.0f) : 0.0f) * 255);
}

void CreateRenderer()
{
    delete gRenderer;
    gRenderer = new Renderer_t(gWindow);
}

void UpdateRenderScale()
{
    if (!gRenderer || !gRenderer->renderer || SDL_GetRenderTarget(gRenderer->renderer)) return;
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(gRenderer->renderer, &width, &height) != 0 || width <= 0 || height <= 0) return;
    const float scaleX = static_cast<float>(width) / static_cast<float>(GetScreenWidth());
    const float scaleY = static_cast<float>(height) / static_cast<float>(GetScreenHeight());
    if (scaleX == gScaleX && scaleY == gScaleY) return;
    TLog::Instance()->Write("drawing scale %f %f for the window's %d x %d", scaleX, scaleY, width, height);
    gScaleX = scaleX;
    gScaleY = scaleY;
}

void ForEachFrameStrip(int x, int y, int width, int height, const std::function<void(const SDL_Rect&)>& fill)
{
    if (x >= 0 && y >= 0) fill({x, y, width, 1});
    if (y + height - 1 >= 0 && x >= 0) fill({x, y + height - 1, width, 1});
    if (x >= 0 && y >= 0) fill({x, y, 1, height});
    if (y >= 0 && x + width - 1 >= 0) fill({x + width - 1, y, 1, height});
}
