#include "puzzle/TPaintByNumber.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/AppGlobals.h"
#include "app/File.h"
#include "app/Renderer.h"
#include "app/StringHelpers.h"
#include "app/TBareTexelsScope.h"
#include "app/TBufferBin.h"
#include "app/TClock.h"
#include "app/TDrawBlendScope.h"
#include "app/TDrawColorScope.h"
#include "app/TLog.h"
#include "app/TRenderScaleScope.h"
#include "app/TRenderTargetScope.h"
#include "app/TSettings.h"
#include "gfx/ImageFile.h"
#include "gfx/TLayerDraws.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"

namespace {
constexpr char kDigitsTexture[] = "textures/tilesets/basenumbers20";
constexpr float kExactDigitsReach = 1.1f;  // how far a label's size may be off the strip drawn unscaled

bool IsOpaqueWhite(const Color_t& c)
{
    return c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f;
}

SDL_Renderer* CurrentRenderer()
{
    return gRenderer ? gRenderer->renderer : nullptr;
}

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
    const std::string file = pictureName.find('.') != std::string::npos ? pictureName : pictureName + ".png";
    uint32_t width = 0, height = 0;
    if (!ReadImageSize(file, width, height) || IsPlayableSize(width, height)) return true;
    SayRefusedOnce(LevelRefusal(pictureName),
                   "the picture %s is %u x %u; a level picture may be at most %d x %d: refused", pictureName.c_str(),
                   width, height, TPaintByNumber::kMaxPictureSide, TPaintByNumber::kMaxPictureSide);
    return false;
}
}  // namespace

TPaintByNumber::TPaintByNumber()
{
    mDigits.SetTexture(kDigitsTexture);
    mArt.mDigits = &mDigits;
    mSizedDigits.resize(kDigitStripHeights.size());
    for (size_t i = 0; i < mSizedDigits.size(); ++i) mSizedDigits[i].labelHeight = kDigitStripHeights[i];
    mArt.mSquare = &mSquare;
    mArt.mColorSquareA = &mColorSquareA;
    mArt.mColorSquareB = &mColorSquareB;
    mArt.mGreyPalette = &mGreyPalette;
    mArt.mPalette = &mPalette;
    mArt.mLightness = &mLightness;
}

TPaintByNumber::~TPaintByNumber() = default;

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
    if (!mSquare.GetTexture() || !mColorSquareA.GetTexture())
        TLog::Instance()->Write("cell textures textures/scuare%d or textures/scuare%dwhite are missing", cellSize,
                                cellSize);
}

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
    mCacheValid = false;
    mHandedOut.clear();
    mHandedOutCells.clear();
    mPaintedCells.clear();
    NoteCellsChanged();
    mNoted = mMoved = false;
    mBuilding = false;
    mStripTexelsOf = 0;
}

bool TPaintByNumber::Load(int cellSize, const std::string& pictureName, const std::string& folder)
{
    mMaxZoom = 3.0f;
    mMinZoom = 0.1f;
    mOffsetX = mOffsetY = mPressX = mPressY = mDragX = mDragY = 0;
    mMode = 0;
    mMistakes = mStrokeMistakes = 0;
    mCellSize = std::max(cellSize, 1);
    LoadCellTextures(cellSize);
    mSelectedColor = 0;
    mProgressFile = ProgressFileName(folder, pictureName);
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
    mPalette = mGreyPalette = texture->GetPalette();
    const std::vector<uint8_t>& indices = texture->GetAlphaMask();
    if (indices.size() < static_cast<size_t>(width) * height) {
        SayRefusedOnce(LevelRefusal(pictureName), "the picture %s has no palette indices", pictureName.c_str());
        Clear();
        return false;
    }

    bool seen[256] = {};
    int distinct = 0;
    int maxIndex = -1;
    int white = -1;
    const float size = static_cast<float>(mCellSize);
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
            cell->DrawObject::SetPosition(x * size, y * size);
            cell->mWidth = cell->mHeight = size;
            cell->mRow = y;
            cell->mColumn = x;
            cell->mArt = &mArt;
            const bool isWhite = static_cast<size_t>(i) < mPalette.size() && IsOpaqueWhite(mPalette[i]);
            cell->mVisible = !isWhite;
            if (isWhite) white = i;
            mHasBackground = mHasBackground || isWhite;
            row.push_back(cell);
        }
    }

    // Numbers run from 0 without gaps, so every number has a palette entry, a lightness and a label.
    if (maxIndex >= distinct || static_cast<size_t>(maxIndex) >= mPalette.size()) {
        SayRefusedOnce(LevelRefusal(pictureName),
                       "the picture %s uses palette index %d but only %d colours: a gap in its palette",
                       pictureName.c_str(), maxIndex, distinct);
        Clear();
        return false;
    }
    mColorCount = distinct;
    if (white >= 0) {
        // White is background: it leaves the table, and the last number moves into its place.
        const int last = mColorCount - 1;
        mPalette[white] = mPalette[last];
        if (white != last)
            for (auto& row : mCells)
                for (auto& cell : row)
                    if (cell->mCorrectColor == last) cell->mCorrectColor = white;
        --mColorCount;
    }
    if (mColorCount > kMaxColors) {
        SayRefusedOnce(LevelRefusal(pictureName), "the picture %s has %d colours; at most %d can be numbered",
                       pictureName.c_str(), mColorCount, kMaxColors);
        Clear();
        return false;
    }

    if (mColorCount > 0) {
        const int step = 195 / mColorCount;
        int v = 60;
        for (int i = 0; i < mColorCount; ++i, v += step) mGreyPalette[i] = {v / 255.0f, v / 255.0f, v / 255.0f, 1.0f};
    }
    mLightness.resize(mColorCount);
    for (int i = 0; i < mColorCount; ++i) {
        const Color_t& c = mPalette[i];
        mLightness[i] = (std::max({c.r, c.g, c.b}) + std::min({c.r, c.g, c.b})) / 2.0f;
    }

    const float pictureWidth = static_cast<float>(GetPictureWidth());
    const float pictureHeight = static_cast<float>(GetPictureHeight());
    float fit = 1.0f;
    if (mViewRect.w > 0 && mViewRect.h > 0) fit = std::min(mViewRect.w / pictureWidth, mViewRect.h / pictureHeight);
    mZoom = mFitZoom = fit;
    mMaxZoom = std::max(fit, 3.0f);
    mMinZoom = std::max(0.1f, 0.5f * std::min(fit, 3.0f));

    mStrokeCells.assign(static_cast<size_t>(width) * height, 0);
    mHandedOut.assign(static_cast<size_t>(width) * height, 0);
    NoteCellsChanged();
    mLoaded = true;
    LoadProgress(mProgressFile);
    SelectColor(0);
    return true;
}

