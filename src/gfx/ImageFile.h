// Decoding of PNG and JPG files: the size is read from the file's header first, and a picture
// larger than the renderer can hold, or with more pixels than a picture may have, is refused before
// a single pixel is decoded (or the rest of its file read), so a small file that announces a huge
// picture cannot take the game's memory.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

// The most pixels one picture may have (8 M, 32 MB decoded: the largest picture the game ships has
// under 2 M), and the most that all the pictures alive at once may have together.
constexpr uint64_t kMaxPicturePixels = uint64_t{1} << 23;
constexpr uint64_t kMaxPicturePixelsInAll = uint64_t{48} << 20;

// For tests only: other budgets than the two above, so that a few small pictures can fill them.
void SetPictureBudgetsForTests(uint64_t pixelsPerPicture, uint64_t pixelsInAll);

// Pixels held beside the pictures read from files (a clip's frames while it plays, weight times
// their number: decoding holds several frames and their copies), counted with those pictures
// against the budgets above. False, said once a run for name, when a width x height frame is larger
// than a picture may be or its claim would take the pictures alive past their bound; what is not
// claimed is held by no one. kind names it in the line ("clip").
bool ClaimPicturePixels(const std::string& name, const char* kind, uint32_t width, uint32_t height, uint64_t weight,
                        uint64_t& claimed);
// Gives back what ClaimPicturePixels claimed; claimed becomes 0.
void ReturnPicturePixels(uint64_t& claimed);
uint64_t GetClaimedPicturePixels();

// Said in the log the first time for this name only: a screen or a room asks for a refused file
// again and again. Shared by every refusal of a picture or clip.
void SayRefusedOnce(const std::string& name, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A new run in the same process (the tests) says every refusal again.
void ForgetSaidRefusals();

// The first bytes of a picture file, as many as its header needs (a JPG's frame header follows its
// tables); false when the file is missing or no regular file. fileSize, when given, is the file's.
bool ReadImageHead(const std::string& name, std::vector<uint8_t>& head, int64_t* fileSize = nullptr);

// One chunk of a PNG held in memory, its data inside the bytes.
struct PngChunk_t {
    uint32_t mLength = 0;
    char mType[5] = {};
    const uint8_t* mData = nullptr;
};
enum class PngStep { kChunk, kNoMore, kPastEnd };
bool IsPngSignature(const uint8_t* bytes, size_t count);
// The chunk at at (8, past the signature, for the first), moving at past it: kNoMore when the bytes
// hold no further chunk header, kPastEnd when the chunk there runs past their end.
PngStep NextPngChunk(const uint8_t* bytes, size_t count, size_t& at, PngChunk_t& chunk);

// The width and height a PNG or JPG announces in its header; false when the bytes are not one of
// the two or end before they say.
bool ReadImageSize(const std::string& name, uint32_t& width, uint32_t& height);
// The longest side a texture may have: the renderer's own limit, or 8192 where it names none.
int LargestTextureSide();
// The surface of a ".png" or ".jpg" file, decoded by the decoder its name says (never by whatever
// its bytes look like); null, with one log line, for a picture larger than LargestTextureSide, with
// more than kMaxPicturePixels, or that would take the pictures alive past kMaxPicturePixelsInAll.
// A file of any other name is decoded only when its bytes are a PNG or a JPG. An empty picture, one
// that is no regular file and one its decoder refuses are said too; a missing one is quiet (names are
// tried with either extension). Each picture's refusal is said once a run, however often asked for.
SDL_Surface* LoadImageSurface(const std::string& name);
