// Moves a point in straight lines: one segment, or a list of waypoint segments played in order, each
// optionally followed by a pause, after an optional start delay. The owner reads the current point.
#pragma once
#include <cstdint>
#include <vector>

#include "gfx/IncValue.h"

struct LineMover_t;

class TLineMoverListener {
public:
    virtual ~TLineMoverListener() = default;
    virtual void OnLineMoverFinished(LineMover_t* mover) {}
};

struct LineMoverWaypoint_t {
    float mStartX = 0.0f;
    float mStartY = 0.0f;
    float mEndX = 0.0f;
    float mEndY = 0.0f;
    float mDuration = 0.0f;  // seconds
    float mPause = 0.0f;     // seconds after the segment, 0 for none
};

struct LineMover_t {
    bool mFinished = false;
    float mDuration = 0.0f;
    float mStartX = 0.0f;
    float mStartY = 0.0f;
    float mEndX = 0.0f;
    float mEndY = 0.0f;
    float mCurrentX = 0.0f;
    float mCurrentY = 0.0f;
    bool mActive = false;
    TLineMoverListener* mListener = nullptr;
    IncValue_t mMove;   // progress 0 to 1 of the current segment
    IncValue_t mPause;  // the pause after it
    int32_t mIndex = 0;
    float mStartDelay = 0.0f;
    std::vector<LineMoverWaypoint_t> mWaypoints;

    void SetPosition(int32_t x, int32_t y);
    void MoveTo(float startX, float startY, float endX, float endY, float duration, float pause, int32_t index,
                bool append);
    void StartPath(const std::vector<LineMoverWaypoint_t>& waypoints, float startDelay);
    bool Update(float dt);  // true only in the update in which the last segment ends
    void Restart();

    // The pause, index, start delay, waypoints and listener are not stored: the owner supplies the
    // waypoints again after loading.
    bool Load(TBaseBuffer& in);
    void Save(TBaseBuffer& out) const;
};
