#include "gfx/TTexture.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "app/AppGlobals.h"
#include "app/File.h"
#include "app/Renderer.h"
#include "app/TDrawBlendScope.h"
#include "app/TDrawColorScope.h"
#include "app/TPlatform.h"
#include "app/TRenderScaleScope.h"
#include "common/Saturate.h"
#include "gfx/ImageFile.h"
#include "gfx/RenderCopyEx.h"
#include "gfx/TLayerDraws.h"
#include "gfx/TSizedCopies.h"

bool gKeepAlphaMask = true;
bool gKeepColorCopy = false;

namespace {
// Every texture that exists, so that shutdown can free the GPU side before the renderer goes.
std::unordered_set<TTexture*>& LiveTextures()
{
    static std::unordered_set<TTexture*> live;
    return live;
}

bool HasDot(const std::string& name)
{
    return name.find('.') != std::string::npos;
}

// The raw pixel value at (x, y) of a locked surface of 1 to 4 bytes per pixel.
Uint32 ReadRawPixel(const SDL_Surface* surface, int x, int y)
{
    const int bpp = surface->format->BytesPerPixel;
    const Uint8* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * bpp;
    switch (bpp) {
    case 1:
        return *p;
    case 2:
        return *reinterpret_cast<const Uint16*>(p);
    case 3:
        if (SDL_BYTEORDER == SDL_BIG_ENDIAN) return (p[0] << 16) | (p[1] << 8) | p[2];
        return p[0] | (p[1] << 8) | (p[2] << 16);
    default:
        return *reinterpret_cast<const Uint32*>(p);
    }
}

Uint32 PackArgb(Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    return (Uint32(a) << 24) | (Uint32(r) << 16) | (Uint32(g) << 8) | Uint32(b);
}

Uint8 ToByte(float value)
{
    // Clamped before the conversion: a colour from a data file may be far outside 0..1, or no number.
    if (!(value > 0.0f)) return 0;
    return value >= 1.0f ? 255 : static_cast<Uint8>(value * 255.0f);
}

// Rotated or flipped: SDL draws such a copy by another road, which may reach outside its rectangle.
bool IsTurned(const DrawState_t& state)
{
    return state.mAngle != 0.0f || (state.mFlags & (kDrawFlipX | kDrawFlipY)) != 0;
}

// Whether every pixel of a surface shows with full alpha. A colour key makes its pixels see-through.
bool IsSurfaceOpaque(SDL_Surface* surface);
bool IsSurfaceOneColour(SDL_Surface* surface, SDL_Color* colour);

// Locks a surface for the lifetime of the guard when SDL asks for it.
class SurfaceLock {
public:
    explicit SurfaceLock(SDL_Surface* surface) : mSurface(surface)
    {
        mOk = !surface || !SDL_MUSTLOCK(surface) || SDL_LockSurface(surface) == 0;
    }
    ~SurfaceLock()
    {
        if (mSurface && mOk && SDL_MUSTLOCK(mSurface)) SDL_UnlockSurface(mSurface);
    }
    bool IsOk() const { return mOk; }

private:
    SDL_Surface* mSurface;
    bool mOk = false;
};

void FreeSurfaces(SDL_Surface* a, SDL_Surface* b)
{
    if (a) SDL_FreeSurface(a);
    if (b) SDL_FreeSurface(b);
}
}  // namespace

std::vector<std::string> TextureCandidates(const std::string& name, const std::string& resolutionFolder,
                                           const std::string& languageCode)
{
    std::vector<std::string> candidates;
    if (!resolutionFolder.empty()) {
        if (!languageCode.empty()) candidates.push_back(resolutionFolder + "/" + languageCode + "/" + name);
        candidates.push_back(resolutionFolder + "/" + name);
    } else {
        if (!languageCode.empty()) candidates.push_back(languageCode + "/" + name);
        candidates.push_back(name);
    }
    return candidates;
}

uint64_t TTexture::NewLookId()
{
    return TLayerDraws::NewLookId();
}

TTexture::TTexture()
{
    LiveTextures().insert(this);
}

