/*
 * Treats a press without a tool as a click on the object, and one with a tool as an offer to the
 * part still waiting for it. A click steps the object's counter and runs its reactions. A tool
 * passes CanAcceptTool and FindToolTarget before the target's ApplyTool, and when AllDone agrees
 * the object applies it too. From then on mDone turns presses away. With mGroup set the object is
 * its own target, and events also go to the children, last to first, until one takes them.
 */
#include "scene/objects/TMultyToolObject.h"

#include <algorithm>

#include "app/TBaseBuffer.h"
#include "app/XmlHelpers.h"
#include "scene/TObjectListener.h"
#include "scene/TTool.h"
#include "scene/objects/TObjectRecordGuard.h"

bool TMultyToolObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mKeepOrder = GetXmlBool(element, "keeporder", false);
    mCheckCoords = GetXmlBool(element, "checkcoords", false);
    mGroup = GetXmlBool(element, "group", false);
    return true;
}

bool TMultyToolObject::NeedsTool()
{
    if (TObject::NeedsTool()) return true;
    for (const auto& child : mChildren)
        if (child->NeedsTool()) return true;
    return false;
}

bool TMultyToolObject::TreeAcceptsTool(TObject& object, TTool* tool, bool keepOrder)
{
    // The qualified call bypasses the override, which would lead straight back here without end.
    // For a child it also means that the search goes no deeper than one level.
    if (object.TObject::CanAcceptTool(tool)) return true;
    for (const auto& child : object.GetChildren()) {
        if (child->TObject::CanAcceptTool(tool)) return true;
        // This child still waits and did not accept the tool, so the later ones are not asked:
        // with parts for a key and then a rope, the rope is refused until the key has been
        // applied.
        if (keepOrder && child->NeedsTool() && !child->WasToolApplied()) return false;
    }
    return false;
}

bool TMultyToolObject::CanAcceptTool(TTool* tool)
{
    return TreeAcceptsTool(*this, tool, mKeepOrder);
}

TObject* TMultyToolObject::FindToolTarget(const std::string& name, int32_t x, int32_t y)
{
    for (const auto& child : mChildren) {
        const std::vector<std::string>& tools = child->GetNeededTools();
        // Children that have had their tool are passed over, so two parts naming the same tool are
        // served one after the other.
        if (child->WasToolApplied() || std::find(tools.begin(), tools.end(), name) == tools.end()) continue;
        if (mCheckCoords && !child->HitTest(x, y)) continue;
        return child.get();
    }
    return nullptr;
}

bool TMultyToolObject::AllDone()
{
    // A group never counts as done, so its presses go on being handled. Otherwise the answer is
    // true also when no child needs a tool.
    if (mGroup) return false;
    for (const auto& child : mChildren)
        if (child->NeedsTool() && !child->WasToolApplied()) return false;
    return true;
}

