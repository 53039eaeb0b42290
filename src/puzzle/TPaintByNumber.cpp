/*
 * Turns a paletted picture into a board of numbered cells, lets the mouse paint, fill and drag it,
 * saves the progress and draws the result. Load builds the cells and then lays saved progress over
 * them; strokes and fills change painted colours, save, refresh the completed colours and tell the
 * listener. For drawing, Prepare picks between a kept picture, a quicker likeness and the cells
 * themselves, and Draw follows that choice if the frame is still the same. Code that changes a
 * cell's look must report it through NotePainted or NoteCellsChanged, so that both stored pictures
 * can catch up.
 */
#include "puzzle/TPaintByNumber.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/AppGlobals.h"
#include "app/File.h"
#include "app/Renderer.h"
#include "app/StringHelpers.h"
#include "app/TBufferBin.h"
#include "app/TClock.h"
#include "app/TDrawColorScope.h"
#include "app/TLog.h"
#include "app/TRenderScaleScope.h"
#include "app/TSettings.h"
#include "gfx/ImageFile.h"
#include "gfx/TLayerDraws.h"
#include "gfx/TRenderTarget.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"

namespace {
constexpr char kDigitsTexture[] = "textures/tilesets/basenumbers20";
constexpr float kExactDigitsReach = 1.1f;  // how far a label's size may be off the strip drawn unscaled

// The comparison is exact: a nearly white or slightly transparent entry stays a paintable colour.
bool IsOpaqueWhite(const Color_t& c)
{
    return c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f;
}

// The wide unsigned parameters take both the 32-bit sizes of a file header and the sizes of a
// decoded texture without narrowing.
bool IsPlayableSize(uint64_t width, uint64_t height)
{
    return width <= TPaintByNumber::kMaxPictureSide && height <= TPaintByNumber::kMaxPictureSide;
}

// A level picture is loaded for its map card, its preview and its board: its refusal is said once a run.
std::string LevelRefusal(const std::string& pictureName)
{
    return "level picture " + pictureName;
}

// Level pictures larger than a board can play are refused before their pixels are decoded.
bool CheckPictureHeader(const std::string& pictureName)
{
    // The extension is added just for reading the header; Load passes the name on as it was given.
    const std::string file = pictureName.find('.') != std::string::npos ? pictureName : pictureName + ".png";
    uint32_t width = 0, height = 0;
    // A header that cannot be read is let through here, because Load checks the size again once
    // the picture is decoded.
    if (!ReadImageSize(file, width, height) || IsPlayableSize(width, height)) return true;
    SayRefusedOnce(LevelRefusal(pictureName),
                   "the picture %s is %u x %u; a level picture may be at most %d x %d: refused", pictureName.c_str(),
                   width, height, TPaintByNumber::kMaxPictureSide, TPaintByNumber::kMaxPictureSide);
    return false;
}
}  // namespace

// mArt holds the addresses of members of this object, and Load gives the cells the address of
// mArt, so a board must stay where it was constructed. As the palettes are linked by address,
// refilling them in Load needs no new linking.
TPaintByNumber::TPaintByNumber()
{
    mDigits.SetTexture(kDigitsTexture);
    mArt.mDigits = &mDigits;
    mSizedDigits.resize(kDigitStripHeights.size());
    // Just the heights are set here; PickDigits loads a strip's image when that height is first
    // wanted.
    for (size_t i = 0; i < mSizedDigits.size(); ++i) mSizedDigits[i].labelHeight = kDigitStripHeights[i];
    mArt.mSquare = &mSquare;
    mArt.mColorSquareA = &mColorSquareA;
    mArt.mColorSquareB = &mColorSquareB;
    mArt.mGreyPalette = &mGreyPalette;
    mArt.mPalette = &mPalette;
    mArt.mLightness = &mLightness;
}

TPaintByNumber::~TPaintByNumber() = default;

// The name is made from the picture's file title, so pictures with equal titles need different
// folders to keep their progress apart.
std::string TPaintByNumber::ProgressFileName(const std::string& folder, const std::string& pictureName)
{
    return "user:" + folder + "/" + GetFileTitle(pictureName) + ".dat";
}

std::string TPaintByNumber::DigitStripName(int32_t labelHeight)
{
    return FormatString("%s-%d", kDigitsTexture, labelHeight);
}

void TPaintByNumber::LoadCellTextures(int cellSize)
{
    mSquare.SetTexture(FormatString("textures/scuare%d", cellSize));
    mColorSquareA.SetTexture(FormatString("textures/scuare%dwhite", cellSize));
    mColorSquareB.SetTexture(FormatString("textures/scuare%dwhite", cellSize));
    // Both colour squares use the same image, so testing the first covers the second. A missing
    // texture is logged and does not stop the level from loading.
    if (!mSquare.GetTexture() || !mColorSquareA.GetTexture())
        TLog::Instance()->Write("cell textures textures/scuare%d or textures/scuare%dwhite are missing", cellSize,
                                cellSize);
}

// Empties the board and marks it as not loaded, which also makes SaveProgress do nothing. mCells
// points into mCellStore, so the two have to be emptied together.
void TPaintByNumber::Clear()
{
    mCells.clear();
    mCellStore.clear();
    mPalette.clear();
    mGreyPalette.clear();
    mLightness.clear();
    mCompletedColors.clear();
    mStrokeCells.clear();
    mColorCount = 0;
    mLoaded = false;
    mHasBackground = false;
    mHandedOut.clear();
    mHandedOutCells.clear();
    mKept.Drop();
    mLikeness.Drop();
    mNoted = mMoved = false;
}

