/*
 * Converts the rows into a tightly packed temporary buffer in the texture's own format, then
 * uploads that buffer whole. Both steps must succeed, and SDL is given pitches in bytes, four per
 * pixel.
 */
#include "gfx/UploadArgb.h"

#include <vector>

bool UploadArgb(SDL_Texture* texture, const uint32_t* argb, int pitch, int width, int height)
{
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (!texture || SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return false;
    std::vector<uint32_t> converted(static_cast<size_t>(width) * height);
    return SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, argb, pitch * 4, format, converted.data(),
                             width * 4) == 0 &&
           SDL_UpdateTexture(texture, nullptr, converted.data(), width * 4) == 0;
}
