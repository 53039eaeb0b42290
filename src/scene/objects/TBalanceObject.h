// A balance: three magnet sliders and a turning pointer set its load, its two pans (vertical sliders)
// show the weighted sum, and it runs event row 0 once the sum is exactly half the total. Once armed,
// bringing the pointer near its right angle runs row 2. A balance missing a part, with fewer than
// five "values", a total of 0 or a pointer whose bounds are equal stays inert.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/IncValue.h"
#include "gfx/LineMover.h"
#include "scene/objects/TTransparentObject.h"

class TLimitedArrowObject;
class TSliderObject;

class TBalanceObject : public TTransparentObject {
public:
    static constexpr int32_t kTypeId = 15;
    static constexpr float kPanSeconds = 0.5f;
    static constexpr float kPointerSnapDegrees = 15.0f;

    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    bool OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken) override;
    bool OnMouseUp(const SceneMouseEvent_t& event) override;
    // False, with the balance as it was, for a record cut short.
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    void OnSceneShow() override;
    void Activate(int32_t n, int32_t x, int32_t y) override;
    void OnEffectorSignal(int code) override;

    // Weighs the magnets and the pointer and shows the sum; nothing while inert.
    void Recompute(bool animate);
    void ShowBalance(int32_t sum, bool animate);

    bool IsReady() const { return mReady; }
    bool IsArmed() const { return mArmed; }
    bool IsSolved() const { return mSolved; }

private:
    void FindParts();
    bool PartsAreSound();

    TSliderObject* mMagnets[3] = {nullptr, nullptr, nullptr};
    TLimitedArrowObject* mPointer = nullptr;
    TSliderObject* mLeftPan = nullptr;
    TSliderObject* mRightPan = nullptr;
    TObject* mBall = nullptr;
    std::vector<int32_t> mValues;  // magnet weights 1-3, pointer weight, total
    IncValue_t mPanTween;
    LineMover_t mBallMover;  // kept in the saved record; the ball never flies
    bool mArmed = false;
    bool mSolved = false;
    bool mReady = false;     // every part found and the numbers usable
    bool mReported = false;  // an unusable balance is logged once
};