TTexture::TTexture(const std::string& name) : TTexture()
{
    Load(name);
}

TTexture::TTexture(const std::string& colorName, const std::string& alphaName, bool strict) : TTexture()
{
    LoadPair(colorName, alphaName, strict);
}

TTexture::~TTexture()
{
    DestroySdlTexture();
    LiveTextures().erase(this);
}

void TTexture::DestroySdlTexture()
{
    mScaled.reset();
    if (mTexture) SDL_DestroyTexture(mTexture);
    mTexture = nullptr;
    mLockedData = nullptr;
    NewLook();
}

void TTexture::DestroyAllSdlTextures()
{
    for (TTexture* texture : LiveTextures()) texture->DestroySdlTexture();
}

size_t TTexture::GetLiveCount()
{
    return LiveTextures().size();
}

uint64_t TTexture::GetLivePicturePixels()
{
    uint64_t pixels = 0;
    for (const TTexture* texture : LiveTextures())
        if (!texture->mPath.empty()) pixels += uint64_t(std::max(texture->mWidth, 0)) * std::max(texture->mHeight, 0);
    return pixels;
}

void TTexture::QuerySize()
{
    SDL_QueryTexture(mTexture, nullptr, nullptr, &mWidth, &mHeight);
}

bool TTexture::Load(const std::string& name)
{
    if (mTexture) return false;
    TPlatform::Instance();
    SDL_Surface* surface = nullptr;
    std::string loadedPath;
    for (const std::string& candidate : TextureCandidates(name, GetResolutionFolder(), GetLanguageCode())) {
        // The unlocalised name stands in for a candidate file that is not there.
        auto pick = [&](const std::string& preferred, const std::string& fallback) {
            const std::string& path = FileExists(preferred) ? preferred : fallback;
            if ((surface = LoadImageSurface(path))) loadedPath = path;
        };
        if (!HasDot(candidate)) {
            pick(candidate + ".png", name + ".png");
            if (!surface) pick(candidate + ".jpg", name + ".jpg");
        } else {
            pick(candidate, name);
        }
        if (surface) break;
    }
    if (!surface) return false;

    mMaskWanted = gKeepAlphaMask;
    mSourceName = loadedPath;
    if (gKeepColorCopy) CopyColors(surface);
    mOpaque = IsSurfaceOpaque(surface);
    mOneColour = mOpaque && IsSurfaceOneColour(surface, &mFillColour);
    if (!mOpaque) CutIntoPieces(surface);
    SDL_Renderer* renderer = CurrentRenderer();
    mTexture = renderer ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    NewLook();
    SDL_FreeSurface(surface);
    if (!mTexture) {
        mAlphaMask.clear();
        mColors.clear();
        mPieces.reset();
        return false;
    }
    QuerySize();
    mPath = ResolvePath(loadedPath);
    mName = name;
    mToldOfChanges = true;
    return true;
}

void TTexture::CutIntoPieces(SDL_Surface* surface)
{
    if (static_cast<long>(surface->w) * surface->h < TTexturePieces::kMinArea) return;
    // The cut reads only the alpha: a picture that keeps it in the top byte, as a PNG read in its
    // own channel order does, is read as it is, spared a converted copy of every pixel.
    if (surface->format->BytesPerPixel == 4 && surface->format->Amask == 0xFF000000u) {
        SurfaceLock lock(surface);
        if (lock.IsOk())
            mPieces = TTexturePieces::Cut(static_cast<const uint32_t*>(surface->pixels), surface->w, surface->h,
                                          surface->pitch / 4);
        return;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    {
        SurfaceLock lock(argb);
        if (lock.IsOk())
            mPieces =
                TTexturePieces::Cut(static_cast<const uint32_t*>(argb->pixels), argb->w, argb->h, argb->pitch / 4);
    }
    SDL_FreeSurface(argb);
}

void TTexture::CopyAlphaMask(SDL_Surface* surface) const
{
    SurfaceLock lock(surface);
    if (!lock.IsOk()) return;
    mAlphaMask.assign(static_cast<size_t>(surface->w) * surface->h, 0);
    const SDL_PixelFormat* format = surface->format;
    if (format->BytesPerPixel == 4 && (format->Amask == 0 || format->Aloss == 0)) {
        // The common case, read without a call per pixel; no alpha channel is full alpha.
        for (int y = 0; y < surface->h; ++y) {
            const Uint32* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
            uint8_t* out = &mAlphaMask[static_cast<size_t>(y) * surface->w];
            for (int x = 0; x < surface->w; ++x)
                out[x] = format->Amask ? static_cast<uint8_t>((row[x] & format->Amask) >> format->Ashift) : 255;
        }
        return;
    }
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(ReadRawPixel(surface, x, y), surface->format, &r, &g, &b, &a);
            mAlphaMask[static_cast<size_t>(y) * surface->w + x] = a;
        }
}