// Returns false with an empty board when the picture is refused. The cells are built first, then
// the colours are checked and renumbered, and saved progress comes last because it is checked
// against the final colour count.
bool TPaintByNumber::Load(int cellSize, const std::string& pictureName, const std::string& folder)
{
    mMaxZoom = 3.0f;
    mMinZoom = 0.1f;
    mOffsetX = mOffsetY = mPressX = mPressY = mDragX = mDragY = 0;
    mMode = 0;
    mMistakes = mStrokeMistakes = 0;
    // Kept at 1 or more, because FindCellAt divides by it.
    mCellSize = std::max(cellSize, 1);
    LoadCellTextures(cellSize);
    mSelectedColor = 0;
    mProgressFile = ProgressFileName(folder, pictureName);
    // Done before the first check that can refuse the picture, so a refusal does not leave the
    // previous level's cells on the board.
    Clear();

    mPicture.FreeTexture();
    if (!CheckPictureHeader(pictureName)) return false;
    mPicture.SetStreamingTexture(pictureName);
    TexturePtr texture = mPicture.GetTexture();
    if (!texture || texture->GetWidth() <= 0 || texture->GetHeight() <= 0) {
        SayRefusedOnce(LevelRefusal(pictureName), "cannot load the picture %s", pictureName.c_str());
        mPicture.FreeTexture();
        return false;
    }
    const int width = texture->GetWidth();
    const int height = texture->GetHeight();
    if (!IsPlayableSize(width, height)) {  // a picture of another format, only bounded once decoded
        SayRefusedOnce(LevelRefusal(pictureName),
                       "the picture %s is %d x %d; a level picture may be at most %d x %d: refused",
                       pictureName.c_str(), width, height, kMaxPictureSide, kMaxPictureSide);
        mPicture.FreeTexture();
        return false;
    }
    // The grey table starts as a copy so that it has the palette's size; the entries in use are
    // overwritten with greys further down.
    mPalette = mGreyPalette = texture->GetPalette();
    const std::vector<uint8_t>& indices = texture->GetAlphaMask();
    // Each pixel needs a palette index, since the index becomes the cell's number. A picture
    // without a full set of them cannot be played.
    if (indices.size() < static_cast<size_t>(width) * height) {
        SayRefusedOnce(LevelRefusal(pictureName), "the picture %s has no palette indices", pictureName.c_str());
        Clear();
        return false;
    }

    // The indices are bytes, so 256 flags cover all possible values.
    bool seen[256] = {};
    int distinct = 0;
    int maxIndex = -1;
    int white = -1;
    const float size = static_cast<float>(mCellSize);
    // Sized once before the pointers are taken; growing it later would move the cells and leave
    // mCells pointing at freed memory.
    mCellStore.resize(static_cast<size_t>(width) * height);
    mCells.resize(height);
    for (int y = 0; y < height; ++y) {
        std::vector<TPaintByNumberItem*>& row = mCells[y];
        row.reserve(width);
        for (int x = 0; x < width; ++x) {
            const int i = indices[static_cast<size_t>(y) * width + x];
            if (!seen[i]) {
                seen[i] = true;
                ++distinct;
                maxIndex = std::max(maxIndex, i);
            }
            TPaintByNumberItem* cell = &mCellStore[static_cast<size_t>(y) * width + x];
            cell->mCorrectColor = i;
            cell->mPaintedColor = TPaintByNumberItem::kUnpainted;
            // The qualified name calls the base version directly and bypasses any override in the
            // cell class.
            cell->DrawObject::SetPosition(x * size, y * size);
            cell->mWidth = cell->mHeight = size;
            cell->mRow = y;
            cell->mColumn = x;
            cell->mArt = &mArt;
            // An index beyond the palette counts as not white here, so that the table is not read
            // out of range; the check after the loop then refuses the picture.
            const bool isWhite = static_cast<size_t>(i) < mPalette.size() && IsOpaqueWhite(mPalette[i]);
            // Invisible cells are the background: drawing, painting, filling and the completion
            // test all skip them.
            cell->mVisible = !isWhite;
            if (isWhite) white = i;
            mHasBackground = mHasBackground || isWhite;
            row.push_back(cell);
        }
    }

    // Numbers run from 0 without gaps, so every number has a palette entry, a lightness and a label.
    if (maxIndex >= distinct || static_cast<size_t>(maxIndex) >= mPalette.size()) {
        // Indices 0, 1 and 3 are three distinct values with a maximum of 3, so they are refused;
        // 0, 1 and 2 have a maximum of 2 and pass.
        SayRefusedOnce(LevelRefusal(pictureName),
                       "the picture %s uses palette index %d but only %d colours: a gap in its palette",
                       pictureName.c_str(), maxIndex, distinct);
        Clear();
        return false;
    }
    mColorCount = distinct;
    // With five colours and white at 2, entry 4 is copied to 2, cells numbered 4 become 2, and
    // four colours remain. When white is already last, lowering the count is enough.
    if (white >= 0) {
        // White is background: it leaves the table, and the last number moves into its place.
        const int last = mColorCount - 1;
        // The white cells keep their old number, which the moved colour now shares. From here on
        // mVisible tells them apart, not the number.
        mPalette[white] = mPalette[last];
        if (white != last)
            for (auto& row : mCells)
                for (auto& cell : row)
                    if (cell->mCorrectColor == last) cell->mCorrectColor = white;
        --mColorCount;
    }
    // Tested after white has left the table, so the background does not use up one of the allowed
    // numbers.
    if (mColorCount > kMaxColors) {
        SayRefusedOnce(LevelRefusal(pictureName), "the picture %s has %d colours; at most %d can be numbered",
                       pictureName.c_str(), mColorCount, kMaxColors);
        Clear();
        return false;
    }

    // A wholly white picture has no colours left, and the division below would be by zero. Four
    // colours give a step of 48 and the greys 60, 108, 156 and 204.
    if (mColorCount > 0) {
        const int step = 195 / mColorCount;
        int v = 60;
        for (int i = 0; i < mColorCount; ++i, v += step) mGreyPalette[i] = {v / 255.0f, v / 255.0f, v / 255.0f, 1.0f};
    }
    // Lightness is the mean of the strongest and weakest channel, so pure red gives 0.5.
    mLightness.resize(mColorCount);
    for (int i = 0; i < mColorCount; ++i) {
        const Color_t& c = mPalette[i];
        mLightness[i] = (std::max({c.r, c.g, c.b}) + std::min({c.r, c.g, c.b})) / 2.0f;
    }

    const float pictureWidth = static_cast<float>(GetPictureWidth());
    const float pictureHeight = static_cast<float>(GetPictureHeight());
    // The smaller ratio makes the whole picture fit: a picture of 1600 x 600 in a view of 800 x
    // 600 gives 0.5. Without a view the zoom stays at 1.
    float fit = 1.0f;
    if (mViewRect.w > 0 && mViewRect.h > 0) fit = std::min(mViewRect.w / pictureWidth, mViewRect.h / pictureHeight);
    mZoom = mFitZoom = fit;
    // Raised when a tiny picture needs more than 3 to fill the view, so that the fitting zoom lies
    // within the limits.
    mMaxZoom = std::max(fit, 3.0f);
    // Half the fitting zoom, so a fit of 0.5 allows 0.25. The result stays between 0.1 and 1.5.
    mMinZoom = std::max(0.1f, 0.5f * std::min(fit, 3.0f));

    mStrokeCells.assign(static_cast<size_t>(width) * height, 0);
    mHandedOut.assign(static_cast<size_t>(width) * height, 0);
    NoteCellsChanged();
    // Must be set before LoadProgress, which returns at once on a board that is not loaded.
    // Missing or refused progress does not make Load fail; the level just starts unpainted.
    mLoaded = true;
    LoadProgress(mProgressFile);
    SelectColor(0);
    return true;
}

