#include "puzzle/TPaintByNumberKeptPicture.h"

#include <algorithm>

#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "app/TDrawBlendScope.h"
#include "app/TDrawColorScope.h"
#include "gfx/TLayerDraws.h"
#include "gfx/TTexture.h"
#include "puzzle/TPaintByNumber.h"

namespace {
uint32_t CellLook(const TPaintByNumberItem& cell)
{
    return (cell.mVisible ? 1u << 31 : 0u) | (cell.mHighlighted ? 1u << 30 : 0u) |
           (static_cast<uint32_t>(cell.mCorrectColor & 0xFFFF) << 8) | static_cast<uint32_t>(cell.mPaintedColor & 0xFF);
}
}  // namespace

bool TPaintByNumberKeptPicture::CanKeep()
{
    const TTexture* square = mModel.mSquare.mTexture.Get();
    const TTexture* colour = mModel.mColorSquareA.mTexture.Get();
    if (!square || !colour || !square->IsOpaque() || !colour->IsOpaque()) return false;
    const TTexture* digits = mModel.DrawnDigitsTexture();
    if (!digits) return true;
    const int32_t cellSize = mModel.GetCellSize();
    if (LookOfPicture(digits) != mCheckedDigits || cellSize != mCheckedCellSize) {
        mCheckedDigits = LookOfPicture(digits);
        mCheckedCellSize = cellSize;
        mLabelsFitCells = TPaintByNumberItem::LabelsFitCells(*digits, mModel.DrawnDigitsBake(), cellSize);
    }
    return mLabelsFitCells;
}

void TPaintByNumberKeptPicture::NotePainted(size_t cell)
{
    mChanges.NotePainted(cell, mModel.GetCellBlock().size());
}

void TPaintByNumberKeptPicture::Drop()
{
    mValid = mBuilding = false;
    mChanges.NoteAll();
    mSizedCopies.Drop();
}

// Where no cell is drawn the kept picture is clear, or holds the ground the owner fills the view
// with: blending the clear picture over the ground or copying the grounded one gives the same.
void TPaintByNumberKeptPicture::SetClearColour(const PaintFrame_t& frame)
{
    const SDL_Color c = frame.grounded ? frame.ground : SDL_Color{0, 0, 0, 0};
    SDL_SetRenderDrawColor(CurrentRenderer(), c.r, c.g, c.b, c.a);
}

uint32_t TPaintByNumberKeptPicture::FormatFor(const PaintFrame_t& frame)
{
    // A grounded picture is opaque all over: kept in the window's format it is copied several
    // times faster, and its cells blend into it as into the window. Only on the software renderer,
    // which blends the same way into either format; a see-through one keeps its alpha.
    if (!frame.grounded || !gRenderer->mIsSoftware) return SDL_PIXELFORMAT_ARGB8888;
    const uint32_t window = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(CurrentRenderer()));
    if (window == SDL_PIXELFORMAT_RGB888 || window == SDL_PIXELFORMAT_BGR888) return window;
    return SDL_PIXELFORMAT_ARGB8888;
}

bool TPaintByNumberKeptPicture::Prepare(const PaintFrame_t& frame)
{
    mLookBefore = mLook;
    return PrepareTarget(frame) && RenderInto(frame);
}

bool TPaintByNumberKeptPicture::PrepareTarget(const PaintFrame_t& frame)
{
    if (!mTarget.Ensure(frame.outputWidth, frame.outputHeight, FormatFor(frame))) return true;
    mValid = mBuilding = false;
    if (!mTarget.IsMade()) return false;
    SDL_SetTextureBlendMode(mTarget.GetSdlTexture(), SDL_BLENDMODE_BLEND);
    return true;
}