void TTexture::CopyColors(SDL_Surface* surface)
{
    SurfaceLock lock(surface);
    if (!lock.IsOk()) return;
    mColors.assign(static_cast<size_t>(surface->w) * surface->h, TextureRgb_t{});
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            Uint8 a;
            TextureRgb_t& c = mColors[static_cast<size_t>(y) * surface->w + x];
            SDL_GetRGBA(ReadRawPixel(surface, x, y), surface->format, &c.r, &c.g, &c.b, &a);
        }
}

bool TTexture::LoadPair(const std::string& colorName, const std::string& alphaName, bool strict)
{
    if (mTexture) return false;
    std::string b = colorName;
    std::string a = alphaName;
    const std::string language = GetLanguageCode();
    if (!language.empty()) {
        auto localise = [&](std::string& s) {
            size_t slash = s.find('/', 1);
            if (slash != std::string::npos) s = s.substr(0, slash + 1) + language + "/" + s.substr(slash + 1);
        };
        localise(b);
        localise(a);
    }
    std::string p4 = colorName;
    std::string p3 = alphaName;
    if (!HasDot(b)) b += ".jpg";
    if (!HasDot(p4)) p4 += ".jpg";
    if (!HasDot(a)) a += ".png";
    if (!HasDot(p3)) p3 += ".png";
    if (b == a || p4 == p3) return false;

    SDL_Surface* color = nullptr;
    SDL_Surface* alpha = nullptr;
    if (FileExists(b) && FileExists(a)) {
        color = LoadImageSurface(b);
        alpha = LoadImageSurface(a);
    } else if (!strict && FileExists(a)) {
        alpha = LoadImageSurface(a);
    } else if (!strict || FileExists(p4)) {
        // A strict pair without its colour file fails anyway: do not decode the alpha for nothing.
        color = LoadImageSurface(p4);
        alpha = LoadImageSurface(p3);
    }
    if ((strict && (!color || !alpha)) || !alpha) {
        FreeSurfaces(color, alpha);
        return false;
    }
    mTexture = CreateFromColorAndAlpha(color, alpha);
    NewLook();
    FreeSurfaces(color, alpha);
    if (!mTexture) {
        mAlphaMask.clear();
        return false;
    }
    QuerySize();
    mPath = ResolvePath(p4);
    mName = colorName;
    mAlphaPath = ResolvePath(p3);
    mToldOfChanges = true;
    return true;
}

SDL_Texture* TTexture::CreateFromColorAndAlpha(SDL_Surface* color, SDL_Surface* alpha)
{
    if (!alpha) return nullptr;
    if (color && (color->w != alpha->w || color->h != alpha->h)) return nullptr;
    SDL_Renderer* renderer = CurrentRenderer();
    if (!renderer) return nullptr;
    const int w = alpha->w;
    const int h = alpha->h;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    SurfaceLock colorLock(color);
    SurfaceLock alphaLock(alpha);
    if (!colorLock.IsOk() || !alphaLock.IsOk() || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0 || !pixels) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    mAlphaMask.assign(static_cast<size_t>(w) * h, 0);
    Uint32* out = static_cast<Uint32*>(pixels);
    const int rowWords = pitch / 4;
    bool opaque = true;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint8 r = 255, g = 255, b = 255, ignored;
            if (color) SDL_GetRGBA(ReadRawPixel(color, x, y), color->format, &r, &g, &b, &ignored);
            // The alpha image's red channel (for a palette, its entry's red) is both the drawn alpha and
            // the hit-test mask, so a pixel is hit exactly where it shows. An index past the palette is 0.
            Uint8 v, ag, ab, aa;
            SDL_GetRGBA(ReadRawPixel(alpha, x, y), alpha->format, &v, &ag, &ab, &aa);
            out[y * rowWords + x] = PackArgb(r, g, b, v);
            mAlphaMask[static_cast<size_t>(y) * w + x] = v;
            opaque = opaque && v == 255;
        }
    SDL_UnlockTexture(texture);
    mOpaque = opaque;
    mOneColour = false;
    return texture;
}