TPaintByNumberItem* TPaintByNumber::GetCell(int column, int row) const
{
    if (row < 0 || row >= GetRows() || column < 0 || column >= GetColumns()) return nullptr;
    const size_t index = static_cast<size_t>(row) * GetColumns() + column;
    if (index < mHandedOut.size() && !mHandedOut[index]) {
        mHandedOut[index] = 1;
        mHandedOutCells.push_back(index);
    }
    return mCells[row][column];
}

int TPaintByNumber::CountPainted() const
{
    int count = 0;
    for (const auto& row : mCells)
        for (const auto& cell : row)
            if (cell->mVisible && cell->mPaintedColor != TPaintByNumberItem::kUnpainted) ++count;
    return count;
}

void TPaintByNumber::UpdateOrigin()
{
    mOriginX = mViewRect.w / 2 - static_cast<int>(GetPictureWidth() * mZoom * 0.5f) + mViewRect.x;
    mOriginY = mViewRect.h / 2 - static_cast<int>(GetPictureHeight() * mZoom * 0.5f) + mViewRect.y;
}

TPaintByNumberItem* TPaintByNumber::FindCellAt(MouseEvent_t* event)
{
    if (!event || !(mZoom > 0.0f)) return nullptr;
    UpdateOrigin();
    event->mX = static_cast<int>((event->mX - mOriginX) / mZoom) - mOffsetX;
    event->mY = static_cast<int>((event->mY - mOriginY) / mZoom) - mOffsetY;
    // Every cell is a cell-size square at its column and row, so the cell is found directly.
    if (event->mX < 0 || event->mY < 0 || mCellSize <= 0) return nullptr;
    return GetCell(event->mX / mCellSize, event->mY / mCellSize);
}

bool TPaintByNumber::IsInView(const MouseEvent_t& event) const
{
    // A view never set clips nothing, so it limits no stroke either.
    if (mViewRect.w <= 0 || mViewRect.h <= 0) return true;
    return event.mX >= mViewRect.x && event.mX < mViewRect.x + mViewRect.w && event.mY >= mViewRect.y &&
           event.mY < mViewRect.y + mViewRect.h;
}

TPaintByNumberItem* TPaintByNumber::FindStrokeCell(const MouseEvent_t& event)
{
    if (!IsInView(event)) return nullptr;
    MouseEvent_t local = event;
    return FindCellAt(&local);
}

void TPaintByNumber::AddMistake()
{
    mMistakes = std::min(mMistakes + 1, kMaxMistakes);
    mStrokeMistakes = std::min(mStrokeMistakes + 1, kMaxMistakes);
}

void TPaintByNumber::StrokeCell(TPaintByNumberItem* cell, bool notify)
{
    if (!cell) return;
    uint8_t& entered = mStrokeCells[static_cast<size_t>(cell->mRow) * GetColumns() + cell->mColumn];
    // Background is free, and a pointer trembling over a cell costs one mistake, not one per move.
    if (!entered && cell->mVisible && mSelectedColor != cell->mCorrectColor) AddMistake();
    entered = 1;
    mMode = 2;
    if (cell->mVisible && !cell->IsPaintedRight() && IsValidColor(mSelectedColor)) {
        // Only a cell that changes is looked at again by the kept picture, not every cell.
        if (cell->mPaintedColor != mSelectedColor) NotePainted(*cell);
        cell->mPaintedColor = mSelectedColor;
        if (notify && mListener) mListener->OnCellPainted(cell);
    }
}

void TPaintByNumber::NoteCellsChanged()
{
    mCellsChanged = true;
    mSketchCellsChanged = true;
}

void TPaintByNumber::NotePainted(const TPaintByNumberItem& cell)
{
    // Never looked at by a picture that is not kept or sketched, a list would grow for ever.
    if (mPaintedCells.size() >= mCellStore.size() || mSketchPaintedCells.size() >= mCellStore.size()) {
        mPaintedCells.clear();
        mSketchPaintedCells.clear();
        NoteCellsChanged();
    }
    const size_t i = static_cast<size_t>(&cell - mCellStore.data());
    if (!mCellsChanged) mPaintedCells.push_back(i);
    if (!mSketchCellsChanged) mSketchPaintedCells.push_back(i);
}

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
    if (buttons == 2 && mMode == 0) mMode = 1;
    if (mMode == 1 && buttons != 0 && mZoom > 0.0f) {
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
        UpdateCompletedColors();
        if (mListener && mStrokeMistakes > 0) mListener->OnMistakes(cell, mStrokeMistakes);
        if (mListener) mListener->OnStrokeDone();
    }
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
    mStrokeMistakes = 0;
    const int filled = FloodFill(cell);
    SaveProgress(mProgressFile);
    if (filled == 0) return false;
    UpdateCompletedColors();
    if (mListener) mListener->OnAreaFilled();
    return true;
}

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
    mFillStack.clear();
    mFillStack.push_back(start);
    while (!mFillStack.empty()) {
        const TPaintByNumberItem* from = mFillStack.back();
        mFillStack.pop_back();
        const int neighbours[4][2] = {{from->mColumn, from->mRow - 1},
                                      {from->mColumn, from->mRow + 1},
                                      {from->mColumn - 1, from->mRow},
                                      {from->mColumn + 1, from->mRow}};
        for (const auto& n : neighbours) {
            if (n[0] < 0 || n[0] >= columns || n[1] < 0 || n[1] >= rows) continue;
            TPaintByNumberItem* cell = mCells[n[1]][n[0]];
            if (cell->mVisited || !cell->mVisible || cell->mCorrectColor != key) continue;
            cell->mVisited = true;
            if (mSelectedColor != key) AddMistake();
            cell->mPaintedColor = mSelectedColor;
            ++count;
            mFillStack.push_back(cell);
        }
    }
    return count;
}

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

void TPaintByNumber::SelectColor(int color)
{
    mSelectedColor = color;
    NoteCellsChanged();
    for (auto& row : mCells)
        for (auto& cell : row) cell->mHighlighted = cell->mCorrectColor == color;
}

void TPaintByNumber::ResetView()
{
    mZoom = mFitZoom;
    mOffsetX = mOffsetY = mPressX = mPressY = mDragX = mDragY = 0;
}

