// Trails of coloured lightning sparks that fly along arcs from one point to each of several targets
// in 1.25 s, bending alternately to either side (the board's time bonus flying to the timer).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/DrawObject.h"
#include "gfx/DrawState.h"
#include "gfx/MoveObj.h"
#include "gfx/Particle.h"
#include "gfx/Trajectory.h"
#include "puzzle/EffectRemoverListener.h"

class EffectRemover : public DrawObject {
public:
    // One trail per point, in order; the owner argument is accepted for the callers' sake, not kept.
    EffectRemover(int32_t x, int32_t y, const std::vector<Point_t>& points, EffectRemoverListener* listener,
                  void* owner = nullptr);
    ~EffectRemover() override;

    bool Update(float dt) override;  // true once every trail has arrived and every spark has faded
    void Draw(float parentAlpha) override;

    size_t GetSparkCount() const { return mSparks.size(); }
    size_t GetPathCount() const { return mMovers.size(); }
    const MoveObj_t* GetMover(size_t index) const { return index < mMovers.size() ? mMovers[index].get() : nullptr; }
    const Particle* GetSpark(size_t index) const { return index < mSparks.size() ? mSparks[index].get() : nullptr; }

    int32_t mTag = 0;  // handed back to the listener

private:
    // side is +1 or -1: which way the arc bends; divisor sets how far (the chord's length / divisor).
    void AddPath(int32_t x0, int32_t y0, int32_t x1, int32_t y1, float side, float divisor);
    void SpawnLightning(float x, float y, size_t colorIndex);
    bool HasArrived(size_t index) const;

    EffectRemoverListener* mListener = nullptr;
    bool mAllArrived = false;
    std::vector<Point_t> mPoints;
    std::vector<bool> mArrived;
    std::vector<std::unique_ptr<Trajectory_t>> mTrajectories;  // one per mover, which does not own it
    std::vector<std::unique_ptr<MoveObj_t>> mMovers;
    std::vector<std::unique_ptr<Particle>> mSparks;
};