bool TTexture::LoadIndexed(const std::string& name)
{
    if (mTexture) return false;
    std::string path = HasDot(name) ? name : name + ".png";
    SDL_Surface* surface = LoadImageSurface(path);
    if (!surface) return false;
    mTexture = CreateFromIndexedSurface(surface);
    NewLook();
    SDL_FreeSurface(surface);
    if (!mTexture) {
        mAlphaMask.clear();
        mPalette.clear();
        return false;
    }
    QuerySize();
    mPath = ResolvePath(path);
    mName = name;
    return true;
}

SDL_Texture* TTexture::CreateFromIndexedSurface(SDL_Surface* surface)
{
    if (!surface || surface->format->BitsPerPixel != 8 || !surface->format->palette) return nullptr;
    SDL_Renderer* renderer = CurrentRenderer();
    if (!renderer) return nullptr;
    const int w = surface->w;
    const int h = surface->h;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    SurfaceLock lock(surface);
    if (!lock.IsOk() || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0 || !pixels) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    const SDL_Palette* palette = surface->format->palette;
    mPalette.clear();
    for (int i = 0; i < palette->ncolors; ++i) {
        const SDL_Color& c = palette->colors[i];
        mPalette.push_back({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f});
    }
    mAlphaMask.assign(static_cast<size_t>(w) * h, 0);
    Uint32* out = static_cast<Uint32*>(pixels);
    const int rowWords = pitch / 4;
    SDL_Color current{0, 0, 0, 0};
    bool opaque = true;
    for (int y = 0; y < h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < w; ++x) {
            const Uint8 index = row[x];
            if (index < palette->ncolors) {
                mAlphaMask[static_cast<size_t>(y) * w + x] = index;
                current = palette->colors[index];
            }
            out[y * rowWords + x] = PackArgb(current.r, current.g, current.b, current.a);
            opaque = opaque && current.a == 255;
        }
    }
    SDL_UnlockTexture(texture);
    mOpaque = opaque;
    mOneColour = false;
    return texture;
}

namespace {
bool IsSurfaceOpaque(SDL_Surface* surface)
{
    const SDL_PixelFormat* format = surface->format;
    if (SDL_HasColorKey(surface)) return false;
    if (!format->Amask && !format->palette) return true;
    SurfaceLock lock(surface);
    if (!lock.IsOk()) return false;
    for (int y = 0; y < surface->h; ++y) {
        if (format->BytesPerPixel == 4 && format->Amask) {
            // The common case of a 32-bit picture with alpha, read without a call per pixel.
            const Uint32* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x)
                if ((row[x] & format->Amask) != format->Amask) return false;
            continue;
        }
        for (int x = 0; x < surface->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(ReadRawPixel(surface, x, y), format, &r, &g, &b, &a);
            if (a != 255) return false;
        }
    }
    return true;
}

// Stops at the first pixel that differs, so a picture costs a few reads; only a real shade is read
// whole, once, at load.
bool IsSurfaceOneColour(SDL_Surface* surface, SDL_Color* colour)
{
    if (surface->w <= 0 || surface->h <= 0) return false;
    SurfaceLock lock(surface);
    if (!lock.IsOk()) return false;
    const Uint32 first = ReadRawPixel(surface, 0, 0);
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (ReadRawPixel(surface, x, y) != first) return false;
    SDL_GetRGBA(first, surface->format, &colour->r, &colour->g, &colour->b, &colour->a);
    return true;
}
}  // namespace

