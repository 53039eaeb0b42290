// An effector that shakes its object round the place where it stood when the shake began: pass
// after pass through four points 10 to 15 units away and back, until stopped, when it brings the
// object home. The shake works on the object's own position, so every pass ends where it began.
#pragma once
#include "gfx/LineMover.h"
#include "scene/TEffector.h"

class TShakeEffector : public TEffector {
public:
    TShakeEffector() = default;

    void Apply(float dt) override;
    // Takes the object's position as home and shakes round it; nothing more while it shakes. Before
    // the object is bound it waits for the first update with one.
    void Start() override;
    void Stop() override;  // back home in 0.2 seconds, then still
    void ClearTracks() override {}
    TEffector* Clone() const override { return new TShakeEffector(*this); }

    bool IsShaking() const { return mMover.mActive && !mStopping; }
    bool IsReturning() const { return mMover.mActive && mStopping; }
    float GetHomeX() const { return mHomeX; }
    float GetHomeY() const { return mHomeY; }
    const LineMover_t& GetMover() const { return mMover; }

    static constexpr int kPassPoints = 6;  // home, four points round it, home
    static constexpr float kReturnTime = 0.2f;

protected:
    // A shaking clone shakes its own object, round that object's place, from its first update.
    TShakeEffector(const TShakeEffector& other);

private:
    void BeginPass(float fromX, float fromY);

    LineMover_t mMover;
    bool mStopping = false;
    float mHomeX = 0.0f;
    float mHomeY = 0.0f;
    bool mStartPending = false;  // started with no object to shake
};
