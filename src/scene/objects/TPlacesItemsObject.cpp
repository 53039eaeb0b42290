/*
 * Treats a place's content as an index into its children, and sends each later change of it
 * through SetIndex, which keeps visibility, rectangle and set mark in step. MarkToolUsed hands the
 * shown child's texture to a tool that remembers this place as its source. A press with that tool
 * on another item place trades the two indexes and lets the handle check the puzzle. A swap never
 * clears mSet; a loaded state can.
 */
#include "scene/objects/TPlacesItemsObject.h"

#include "app/TBaseBuffer.h"
#include "app/XmlHelpers.h"
#include "gfx/StaticImageXml.h"
#include "scene/TGameSpace.h"
#include "scene/TTool.h"
#include "scene/objects/TObjectRecordGuard.h"
#include "scene/objects/TPlacesItemsHandleObject.h"
#include "scene/objects/TPlacesObject.h"

bool TPlacesItemsObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mLockAfterSet = GetXmlBool(element, "lock_after_set", false);
    mCorrectIndex = GetXmlInt(element, "correctindex", 0);
    mIndex = GetXmlInt(element, "index", 0);
    mOverlay = StaticImage();
    LoadStaticImageXml(mOverlay, element, folder);
    mOverlay.mVisible = false;
    mTakeSound = GetXmlString(element, "soundtake");
    mCheckOnlyBounds = true;
    return true;
}

void TPlacesItemsObject::LoadResources()
{
    TObject::LoadResources();
    if (!mOverlay.GetTextureName().empty()) mOverlay.SetTexture(mOverlay.GetTextureName());
}

void TPlacesItemsObject::FreeResources()
{
    TObject::FreeResources();
    mOverlay.FreeTexture();
}

void TPlacesItemsObject::OnSceneShow()
{
    TObject::OnSceneShow();
    // Applies the index from load or from a record to the children, so a place that starts out
    // right is marked set here.
    SetIndex(mIndex);
}

void TPlacesItemsObject::Activate(int32_t n, int32_t x, int32_t y)
{
    mActivated = true;
}

void TPlacesItemsObject::Unlock()
{
    if (!(mSet && mLockAfterSet)) mLocked = false;
}

void TPlacesItemsObject::SetIndex(int32_t n)
{
    mIndex = n;
    // An index such as -1 hides all children, and the place then keeps its last rectangle.
    for (size_t i = 0; i < mChildren.size(); ++i) mChildren[i]->SetVisible(static_cast<int32_t>(i) == n);
    if (n >= 0 && static_cast<size_t>(n) < mChildren.size()) {
        TObject& shown = *mChildren[static_cast<size_t>(n)];
        SetPosition(shown.mX, shown.mY, false);
        mWidth = shown.mWidth;
        mHeight = shown.mHeight;
    }
    // Comes after the move, because MarkSet may put the overlay at the place's position.
    if (mIndex == mCorrectIndex) MarkSet();
}

void TPlacesItemsObject::MarkSet()
{
    // The handle calls this at each check for a right place; the early return leaves the overlay
    // where it was first put.
    if (mSet) return;
    mSet = true;
    if (mLockAfterSet) Lock();
    mOverlay.mVisible = true;
    if (mImage)
        mOverlay.SetPosition(mImage->GetX(), mImage->GetY(), mDrawType == 1);
    else
        mOverlay.SetPosition(GetX(), GetY(), mDrawType == 1);
}

bool TPlacesItemsObject::MarkToolUsed(int32_t n, std::vector<ToolEntry_t>& entries)
{
    if (!TObject::MarkToolUsed(n, entries)) return false;
    // The index may name no child, in which case an empty texture name is handed out.
    const bool shows = mIndex >= 0 && static_cast<size_t>(mIndex) < mChildren.size();
    const std::string texture = shows ? mChildren[static_cast<size_t>(mIndex)]->GetTextureName() : std::string();
    TPlacesObject::HandOut(*this, entries[static_cast<size_t>(n)].mName, mTakeSound, texture, mReactions.Watch());
    mTaken = true;
    return true;
}

bool TPlacesItemsObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    if (mLocked || !mVisible) return false;
    int32_t x = 0;
    int32_t y = 0;
    PointOf(event, true, x, y);
    auto* source = event.mTool ? dynamic_cast<TPlacesItemsObject*>(event.mTool->GetSourceObject()) : nullptr;
    if (event.mButtons == 1 && source && source != this && HitTest(x, y)) {
        PlaySceneSound(mSoundTool);
        // Their index is copied before it is overwritten: with 2 here and 0 there, the source gets
        // 2 and this place 0.
        const int32_t theirs = source->mIndex;
        source->SetIndex(mIndex);
        SetIndex(theirs);
        source->mTaken = false;
        if (mHandle) {
            // The completion reactions may destroy this place, so the watch is taken beforehand
            // and no member is touched once it reports the place gone.
            const TObjectLifeWatch alive = mReactions.Watch();
            mHandle->CheckAndComplete();
            if (!alive.IsAlive()) return true;
        }
    }
    return TObject::OnMouseDown(event);
}

void TPlacesItemsObject::Draw(float alphaFactor)
{
    TObject::Draw(alphaFactor);
    if (mVisible) mOverlay.Draw(1.0f);
}

void TPlacesItemsObject::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    out.WriteByte(mSet ? 1 : 0);
    out.WriteInt32(mIndex);
}

bool TPlacesItemsObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    // One byte for the set flag and four for the index make 5.
    if (!TObject::LoadState(in) || in.GetBytesLeft() < 5) {
        before.Restore();
        return false;
    }
    const bool set = in.ReadByte() != 0;
    const int32_t index = in.ReadInt32();
    // Assigned before SetIndex, so MarkSet returns early for a place already set; the block below
    // therefore locks it and shows the overlay itself.
    mSet = set;
    SetIndex(index);
    if (mSet && mLockAfterSet) {
        Lock();
        mOverlay.mVisible = true;
        mOverlay.SetPosition(GetX(), GetY(), true);
    }
    return true;
}
