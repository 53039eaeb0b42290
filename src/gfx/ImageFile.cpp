#include "gfx/ImageFile.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "app/AppGlobals.h"
#include "app/File.h"
#include "app/Renderer.h"
#include "app/TLog.h"

namespace {
constexpr int kDefaultLargestSide = 8192;
// A JPG's frame header follows its tables; this much of the file is read to find it.
constexpr int32_t kJpegHeadBytes = 256 * 1024;

uint32_t BigEndian16(const uint8_t* p)
{
    return (uint32_t{p[0]} << 8) | p[1];
}

uint32_t BigEndian32(const uint8_t* p)
{
    return (BigEndian16(p) << 16) | BigEndian16(p + 2);
}

bool ReadPngSize(const uint8_t* head, size_t count, uint32_t& width, uint32_t& height)
{
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (count < 24 || memcmp(head, kSignature, 8) != 0 || memcmp(head + 12, "IHDR", 4) != 0) return false;
    width = BigEndian32(head + 16);
    height = BigEndian32(head + 20);
    return true;
}

bool IsJpegFrameMarker(uint8_t marker)
{
    // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC), which are no frame headers.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments from the start of image to the first frame header.
bool ReadJpegSize(const uint8_t* data, size_t count, uint32_t& width, uint32_t& height)
{
    if (count < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    size_t at = 2;
    while (at + 4 <= count) {
        if (data[at] != 0xFF) return false;
        const uint8_t marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // the pictures' data before any frame header
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const size_t length = BigEndian16(data + at + 2);
        if (length < 2) return false;
        if (IsJpegFrameMarker(marker)) {
            if (at + 9 > count) return false;
            height = BigEndian16(data + at + 5);
            width = BigEndian16(data + at + 7);
            return true;
        }
        at += 2 + length;
    }
    return false;
}

bool ReadSize(const std::vector<uint8_t>& bytes, uint32_t& width, uint32_t& height)
{
    return ReadPngSize(bytes.data(), bytes.size(), width, height) ||
           ReadJpegSize(bytes.data(), bytes.size(), width, height);
}

// Whether every chunk of a PNG lies inside the file. The decoder takes a chunk's length on trust
// and skips a long one by reading (and checksumming) past the end of the file for as long as the
// length says: a few bytes that claim two gigabytes stall the game for seconds.
bool PngChunksFit(const std::vector<uint8_t>& bytes)
{
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const uint64_t length = BigEndian32(bytes.data() + at);
        if (at + 12 + length > bytes.size()) return false;
        if (memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
        at += 12 + static_cast<size_t>(length);
    }
    return false;
}

bool ReadWholeFile(const std::string& name, std::vector<uint8_t>& bytes)
{
    File_t file;
    if (!file.Open(name, false)) return false;
    const int32_t size = file.GetSize();
    if (size <= 0) return false;
    bytes.resize(static_cast<size_t>(size));
    return file.Read(bytes.data(), size) == 1;
}

std::string LowerExtension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return extension;
}
}  // namespace

bool ReadImageSize(const std::string& name, uint32_t& width, uint32_t& height)
{
    File_t file;
    if (!file.Open(name, false)) return false;
    const int32_t size = file.GetSize();
    if (size <= 0) return false;
    std::vector<uint8_t> head(static_cast<size_t>(std::min(size, kJpegHeadBytes)));
    if (file.Read(head.data(), static_cast<int32_t>(head.size())) != 1) return false;
    return ReadSize(head, width, height);
}

int LargestTextureSide()
{
    SDL_RendererInfo info;
    if (!gRenderer || !gRenderer->renderer || SDL_GetRendererInfo(gRenderer->renderer, &info) != 0)
        return kDefaultLargestSide;
    const int side = std::min(info.max_texture_width, info.max_texture_height);
    return side > 0 ? side : kDefaultLargestSide;
}

SDL_Surface* LoadImageSurface(const std::string& name)
{
    if (!FileExists(name)) return nullptr;
    const std::string path = ResolvePath(name);
    const std::string extension = LowerExtension(path);
    const bool png = extension == "png";
    if (!png && extension != "jpg" && extension != "jpeg") return IMG_Load(path.c_str());
    // Read once, checked, and decoded from memory.
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(name, bytes)) return nullptr;
    uint32_t width = 0, height = 0;
    const uint32_t largest = static_cast<uint32_t>(LargestTextureSide());
    if (ReadSize(bytes, width, height) && (width > largest || height > largest)) {
        TLog::Instance()->Write("the picture %s is %u x %u; a picture may be at most %u a side: not loaded",
                                name.c_str(), width, height, largest);
        return nullptr;
    }
    if (png && ReadPngSize(bytes.data(), bytes.size(), width, height) && !PngChunksFit(bytes)) {
        TLog::Instance()->Write("the picture %s is cut short or damaged: a part of it runs past its end", name.c_str());
        return nullptr;
    }
    // The decoder of the name's own format: SDL_image's typed load would still follow the bytes.
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!memory) return nullptr;
    SDL_Surface* surface = png ? IMG_LoadPNG_RW(memory) : IMG_LoadJPG_RW(memory);
    SDL_RWclose(memory);
    return surface;
}
