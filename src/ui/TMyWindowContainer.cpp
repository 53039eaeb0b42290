#include "ui/TMyWindowContainer.h"

#include <algorithm>

#include "ui/TMyWindow.h"

// Children are walked by index: a child's handler may add or remove siblings, and an index never
// reaches an entry that has been taken out.

bool TMyWindowContainer::Update(float dt)
{
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->Update(dt);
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
    // Steps of 0.1 s leave 1.5e-8 of a 0.5 s delay after five of them: what float subtraction leaves
    // over once the steps add up to the delay counts as run out.
    constexpr float kRoundingLeftover = 1e-6f;
    if (mShowDelay > 0.0f) {
        mShowDelay -= dt;
        if (mShowDelay < kRoundingLeftover) mShowDelay = 0.0f;
    }
    return IsDelayOver();
}

void TMyWindowContainer::RestoreTextures()
{
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->RestoreTextures();
}

void TMyWindowContainer::ReleaseTextures()
{
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->ReleaseTextures();
}

TMyWindow* TMyWindowContainer::FindChild(const std::string& name) const
{
    for (TMyWindow* child : mChildren)
        if (child->mName == name) return child;
    return nullptr;
}

TMyWindow* TMyWindowContainer::FindChildById(int32_t id) const
{
    for (TMyWindow* child : mChildren)
        if (child->mId == id) return child;
    return nullptr;
}

void TMyWindowContainer::ClearChildren(bool deleteChildren, bool recurse)
{
    while (!mChildren.empty()) {
        TMyWindow* child = mChildren.front();
        mChildren.erase(mChildren.begin());
        child->mParent = nullptr;
        if (recurse) child->ClearChildren(deleteChildren, recurse);
        if (deleteChildren) delete child;
    }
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

void TMyWindowContainer::SetChildrenDisabled(bool disabled)
{
    for (TMyWindow* child : mChildren) {
        child->mDisabled = disabled;
        child->SetChildrenDisabled(disabled);
    }
}

bool TMyWindowContainer::HasDescendant(const TMyWindowContainer* window) const
{
    // Searched from the top down, so a reference to a window that has since been deleted is only
    // compared, never followed.
    for (const TMyWindow* child : mChildren)
        if (child == window || child->HasDescendant(window)) return true;
    return false;
}