bool TPaintByNumberKeptPicture::RenderInto(const PaintFrame_t& frame)
{
    SDL_Renderer* renderer = CurrentRenderer();
    const TRenderTarget::TDrawScope onCache(renderer, mTarget);
    if (!onCache.IsSet()) return false;
    // The cells set the colour and blend of their clears; the draws after them find their own.
    const TDrawColorScope colour(renderer, 0, 0, 0, 0);
    const TDrawBlendScope blend(renderer, SDL_BLENDMODE_NONE);
    if (IsCurrent(frame)) {
        RenderChangedCells(frame);
    } else {
        RenderWhole(frame);
        // Cells changed while the picture was drawn over frames.
        if (mValid) RenderChangedCells(frame);
    }
    return true;
}

bool TPaintByNumberKeptPicture::IsCurrent(const PaintFrame_t& frame) const
{
    return mValid && MatchesKept(frame);
}

bool TPaintByNumberKeptPicture::MatchesKept(const PaintFrame_t& frame) const
{
    return frame.SameAs(mFrame) && LooksOfArt() == mArt && mCellLooks.size() == mModel.GetCellBlock().size() &&
           SameColours(mModel.mPalette, mPalette) && SameColours(mModel.mGreyPalette, mGreyPalette) &&
           mModel.mLightness == mLightness;
}

void TPaintByNumberKeptPicture::KeepArt()
{
    const std::vector<TPaintByNumberItem>& cells = mModel.GetCellBlock();
    if (!mChanges.IsAll() && mCellLooks.size() == cells.size()) {
        // Nothing but what the model handed out and the strokes painted can differ from the looks
        // taken in last: a look at every cell of a large board reads megabytes, a millisecond of
        // the frame a pan comes to rest in.
        for (size_t i : mModel.GetHandedOutCells()) mCellLooks[i] = CellLook(cells[i]);
        for (size_t i : mChanges.GetPainted()) mCellLooks[i] = CellLook(cells[i]);
    } else {
        mCellLooks.resize(cells.size());
        for (size_t i = 0; i < cells.size(); ++i) mCellLooks[i] = CellLook(cells[i]);
    }
    mPalette = mModel.mPalette;
    mGreyPalette = mModel.mGreyPalette;
    mLightness = mModel.mLightness;
    mChanges.Looked();
    mArt = LooksOfArt();
}

std::array<uint64_t, 4> TPaintByNumberKeptPicture::LooksOfArt() const
{
    return {LookOfPicture(mModel.mSquare.mTexture.Get()), LookOfPicture(mModel.mColorSquareA.mTexture.Get()),
            LookOfPicture(mModel.mColorSquareB.mTexture.Get()), LookOfPicture(mModel.DrawnDigitsTexture())};
}

