#include "gfx/TClipScope.h"

TClipScope::TClipScope(SDL_Renderer* renderer, const SDL_Rect& rect) : mRenderer(renderer)
{
    if (!mRenderer) return;
    mOuterClipped = SDL_RenderIsClipEnabled(mRenderer) == SDL_TRUE;
    if (mOuterClipped) SDL_RenderGetClipRect(mRenderer, &mOuter);
    SDL_RenderSetClipRect(mRenderer, &rect);
}

TClipScope::~TClipScope()
{
    if (mRenderer) SDL_RenderSetClipRect(mRenderer, mOuterClipped ? &mOuter : nullptr);
}
