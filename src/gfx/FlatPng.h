// A picture of one colour stored as a PNG whose palette holds that colour alone: its colour and size
// come from the file's header chunks, without a pixel decoded or a texture uploaded. Drawn, it is a
// filled rectangle.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

struct FlatPng_t {
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    SDL_Color mColour{0, 0, 0, 255};  // alpha from the palette's transparency, when it has one
};

// False for a file that is missing, damaged, or anything but a one-entry palette PNG; the caller
// then loads it as a picture.
bool ReadFlatPng(const std::string& name, FlatPng_t& flat);
// At (x, y) in layout pixels, at its own size, with the alpha over its own.
void DrawFlatPng(const FlatPng_t& flat, float x, float y, float alpha);
