// A scene object ("trajectorymovercadr2") that is an animated sprite moved along a trajectory or a
// line with particle trails. The object part only forwards loading, updating and drawing to the
// sprite part; the scene file's element speaks to the sprite alone.
#pragma once
#include <cstdint>
#include <string>

#include "gfx/TrajectoryMoverCadrImage2.h"
#include "scene/TObject.h"

class TrajectoryMoverCadrImage2Object : public TObject, public TrajectoryMoverCadrImage2 {
public:
    TrajectoryMoverCadrImage2Object() = default;
    ~TrajectoryMoverCadrImage2Object() override;

    // The trails behind the sprite, the sprite, the trails before it, whatever the object's visibility.
    void Draw(float alphaFactor) override;
    bool Update(float dt) override;  // never finished
    int32_t GetType() const override { return 0; }
    bool Load(const TiXmlElement* element, const std::string& folder) override;
};
