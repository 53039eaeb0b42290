/*
 * Reads the old draw colour before setting the new one; with a null renderer both ends do nothing.
 */
#include "app/TDrawColorScope.h"

TDrawColorScope::TDrawColorScope(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) : mRenderer(renderer)
{
    if (!mRenderer) return;
    SDL_GetRenderDrawColor(mRenderer, &mR, &mG, &mB, &mA);
    SDL_SetRenderDrawColor(mRenderer, r, g, b, a);
}

TDrawColorScope::~TDrawColorScope()
{
    if (mRenderer) SDL_SetRenderDrawColor(mRenderer, mR, mG, mB, mA);
}