void TPaintByNumberKeptPicture::RenderWhole(const PaintFrame_t& frame)
{
    SDL_Renderer* renderer = CurrentRenderer();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SetClearColour(frame);
    const int rows = mModel.GetRows();
    mModel.ComputeEdges(frame.offsetX, frame.offsetY, frame.unitX, frame.unitY);
    const std::vector<int32_t>& edgesX = mModel.GetEdgesX();
    const std::vector<int32_t>& edgesY = mModel.GetEdgesY();
    int firstRow = 0, lastRow = rows, columns = mModel.GetColumns();
    if (frame.clipped) {
        while (firstRow < rows && edgesY[firstRow + 1] <= frame.clip.y) ++firstRow;
        while (lastRow > firstRow && edgesY[lastRow - 1] >= frame.clip.y + frame.clip.h) --lastRow;
        int firstColumn = 0, lastColumn = columns;
        while (firstColumn < columns && edgesX[firstColumn + 1] <= frame.clip.x) ++firstColumn;
        while (lastColumn > firstColumn && edgesX[lastColumn - 1] >= frame.clip.x + frame.clip.w) --lastColumn;
        columns = std::max(lastColumn - firstColumn, 1);
    }
    // A picture of many cells is drawn a band of rows a frame, from the looks they had when it began
    // (cells changed meanwhile are drawn again afterwards), while the likeness stands in for it.
    const bool begin = !mBuilding || !MatchesKept(frame);
    if (begin) {
        mBuilding = true;
        mBuildRow = firstRow;
        mValid = false;
        if (frame.unitX != mFrame.unitX || frame.unitY != mFrame.unitY) mSizedCopies.Drop();
        mFrame = frame;
        KeepArt();
    }
    // As many rows as kCellsPerFrame cells and kPixelsPerFrame pixels allow, one at least: many small
    // cells and fewer large ones cost a frame alike.
    const int from = std::max(mBuildRow, firstRow);
    const int64_t width = frame.clipped ? std::min(frame.clip.w, frame.outputWidth) : frame.outputWidth;
    int to = from;
    for (int64_t cells = 0, pixels = 0; to < lastRow; ++to) {
        cells += columns;
        pixels += (edgesY[to + 1] - edgesY[to]) * width;
        if (to > from && (cells > kCellsPerFrame || pixels > kPixelsPerFrame)) break;
    }
    if (from < to) {
        // Every cell lies inside its rows' pixels (CanKeep), so the band cuts no cell of its own
        // and the cells beside it, left out, draw nothing in it. Only the cells' rows inside the
        // view are ever copied from the picture: each band clears its own, no frame the whole.
        SDL_Rect bandArea{0, edgesY[from], frame.outputWidth, edgesY[to] - edgesY[from]};
        if (frame.clipped) SDL_IntersectRect(&bandArea, &frame.clip, &bandArea);
        TLayerDraws::SetClip(renderer, &bandArea);
        SDL_RenderFillRect(renderer, &bandArea);
        const TSizedCopies::TUse sized(mSizedCopies, renderer);
        mModel.DrawCells(frame.offsetX, frame.offsetY, frame.unitX, frame.unitY, &bandArea, frame.t, false, 0);
        TLayerDraws::SetClip(renderer, nullptr);
    }
    mBuildRow = to;
    mLook = TLayerDraws::NewLookId();
    if (to < lastRow) return;
    mBuilding = false;
    mValid = true;
}

bool TPaintByNumberKeptPicture::FindChangedCells(std::vector<size_t>* changed) const
{
    const TPaintByNumberItem* cells = mModel.GetCellBlock().data();
    const uint32_t* looks = mCellLooks.data();
    bool any = false;
    // Whether to look no further: the first changed cell answers whether any did.
    auto found = [&](size_t i) {
        if (CellLook(cells[i]) == looks[i]) return false;
        any = true;
        if (!changed) return true;
        changed->push_back(i);
        return false;
    };
    if (mChanges.IsAll()) {
        const size_t count = mModel.GetCellBlock().size();
        for (size_t i = 0; i < count; ++i)
            if (found(i)) return true;
        return any;
    }
    // Nothing but what the model handed out and the strokes painted can have changed since every
    // cell was looked at.
    for (size_t i : mModel.GetHandedOutCells())
        if (found(i)) return true;
    for (size_t i : mChanges.GetPainted())
        if (found(i)) return true;
    return any;
}

bool TPaintByNumberKeptPicture::RendersWhole(size_t changedCells) const
{
    // Past a quarter of the picture one pass over the whole costs no more.
    return changedCells * 4 > mModel.GetCellBlock().size();
}

void TPaintByNumberKeptPicture::RenderChangedCells(const PaintFrame_t& frame)
{
    mChangedCells.clear();
    FindChangedCells(&mChangedCells);
    mChanges.Looked();
    if (mChangedCells.empty()) return;
    mLook = TLayerDraws::NewLookId();
    // Taken in before a whole draw too, which takes in only what changed after.
    const std::vector<TPaintByNumberItem>& cells = mModel.GetCellBlock();
    for (size_t i : mChangedCells) mCellLooks[i] = CellLook(cells[i]);
    if (RendersWhole(mChangedCells.size())) {
        RenderWhole(frame);
        return;
    }
    SDL_Renderer* renderer = CurrentRenderer();
    mModel.ComputeEdges(frame.offsetX, frame.offsetY, frame.unitX, frame.unitY);
    if (frame.clipped) SDL_RenderSetClipRect(renderer, &frame.clip);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SetClearColour(frame);
    // A cell covers its own pixels and nothing of its neighbours' (CanKeep), so clearing it and
    // drawing it alone gives what a draw of the whole would.
    const int columns = mModel.GetColumns();
    const TSizedCopies::TUse sized(mSizedCopies, renderer);
    for (size_t i : mChangedCells) {
        const CellRect_t rect = mModel.CellRectAt(static_cast<int>(i % columns), static_cast<int>(i / columns),
                                                  frame.offsetX, frame.offsetY, frame.unitX, frame.unitY);
        const SDL_Rect area{rect.x, rect.y, rect.w, rect.h};
        SDL_RenderFillRect(renderer, &area);
        if (cells[i].mVisible) mModel.DrawCell(i, frame.t, rect);
    }
    if (frame.clipped) SDL_RenderSetClipRect(renderer, nullptr);
}

