#include "gfx/TextureCache.h"

#include "app/File.h"
#include "app/TLog.h"
#include "gfx/TTexture.h"

std::map<TextureCacheKey, TextureWeakPtr> gTextureCache;

namespace {
template <class Loader> TexturePtr Lookup(int kind, const std::string& name, Loader load)
{
    const TextureCacheKey key(kind, name);
    auto it = gTextureCache.find(key);
    if (it != gTextureCache.end()) {
        if (it->second.IsAlive()) return it->second.Lock();
        gTextureCache.erase(it);
    }
    TexturePtr handle(load());
    if (handle && handle->GetSdlTexture())
        gTextureCache[key] = TextureWeakPtr(handle);
    else
        handle.Reset();  // failures are not cached: the next request tries the file again
    return handle;
}
}  // namespace

TexturePtr GetTexture(const std::string& name)
{
    TexturePtr texture = Lookup(kTexturePlain, name, [&] { return new TTexture(name); });
    // The picture may have come in first for a holder that never tests its pixels.
    if (texture && gKeepAlphaMask) texture->WantAlphaMask();
    return texture;
}

TexturePtr GetTexturePair(const std::string& colorName, const std::string& alphaName, bool strict)
{
    return Lookup(kTexturePair, colorName, [&] { return new TTexture(colorName, alphaName, strict); });
}

TexturePtr GetIndexedTexture(const std::string& name)
{
    return Lookup(kTextureIndexed, name, [&] {
        TTexture* texture = new TTexture();
        texture->LoadIndexed(name);
        return texture;
    });
}

TexturePtr GetTextureAuto(const std::string& name, bool strict)
{
    // A name with its extension can form no pair (its colour and alpha paths are the same file), so
    // it loads plain rather than not at all.
    if (name.find('_') != std::string::npos && name.find('.') == std::string::npos)
        return GetTexturePair(name, name, strict);
    return GetTexture(name);
}

TexturePtr CreateTexture(int width, int height, int access, uint32_t format)
{
    TexturePtr handle(new TTexture());
    if (!handle->CreateBlank(width, height, access, format)) handle.Reset();
    return handle;
}

std::vector<TextureUseRecord_t> gTextureUseRecords;

void ReportUnfreedTextures()
{
    for (const TextureUseRecord_t& record : gTextureUseRecords)
        TLog::Instance()->Write("UnFree texture %s count %d", record.mName.c_str(), record.mCount);
}

void ReleaseAllTextures()
{
    TTexture::DestroyAllSdlTextures();
    gTextureCache.clear();
}
