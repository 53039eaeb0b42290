#include "screens/TPauseWindow.h"

#include "app/AppGlobals.h"
#include "app/Renderer.h"

TPauseWindow::TPauseWindow()
{
    mId = kWindowId;
    mName = "pause";
    mWidth = gVirtualWidth;
    mHeight = gVirtualHeight;
}

void TPauseWindow::DrawSelf()
{
    if (!gRenderer || !gRenderer->renderer) return;
    SDL_SetRenderDrawBlendMode(gRenderer->renderer, SDL_BLENDMODE_BLEND);
    gRenderer->FillRect({mX, mY, mWidth, mHeight}, 0.0f, 0.0f, 0.0f, 0.6f);
}
