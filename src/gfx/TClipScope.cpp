/*
 * Saves the renderer's clip on construction and restores it on destruction, so nested scopes must
 * end in reverse order.
 */
#include "gfx/TClipScope.h"

#include "gfx/TLayerDraws.h"

TClipScope::TClipScope(SDL_Renderer* renderer, const SDL_Rect& rect) : mRenderer(renderer)
{
    if (!mRenderer) return;
    mOuterClipped = TLayerDraws::GetClip(mRenderer, mOuter);
    TLayerDraws::SetClip(mRenderer, &rect);
}

TClipScope::~TClipScope()
{
    if (mRenderer) TLayerDraws::SetClip(mRenderer, mOuterClipped ? &mOuter : nullptr);
}
