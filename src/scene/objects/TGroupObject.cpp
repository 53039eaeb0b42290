/*
 * Passes what happens to the group on to its members, with the group's own base call first.
 * OnLoaded hands the group's hints and cursor to each child, replacing the child's own. Presses go
 * through the base container, and the members' cursors are updated afterwards.
 */
#include "scene/objects/TGroupObject.h"

void TGroupObject::OnLoaded()
{
    TTransparentObject::OnLoaded();
    // The tool cursor is used only when the group needs a tool and names no cursor itself; a named
    // cursor wins.
    const bool toolCursor = !mNeededTools.empty() && mCursor.empty();
    for (const auto& child : mChildren) {
        child->SetHintLists(mHints, mHintsLocked, mHintsTool);
        child->SetCursor(toolCursor ? "tool" : mCursor);
    }
}

void TGroupObject::Activate(int32_t n, int32_t x, int32_t y)
{
    TTransparentObject::Activate(n, x, y);
    for (const auto& child : mChildren) child->Activate(n, x, y);
}

void TGroupObject::Lock()
{
    TTransparentObject::Lock();
    for (const auto& child : mChildren) child->Lock();
}

void TGroupObject::Unlock()
{
    TTransparentObject::Unlock();
    for (const auto& child : mChildren) child->Unlock();
}

void TGroupObject::SetVisible(bool visible)
{
    TTransparentObject::SetVisible(visible);
    for (const auto& child : mChildren) child->SetVisible(visible);
}

// Once the group has taken its last tool, its members stop showing a tool cursor.
bool TGroupObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    const TObjectLifeWatch alive = mReactions.Watch();
    const bool taken = TTransparentObject::OnMouseDown(event);
    // The press may have destroyed the group, so its children and cursor are not touched until
    // this check.
    if (!alive.IsAlive()) return taken;
    if (taken && event.mTool && mCursor.empty() && IsClicksExhausted())
        for (const auto& child : mChildren) child->SetCursor("");
    return taken;
}

void TGroupObject::CollectHintTargets(std::vector<TObject*>& list)
{
    if (mChildren.empty() || !CanShowHint()) return;
    list.push_back(mChildren.front().get());
}