void TPaintByNumber::SetViewCenter(float fx, float fy)
{
    mOffsetX = static_cast<int>(static_cast<int>(GetPictureWidth() * 0.5f) * (fx - 0.5f) * 2.0f);
    mOffsetY = static_cast<int>(static_cast<int>(GetPictureHeight() * 0.5f) * (fy - 0.5f) * 2.0f);
}

void TPaintByNumber::SaveProgress(const std::string& name)
{
    if (!mLoaded) return;  // a picture that did not load has no progress to keep
    std::vector<uint8_t> painted(mCellStore.size());
    for (size_t i = 0; i < mCellStore.size(); ++i) painted[i] = static_cast<uint8_t>(mCellStore[i].mPaintedColor);
    TBufferBin buffer;
    buffer.WriteInt32(mMistakes);
    buffer.WriteRawBytes(painted.data(), painted.size());
    MakeMissingPlayerFolderOf(name);
    buffer.Save(name, false, 0);
}

bool TPaintByNumber::LoadProgress(const std::string& name)
{
    if (!mLoaded) return false;
    const SavedLoad result =
        LoadSavedFile(name, [this](const std::string& candidate) { return LoadProgressFrom(candidate); });
    return result == SavedLoad::kLoaded || result == SavedLoad::kLoadedBackup;
}

bool TPaintByNumber::LoadProgressFrom(const std::string& name)
{
    const size_t cells = static_cast<size_t>(GetColumns()) * GetRows();
    TBufferBin buffer;
    if (!buffer.Load(name, false, 0, static_cast<int64_t>(4 + cells))) return false;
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
    for (size_t i = 4; i < bytes.size(); ++i)
        if (bytes[i] != TPaintByNumberItem::kUnpainted && bytes[i] >= mColorCount) {
            TLog::Instance()->Write("progress file %s paints a cell with colour %d of %d: ignored", name.c_str(),
                                    bytes[i], mColorCount);
            return false;
        }
    mMistakes = mistakes;
    size_t i = 4;
    for (auto& row : mCells)
        for (auto& cell : row) cell->mPaintedColor = bytes[i++];
    NoteCellsChanged();
    return true;
}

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
    rect.centerX = (column * mCellSize + half + offsetX) * unitX;
    rect.centerY = (row * mCellSize + half + offsetY) * unitY;
    return rect;
}