// Returns null outside the board, which the stroke code relies on. Although const, it notes which
// cells were given out, because a caller can change a cell through the returned pointer.
TPaintByNumberItem* TPaintByNumber::GetCell(int column, int row) const
{
    if (row < 0 || row >= GetRows() || column < 0 || column >= GetColumns()) return nullptr;
    const size_t index = static_cast<size_t>(row) * GetColumns() + column;
    // The flag keeps an index from being listed twice, however often the cell is asked for.
    if (index < mHandedOut.size() && !mHandedOut[index]) {
        mHandedOut[index] = 1;
        mHandedOutCells.push_back(index);
    }
    return mCells[row][column];
}

// Counts visible cells with any paint, whether the colour is right or wrong.
int TPaintByNumber::CountPainted() const
{
    int count = 0;
    for (const auto& row : mCells)
        for (const auto& cell : row)
            if (cell->mVisible && cell->mPaintedColor != TPaintByNumberItem::kUnpainted) ++count;
    return count;
}

// Centres the zoomed picture in the view: one 400 wide at zoom 1 in a view 800 wide at x 0 starts
// at 200. A picture larger than the view gets an origin before the view's edge.
Point_t TPaintByNumber::FindOrigin() const
{
    return {mViewRect.w / 2 - static_cast<int>(GetPictureWidth() * mZoom * 0.5f) + mViewRect.x,
            mViewRect.h / 2 - static_cast<int>(GetPictureHeight() * mZoom * 0.5f) + mViewRect.y};
}

void TPaintByNumber::UpdateOrigin()
{
    const Point_t origin = FindOrigin();
    mOriginX = origin.x;
    mOriginY = origin.y;
}

// Overwrites the event's position with picture coordinates, so callers that still need the screen
// position must pass a copy. With origin 200, zoom 2 and offset 10, a pointer at 300 becomes 40,
// which is column 2 for cells of 20.
TPaintByNumberItem* TPaintByNumber::FindCellAt(MouseEvent_t* event)
{
    // Written as a negated comparison so that a NaN zoom is turned away along with zero and
    // negative ones.
    if (!event || !(mZoom > 0.0f)) return nullptr;
    UpdateOrigin();
    event->mX = static_cast<int>((event->mX - mOriginX) / mZoom) - mOffsetX;
    event->mY = static_cast<int>((event->mY - mOriginY) / mZoom) - mOffsetY;
    // Every cell is a cell-size square at its column and row, so the cell is found directly.
    if (event->mX < 0 || event->mY < 0 || mCellSize <= 0) return nullptr;
    // Negative positions had to be refused first: integer division cuts towards zero, so -5 / 20
    // would land in column 0. Positions past the far edges give null in GetCell.
    return GetCell(event->mX / mCellSize, event->mY / mCellSize);
}

bool TPaintByNumber::IsInView(const MouseEvent_t& event) const
{
    // A view never set clips nothing, so it limits no stroke either.
    if (mViewRect.w <= 0 || mViewRect.h <= 0) return true;
    // The right and bottom edges are outside, so a view 800 wide at x 0 takes 0 to 799.
    return event.mX >= mViewRect.x && event.mX < mViewRect.x + mViewRect.w && event.mY >= mViewRect.y &&
           event.mY < mViewRect.y + mViewRect.h;
}

// Works on a copy, as FindCellAt rewrites the position it is given and the mouse handlers still
// use theirs.
TPaintByNumberItem* TPaintByNumber::FindStrokeCell(const MouseEvent_t& event)
{
    if (!IsInView(event)) return nullptr;
    MouseEvent_t local = event;
    return FindCellAt(&local);
}

// Both counters stop at the same maximum that LoadProgressFrom accepts, so a saved count can be
// loaded again.
void TPaintByNumber::AddMistake()
{
    mMistakes = std::min(mMistakes + 1, kMaxMistakes);
    mStrokeMistakes = std::min(mStrokeMistakes + 1, kMaxMistakes);
}

// Paints one cell for a drag or a release. mStrokeCells remembers the cells already entered since
// the button went down, and a null cell changes nothing.
void TPaintByNumber::StrokeCell(TPaintByNumberItem* cell, bool notify)
{
    if (!cell) return;
    uint8_t& entered = mStrokeCells[static_cast<size_t>(cell->mRow) * GetColumns() + cell->mColumn];
    // Background is free, and a pointer trembling over a cell costs one mistake, not one per move.
    if (!entered && cell->mVisible && mSelectedColor != cell->mCorrectColor) AddMistake();
    entered = 1;
    // Mode 2 means the stroke has reached a cell; OnMouseMove starts a view drag from mode 0
    // alone, so a stroke cannot turn into a drag.
    mMode = 2;
    // A cell painted right is locked against other colours, while a wrong one may be painted over.
    if (cell->mVisible && !cell->IsPaintedRight() && IsValidColor(mSelectedColor)) {
        // Only a cell that changes is looked at again by the kept picture, not every cell.
        if (cell->mPaintedColor != mSelectedColor) NotePainted(*cell);
        cell->mPaintedColor = mSelectedColor;
        if (notify && mListener) mListener->OnCellPainted(cell);
    }
}

// For changes that may touch many cells at once; a single painted cell goes through NotePainted,
// which costs less to redraw.
void TPaintByNumber::NoteCellsChanged()
{
    mKept.NoteCellsChanged();
    mLikeness.NoteCellsChanged();
}

