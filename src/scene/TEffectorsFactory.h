// Makes effectors. A singleton that start-up creates and shutdown deletes.
#pragma once
#include "common/TSingleton.h"

class TEffectorsFactory : public TSingleton<TEffectorsFactory, SingletonMaking::kByCreate> {
public:
    virtual ~TEffectorsFactory() = default;
};
