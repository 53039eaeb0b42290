// A scene object that walks a list of points ("poss") one step at a time: each activation or click
// carries it along a straight line to the next point in that step's time ("time"), and the end of
// every step runs its event reactions. Its path and place are part of its saved state.
#pragma once
#include <cstdint>
#include <vector>

#include "gfx/DrawState.h"
#include "gfx/LineMover.h"
#include "scene/TObject.h"

class TMoverObject : public TObject {
public:
    bool Update(float dt) override;
    // False, with the object as it was, for a record cut short or a path whose indices do not fit.
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    void Activate(int32_t n, int32_t x, int32_t y) override;
    void OnClickStep(int32_t n, int32_t x, int32_t y) override;
    void MoveBy(float dx, float dy) override;
    bool SavesPosition() override { return true; }

    const std::vector<Point_t>& GetPoints() const { return mPoints; }
    int32_t GetCurrent() const { return mCurrent; }
    int32_t GetTarget() const { return mTarget; }
    bool IsMoving() const { return mMoving != 0; }

protected:
    void NextMove();
    // Replaces the path; the times list grows to cover every point.
    void SetPath(std::vector<Point_t> points, std::vector<float> times);

    int32_t mLooped = 1;
    std::vector<Point_t> mPoints;
    LineMover_t mLineMover;
    int32_t mMoving = 0;
    int32_t mCurrent = 0;
    int32_t mTarget = 0;
    int32_t mCount = 0;
    bool mStepOnClick = true;
    bool mContinueSteps = false;
    std::vector<float> mTimes;
    bool mPathFromKeys = true;  // false when the class lays out its own points

private:
    void AdvanceTarget();
    void PlaceOn(float x, float y);
    bool ReadPath(TBaseBuffer& in);
};