void TPaintByNumber::DrawCells(float offsetX, float offsetY, float unitX, float unitY, const SDL_Rect* clip, float t,
                               bool thumbnail) const
{
    const int columns = GetColumns();
    const int rows = GetRows();
    ComputeEdges(offsetX, offsetY, unitX, unitY);

    // Only the cells that can reach the clip are drawn, in the usual order; the margin of one cell
    // keeps a number label that overhangs its cell.
    int firstColumn = 0, lastColumn = columns - 1, firstRow = 0, lastRow = rows - 1;
    if (clip) {
        while (firstColumn < columns && mEdgesX[firstColumn + 1] <= clip->x) ++firstColumn;
        while (lastColumn >= 0 && mEdgesX[lastColumn] >= clip->x + clip->w) --lastColumn;
        while (firstRow < rows && mEdgesY[firstRow + 1] <= clip->y) ++firstRow;
        while (lastRow >= 0 && mEdgesY[lastRow] >= clip->y + clip->h) --lastRow;
        firstColumn = std::max(firstColumn - 1, 0);
        lastColumn = std::min(lastColumn + 1, columns - 1);
        firstRow = std::max(firstRow - 1, 0);
        lastRow = std::min(lastRow + 1, rows - 1);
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

bool TPaintByNumber::PaintFrame_t::SameAs(const PaintFrame_t& o) const
{
    return offsetX == o.offsetX && offsetY == o.offsetY && unitX == o.unitX && unitY == o.unitY && t == o.t &&
           clipped == o.clipped && clip.x == o.clip.x && clip.y == o.clip.y && clip.w == o.clip.w &&
           clip.h == o.clip.h && outputWidth == o.outputWidth && outputHeight == o.outputHeight &&
           grounded == o.grounded && ground.r == o.ground.r && ground.g == o.ground.g && ground.b == o.ground.b;
}

bool TPaintByNumber::FindFrame(float alpha, PaintFrame_t& frame) const
{
    SDL_Renderer* renderer = CurrentRenderer();
    if (!renderer || mCells.empty() || !(mZoom > 0.0f)) return false;
    const int32_t originX = mViewRect.w / 2 - static_cast<int>(GetPictureWidth() * mZoom * 0.5f) + mViewRect.x;
    const int32_t originY = mViewRect.h / 2 - static_cast<int>(GetPictureHeight() * mZoom * 0.5f) + mViewRect.y;
    frame.offsetX = static_cast<float>(static_cast<int>((mOffsetX + mDragX) + originX / mZoom));
    frame.offsetY = static_cast<float>(static_cast<int>((mOffsetY + mDragY) + originY / mZoom));
    frame.t = mZoom / std::max(mMaxZoom - mMinZoom, 0.1f) * alpha;
    frame.unitX = mZoom * gScaleX;
    frame.unitY = mZoom * gScaleY;
    frame.clip = SDL_Rect{
        static_cast<int>(std::lround(mViewRect.x * gScaleX)), static_cast<int>(std::lround(mViewRect.y * gScaleY)),
        static_cast<int>(std::lround(mViewRect.w * gScaleX)), static_cast<int>(std::lround(mViewRect.h * gScaleY))};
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

void TPaintByNumber::PickDigits(float unitY)
{
    mArt.mDrawnDigits = nullptr;
    mArt.mDrawnDigitsExact = false;
    const float label = unitY * 20.0f;  // the height of a label on the screen
    SizedDigits_t* nearest = nullptr;
    float nearestRatio = 0.0f;
    for (SizedDigits_t& strip : mSizedDigits) {
        const float ratio = std::max(label / strip.labelHeight, strip.labelHeight / label);
        if (!nearest || ratio < nearestRatio) {
            nearest = &strip;
            nearestRatio = ratio;
        }
    }
    // Labels smaller than every strip take the smallest, scaled down; larger ones the main strip.
    if (!nearest || (nearestRatio > kExactDigitsReach && label > nearest->labelHeight)) return;
    if (!nearest->tried) {
        nearest->tried = true;
        nearest->image.SetTexture(DigitStripName(nearest->labelHeight));
    }
    const TTexture* texture = nearest->image.mTexture.Get();
    if (!texture || texture->GetHeight() != 20 * nearest->labelHeight) return;
    mArt.mDrawnDigits = &nearest->image;
    mArt.mDrawnDigitsBake = nearest->labelHeight / 20.0f;
    mArt.mDrawnDigitsExact = nearestRatio <= kExactDigitsReach;
}

void TPaintByNumber::DrawDirect(const PaintFrame_t& frame) const
{
    SDL_Renderer* renderer = CurrentRenderer();
    if (frame.clipped) TLayerDraws::SetClip(renderer, &frame.clip);
    DrawCells(frame.offsetX, frame.offsetY, frame.unitX, frame.unitY, frame.clipped ? &frame.clip : nullptr, frame.t,
              false);
    if (frame.clipped) TLayerDraws::SetClip(renderer, nullptr);
}

void TPaintByNumber::Prepare(float alpha)
{
    mPrepared = false;
    PaintFrame_t frame;
    UpdateOrigin();
    if (!FindFrame(alpha, frame)) return;
    PickDigits(frame.unitY);
    NoteFrame(frame);
    mMovingNow = IsMoving();
    mCanCache = gRenderer && frame.outputWidth > 0 && frame.outputHeight > 0 && CanCache();
    mCacheLookBefore = mCacheLook;
    mShown = Shown_t::Cells;
    if (mCanCache) {
        const TCellPixelsScope cellPixels(CurrentRenderer());
        if (mMovingNow && PrepareLikeness(frame)) {
            mShown = Shown_t::Likeness;
        } else if (PrepareCache(frame) && RenderIntoCache(frame)) {
            // The kept picture is still being drawn: the likeness stands in for it meanwhile.
            if (mCacheValid)
                mShown = Shown_t::Kept;
            else if (PrepareLikeness(frame))
                mShown = Shown_t::Likeness;
        }
    }
    mPreparedFrame = frame;
    mPreparedCells = mCellStore.size();
    mPrepared = true;
}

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
        if (TLayerDraws::IsRecording()) TLayerDraws::RecordUnkeepable();
        DrawDirect(frame);
        return;
    }
    if (TLayerDraws::IsRecording()) {
        RecordLook(frame);
        return;
    }
    SDL_Rect live{0, 0, 0, 0};
    const bool covers = FindLiveArea(frame, live);
    if (covers) {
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

bool TPaintByNumber::FindLiveArea(const PaintFrame_t& frame, SDL_Rect& live) const
{
    if (!mMovingNow || !frame.grounded || !frame.clipped || !mCanCache) return false;
    const SDL_Rect output{0, 0, frame.outputWidth, frame.outputHeight};
    if (!SDL_IntersectRect(&frame.clip, &output, &live)) return false;
    const SDL_Rect viewport = TLayerDraws::GetOutputViewport(CurrentRenderer());
    live.x += viewport.x;
    live.y += viewport.y;
    return true;
}

void TPaintByNumber::DrawGroundAround(const PaintFrame_t& frame, const SDL_Rect& live) const
{
    const SDL_Rect viewport = TLayerDraws::GetOutputViewport(CurrentRenderer());
    const SDL_Rect view{live.x - viewport.x, live.y - viewport.y, live.w, live.h};
    SDL_Rect area{0, 0, 0, 0};
    if (!FindCopiedArea(frame, area)) {
        FillRect(view, mGroundColour);
        return;
    }
    SDL_Rect around[4];
    const int parts = TLayerPatches::Around(view, area, around);
    for (int i = 0; i < parts; ++i) FillRect(around[i], mGroundColour);
}

void TPaintByNumber::DrawEveryCell(float alpha)
{
    PaintFrame_t frame;
    if (!FindFrame(alpha, frame)) return;
    PickDigits(frame.unitY);
    const TCellPixelsScope cellPixels(CurrentRenderer());
    DrawDirect(frame);
}

namespace {
// A picture is known by its look, never by its address: one made again in the same place differs.
uint64_t LookOf(const TTexture* texture)
{
    return texture ? texture->GetLook() : 0;
}

uint32_t CellLook(const TPaintByNumberItem& cell)
{
    return (cell.mVisible ? 1u << 31 : 0u) | (cell.mHighlighted ? 1u << 30 : 0u) |
           (static_cast<uint32_t>(cell.mCorrectColor & 0xFFFF) << 8) | static_cast<uint32_t>(cell.mPaintedColor & 0xFF);
}

bool SameColors(const std::vector<Color_t>& a, const std::vector<Color_t>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const Color_t& x, const Color_t& y) {
               return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
           });
}
}  // namespace

bool TPaintByNumber::CanCache()
{
    // A kept picture is composed over the board afterwards, which equals drawing the cells straight
    // only where they cover their pixels wholly: opaque squares, and numbers that stay in their cell.
    const TTexture* square = mSquare.mTexture.Get();
    const TTexture* colour = mColorSquareA.mTexture.Get();
    if (!square || !colour || !square->IsOpaque() || !colour->IsOpaque()) return false;
    const TTexture* digits = DrawnDigitsTexture();
    if (!digits) return true;
    if (LookOf(digits) != mCheckedDigits || mCellSize != mCheckedCellSize) {
        mCheckedDigits = LookOf(digits);
        mCheckedCellSize = mCellSize;
        const float bake = mArt.mDrawnDigits ? mArt.mDrawnDigitsBake : TPaintByNumberItem::DigitBakeScale(digits);
        mLabelsFitCells = TPaintByNumberItem::LabelsFitCells(*digits, bake, mCellSize);
    }
    return mLabelsFitCells;
}

// Where no cell is drawn the kept picture is clear, or holds the ground the owner fills the view
// with: blending the clear picture over the ground or copying the grounded one gives the same.
void TPaintByNumber::SetCacheClearColor(const PaintFrame_t& frame)
{
    const SDL_Color c = frame.grounded ? frame.ground : SDL_Color{0, 0, 0, 0};
    SDL_SetRenderDrawColor(CurrentRenderer(), c.r, c.g, c.b, c.a);
}

void TPaintByNumber::SetGround(const Color_t& colour)
{
    mHasGround = colour.a >= 1.0f;
    mGroundColour = colour;
    mGround = SDL_Color{ColorByte(colour.r), ColorByte(colour.g), ColorByte(colour.b), 255};
}

uint32_t TPaintByNumber::CacheFormat(const PaintFrame_t& frame) const
{
    // A grounded picture is opaque all over: kept in the window's format it is copied several
    // times faster, and its cells blend into it as into the window. Only on the software renderer,
    // which blends the same way into either format; a see-through one keeps its alpha.
    if (!frame.grounded || !gRenderer->mIsSoftware) return SDL_PIXELFORMAT_ARGB8888;
    const uint32_t window = SDL_GetWindowPixelFormat(SDL_RenderGetWindow(CurrentRenderer()));
    if (window == SDL_PIXELFORMAT_RGB888 || window == SDL_PIXELFORMAT_BGR888) return window;
    return SDL_PIXELFORMAT_ARGB8888;
}

bool TPaintByNumber::PrepareCache(const PaintFrame_t& frame)
{
    const uint32_t lost = gRenderer->GetTargetsLost();
    const uint32_t format = CacheFormat(frame);
    if (mCache && mCache->GetWidth() == frame.outputWidth && mCache->GetHeight() == frame.outputHeight &&
        lost == mCacheTargetsLost && format == mCacheFormat)
        return true;
    // A lost target may be gone with the device, so a new one is made rather than drawn into again.
    mCache.Reset();
    mCacheValid = mBuilding = false;
    mCacheTargetsLost = lost;
    mCacheFormat = format;
    mCache = CreateTexture(frame.outputWidth, frame.outputHeight, 2, format);
    if (!mCache) return false;
    SDL_SetTextureBlendMode(mCache->GetSdlTexture(), SDL_BLENDMODE_BLEND);
    return true;
}

bool TPaintByNumber::IsCacheCurrent(const PaintFrame_t& frame) const
{
    return mCacheValid && MatchesKept(frame);
}

bool TPaintByNumber::MatchesKept(const PaintFrame_t& frame) const
{
    const uint64_t art[4] = {LookOf(mSquare.mTexture.Get()), LookOf(mColorSquareA.mTexture.Get()),
                             LookOf(mColorSquareB.mTexture.Get()), LookOf(DrawnDigitsTexture())};
    return frame.SameAs(mCacheFrame) && std::equal(art, art + 4, mCacheArt) &&
           mCacheLooks.size() == mCellStore.size() && SameColors(mPalette, mCachePalette) &&
           SameColors(mGreyPalette, mCacheGreyPalette) && mLightness == mCacheLightness;
}

void TPaintByNumber::RenderWholeCache(const PaintFrame_t& frame)
{
    SDL_Renderer* renderer = CurrentRenderer();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SetCacheClearColor(frame);
    const int rows = GetRows();
    ComputeEdges(frame.offsetX, frame.offsetY, frame.unitX, frame.unitY);
    int firstRow = 0, lastRow = rows, columns = GetColumns();
    if (frame.clipped) {
        while (firstRow < rows && mEdgesY[firstRow + 1] <= frame.clip.y) ++firstRow;
        while (lastRow > firstRow && mEdgesY[lastRow - 1] >= frame.clip.y + frame.clip.h) --lastRow;
        int firstColumn = 0, lastColumn = columns;
        while (firstColumn < columns && mEdgesX[firstColumn + 1] <= frame.clip.x) ++firstColumn;
        while (lastColumn > firstColumn && mEdgesX[lastColumn - 1] >= frame.clip.x + frame.clip.w) --lastColumn;
        columns = std::max(lastColumn - firstColumn, 1);
    }
    // A picture of many cells is drawn a band of rows a frame, from the looks they had when it began
    // (cells changed meanwhile are drawn again afterwards), while the likeness stands in for it.
    const bool begin = !mBuilding || !MatchesKept(frame);
    if (begin) {
        SDL_RenderClear(renderer);
        mBuilding = true;
        mBuildRow = firstRow;
        mCacheValid = false;
        mCacheFrame = frame;
        mCacheLooks.resize(mCellStore.size());
        for (size_t i = 0; i < mCellStore.size(); ++i) mCacheLooks[i] = CellLook(mCellStore[i]);
        mCachePalette = mPalette;
        mCacheGreyPalette = mGreyPalette;
        mCacheLightness = mLightness;
        mCellsChanged = false;
        mPaintedCells.clear();
        mCacheArt[0] = LookOf(mSquare.mTexture.Get());
        mCacheArt[1] = LookOf(mColorSquareA.mTexture.Get());
        mCacheArt[2] = LookOf(mColorSquareB.mTexture.Get());
        mCacheArt[3] = LookOf(DrawnDigitsTexture());
    }
    const int band = std::max(kCellsPerFrame / columns, 1);
    const int from = std::max(mBuildRow, firstRow), to = std::min(from + band, lastRow);
    if (from < to) {
        // Every cell lies inside its rows' pixels (CanCache), so the band cuts no cell of its own
        // and the cells beside it draw nothing in it.
        SDL_Rect rows{0, mEdgesY[from], frame.outputWidth, mEdgesY[to] - mEdgesY[from]};
        if (frame.clipped) SDL_IntersectRect(&rows, &frame.clip, &rows);
        TLayerDraws::SetClip(renderer, &rows);
        DrawCells(frame.offsetX, frame.offsetY, frame.unitX, frame.unitY, &rows, frame.t, false);
        TLayerDraws::SetClip(renderer, nullptr);
    }
    mBuildRow = to;
    mCacheLook = TLayerDraws::NewLookId();
    if (to < lastRow) return;
    mBuilding = false;
    mCacheValid = true;
}

bool TPaintByNumber::FindChangedCells(std::vector<size_t>* changed) const
{
    bool any = false;
    auto look = [&](size_t i) {
        if (CellLook(mCellStore[i]) == mCacheLooks[i]) return false;
        any = true;
        if (changed) changed->push_back(i);
        return !changed;  // the first answers whether any did
    };
    if (mCellsChanged) {
        for (size_t i = 0; i < mCellStore.size(); ++i)
            if (look(i)) break;
    } else {
        // Nothing but what GetCell handed out and the strokes painted can have changed since every
        // cell was looked at.
        for (size_t i : mHandedOutCells)
            if (look(i)) break;
        for (size_t i : mPaintedCells)
            if ((any && !changed) || look(i)) break;
    }
    return any;
}

void TPaintByNumber::RecordLook(const PaintFrame_t& frame) const
{
    // While moving, the view is drawn again at every frame over the layer kept around it.
    SDL_Rect live{0, 0, 0, 0};
    if (gRenderer && FindLiveArea(frame, live)) {
        TLayerDraws::MarkLive(mLayerId, live);
        return;
    }
    // A stroke's cells went into the kept picture as the frame was prepared; a cell changed since
    // is not in it.
    if (!gRenderer || mShown != Shown_t::Kept || !mCache || mCache->GetWidth() != frame.outputWidth ||
        mCache->GetHeight() != frame.outputHeight || mCacheTargetsLost != gRenderer->GetTargetsLost() ||
        mCacheFormat != CacheFormat(frame) || !IsCacheCurrent(frame) || FindChangedCells(nullptr)) {
        TLayerDraws::RecordUnkeepable();
        return;
    }
    // The layer is told where the cells drawn into it lie, so that it is patched there alone.
    const uint64_t lookBefore = mCacheLookBefore;
    SDL_Rect area{0, 0, 0, 0};
    if (!FindCopiedArea(frame, area)) return;
    const SDL_Rect viewport = TLayerDraws::GetOutputViewport(CurrentRenderer());
    LayerArea_t picture;
    picture.bounds = {area.x + viewport.x, area.y + viewport.y, area.w, area.h};
    picture.exactWhenCut = true;  // copied pixel for pixel
    if (!(mHasBackground && !frame.grounded)) picture.covers = picture.bounds;
    TLayerDraws::RecordValues(mLayerId,
                             {frame.offsetX, frame.offsetY, frame.unitX, frame.unitY, frame.t,
                              static_cast<double>(GetColumns()), static_cast<double>(GetRows()),
                              static_cast<double>(mCellSize), mHasBackground ? 1.0 : 0.0},
                             picture);
    if (mCacheLook == lookBefore) return;
    // The whole picture drawn anew, or the cells drawn into it, each told by the draw that drew it.
    LayerArea_t changed = picture;
    changed.covers = {0, 0, 0, 0};
    const double look = static_cast<double>(mCacheLook);
    if (RendersWhole(mChangedCells.size())) {
        TLayerDraws::RecordValues(mLayerId, {look, 0.0}, changed);
        return;
    }
    const int columns = GetColumns();
    for (size_t n = 0; n < mChangedCells.size(); ++n) {
        const size_t i = mChangedCells[n];
        const CellRect_t rect = CellRectAt(static_cast<int>(i % columns), static_cast<int>(i / columns), frame.offsetX,
                                           frame.offsetY, frame.unitX, frame.unitY);
        const SDL_Rect cell{rect.x + viewport.x, rect.y + viewport.y, rect.w, rect.h};
        if (SDL_IntersectRect(&cell, &picture.bounds, &changed.bounds))
            TLayerDraws::RecordValues(mLayerId, {look, static_cast<double>(n)}, changed);
    }
}

bool TPaintByNumber::RendersWhole(size_t changedCells) const
{
    // Past a quarter of the picture one pass over the whole costs no more.
    return changedCells * 4 > mCellStore.size();
}

void TPaintByNumber::RenderChangedCells(const PaintFrame_t& frame)
{
    mChangedCells.clear();
    FindChangedCells(&mChangedCells);
    mCellsChanged = false;
    mPaintedCells.clear();
    if (mChangedCells.empty()) return;
    mCacheLook = TLayerDraws::NewLookId();
    if (RendersWhole(mChangedCells.size())) {
        RenderWholeCache(frame);
        return;
    }
    SDL_Renderer* renderer = CurrentRenderer();
    ComputeEdges(frame.offsetX, frame.offsetY, frame.unitX, frame.unitY);
    if (frame.clipped) SDL_RenderSetClipRect(renderer, &frame.clip);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SetCacheClearColor(frame);
    // A cell covers its own pixels and nothing of its neighbours' (CanCache), so clearing it and
    // drawing it alone gives what a draw of the whole would.
    const int columns = GetColumns();
    for (size_t i : mChangedCells) {
        TPaintByNumberItem& cell = mCellStore[i];
        mCacheLooks[i] = CellLook(cell);
        const CellRect_t rect = CellRectAt(static_cast<int>(i % columns), static_cast<int>(i / columns), frame.offsetX,
                                           frame.offsetY, frame.unitX, frame.unitY);
        const SDL_Rect area{rect.x, rect.y, rect.w, rect.h};
        SDL_RenderFillRect(renderer, &area);
        if (cell.mVisible) cell.DrawCell(frame.t, rect);
    }
    if (frame.clipped) SDL_RenderSetClipRect(renderer, nullptr);
}

bool TPaintByNumber::DrawPrepared(const PaintFrame_t& frame) const
{
    if (mShown == Shown_t::Likeness) return DrawSketch(frame);
    if (mShown != Shown_t::Kept || !mCache || !IsCacheCurrent(frame)) return false;
    SDL_Rect area{0, 0, 0, 0};
    if (!FindCopiedArea(frame, area)) return true;
    const bool seeThrough = mHasBackground && !frame.grounded;
    SDL_Texture* cache = mCache->GetSdlTexture();
    SDL_SetTextureBlendMode(cache, seeThrough ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_Renderer* renderer = CurrentRenderer();
    TLayerDraws::CopyInPlace(renderer, cache, area);
    return true;
}

void TPaintByNumber::NoteFrame(const PaintFrame_t& frame)
{
    if (mNoted && !frame.SameAs(mNotedFrame)) {
        mMoved = true;
        mMovedAt = TClock::GetTicks();
    }
    mNotedFrame = frame;
    mNoted = true;
}

bool TPaintByNumber::IsMoving() const
{
    return sSketches && mMoved && TClock::GetTicks() - mMovedAt < kRestMilliseconds;
}

bool TPaintByNumber::IsSketching() const
{
    return IsMoving();
}

namespace {
uint32_t ToArgb(const SDL_Color& c)
{
    return static_cast<uint32_t>(c.a) << 24 | static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
}
}  // namespace

bool TPaintByNumber::FindSketchKind(size_t i, int& kind) const
{
    const TPaintByNumberItem& cell = mCellStore[i];
    kind = -1;
    if (!cell.mVisible) return true;
    // Every kind of cell gets a look, told by its number, its paint and whether it is picked out.
    const int colours = mColorCount;
    const int painted = cell.mPaintedColor == TPaintByNumberItem::kUnpainted ? colours : cell.mPaintedColor;
    if (!IsValidColor(cell.mCorrectColor) || painted < 0 || painted > colours) return false;
    kind = ((cell.mHighlighted ? colours : 0) + cell.mCorrectColor) * (colours + 1) + painted;
    return true;
}

void TPaintByNumber::SetSketchLook(size_t i, int kind)
{
    if (kind < 0) {
        mSketchCellLooks[i] = TPaintByNumberSketch::kNoLook;
        return;
    }
    if (mSketchLookOfKind[kind] < 0) {
        mSketchLookOfKind[kind] = static_cast<int32_t>(mSketchSampleCells.size());
        mSketchSampleCells.push_back(i);
        mSketchKinds.push_back(kind);
    }
    mSketchCellLooks[i] = static_cast<uint16_t>(mSketchLookOfKind[kind]);
}

bool TPaintByNumber::FindSketchLooks()
{
    // Nothing but what GetCell handed out and the strokes painted can have changed since every cell
    // was looked at; a cell that a look is sampled from and is now of another kind makes every cell
    // be looked at again.
    if (!mSketchCellsChanged && mSketchCellLooks.size() == mCellStore.size()) {
        bool whole = false;
        for (const std::vector<size_t>* cells : {&mHandedOutCells, &mSketchPaintedCells})
            for (size_t i : *cells) {
                int kind = -1;
                if (!FindSketchKind(i, kind)) return false;
                const auto sample = std::find(mSketchSampleCells.begin(), mSketchSampleCells.end(), i);
                if (sample != mSketchSampleCells.end() && mSketchKinds[sample - mSketchSampleCells.begin()] != kind)
                    whole = true;
                else if (!whole)
                    SetSketchLook(i, kind);
            }
        mSketchPaintedCells.clear();
        if (!whole) return true;
    }
    const int colours = mColorCount;
    mSketchLookOfKind.assign(2 * colours * (colours + 1), -1);
    mSketchSampleCells.clear();
    mSketchKinds.clear();
    mSketchCellLooks.resize(mCellStore.size());
    mSketchCellsChanged = true;
    for (size_t i = 0; i < mCellStore.size(); ++i) {
        int kind = -1;
        if (!FindSketchKind(i, kind)) return false;
        SetSketchLook(i, kind);
    }
    mSketchCellsChanged = false;
    mSketchPaintedCells.clear();
    return true;
}

bool TPaintByNumber::PrepareLikeness(const PaintFrame_t& frame)
{
    SDL_Rect area{0, 0, 0, 0};
    if (!FindCopiedArea(frame, area)) return true;
    if (!FindSketchLooks()) return false;
    if (mSketchKinds != mSampledKinds) {
        mSampledKinds = mSketchKinds;
        mSampledT = -1.0f;
    }
    if (!SampleLooks(frame)) return false;
    const TTexture* digits = DrawnDigitsTexture();
    if (digits) ReadStripTexels(digits);
    ComputeEdges(frame.offsetX, frame.offsetY, frame.unitX, frame.unitY);
    return true;
}

bool TPaintByNumber::DrawSketch(const PaintFrame_t& frame) const
{
    SDL_Rect area{0, 0, 0, 0};
    if (!FindCopiedArea(frame, area)) return true;
    ComputeEdges(frame.offsetX, frame.offsetY, frame.unitX, frame.unitY);
    TPaintByNumberSketch::Grid_t grid;
    grid.edgesX = &mEdgesX;
    grid.edgesY = &mEdgesY;
    grid.looks = &mSketchCellLooks;
    grid.cellSize = mCellSize;
    grid.offsetX = frame.offsetX;
    grid.offsetY = frame.offsetY;
    grid.unitX = frame.unitX;
    grid.unitY = frame.unitY;
    TPaintByNumberSketch::Numbers_t numbers;
    if (const TTexture* digits = DrawnDigitsTexture()) {
        const float bake = mArt.mDrawnDigits ? mArt.mDrawnDigitsBake : TPaintByNumberItem::DigitBakeScale(digits);
        numbers.strip = digits->GetLook();
        // Read back as the frame was prepared.
        numbers.texels = digits->GetLook() == mStripTexelsOf && !mStripTexels.empty() ? &mStripTexels : nullptr;
        numbers.stripWidth = digits->GetWidth();
        numbers.labelWidth = static_cast<int>(std::lround(40.0f * bake));
        numbers.labelHeight = static_cast<int>(std::lround(20.0f * bake));
        numbers.exact = mArt.mDrawnDigits && mArt.mDrawnDigitsExact;
        numbers.pixelsX = 40.0f * frame.unitX;
        numbers.pixelsY = 20.0f * frame.unitY;
    }
    const uint32_t ground = frame.grounded ? ToArgb(frame.ground) | 0xFF000000u : 0u;
    return mSketch.Draw(area, grid, mSketchLooks, numbers, ground, frame.outputWidth, frame.outputHeight,
                        CacheFormat(frame));
}

const std::vector<uint32_t>* TPaintByNumber::ReadStripTexels(const TTexture* strip)
{
    if (strip->GetLook() == mStripTexelsOf) return mStripTexels.empty() ? nullptr : &mStripTexels;
    mStripTexelsOf = strip->GetLook();
    mStripTexels.clear();
    SDL_Texture* texture = strip->GetSdlTexture();
    const int width = strip->GetWidth(), height = strip->GetHeight();
    TexturePtr target = CreateTexture(width, height, 2);
    if (!texture || !target) return nullptr;
    SDL_Renderer* renderer = CurrentRenderer();
    const TRenderScaleScope pixels(renderer, 1.0f, 1.0f);
    const TRenderTargetScope onTarget(renderer, target->GetSdlTexture());
    if (!onTarget.IsSet()) return nullptr;
    {
        const TBareTexelsScope bare(texture);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    }
    mStripTexels.resize(static_cast<size_t>(width) * height);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, mStripTexels.data(), width * 4) != 0)
        mStripTexels.clear();
    return mStripTexels.empty() ? nullptr : &mStripTexels;
}

