#include "ui/TMyWindow.h"

TMyWindow::~TMyWindow()
{
    for (TMyWindow* child : mChildren) delete child;
}

void TMyWindow::Draw()
{
    if (!mVisible) return;
    DrawSelf();
    for (TMyWindow* child : mChildren) {
        if (!child->mAutoDraw) continue;
        child->mDrawOffsetX = mX;
        child->mDrawOffsetY = mY;
        child->Draw();
        child->mDrawOffsetX = 0;
        child->mDrawOffsetY = 0;
    }
    DrawOverlay();
}

void TMyWindow::OnShow()
{
    for (TMyWindow* child : mChildren) child->OnShow();
}

void TMyWindow::AddChild(TMyWindow* child)
{
    child->mParent = this;
    mChildren.push_back(child);
}

TMyWindow* TMyWindow::HitTest(int32_t x, int32_t y, int32_t* localX, int32_t* localY)
{
    if (!mVisible || !mMouseEnabled) return nullptr;
    if (x < mX || y < mY || x >= mX + mWidth || y >= mY + mHeight) return nullptr;
    int32_t innerX = x - mX, innerY = y - mY;
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it)
        if (TMyWindow* hit = (*it)->HitTest(innerX, innerY, localX, localY)) return hit;
    if (localX) *localX = innerX;
    if (localY) *localY = innerY;
    return this;
}
