// A spring launcher: the player pulls the spring handle and lets go, the ball flies up with a speed
// that grows with the pull and falls back under a constant pull per step. It bounces off the
// underside of the moving bar or lands on top of it; a ball that rides the bar past "del_pos" is
// carried to the delivery point, the launcher runs event row 0 and locks itself.
#pragma once
#include <cstdint>
#include <string>

#include "gfx/LineMover.h"
#include "scene/objects/TTransparentObject.h"

class TSpringedObject;
class TUDFlexibleObject;

class TBallShooterObject : public TTransparentObject {
public:
    static constexpr int32_t kTypeId = 16;
    enum State_t : int32_t { kIdle = 0, kReady = 1, kFlying = 2, kRiding = 3, kDelivering = 4 };
    static constexpr float kFullSpeed = 33.0f;  // units per step at a full pull
    static constexpr float kPull = 1.06f;       // taken off the speed every step
    static constexpr float kDeliverySeconds = 0.3f;

    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    bool OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken) override;
    bool OnMouseUp(const SceneMouseEvent_t& event) override;
    bool OnInputOther(const SceneMouseEvent_t& event) override;
    // False, with the launcher as it was, for a record cut short or a state that does not exist.
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    void OnSceneShow() override;
    void OnEffectorSignal(int code) override;

    int32_t GetState() const { return mState; }
    float GetSpeed() const { return mSpeed; }
    // Whether every part is there; a launcher missing one stays still.
    bool HasParts() const { return mBar && mBall && mSpring && mHandle; }
    TObject* GetBall() const { return mBall; }
    TObject* GetBar() const { return mBar; }

    TSpringedObject* GetHandle() const { return mHandle; }

private:
    // How far the handle is pulled, 0 to 1: the spring handle's slider value.
    float HandleValue() const;
    void MoveBall(float x, float y);

    TObject* mBar = nullptr;  // children, borrowed
    TObject* mBall = nullptr;
    TUDFlexibleObject* mSpring = nullptr;
    TSpringedObject* mHandle = nullptr;
    std::string mBarId, mBallId, mHandleId, mSpringId;
    int32_t mState = kIdle;
    LineMover_t mDeliveryMover;
    float mSpeed = 0.0f;
    float mPull = 0.0f;
    int32_t mRideX = 0;
    int32_t mRideY = 0;
    int32_t mDeliveryX = 0;  // "ach_px", "ach_py"
    int32_t mDeliveryY = 0;
    int32_t mDeliveryBarX = 0;  // "del_pos"
    std::string mShotSound, mKickSound;
};
