// Shared handles of a texture. A TexturePtr owns one use: the last one deletes the texture. The
// count of uses lives in a counted integer that the cache's weak entries share, so a cache entry can
// tell that its texture has died without keeping it alive.
#pragma once
#include "common/CountedPtr.h"

class TTexture;

class TexturePtr {
public:
    TexturePtr() = default;
    explicit TexturePtr(TTexture* texture);  // the first handle; null gives an empty one
    TexturePtr(const TexturePtr& other);
    TexturePtr& operator=(const TexturePtr& other);
    ~TexturePtr() { Release(); }

    void Release();  // one use less; the last use deletes the texture. The handle is empty afterwards.
    void Reset() { Release(); }

    TTexture* Get() const { return mTexture; }
    TTexture* operator->() const { return mTexture; }
    explicit operator bool() const { return mTexture != nullptr; }
    bool operator==(const TexturePtr& other) const { return mTexture == other.mTexture; }
    int GetUseCount() const { return mUseCount ? *mUseCount : 0; }

private:
    friend class TextureWeakPtr;
    TTexture* mTexture = nullptr;
    CountedPtr<int> mUseCount;
};

// What the cache keeps: the texture and its use count, without a use of its own.
class TextureWeakPtr {
public:
    TextureWeakPtr() = default;
    explicit TextureWeakPtr(const TexturePtr& handle) : mTexture(handle.mTexture), mUseCount(handle.mUseCount) {}

    bool IsAlive() const { return mUseCount && *mUseCount > 0; }
    TexturePtr Lock() const;  // a new handle while the texture lives, else an empty one
    int GetUseCount() const { return mUseCount ? *mUseCount : 0; }

private:
    TTexture* mTexture = nullptr;
    CountedPtr<int> mUseCount;
};
