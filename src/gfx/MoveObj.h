// A DrawObject that travels along one trajectory at a given speed, optionally turning with the path,
// and takes the scale and extra angle interpolated from the points. It draws nothing: its owner reads
// its position, angle and scale. It does not own the trajectory.
#pragma once
#include <cstdint>
#include <vector>

#include "gfx/DrawObject.h"
#include "gfx/DrawState.h"
#include "gfx/Trajectory.h"

struct MoveObj_t;

class TMoveObjListener {
public:
    virtual ~TMoveObjListener() = default;
    // Told at every move once the end is passed, not only the first time.
    virtual void OnMoveObjFinished(MoveObj_t* mover) {}
};

struct MoveObj_t : public DrawObject {
    MoveObj_t() = default;  // speed 1 and no trajectory: SetTrajectory comes before it moves
    // The offset is kept for the owner; the mover does not use it.
    MoveObj_t(float speed, Trajectory_t* trajectory, Point_t offset = Point_t());
    ~MoveObj_t() override = default;

    void Draw(float parentAlpha) override {}
    bool Update(float dt) override;  // Move, then whether the end is reached
    void Restart() override;         // back on the first point
    float GetAngle() override { return mAngle; }
    virtual bool IsMoveFinished() { return mFinished; }
    virtual bool IsMoving() { return !mFinished; }
    virtual void Move(float dt);

    void SetTrajectory(Trajectory_t* trajectory);  // builds the cubics and places the object on the first point

    Trajectory_t* mTrajectory = nullptr;
    bool mFixedAngle = true;      // clear: the object turns along the path
    bool mConstantSpeed = false;  // set: the place on a segment is found by arc length
    TMoveObjListener* mListener = nullptr;
    float mElapsed = 0.0f;
    int32_t mPointCount = 0;
    float mSpeed = 1.0f;  // screen units per second along the path
    std::vector<SplineCubic_t> mCubicsX;
    std::vector<SplineCubic_t> mCubicsY;
    Point_t mOwnerOffset;

private:
    void PlaceOnFirstPoint();
    void Place(size_t segment, float t);
    bool PlaceByArcLength(size_t segment, float remaining);  // false when the segment's steps run out
};
