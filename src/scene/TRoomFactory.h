// Makes rooms and pockets. A singleton that start-up creates and shutdown deletes.
#pragma once
#include "common/TSingleton.h"

class TRoomFactory : public TSingleton<TRoomFactory, SingletonMaking::kByCreate> {
public:
    virtual ~TRoomFactory() = default;
};
