// A picture as SDL scales it to one size, kept in a texture of that size and cut into pieces by its
// alpha like the picture itself, so that a scaled draw of a frame with a see-through middle copies
// only its visible pieces, unscaled. With a smoothing filter SDL scales a blended copy by first
// scaling the picture alone, then blending the result: drawing the kept result gives the same
// pixels. Without one it blends as it scales, so those draws stay whole.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>

#include "common/TUncopyable.h"
#include "gfx/TTexturePieces.h"

class TScaledPicture : public TUncopyable {
public:
    ~TScaledPicture();
    // Scales source to width x height unless it is kept at that size already; false when it cannot
    // (no smoothing, the renderer draws into a target of its own, or SDL fails) or the pieces
    // would not pay.
    bool Prepare(SDL_Renderer* renderer, SDL_Texture* source, int width, int height, uint32_t targetsLost);
    SDL_Texture* GetTexture() const { return mTexture; }
    const TTexturePieces* GetPieces() const { return mPieces.get(); }

private:
    bool Build(SDL_Renderer* renderer, SDL_Texture* source);
    void Release();

    SDL_Texture* mTexture = nullptr;
    std::unique_ptr<TTexturePieces> mPieces;
    int mWidth = 0;
    int mHeight = 0;
    SDL_ScaleMode mScaleMode = SDL_ScaleModeNearest;
    uint32_t mTargetsLost = 0;
    bool mTried = false;  // the size above was tried; mPieces says whether it paid
};
