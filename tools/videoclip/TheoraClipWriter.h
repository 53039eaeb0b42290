// Synthetic Ogg Theora clips with known content, for the video player's tests and fuzz seeds.
// Every frame is one flat colour from a fixed table (frame n takes entry n mod the table's size),
// so a decoded point can be checked against the Y'CbCr values that went in.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ClipYCbCr_t {
    uint8_t mY = 0;
    uint8_t mCb = 128;
    uint8_t mCr = 128;
};

struct ClipShape_t {
    int mWidth = 32;  // the visible picture; the coded frame is twice as wide with a matte
    int mHeight = 16;
    int mFrames = 8;
    int mFpsNumerator = 10;
    int mFpsDenominator = 1;
    // A matte beside the picture: its left half opaque (Y 255), its right half clear (Y 0).
    bool mMatte = false;
    // A stream of another kind whose first page comes before the Theora stream's, as audio would.
    bool mForeignStreamFirst = false;
    // Each frame on a page of its own, as the frames of a longer clip spread over many pages.
    bool mPagePerFrame = false;
};

// The frame colours, in order.
const std::vector<ClipYCbCr_t>& ClipColours();

// The whole file; empty when the encoder refuses the size, rate or layout asked for.
std::string MakeTheoraClip(const ClipShape_t& shape);
bool WriteTheoraClip(const std::string& path, const ClipShape_t& shape);
