/*
 * Keeps one flag, mPushed, that picks the picture to draw and to test for hits, so a press is
 * judged against the picture on show. Going down runs the base class's press handling and may
 * start the timer in mRelease; Update steps that timer, lets the button out and runs its
 * reactions. Both paths may end the object's life, so a life watch is taken first and checked
 * before members are used again.
 */
#include "scene/objects/TLightCheckButtonObject.h"

#include <tinyxml.h>

#include <cmath>

#include "app/XmlHelpers.h"
#include "gfx/StaticImageXml.h"
#include "scene/objects/ImageHit.h"

bool TLightCheckButtonObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    LoadStaticImageXml(mNormalImage, element->FirstChildElement("normal_image"), folder);
    LoadStaticImageXml(mPushedImage, element->FirstChildElement("pushed_image"), folder);
    mPushed = GetXmlBool(element, "pushed", false);
    mReleaseTime = GetXmlFloat(element, "unpushtime", 0.0f);
    // Zero means no timed release, so a NaN or infinite time leaves the button in until the next
    // press.
    if (!std::isfinite(mReleaseTime)) mReleaseTime = 0.0f;
    return true;
}

// Only the way down counts as a click; the sound marks both ways.
bool TLightCheckButtonObject::OnMouseDown(const SceneMouseEvent_t& event)
{
    if (mLocked || !HitsImage(Shown(), event.mX, event.mY)) return false;
    const TObjectLifeWatch alive = mReactions.Watch();
    mPushed = !mPushed;
    if (mPushed) TObject::OnMouseDown(event);
    if (!alive.IsAlive()) return true;
    PlaySceneSound(mSound);
    if (mPushed && mReleaseTime > 0.0f) mRelease.StartUnit(mReleaseTime);
    return true;
}

bool TLightCheckButtonObject::Update(float dt)
{
    if (!mRelease.mDone && mRelease.Update(dt)) {
        const TObjectLifeWatch alive = mReactions.Watch();
        Reset();
        ApplyEventReactions(0);
        if (!alive.IsAlive()) return false;
    }
    return TObject::Update(dt);
}

// The right and bottom edges are outside: a picture at x 10, 5 wide, takes 10 to 14. The sums are
// 64-bit, so they cannot overflow.
bool TLightCheckButtonObject::HitTest(int32_t x, int32_t y)
{
    StaticImage& image = Shown();
    const int64_t left = static_cast<int64_t>(image.GetX());
    const int64_t top = static_cast<int64_t>(image.GetY());
    return x >= left && x < left + image.GetWidth() && y >= top && y < top + image.GetHeight();
}

void TLightCheckButtonObject::Draw(float alphaFactor)
{
    TObject::Draw(alphaFactor);
    if (mVisible) Shown().Draw(alphaFactor);
}

void TLightCheckButtonObject::LoadResources()
{
    TObject::LoadResources();
    mNormalImage.SetTexture(mNormalImage.mTextureName);
    mPushedImage.SetTexture(mPushedImage.mTextureName);
}

void TLightCheckButtonObject::FreeResources()
{
    TObject::FreeResources();
    mNormalImage.FreeTexture();
    mPushedImage.FreeTexture();
}
