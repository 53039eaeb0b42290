// Makes rooms. A single object that start-up creates and shutdown deletes; CreateRoom makes it first
// when start-up has not. No host of this game asks it for a room: each makes its own.
#pragma once
#include "common/TSingleton.h"

class TRoom;

class TBaseRoomFactory {
public:
    virtual ~TBaseRoomFactory() = default;
    virtual TRoom* Create() = 0;
};

class TRoomFactory : public TBaseRoomFactory, public TSingleton<TRoomFactory, SingletonMaking::kByCreate> {
public:
    // The factory's own making; Create makes a room.
    static TRoomFactory* MakeFactory() { return TSingleton::Create(); }
    // A new, empty room owned by the caller.
    TRoom* Create() override;
    static TRoom* CreateRoom() { return MakeFactory()->Create(); }
};
