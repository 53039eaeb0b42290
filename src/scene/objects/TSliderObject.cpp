/*
 * Turns pointer movement along one axis into a value and keeps the thumb picture in step with it.
 * HandlePress picks the thumb up and notes where it was gripped, HandleMove passes the pointer to
 * FollowPointer while it is held, and SetValue does the reverse, placing the thumb from a value.
 * The track and thumb have positions of their own, so whatever moves the object must move them
 * too, as Load and LoadState do.
 */
#include "scene/objects/TSliderObject.h"

#include <cmath>

#include "app/TBaseBuffer.h"
#include "app/XmlHelpers.h"
#include "common/Saturate.h"
#include "media/TSoundManager.h"
#include "scene/objects/ImageHit.h"
#include "scene/objects/TObjectRecordGuard.h"

bool TSliderObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mLength = GetXmlInt(element, "length", 0);
    GetXmlString(mSlideSound, element, "slide_sound");
    mTrack.mTextureName = folder + GetXmlString(element, "slider");
    mThumb.mTextureName = folder + GetXmlString(element, "thumb");
    const float x = std::trunc(GetX());
    const float y = std::trunc(GetY());
    mTrack.SetPosition(x, y);
    // Gives the thumb a place at the track's start in case "val" below is out of range and
    // SetValue ignores it.
    mThumb.SetPosition(x, y);
    mDefaultValue = GetXmlFloat(element, "def_val", 0.0f);
    mHorizontal = GetXmlBool(element, "horiz", true);
    mDragging = false;
    // Comes after the length and the direction, which SetValue needs to place the thumb.
    SetValue(GetXmlFloat(element, "val", 0.0f));
    return true;
}

void TSliderObject::SetValue(float value)
{
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(value >= 0.0f && value <= 1.0f)) return;
    mValue = value;
    const float x = std::trunc(GetX());
    const float y = std::trunc(GetY());
    // Whole pixels of travel: a length of 150 at value 0.25 gives 37.5, so the thumb moves 37.
    const float travel = std::trunc(static_cast<float>(mLength) * value);
    if (mHorizontal)
        mThumb.SetPosition(x + travel, y, true);
    else
        mThumb.SetPosition(x, y + travel, true);
}

void TSliderObject::Reset()
{
    if (!mDragging) SetValue(mDefaultValue);
}

void TSliderObject::Draw(float alphaFactor)
{
    TObject::Draw(alphaFactor);
    if (!mVisible) return;
    mTrack.Draw(alphaFactor);
    // Drawn after the track so that the thumb lies on top of it.
    mThumb.Draw(alphaFactor);
}

bool TSliderObject::HitTestTree(int32_t x, int32_t y, bool respectLock)
{
    if (TObject::HitTestTree(x, y, respectLock)) return true;
    // The pictures of a hidden slider are not drawn, so they take no press either.
    if (!mVisible) return false;
    // The thumb can reach past the object's own rectangle and the track, so each picture is tested
    // by itself.
    return HitsImage(mTrack, x, y) || HitsImage(mThumb, x, y);
}

bool TSliderObject::HandlePress(const SceneMouseEvent_t& event)
{
    // The base press can run reactions that destroy this object. The watch is a local, so it can
    // still be asked afterwards, and no member may be touched until it has been.
    const TObjectLifeWatch alive = mReactions.Watch();
    const bool taken = TObject::OnMouseDown(event);
    // A press whose mButtons is not 1 leaves a held thumb held.
    if (!alive.IsAlive() || event.mButtons != 1) return taken;
    if (!mDragging && !mLocked && HitsImage(mThumb, event.mX, event.mY)) {
        mDragging = true;
        // Remembers where along the thumb it was gripped, so that it does not jump to the pointer:
        // a press at 130 on a thumb at 120 gives 10.
        mGrabOffset = ClampToInt32(mHorizontal ? int64_t{event.mX} - SaturateToInt32(mThumb.mX)
                                               : int64_t{event.mY} - SaturateToInt32(mThumb.mY));
    } else {
        // Reached by a press while the thumb is held, wherever it lands, and by one that misses
        // the thumb or finds the slider locked.
        mDragging = false;
    }
    return taken;
}

bool TSliderObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    return HandlePress(event);
}

void TSliderObject::PlaySlideSound()
{
    if (mSlideSound.empty()) return;
    TSoundManager* sounds = GetSoundManager();
    // Moves arrive in quick succession, so the sound is started only when it is not already
    // playing.
    if (!sounds->IsSoundPlaying(mSlideSound)) sounds->PlaySound(mSlideSound);
}

// A track without length has nowhere to move the thumb: it keeps its value rather than divide by
// nothing.
void TSliderObject::FollowPointer(int32_t along)
{
    if (mLength <= 0) return;
    // Where the thumb's leading edge should go, with the grip taken off the pointer.
    const int64_t p = static_cast<int64_t>(along) - mGrabOffset;
    const int64_t origin = static_cast<int64_t>(mHorizontal ? GetX() : GetY());
    if (p > origin + mLength) {
        SetValue(1.0f);
    } else if (p < origin) {
        SetValue(0.0f);
    } else {
        // With the origin at 100, length 200 and grip 10, a pointer at 160 gives p 150 and the
        // value 50 / 200 = 0.25. The thumb is then set to p itself, because working it back from
        // the float value could land a pixel off.
        mValue = static_cast<float>(p - origin) / static_cast<float>(mLength);
        const float at = static_cast<float>(p);
        if (mHorizontal)
            mThumb.SetPosition(at, std::trunc(mThumb.mY), true);
        else
            mThumb.SetPosition(std::trunc(mThumb.mX), at, true);
    }
}

bool TSliderObject::HandleMove(const SceneMouseEvent_t& event, bool* hoverTaken)
{
    const TObjectLifeWatch alive = mReactions.Watch();
    const bool hit = TObject::OnMouseMove(event, hoverTaken);
    // As in HandlePress, the object may be gone after the base call, so mDragging is read only
    // once it is known to be alive.
    if (!alive.IsAlive() || !mDragging) return hit;
    PlaySlideSound();
    FollowPointer(mHorizontal ? event.mX : event.mY);
    return hit;
}

bool TSliderObject::OnMouseMove(const SceneMouseEvent_t& event, bool* hoverTaken)
{
    return HandleMove(event, hoverTaken);
}

void TSliderObject::LoadResources()
{
    TObject::LoadResources();
    mTrack.SetTexture(mTrack.mTextureName);
    mThumb.SetTexture(mThumb.mTextureName);
}

void TSliderObject::FreeResources()
{
    TObject::FreeResources();
    mTrack.FreeTexture();
    mThumb.FreeTexture();
}

void TSliderObject::SaveState(TBaseBuffer& out)
{
    TObject::SaveState(out);
    // Stored in whole thousandths, so 0.25 becomes 250 and anything finer is cut off.
    out.WriteInt32(static_cast<int32_t>(std::trunc(mValue * 1000.0f)));
}

bool TSliderObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    if (!TObject::LoadState(in) || in.GetBytesLeft() < 4) {
        before.Restore();
        return false;
    }
    // The record may have moved the slider: the track goes with it, and SetValue places the thumb.
    mTrack.SetPosition(std::trunc(GetX()), std::trunc(GetY()));
    // Must follow the base load, because SetValue measures the thumb's place from the object's
    // position.
    SetValue(static_cast<float>(in.ReadInt32()) / 1000.0f);
    return true;
}
