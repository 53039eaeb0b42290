// Makes scene objects from their XML type keys. A singleton that start-up creates and shutdown deletes.
#pragma once
#include "common/TSingleton.h"

class TObjectFactory : public TSingleton<TObjectFactory, SingletonMaking::kByCreate> {
public:
    virtual ~TObjectFactory() = default;
};
