#include "screens/TMainMenu.h"

#include "app/AppGlobals.h"
#include "app/Renderer.h"

TMainMenu::TMainMenu()
{
    mId = kWindowId;
    mName = "mainmenu";
    mWidth = gVirtualWidth;
    mHeight = gVirtualHeight;
    mAutoDelete = true;
}

void TMainMenu::DrawSelf()
{
    if (!gRenderer) return;
    gRenderer->FillRect({mX, mY, mWidth, mHeight}, 0.16f, 0.22f, 0.36f, 1.0f);
}
