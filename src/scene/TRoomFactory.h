// Makes rooms and pockets. A singleton that start-up creates and shutdown deletes.
#pragma once

class TRoomFactory {
public:
    static TRoomFactory* Instance() { return sInstance; }
    static TRoomFactory* Create()
    {
        if (!sInstance) sInstance = new TRoomFactory();
        return sInstance;
    }
    static void Destroy()
    {
        delete sInstance;
        sInstance = nullptr;
    }
    virtual ~TRoomFactory() = default;

private:
    static inline TRoomFactory* sInstance = nullptr;
};