void TPaintByNumber::NotePainted(const TPaintByNumberItem& cell)
{
    // The index comes from the cell's address, so the reference must be to an element of
    // mCellStore and not to a copy.
    const size_t i = static_cast<size_t>(&cell - mCellStore.data());
    mKept.NotePainted(i);
    mLikeness.NotePainted(i);
}

// Starts a fresh stroke without painting: the cell under the pointer is painted by the following
// move or by the release.
bool TPaintByNumber::OnMouseDown(MouseEvent_t* event)
{
    mStrokeMistakes = 0;
    mPressX = event->mX;
    mPressY = event->mY;
    mMode = 0;
    mDragX = mDragY = 0;
    std::fill(mStrokeCells.begin(), mStrokeCells.end(), 0);
    return false;
}

bool TPaintByNumber::OnMouseMove(MouseEvent_t* event)
{
    const int buttons = event->mButtons;
    // Mode 1 is a view drag and lasts until the release, so pressing the painting button meanwhile
    // does not paint.
    if (buttons == 2 && mMode == 0) mMode = 1;
    if (mMode == 1 && buttons != 0 && mZoom > 0.0f) {
        // Offsets are in picture units, so 30 screen pixels at zoom 2 move the view by 15. The
        // distance is taken from the press point each time, so rounding does not add up over many
        // moves.
        mDragX = static_cast<int>((event->mX - mPressX) / mZoom);
        mDragY = static_cast<int>((event->mY - mPressY) / mZoom);
    }
    if (buttons == 1 && mMode != 1) StrokeCell(FindStrokeCell(*event), true);
    return false;
}

bool TPaintByNumber::OnMouseUp(MouseEvent_t* event)
{
    if (mMode != 1) {
        // The release cell is painted without its notice: a single click is heard by no "fillcell".
        TPaintByNumberItem* cell = FindStrokeCell(*event);
        StrokeCell(cell, false);
        SaveProgress(mProgressFile);
        // Comes before the notices, so a listener that asks IsComplete already sees the last
        // stroke.
        UpdateCompletedColors();
        // The cell is null when the button is released off the board after mistakes made earlier
        // in the stroke, so listeners must allow for that.
        if (mListener && mStrokeMistakes > 0) mListener->OnMistakes(cell, mStrokeMistakes);
        if (mListener) mListener->OnStrokeDone();
    }
    // The drag becomes part of the lasting offset before it is zeroed, which keeps the picture
    // where it was dropped. After a painting stroke the drag is 0 and nothing moves.
    mOffsetX += mDragX;
    mOffsetY += mDragY;
    mPressX = mPressY = mDragX = mDragY = 0;
    mMode = 0;
    std::fill(mStrokeCells.begin(), mStrokeCells.end(), 0);
    return false;
}

bool TPaintByNumber::OnDoubleClick(MouseEvent_t* event)
{
    if (event->mButtons != 1) return false;
    TPaintByNumberItem* cell = FindStrokeCell(*event);
    if (!cell) return false;
    // Reset so that the count afterwards holds the mistakes of this fill alone.
    mStrokeMistakes = 0;
    const int filled = FloodFill(cell);
    SaveProgress(mProgressFile);
    if (filled == 0) return false;
    UpdateCompletedColors();
    if (mListener) mListener->OnAreaFilled();
    return true;
}

// Fills the connected area that shares the start cell's correct number, whatever is painted there
// now, and returns how many cells it reached. With a wrong colour selected, each filled cell
// counts as a mistake and loses its earlier paint.
int TPaintByNumber::FloodFill(TPaintByNumberItem* start)
{
    // The background is never filled, so a fill cannot run through it into another area.
    if (!start || !start->mVisible || !IsValidColor(mSelectedColor)) return 0;
    NoteCellsChanged();
    for (auto& row : mCells)
        for (auto& cell : row) cell->mVisited = false;
    const int key = start->mCorrectColor;
    const int columns = GetColumns();
    const int rows = GetRows();
    int count = 0;
    // An explicit stack keeps large areas from running into the call stack's limit; as a member it
    // can reuse its memory for the next fill.
    mFillStack.clear();
    // The start is pushed without being marked or counted; a matching neighbour reaches back to
    // it. An area of two cells therefore counts 2, while a lone cell counts 0.
    mFillStack.push_back(start);
    while (!mFillStack.empty()) {
        const TPaintByNumberItem* from = mFillStack.back();
        mFillStack.pop_back();
        // Just the four side neighbours connect, so areas that touch at a corner stay separate.
        const int neighbours[4][2] = {{from->mColumn, from->mRow - 1},
                                      {from->mColumn, from->mRow + 1},
                                      {from->mColumn - 1, from->mRow},
                                      {from->mColumn + 1, from->mRow}};
        for (const auto& n : neighbours) {
            if (n[0] < 0 || n[0] >= columns || n[1] < 0 || n[1] >= rows) continue;
            TPaintByNumberItem* cell = mCells[n[1]][n[0]];
            if (cell->mVisited || !cell->mVisible || cell->mCorrectColor != key) continue;
            // Marked when pushed rather than when popped, so other neighbours skip the cell and
            // the loop comes to an end.
            cell->mVisited = true;
            if (mSelectedColor != key) AddMistake();
            cell->mPaintedColor = mSelectedColor;
            ++count;
            mFillStack.push_back(cell);
        }
    }
    return count;
}

// Assumes every colour is complete, then clears the flag of a number at the first visible cell
// that is not painted right. IsComplete and CountCompletedColors read these flags, so this has to
// run after the paint changes.
void TPaintByNumber::UpdateCompletedColors()
{
    mCompletedColors.assign(mColorCount, true);
    for (const auto& row : mCells)
        for (const auto& cell : row)
            if (cell->mVisible && !cell->IsPaintedRight() && IsValidColor(cell->mCorrectColor))
                mCompletedColors[cell->mCorrectColor] = false;
}

bool TPaintByNumber::IsComplete() const
{
    if (!mLoaded) return false;
    return std::all_of(mCompletedColors.begin(), mCompletedColors.end(), [](bool bit) { return bit; });
}

int TPaintByNumber::CountCompletedColors() const
{
    return static_cast<int>(std::count(mCompletedColors.begin(), mCompletedColors.end(), true));
}

