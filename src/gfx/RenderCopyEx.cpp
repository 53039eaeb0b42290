/*
 * Each call converts the engine's floats, radians or vertices to what SDL takes and hands SDL's
 * result code straight back; nothing is kept between calls.
 */
#include "gfx/RenderCopyEx.h"

#include <cmath>
#include <vector>

int RenderCopyExFloat(SDL_Renderer* renderer, SDL_Texture* texture, float srcX, float srcY, float srcW, float srcH,
                      float dstX, float dstY, float scaleX, float scaleY, double angle, float centerX, float centerY,
                      SDL_RendererFlip flip)
{
    // Only the source is rounded; the destination is scaled from the unrounded size. A srcW of
    // 10.6 at scale 2 reads 11 texels into 21.2 pixels.
    SDL_Rect src{static_cast<int>(std::lround(srcX)), static_cast<int>(std::lround(srcY)),
                 static_cast<int>(std::lround(srcW)), static_cast<int>(std::lround(srcH))};
    SDL_FRect dst{dstX, dstY, srcW * scaleX, srcH * scaleY};
    SDL_FPoint center{centerX * scaleX, centerY * scaleY};
    return SDL_RenderCopyExF(renderer, texture, &src, &dst, angle * 180.0 / M_PI, &center, flip);
}

int RenderCopyExTri(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int count)
{
    if (!vertices || count < 3) return 0;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    if (texture) {
        SDL_GetTextureColorMod(texture, &r, &g, &b);
        SDL_GetTextureAlphaMod(texture, &a);
    }
    // Tinted in a copy, as the caller's vertices are const. A channel of 200 under a modulation of
    // 128 becomes 200 * 128 / 255 = 100.
    std::vector<SDL_Vertex> tinted(vertices, vertices + count);
    for (SDL_Vertex& v : tinted) {
        v.color.r = static_cast<Uint8>(v.color.r * r / 255);
        v.color.g = static_cast<Uint8>(v.color.g * g / 255);
        v.color.b = static_cast<Uint8>(v.color.b * b / 255);
        v.color.a = static_cast<Uint8>(v.color.a * a / 255);
    }
    // An incomplete last triangle is left out: 8 vertices draw 6.
    return SDL_RenderGeometry(renderer, texture, tinted.data(), count - count % 3, nullptr, 0);
}
