// Makes scene objects from their XML type keys. A singleton that start-up creates and shutdown deletes.
#pragma once

class TObjectFactory {
public:
    static TObjectFactory* Instance() { return sInstance; }
    static TObjectFactory* Create()
    {
        if (!sInstance) sInstance = new TObjectFactory();
        return sInstance;
    }
    static void Destroy()
    {
        delete sInstance;
        sInstance = nullptr;
    }
    virtual ~TObjectFactory() = default;

private:
    static inline TObjectFactory* sInstance = nullptr;
};
