// Turns an image from the angle it has to a target angle (radians) over a time, and tells its
// listener, by the effect's name, on every update once it has arrived.
#pragma once
#include <string>

#include "gfx/IncValue.h"
#include "gfx/TRotationEffect.h"

class StaticImage;

class TRotationEffectListener {
public:
    virtual ~TRotationEffectListener() = default;
    virtual void OnRotationFinished(const std::string& name) {}
};

class TImageRotationEffect : public TRotationEffect {
public:
    // The time's size counts, not its sign.
    TImageRotationEffect(float targetAngle, float seconds, StaticImage* image, const std::string& name,
                         TRotationEffectListener* listener);
    void Update(float dt) override;

private:
    StaticImage* mImage;  // not owned
    IncValue_t mAngle;
    TRotationEffectListener* mListener;  // not owned
};