// Reactions and the listener may delete this object: after each call out the watch is read.
bool TMultyToolObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    mToolRejected = false;
    int32_t x = 0;
    int32_t y = 0;
    PointOf(event, true, x, y);
    const bool hit = HitTestTree(x, y, true);
    if (!hit || mDone) return false;
    const TObjectLifeWatch alive = mReactions.Watch();
    TTool* tool = event.mTool;
    if (!tool) {
        if (!mNeededTools.empty() && !IsClicksExhausted()) PlaySceneSound(mSoundNeedTool);
        // From -1 with mMaxClicks 3, three clicks bring the counter to 0, 1 and 2, and later ones
        // skip the step. With mFreezeClicks 2 it is held at 1, and that step runs again on each
        // click. The 64-bit casts keep the subtraction from overflowing at the lowest int32.
        if (static_cast<int64_t>(mClickCount) < static_cast<int64_t>(mMaxClicks) - 1) {
            ++mClickCount;
            mClickCount = static_cast<int32_t>(std::min<int64_t>(mClickCount, static_cast<int64_t>(mFreezeClicks) - 1));
            if (mClickCount >= 0) {
                ApplyFlagGroup(mClickCount, mReactions.mFlags);
                if (!alive.IsAlive()) return true;
                OnClickStep(mClickCount + 1, x, y);
                PlaySceneSound(mSound);
            }
        }
        ApplyClickReactions(x, y);
        if (!alive.IsAlive()) return true;
        // A counter that never moved off -1 names no entry.
        if (mClickCount >= 0 && static_cast<size_t>(mClickCount) < mToolEntries.size()) {
            ToolEntry_t& entry = mToolEntries[static_cast<size_t>(mClickCount)];
            gUsedToolEntries.push_back(&entry);
            if (entry.mMode != 0 && mListener) mListener->OnToolEntriesUsed({&entry}, this, 0.1f);
            if (!alive.IsAlive()) return true;
            if (mListener) mListener->OnClicked(this);
            if (!alive.IsAlive()) return true;
            // Hidden and locked without touching the hint effect.
            mVisible = false;
            mLocked = true;
        } else {
            if (mListener) mListener->OnClicked(this);
            if (!alive.IsAlive()) return true;
            if (mHideOnClick) SetVisible(false);
        }
    } else if (NeedsTool()) {
        if (CanAcceptTool(tool) && tool->IsUsable()) {
            TObject* target = mGroup ? this : FindToolTarget(tool->GetCurrentName(), x, y);
            // CanAcceptTool knows nothing of the point, so with "checkcoords" it may agree
            // although no waiting child lies under the pointer. The press is then taken without
            // effect, and mToolRejected stays false.
            if (target) {
                // The counter is stepped as a copy and written back only if StepCounter agrees, so
                // a refusal leaves the target as it was.
                int32_t counter = target->GetToolClickCount();
                if (StepCounter(counter, target->GetMaxClicksTool())) {
                    target->SetToolClickCount(counter);
                    target->ApplyTool(event);
                    if (!alive.IsAlive()) return true;
                    mDone = AllDone();
                    if (mDone) {
                        StepCounter(mToolClickCount, mMaxClicksTool);
                        ApplyTool(event);
                        if (!alive.IsAlive()) return true;
                    }
                }
            }
        } else {
            mToolRejected = true;
        }
    }
    if (mGroup) {
        for (size_t i = mChildren.size(); i-- > 0;) {
            // A child's handling may shorten the list: if five children become two during the call
            // for index 4, then 3 and 2 are skipped and 1 is next.
            if (i >= mChildren.size()) continue;
            // Leaving the loop here needs no look at the watch, as only the local hit is read
            // afterwards.
            if (mChildren[i]->OnMouseDown(event)) break;
            if (!alive.IsAlive()) return true;
        }
    }
    // A press on the object is taken even when its tool was rejected.
    return hit;
}

bool TMultyToolObject::OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken)
{
    if (TObject::OnMouseMove(event, hoverTaken)) return true;
    if (!mGroup) return false;
    // As in OnMouseDown, the index is checked against the present size at each turn.
    for (size_t i = mChildren.size(); i-- > 0;)
        if (i < mChildren.size() && mChildren[i]->OnMouseMove(event, hoverTaken)) return true;
    return false;
}

bool TMultyToolObject::OnMouseUp(const SceneMouseEvent_t& event)
{
    if (TObject::OnMouseUp(event)) return true;
    if (!mGroup) return false;
    for (size_t i = mChildren.size(); i-- > 0;)
        if (i < mChildren.size() && mChildren[i]->OnMouseUp(event)) return true;
    return false;
}

bool TMultyToolObject::OnInputOther(const SceneMouseEvent_t& event)
{
    // The base is not asked here, so outside a group this input is not taken.
    if (!mGroup) return false;
    for (size_t i = mChildren.size(); i-- > 0;)
        if (i < mChildren.size() && mChildren[i]->OnInputOther(event)) return true;
    return false;
}

void TMultyToolObject::ResetState()
{
    mDone = false;
    mCheckCoords = false;
    mGroup = false;
}

void TMultyToolObject::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    out.WriteByte(mDone ? 1 : 0);
}

bool TMultyToolObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    // When the final byte is missing the base part has already been read, hence the guard.
    if (!TObject::LoadState(in) || in.GetBytesLeft() < 1) {
        before.Restore();
        return false;
    }
    mDone = in.ReadByte() != 0;
    return true;
}