bool TPaintByNumber::SampleLooks(const PaintFrame_t& frame)
{
    const uint64_t art[3] = {LookOf(mSquare.mTexture.Get()), LookOf(mColorSquareA.mTexture.Get()),
                             LookOf(mColorSquareB.mTexture.Get())};
    if (frame.t == mSampledT && std::equal(art, art + 3, mSampledArt) && SameColors(mPalette, mSampledPalette) &&
        SameColors(mGreyPalette, mSampledGreyPalette) && frame.grounded == mSampledFrame.grounded &&
        ToArgb(frame.ground) == ToArgb(mSampledFrame.ground) && CacheFormat(frame) == CacheFormat(mSampledFrame))
        return true;
    // Each look is drawn as the cells are, at the art's own size and without its number, over what the
    // kept picture would hold under it; its middle, edges and corners are read back.
    const int size = std::max(mCellSize, 1);
    const int count = static_cast<int>(mSketchSampleCells.size());
    if (count == 0) return true;
    const uint32_t format = CacheFormat(frame);
    const uint32_t lost = gRenderer->GetTargetsLost();
    if (!mSampleTarget || mSampleTarget->GetWidth() < size * count || mSampleTarget->GetHeight() != size ||
        format != mSampleFormat || lost != mSampleTargetsLost) {
        mSampleTarget.Reset();
        mSampleFormat = format;
        mSampleTargetsLost = lost;
        mSampleTarget = CreateTexture(size * std::max(count, 64), size, 2, format);
        if (!mSampleTarget) return false;
    }
    SDL_Renderer* renderer = CurrentRenderer();
    bool readBack = false;
    {
        const TRenderScaleScope pixels(renderer, 1.0f, 1.0f);
        const TRenderTargetScope onSamples(renderer, mSampleTarget->GetSdlTexture());
        if (!onSamples.IsSet()) return false;
        const TDrawColorScope colour(renderer, 0, 0, 0, 0);
        const TDrawBlendScope blend(renderer, SDL_BLENDMODE_NONE);
        SetCacheClearColor(frame);
        SDL_RenderClear(renderer);
        StaticImage* digits = mArt.mDigits;
        mArt.mDigits = nullptr;
        for (int i = 0; i < count; ++i) {
            CellRect_t rect;
            rect.x = i * size;
            rect.w = rect.h = size;
            mCellStore[mSketchSampleCells[i]].DrawCell(frame.t, rect);
        }
        mArt.mDigits = digits;
        mSamplePixels.resize(static_cast<size_t>(size) * size * count);
        const SDL_Rect read{0, 0, size * count, size};
        readBack = SDL_RenderReadPixels(renderer, &read, SDL_PIXELFORMAT_ARGB8888, mSamplePixels.data(),
                                        size * count * 4) == 0;
    }
    if (!readBack) return false;

    const int width = size * count;
    auto at = [&](int look, int x, int y) { return mSamplePixels[static_cast<size_t>(y) * width + look * size + x]; };
    const Uint8 numberAlpha = ColorByte(std::clamp(frame.t, 0.0f, 1.0f));
    mSketchLooks.resize(count);
    for (int i = 0; i < count; ++i) {
        const TPaintByNumberItem& cell = mCellStore[mSketchSampleCells[i]];
        TPaintByNumberSketch::Look_t& look = mSketchLooks[i];
        const int places[3] = {0, size / 2, size - 1};
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) look.edges[y][x] = at(i, places[x], places[y]);
        look.numbered = !cell.IsPaintedRight();
        const bool light = IsValidColor(cell.mCorrectColor) &&
                           static_cast<size_t>(cell.mCorrectColor) < mLightness.size() &&
                           mLightness[cell.mCorrectColor] > 0.5f;
        const Color_t& c = light ? cell.mDarkNumberColor : cell.mLightNumberColor;
        look.numberColour =
            static_cast<uint32_t>(ColorByte(c.r)) << 16 | static_cast<uint32_t>(ColorByte(c.g)) << 8 | ColorByte(c.b);
        // A wrong colour lies over its number at 0.6.
        const bool wrong = cell.mPaintedColor != TPaintByNumberItem::kUnpainted;
        look.numberAlpha = static_cast<uint8_t>(wrong ? numberAlpha * 2 / 5 : numberAlpha);
        look.numberRow = cell.mCorrectColor;
    }
    mSampledT = frame.t;
    std::copy(art, art + 3, mSampledArt);
    mSampledPalette = mPalette;
    mSampledGreyPalette = mGreyPalette;
    mSampledFrame = frame;
    return true;
}

