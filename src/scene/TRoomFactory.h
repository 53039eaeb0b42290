// Makes rooms. A single object that start-up creates and shutdown deletes; nothing in the game asks
// it for a room, since the hosts make their rooms themselves.
#pragma once
#include "common/TSingleton.h"

class TRoom;

class TBaseRoomFactory {
public:
    virtual ~TBaseRoomFactory() = default;
    virtual TRoom* CreateRoom() = 0;
};

class TRoomFactory : public TBaseRoomFactory, public TSingleton<TRoomFactory, SingletonMaking::kByCreate> {
public:
    // Null until the room arrives in the engine.
    TRoom* CreateRoom() override { return nullptr; }
};
