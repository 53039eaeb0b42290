/*
 * Keeps one texture that callers renew through Ensure before use, then draw into inside a
 * TDrawScope and read back while it is still the target.
 */
#include "gfx/TRenderTarget.h"

#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "gfx/TTexture.h"
#include "gfx/TextureCache.h"

bool TRenderTarget::IsCurrent(int width, int height, uint32_t format) const
{
    const uint32_t lost = gRenderer ? gRenderer->GetTargetsLost() : 0;
    return mTexture && mTexture->GetWidth() == width && mTexture->GetHeight() == height && lost == mTargetsLost &&
           format == mFormat;
}

bool TRenderTarget::Ensure(int width, int height, uint32_t format)
{
    if (IsCurrent(width, height, format)) return false;
    mTexture.Reset();
    // The count is noted even when no texture comes of it: IsCurrent stays false while mTexture is
    // empty, so the next Ensure tries again.
    mTargetsLost = gRenderer ? gRenderer->GetTargetsLost() : 0;
    mFormat = format;
    mTexture = CreateTexture(width, height, mAccess, format);
    return true;
}

SDL_Texture* TRenderTarget::GetSdlTexture() const
{
    return mTexture ? mTexture->GetSdlTexture() : nullptr;
}

int TRenderTarget::GetWidth() const
{
    return mTexture ? mTexture->GetWidth() : 0;
}

// mScale is declared before mTarget, so the target found is put back first and the scale last.
TRenderTarget::TDrawScope::TDrawScope(SDL_Renderer* renderer, const TRenderTarget& target)
    // Without a picture the window would become the target: nothing is drawn then.
    : mScale(target.IsMade() ? renderer : nullptr, 1.0f, 1.0f),
      mTarget(target.IsMade() ? renderer : nullptr, target.GetSdlTexture())
{}

bool TRenderTarget::ReadBack(SDL_Renderer* renderer, const SDL_Rect* area, int width, int height,
                             std::vector<uint32_t>& pixels)
{
    pixels.resize(static_cast<size_t>(width) * height);
    // Rows are packed at 4 bytes a pixel, 400 for a width of 100, so width and height must match
    // the area read.
    if (SDL_RenderReadPixels(renderer, area, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0) return true;
    pixels.clear();
    return false;
}