bool TTexture::CreateBlank(int width, int height, int access, uint32_t format)
{
    if (mTexture) return false;
    SDL_Renderer* renderer = CurrentRenderer();
    if (!renderer || width <= 0 || height <= 0) return false;
    int sdlAccess = SDL_TEXTUREACCESS_STATIC;
    if (access == 1) sdlAccess = SDL_TEXTUREACCESS_STREAMING;
    if (access == 2) sdlAccess = SDL_TEXTUREACCESS_TARGET;
    mTexture = SDL_CreateTexture(renderer, format, sdlAccess, width, height);
    NewLook();
    if (!mTexture) return false;
    QuerySize();
    return true;
}

bool TTexture::Lock(void** pixels, int* pitch, int)
{
    const SDL_Rect whole{0, 0, mWidth, mHeight};
    return LockArea(whole, pixels, pitch);
}

bool TTexture::LockArea(const SDL_Rect& area, void** pixels, int* pitch)
{
    if (!mTexture || !pixels || !pitch) return false;
    *pixels = nullptr;
    if (SDL_LockTexture(mTexture, &area, pixels, pitch) != 0 || !*pixels) return false;
    *pitch /= 4;
    mLockedData = *pixels;
    NewLook();
    mOpaque = false;
    mOneColour = false;
    mPieces.reset();
    mScaled.reset();
    return true;
}

void TTexture::Unlock()
{
    if (!mLockedData) return;
    mLockedData = nullptr;
    SDL_UnlockTexture(mTexture);
    NewLook();  // written while locked
}

uint8_t TTexture::GetAlphaAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return 0;
    const std::vector<uint8_t>& mask = GetAlphaMask();
    const size_t index = static_cast<size_t>(y) * mWidth + x;
    return index < mask.size() ? mask[index] : 0;
}

const std::vector<uint8_t>& TTexture::GetAlphaMask() const
{
    if (mMaskWanted) BuildWantedMask();
    return mAlphaMask;
}

void TTexture::BuildWantedMask() const
{
    mMaskWanted = false;
    if (!mAlphaMask.empty() || mSourceName.empty()) return;
    SDL_Surface* surface = LoadImageSurface(mSourceName);
    if (!surface) return;  // the file went away since: no hit test rather than a wrong one
    if (surface->w == mWidth && surface->h == mHeight) CopyAlphaMask(surface);
    SDL_FreeSurface(surface);
}

bool TTexture::GetColorAt(int x, int y, uint8_t& r, uint8_t& g, uint8_t& b) const
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return false;
    const size_t index = static_cast<size_t>(y) * mWidth + x;
    if (index >= mColors.size()) return false;
    r = mColors[index].r;
    g = mColors[index].g;
    b = mColors[index].b;
    return true;
}

void TTexture::ApplyState(const DrawState_t& state, bool plainCopy, SDL_Texture* texture)
{
    if (!texture) texture = mTexture;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    switch (state.mBlendMode) {
    case kBlendAlpha:
        blend = SDL_BLENDMODE_BLEND;
        break;
    case kBlendAdd:
        blend = SDL_BLENDMODE_ADD;
        break;
    case kBlendMod:
        blend = SDL_BLENDMODE_MOD;
        break;
    default:
        break;
    }
    const Uint8 alpha = ToByte(state.mAlpha);
    // Blending a picture without see-through pixels at full alpha gives the picture itself: the
    // plain copy costs a fraction. A rotated or flipped copy takes SDL's other road, where a plain
    // copy of a picture with an alpha channel is not the same, so those keep blending.
    if (plainCopy && sPlainCopies && blend == SDL_BLENDMODE_BLEND && mOpaque && alpha == 255 && !IsTurned(state))
        blend = SDL_BLENDMODE_NONE;
    SDL_SetTextureColorMod(texture, ToByte(state.mColor.r), ToByte(state.mColor.g), ToByte(state.mColor.b));
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureAlphaMod(texture, alpha);
}

