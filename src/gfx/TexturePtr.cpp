/*
 * Counts a texture's holders through one integer shared by strong and weak handles, and deletes
 * the texture when that count falls to zero.
 */
#include "gfx/TexturePtr.h"

#include "gfx/TTexture.h"

TexturePtr::TexturePtr(TTexture* texture) : mTexture(texture)
{
    if (texture) mUseCount.Reset(new int(1));
}

TexturePtr::TexturePtr(const TexturePtr& other) : mTexture(other.mTexture), mUseCount(other.mUseCount)
{
    if (mTexture) ++*mUseCount;
}

TexturePtr& TexturePtr::operator=(const TexturePtr& other)
{
    // Self-assignment has to stop here, since Release could delete the very texture that is about
    // to be kept.
    if (mTexture == other.mTexture) return *this;
    Release();
    mTexture = other.mTexture;
    mUseCount = other.mUseCount;
    if (mTexture) ++*mUseCount;
    return *this;
}

void TexturePtr::Release()
{
    if (mTexture && mUseCount && --*mUseCount == 0) delete mTexture;
    mTexture = nullptr;
    mUseCount.Release();
}

TexturePtr TextureWeakPtr::Lock() const
{
    TexturePtr handle;
    if (!IsAlive()) return handle;
    handle.mTexture = mTexture;
    handle.mUseCount = mUseCount;
    ++*handle.mUseCount;
    return handle;
}
