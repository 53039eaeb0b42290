/*
 * Adds flight, capture and a lens mask to a video object. A hover with the catcher starts the
 * mover, Update carries the ghost along it, and a press with the catcher that the base accepts
 * marks it caught. Drawing depends on the mask hit that the player reports.
 */
#include "scene/objects/TGhostObject.h"

#include <tinyxml.h>

#include <cmath>

#include "app/TBaseBuffer.h"
#include "app/TBufferBin.h"
#include "app/XmlHelpers.h"
#include "common/Saturate.h"
#include "scene/ObjectReactions.h"
#include "scene/objects/GhostFlight.h"

bool TGhostObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TVideoObject::Load(element, folder)) return false;
    // The "findghost" groups replace whatever the base load left in mTFlags.
    mReactions.mTFlags = ParseFlagGroups(GetXmlString(element, "findghost"));
    // The catcher stays in the hand and makes no drop sound: the hunt goes on.
    mHoldToolAfterUse = 1;
    mSoundTool.clear();
    // Flee targets are picked around this loaded place, not the current one, so repeated flights
    // do not add up to a drift.
    mStartX = SaturateToInt32(GetX());
    mStartY = SaturateToInt32(GetY());
    return true;
}

void TGhostObject::LoadResources()
{
    if (!mCaught) TVideoObject::LoadResources();
}

bool TGhostObject::Update(float dt)
{
    if (mMover.mActive) {
        mMover.Update(dt);
        SetPosition(mMover.mCurrentX, mMover.mCurrentY, true);
    }
    return TVideoObject::Update(dt);
}

bool TGhostObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    // Without the catcher the ghost is not there to be pressed.
    if (!GhostFlight::HoldsCatcher(event, mNeededTools) || !TVideoObject::OnMouseDown(event)) return false;
    mCaught = true;
    return true;
}

bool TGhostObject::OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken)
{
    if (!GhostFlight::HoldsCatcher(event, mNeededTools) || !TVideoObject::OnMouseMove(event, hoverTaken)) return false;
    // A hover during a flight leaves it alone; a new target is picked only once the mover has
    // stopped.
    if (!mMover.mActive)
        GhostFlight::Start(mMover, SaturateToInt32(GetX()), SaturateToInt32(GetY()), PickFleeTarget(),
                           GhostFlight::SceneSpeed());
    return true;
}

Point_t TGhostObject::PickFleeTarget() const
{
    return GhostFlight::PickTarget(mStartX, mStartY, SaturateToInt32(mWidth), SaturateToInt32(mHeight));
}

void TGhostObject::SetToolMask(int32_t x, int32_t y, const TexturePtr& mask)
{
    // There may be no player, and then the mask is simply dropped.
    if (TVideoWindow* player = GetPlayer()) player->SetMask(mask, x, y);
}

void TGhostObject::ClearToolMask()
{
    if (TVideoWindow* player = GetPlayer()) {
        player->SetMask(TexturePtr(), 0, 0);
        // The hit is cleared along with the mask, since DrawFrame would otherwise go on trusting
        // the old one.
        player->ClearMaskHit();
    }
}

void TGhostObject::DrawFrame()
{
    const TVideoWindow* player = GetPlayer();
    if (mUnderTool && player && player->IsMaskHit()) TVideoObject::DrawFrame();
}

void TGhostObject::SaveState(TBaseBuffer& out)
{
    TVideoObject::SaveState(out);
    out.WriteByte(mCaught ? 1 : 0);
}

bool TGhostObject::LoadState(TBaseBuffer& in)
{
    // The clip's part is read first; a record that then ends leaves the whole ghost as it was.
    TBufferBin before;
    TVideoObject::SaveState(before);
    if (TVideoObject::LoadState(in)) {
        if (in.GetBytesLeft() >= 1) {
            mCaught = in.ReadByte() != 0;
            return true;
        }
        // Reached only when the clip's part loaded but the caught byte is absent, so the clip is
        // rolled back from the copy taken above.
        TVideoObject::LoadState(before);
    }
    return false;
}
