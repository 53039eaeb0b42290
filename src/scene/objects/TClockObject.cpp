/*
 * Routes mouse input to the hands and decides when the clock is solved. OnMouseDown sends a press
 * with a tool to PressWithTool and a plain press to PressWithoutTool; both end by setting mMarked
 * and running event row 0, the plain one through Complete. Moves go first to the hands being
 * dragged, and a release goes to every child. Presses, reactions and listener calls may destroy
 * the clock, so a life watch is taken beforehand and asked before members are used again.
 */
#include "scene/objects/TClockObject.h"

#include "app/XmlHelpers.h"
#include "gfx/TGameCursors.h"
#include "scene/TObjectListener.h"
#include "scene/objects/TClockArrowObject.h"

bool TClockObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    // "onclick" is the base's own key (default true): without it a plain press never turns a hand.
    mKeepOrder = GetXmlBool(element, "keeporder", false);
    return true;
}

// Compares the exact type id, so the static cast needs no RTTI; null and children of other kinds
// both give null, which lets callers test and filter in one step.
TClockArrowObject* TClockObject::AsArrow(TObject* object)
{
    return object && object->GetType() == TClockArrowObject::kTypeId ? static_cast<TClockArrowObject*>(object)
                                                                     : nullptr;
}

bool TClockObject::AllArrowsMarked() const
{
    // Children that are not hands are passed over, so a clock without hands would answer true;
    // PressWithoutTool asks only after it has found a marked hand.
    for (const auto& child : mChildren)
        if (AsArrow(child.get()) && !child->GetMarkFlag()) return false;
    return true;
}

void TClockObject::ShowActiveCursor()
{
    TGameCursors* cursors = TGameCursors::Existing();
    if (!cursors) return;
    TGameCursor* active = cursors->Find("active");
    if (active && active != cursors->GetCurrent()) cursors->Select("active");
}

bool TClockObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    // A locked clock refuses tools outright, while a plain press still reports whether it landed
    // on the clock, without reaching any hand.
    if (mLocked) return event.mTool ? false : TObject::HitTestTree(event.mX, event.mY, true);
    const bool hit = HitTestTree(event.mX, event.mY, true);
    if (hit && !mMarked) ShowActiveCursor();
    return event.mTool ? PressWithTool(event, hit) : PressWithoutTool(event, hit);
}

bool TClockObject::PressWithTool(const SceneMouseEvent_t& event, bool hit)
{
    if (!NeedsTool()) return hit;
    if (!CanAcceptTool(event.mTool)) {
        mToolRejected = true;
        return hit;
    }
    TObject* taker = nullptr;
    // The first child that accepts is the same one that made CanAcceptTool answer true, so
    // "keeporder" needs no second check here.
    for (const auto& child : mChildren) {
        if (!child->CanAcceptTool(event.mTool)) continue;
        taker = child.get();
        break;
    }
    const TObjectLifeWatch alive = mReactions.Watch();
    // The order of these tests matters: the hand's press may destroy the clock, so the watch is
    // asked before the hand or the children are read again.
    if (!taker || !taker->OnMouseDown(event) || !alive.IsAlive()) return hit;
    if (!AsArrow(taker) || !taker->GetMarkFlag()) return hit;
    // One child still without its tool keeps the clock unmarked: with two of three served,
    // allApplied ends false and the event row waits for a later press.
    bool allApplied = true;
    for (const auto& child : mChildren) allApplied = allApplied && child->WasToolApplied();
    mMarked = allApplied;
    if (!mMarked) return hit;
    ApplyEventReactions(0);
    if (alive.IsAlive()) ApplyTool(event);
    return hit;
}

