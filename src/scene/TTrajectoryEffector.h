// An effector that moves its object along a path (TTrajectoryMover), turning it along the way when
// asked, endlessly or once; with "hide" the object shows while it moves and hides after a single run.
#pragma once
#include "scene/TEffector.h"
#include "scene/TTrajectoryMover.h"

class TTrajectoryEffector : public TEffector {
public:
    TTrajectoryEffector() = default;

    void Apply(float dt) override;
    bool Load(const TiXmlElement* element) override;
    void Start() override;  // the path only: key children are loaded but never played
    void Stop() override;
    void ClearTracks() override {}
    TEffector* Clone() const override { return new TTrajectoryEffector(*this); }
    bool HidesTarget() const override { return mHide; }

    TTrajectoryMover& GetMover() { return mMover; }

protected:
    TTrajectoryEffector(const TTrajectoryEffector& other);

private:
    TTrajectoryMover mMover;
    bool mHide = true;
    bool mShowOnBind = false;  // started before it had a target, which it shows when it gets one
};