bool TPaintByNumber::RenderIntoCache(const PaintFrame_t& frame)
{
    SDL_Renderer* renderer = CurrentRenderer();
    const TRenderScaleScope pixels(renderer, 1.0f, 1.0f);
    const TRenderTargetScope onCache(renderer, mCache->GetSdlTexture());
    if (!onCache.IsSet()) return false;
    // The cells set the colour and blend of their clears; the draws after them find their own.
    const TDrawColorScope colour(renderer, 0, 0, 0, 0);
    const TDrawBlendScope blend(renderer, SDL_BLENDMODE_NONE);
    if (IsCacheCurrent(frame)) {
        RenderChangedCells(frame);
    } else {
        RenderWholeCache(frame);
        // Cells changed while the picture was drawn over frames.
        if (mCacheValid) RenderChangedCells(frame);
    }
    return true;
}

// Only the picture's own rectangle holds anything; without background cells all of it is opaque
// and is copied without blending.
bool TPaintByNumber::FindCopiedArea(const PaintFrame_t& frame, SDL_Rect& area) const
{
    const float size = static_cast<float>(mCellSize);
    const int left = static_cast<int>(std::lround(frame.offsetX * frame.unitX));
    const int top = static_cast<int>(std::lround(frame.offsetY * frame.unitY));
    const int right = static_cast<int>(std::lround((GetColumns() * size + frame.offsetX) * frame.unitX));
    const int bottom = static_cast<int>(std::lround((GetRows() * size + frame.offsetY) * frame.unitY));
    const SDL_Rect picture{left, top, right - left, bottom - top};
    area = {0, 0, frame.outputWidth, frame.outputHeight};
    if (frame.clipped && !SDL_IntersectRect(&frame.clip, &area, &area)) return false;
    return SDL_IntersectRect(&picture, &area, &area);
}