// Every hand hears the press; once one holds (or was held before), the later ones are kept from
// picking themselves up, so that only one hand turns at a time.
bool TClockObject::PressWithoutTool(const SceneMouseEvent_t& event, bool hit)
{
    if (!mOnClick || mMarked) return false;
    if (!StepCounter(mClickCount, mMaxClicks)) return hit;
    // Noted before the loop, because the loop asks IsDragging again after each press, when the
    // answer may have changed.
    bool anyDragging = false;
    for (const auto& child : mChildren)
        if (TClockArrowObject* arrow = AsArrow(child.get())) anyDragging = anyDragging || arrow->IsDragging();
    const TObjectLifeWatch alive = mReactions.Watch();
    bool holdRest = false;
    // Goes by index and reads the size anew each round, since a press can change mChildren and
    // would invalidate an iterator.
    for (size_t i = 0; i < mChildren.size(); ++i) {
        TObject* child = mChildren[i].get();
        child->OnMouseDown(event);
        if (!alive.IsAlive()) return true;
        if (i >= mChildren.size() || mChildren[i].get() != child) continue;  // the press changed the list
        TClockArrowObject* arrow = AsArrow(child);
        // The hand has already heard the press and is dropped afterwards. If the first of three
        // hands picks itself up, holdRest is set and the other two are each pressed, then stopped.
        if (holdRest && arrow) arrow->StopDrag();
        if (anyDragging || (arrow && arrow->IsDragging())) holdRest = true;
        if (!arrow || !arrow->GetMarkFlag() || !AllArrowsMarked()) continue;
        Complete(event);
        return true;
    }
    return hit;
}

void TClockObject::Complete(const SceneMouseEvent_t& event)
{
    const TObjectLifeWatch alive = mReactions.Watch();
    // Marked before the reactions run, so a plain press arriving from inside them stops at the
    // mMarked test and cannot complete the clock twice.
    mMarked = true;
    ApplyEventReactions(0);
    if (!alive.IsAlive()) return;
    ApplyClick(event);
    if (!alive.IsAlive()) return;
    // The clock hands out the tool entry of this click, when it has one.
    if (mClickCount < 0 || static_cast<size_t>(mClickCount) >= mToolEntries.size()) {
        if (mListener) mListener->OnClicked(this);
        return;
    }
    // The click count is the index: at count 0 the first entry is handed out. A pointer into
    // mToolEntries goes on the global list, so that vector must not reallocate while the pointer
    // is in use.
    ToolEntry_t* entry = &mToolEntries[static_cast<size_t>(mClickCount)];
    gUsedToolEntries.push_back(entry);
    if (entry->mMode != 0 && mListener) mListener->OnToolEntriesUsed({entry}, this, 0.1f);
    if (!alive.IsAlive()) return;
    if (mListener) mListener->OnClicked(this);
    if (!alive.IsAlive()) return;
    if (mHideOnClick) {
        mLocked = true;
        SetVisible(false);
    }
}

bool TClockObject::OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken)
{
    bool taken = false;
    // Dragged hands get the move first, so the hover of another child cannot take it from the hand
    // being turned. The second pass skips them, so they do not hear the same move twice.
    for (size_t i = 0; i < mChildren.size(); ++i) {
        TClockArrowObject* arrow = AsArrow(mChildren[i].get());
        if (arrow && arrow->IsDragging() && arrow->OnMouseMove(event, hoverTaken)) taken = true;
    }
    if (taken) return true;
    for (size_t i = 0; i < mChildren.size(); ++i) {
        TClockArrowObject* arrow = AsArrow(mChildren[i].get());
        if (arrow && arrow->IsDragging()) continue;
        if (mChildren[i]->OnMouseMove(event, hoverTaken)) return true;
    }
    return false;
}

bool TClockObject::OnMouseUp(const SceneMouseEvent_t& event)
{
    bool any = false;
    // No early return here: each child must hear the release, even after another has taken it.
    for (size_t i = 0; i < mChildren.size(); ++i)
        if (mChildren[i]->OnMouseUp(event)) any = true;
    return any;
}

bool TClockObject::HitTestTree(int32_t x, int32_t y, bool respectLock)
{
    // Children are tested as well, so a point on a hand that reaches beyond the clock's own area
    // still counts as a hit.
    if (TObject::HitTestTree(x, y, respectLock)) return true;
    for (const auto& child : mChildren)
        if (child->HitTestTree(x, y, respectLock)) return true;
    return false;
}

bool TClockObject::NeedsTool()
{
    for (const auto& child : mChildren)
        if (child->NeedsTool()) return true;
    return false;
}

// With "keeporder" a hand takes a tool only once every earlier hand that wants one has had its own.
bool TClockObject::CanAcceptTool(TTool* tool)
{
    // Take hands A and B, with a tool that only B accepts while A still waits for its own. With
    // "keeporder" the loop stops at A and answers false; without it, B is reached and answers
    // true.
    for (const auto& child : mChildren) {
        if (child->CanAcceptTool(tool)) return true;
        if (mKeepOrder && child->NeedsTool() && !child->WasToolApplied()) return false;
    }
    return false;
}
