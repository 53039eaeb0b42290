// The helpers through which a scene object keeps its list of rotation effects.
#pragma once
#include <string>

#include "gfx/TRotationEffect.h"

namespace RotationEffectList {
TRotationEffect* Find(const RotationEffectList_t& list, const std::string& name);  // the first of that name
// Steps the effects the list held when it was called (those added meanwhile wait for the next
// update), then deletes every effect that has finished.
void Update(RotationEffectList_t& list, float dt);
void Clear(RotationEffectList_t& list);
}  // namespace RotationEffectList
