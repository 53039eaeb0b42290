/*
 * Saves the renderer's blend mode before setting the new one; with a null renderer both ends do
 * nothing.
 */
#include "app/TDrawBlendScope.h"

TDrawBlendScope::TDrawBlendScope(SDL_Renderer* renderer, SDL_BlendMode mode) : mRenderer(renderer)
{
    if (!mRenderer) return;
    SDL_GetRenderDrawBlendMode(mRenderer, &mOuter);
    SDL_SetRenderDrawBlendMode(mRenderer, mode);
}

TDrawBlendScope::~TDrawBlendScope()
{
    if (mRenderer) SDL_SetRenderDrawBlendMode(mRenderer, mOuter);
}
