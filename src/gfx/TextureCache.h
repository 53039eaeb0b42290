// The process-wide texture cache: every request for a name while a handle of it lives returns the
// same texture; a name whose texture has died, or that failed to load, is loaded again on request.
// Plain, pair and indexed loads are kept apart, so one kind never answers a request for another.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gfx/TexturePtr.h"

enum TextureKind : int {
    kTexturePlain = 0,
    kTexturePair = 1,
    kTextureIndexed = 2,
};

using TextureCacheKey = std::pair<int, std::string>;  // kind, requested name (a pair's colour name)
extern std::map<TextureCacheKey, TextureWeakPtr> gTextureCache;

TexturePtr GetTexture(const std::string& name);
TexturePtr GetTexturePair(const std::string& colorName, const std::string& alphaName, bool strict);
TexturePtr GetIndexedTexture(const std::string& name);
// A name with '_' and no extension is a pair (loose: the alpha file alone makes it white); any other
// name loads plain.
TexturePtr GetTextureAuto(const std::string& name, bool strict);
// A new blank texture that the cache does not keep: access 1 streaming, 2 render target, else static.
TexturePtr CreateTexture(int width, int height, int access, uint32_t format = SDL_PIXELFORMAT_ARGB8888);

// The shutdown's report of textures counted as still in use: a line a record. Nothing adds a
// record, so it writes nothing; what is really alive is TTexture::GetLiveCount's.
struct TextureUseRecord_t {
    std::string mName;
    int32_t mCount = 0;
};
extern std::vector<TextureUseRecord_t> gTextureUseRecords;
void ReportUnfreedTextures();
// Frees the GPU side of every texture still alive and forgets the cache; called before the renderer
// is destroyed. Handles that outlive it hold textures that draw nothing.
void ReleaseAllTextures();
