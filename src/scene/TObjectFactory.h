// Makes scene objects from the "type" keys of scene files. A single object that start-up creates and
// shutdown deletes; CreateObject makes it first when start-up has not.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "common/TSingleton.h"

class TObject;

class TBaseObjectFactory {
public:
    virtual ~TBaseObjectFactory() = default;
    virtual TObject* Create(const std::string& typeKey) = 0;
};

class TObjectFactory : public TBaseObjectFactory, public TSingleton<TObjectFactory, SingletonMaking::kByCreate> {
public:
    static constexpr size_t kKeyCount = 89;

    using TSingleton::Create;  // makes the factory
    // A new object owned by the caller: a plain object for "", null for a key that matches nothing.
    TObject* Create(const std::string& typeKey) override;
    static TObject* CreateObject(const std::string& typeKey) { return Create()->Create(typeKey); }
    // Every key in the order keys are compared.
    static std::vector<std::string> GetKeys();
};