void TPaintByNumber::CreateScreenShoot(StaticImage* target, int width, int height)
{
    SDL_Renderer* renderer = CurrentRenderer();
    if (!target || !renderer || width <= 0 || height <= 0) return;
    TexturePtr texture = CreateTexture(width, height, 2);
    if (!texture) {
        TLog::Instance()->Write("cannot create a %d x %d preview of %s: %s", width, height, mProgressFile.c_str(),
                                SDL_GetError());
        return;
    }
    target->FreeTexture();
    target->mTexture = texture;
    SDL_SetTextureBlendMode(texture->GetSdlTexture(), SDL_BLENDMODE_BLEND);

    const TRenderScaleScope pixels(renderer, 1.0f, 1.0f);
    const TRenderTargetScope onPreview(renderer, texture->GetSdlTexture());
    if (!onPreview.IsSet()) return;
    {
        const TDrawColorScope clear(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
    }

    const int pictureWidth = GetPictureWidth();
    const int pictureHeight = GetPictureHeight();
    if (pictureWidth > 0 && pictureHeight > 0) {
        const float scale =
            std::min(static_cast<float>(width) / pictureWidth, static_cast<float>(height) / pictureHeight);
        const int offsetX = static_cast<int>((width / 2 - static_cast<int>(pictureWidth * scale * 0.5f)) / scale);
        const int offsetY = static_cast<int>((height / 2 - static_cast<int>(pictureHeight * scale * 0.5f)) / scale);
        TLog::Instance()->Write("RENDERER SCALE  3 %f", scale);
        // The target is drawn at its own scale of 1, with shared cell edges as on the board.
        const float screenScaleX = gScaleX;
        const float screenScaleY = gScaleY;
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
