// The particle emitters that travel with a sprite, read from the "object" children of its element;
// each draws in its layer ("z") when its owner asks for that layer.
#pragma once
#include <tinyxml.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/DrawObject.h"
#include "gfx/TParticleItem.h"

class TParticleVectors : public DrawObject {
public:
    TParticleVectors() = default;
    ~TParticleVectors() override = default;

    void Draw(float alpha) override;
    bool Update(float dt) override;  // true only when every item answered true
    void SetPosition(float x, float y, bool centered = false) override;
    void Restart() override;
    void DrawLayer(int32_t layer, float alpha);

    void Load(const TiXmlElement* element);  // replaces the items

    std::vector<std::unique_ptr<TParticleItem>> mItems;
};
