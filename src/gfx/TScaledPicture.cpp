#include "gfx/TScaledPicture.h"

#include <vector>

#include "gfx/RenderCopyEx.h"

TScaledPicture::~TScaledPicture()
{
    Release();
}

void TScaledPicture::Release()
{
    if (mTexture) SDL_DestroyTexture(mTexture);
    mTexture = nullptr;
    mPieces.reset();
    mTried = false;
}

bool TScaledPicture::ReadKey(SDL_Renderer* renderer, SDL_Texture* source, const ScaledCopy_t& copy,
                             uint32_t targetsLost, Key_t& key)
{
    key.copy = copy;
    key.targetsLost = targetsLost;
    SDL_GetTextureScaleMode(source, &key.scaleMode);
    if (SDL_GetRendererOutputSize(renderer, &key.outputW, &key.outputH) != 0) return false;
    SDL_RenderGetScale(renderer, &key.renderScaleX, &key.renderScaleY);
    // Read at scale 1, the viewport and the clip come back in output pixels, as SDL applies them.
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_Rect viewport{0, 0, 0, 0}, clip{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer, &viewport);
    key.viewport = {viewport.x, viewport.y, viewport.w, viewport.h};
    key.clipped = SDL_RenderIsClipEnabled(renderer);
    if (key.clipped) SDL_RenderGetClipRect(renderer, &clip);
    key.clip = {clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetScale(renderer, key.renderScaleX, key.renderScaleY);
    return true;
}

bool TScaledPicture::Prepare(SDL_Renderer* renderer, SDL_Texture* source, const ScaledCopy_t& copy,
                             uint32_t targetsLost)
{
    Key_t key;
    if (!ReadKey(renderer, source, copy, targetsLost, key)) return false;
    if (mTried && key == mKey) return mPieces != nullptr;
    // A copy that changes at every draw (a picture sliding or zooming) would be kept anew each
    // time: only one asked for twice running is kept.
    const bool steady = mHasPending && key == mPendingKey;
    mPendingKey = key;
    mHasPending = true;
    if (!steady) return false;
    // Without smoothing SDL blends while it scales, in its own rounding, which an unscaled blend of
    // the kept picture does not repeat; with it, SDL scales first and blends after, as here.
    if (key.scaleMode == SDL_ScaleModeNearest) return false;
    // A graphics card scales and blends in one step at no cost worth a kept copy, and rounds
    // between the two steps where it does not.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
    // Built only while drawing on the window from its origin: the kept picture is in its pixels.
    if (SDL_GetRenderTarget(renderer) || key.viewport[0] != 0 || key.viewport[1] != 0) return false;
    Release();
    mKey = key;
    mTried = true;
    if (!Build(renderer, source)) {
        Release();
        mTried = true;
    }
    return mPieces != nullptr;
}

bool TScaledPicture::Build(SDL_Renderer* renderer, SDL_Texture* source)
{
    // In the picture's own format: SDL scales into that format before it blends, and the blend's
    // rounding depends on it.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr);
    mTexture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, mKey.outputW, mKey.outputH);
    if (!mTexture) return false;
    SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_BLEND);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(source, &blend);
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    std::vector<uint32_t> pixels(static_cast<size_t>(mKey.outputW) * mKey.outputH);
    bool ok = SDL_SetRenderTarget(renderer, mTexture) == 0;
    if (ok) {
        // The window's view, then the very copy the whole draw asks for.
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        const SDL_Rect viewport{mKey.viewport[0], mKey.viewport[1], mKey.viewport[2], mKey.viewport[3]};
        const SDL_Rect clip{mKey.clip[0], mKey.clip[1], mKey.clip[2], mKey.clip[3]};
        SDL_RenderSetViewport(renderer, &viewport);
        SDL_RenderSetClipRect(renderer, mKey.clipped ? &clip : nullptr);
        SDL_RenderSetScale(renderer, mKey.renderScaleX, mKey.renderScaleY);
        const ScaledCopy_t& c = mKey.copy;
        ok = SDL_RenderCopyExFloat(renderer, source, 0.0f, 0.0f, c.srcW, c.srcH, c.dstX, c.dstY, c.scaleX, c.scaleY,
                                   0.0, c.centerX, c.centerY, SDL_FLIP_NONE) == 0;
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderSetViewport(renderer, nullptr);
        ok = ok &&
             SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), mKey.outputW * 4) == 0;
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderSetScale(renderer, mKey.renderScaleX, mKey.renderScaleY);
    }
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    if (!ok) return false;
    mPieces = TTexturePieces::Cut(pixels.data(), mKey.outputW, mKey.outputH, mKey.outputW);
    return mPieces != nullptr;
}
