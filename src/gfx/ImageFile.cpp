#include "gfx/ImageFile.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <set>
#include <sys/stat.h>
#include <vector>

#include "app/AppGlobals.h"
#include "app/File.h"
#include "app/Renderer.h"
#include "app/TLog.h"
#include "gfx/TTexture.h"

namespace {
constexpr int kDefaultLargestSide = 8192;
// A JPG's frame header follows its tables; this much of the file is read to find it.
constexpr int32_t kJpegHeadBytes = 256 * 1024;
uint64_t sPixelsPerPicture = kMaxPicturePixels;
uint64_t sPixelsInAll = kMaxPicturePixelsInAll;
std::set<std::string> sRefusedPictures;  // said in the log already: a screen asks for a picture again and again
uint64_t sClaimedPixels = 0;             // by ClaimPicturePixels, not given back yet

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
    if (!IsPngSignature(head, count) || count < 24 || memcmp(head + 12, "IHDR", 4) != 0) return false;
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

// Whether every chunk of a PNG lies inside the file, said in the log when one does not. The decoder
// takes a chunk's length on trust and skips a long one by reading (and checksumming) past the end of
// the file for as long as the length says: a few bytes that claim two gigabytes stall the game for
// seconds. A file that only lacks its end chunk is whole enough: the decoder stops at its pixels.
bool PngChunksFit(const std::string& name, const std::vector<uint8_t>& bytes)
{
    size_t at = 8;
    PngChunk_t chunk;
    for (;;) {
        const size_t chunkAt = at;
        switch (NextPngChunk(bytes.data(), bytes.size(), at, chunk)) {
        case PngStep::kNoMore:
            return true;
        case PngStep::kPastEnd:
            SayRefusedOnce(name,
                           "the picture %s is cut short or damaged: its %s chunk at byte %zu runs %llu bytes "
                           "past the end of the file",
                           name.c_str(), chunk.mType, chunkAt,
                           static_cast<unsigned long long>(chunkAt + 12 + uint64_t{chunk.mLength} - bytes.size()));
            return false;
        case PngStep::kChunk:
            if (memcmp(chunk.mType, "IEND", 4) == 0) return true;
        }
    }
}

// One line for a picture whose header says it is too large, by side, by its own pixels or by what
// all the pictures alive would then hold, weight times its pixels counted.
bool IsTooLarge(const std::string& name, uint32_t width, uint32_t height, const char* kind = "picture",
                uint64_t weight = 1)
{
    const uint32_t largest = static_cast<uint32_t>(LargestTextureSide());
    const uint64_t pixels = uint64_t{width} * height;
    const uint64_t alive = TTexture::GetLivePicturePixels() + sClaimedPixels;
    if (width > largest || height > largest) {
        SayRefusedOnce(name, "the %s %s is %u x %u; a picture may be at most %u a side: not loaded", kind, name.c_str(),
                       width, height, largest);
    } else if (pixels > sPixelsPerPicture) {
        SayRefusedOnce(name, "the %s %s is %u x %u, %llu pixels; a picture may have at most %llu: not loaded", kind,
                       name.c_str(), width, height, static_cast<unsigned long long>(pixels),
                       static_cast<unsigned long long>(sPixelsPerPicture));
    } else if (alive + pixels * weight > sPixelsInAll) {
        SayRefusedOnce(name,
                       "the %s %s is %u x %u; with the %llu pixels of the pictures in use it would pass the %llu "
                       "they may have in all: not loaded",
                       kind, name.c_str(), width, height, static_cast<unsigned long long>(alive),
                       static_cast<unsigned long long>(sPixelsInAll));
    } else {
        return false;
    }
    return true;
}

std::string LowerExtension(const std::string& name)
{
    const size_t dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return extension;
}
}  // namespace

void SayRefusedOnce(const std::string& name, const char* format, ...)
{
    if (!sRefusedPictures.insert(name).second) return;
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    TLog::Instance()->Write("%s", text);
}

void ForgetSaidRefusals()
{
    sRefusedPictures.clear();
}

bool ClaimPicturePixels(const std::string& name, const char* kind, uint32_t width, uint32_t height, uint64_t weight,
                        uint64_t& claimed)
{
    ReturnPicturePixels(claimed);
    if (IsTooLarge(name, width, height, kind, weight)) return false;
    claimed = uint64_t{width} * height * weight;
    sClaimedPixels += claimed;
    return true;
}

void ReturnPicturePixels(uint64_t& claimed)
{
    sClaimedPixels -= std::min(sClaimedPixels, claimed);
    claimed = 0;
}

uint64_t GetClaimedPicturePixels()
{
    return sClaimedPixels;
}

void SetPictureBudgetsForTests(uint64_t pixelsPerPicture, uint64_t pixelsInAll)
{
    sPixelsPerPicture = pixelsPerPicture;
    sPixelsInAll = pixelsInAll;
}

bool IsPngSignature(const uint8_t* bytes, size_t count)
{
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return count >= 8 && memcmp(bytes, kSignature, 8) == 0;
}

