#include "gfx/TClipScope.h"

#include "gfx/TKeptLayer.h"

TClipScope::TClipScope(SDL_Renderer* renderer, const SDL_Rect& rect) : mRenderer(renderer)
{
    if (!mRenderer) return;
    mOuterClipped = TKeptLayer::GetClip(mRenderer, mOuter);
    TKeptLayer::SetClip(mRenderer, &rect);
}

TClipScope::~TClipScope()
{
    if (mRenderer) TKeptLayer::SetClip(mRenderer, mOuterClipped ? &mOuter : nullptr);
}
