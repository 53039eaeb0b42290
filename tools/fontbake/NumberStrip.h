// The number strips of the board and the colour table: the numbers first .. first + count - 1, one
// label each, stacked from the top, every label twice as wide as it is high. Each strip is rendered
// by FreeType at the very pixel size it is drawn at, so the hinter keeps strokes and counters apart
// even in labels a few pixels high. The figure is white (the game tints it) over a thin dark rim
// that is only partly opaque, and fainter still within each digit's outline (its convex hull):
// a white figure keeps an edge on a light cell, and a figure tinted black, whose rim merges with
// it, keeps the holes of 6, 8 and 0 and the mouths of 2, 3 and 5 lighter than its strokes.
#pragma once
#include <string>

struct NumberStripOptions_t {
    std::string mFontFile;
    int mLabelHeight = 20;  // pixels; labels are 2 x mLabelHeight wide
    int mFirst = 1;         // the number on the top label
    int mCount = 20;
    float mEm = 0.7f;        // the em size as a share of the label height; a number too wide is set smaller
    float mMaxWidth = 1.0f;  // the widest a number may be with its rim, as a share of the label width
    int mRim = 1;            // pixels
    float mRimAlpha = 0.5f;
    float mCounterRimAlpha = 0.25f;  // the rim within a digit's outline: its counters and mouths
    bool mMono = false;              // hinted to whole pixels and drawn without shades, for the smallest labels
    std::string mOut;                // the PNG to write
};

// False with a message when the font cannot be read or the file cannot be written.
bool BakeNumberStrip(const NumberStripOptions_t& options, std::string& error);