PngStep NextPngChunk(const uint8_t* bytes, size_t count, size_t& at, PngChunk_t& chunk)
{
    if (at > count || count - at < 8) return PngStep::kNoMore;  // no room for a length and a type
    chunk.mLength = BigEndian32(bytes + at);
    memcpy(chunk.mType, bytes + at + 4, 4);
    for (int i = 0; i < 4; ++i)
        if (!isalpha(static_cast<unsigned char>(chunk.mType[i]))) chunk.mType[i] = '?';  // names it in the log
    chunk.mType[4] = '\0';
    if (uint64_t{chunk.mLength} + 12 > count - at) return PngStep::kPastEnd;
    chunk.mData = bytes + at + 8;
    at += 12 + static_cast<size_t>(chunk.mLength);
    return PngStep::kChunk;
}

bool ReadImageHead(const std::string& name, std::vector<uint8_t>& head, int64_t* fileSize)
{
    File_t file;
    if (!file.OpenShared(name, false)) return false;
    const int64_t size = file.GetSize();
    if (fileSize) *fileSize = size;
    if (size <= 0) return false;
    head.resize(static_cast<size_t>(std::min<int64_t>(size, kJpegHeadBytes)));
    return file.Read(head.data(), static_cast<int32_t>(head.size())) == 1;
}

bool ReadImageSize(const std::string& name, uint32_t& width, uint32_t& height)
{
    std::vector<uint8_t> head;
    return ReadImageHead(name, head) && ReadSize(head, width, height);
}

int LargestTextureSide()
{
    SDL_RendererInfo info;
    if (!gRenderer || !gRenderer->renderer || SDL_GetRendererInfo(gRenderer->renderer, &info) != 0)
        return kDefaultLargestSide;
    const int side = std::min(info.max_texture_width, info.max_texture_height);
    return side > 0 ? side : kDefaultLargestSide;
}

namespace {
// A missing picture is quiet (a name is tried as a PNG and as a JPG); anything else at its name that
// is not read is said.
bool IsPictureThere(const std::string& name)
{
    if (FileExists(name)) return true;
    const std::string path = ResolvePath(name);
    struct stat info;
    if (path.empty() || (stat(path.c_str(), &info) != 0 && errno == ENOENT)) return false;
    SayRefusedOnce(name, "the picture %s is no regular file: not read", name.c_str());
    return false;
}
}  // namespace

SDL_Surface* LoadImageSurface(const std::string& name)
{
    if (!IsPictureThere(name)) return nullptr;
    // The header first: a picture refused for its size costs no more of its file than that.
    std::vector<uint8_t> bytes;
    int64_t fileSize = 0;
    if (!ReadImageHead(name, bytes, &fileSize)) {
        if (fileSize == 0)
            SayRefusedOnce(name, "the picture %s is empty: not loaded", name.c_str());
        else
            SayRefusedOnce(name, "the picture %s cannot be read: not loaded", name.c_str());
        return nullptr;
    }
    uint32_t width = 0, height = 0;
    const bool pngBytes = ReadPngSize(bytes.data(), bytes.size(), width, height);
    bool sized = pngBytes || ReadJpegSize(bytes.data(), bytes.size(), width, height);
    const std::string extension = LowerExtension(ResolvePath(name));
    const bool png = extension == "png" || (pngBytes && extension != "jpg" && extension != "jpeg");
    if (!png && extension != "jpg" && extension != "jpeg" && !sized) {
        SayRefusedOnce(name, "the picture %s is neither a PNG nor a JPG: not loaded", name.c_str());
        return nullptr;
    }
    if (sized && IsTooLarge(name, width, height)) return nullptr;
    if (fileSize > kMaxMediaFileBytes) {
        SayRefusedOnce(name, "the picture %s is %lld bytes; one may be at most %lld: not read", name.c_str(),
                       static_cast<long long>(fileSize), static_cast<long long>(kMaxMediaFileBytes));
        return nullptr;
    }
    if (!ReadWholeFile(name, bytes, kMaxMediaFileBytes, "picture")) return nullptr;
    // A JPG's frame header may lie past the head, behind long tables. Where even the whole file
    // tells no size, the decoder would still find a frame header past bytes the walk stops at, and
    // take whatever size it says.
    if (!sized) {
        sized = ReadSize(bytes, width, height);
        if (!sized) {
            SayRefusedOnce(name, "the picture %s tells no size before its pixels: not loaded", name.c_str());
            return nullptr;
        }
        if (IsTooLarge(name, width, height)) return nullptr;
    }
    if (png && pngBytes && !PngChunksFit(name, bytes)) return nullptr;
    // The decoder of the name's own format: SDL_image's typed load would still follow the bytes.
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!memory) return nullptr;
    SDL_Surface* surface = png ? IMG_LoadPNG_RW(memory) : IMG_LoadJPG_RW(memory);
    SDL_RWclose(memory);
    if (!surface)
        SayRefusedOnce(name, "the picture %s cannot be decoded (%s): not loaded", name.c_str(), IMG_GetError());
    return surface;
}
