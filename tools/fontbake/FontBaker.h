// The font baker: renders a TrueType or OpenType font at one pixel size with FreeType and writes a
// font descriptor (UTF-16 with a byte-order mark, in the game's descriptor language) and its atlas
// PNG (white glyphs, coverage in the alpha channel) beside it. Optional layers drawn under the
// glyphs: an outline (the glyphs grown by a radius) and a drop shadow (the glyphs moved).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct FontBakeOptions_t {
    std::string mFontFile;         // the .ttf / .otf to render
    int mPixelSize = 20;           // the em size in pixels; also the descriptor's point size
    std::vector<uint32_t> mChars;  // code points to bake; those the font lacks are left out
    int mOutline = 0;              // outline radius in pixels; 0: no outline layer
    float mOutlineColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    bool mShadow = false;
    int mShadowX = 2;
    int mShadowY = 2;
    float mShadowColor[4] = {0.0f, 0.0f, 0.0f, 0.5f};
    bool mKerning = true;
    std::string mDescriptorPath;  // the file to write, e.g. assets/fonts/default.txt
    std::string mAtlasName;       // the PNG's file name beside it; empty: the descriptor's title + ".png"
    std::string mComment;         // a line for the descriptor's header
};

struct FontBakeResult_t {
    int mGlyphs = 0;        // characters written
    int mMissing = 0;       // characters the font lacks
    int mKerningPairs = 0;  // pairs written
    int mAtlasWidth = 0;
    int mAtlasHeight = 0;
    int mAscent = 0;
};

// Latin-1 (printable), the Cyrillic letters the name entry accepts (U+0410-U+044F) with Ё and ё,
// and the typographic punctuation texts use.
std::vector<uint32_t> DefaultCharacterSet();
// Adds every character of a UTF-8 text (controls excepted) that is not in the set yet; keeps it sorted.
void AddCharacters(std::vector<uint32_t>& chars, const std::string& utf8);

// Coverage (one byte a pixel, row by row) grown by a radius within the same width x height.
std::vector<uint8_t> GrowCoverage(const std::vector<uint8_t>& coverage, int width, int height, int radius);

// False with a message when the font cannot be read or a file cannot be written.
bool BakeFont(const FontBakeOptions_t& options, FontBakeResult_t& result, std::string& error);
