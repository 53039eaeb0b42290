// Makes effectors from the "type" keys of "effector" elements. A single object that start-up
// creates and shutdown deletes; CreateEffector makes it first when start-up has not.
#pragma once
#include <string>

#include "common/TSingleton.h"

class TEffector;

class TBaseEffectorsFactory {
public:
    virtual ~TBaseEffectorsFactory() = default;
    virtual TEffector* Create(const std::string& typeKey) = 0;
};

class TEffectorsFactory : public TBaseEffectorsFactory,
                          public TSingleton<TEffectorsFactory, SingletonMaking::kByCreate> {
public:
    using TSingleton::Create;  // makes the factory
    // A new effector owned by the caller, null for a type that names no effector.
    TEffector* Create(const std::string& typeKey) override;
    static TEffector* CreateEffector(const std::string& typeKey) { return Create()->Create(typeKey); }
};
