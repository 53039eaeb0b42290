// Makes effectors. A singleton that start-up creates and shutdown deletes.
#pragma once

class TEffectorsFactory {
public:
    static TEffectorsFactory* Instance() { return sInstance; }
    static TEffectorsFactory* Create()
    {
        if (!sInstance) sInstance = new TEffectorsFactory();
        return sInstance;
    }
    static void Destroy()
    {
        delete sInstance;
        sInstance = nullptr;
    }
    virtual ~TEffectorsFactory() = default;

private:
    static inline TEffectorsFactory* sInstance = nullptr;
};
