// The board's likeness for the frames of a zoom or a pan: each kind of cell's look sampled once at
// the art's own size, and a look a cell, from which TPaintByNumberSketch composes the frame at once,
// whatever the number of cells. It reads the model and never changes it; its looks are sampled and
// the number strip read back as a frame is prepared, and a draw only composes from them.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "common/Color.h"
#include "gfx/TRenderTarget.h"
#include "puzzle/TPaintByNumberChangedCells.h"
#include "puzzle/TPaintByNumberItem.h"
#include "puzzle/TPaintByNumberSketch.h"

class TPaintByNumber;
class TTexture;

class TPaintByNumberLikeness {
public:
    explicit TPaintByNumberLikeness(const TPaintByNumber& model) : mModel(model) {}
    TPaintByNumberLikeness(const TPaintByNumberLikeness&) = delete;
    TPaintByNumberLikeness& operator=(const TPaintByNumberLikeness&) = delete;

    // The looks, sampled pictures and number texels for the frame; false when no likeness can show it.
    bool Prepare(const PaintFrame_t& frame);
    // Composes the likeness as prepared; false when no picture can be made.
    bool Draw(const PaintFrame_t& frame) const;

    void NoteCellsChanged() { mChanges.NoteAll(); }  // any cell may have changed
    void NotePainted(size_t cell);                   // a stroke changed its look
    void Drop();                                     // the cells are gone

private:
    // Each cell's look, looked at again only where a cell may have changed.
    bool FindLooks();
    // A cell's kind of look, -1 for a background cell; false for a cell no look can show.
    bool FindKind(size_t i, int& kind) const;
    void SetLook(size_t i, int kind);
    // Each kind of cell's look drawn at the art's own size, once for the kinds and fade of a frame.
    bool SampleLooks(const PaintFrame_t& frame);
    // From the samples read back, a block of block x block pixels a look.
    void MakeLooks(const PaintFrame_t& frame, int block);
    // Where the colour squares are fills, a look is drawn over the square's nine points alone: its
    // texels there, kept for the square and the format; false where they cannot be.
    bool KeepSquarePoints(uint32_t format, int size);
    // The number strip's texels, read back once a strip and kept while the level lasts, since a zoom
    // passes the same strips again; none for a strip that cannot be read, which is not tried again.
    void ReadStripTexels(const TTexture* strip);

    const TPaintByNumber& mModel;
    mutable TPaintByNumberSketch mSketch;  // composes each draw's likeness into its own pixels
    std::vector<TPaintByNumberSketch::Look_t> mLooks;
    std::vector<uint16_t> mCellLooks;  // a look a cell, row by row
    std::vector<int32_t> mLookOfKind;  // by kind of cell, -1 while none
    std::vector<size_t> mSampleCells;  // a cell of each look
    std::vector<int32_t> mKinds;       // the kind of each look
    TPaintByNumberChangedCells mChanges;
    std::vector<int32_t> mSampledKinds;  // the looks as last sampled, and at what fade and art
    float mSampledT = -1.0f;
    uint64_t mSampledArt[3] = {};
    std::vector<Color_t> mSampledPalette;
    std::vector<Color_t> mSampledGreyPalette;
    PaintFrame_t mSampledFrame;
    std::vector<uint32_t> mSamplePixels;
    TRenderTarget mSampleTarget;
    TRenderTarget mSquarePoints;  // 3 x 3: the square's corners, middles of its edges and middle
    uint64_t mSquarePointsLook = 0;
    std::unordered_map<uint64_t, std::vector<uint32_t>> mStripTexels;  // by the strip's look (TTexture::GetLook)
};
