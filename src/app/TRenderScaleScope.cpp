/*
 * The outer scale is read before it is overwritten, so nested scopes unwind step by step in
 * reverse order.
 */
#include "app/TRenderScaleScope.h"

TRenderScaleScope::TRenderScaleScope(SDL_Renderer* renderer, float scaleX, float scaleY) : mRenderer(renderer)
{
    if (!mRenderer) return;
    SDL_RenderGetScale(mRenderer, &mOuterX, &mOuterY);
    SDL_RenderSetScale(mRenderer, scaleX, scaleY);
}

TRenderScaleScope::~TRenderScaleScope()
{
    if (mRenderer) SDL_RenderSetScale(mRenderer, mOuterX, mOuterY);
}