bool TPaintByNumberKeptPicture::Draw(const PaintFrame_t& frame) const
{
    if (!mTarget.IsMade() || !IsCurrent(frame)) return false;
    SDL_Rect area{0, 0, 0, 0};
    if (!mModel.FindCopiedArea(frame, area)) return true;
    const bool seeThrough = mModel.HasBackground() && !frame.grounded;
    SDL_Texture* cache = mTarget.GetSdlTexture();
    SDL_SetTextureBlendMode(cache, seeThrough ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    TLayerDraws::CopyInPlace(CurrentRenderer(), cache, area);
    return true;
}

void TPaintByNumberKeptPicture::Record(const PaintFrame_t& frame, uint64_t layerId, bool shown) const
{
    // A stroke's cells went into the picture as the frame was prepared; a cell changed since is not
    // in it.
    if (!gRenderer || !shown || !mTarget.IsCurrent(frame.outputWidth, frame.outputHeight, FormatFor(frame)) ||
        !IsCurrent(frame) || FindChangedCells(nullptr)) {
        TLayerDraws::RecordUnkeepable();
        return;
    }
    // The layer is told where the cells drawn into it lie, so that it is patched there alone.
    SDL_Rect area{0, 0, 0, 0};
    if (!mModel.FindCopiedArea(frame, area)) return;
    const SDL_Rect viewport = TLayerDraws::GetOutputViewport(CurrentRenderer());
    LayerArea_t picture;
    picture.bounds = {area.x + viewport.x, area.y + viewport.y, area.w, area.h};
    picture.exactWhenCut = true;  // copied pixel for pixel
    const bool hasBackground = mModel.HasBackground();
    if (!(hasBackground && !frame.grounded)) picture.covers = picture.bounds;
    const int columns = mModel.GetColumns();
    TLayerDraws::RecordValues(layerId,
                              {frame.offsetX, frame.offsetY, frame.unitX, frame.unitY, frame.t,
                               static_cast<double>(columns), static_cast<double>(mModel.GetRows()),
                               static_cast<double>(mModel.GetCellSize()), hasBackground ? 1.0 : 0.0},
                              picture);
    if (mLook == mLookBefore) return;
    // The whole picture drawn anew, or the cells drawn into it, each told by the draw that drew it.
    LayerArea_t changed = picture;
    changed.covers = {0, 0, 0, 0};
    const double look = static_cast<double>(mLook);
    if (RendersWhole(mChangedCells.size())) {
        TLayerDraws::RecordValues(layerId, {look, 0.0}, changed);
        return;
    }
    for (size_t n = 0; n < mChangedCells.size(); ++n) {
        const size_t i = mChangedCells[n];
        const CellRect_t rect = mModel.CellRectAt(static_cast<int>(i % columns), static_cast<int>(i / columns),
                                                  frame.offsetX, frame.offsetY, frame.unitX, frame.unitY);
        const SDL_Rect cell{rect.x + viewport.x, rect.y + viewport.y, rect.w, rect.h};
        if (SDL_IntersectRect(&cell, &picture.bounds, &changed.bounds))
            TLayerDraws::RecordValues(layerId, {look, static_cast<double>(n)}, changed);
    }
}
