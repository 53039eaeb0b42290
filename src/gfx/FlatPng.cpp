#include "gfx/FlatPng.h"

#include <cstring>
#include <vector>

#include "app/AppGlobals.h"
#include "app/File.h"
#include "app/Renderer.h"
#include "app/TDrawBlendScope.h"
#include "gfx/DrawState.h"
#include "gfx/ImageFile.h"

namespace {
constexpr uint8_t kPaletteColourType = 3;
constexpr int kMaxChunksBeforeData = 64;  // a header that never reaches its pixels is not read to its end

uint32_t BigEndian(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
}  // namespace

bool ReadFlatPng(const std::string& name, FlatPng_t& flat)
{
    std::vector<uint8_t> head;
    if (!FileExists(name) || !ReadImageHead(name, head) || !IsPngSignature(head.data(), head.size())) return false;
    FlatPng_t read;
    bool palette = false;
    size_t at = 8;
    PngChunk_t chunk;
    for (int i = 0; i < kMaxChunksBeforeData; ++i) {
        // A chunk past the head read is no part of a one-colour picture's few header bytes.
        if (NextPngChunk(head.data(), head.size(), at, chunk) != PngStep::kChunk) return false;
        const uint8_t* data = chunk.mData;
        if (i == 0) {
            // IHDR first: width, height, bit depth, colour type, compression, filter, interlace.
            if (memcmp(chunk.mType, "IHDR", 4) != 0 || chunk.mLength != 13) return false;
            read.mWidth = static_cast<int32_t>(BigEndian(data));
            read.mHeight = static_cast<int32_t>(BigEndian(data + 4));
            if (data[9] != kPaletteColourType || read.mWidth <= 0 || read.mHeight <= 0) return false;
        } else if (memcmp(chunk.mType, "PLTE", 4) == 0) {
            if (chunk.mLength != 3) return false;  // more than one colour, or none
            read.mColour = {data[0], data[1], data[2], 255};
            palette = true;
        } else if (memcmp(chunk.mType, "tRNS", 4) == 0) {
            if (chunk.mLength < 1) return false;
            read.mColour.a = data[0];
        } else if (memcmp(chunk.mType, "IDAT", 4) == 0 || memcmp(chunk.mType, "IEND", 4) == 0) {
            if (!palette) return false;
            flat = read;
            return true;
        }
    }
    return false;
}

void DrawFlatPng(const FlatPng_t& flat, float x, float y, float alpha)
{
    if (!gRenderer || !gRenderer->renderer) return;
    const float a = static_cast<float>(flat.mColour.a) / 255.0f * (alpha < 1.0f ? alpha : 1.0f);
    if (!(a > 0.0f)) return;
    SDL_Renderer* renderer = gRenderer->renderer;
    const TDrawBlendScope blend(renderer, a < 1.0f ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const SDL_Rect rect{static_cast<int>(x) + gOffsetX, static_cast<int>(y) + gOffsetY, flat.mWidth, flat.mHeight};
    // Through FillRect, which a kept layer records (a dialog's shadow over the menu is in its layer).
    FillRect(rect, {flat.mColour.r / 255.0f, flat.mColour.g / 255.0f, flat.mColour.b / 255.0f, a});
}
