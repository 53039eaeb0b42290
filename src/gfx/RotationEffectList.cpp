#include "gfx/RotationEffectList.h"

#include <algorithm>

namespace RotationEffectList {

TRotationEffect* Find(const RotationEffectList_t& list, const std::string& name)
{
    for (const auto& effect : list)
        if (effect && effect->mName == name) return effect.get();
    return nullptr;
}

void Update(RotationEffectList_t& list, float dt)
{
    // By index over the count at the start: an effect may append to the list while it updates, and
    // nothing of the old storage is held across its update.
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i)
        if (list[i]) list[i]->Update(dt);
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const std::unique_ptr<TRotationEffect>& e) { return !e || e->mFinished; }),
               list.end());
}

void Clear(RotationEffectList_t& list)
{
    list.clear();
}

}  // namespace RotationEffectList
