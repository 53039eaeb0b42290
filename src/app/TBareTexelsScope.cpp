/*
 * Reads a texture's blend mode and modulation before overwriting them and writes them back on
 * destruction, so the texture must outlive the scope; with a null texture both ends do nothing.
 */
#include "app/TBareTexelsScope.h"

TBareTexelsScope::TBareTexelsScope(SDL_Texture* texture) : mTexture(texture)
{
    if (!mTexture) return;
    SDL_GetTextureBlendMode(mTexture, &mBlend);
    SDL_GetTextureColorMod(mTexture, &mR, &mG, &mB);
    SDL_GetTextureAlphaMod(mTexture, &mA);
    SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(mTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(mTexture, 255);
}

TBareTexelsScope::~TBareTexelsScope()
{
    if (!mTexture) return;
    SDL_SetTextureBlendMode(mTexture, mBlend);
    SDL_SetTextureColorMod(mTexture, mR, mG, mB);
    SDL_SetTextureAlphaMod(mTexture, mA);
}
