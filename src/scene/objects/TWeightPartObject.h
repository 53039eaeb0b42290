// One pan of the weighing scale. The weights it holds are its children, standing side by side on
// its plate, centred, bottoms on the plate line; their total "tag" is the pan's weight.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/DrawState.h"
#include "scene/TObject.h"

class TWeightPartObject : public TObject {
public:
    static constexpr int32_t kTypeId = 82;

    void SetPosition(float x, float y, bool moveChildren = false) override;
    int32_t GetType() const override { return kTypeId; }
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void OnSceneShow() override;
    bool HitTest(int32_t x, int32_t y) override;
    bool HitTestTree(int32_t x, int32_t y, bool respectLock) override;
    bool CanAcceptTool(TTool* tool) override;
    void AddChild(TObject* child) override;
    bool RemoveChild(TObject* child) override;

    float RecomputeWeight();  // the visible weights only
    void LayoutPlate();
    void PlaceWeights();

    int32_t GetMaxObjects() const { return mMaxObjects; }
    void SetCover(TObject* cover) { mCover = cover; }

private:
    int32_t mPlateX = 0;
    int32_t mPlateY = 0;
    int32_t mPlateW = 0;
    int32_t mMaxObjects = 2;  // 0 = no limit
    float mTotalWeight = 0.0f;
    TObject* mCover = nullptr;      // the scale's child, borrowed
    std::vector<Point_t> mOffsets;  // one per child, in order
};
