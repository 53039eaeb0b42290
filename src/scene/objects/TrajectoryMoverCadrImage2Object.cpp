/*
 * Steps the sprite before the object part on each update; Load passes the element to the sprite
 * alone and returns true whatever the sprite made of it.
 */
#include "scene/objects/TrajectoryMoverCadrImage2Object.h"

TrajectoryMoverCadrImage2Object::~TrajectoryMoverCadrImage2Object() = default;

bool TrajectoryMoverCadrImage2Object::Load(const TiXmlElement* element, const std::string& folder)
{
    TrajectoryMoverCadrImage2::Load(element, folder);
    return true;
}

bool TrajectoryMoverCadrImage2Object::Update(float dt)
{
    TrajectoryMoverCadrImage2::Update(dt);
    TObject::Update(dt);
    return false;
}

void TrajectoryMoverCadrImage2Object::Draw(float alphaFactor)
{
    TrajectoryMoverCadrImage2::Draw(alphaFactor);
}
