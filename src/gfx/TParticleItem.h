// One particle emitter of a list, read from an "object" element: its system emits at its own origin
// and is drawn at the item's offset plus the position its owner gives it, so the whole emitter
// travels with the owner.
#pragma once
#include <tinyxml.h>

#include <cstdint>
#include <memory>

#include "gfx/DrawObject.h"
#include "gfx/ParticleSystem.h"

class TParticleItem : public DrawObject {
public:
    TParticleItem() = default;
    ~TParticleItem() override = default;

    void Draw(float alpha) override;
    // Steps the system when dt is not 0; answers whether it has stopped emitting (false without one).
    bool Update(float dt) override;
    void SetPosition(float x, float y, bool centered = false) override;  // the centred flag is ignored
    void Restart() override;

    void Load(const TiXmlElement* element);

    int32_t mItemX = 0;
    int32_t mItemY = 0;
    int32_t mLayer = 0;  // "z": -1 behind the owner's sprite, 0 in front
    float mPosX = 0.0f;
    float mPosY = 0.0f;
    std::unique_ptr<ParticleSystem> mSystem;
};
