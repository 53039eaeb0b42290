// A weight that steps to and fro along its positions ("ppos") at each click, taking its coupled
// weights ("objs") a step with it. Its parent solves when all of them stand on one index.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gfx/LineMover.h"
#include "scene/TObject.h"

class TConjunctWeightObject : public TObject {
public:
    static constexpr int32_t kTypeId = 79;

    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    void LoadResources() override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void OnSceneShow() override;                  // finds the coupled weights in the top scene
    bool HitTest(int32_t x, int32_t y) override;  // never while moving

    // Starts the move to the next position; nothing while moving or with fewer than two positions.
    void Step();

    bool IsMoving() const { return mMover.mActive; }
    int32_t GetCurrentPosition() const { return mCurrent; }
    size_t GetCoupledCount() const { return mCoupled.size(); }

private:
    void PlaceAt(int32_t index);

    bool mForward = true;
    float mStepTime = 0.2f;
    LineMover_t mMover;
    std::vector<std::string> mCoupledIds;
    // Objects of the same scene, borrowed: each is stepped only while its watch says it lives.
    std::vector<std::pair<TConjunctWeightObject*, TObjectLifeWatch>> mCoupled;
    std::vector<std::pair<int32_t, int32_t>> mPositions;
    int32_t mCurrent = 0;
};
