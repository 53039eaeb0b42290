// Shared ownership whose use counts live in one registry per pointee type, keyed by the object:
// two handles made from the same raw pointer share one count. The last handle deletes the object.
#pragma once
#include <cassert>
#include <cstddef>
#include <map>

template <class T> class SharedPtr {
public:
    SharedPtr() = default;
    explicit SharedPtr(T* object) : mObject(object) { AddRef(); }
    SharedPtr(const SharedPtr& other) : mObject(other.mObject) { AddRef(); }
    SharedPtr(SharedPtr&& other) noexcept : mObject(other.mObject) { other.mObject = nullptr; }
    SharedPtr& operator=(const SharedPtr& other)
    {
        // Take the new use before the old one goes: the old object may own the other handle.
        SharedPtr copy(other);
        Swap(copy);
        return *this;
    }
    SharedPtr& operator=(SharedPtr&& other) noexcept
    {
        SharedPtr moved(static_cast<SharedPtr&&>(other));
        Swap(moved);
        return *this;
    }
    ~SharedPtr() { Release(); }

    // Drops this handle's use; the object is deleted when it was the last one.
    void Release()
    {
        if (!mObject) return;
        T* object = mObject;
        mObject = nullptr;
        std::map<T*, int>& mAllPtrs = AllPtrs();
        auto it = mAllPtrs.find(object);
        assert(it != mAllPtrs.end());
        if (it == mAllPtrs.end()) return;
        assert(it->second > 0);
        if (--it->second > 0) return;
        mAllPtrs.erase(it);
        delete object;
    }
    void Reset(T* object = nullptr)
    {
        SharedPtr fresh(object);
        Swap(fresh);
    }

    T* Get() const { return mObject; }
    T* operator->() const { return mObject; }
    T& operator*() const { return *mObject; }
    explicit operator bool() const { return mObject != nullptr; }
    bool operator==(const SharedPtr& other) const { return mObject == other.mObject; }
    int GetUseCount() const { return CountOf(mObject); }

    // How many handles hold the object; 0 for an object no handle holds.
    static int CountOf(const T* object)
    {
        const std::map<T*, int>& mAllPtrs = AllPtrs();
        auto it = mAllPtrs.find(const_cast<T*>(object));
        return it == mAllPtrs.end() ? 0 : it->second;
    }
    static size_t GetRegisteredCount() { return AllPtrs().size(); }

private:
    void Swap(SharedPtr& other)
    {
        T* object = mObject;
        mObject = other.mObject;
        other.mObject = object;
    }
    void AddRef()
    {
        if (mObject) ++AllPtrs()[mObject];
    }
    // A function-local registry: handles in other globals may be made before any static of ours.
    static std::map<T*, int>& AllPtrs()
    {
        static std::map<T*, int> registry;
        return registry;
    }

    T* mObject = nullptr;
};
