// A pointer with a separate heap use count: copies share the object, the last one deletes it.
// The file object and the texture handles build their two-level counts on it.
#pragma once

template <class T> class CountedPtr {
public:
    CountedPtr() = default;
    explicit CountedPtr(T* object) : mObject(object), mCount(object ? new int(1) : nullptr) {}
    CountedPtr(const CountedPtr& other) : mObject(other.mObject), mCount(other.mCount)
    {
        if (mCount) ++*mCount;
    }
    CountedPtr& operator=(const CountedPtr& other)
    {
        if (this != &other) {
            CountedPtr copy(other);
            Swap(copy);
        }
        return *this;
    }
    ~CountedPtr() { Release(); }

    void Release()
    {
        if (mCount && --*mCount == 0) {
            delete mObject;
            delete mCount;
        }
        mObject = nullptr;
        mCount = nullptr;
    }
    void Reset(T* object)
    {
        Release();
        mObject = object;
        mCount = object ? new int(1) : nullptr;
    }

    T* Get() const { return mObject; }
    T* operator->() const { return mObject; }
    T& operator*() const { return *mObject; }
    explicit operator bool() const { return mObject != nullptr; }
    int GetCount() const { return mCount ? *mCount : 0; }

private:
    void Swap(CountedPtr& other)
    {
        T* object = mObject;
        int* count = mCount;
        mObject = other.mObject;
        mCount = other.mCount;
        other.mObject = object;
        other.mCount = count;
    }

    T* mObject = nullptr;
    int* mCount = nullptr;
};

// The owning handle over a counted use count: the object dies with its last handle, while the
// count lives as long as anybody (an observer such as a cache) still holds it.
template <class T> class CountedHandle {
public:
    CountedHandle() = default;
    explicit CountedHandle(T* object) : mObject(object)
    {
        if (object) mUses.Reset(new int(1));
    }
    CountedHandle(const CountedHandle& other) { Assign(other); }
    CountedHandle& operator=(const CountedHandle& other)
    {
        Assign(other);
        return *this;
    }
    ~CountedHandle()
    {
        Release();
        mUses.Release();
    }

    void Release()
    {
        if (!mObject) return;
        if (mUses && --*mUses == 0) delete mObject;
        mObject = nullptr;
        mUses.Release();
    }
    void Reset(T* object)
    {
        CountedHandle fresh(object);
        Assign(fresh);
    }

    T* Get() const { return mObject; }
    T* operator->() const { return mObject; }
    explicit operator bool() const { return mObject != nullptr; }
    int GetUseCount() const { return mUses ? *mUses : 0; }

private:
    void Assign(const CountedHandle& other)
    {
        if (mObject == other.mObject) return;
        Release();
        mObject = other.mObject;
        if (!mObject) return;
        if (other.mUses) {
            mUses = other.mUses;
            ++*mUses;
        } else {
            mUses.Reset(new int(1));
        }
    }

    T* mObject = nullptr;
    CountedPtr<int> mUses;
};