// The number is stored unchecked; StrokeCell and FloodFill test it before they paint. Highlighting
// can change across the whole board, hence the general notice.
void TPaintByNumber::SelectColor(int color)
{
    mSelectedColor = color;
    NoteCellsChanged();
    for (auto& row : mCells)
        for (auto& cell : row) cell->mHighlighted = cell->mCorrectColor == color;
}

// Zero offsets are enough to centre the picture, because FindOrigin already does the centring.
void TPaintByNumber::ResetView()
{
    mZoom = mFitZoom;
    mOffsetX = mOffsetY = mPressX = mPressY = mDragX = mDragY = 0;
}

// Takes fractions: 0.5 gives offset 0, and for a picture 400 wide 0 gives -200 and 1 gives 200, in
// picture units before zoom.
void TPaintByNumber::SetViewCenter(float fx, float fy)
{
    mOffsetX = static_cast<int>(static_cast<int>(GetPictureWidth() * 0.5f) * (fx - 0.5f) * 2.0f);
    mOffsetY = static_cast<int>(static_cast<int>(GetPictureHeight() * 0.5f) * (fy - 0.5f) * 2.0f);
}

// Writes the mistake count as four bytes, then one byte per cell, row by row. LoadProgressFrom
// depends on exactly this layout.
void TPaintByNumber::SaveProgress(const std::string& name)
{
    if (!mLoaded) return;  // a picture that did not load has no progress to keep
    std::vector<uint8_t> painted(mCellStore.size());
    // Colour numbers and kUnpainted must fit in a byte and stay distinct there, as the loader
    // compares the bytes with kUnpainted.
    for (size_t i = 0; i < mCellStore.size(); ++i) painted[i] = static_cast<uint8_t>(mCellStore[i].mPaintedColor);
    TBufferBin buffer;
    buffer.WriteInt32(mMistakes);
    buffer.WriteRawBytes(painted.data(), painted.size());
    // The folder has to exist before the file can be saved into it.
    MakeMissingPlayerFolderOf(name);
    buffer.Save(name, false, 0);
}

// Each candidate file is judged by LoadProgressFrom, and progress taken from a backup counts as
// success too.
bool TPaintByNumber::LoadProgress(const std::string& name)
{
    if (!mLoaded) return false;
    const SavedLoad result =
        LoadSavedFile(name, [this](const std::string& candidate) { return LoadProgressFrom(candidate); });
    return result == SavedLoad::kLoaded || result == SavedLoad::kLoadedBackup;
}

// Checks the whole file before it changes anything, so a refused file leaves the board as it was
// for the next candidate.
bool TPaintByNumber::LoadProgressFrom(const std::string& name)
{
    const size_t cells = static_cast<size_t>(GetColumns()) * GetRows();
    TBufferBin buffer;
    if (!buffer.Load(name, false, 0, static_cast<int64_t>(4 + cells))) return false;
    // The size must match the picture exactly: a board of 10 x 10 needs 104 bytes. This also turns
    // away progress from a picture that has since changed size.
    if (buffer.GetByteCount() != 4 + cells) {
        TLog::Instance()->Write("progress file %s has %d bytes, not the %d of its picture: ignored", name.c_str(),
                                static_cast<int>(buffer.GetByteCount()), static_cast<int>(4 + cells));
        return false;
    }
    const int32_t mistakes = buffer.ReadInt32();
    if (mistakes < 0 || mistakes > kMaxMistakes) {
        TLog::Instance()->Write("progress file %s counts %d mistakes, outside 0 to %d: ignored", name.c_str(), mistakes,
                                kMaxMistakes);
        return false;
    }
    const std::vector<uint8_t>& bytes = buffer.GetBytes();
    // With twelve colours, a cell byte may be 0 to 11 or kUnpainted. The first four bytes hold the
    // mistake count and are skipped.
    for (size_t i = 4; i < bytes.size(); ++i)
        if (bytes[i] != TPaintByNumberItem::kUnpainted && bytes[i] >= mColorCount) {
            TLog::Instance()->Write("progress file %s paints a cell with colour %d of %d: ignored", name.c_str(),
                                    bytes[i], mColorCount);
            return false;
        }
    mMistakes = mistakes;
    size_t i = 4;
    // Walking the rows gives the same order as mCellStore, in which SaveProgress wrote the bytes.
    for (auto& row : mCells)
        for (auto& cell : row) cell->mPaintedColor = bytes[i++];
    NoteCellsChanged();
    return true;
}

// Fills the edge tables that CellRectAt reads, so it must run first with the same offsets and
// units. Each edge is rounded once: cells of 20 at 0.33 have edges at 0, 7, 13 and 20, so widths
// of 7, 6 and 7 meet without gaps.
void TPaintByNumber::ComputeEdges(float offsetX, float offsetY, float unitX, float unitY) const
{
    const int columns = GetColumns();
    const int rows = GetRows();
    const float size = static_cast<float>(mCellSize);
    // Output pixel edges shared by neighbouring cells: cell c spans mEdgesX[c] .. mEdgesX[c + 1].
    mEdgesX.resize(columns + 1);
    mEdgesY.resize(rows + 1);
    for (int c = 0; c <= columns; ++c) mEdgesX[c] = static_cast<int32_t>(std::lround((c * size + offsetX) * unitX));
    for (int r = 0; r <= rows; ++r) mEdgesY[r] = static_cast<int32_t>(std::lround((r * size + offsetY) * unitY));
}

CellRect_t TPaintByNumber::CellRectAt(int column, int row, float offsetX, float offsetY, float unitX, float unitY) const
{
    const int half = mCellSize / 2;
    CellRect_t rect;
    rect.unitX = unitX;
    rect.unitY = unitY;
    rect.x = mEdgesX[column];
    rect.w = mEdgesX[column + 1] - mEdgesX[column];
    rect.y = mEdgesY[row];
    rect.h = mEdgesY[row + 1] - mEdgesY[row];
    // The centre is left unrounded, unlike the edges, and is worked out from the cell's nominal
    // size.
    rect.centerX = (column * mCellSize + half + offsetX) * unitX;
    rect.centerY = (row * mCellSize + half + offsetY) * unitY;
    return rect;
}

