// The one object of a class: reached through the class's Instance(), deleted by Destroy() and made
// again afterwards, so that shutdown frees it and a test starts from a fresh one. A class derives
// from TSingleton<TName> and befriends it when its constructor is private. A class that needs more
// than `new TName()` declares its own MakeInstance(); one whose destructor can run without Destroy()
// (deleted by an owner) calls Forget(this) in it, so the instance never dangles.
#pragma once

enum class SingletonMaking {
    kOnFirstUse,  // Instance() makes the object when there is none
    kByCreate,    // only Create() makes it: Instance() is null until start-up has run
};

template <class T, SingletonMaking kMaking = SingletonMaking::kOnFirstUse> class TSingleton {
public:
    static T* Instance()
    {
        if constexpr (kMaking == SingletonMaking::kOnFirstUse)
            return Create();
        else
            return sInstance;
    }
    static T* Existing() { return sInstance; }  // never makes one; null when there is none
    static T* Create()                          // a second call answers the first object
    {
        if (!sInstance) sInstance = T::MakeInstance();
        return sInstance;
    }
    // The instance is still reachable while its destructor runs: what it deletes may look it up.
    static void Destroy()
    {
        delete sInstance;
        sInstance = nullptr;
    }

protected:
    TSingleton() = default;
    ~TSingleton() = default;
    static T* MakeInstance() { return new T(); }
    static void Forget(const T* dying)
    {
        if (sInstance == dying) sInstance = nullptr;
    }
    // Lets go of the instance without deleting it, for a Destroy of the class's own.
    static T* TakeInstance()
    {
        T* instance = sInstance;
        sInstance = nullptr;
        return instance;
    }

private:
    static inline T* sInstance = nullptr;
};
