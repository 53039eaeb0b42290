// A two-pan beam scale. The player carries a weight as a tool of its name and uses it on a pan:
// the weight moves into the pan, every scale hears "WeightNeedBalance" and tilts its beam towards
// the new balance. When both pans together hold "completevalue", the scale runs its tool reactions.
#pragma once
#include <cstdint>
#include <string>

#include "app/TMyMessageListener.h"
#include "gfx/IncValue.h"
#include "scene/TObject.h"

class TWeightPartObject;

class TWeightSystemObject : public TObject, public TMyMessageListener {
public:
    static constexpr int32_t kTypeId = 83;
    static constexpr const char* kBalanceMessage = "WeightNeedBalance";
    static constexpr float kDegrees = 0.017453292f;
    static constexpr float kOneSideSeconds = 0.3f;
    // Weights are scene numbers with fractions: totals this close count as equal.
    static constexpr float kWeightTolerance = 0.0005f;

    TWeightSystemObject();
    ~TWeightSystemObject() override;

    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    void LoadResources() override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    bool HitTestTree(int32_t x, int32_t y, bool respectLock) override;
    bool NeedsTool() override;
    bool CanAcceptTool(TTool* tool) override;
    bool GetMarkFlag() override { return mMarked; }
    void OnMessage(TMyMessage* message) override;
    std::string GetListenerName() override { return "weight_system"; }

    void Rebalance();
    TWeightPartObject* FindPan(int32_t x, int32_t y);
    float TotalWeight();

    float GetTiltTarget() const { return mTilt.mTo; }
    float GetTiltDuration() const { return mTilt.mDuration; }
    TWeightPartObject* GetLeftPan() const { return mLeft; }
    TWeightPartObject* GetRightPan() const { return mRight; }

private:
    // Moves the named weight into the pan; false when there is nothing to move or nowhere to put it.
    bool MoveWeightInto(TWeightPartObject& pan, const std::string& name);

    IncValue_t mTilt;
    bool mKeepOrder = false;
    bool mCheckCoords = true;
    bool mGroup = false;
    float mMaxAngle = 45.0f * kDegrees;
    float mMaxWeightDif = 45.0f;
    float mArmLength = 45.0f;
    float mCompleteValue = 0.0f;
    bool mHasOwner = false;
    TObject* mArrow = nullptr;  // children, borrowed
    TWeightPartObject* mLeft = nullptr;
    TWeightPartObject* mRight = nullptr;
    TObject* mCover = nullptr;
};