void TPaintByNumber::DrawCells(float offsetX, float offsetY, float unitX, float unitY, const SDL_Rect* clip, float t,
                               bool thumbnail, int margin) const
{
    const int columns = GetColumns();
    const int rows = GetRows();
    ComputeEdges(offsetX, offsetY, unitX, unitY);

    // Only the cells that can reach the clip are drawn, in the usual order.
    int firstColumn = 0, lastColumn = columns - 1, firstRow = 0, lastRow = rows - 1;
    // The edges do not decrease, so trimming from both ends finds the range. With edges 0, 7, 13
    // and 20 and a clip from 7 to 13, column 1 alone remains.
    if (clip) {
        while (firstColumn < columns && mEdgesX[firstColumn + 1] <= clip->x) ++firstColumn;
        while (lastColumn >= 0 && mEdgesX[lastColumn] >= clip->x + clip->w) --lastColumn;
        while (firstRow < rows && mEdgesY[firstRow + 1] <= clip->y) ++firstRow;
        while (lastRow >= 0 && mEdgesY[lastRow] >= clip->y + clip->h) --lastRow;
        // The margin adds cells around the clip, held within the board.
        firstColumn = std::max(firstColumn - margin, 0);
        lastColumn = std::min(lastColumn + margin, columns - 1);
        firstRow = std::max(firstRow - margin, 0);
        lastRow = std::min(lastRow + margin, rows - 1);
    }
    for (int r = firstRow; r <= lastRow; ++r) {
        const auto& row = mCells[r];
        for (int c = firstColumn; c <= lastColumn; ++c) {
            TPaintByNumberItem* cell = row[c];
            if (!cell->mVisible) continue;
            const CellRect_t rect = CellRectAt(c, r, offsetX, offsetY, unitX, unitY);
            if (thumbnail)
                cell->DrawThumbnail(rect);
            else
                cell->DrawCell(t, rect);
        }
    }
}

// Gathers the values that decide how the board looks, so that two frames can be compared with
// SameAs. It fails without a renderer, cells or a positive zoom, and changes nothing on the board.
bool TPaintByNumber::FindFrame(float alpha, PaintFrame_t& frame) const
{
    SDL_Renderer* renderer = CurrentRenderer();
    if (!renderer || mCells.empty() || !(mZoom > 0.0f)) return false;
    const Point_t origin = FindOrigin();
    // The origin is in screen units and is divided by the zoom to join the offsets: origin 200 at
    // zoom 2 with offset 10 gives 110, which the unit scales back to 220.
    frame.offsetX = static_cast<float>(static_cast<int>((mOffsetX + mDragX) + origin.x / mZoom));
    frame.offsetY = static_cast<float>(static_cast<int>((mOffsetY + mDragY) + origin.y / mZoom));
    // The floor of 0.1 keeps the division sound when the zoom limits lie close together.
    frame.t = mZoom / std::max(mMaxZoom - mMinZoom, 0.1f) * alpha;
    frame.unitX = mZoom * gScaleX;
    frame.unitY = mZoom * gScaleY;
    frame.clip = SDL_Rect{
        static_cast<int>(std::lround(mViewRect.x * gScaleX)), static_cast<int>(std::lround(mViewRect.y * gScaleY)),
        static_cast<int>(std::lround(mViewRect.w * gScaleX)), static_cast<int>(std::lround(mViewRect.h * gScaleY))};
    // An unset view gives an empty rectangle, which means no clipping rather than nothing to draw.
    frame.clipped = frame.clip.w > 0 && frame.clip.h > 0;
    SDL_GetRendererOutputSize(renderer, &frame.outputWidth, &frame.outputHeight);
    frame.grounded = mHasGround;
    frame.ground = mGround;
    return true;
}

namespace {
// Cells are placed in output pixels at the renderer's own scale of 1, so that edges are rounded
// once and shared (a scaled renderer would round each cell's size apart and leave seams), and
// with no drawing offset, as they are placed in output pixels already. Both are back afterwards.
class TCellPixelsScope {
public:
    // The member initialisers save the drawing offsets before this body zeroes them; without that
    // order the destructor would restore zeros.
    explicit TCellPixelsScope(SDL_Renderer* renderer) : mScale(renderer, 1.0f, 1.0f) { gOffsetX = gOffsetY = 0; }
    ~TCellPixelsScope()
    {
        gOffsetX = mOffsetX;
        gOffsetY = mOffsetY;
    }
    TCellPixelsScope(const TCellPixelsScope&) = delete;
    TCellPixelsScope& operator=(const TCellPixelsScope&) = delete;

private:
    TRenderScaleScope mScale;
    int32_t mOffsetX = gOffsetX;
    int32_t mOffsetY = gOffsetY;
};
}  // namespace

float TPaintByNumber::DrawnDigitsBake() const
{
    return mArt.mDrawnDigits ? mArt.mDrawnDigitsBake : TPaintByNumberItem::DigitBakeScale(DrawnDigitsTexture());
}

// Chooses the digit strip whose label height is closest to the size on screen. The choice is
// cleared first, so each early return falls back to the main strip.
void TPaintByNumber::PickDigits(float unitY)
{
    mArt.mDrawnDigits = nullptr;
    mArt.mDrawnDigitsExact = false;
    mArt.mDrawnDigitsBoxes = nullptr;
    const float label = unitY * 20.0f;  // the height of a label on the screen
    SizedDigits_t* nearest = nullptr;
    float nearestRatio = 0.0f;
    for (SizedDigits_t& strip : mSizedDigits) {
        // The larger of the two quotients treats too big and too small alike: a label of 24 is 1.2
        // away from a strip of 20 and 1.25 from one of 30, so 20 wins.
        const float ratio = std::max(label / strip.labelHeight, strip.labelHeight / label);
        if (!nearest || ratio < nearestRatio) {
            nearest = &strip;
            nearestRatio = ratio;
        }
    }
    // Labels smaller than every strip take the smallest, scaled down; larger ones the main strip.
    if (!nearest || (nearestRatio > kExactDigitsReach && label > nearest->labelHeight)) return;
    // Tried once per strip, so a missing image does not cause a load attempt at every frame.
    if (!nearest->tried) {
        nearest->tried = true;
        nearest->image.SetTexture(DigitStripName(nearest->labelHeight));
    }
    const TTexture* texture = nearest->image.mTexture.Get();
    // A strip has to hold exactly twenty labels stacked at its height; otherwise the main strip is
    // used.
    if (!texture || texture->GetHeight() != 20 * nearest->labelHeight) return;
    mArt.mDrawnDigits = &nearest->image;
    mArt.mDrawnDigitsBake = nearest->labelHeight / 20.0f;
    // A label of 21 on a strip of 20 counts as exact, while one of 24 is scaled and needs no
    // boxes.
    mArt.mDrawnDigitsExact = nearestRatio <= kExactDigitsReach;
    if (!mArt.mDrawnDigitsExact) return;
    // The boxes are searched again when the texture's look has changed, not at every frame.
    if (nearest->boxesLook != texture->GetLook()) {
        nearest->boxesLook = texture->GetLook();
        const std::vector<uint8_t>& mask = texture->GetAlphaMask();
        const int width = texture->GetWidth();
        const int labelWidth = std::min(2 * nearest->labelHeight, width);  // twice as wide as high
        nearest->boxes.clear();
        // A mask shorter than the image would be read past its end, so the boxes stay empty and
        // the art gets none.
        if (mask.size() >= static_cast<size_t>(width) * texture->GetHeight())
            nearest->boxes = TPaintByNumberItem::FindLabelBoxes(
                texture->GetHeight() / nearest->labelHeight, labelWidth, nearest->labelHeight,
                [&](int x, int y) { return mask[static_cast<size_t>(y) * width + x] != 0; });
    }
    if (!nearest->boxes.empty()) mArt.mDrawnDigitsBoxes = &nearest->boxes;
}

