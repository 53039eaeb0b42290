/*
 * Moves pictures between places in steps. MarkToolUsed hands the picture's texture to a tool
 * through HandOut; a press with that tool on a place calls SwapWith, which exchanges the pictures
 * and starts the displaced one on its flight; Update carries it to the source place. The handle is
 * asked to check the puzzle when a flight lands, not at the swap. Both the flight time and that
 * check depend on mHandle, which the handle sets when the scene is shown.
 */
#include "scene/objects/TPlacesObject.h"

#include <cmath>

#include "app/TBaseBuffer.h"
#include "app/XmlHelpers.h"
#include "gfx/StaticImageXml.h"
#include "media/TSoundManager.h"
#include "scene/TGameSpace.h"
#include "scene/TTool.h"
#include "scene/objects/TObjectRecordGuard.h"
#include "scene/objects/TPlacesHandleObject.h"

bool TPlacesObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    // IsRight compares this whole name, folder included, with the texture name, so the two must be
    // spelled alike.
    mNeededImage = folder + GetXmlString(element, "needed_image");
    mLockAfterSet = GetXmlBool(element, "lock_after_set", false);
    mTakeSound = GetXmlString(element, "soundtake");
    mOverlay = StaticImage();
    LoadStaticImageXml(mOverlay, element, folder);
    mOverlay.mVisible = false;
    return true;
}

void TPlacesObject::LoadResources()
{
    TObject::LoadResources();
    if (!mOverlay.GetTextureName().empty()) mOverlay.SetTexture(mOverlay.GetTextureName());
}

void TPlacesObject::FreeResources()
{
    TObject::FreeResources();
    mOverlay.FreeTexture();
}

void TPlacesObject::Activate(int32_t n, int32_t x, int32_t y)
{
    mActivated = true;
}

void TPlacesObject::Unlock()
{
    if (!(mSet && mLockAfterSet)) mLocked = false;
}

// Takes effect on the first call only: a swap that later carries the picture away neither clears
// mSet nor hides the overlay.
void TPlacesObject::MarkSet()
{
    if (mSet) return;
    mSet = true;
    if (mLockAfterSet) Lock();
    mOverlay.mVisible = true;
    if (mImage)
        mOverlay.SetPosition(mImage->GetX(), mImage->GetY(), false);
    else
        mOverlay.SetPosition(GetX(), GetY(), false);
}

bool TPlacesObject::MarkToolUsed(int32_t n, std::vector<ToolEntry_t>& entries)
{
    if (!TObject::MarkToolUsed(n, entries)) return false;
    HandOut(*this, entries[static_cast<size_t>(n)].mName, mTakeSound, mTextureName, mReactions.Watch());
    mTaken = true;
    return true;
}

void TPlacesObject::HandOut(TObject& place, const std::string& toolName, const std::string& takeSound,
                            const std::string& texture, const TObjectLifeWatch& watch)
{
    if (TGameSpace* top = place.GetTopScene()) top->PlaySound(takeSound);
    // The scene that holds the place knows the tools of its pockets' files too.
    TGameSpace* scene = place.GetOwnerScene();
    TTool* tool = scene ? scene->FindListedTool(toolName) : nullptr;
    // Without a listed tool the take ends with the sound, and no source is recorded for a later
    // swap.
    if (!tool) return;
    tool->ShowContent(texture);
    // A drop on another place swaps only with the place the tool came from.
    tool->SetSourceObject(&place, watch);
}

bool TPlacesObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    if (mLocked) return false;
    int32_t x = 0;
    int32_t y = 0;
    PointOf(event, true, x, y);
    if (event.mButtons == 1 && event.mTool && HitTest(x, y)) {
        PlaySoundByName(mSoundTool);
        if (auto* source = dynamic_cast<TPlacesObject*>(event.mTool->GetSourceObject())) SwapWith(source);
    }
    // A swap does not end the press: the base still gets it, and its answer is returned.
    return TObject::OnMouseDown(event);
}

void TPlacesObject::SwapWith(TPlacesObject* source)
{
    // A picture dropped back on its own place keeps it.
    if (source != this) {
        // Image and name travel together, since the image is what moves on screen while IsRight
        // looks at the name alone.
        std::swap(mImage, source->mImage);
        std::swap(mTextureName, source->mTextureName);
    }
    // Only the dropped picture snaps here. The displaced one, now held by the source, keeps its
    // old coordinates, and FlyHome starts from them.
    if (mImage) mImage->SetPosition(GetX(), GetY(), false);
    source->mTaken = false;
    // Its picture must be seen flying home.
    source->SetVisible(true);
    source->FlyHome();
}

void TPlacesObject::FlyHome()
{
    if (!mImage) return;
    const float fromX = std::trunc(mImage->GetX());
    const float fromY = std::trunc(mImage->GetY());
    const float toX = std::trunc(GetX());
    const float toY = std::trunc(GetY());
    // Without a handle there is no flight time: the picture is home at once.
    const float perUnit = mHandle ? mHandle->GetMovingTime() : 0.0f;
    // From (100, 50) to (400, 450) is 500 units, which at 0.001 seconds per unit takes half a
    // second.
    const float distance = std::hypot(toX - fromX, toY - fromY);
    mFlyMover.MoveTo(fromX, fromY, toX, toY, distance * perUnit, 0.0f, 0, false);
}

bool TPlacesObject::Update(float dt)
{
    TObject::Update(dt);
    if (!mFlyMover.mActive) return false;
    const bool landed = mFlyMover.Update(dt);
    if (mImage) mImage->SetPosition(mFlyMover.mCurrentX, mFlyMover.mCurrentY, false);
    // Comes last, once the picture stands at its end point, because the completion reactions may
    // change the scene; no member is used afterwards.
    if (landed && mHandle) mHandle->CheckAndComplete();
    return false;
}

void TPlacesObject::Draw(float alphaFactor)
{
    TObject::Draw(alphaFactor);
    if (mVisible) mOverlay.Draw(1.0f);
}

void TPlacesObject::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    // LoadState reads these in the same order, the name first and then the four flags.
    out.WriteString(mTextureName);
    out.WriteByte(mActivated ? 1 : 0);
    out.WriteByte(mSet ? 1 : 0);
    out.WriteByte(mVisible ? 1 : 0);
    out.WriteByte(mTaken ? 1 : 0);
}

bool TPlacesObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    const bool whole = TObject::LoadState(in) && in.GetBytesLeft() >= 2;
    const std::string texture = whole ? in.ReadString() : std::string();
    // The flags are counted after the name is read, because its length varies.
    if (!whole || in.GetBytesLeft() < 4) {
        before.Restore();
        return false;
    }
    // The place's own fields change only from here on, with the record known to be whole, so the
    // guard need not cover them.
    const bool activated = in.ReadByte() != 0;
    const bool set = in.ReadByte() != 0;
    const bool visible = in.ReadByte() != 0;
    const bool taken = in.ReadByte() != 0;
    if (texture != mTextureName) {
        mTextureName = texture;
        if (mImage) mImage->SetTexture(texture);
    }
    mActivated = activated;
    mSet = set;
    // A take under way is not resumed: the picture counts as back, so a place saved as taken and
    // hidden is shown again.
    mTaken = false;
    SetVisible(visible || taken);
    // With mSet assigned directly, MarkSet would return early, so its lock and overlay steps are
    // repeated here.
    if (mSet && mLockAfterSet) {
        Lock();
        mOverlay.mVisible = true;
        mOverlay.SetPosition(GetX(), GetY(), true);
    }
    return true;
}
