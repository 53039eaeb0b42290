// A morph object that also fades its own picture the opposite way, so that the two cross-fade.
#pragma once
#include "gfx/IncValue.h"
#include "scene/objects/TMorphingObject.h"

class TDoubleMorphingObject : public TMorphingObject {
public:
    bool Update(float dt) override;
    void ApplyMorphAlpha() override;
    void StartMorph(bool up) override;
    void RestartMorph() override;

private:
    IncValue_t mOwnFade;
};
