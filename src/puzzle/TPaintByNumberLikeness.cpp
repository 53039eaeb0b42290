/*
 * Draws a quick approximation of the board, which stands in while the kept picture is still being
 * drawn over several frames. Prepare sorts the visible cells into kinds that look alike, draws one
 * sample cell of each kind off screen, reads its pixels back and reduces them to a look; it also
 * reads back the texels of the number strip. Draw then hands the sketch each cell's look, the cell
 * edges and the strip. Draw renders no samples itself, so Prepare must have succeeded for the same
 * frame first. Strokes reported between frames limit how many cells are sorted again.
 */
#include "puzzle/TPaintByNumberLikeness.h"

#include <algorithm>
#include <cmath>

#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "app/TBareTexelsScope.h"
#include "app/TDrawBlendScope.h"
#include "app/TDrawColorScope.h"
#include "gfx/TTexture.h"
#include "gfx/UploadArgb.h"
#include "puzzle/TPaintByNumber.h"
#include "puzzle/TPaintByNumberKeptPicture.h"

namespace {
// Alpha goes in the top byte: red 1, green 2, blue 3 at alpha 255 pack to 0xFF010203.
uint32_t ToArgb(const SDL_Color& c)
{
    return static_cast<uint32_t>(c.a) << 24 | static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
}
}  // namespace

// Lets the next FindLooks sort this cell again without going over the whole board.
void TPaintByNumberLikeness::NotePainted(size_t cell)
{
    mChanges.NotePainted(cell, mModel.GetCellBlock().size());
}

// With every cell noted as changed, the next FindLooks rebuilds the looks from nothing instead of
// trusting indices into the old cells.
void TPaintByNumberLikeness::Drop()
{
    mChanges.NoteAll();
    mStripTexels.clear();
    mSketch.Drop();
}

// Gives a cell's kind as an index into mLookOfKind, or -1 for a hidden cell, which needs no look.
// False means that its number or paint lies outside the palette; the caller then gives up on the
// likeness altogether.
bool TPaintByNumberLikeness::FindKind(size_t i, int& kind) const
{
    const TPaintByNumberItem& cell = mModel.GetCellBlock()[i];
    kind = -1;
    if (!cell.mVisible) return true;
    // Every kind of cell gets a look, told by its number, its paint and whether it is picked out.
    const int colours = mModel.mColorCount;
    // Unpainted takes the place just past the last colour, so paint runs from 0 to colours and has
    // colours + 1 values.
    const int painted = cell.mPaintedColor == TPaintByNumberItem::kUnpainted ? colours : cell.mPaintedColor;
    if (!mModel.IsValidColor(cell.mCorrectColor) || painted < 0 || painted > colours) return false;
    // With 10 colours, a highlighted cell of number 3 painted 7 is kind (10 + 3) * 11 + 7 = 150.
    // The highest is (10 + 9) * 11 + 10 = 219, the last entry of the 2 * 10 * 11 that FindLooks
    // reserves.
    kind = ((cell.mHighlighted ? colours : 0) + cell.mCorrectColor) * (colours + 1) + painted;
    return true;
}

// The first cell met of a kind becomes its sample, and the look's number is its place in
// mSampleCells. mKinds grows in step, and MakeLooks fills mLooks in the same order, so one index
// serves all three.
void TPaintByNumberLikeness::SetLook(size_t i, int kind)
{
    if (kind < 0) {
        mCellLooks[i] = TPaintByNumberSketch::kNoLook;
        return;
    }
    if (mLookOfKind[kind] < 0) {
        mLookOfKind[kind] = static_cast<int32_t>(mSampleCells.size());
        mSampleCells.push_back(i);
        mKinds.push_back(kind);
    }
    mCellLooks[i] = static_cast<uint16_t>(mLookOfKind[kind]);
}

bool TPaintByNumberLikeness::FindLooks()
{
    // Nothing but what the model handed out and the strokes painted can have changed since every
    // cell was looked at; a cell that a look is sampled from and is now of another kind makes every
    // cell be looked at again.
    const size_t cells = mModel.GetCellBlock().size();
    // Returning early below leaves the noted changes in place, so the same cells are examined
    // again next time.
    if (!mChanges.IsAll() && mCellLooks.size() == cells) {
        bool whole = false;
        const std::vector<size_t>* lists[2] = {&mModel.GetHandedOutCells(), &mChanges.GetPainted()};
        for (const std::vector<size_t>* changed : lists)
            for (size_t i : *changed) {
                int kind = -1;
                if (!FindKind(i, kind)) return false;
                // Sampling reads the sample cell from the model again. If that cell has moved to
                // another kind, its look would be drawn wrongly for the other cells that share it,
                // so the short path is abandoned.
                const auto sample = std::find(mSampleCells.begin(), mSampleCells.end(), i);
                if (sample != mSampleCells.end() && mKinds[sample - mSampleCells.begin()] != kind)
                    whole = true;
                else if (!whole)
                    SetLook(i, kind);
            }
        mChanges.Looked();
        if (!whole) return true;
    }
    const int colours = mModel.mColorCount;
    mLookOfKind.assign(2 * colours * (colours + 1), -1);
    mSampleCells.clear();
    mKinds.clear();
    mCellLooks.resize(cells);
    // The looks are half rebuilt until the loop ends. Noting everything first means that a return
    // from inside it makes the next call start over, though mCellLooks already has the right size.
    mChanges.NoteAll();
    for (size_t i = 0; i < cells; ++i) {
        int kind = -1;
        if (!FindKind(i, kind)) return false;
        SetLook(i, kind);
    }
    mChanges.Looked();
    return true;
}

