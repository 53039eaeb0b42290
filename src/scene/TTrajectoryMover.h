// The motion of a trajectory effector: one path out of a trajectory file of its own (or a loop built
// from a rectangle), run in a travel time per path, turning the object along it when asked.
#pragma once
#include <tinyxml.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/MoveObj.h"
#include "gfx/Trajectory.h"

class TTrajectoryMover {
public:
    TTrajectoryMover() = default;
    // The settings and the paths as loaded; the copy is idle.
    TTrajectoryMover(const TTrajectoryMover& other);
    TTrajectoryMover& operator=(const TTrajectoryMover&) = delete;
    virtual ~TTrajectoryMover() = default;

    virtual bool Load(const TiXmlElement* element);
    virtual void Update(float dt);
    // From the path's first point; nothing while moving or when "trajindex" names no path.
    virtual void Start();
    virtual bool IsMoving() const { return mMoving; }
    virtual float GetX() const;
    virtual float GetY() const;
    virtual float GetAngle() const;  // 0 all along without "calc_angle"
    virtual void Stop();
    virtual void Clear();
    virtual void Play() { Start(); }

    const TrajectoryStore_t& GetTrajectories() const { return mTrajectories; }
    int32_t GetIndex() const { return mIndex; }
    const std::string& GetFile() const { return mFile; }
    // False when "trajindex" names no path of the store (said once, at load).
    bool HasPath() const { return mTrajectories.Get(mIndex) != nullptr; }

private:
    bool LoadPaths(const TiXmlElement* element);  // false when the file could not be read (it said why)
    void ReadTimes(const TiXmlElement* element);
    void FinishAtOnce(const Trajectory_t& path);

    TrajectoryStore_t mTrajectories;
    std::unique_ptr<MoveObj_t> mMotion;
    int32_t mIndex = 0;         // "trajindex"
    std::string mFile;          // "trajfile": a resource name, or "ellipse"
    std::vector<float> mTimes;  // seconds per path of the store
    bool mMoving = false;
    bool mCalcAngle = true;
    float mElapsed = 0.0f;  // of the current run, for a path without length
};