void TTexture::DrawTriangles(const SDL_Vertex* vertices, int count, const DrawState_t& state)
{
    SDL_Renderer* renderer = CurrentRenderer();
    if (!mTexture || !renderer) return;
    if (TLayerDraws::IsRecording()) {
        TLayerDraws::RecordUnkeepable();
        return;
    }
    ApplyState(state, false);
    RenderCopyExTri(renderer, mTexture, vertices, count);
}

void TTexture::Draw(const DrawState_t& state)
{
    SDL_Renderer* renderer = CurrentRenderer();
    if (!mTexture || !renderer || !(state.mAlpha > 0.0f)) return;
    const Matrix3_t& m = state.mMatrix;
    const float scaleX = SqrtF(m.m[0][0] * m.m[0][0] + m.m[0][1] * m.m[0][1] + m.m[0][2] * m.m[0][2]);
    const float scaleY = SqrtF(m.m[1][0] * m.m[1][0] + m.m[1][1] * m.m[1][1] + m.m[1][2] * m.m[1][2]);
    float srcX = 0.0f, srcY = 0.0f, srcW = static_cast<float>(mWidth), srcH = static_cast<float>(mHeight);
    if (state.mFlags & kDrawSourceRect) {
        srcX = state.mSrcX;
        srcY = state.mSrcY;
        srcW = state.mSrcW;
        srcH = state.mSrcH;
    }
    int flip = SDL_FLIP_NONE;
    if (state.mFlags & kDrawFlipX) flip |= SDL_FLIP_HORIZONTAL;
    if (state.mFlags & kDrawFlipY) flip |= SDL_FLIP_VERTICAL;
    float centerX = 0.0f, centerY = 0.0f;
    if (state.mFlags & kDrawCenter) {
        // The state's centre counts from the texture's corner; the copy counts from the source's.
        centerX = state.mCenterX - ((state.mFlags & kDrawSourceRect) ? srcX : 0.0f);
        centerY = state.mCenterY - ((state.mFlags & kDrawSourceRect) ? srcY : 0.0f);
    }
    const ScaledCopy_t copy{srcX, srcY, srcW, srcH, m.m[2][0], m.m[2][1], scaleX, scaleY, centerX, centerY};
    const auto drawCopy = [&] {
        if (FillInstead(state, m.m[2][0], m.m[2][1], srcW * scaleX, srcH * scaleY)) return;
        if (DrawSizedInstead(state, copy)) return;
        if (DrawPiecesInstead(state, copy)) return;
        ApplyState(state, true);
        RenderCopyExFloat(renderer, mTexture, srcX, srcY, srcW, srcH, m.m[2][0], m.m[2][1], scaleX, scaleY,
                          static_cast<double>(state.mAngle), centerX, centerY, static_cast<SDL_RendererFlip>(flip));
    };
    const bool recording = TLayerDraws::IsRecording();
    if (!recording && !TLayerDraws::IsPatching()) {
        drawCopy();
        return;
    }
    const LayerArea_t area = FindLayerArea(state, copy);
    if (recording)
        TLayerDraws::RecordPicture(mLayerId, mLook, mTexture, !mPath.empty() || mToldOfChanges, state, area);
    else
        TLayerDraws::DrawInParts(area.bounds, drawCopy);
}

