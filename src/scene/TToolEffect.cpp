/*
 * Turns a name into a running effect: a maker from the table builds it, and it is started before
 * being handed over.
 */
#include "scene/TToolEffect.h"

#include "scene/UnknownNames.h"

std::map<std::string, ToolEffectMaker> gToolEffects;

std::unique_ptr<TToolEffect> StartToolEffect(const std::string& name)
{
    if (name.empty()) return nullptr;
    auto it = gToolEffects.find(name);
    // Calling an empty std::function would throw, hence the second test.
    std::unique_ptr<TToolEffect> effect = it != gToolEffects.end() && it->second ? it->second() : nullptr;
    if (!effect) {
        NoteUnknownName("tool effect", name);
        return nullptr;
    }
    effect->Start();
    return effect;
}