// Draws straight from the cells. It expects a TCellPixelsScope to be in force, because the
// rectangles are in output pixels.
void TPaintByNumber::DrawDirect(const PaintFrame_t& frame) const
{
    SDL_Renderer* renderer = CurrentRenderer();
    if (frame.clipped) TLayerDraws::SetClip(renderer, &frame.clip);
    DrawCells(frame.offsetX, frame.offsetY, frame.unitX, frame.unitY, frame.clipped ? &frame.clip : nullptr, frame.t,
              false);
    if (frame.clipped) TLayerDraws::SetClip(renderer, nullptr);
}

// Must run before Draw in each frame: it picks the digits, notes movement and brings the stored
// pictures up to date, then records the frame for which that choice holds.
void TPaintByNumber::Prepare(float alpha)
{
    // Cleared first, so that an early return makes Draw fall back to the cells.
    mPrepared = false;
    PaintFrame_t frame;
    UpdateOrigin();
    if (!FindFrame(alpha, frame)) return;
    PickDigits(frame.unitY);
    // Comes before IsMoving, which would otherwise miss a change made by this very frame.
    NoteFrame(frame);
    const bool moving = IsMoving();
    mCanCache = gRenderer && frame.outputWidth > 0 && frame.outputHeight > 0 && mKept.CanKeep();
    mShown = Shown_t::Cells;
    if (mCanCache) {
        const TCellPixelsScope cellPixels(CurrentRenderer());
        // While moving the likeness is preferred; if it cannot be prepared, the kept picture is
        // tried, and the cells remain the last resort.
        if (moving && mLikeness.Prepare(frame)) {
            mShown = Shown_t::Likeness;
        } else if (mKept.Prepare(frame)) {
            // The kept picture is still being drawn: the likeness stands in for it meanwhile.
            if (mKept.IsWhole())
                mShown = Shown_t::Kept;
            else if (mLikeness.Prepare(frame))
                mShown = Shown_t::Likeness;
        }
    }
    mPreparedFrame = frame;
    mPreparedCells = mCellStore.size();
    mPrepared = true;
}

// The cell count also catches a different picture loaded between Prepare and Draw.
bool TPaintByNumber::IsPreparedFor(const PaintFrame_t& frame) const
{
    return mPrepared && frame.SameAs(mPreparedFrame) && mCellStore.size() == mPreparedCells;
}

void TPaintByNumber::Draw(float alpha)
{
    PaintFrame_t frame;
    if (!FindFrame(alpha, frame)) return;
    const TCellPixelsScope cellPixels(CurrentRenderer());
    // Not prepared for this frame (a draw on its own, outside the screens): every cell, as it is.
    if (!IsPreparedFor(frame)) {
        // A frame without preparation cannot be described to the layer, so the layer is told not
        // to keep it before the cells are drawn.
        if (TLayerDraws::IsRecording()) TLayerDraws::RecordUnkeepable();
        DrawDirect(frame);
        return;
    }
    // While a layer is recording, the look is noted and nothing is drawn.
    if (TLayerDraws::IsRecording()) {
        RecordLook(frame);
        return;
    }
    SDL_Rect live{0, 0, 0, 0};
    const bool covers = FindLiveArea(frame, live);
    if (covers) {
        // Marks the view as live and covers its ground before the likeness is drawn over the rest.
        TLayerDraws::MarkLive(mLayerId, live);
        DrawGroundAround(frame, live);
    }
    if (!DrawPrepared(frame)) {
        // Over the live area the layer's copy holds an old frame, which no cell may show through.
        SDL_Rect area{0, 0, 0, 0};
        if (covers && FindCopiedArea(frame, area)) FillRect(area, mGroundColour);
        DrawDirect(frame);
    }
}

// Succeeds just while the likeness shows over an opaque ground inside a set view. The result is in
// output coordinates.
bool TPaintByNumber::FindLiveArea(const PaintFrame_t& frame, SDL_Rect& live) const
{
    // The likeness is drawn again at every frame while it shows, moving or standing in for the kept
    // picture drawn over frames: the layer is kept around it meanwhile.
    if (mShown != Shown_t::Likeness || !frame.grounded || !frame.clipped || !mCanCache) return false;
    const SDL_Rect output{0, 0, frame.outputWidth, frame.outputHeight};
    if (!SDL_IntersectRect(&frame.clip, &output, &live)) return false;
    const SDL_Rect viewport = TLayerDraws::GetOutputViewport(CurrentRenderer());
    // The clip is relative to the viewport: at 20 in a viewport starting at 100 it becomes 120.
    // DrawGroundAround subtracts the same amount again.
    live.x += viewport.x;
    live.y += viewport.y;
    return true;
}