namespace {
// Where and how large SDL puts a copy at the render scale in force: the same float steps, and the
// whole pixels it truncates them to.
struct Placement_t {
    float left = 0.0f, top = 0.0f, width = 0.0f, height = 0.0f;
    int x = 0, y = 0, w = 0, h = 0;
};

Placement_t PlaceCopyAt(const ScaledCopy_t& copy, float renderScaleX, float renderScaleY)
{
    Placement_t p;
    p.left = copy.dstX * renderScaleX;
    p.top = copy.dstY * renderScaleY;
    p.width = copy.srcW * copy.scaleX * renderScaleX;
    p.height = copy.srcH * copy.scaleY * renderScaleY;
    // A place or size no draw could have (a particle flown off, NaN from a file) is cut far off
    // any output, where sums with the viewport stay in range.
    auto whole = [](float value) {
        constexpr float kFarOff = 1 << 24;
        return SaturateToInt32(std::min(std::max(value, -kFarOff), kFarOff));
    };
    p.x = whole(p.left);
    p.y = whole(p.top);
    p.w = whole(p.width);
    p.h = whole(p.height);
    return p;
}

Placement_t PlaceCopy(SDL_Renderer* renderer, const ScaledCopy_t& copy)
{
    float renderScaleX = 1.0f, renderScaleY = 1.0f;
    SDL_RenderGetScale(renderer, &renderScaleX, &renderScaleY);
    return PlaceCopyAt(copy, renderScaleX, renderScaleY);
}
}  // namespace

LayerArea_t TTexture::FindLayerArea(const DrawState_t& state, const ScaledCopy_t& copy) const
{
    SDL_Renderer* renderer = CurrentRenderer();
    LayerArea_t area;
    SDL_Rect viewport{0, 0, 0, 0};
    const SDL_Rect drawable = TLayerDraws::GetDrawableArea(renderer, &viewport);
    if (IsTurned(state)) {  // anywhere it may draw
        area.bounds = drawable;
        return area;
    }
    // Only the software renderer keeps a layer: its copy fills that rectangle and nothing beside it,
    // so that pictures laid edge to edge (a font's letters) touch without meeting.
    const Placement_t p = PlaceCopy(renderer, copy);
    const SDL_Rect placed{p.x + viewport.x, p.y + viewport.y, p.w, p.h};
    if (!SDL_IntersectRect(&placed, &drawable, &area.bounds)) return LayerArea_t();
    area.placed = gRenderer->mIsSoftware;
    area.at = {p.x, p.y};
    if (!gRenderer->mIsSoftware || !sPlainCopies || state.mBlendMode != kBlendAlpha) return area;
    const bool opaque = mOpaque && ToByte(state.mAlpha) == 255;
    auto cover = [&](const SDL_Rect& rect) {
        if (opaque && !SDL_IntersectRect(&rect, &drawable, &area.covers)) area.covers = {0, 0, 0, 0};
    };
    if (mOneColour) {
        area.exactWhenCut = true;
    } else if (p.w == SaturateToInt32(copy.srcW) && p.h == SaturateToInt32(copy.srcH)) {
        area.exactWhenCut = true;
        cover(placed);
    } else if (mScaled) {
        if (const KeptCopy_t* kept = mScaled->Find(renderer, mTexture, copy, gRenderer->GetTargetsLost())) {
            area.exactWhenCut = true;
            cover(kept->bounds);
        }
    }
    return area;
}

