/*
 * Carries drawing, input and ownership through a tree of windows in which each position is
 * relative to the parent. Drawing goes down the tree adding up offsets, and the hit search goes
 * down subtracting them, so both must treat a position alike. The order of the child list is
 * shared state: later children are drawn over earlier ones and are found first under the pointer.
 * Press, move and release handlers tell the listener first, then climb to the parent if the
 * propagate mask has their bit.
 */
#include "ui/TMyWindow.h"

#include <algorithm>

#include "gfx/TGameCursors.h"
#include "media/TSoundManager.h"
#include "ui/TMyWindowManager.h"

namespace {
// Null for a null parent or a container that is not a window, which ends the climb of a propagated
// event.
TMyWindow* ParentWindow(TMyWindowContainer* parent)
{
    return dynamic_cast<TMyWindow*>(parent);
}
}  // namespace

TMyWindow::~TMyWindow()
{
    if (mIsHovered)
        if (TGameCursors* cursors = TGameCursors::Existing()) cursors->SelectDefault();
    // The manager must not keep a reference to a window that no longer exists.
    if (TMyWindowManager* manager = TMyWindowManager::Existing()) manager->ForgetWindow(this);
    // Leaving the parent's list here lets a child be deleted on its own, without the parent
    // deleting it again later.
    if (mParent) {
        std::vector<TMyWindow*>& siblings = mParent->mChildren;
        auto it = std::find(siblings.begin(), siblings.end(), this);
        if (it != siblings.end()) siblings.erase(it);
        mParent = nullptr;
    }
    // The list is emptied and each child's parent cleared before the delete, so a child's
    // destructor finds no list to erase itself from while this loop runs.
    std::vector<TMyWindow*> children;
    children.swap(mChildren);
    for (TMyWindow* child : children) {
        child->mParent = nullptr;
        delete child;
    }
}

void TMyWindow::Draw()
{
    if (!mVisible) return;
    DrawSelf();
    // A child is drawn at its position plus where this window itself is drawn, so that drawing
    // agrees with the hit test at any depth.
    const int32_t drawX = mX + mDrawOffsetX;
    const int32_t drawY = mY + mDrawOffsetY;
    for (size_t i = 0; i < mChildren.size(); ++i) {
        TMyWindow* child = mChildren[i];
        if (!child->mAutoDraw) continue;
        child->mDrawOffsetX = drawX;
        child->mDrawOffsetY = drawY;
        child->Draw();
        // The offset holds only during the child's draw. With this window at 100 and its own
        // offset 20, a child at 5 gets offset 120 and hands 125 to its children.
        child->mDrawOffsetX = 0;
        child->mDrawOffsetY = 0;
    }
    DrawOverlay();
}

void TMyWindow::Prepare()
{
    if (!mVisible) return;
    PrepareSelf();
    for (size_t i = 0; i < mChildren.size(); ++i)
        if (mChildren[i]->mAutoDraw) mChildren[i]->Prepare();
}

void TMyWindow::OnMouseDown(MouseEvent_t* event)
{
    if (mListener) mListener->OnWindowMouseDown(this, event);
    PlaySoundByName(mSoundDown);
    if (mPropagateMask & kPropagateDown)
        if (TMyWindow* parent = ParentWindow(mParent)) parent->OnMouseDown(event);
}

void TMyWindow::OnMouseMove(MouseEvent_t* event)
{
    if (mListener) mListener->OnWindowMouseMove(this, event);
    if (mPropagateMask & kPropagateMove)
        if (TMyWindow* parent = ParentWindow(mParent)) parent->OnMouseMove(event);
}

void TMyWindow::OnMouseUp(MouseEvent_t* event)
{
    if (mListener) mListener->OnWindowMouseUp(this, event);
    if (mPropagateMask & kPropagateUp)
        if (TMyWindow* parent = ParentWindow(mParent)) parent->OnMouseUp(event);
}

void TMyWindow::OnMouseEnter()
{
    // Disabling silences the sound only; the hover flag and the listener call still follow.
    if (!mDisabled) PlaySoundByName(mSoundEnter);
    mIsHovered = true;
    if (mListener) mListener->OnWindowEnter(this);
}

void TMyWindow::OnMouseLeave()
{
    if (!mDisabled) PlaySoundByName(mSoundLeave);
    mIsHovered = false;
    if (mListener) mListener->OnWindowLeave(this);
}

void TMyWindow::SetHandCursor(bool hand)
{
    TGameCursors* cursors = TGameCursors::Existing();
    if (!cursors) return;
    if (hand)
        cursors->Select("hand");  // nothing when the set has no "hand" or it is current already
    else
        cursors->SelectDefault();
}

