// A ball that flies out along a line when activated and comes back: it bounces back off the
// underside of the barrier object, can land on top of the barrier on its way back and ride it, and
// is delivered once the barrier has carried it to "offBoardX".
#pragma once
#include <cstdint>
#include <string>

#include "app/TTimer.h"
#include "gfx/LineMover.h"
#include "scene/TObject.h"

class TGunBallObject : public TObject {
public:
    static constexpr int32_t kTypeId = 0;
    enum State_t : int32_t {
        kIdle = 0,
        kFlyingOut = 1,
        kPausing = 2,
        kFlyingBack = 3,
        kRiding = 4,
        kDelivering = 5,
        kDone = 6
    };
    static constexpr float kFlightSeconds = 1.2f;
    static constexpr float kPauseSeconds = 0.07f;
    static constexpr float kDeliverySeconds = 0.5f;
    static constexpr int32_t kEdgeTolerance = 7;

    bool Update(float dt) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void Activate(int32_t n, int32_t x, int32_t y) override;

    void Fire();

    int32_t GetState() const { return mState; }
    TObject* GetBarrier() const { return mBarrier; }

private:
    TObject* LookUpBarrier();
    void MoveTo(float x, float y);
    bool OverlapsBarrier(int64_t x, int64_t y, int64_t w, int64_t h) const;

    int32_t mStartX = 0;
    int32_t mStartY = 0;
    int32_t mEndX = 0;
    int32_t mEndY = 0;
    std::string mBarrierName;
    TObject* mBarrier = nullptr;  // an object of the scene, borrowed
    int32_t mOffBoardX = 0;
    int32_t mDeliveredX = 0;
    int32_t mDeliveredY = 0;
    LineMover_t mFlight;
    TTimer mPause;
    int32_t mRideX = 0;
    int32_t mRideY = 0;
    int32_t mState = kIdle;
    int32_t mRideStartBarrierX = 0;  // which side of "offBoardX" the ride began on
    bool mBarrierMissingTold = false;
};