// False means that no likeness can be drawn for this frame; a view that shows none of the board
// counts as success. The looks are found first because sampling draws the cells they name.
bool TPaintByNumberLikeness::Prepare(const PaintFrame_t& frame)
{
    SDL_Rect area{0, 0, 0, 0};
    if (!mModel.FindCopiedArea(frame, area)) return true;
    if (!FindLooks()) return false;
    if (mKinds != mSampledKinds) {
        mSampledKinds = mKinds;
        // A fade of -1 matches no real frame, so SampleLooks cannot reuse looks made for another
        // list of kinds.
        mSampledT = -1.0f;
    }
    if (!SampleLooks(frame)) return false;
    const TTexture* digits = mModel.DrawnDigitsTexture();
    // Done here because reading back needs a render target of its own; Draw merely looks the
    // result up.
    if (digits) ReadStripTexels(digits);
    return true;
}

bool TPaintByNumberLikeness::Draw(const PaintFrame_t& frame) const
{
    SDL_Rect area{0, 0, 0, 0};
    if (!mModel.FindCopiedArea(frame, area)) return true;
    // The grid below points at the model's own edge lists, so they must hold this frame's values
    // before the sketch reads them.
    mModel.ComputeEdges(frame.offsetX, frame.offsetY, frame.unitX, frame.unitY);
    TPaintByNumberSketch::Grid_t grid;
    grid.edgesX = &mModel.GetEdgesX();
    grid.edgesY = &mModel.GetEdgesY();
    grid.looks = &mCellLooks;
    grid.cellSize = mModel.GetCellSize();
    grid.offsetX = frame.offsetX;
    grid.offsetY = frame.offsetY;
    grid.unitX = frame.unitX;
    grid.unitY = frame.unitY;
    TPaintByNumberSketch::Numbers_t numbers;
    if (const TTexture* digits = mModel.DrawnDigitsTexture()) {
        const PaintCellArt_t& art = mModel.GetArt();
        const float bake = mModel.DrawnDigitsBake();
        numbers.strip = digits->GetLook();
        // Read back as the frame was prepared.
        const auto texels = mStripTexels.find(digits->GetLook());
        // Null covers both a strip that was never read and one whose reading failed.
        numbers.texels = texels != mStripTexels.end() && !texels->second.empty() ? &texels->second : nullptr;
        numbers.stripWidth = digits->GetWidth();
        // A label is 40 x 20 picture units: baked at 2 it takes 80 x 40 texels, while at half a
        // pixel per unit it covers 20 x 10 pixels on the screen.
        numbers.labelWidth = static_cast<int>(std::lround(40.0f * bake));
        numbers.labelHeight = static_cast<int>(std::lround(20.0f * bake));
        numbers.exact = art.mDrawnDigits && art.mDrawnDigitsExact;
        numbers.pixelsX = 40.0f * frame.unitX;
        numbers.pixelsY = 20.0f * frame.unitY;
    }
    // The ground is made opaque whatever its alpha; without one, the sketch is given a clear
    // background.
    const uint32_t ground = frame.grounded ? ToArgb(frame.ground) | 0xFF000000u : 0u;
    return mSketch.Draw(area, grid, mLooks, numbers, ground, frame.outputWidth, frame.outputHeight,
                        TPaintByNumberKeptPicture::FormatFor(frame));
}

// Texels are kept by the strip's look, so returning to an earlier strip costs no new read. The
// entry is made before the attempt, so a failed strip is not tried again every frame, only after
// Drop.
void TPaintByNumberLikeness::ReadStripTexels(const TTexture* strip)
{
    if (mStripTexels.count(strip->GetLook())) return;
    std::vector<uint32_t>& texels = mStripTexels[strip->GetLook()];  // left empty where it cannot be read
    SDL_Texture* texture = strip->GetSdlTexture();
    const int width = strip->GetWidth(), height = strip->GetHeight();
    TRenderTarget target;
    target.Ensure(width, height);
    if (!texture || !target.IsMade()) return;
    SDL_Renderer* renderer = CurrentRenderer();
    const TRenderTarget::TDrawScope onTarget(renderer, target);
    if (!onTarget.IsSet()) return;
    {
        const TBareTexelsScope bare(texture);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    }
    if (!TRenderTarget::ReadBack(renderer, nullptr, width, height, texels)) texels.clear();
}

