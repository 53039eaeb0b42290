#include "ui/TMyWindowContainer.h"

#include <algorithm>

#include "ui/TMyWindow.h"

bool TMyWindowContainer::Update(float dt)
{
    for (TMyWindow* child : mChildren) child->Update(dt);
    return mFinished;
}

void TMyWindowContainer::SetChildVisible(const std::string& name, bool visible)
{
    TMyWindow* child = FindChild(name);
    if (!child) return;
    child->mVisible = visible;
    if (!visible) child->mIsHovered = false;
}

float TMyWindowContainer::GetInheritedAlpha() const
{
    if (!mParent) return 1.0f;
    return mParent->GetInheritedAlpha() * mParent->mAlpha;
}

bool TMyWindowContainer::UpdateDelay(float dt)
{
    if (mShowDelay > 0.0f) mShowDelay = std::max(0.0f, mShowDelay - dt);
    return IsDelayOver();
}

void TMyWindowContainer::GetAbsolutePosition(int32_t& x, int32_t& y) const
{
    x = mX;
    y = mY;
    for (const TMyWindowContainer* p = mParent; p; p = p->mParent) {
        x += p->mX;
        y += p->mY;
    }
}

TMyWindow* TMyWindowContainer::FindChild(const std::string& name) const
{
    for (TMyWindow* child : mChildren)
        if (child->mName == name) return child;
    return nullptr;
}
