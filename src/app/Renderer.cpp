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

namespace {
// SDL's software renderer fills with streaming stores, which over narrow strips cost ten times what
// plain ones do. Where it draws to the window, the window's own pixels are written here instead, as
// SDL would write them: what it queued is drawn first, so that every draw lands in its order.
SDL_Surface* LockWindowPixels(SDL_Renderer* renderer)
{
    if (SDL_GetRenderTarget(renderer) || SDL_RenderFlush(renderer) != 0) return nullptr;
    SDL_Surface* window = SDL_GetWindowSurface(SDL_RenderGetWindow(renderer));
    if (!window || window->format->BytesPerPixel != 4 || SDL_LockSurface(window) != 0) return nullptr;
    return window;
}

void FillPixels(SDL_Surface* surface, const SDL_Rect& rect, Uint32 pixel)
{
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    SDL_Rect cut{0, 0, 0, 0};
    if (!SDL_IntersectRect(&rect, &whole, &cut)) return;
    auto row = [surface, &cut](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                         static_cast<size_t>(y) * surface->pitch) +
               cut.x;
    };
    // The first row written pixel by pixel, the others copied from it in the library's wide stores.
    Uint32* first = row(cut.y);
    std::fill_n(first, cut.w, pixel);
    for (int y = cut.y + 1; y < cut.y + cut.h; ++y)
        std::memcpy(row(y), first, static_cast<size_t>(cut.w) * sizeof(Uint32));
}

// Where SDL's software renderer fills rect on the window now: at the scale of 1 alone (SDL rounds
// scaled rects its own way), moved by the viewport and cut by it and by the clip. False where the
// fill is not a plain write of the colour or lands elsewhere.
bool FindWindowFill(SDL_Renderer* renderer, const SDL_Rect& rect, Uint8 alpha, SDL_Rect& onWindow)
{
    float scaleX = 0.0f, scaleY = 0.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    if (scaleX != 1.0f || scaleY != 1.0f || rect.w <= 0 || rect.h <= 0 ||
        SDL_GetRenderDrawBlendMode(renderer, &blend) != 0 ||
        !(blend == SDL_BLENDMODE_NONE || (blend == SDL_BLENDMODE_BLEND && alpha == 255)))
        return false;
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer, &viewport);
    SDL_Rect bounds = viewport;
    if (SDL_RenderIsClipEnabled(renderer)) {
        SDL_Rect clip{0, 0, 0, 0};
        SDL_RenderGetClipRect(renderer, &clip);
        clip.x += viewport.x;
        clip.y += viewport.y;
        if (!SDL_IntersectRect(&viewport, &clip, &bounds)) bounds = {0, 0, 0, 0};
    }
    const SDL_Rect moved{rect.x + viewport.x, rect.y + viewport.y, rect.w, rect.h};
    if (!SDL_IntersectRect(&moved, &bounds, &onWindow)) onWindow = {0, 0, 0, 0};
    return true;
}
}  // namespace

void Renderer_t::FillRect(const SDL_Rect& rect, float r, float g, float b, float a)
{
    if (!renderer) return;
    const Uint8 red = ColorByte(r), green = ColorByte(g), blue = ColorByte(b), alpha = ColorByte(a);
    SDL_Rect onWindow{0, 0, 0, 0};
    if (mIsSoftware && !SDL_GetRenderTarget(renderer) && FindWindowFill(renderer, rect, alpha, onWindow)) {
        if (onWindow.w <= 0 || onWindow.h <= 0) return;
        if (SDL_Surface* window = LockWindowPixels(renderer)) {
            FillPixels(window, onWindow, SDL_MapRGBA(window->format, red, green, blue, alpha));
            SDL_UnlockSurface(window);
            return;
        }
    }
    const TDrawColorScope colour(renderer, red, green, blue, alpha);
    SDL_RenderFillRect(renderer, &rect);
}

void Renderer_t::SettleClear()
{
    if (!mClearOwed) return;
    mClearOwed = false;
    if (renderer) SDL_RenderClear(renderer);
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
