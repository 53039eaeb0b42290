// Decoding of PNG and JPG files: the size is read from the file's header first, and a picture
// larger than the renderer can hold is refused before a single pixel is decoded, so a small file
// that announces a huge picture cannot take the game's memory.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

// The width and height a PNG or JPG announces in its header; false when the bytes are not one of
// the two or end before they say.
bool ReadImageSize(const std::string& name, uint32_t& width, uint32_t& height);
// The longest side a texture may have: the renderer's own limit, or 8192 where it names none.
int LargestTextureSide();
// The surface of a ".png" or ".jpg" file, decoded by the decoder its name says (never by whatever
// its bytes look like); null, with one log line, for a picture larger than LargestTextureSide. Other names
// go to SDL_image's own guess.
SDL_Surface* LoadImageSurface(const std::string& name);
