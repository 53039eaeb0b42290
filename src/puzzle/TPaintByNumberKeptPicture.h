// The board's picture kept at the current zoom and pan in a render target of the output's size:
// only the cells whose look changed since the last frame are drawn into it again, the whole when
// zoom, pan, view, output or art changed or the renderer lost its targets. It reads the model and
// never changes it; its cells are drawn, and the render target made, as a frame is prepared.
#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "common/Color.h"
#include "gfx/TRenderTarget.h"
#include "gfx/TSizedCopies.h"
#include "puzzle/TPaintByNumberChangedCells.h"
#include "puzzle/TPaintByNumberItem.h"

class TPaintByNumber;

class TPaintByNumberKeptPicture {
public:
    // The most cells, and output pixels, the picture is drawn with a frame (2-3 ms of the software
    // renderer's); a larger picture takes more frames, while the likeness stands in for it.
    static constexpr int kCellsPerFrame = 2048;
    static constexpr int kPixelsPerFrame = 1 << 17;

    explicit TPaintByNumberKeptPicture(const TPaintByNumber& model) : mModel(model) {}
    TPaintByNumberKeptPicture(const TPaintByNumberKeptPicture&) = delete;
    TPaintByNumberKeptPicture& operator=(const TPaintByNumberKeptPicture&) = delete;

    // Whether the picture kept and composed over the board equals the cells drawn straight: only
    // where they cover their pixels wholly (opaque squares, numbers that stay in their cell).
    bool CanKeep();
    // Brings the picture up to date for the frame, a band of rows a frame while a large one is
    // drawn anew; false when it cannot be drawn into.
    bool Prepare(const PaintFrame_t& frame);
    bool IsWhole() const { return mValid; }  // every cell drawn in, for the frame last prepared
    // Copies the picture as prepared; false when it does not show this frame.
    bool Draw(const PaintFrame_t& frame) const;
    // Tells a recording layer (TKeptLayer) the look of the picture as it stands, the cells changed
    // as it was last prepared told apart, or that it cannot be kept: the picture is to be drawn anew.
    void Record(const PaintFrame_t& frame, uint64_t layerId, bool shown) const;

    void NoteCellsChanged() { mChanges.NoteAll(); }                        // any cell may have changed
    void NotePainted(size_t cell);                                         // a stroke changed its look
    void Drop();                                                           // the cells are gone
    const TexturePtr& GetTexture() const { return mTarget.GetTexture(); }  // empty until a frame keeps one

    // The format a frame's picture is kept in, and the colour it holds where no cell is drawn.
    static uint32_t FormatFor(const PaintFrame_t& frame);
    static void SetClearColour(const PaintFrame_t& frame);

private:
    bool PrepareTarget(const PaintFrame_t& frame);
    bool RenderInto(const PaintFrame_t& frame);
    bool IsCurrent(const PaintFrame_t& frame) const;
    bool MatchesKept(const PaintFrame_t& frame) const;  // drawn, or being drawn, for this frame
    // Draws the whole picture anew, a band of rows a call where it has many cells; the picture is
    // current once the last band is drawn.
    void RenderWhole(const PaintFrame_t& frame);
    void RenderChangedCells(const PaintFrame_t& frame);
    // Whether a cell's look differs from the picture's, each such cell added to changed where given:
    // every cell after the model changed them, else only those it handed out or strokes painted.
    bool FindChangedCells(std::vector<size_t>* changed) const;
    bool RendersWhole(size_t changedCells) const;  // that many changed cells draw the whole anew
    void KeepArt();
    std::array<uint64_t, 4> LooksOfArt() const;  // the squares' and the number strip's, now

    const TPaintByNumber& mModel;
    TRenderTarget mTarget;
    TSizedCopies mSizedCopies;  // the cells' art at the cell sizes of the picture's zoom
    bool mValid = false;
    // The picture's pixels, given a new number at every draw into it, and that number before the
    // frame last prepared.
    uint64_t mLook = 0;
    uint64_t mLookBefore = 0;
    bool mBuilding = false;  // the whole picture is being drawn, from row mBuildRow on
    int mBuildRow = 0;
    PaintFrame_t mFrame;
    std::vector<uint32_t> mCellLooks;  // each cell's look as the picture holds it
    std::vector<size_t> mChangedCells;
    TPaintByNumberChangedCells mChanges;
    std::vector<Color_t> mPalette;
    std::vector<Color_t> mGreyPalette;
    std::vector<float> mLightness;
    std::array<uint64_t, 4> mArt{};  // the looks (TTexture::GetLook) of the art it was drawn with
    uint64_t mCheckedDigits = 0;     // the number strip's look CanKeep last answered for
    int32_t mCheckedCellSize = 0;
    bool mLabelsFitCells = false;
};
