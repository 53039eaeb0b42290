// Writes pixels read back as 0xAARRGGBB into a texture of any 32-bit format, converted to it.
#pragma once
#include <SDL.h>

#include <cstdint>

// The whole texture, width x height, from rows pitch pixels apart; false when SDL refuses.
bool UploadArgb(SDL_Texture* texture, const uint32_t* argb, int pitch, int width, int height);
