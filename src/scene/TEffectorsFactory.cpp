#include "scene/TEffectorsFactory.h"

#include "scene/TEffector.h"

TEffector* TEffectorsFactory::Create(const std::string& typeKey)
{
    if (typeKey.empty()) return new TEffector();
    return nullptr;
}
