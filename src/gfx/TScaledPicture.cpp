#include "gfx/TScaledPicture.h"

#include <vector>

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

bool TScaledPicture::Prepare(SDL_Renderer* renderer, SDL_Texture* source, int width, int height, uint32_t targetsLost)
{
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(source, &mode);
    if (mTried && width == mWidth && height == mHeight && mode == mScaleMode && targetsLost == mTargetsLost)
        return mPieces != nullptr;
    // Without smoothing SDL blends while it scales, in its own rounding, which an unscaled blend of
    // the kept picture does not repeat; with it, SDL scales first and blends after, as here.
    if (mode == SDL_ScaleModeNearest) return false;
    // A graphics card scales and blends in one step at no cost worth a kept copy, and rounds
    // between the two steps where it does not.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
    // Built only between frames' targets: switching away from another target would lose its state.
    if (SDL_GetRenderTarget(renderer)) return false;
    Release();
    mWidth = width;
    mHeight = height;
    mScaleMode = mode;
    mTargetsLost = targetsLost;
    mTried = true;
    if (!Build(renderer, source)) Release(), mTried = true;
    return mPieces != nullptr;
}

bool TScaledPicture::Build(SDL_Renderer* renderer, SDL_Texture* source)
{
    // In the picture's own format: SDL blends its scaled copy from that format, and the blend's
    // rounding depends on it.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr);
    mTexture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, mWidth, mHeight);
    if (!mTexture) return false;
    SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_BLEND);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(source, &blend);
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    float scaleX = 1.0f, scaleY = 1.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    // The picture alone, scaled as SDL scales it before it blends a scaled copy.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    std::vector<uint32_t> pixels(static_cast<size_t>(mWidth) * mHeight);
    bool ok = SDL_SetRenderTarget(renderer, mTexture) == 0;
    if (ok) {
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        const SDL_Rect to{0, 0, mWidth, mHeight};
        ok = SDL_RenderCopy(renderer, source, nullptr, &to) == 0 &&
             SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), mWidth * 4) == 0;
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderSetScale(renderer, scaleX, scaleY);
    }
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    if (!ok) return false;
    mPieces = TTexturePieces::Cut(pixels.data(), mWidth, mHeight, mWidth);
    return mPieces != nullptr;
}
