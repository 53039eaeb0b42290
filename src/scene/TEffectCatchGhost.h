// One spark of the catch burst: it runs along an arc of its own at one length a second and leaves
// a fading trail of green sparkles, one laid at its point every update until it arrives; it is
// finished once the last of them has faded.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/MoveObj.h"
#include "gfx/Particle.h"
#include "gfx/StaticImage.h"
#include "gfx/Trajectory.h"

class TEffectCatchGhost : public DrawObject {
public:
    static constexpr const char* kSparkleTexture = "textures/effect/sparklegreen";

    // The middle of the arc is pushed off the chord by its own length, along the chord's normal
    // (-dy, dx) for bendSign +1 and the other way for -1: on a chord down the screen +1 bows to
    // smaller x. A spark whose start is its end has no way to go and is finished at once.
    TEffectCatchGhost(int32_t bendSign, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    ~TEffectCatchGhost() override = default;

    using DrawObject::Draw;
    bool Update(float dt) override;  // answers finished
    virtual void Draw();

    const Trajectory_t* GetTrajectory() const { return mTrajectory.get(); }
    const MoveObj_t* GetMover() const { return mMover.get(); }
    float GetSpeed() const { return mSpeed; }
    bool HasArrived() const { return mArrived; }
    const std::vector<std::unique_ptr<Particle>>& GetParticles() const { return mParticles; }

private:
    void AddParticle(float x, float y);

    std::unique_ptr<Trajectory_t> mTrajectory;  // declared first: the mover points into it
    std::unique_ptr<MoveObj_t> mMover;
    float mSpeed = 0.0f;  // the arc's length, so the way takes a second
    bool mArrived = false;
    std::vector<std::unique_ptr<Particle>> mParticles;
    StaticImage mSparkle;  // loaded once and shared by the trail, so a missing file is looked for once
};
