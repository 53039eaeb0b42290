/*
 * Lets the player roll a ball through a grid of cells by clicking. Load builds two flat tables,
 * rectangles and walls, indexed by row * mColumns + column. A press finds the cell under the
 * pointer, IsPathClear checks the straight line to it, and MoveBall starts the mover and makes
 * that cell the current one at once. Update carries the ball along and fires the event reactions
 * if the cell reached is the exit. The ball is a child object looked up in LoadResources; without
 * it presses move nothing.
 */
#include "scene/objects/TLabyrinthObject.h"

#include <tinyxml.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "common/Saturate.h"
#include "media/TSoundManager.h"
#include "scene/TGameSpace.h"

namespace {
// The integers of a "row" text in order; a token that is no number counts as free.
std::vector<int64_t> ReadRow(const std::string& text)
{
    std::vector<int64_t> values;
    const char* p = text.c_str();
    while (*p) {
        while (*p == ' ') ++p;
        if (!*p) break;
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it, so a stale ERANGE would turn a
        // good value into 0.
        errno = 0;
        // A token that begins with digits counts by them, the rest being skipped up to the next
        // space: "1 0 x 1y" gives 1, 0, 0, 1.
        const long long value = std::strtoll(p, &end, 10);
        if (end == p) {
            values.push_back(0);
            while (*p && *p != ' ') ++p;
            continue;
        }
        values.push_back(errno == ERANGE ? 0 : value);
        p = end;
        while (*p && *p != ' ') ++p;
    }
    return values;
}
}  // namespace

bool TLabyrinthObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    int32_t rows = GetXmlInt(element, "rows", 0);
    int32_t columns = GetXmlInt(element, "cols", 0);
    GetXmlString(mBallId, element, "ballobj");
    if (rows < 0 || columns < 0 || rows > kMaxSide || columns > kMaxSide) {
        // A size read from the file decides the tables' size: one out of range leaves no maze at all.
        TLog::Instance()->Write("labyrinth %s: a maze of %d x %d cells is refused (at most %d x %d)", mName.c_str(),
                                rows, columns, kMaxSide, kMaxSide);
        rows = columns = 0;
    }
    mRows = rows;
    mColumns = columns;
    const size_t count = static_cast<size_t>(mRows) * static_cast<size_t>(mColumns);
    mCells.assign(count, Rect_t{});
    mWalls.assign(count, 0);

    const int64_t x0 = SaturateToInt32(GetX());
    const int64_t y0 = SaturateToInt32(GetY());
    const TiXmlElement* rect = element->FirstChildElement("rect");
    const int32_t w = rect ? GetXmlInt(rect, "width", 0) : 0;
    const int32_t h = rect ? GetXmlInt(rect, "height", 0) : 0;
    // With x 100 and a width of 40, column 3 starts at 220. Without a "rect" the cells have no
    // size, so no press can hit one.
    for (int32_t i = 0; i < mRows; ++i)
        for (int32_t j = 0; j < mColumns; ++j)
            mCells[static_cast<size_t>(i) * mColumns + j] = {ClampToInt32(x0 + int64_t(j) * w),
                                                             ClampToInt32(y0 + int64_t(i) * h), w, h};

    const TiXmlElement* desc = rect ? rect->NextSiblingElement("map_desc") : nullptr;
    mCurrentRow = desc ? GetXmlInt(desc, "start_i", 0) : 0;
    mCurrentColumn = desc ? GetXmlInt(desc, "start_j", 0) : 0;
    mExitRow = desc ? GetXmlInt(desc, "end_i", 0) : 0;
    mExitColumn = desc ? GetXmlInt(desc, "end_j", 0) : 0;
    if (mRows > 0 && !IsCell(mCurrentRow, mCurrentColumn))
        TLog::Instance()->Write("labyrinth %s: the start cell %d,%d lies outside the maze", mName.c_str(), mCurrentRow,
                                mCurrentColumn);
    if (!desc) return true;
    // Rows or values the file leaves out stay free, those beyond the grid are ignored, and of the
    // numbers just 1 makes a wall.
    int32_t row = 0;
    for (const TiXmlElement* map = desc->FirstChildElement("map"); map && row < mRows;
         map = map->NextSiblingElement("map"), ++row) {
        const std::vector<int64_t> values = ReadRow(GetXmlString(map, "row"));
        for (size_t j = 0; j < values.size() && j < static_cast<size_t>(mColumns); ++j)
            mWalls[static_cast<size_t>(row) * mColumns + j] = values[j] == 1 ? 1 : 0;
    }
    return true;
}

void TLabyrinthObject::LoadResources()
{
    TObject::LoadResources();
    // Looked up once, so a missing ball is logged once and not on every load.
    if (!mBallLookedUp) {
        mBallLookedUp = true;
        mBall = FindChild(mBallId);
        if (!mBall)
            TLog::Instance()->Write("labyrinth %s has no ball child \"%s\": it stays still", mName.c_str(),
                                    mBallId.c_str());
    }
    if (mBall) mBall->LoadResources();
}

void TLabyrinthObject::FreeResources()
{
    TObject::FreeResources();
    if (mBall) mBall->FreeResources();
}

