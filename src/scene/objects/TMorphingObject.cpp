/*
 * Runs a cycle of fade, rest and fade back on the morph picture, which is drawn after the object's
 * own. Update places the picture, then steps either the running pause or the fade, not both. When
 * a fade ends, mPauseIndex gives the rest to take, and the alpha reached tells which way to go
 * next. After Load no fade is running, which counts as a finished one, so the first update begins
 * the rest at the lowest alpha.
 */
#include "scene/objects/TMorphingObject.h"

#include <algorithm>
#include <cmath>

#include "app/XmlHelpers.h"
#include "common/Saturate.h"
#include "gfx/TTexture.h"
#include "scene/objects/ObjectTimes.h"

namespace {
float Unit(float value, float fallback)
{
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : fallback;
}
}  // namespace

TMorphingObject::TMorphingObject()
{
    mActive = true;
}

bool TMorphingObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mMorph.mTextureName = folder + GetXmlString(element, "mname");
    mMorphTime = ReadObjectSeconds(element, "time", 2.0f, mName, false);
    mMinAlpha = Unit(GetXmlFloat(element, "min_alpha", 0.0f), 0.0f);
    mMaxAlpha = Unit(GetXmlFloat(element, "max_alpha", 1.0f), 1.0f);
    mPauses[0] = ReadObjectSeconds(element, "pause", 0.0f, mName, false);
    // Without "pause2" both rests last as long as "pause".
    mPauses[1] = ReadObjectSeconds(element, "pause2", mPauses[0], mName, false);
    mPauseIndex = 0;
    mPauseTimer = TTimer();
    const int32_t mx = GetXmlInt(element, "mx", -1);
    const int32_t my = GetXmlInt(element, "my", -1);
    const float originX = std::trunc(GetX());
    const float originY = std::trunc(GetY());
    // If either coordinate is -1, the picture lies on the object's origin. Otherwise the offset is
    // kept: an object at 100.6 with mx 130 gives 30, and once the object is at 200 the picture is
    // at 230.
    mMorphOffsetX = mx == -1 || my == -1 ? 0.0f : static_cast<float>(mx) - originX;
    mMorphOffsetY = mx == -1 || my == -1 ? 0.0f : static_cast<float>(my) - originY;
    PlaceMorphImage();
    ApplyMorphAlpha();
    return true;
}

void TMorphingObject::PlaceMorphImage()
{
    mMorph.SetPosition(std::trunc(GetX()) + mMorphOffsetX, std::trunc(GetY()) + mMorphOffsetY);
}

void TMorphingObject::ApplyMorphAlpha()
{
    mMorph.SetAlpha(mMinAlpha);
}

void TMorphingObject::StartMorph(bool up)
{
    if (up)
        mMorph.StartFade(mMinAlpha, mMaxAlpha, mMorphTime);
    else
        mMorph.StartFade(mMaxAlpha, mMinAlpha, mMorphTime);
}

void TMorphingObject::RestartMorph()
{
    mMorph.StartFade(mMinAlpha, mMaxAlpha, mMorphTime);
}

// With "time" 2, "pause" 1 and "pause2" 3 the picture rests 1 s low, rises for 2 s, rests 3 s high
// and falls for 2 s, so a cycle takes 8 s. While inactive, the base object still updates but the
// morph stands still.
bool TMorphingObject::Update(float dt)
{
    TObject::Update(dt);
    if (!mActive) return false;
    mMorph.mScaleX = mScaleX;
    mMorph.mScaleY = mScaleY;
    PlaceMorphImage();
    if (mPauseTimer.IsRunning()) {
        if (mPauseTimer.Update(dt)) StartMorph(mMorph.mAlpha == mMinAlpha);
        return false;
    }
    if (!mMorph.Update(dt)) return false;
    const int32_t old = mPauseIndex;
    mPauseIndex = 1 - mPauseIndex;
    if (mPauses[old] > 0.0f)
        mPauseTimer.Start(mPauses[old]);
    else
        StartMorph(mMorph.mAlpha == mMinAlpha);
    return false;
}

void TMorphingObject::Activate(int32_t n, int32_t x, int32_t y)
{
    const bool wasActive = mActive;
    TObject::Activate(n, x, y);
    // Activating an object that is already active leaves its cycle alone; otherwise the rise
    // starts again from the lowest alpha.
    if (!wasActive) RestartMorph();
}

void TMorphingObject::Draw(float alphaFactor)
{
    TObject::Draw(alphaFactor);
    if (mVisible) mMorph.Draw(alphaFactor);
}

bool TMorphingObject::HitTest(int32_t x, int32_t y)
{
    const Rect_t own{SaturateToInt32(mX), SaturateToInt32(mY), GetWidth(), GetHeight()};
    const Rect_t morph{SaturateToInt32(mMorph.mX), SaturateToInt32(mMorph.mY), mMorph.GetWidth(), mMorph.GetHeight()};
    // One box around both pictures, so a point in a gap between them also hits.
    const Rect_t box = RectUnion(own, morph);
    return int64_t(x) >= box.x && int64_t(x) < int64_t(box.x) + box.w && int64_t(y) >= box.y &&
           int64_t(y) < int64_t(box.y) + box.h;
}

void TMorphingObject::LoadResources()
{
    TObject::LoadResources();
    {
        const TPictureLoadScope load = PictureLoad();
        mMorph.SetTexture(mMorph.mTextureName);
    }
    // Read after the texture is set, since the size comes from it. A size the object already has
    // is kept.
    if (mWidth == 0.0f && mMorph.GetWidth() > 0) mWidth = static_cast<float>(mMorph.GetWidth());
    if (mHeight == 0.0f && mMorph.GetHeight() > 0) mHeight = static_cast<float>(mMorph.GetHeight());
}

void TMorphingObject::FreeResources()
{
    TObject::FreeResources();
    mMorph.FreeTexture();
}
