#include "screens/TLogosWindow.h"

#include "app/AppGlobals.h"
#include "app/Renderer.h"

TLogosWindow::TLogosWindow()
{
    mName = "logos";
    mWidth = gVirtualWidth;
    mHeight = gVirtualHeight;
    mAutoDelete = true;
}

void TLogosWindow::DrawSelf()
{
    if (!gRenderer) return;
    gRenderer->FillRect({mX, mY, mWidth, mHeight}, 1.0f, 1.0f, 1.0f, 1.0f);
}