void TMyWindow::OnShow()
{
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->OnShow();
}

void TMyWindow::OnHide()
{
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->OnHide();
}

void TMyWindow::Show()
{
    mVisible = true;
    OnShow();
}

void TMyWindow::Hide()
{
    mVisible = false;
    // The flag is cleared directly, so hiding plays no leave sound and sends the listener no leave
    // call.
    mIsHovered = false;
    OnHide();
}

bool TMyWindow::OnKeyDown(KeyEvent_t* event)
{
    for (size_t i = 0; i < mChildren.size(); ++i)
        if (mChildren[i]->OnKeyDown(event)) return true;
    return false;
}

bool TMyWindow::OnKeyUp(KeyEvent_t* event)
{
    for (size_t i = 0; i < mChildren.size(); ++i)
        if (mChildren[i]->OnKeyUp(event)) return true;
    return false;
}

void TMyWindow::OnTextInput(int32_t text)
{
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->OnTextInput(text);
}

bool TMyWindow::ContainsPoint(int32_t x, int32_t y) const
{
    // The right and bottom edges are outside: x 10 with width 5 covers 10 to 14.
    return x >= mX && x < mX + mWidth && y >= mY && y < mY + mHeight;
}

bool TMyWindow::HitTest(int32_t x, int32_t y)
{
    return ContainsPoint(x, y) && HitTestLocal(x - mX, y - mY);
}

void TMyWindow::SetPosition(int32_t x, int32_t y)
{
    SetRect(x, y, mWidth, mHeight);
}

void TMyWindow::SetSize(int32_t width, int32_t height)
{
    SetRect(mX, mY, width, height);
}

void TMyWindow::MoveBy(int32_t dx, int32_t dy)
{
    // Shifts the stored corner itself, so the anchors play no part, unlike in SetPosition.
    mX += dx;
    mY += dy;
}

void TMyWindow::SetRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    mWidth = width;
    mHeight = height;
    AlignPosition(x, y, &mX, &mY);
}

void TMyWindow::UnhoverChildrenOutside(int32_t x, int32_t y)
{
    for (size_t i = 0; i < mChildren.size(); ++i) {
        TMyWindow* child = mChildren[i];
        // The point is made relative to this window before the test, and only direct children are
        // checked.
        if (!child->mIsHovered || child->HitTest(x - mX, y - mY)) continue;
        child->mIsHovered = false;
        child->OnMouseLeave();
        if (child->mHandCursor) child->SetHandCursor(false);
    }
}

void TMyWindow::BringToFront()
{
    if (!mParent) return;
    std::vector<TMyWindow*>& siblings = mParent->mChildren;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    siblings.push_back(this);
}

void TMyWindow::AlignPosition(int32_t x, int32_t y, int32_t* outX, int32_t* outY) const
{
    // For x 100 and width 40, centring gives 80, the right edge 60, and other values leave 100.
    int32_t ax = x, ay = y;
    if (mHAlign == 0)
        ax -= mWidth / 2;
    else if (mHAlign == 1)
        ax -= mWidth;
    if (mVAlign == 0)
        ay -= mHeight / 2;
    else if (mVAlign == 1)
        ay -= mHeight;
    if (outX) *outX = ax;
    if (outY) *outY = ay;
}

void TMyWindow::AddChild(TMyWindow* child)
{
    if (!child) return;
    // The child must not be in another window's list, as nothing here takes it out of one.
    child->mParent = this;
    mChildren.push_back(child);
}

TMyWindow* TMyWindow::FindWindowAt(int32_t x, int32_t y, int32_t* localX, int32_t* localY)
{
    const int32_t innerX = x - mX, innerY = y - mY;
    // Children are searched before this window's own bounds are tested, so one lying outside its
    // parent can still be hit. A child that is skipped takes its whole subtree with it.
    for (size_t i = mChildren.size(); i-- > 0;) {
        TMyWindow* child = mChildren[i];
        if (!child->mVisible || !child->AcceptsInput() || child->mAlpha == 0.0f) continue;
        if (TMyWindow* hit = child->FindWindowAt(innerX, innerY, localX, localY)) return hit;
    }
    // A listener's answer replaces the visibility and alpha check, but the point must still pass
    // HitTest.
    const bool qualifies = mListener ? mListener->AcceptWindowHit(this, innerX, innerY) : (mVisible && mAlpha > 0.0f);
    if (!qualifies || !HitTest(x, y)) return nullptr;
    if (localX) *localX = innerX;
    if (localY) *localY = innerY;
    return this;
}
