/*
 * Plays the children as frames by making one visible at a time. Activate starts a timer for the
 * current child, and each time it runs out Update moves mIndex on, wrapping to 0 and counting a
 * cycle after the last child. Only the index is added to the saved record, so a loaded object that
 * is active starts its cycle count afresh.
 */
#include "scene/objects/TCadrItemsObject.h"

#include "app/TBaseBuffer.h"
#include "app/TLog.h"
#include "app/XmlHelpers.h"
#include "scene/objects/ObjectTimes.h"
#include "scene/objects/TObjectRecordGuard.h"

bool TCadrItemsObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mSpeed = ReadObjectSeconds(element, "speed", 0.0f, mName, true);
    mCount = GetXmlInt(element, "count", 1);
    mDoVisibleOnFirstEnter = GetXmlBool(element, "dovisibleonfirstenter", true);
    mIndex = 0;
    return true;
}

void TCadrItemsObject::ShowOnly(int32_t index)
{
    for (int32_t i = 0; i < ChildCount(); ++i) mChildren[static_cast<size_t>(i)]->SetVisible(i == index);
}

void TCadrItemsObject::Activate(int32_t n, int32_t x, int32_t y)
{
    TObject::Activate(n, x, y);
    mActive = true;
    mCycles = 0;
    mFrameTimer.StartUnit(mSpeed);
    ShowOnly(mIndex);
}

void TCadrItemsObject::Deactivate(int32_t n, int32_t x, int32_t y)
{
    TObject::Deactivate(n, x, y);
    mActive = false;
}

void TCadrItemsObject::OnAfterLoad()
{
    if (mActive)
        Activate(0, 0, 0);
    else if (mDoVisibleOnFirstEnter)
        ShowOnly(mIndex);
}

bool TCadrItemsObject::Update(float dt)
{
    if (!mActive) return false;
    TObject::Update(dt);
    if (!mFrameTimer.Update(dt)) return false;
    if (++mIndex >= ChildCount()) {
        ++mCycles;
        mIndex = 0;
        // With 3 children and "count" 2, the sixth expiry from child 0 ends the run. A count of 0
        // never matches, because mCycles is already 1 at the first test.
        if (mCount != -1 && mCycles == mCount) {
            // The last child stays: the reactions decide what comes after it.
            mActive = false;
            // mActive is cleared beforehand, so a reaction that activates the object again is not
            // undone. mIndex is already 0, so that run starts with the first child.
            ApplyEventReactions(0);
            return false;
        }
    }
    mFrameTimer.StartUnit(mSpeed);
    ShowOnly(mIndex);
    return false;
}

void TCadrItemsObject::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    out.WriteInt32(mIndex);
}

bool TCadrItemsObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    if (!TObject::LoadState(in) || in.GetBytesLeft() < 4) {
        before.Restore();
        return false;
    }
    const int32_t index = in.ReadInt32();
    if (!IsFrameIndex(index)) {
        TLog::Instance()->Write("frame object %s: saved child %d is not one of its %d, not loaded", mName.c_str(),
                                index, ChildCount());
        before.Restore();
        return false;
    }
    mIndex = index;
    // Follows the index assignment because Activate shows the child mIndex names.
    if (mActive) Activate(0, 0, 0);
    return true;
}