void TLabyrinthObject::OnSceneShow()
{
    TObject::OnSceneShow();
    if (!mBall) return;
    const Point_t centre = CellCentre(mCurrentRow, mCurrentColumn);
    mBall->SetPosition(static_cast<float>(centre.x), static_cast<float>(centre.y), true);
}

bool TLabyrinthObject::IsCell(int32_t row, int32_t column) const
{
    return row >= 0 && row < mRows && column >= 0 && column < mColumns;
}

bool TLabyrinthObject::IsWall(int32_t row, int32_t column) const
{
    // The cell test comes first and guards the index into mWalls.
    return !IsCell(row, column) || mWalls[static_cast<size_t>(row) * mColumns + column] != 0;
}

// Counted from the cell formula, so a ball standing outside the maze still has a place.
Point_t TLabyrinthObject::CellCentre(int32_t row, int32_t column) const
{
    int64_t x = 0;
    int64_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    if (!mCells.empty()) {
        w = mCells[0].w;
        h = mCells[0].h;
        // For an x of 100, a width of 40 and column 3 this is 220, and half a cell more gives the
        // centre, 240.
        x = int64_t(mCells[0].x) + int64_t(column) * w;
        y = int64_t(mCells[0].y) + int64_t(row) * h;
    }
    return {ClampToInt32(x + w / 2), ClampToInt32(y + h / 2)};
}

bool TLabyrinthObject::IsPathClear(int32_t row, int32_t column) const
{
    // Cells outside the maze count as walls, whatever the file said of the start.
    if (row == mCurrentRow && column != mCurrentColumn) {
        // Walks from the clicked cell toward the ball: with the ball in column 5 and a click in
        // column 2 it tests 2, 3 and 4. The ball's own cell is not tested.
        const int32_t step = column < mCurrentColumn ? 1 : -1;
        for (int32_t j = column; j != mCurrentColumn; j += step)
            if (IsWall(row, j)) return false;
        return true;
    }
    if (column == mCurrentColumn && row != mCurrentRow) {
        const int32_t step = row < mCurrentRow ? 1 : -1;
        for (int32_t i = row; i != mCurrentRow; i += step)
            if (IsWall(i, column)) return false;
        return true;
    }
    // The ball's own cell and cells off both its row and its column are refused.
    return false;
}

void TLabyrinthObject::MoveBall(int32_t row, int32_t column)
{
    // Must be taken before mCurrentRow and mCurrentColumn change below, or the roll would start at
    // its own end.
    const Point_t from = CellCentre(mCurrentRow, mCurrentColumn);
    const Point_t to = CellCentre(row, column);
    // One of the differences is 0 on a straight path, so the larger is the number of cells, and a
    // roll of three cells takes three times kSecondsPerCell.
    const int64_t cells =
        std::max(std::llabs(int64_t(row) - mCurrentRow), std::llabs(int64_t(column) - mCurrentColumn));
    mBallMover.MoveTo(static_cast<float>(from.x), static_cast<float>(from.y), static_cast<float>(to.x),
                      static_cast<float>(to.y), static_cast<float>(cells) * kSecondsPerCell, 0.0f, 0, false);
    mCurrentRow = row;
    mCurrentColumn = column;
    if (mBall) mBall->ActivateNow();
}

void TLabyrinthObject::PlayMoveSound()
{
    if (TGameSpace* top = GetTopScene()) {
        top->PlaySound("move");
        return;
    }
    if (!mSound.empty()) GetSoundManager()->PlaySound(mSound);
}

bool TLabyrinthObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    if (IsLocked()) return false;
    // Without its ball the maze is only a picture that takes clicks.
    if (event.mButtons == 1 && mBall) {
        for (int32_t i = 0; i < mRows; ++i) {
            for (int32_t j = 0; j < mColumns; ++j) {
                // The right and lower edges are left out: a cell at 100 with a width of 40 takes
                // 100 to 139, so neighbours do not both match.
                const Rect_t& cell = mCells[static_cast<size_t>(i) * mColumns + j];
                if (!(cell.x <= event.mX && int64_t(event.mX) < int64_t(cell.x) + cell.w && cell.y <= event.mY &&
                      int64_t(event.mY) < int64_t(cell.y) + cell.h))
                    continue;
                if (IsPathClear(i, j)) {
                    MoveBall(i, j);
                    PlayMoveSound();
                    return TObject::OnMouseDown(event);
                }
                // Heard also for a press on the ball's own cell, for which IsPathClear is false.
                GetSoundManager()->PlaySound("need_tool");
            }
        }
    }
    return TObject::OnMouseDown(event);
}

bool TLabyrinthObject::Update(float dt)
{
    TObject::Update(dt);
    if (!mBallMover.mActive) return false;
    const bool ended = mBallMover.Update(dt);
    if (mBall) mBall->SetPosition(std::trunc(mBallMover.mCurrentX), std::trunc(mBallMover.mCurrentY), true);
    if (!ended) return false;
    if (mBall) mBall->DeactivateNow();
    // The current cell has been the goal since the press, so this tests the cell where the ball
    // has now arrived.
    if (mCurrentRow == mExitRow && mCurrentColumn == mExitColumn) {
        mMarked = true;
        ApplyEventReactions(0);
    }
    return false;
}
