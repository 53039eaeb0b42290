/*
 * Remembers the outer target and whether the switch succeeded; after a refused switch the
 * destructor leaves the target alone.
 */
#include "app/TRenderTargetScope.h"

TRenderTargetScope::TRenderTargetScope(SDL_Renderer* renderer, SDL_Texture* target) : mRenderer(renderer)
{
    if (!mRenderer) return;
    mOuter = SDL_GetRenderTarget(mRenderer);
    mSet = SDL_SetRenderTarget(mRenderer, target) == 0;
}

TRenderTargetScope::~TRenderTargetScope()
{
    if (mRenderer && mSet) SDL_SetRenderTarget(mRenderer, mOuter);
}