// Offset and zoom are not compared, since samples are drawn at the art's own size: a pan reuses
// them, while a zoom matters only through the fade.
bool TPaintByNumberLikeness::SampleLooks(const PaintFrame_t& frame)
{
    const uint64_t art[3] = {LookOfPicture(mModel.mSquare.mTexture.Get()),
                             LookOfPicture(mModel.mColorSquareA.mTexture.Get()),
                             LookOfPicture(mModel.mColorSquareB.mTexture.Get())};
    const uint32_t format = TPaintByNumberKeptPicture::FormatFor(frame);
    if (frame.t == mSampledT && std::equal(art, art + 3, mSampledArt) &&
        SameColours(mModel.mPalette, mSampledPalette) && SameColours(mModel.mGreyPalette, mSampledGreyPalette) &&
        frame.grounded == mSampledFrame.grounded && ToArgb(frame.ground) == ToArgb(mSampledFrame.ground) &&
        format == TPaintByNumberKeptPicture::FormatFor(mSampledFrame))
        return true;
    // Each look is drawn as the cells are, at the art's own size and without its number, over what the
    // kept picture would hold under it; its middle, edges and corners are read back. Where the colour
    // squares are plain fills, which give each pixel alike, only those nine points of it are drawn.
    const int size = std::max(mModel.GetCellSize(), 1);
    const int count = static_cast<int>(mSampleCells.size());
    if (count == 0) return true;
    const bool points = KeepSquarePoints(format, size);
    const int block = points ? 3 : size;
    // Room for the looks of a few more kinds, so that one more is not a new target.
    const int kept = mSampleTarget.GetWidth();
    // With blocks of 3 pixels, five kinds make a target 192 wide, which then serves up to 64
    // kinds. The height must equal the block, so changing between points and full squares makes a
    // new one.
    const bool wide = kept >= block * count && mSampleTarget.IsCurrent(kept, block, format);
    mSampleTarget.Ensure(wide ? kept : block * std::max(count, 64), block, format);
    if (!mSampleTarget.IsMade()) return false;
    SDL_Renderer* renderer = CurrentRenderer();
    bool readBack = false;
    {
        const TRenderTarget::TDrawScope onSamples(renderer, mSampleTarget);
        if (!onSamples.IsSet()) return false;
        const TDrawColorScope colour(renderer, 0, 0, 0, 0);
        const TDrawBlendScope blend(renderer, SDL_BLENDMODE_NONE);
        TPaintByNumberKeptPicture::SetClearColour(frame);
        SDL_RenderClear(renderer);
        // A copy of each sampled cell, drawn with the model's art but no number strip (nor the square,
        // where its points are copied in).
        PaintCellArt_t noNumbers = mModel.GetArt();
        noNumbers.mDigits = nullptr;
        if (points) noNumbers.mSquare = nullptr;
        for (int i = 0; i < count; ++i) {
            CellRect_t rect;
            rect.x = i * block;
            rect.w = rect.h = block;
            TPaintByNumberItem cell = mModel.GetCellBlock()[mSampleCells[i]];
            // The square's points go down before the cell is drawn, so that its colour blends over
            // them as it would over the square.
            if (points && !cell.IsPaintedRight()) {
                const SDL_Rect at{rect.x, 0, block, block};
                SDL_RenderCopy(renderer, mSquarePoints.GetSdlTexture(), nullptr, &at);
            }
            cell.mArt = &noNumbers;
            cell.DrawCell(frame.t, rect);
        }
        // Only the blocks in use are read, not the spare width, so a row of mSamplePixels is block
        // * count long, as MakeLooks expects.
        const SDL_Rect read{0, 0, block * count, block};
        readBack = TRenderTarget::ReadBack(renderer, &read, block * count, block, mSamplePixels);
    }
    if (!readBack) return false;
    MakeLooks(frame, block);
    // What the samples were made from is recorded only after a successful read, so a failure is
    // not mistaken for finished looks.
    mSampledT = frame.t;
    std::copy(art, art + 3, mSampledArt);
    mSampledPalette = mModel.mPalette;
    mSampledGreyPalette = mModel.mGreyPalette;
    mSampledFrame = frame;
    return true;
}