bool TTexture::FillInstead(const DrawState_t& state, float dstX, float dstY, float dstW, float dstH)
{
    if (!mOneColour || !sPlainCopies || IsTurned(state) || state.mBlendMode != kBlendAlpha) return false;
    SDL_Renderer* renderer = CurrentRenderer();
    const Uint8 alpha = ToByte(state.mAlpha);
    // The colour modulation multiplies the texel as SDL's copy does.
    auto tint = [](Uint8 c, float mod) { return static_cast<Uint8>(c * ToByte(mod) / 255); };
    // Others' fills count on the renderer's colour and mode staying as they set them.
    const TDrawBlendScope blend(renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const TDrawColorScope colour(renderer, tint(mFillColour.r, state.mColor.r), tint(mFillColour.g, state.mColor.g),
                                 tint(mFillColour.b, state.mColor.b), alpha);
    const SDL_FRect rect{dstX, dstY, dstW, dstH};
    SDL_RenderFillRectF(renderer, &rect);
    return true;
}

bool TTexture::DrawSizedInstead(const DrawState_t& state, const ScaledCopy_t& copy)
{
    TSizedCopies* copies = TSizedCopies::InUse();
    if (!copies || !sPlainCopies || IsTurned(state) || state.mBlendMode != kBlendAlpha) return false;
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    if (SDL_GetTextureScaleMode(mTexture, &scaleMode) != 0 || scaleMode == SDL_ScaleModeNearest) return false;
    // The source rectangle as RenderCopyExFloat hands it to SDL, wholly inside the picture.
    const SDL_Rect src{static_cast<int>(std::lround(copy.srcX)), static_cast<int>(std::lround(copy.srcY)),
                       static_cast<int>(std::lround(copy.srcW)), static_cast<int>(std::lround(copy.srcH))};
    if (src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > mWidth || src.y + src.h > mHeight)
        return false;
    // At scale 1 (TSizedCopies::TUse): placed as SDL truncates the copy's place and size.
    const Placement_t p = PlaceCopyAt(copy, 1.0f, 1.0f);
    if (p.w <= 0 || p.h <= 0 || (p.w == src.w && p.h == src.h)) return false;
    // Wholly inside the viewport and the clip: a copy SDL cuts it samples by its cut.
    const SDL_Rect& open = copies->GetOpenArea();
    const SDL_Rect placed{p.x, p.y, p.w, p.h};
    if (placed.x < open.x || placed.y < open.y || placed.x + placed.w > open.x + open.w ||
        placed.y + placed.h > open.y + open.h)
        return false;
    SDL_Renderer* renderer = CurrentRenderer();
    SDL_Texture* sized = copies->Get(renderer, mTexture, mLook, src, p.w, p.h, gRenderer->GetTargetsLost());
    if (!sized) return false;
    ApplyState(state, true, sized);
    SDL_RenderCopy(renderer, sized, nullptr, &placed);
    return true;
}

bool TTexture::DrawPiecesInstead(const DrawState_t& state, const ScaledCopy_t& copy)
{
    if (!sPlainCopies || IsTurned(state) || state.mBlendMode != kBlendAlpha) return false;
    SDL_Renderer* renderer = CurrentRenderer();
    const Placement_t p = PlaceCopy(renderer, copy);
    if (p.w <= 0 || p.h <= 0) return false;
    int x = p.x, y = p.y;
    // The software renderer copies a picture at its own size on whole pixels; a graphics card
    // filters one that lands between them, where the pieces would land on whole pixels: there they
    // stand in only for a copy pixel for pixel.
    const bool software = gRenderer->mIsSoftware;
    const bool ownSize = software ? p.w == SaturateToInt32(copy.srcW) && p.h == SaturateToInt32(copy.srcH)
                                  : p.width == copy.srcW && p.height == copy.srcH;
    const TTexturePieces* pieces = mPieces.get();
    SDL_Texture* texture = mTexture;
    SDL_Texture* opaqueTwin = nullptr;
    if (ownSize) {
        if (!pieces || (state.mFlags & kDrawSourceRect)) return false;
        if (!software && (p.left != static_cast<float>(x) || p.top != static_cast<float>(y))) return false;
    } else {
        // Scaled, SDL samples the picture by the copy's place and clip: the kept copy has it so. A
        // graphics card's renderer keeps none (TScaledPicture), and is spared the asking.
        if (!software || !mToldOfChanges || static_cast<long>(p.w) * p.h < TScaledPicture::kMinArea) return false;
        if (!mScaled) mScaled = std::make_unique<TScaledPicture>();
        const KeptCopy_t* kept = mScaled->Ask(renderer, mTexture, mOpaque, copy, gRenderer->GetTargetsLost());
        if (!kept) return false;
        pieces = kept->pieces.get();
        texture = kept->texture.get();
        // The twin is unmodulated: a tinted draw takes the opaque pieces from the picture.
        const bool tinted =
            ToByte(state.mColor.r) != 255 || ToByte(state.mColor.g) != 255 || ToByte(state.mColor.b) != 255;
        if (!tinted) opaqueTwin = kept->opaqueTwin.get();
        x = kept->bounds.x;
        y = kept->bounds.y;
    }
    ApplyState(state, false, texture);
    const TRenderScaleScope outputPixels(renderer, 1.0f, 1.0f);
    pieces->Draw(renderer, texture, x, y, ToByte(state.mAlpha) == 255, opaqueTwin);
    return true;
}
