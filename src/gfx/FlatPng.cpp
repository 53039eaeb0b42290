#include "gfx/FlatPng.h"

#include <array>
#include <cstring>

#include "app/AppGlobals.h"
#include "app/File.h"
#include "app/Renderer.h"

namespace {
constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kPaletteColourType = 3;
constexpr int kMaxChunksBeforeData = 64;  // a header that never reaches its pixels is not read to its end

uint32_t BigEndian(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

class RwCloser {
public:
    explicit RwCloser(SDL_RWops* rw) : mRw(rw) {}
    ~RwCloser()
    {
        if (mRw) SDL_RWclose(mRw);
    }
    SDL_RWops* Get() const { return mRw; }

private:
    SDL_RWops* mRw;
};

bool ReadExactly(SDL_RWops* rw, void* buffer, size_t size)
{
    return SDL_RWread(rw, buffer, 1, size) == size;
}
}  // namespace

bool ReadFlatPng(const std::string& name, FlatPng_t& flat)
{
    if (!FileExists(name)) return false;
    RwCloser file(SDL_RWFromFile(ResolvePath(name).c_str(), "rb"));
    if (!file.Get()) return false;
    std::array<uint8_t, 8> signature{};
    if (!ReadExactly(file.Get(), signature.data(), signature.size()) || signature != kSignature) return false;

    FlatPng_t read;
    bool header = false, palette = false;
    for (int i = 0; i < kMaxChunksBeforeData; ++i) {
        uint8_t head[8];
        if (!ReadExactly(file.Get(), head, sizeof(head))) return false;
        const uint32_t length = BigEndian(head);
        const char* type = reinterpret_cast<const char*>(head + 4);
        uint8_t data[13];
        const bool small = length <= sizeof(data);
        if (small && !ReadExactly(file.Get(), data, length)) return false;
        if (!header) {
            // IHDR first: width, height, bit depth, colour type, compression, filter, interlace.
            if (memcmp(type, "IHDR", 4) != 0 || length != 13) return false;
            read.mWidth = static_cast<int32_t>(BigEndian(data));
            read.mHeight = static_cast<int32_t>(BigEndian(data + 4));
            if (data[9] != kPaletteColourType || read.mWidth <= 0 || read.mHeight <= 0) return false;
            header = true;
        } else if (memcmp(type, "PLTE", 4) == 0) {
            if (length != 3) return false;  // more than one colour, or none
            read.mColour = {data[0], data[1], data[2], 255};
            palette = true;
        } else if (memcmp(type, "tRNS", 4) == 0) {
            if (!small || length < 1) return false;
            read.mColour.a = data[0];
        } else if (memcmp(type, "IDAT", 4) == 0 || memcmp(type, "IEND", 4) == 0) {
            if (!palette) return false;
            flat = read;
            return true;
        }
        const int64_t skip = (small ? 0 : int64_t(length)) + 4;  // the rest of a long chunk, and the CRC
        if (SDL_RWseek(file.Get(), skip, RW_SEEK_CUR) < 0) return false;
    }
    return false;
}

void DrawFlatPng(const FlatPng_t& flat, float x, float y, float alpha)
{
    if (!gRenderer || !gRenderer->renderer) return;
    const float a = static_cast<float>(flat.mColour.a) / 255.0f * (alpha < 1.0f ? alpha : 1.0f);
    if (!(a > 0.0f)) return;
    SDL_Renderer* renderer = gRenderer->renderer;
    SDL_BlendMode previous = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &previous);
    SDL_SetRenderDrawBlendMode(renderer, a < 1.0f ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const SDL_Rect rect{static_cast<int>(x) + gOffsetX, static_cast<int>(y) + gOffsetY, flat.mWidth, flat.mHeight};
    gRenderer->FillRect(rect, flat.mColour.r / 255.0f, flat.mColour.g / 255.0f, flat.mColour.b / 255.0f, a);
    SDL_SetRenderDrawBlendMode(renderer, previous);
}