// False makes the caller draw whole squares instead, whether the art does not qualify or a step
// failed. The square must be exactly size wide and high, and at least 3, to have three separate
// places along each side.
bool TPaintByNumberLikeness::KeepSquarePoints(uint32_t format, int size)
{
    const TTexture* square = mModel.mSquare.mTexture.Get();
    const TTexture* a = mModel.mColorSquareA.mTexture.Get();
    const TTexture* b = mModel.mColorSquareB.mTexture.Get();
    if (!square || !a || !b || !a->IsOneColour() || !b->IsOneColour() || !TTexture::ArePlainCopiesAllowed() ||
        square->GetWidth() != size || square->GetHeight() != size || size < 3)
        return false;
    if (mSquarePoints.IsCurrent(3, 3, format) && mSquarePointsLook == square->GetLook()) return true;
    // The square alone at its own size, as a cell draws it, and its nine points read back.
    TRenderTarget whole;
    whole.Ensure(size, size, format);
    if (!whole.IsMade()) return false;
    SDL_Renderer* renderer = CurrentRenderer();
    std::vector<uint32_t> pixels;
    {
        const TRenderTarget::TDrawScope onWhole(renderer, whole);
        if (!onWhole.IsSet()) return false;
        SDL_RenderClear(renderer);
        PaintCellArt_t squareAlone;
        squareAlone.mSquare = mModel.GetArt().mSquare;
        TPaintByNumberItem cell;
        // The paint stays kUnpainted, which differs from 0, so the cell does not count as painted
        // right.
        cell.mCorrectColor = 0;
        cell.mArt = &squareAlone;
        CellRect_t rect;
        rect.w = rect.h = size;
        cell.DrawCell(1.0f, rect);
        const SDL_Rect read{0, 0, size, size};
        if (!TRenderTarget::ReadBack(renderer, &read, size, size, pixels)) return false;
    }
    // For a size of 20 the places are 0, 10 and 19; the bottom middle point, points[7], comes from
    // pixel 19 * 20 + 10 = 390.
    const int places[3] = {0, size / 2, size - 1};
    uint32_t points[9];
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) points[y * 3 + x] = pixels[static_cast<size_t>(places[y]) * size + places[x]];
    mSquarePoints.Ensure(3, 3, format);
    if (!mSquarePoints.IsMade()) return false;
    // Written as the pixels they were read as; copied in plainly, as the square is.
    if (!UploadArgb(mSquarePoints.GetSdlTexture(), points, 3, 3, 3)) return false;
    SDL_SetTextureBlendMode(mSquarePoints.GetSdlTexture(), SDL_BLENDMODE_NONE);
    mSquarePointsLook = square->GetLook();
    return true;
}

// Expects the pixels SampleLooks has just read, one block per sample cell side by side. Numbers
// were left out of them, so each look carries its number's colour, alpha and strip row separately.
void TPaintByNumberLikeness::MakeLooks(const PaintFrame_t& frame, int block)
{
    const int size = std::max(mModel.GetCellSize(), 1);
    const int count = static_cast<int>(mSampleCells.size());
    const int width = block * count;
    auto at = [&](int look, int x, int y) { return mSamplePixels[static_cast<size_t>(y) * width + look * block + x]; };
    const Uint8 numberAlpha = ColorByte(std::clamp(frame.t, 0.0f, 1.0f));
    const std::vector<float>& lightness = mModel.mLightness;
    mLooks.resize(count);
    for (int i = 0; i < count; ++i) {
        const TPaintByNumberItem& cell = mModel.GetCellBlock()[mSampleCells[i]];
        TPaintByNumberSketch::Look_t& look = mLooks[i];
        // A block of 3 already consists of the nine points, so its middle is 1; a full square has
        // its middle at size / 2.
        const int places[3] = {0, block == 3 ? 1 : size / 2, block - 1};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) look.edges[y][x] = at(i, places[x], places[y]);
        look.numbered = !cell.IsPaintedRight();
        // The lightness table may be shorter than the palette, hence the second bound. Above 0.5
        // the number is dark; at exactly 0.5 or without an entry it is light.
        const bool light = mModel.IsValidColor(cell.mCorrectColor) &&
                           static_cast<size_t>(cell.mCorrectColor) < lightness.size() &&
                           lightness[cell.mCorrectColor] > 0.5f;
        const Color_t& c = light ? cell.mDarkNumberColor : cell.mLightNumberColor;
        look.numberColour =
            static_cast<uint32_t>(ColorByte(c.r)) << 16 | static_cast<uint32_t>(ColorByte(c.g)) << 8 | ColorByte(c.b);
        // A wrong colour lies over its number at 0.6.
        const bool wrong = cell.mPaintedColor != TPaintByNumberItem::kUnpainted;
        // What shows through is the remaining 0.4, taken as 2 / 5 in whole numbers: an alpha of
        // 200 becomes 80.
        look.numberAlpha = static_cast<uint8_t>(wrong ? numberAlpha * 2 / 5 : numberAlpha);
        look.numberRow = cell.mCorrectColor;
    }
}
