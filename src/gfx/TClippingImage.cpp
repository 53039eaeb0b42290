/*
 * Draws the image at full alpha, with the clip held by a scope object so that it ends with the
 * call.
 */
#include "gfx/TClippingImage.h"

#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "gfx/TClipScope.h"

void TClippingImage::DrawClipped()
{
    SDL_Renderer* renderer = gRenderer ? gRenderer->renderer : nullptr;
    if (!renderer || (mClipX == 0 && mClipY == 0 && mClipW == 0 && mClipH == 0)) {
        Draw(1.0f);
        return;
    }
    const TClipScope clip(renderer, SDL_Rect{mClipX, mClipY, mClipW, mClipH});
    Draw(1.0f);
}