void TPaintByNumber::DrawGroundAround(const PaintFrame_t& frame, const SDL_Rect& live) const
{
    const SDL_Rect viewport = TLayerDraws::GetOutputViewport(CurrentRenderer());
    const SDL_Rect view{live.x - viewport.x, live.y - viewport.y, live.w, live.h};
    SDL_Rect area{0, 0, 0, 0};
    // With no part of the picture in view, the whole view is ground.
    if (!FindCopiedArea(frame, area)) {
        FillRect(view, mGroundColour);
        return;
    }
    SDL_Rect around[4];
    // The area around the picture is split into up to four rectangles, which leaves the picture's
    // own place to the likeness.
    const int parts = TLayerPatches::Around(view, area, around);
    for (int i = 0; i < parts; ++i) FillRect(around[i], mGroundColour);
}

// Skips the stored pictures and needs no Prepare, so it picks the digits itself.
void TPaintByNumber::DrawEveryCell(float alpha)
{
    PaintFrame_t frame;
    if (!FindFrame(alpha, frame)) return;
    PickDigits(frame.unitY);
    const TCellPixelsScope cellPixels(CurrentRenderer());
    DrawDirect(frame);
}

// A ground that is not fully opaque does not count as one, which keeps FindLiveArea from
// succeeding.
void TPaintByNumber::SetGround(const Color_t& colour)
{
    mHasGround = colour.a >= 1.0f;
    mGroundColour = colour;
    mGround = SDL_Color{ColorByte(colour.r), ColorByte(colour.g), ColorByte(colour.b), 255};
}

void TPaintByNumber::RecordLook(const PaintFrame_t& frame) const
{
    // While moving, the view is drawn again at every frame over the layer kept around it.
    SDL_Rect live{0, 0, 0, 0};
    if (gRenderer && FindLiveArea(frame, live)) {
        TLayerDraws::MarkLive(mLayerId, live);
        return;
    }
    mKept.Record(frame, mLayerId, mShown == Shown_t::Kept);
}

// Returns false when the cells were chosen or a stored picture could not be drawn, and Draw then
// draws the cells.
bool TPaintByNumber::DrawPrepared(const PaintFrame_t& frame) const
{
    if (mShown == Shown_t::Likeness) return mLikeness.Draw(frame);
    return mShown == Shown_t::Kept && mKept.Draw(frame);
}

// The first frame has nothing to compare with, so it does not count as movement.
void TPaintByNumber::NoteFrame(const PaintFrame_t& frame)
{
    if (mNoted && !frame.SameAs(mNotedFrame)) {
        mMoved = true;
        mMovedAt = TClock::GetTicks();
    }
    mNotedFrame = frame;
    mNoted = true;
}

// Stays true for kRestMilliseconds after the last change, so a short pause in a drag does not
// switch the drawing back and forth.
bool TPaintByNumber::IsMoving() const
{
    return sSketches && mMoved && TClock::GetTicks() - mMovedAt < kRestMilliseconds;
}

bool TPaintByNumber::IsSketching() const
{
    return IsMoving();
}

// Only the picture's own rectangle holds anything; without background cells all of it is opaque
// and is copied without blending.
bool TPaintByNumber::FindCopiedArea(const PaintFrame_t& frame, SDL_Rect& area) const
{
    const float size = static_cast<float>(mCellSize);
    // Rounded by the same formula as the outermost edges in ComputeEdges, so the area matches the
    // drawn cells to the pixel.
    const int left = static_cast<int>(std::lround(frame.offsetX * frame.unitX));
    const int top = static_cast<int>(std::lround(frame.offsetY * frame.unitY));
    const int right = static_cast<int>(std::lround((GetColumns() * size + frame.offsetX) * frame.unitX));
    const int bottom = static_cast<int>(std::lround((GetRows() * size + frame.offsetY) * frame.unitY));
    const SDL_Rect picture{left, top, right - left, bottom - top};
    area = {0, 0, frame.outputWidth, frame.outputHeight};
    if (frame.clipped && !SDL_IntersectRect(&frame.clip, &area, &area)) return false;
    return SDL_IntersectRect(&picture, &area, &area);
}

// Draws the whole picture as a thumbnail into a new texture and gives it to the target. If the
// texture cannot be made, the target keeps its old one.
void TPaintByNumber::CreateScreenShoot(StaticImage* target, int width, int height)
{
    SDL_Renderer* renderer = CurrentRenderer();
    if (!target || !renderer || width <= 0 || height <= 0) return;
    TRenderTarget preview;
    preview.Ensure(width, height);
    if (!preview.IsMade()) {
        TLog::Instance()->Write("cannot create a %d x %d preview of %s: %s", width, height, mProgressFile.c_str(),
                                SDL_GetError());
        return;
    }
    target->FreeTexture();
    target->mTexture = preview.GetTexture();
    SDL_SetTextureBlendMode(preview.GetSdlTexture(), SDL_BLENDMODE_BLEND);

    const TRenderTarget::TDrawScope onPreview(renderer, preview);
    if (!onPreview.IsSet()) return;
    {
        // Cleared to full transparency, so background cells and the margins around the picture
        // stay see-through.
        const TDrawColorScope clear(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
    }

    const int pictureWidth = GetPictureWidth();
    const int pictureHeight = GetPictureHeight();
    if (pictureWidth > 0 && pictureHeight > 0) {
        const float scale =
            std::min(static_cast<float>(width) / pictureWidth, static_cast<float>(height) / pictureHeight);
        // The offset is in picture units: a 400 x 200 picture in a 200 x 200 preview has scale 0.5
        // and an offset of 100 downwards, which is 50 pixels.
        const int offsetX = static_cast<int>((width / 2 - static_cast<int>(pictureWidth * scale * 0.5f)) / scale);
        const int offsetY = static_cast<int>((height / 2 - static_cast<int>(pictureHeight * scale * 0.5f)) / scale);
        TLog::Instance()->Write("RENDERER SCALE  3 %f", scale);
        // The target is drawn at its own scale of 1, with shared cell edges as on the board.
        const float screenScaleX = gScaleX;
        const float screenScaleY = gScaleY;
        // The screen's scale must not affect the preview; it is put back right after the cells are
        // drawn.
        gScaleX = gScaleY = 1.0f;
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        DrawCells(static_cast<float>(offsetX), static_cast<float>(offsetY), scale, scale, nullptr, 1.0f, true);
        gScaleX = screenScaleX;
        gScaleY = screenScaleY;
    }
    // Flushed, not presented: a present here would show a half-drawn frame on screen.
    SDL_RenderFlush(renderer);
    gOffsetX = gOffsetY = 0;
}
