// A maze of rows x columns cells laid over the object's picture. A click on a cell in a straight,
// free line from the ball's cell rolls the ball child there; reaching the exit cell runs event row 0.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/DrawState.h"
#include "gfx/LineMover.h"
#include "scene/TObject.h"

class TLabyrinthObject : public TObject {
public:
    static constexpr int32_t kTypeId = 26;
    // Larger mazes are refused before anything is allocated.
    static constexpr int32_t kMaxSide = 256;
    static constexpr float kSecondsPerCell = 0.1f;

    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    void LoadResources() override;
    void FreeResources() override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void OnSceneShow() override;

    // Whether the ball can roll from its cell to (row, column) with every cell on the way free.
    bool IsPathClear(int32_t row, int32_t column) const;
    void MoveBall(int32_t row, int32_t column);

    int32_t GetRows() const { return mRows; }
    int32_t GetColumns() const { return mColumns; }
    int32_t GetCurrentRow() const { return mCurrentRow; }
    int32_t GetCurrentColumn() const { return mCurrentColumn; }
    bool IsWall(int32_t row, int32_t column) const;
    TObject* GetBall() const { return mBall; }
    bool IsBallMoving() const { return mBallMover.mActive; }

private:
    bool IsCell(int32_t row, int32_t column) const;
    Point_t CellCentre(int32_t row, int32_t column) const;
    void PlayMoveSound();

    std::vector<Rect_t> mCells;   // row-major
    std::vector<uint8_t> mWalls;  // row-major, 1 = wall
    int32_t mRows = 0;
    int32_t mColumns = 0;
    int32_t mCurrentRow = 0;
    int32_t mCurrentColumn = 0;
    int32_t mExitRow = 0;
    int32_t mExitColumn = 0;
    std::string mBallId;
    TObject* mBall = nullptr;  // a child, borrowed
    bool mBallLookedUp = false;
    LineMover_t mBallMover;
};
