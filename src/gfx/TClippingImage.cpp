#include "gfx/TClippingImage.h"

#include "app/AppGlobals.h"
#include "app/Renderer.h"

void TClippingImage::DrawClipped()
{
    SDL_Renderer* renderer = gRenderer ? gRenderer->renderer : nullptr;
    if (!renderer || (mClipX == 0 && mClipY == 0 && mClipW == 0 && mClipH == 0)) {
        Draw(1.0f);
        return;
    }
    const SDL_Rect clip{mClipX, mClipY, mClipW, mClipH};
    SDL_RenderSetClipRect(renderer, &clip);
    Draw(1.0f);
    SDL_RenderSetClipRect(renderer, nullptr);
}
