/*
 * Alternates two pictures by means of mCurrent, the one whose turn it is, and a pause timer.
 * StartMorph(false) fades the current picture out and starts the timer; when that ends, Update
 * swaps mCurrent and fades the other in, and a completed fade in leads back to StartMorph(false).
 * The picture that was left keeps stepping its own fade, so the two can overlap.
 */
#include "scene/objects/TMorphingObject2.h"

#include <cmath>

#include "app/XmlHelpers.h"
#include "common/Saturate.h"
#include "gfx/TTexture.h"
#include "scene/objects/ObjectTimes.h"

bool TMorphingObject2::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mFirst.mTextureName = folder + GetXmlString(element, "mname1");
    mSecond.mTextureName = folder + GetXmlString(element, "mname2");
    mMorphTime = ReadObjectSeconds(element, "time", 2.0f, mName, false);
    mPause = ReadObjectSeconds(element, "pause", 1.0f, mName, false);
    const bool active = GetXmlBool(element, "active", true);
    mCurrent = &mFirst;
    // Clears a pause left from an earlier load; it must come before StartMorph, which may start a
    // new one.
    mPauseTimer = TTimer();
    mFirst.SetAlpha(1.0f);
    mSecond.SetAlpha(0.0f);
    PlaceImage(mFirst, GetXmlInt(element, "x1", -1), GetXmlInt(element, "y1", -1));
    PlaceImage(mSecond, GetXmlInt(element, "x2", -1), GetXmlInt(element, "y2", -1));
    // Without "active" the first update still starts the cycle: the first picture rests at full
    // alpha with no fade running, which the update reads as a finished fade in.
    if (active) StartMorph(false);
    return true;
}

// Coordinates from the scene file are used as they are, not as offsets from the object. A -1 in
// either one drops both and puts the picture on the object's origin.
void TMorphingObject2::PlaceImage(AlphaStaticImage& image, int32_t x, int32_t y)
{
    if (x == -1 || y == -1)
        image.SetPosition(std::trunc(GetX()), std::trunc(GetY()));
    else
        image.SetPosition(static_cast<float>(x), static_cast<float>(y));
}

void TMorphingObject2::StartMorph(bool up)
{
    if (up) {
        mCurrent->StartFade(0.0f, 1.0f, mMorphTime);
        return;
    }
    mCurrent->StartFade(1.0f, 0.0f, mMorphTime);
    if (mPause > 0.0f) mPauseTimer.Start(mPause);
}

void TMorphingObject2::Activate(int32_t n, int32_t x, int32_t y)
{
    TObject::Activate(n, x, y);
    StartMorph(false);
}

// With "time" 2 and "pause" 1, the first picture starts out at 0 s, the second starts in at 1 s
// and is full at 3 s, where it turns back, and the first returns at 4 s.
bool TMorphingObject2::Update(float dt)
{
    TObject::Update(dt);
    if (mPauseTimer.IsRunning() && mPauseTimer.Update(dt)) {
        mCurrent = mCurrent == &mFirst ? &mSecond : &mFirst;
        StartMorph(true);
    }
    // Each picture is stepped with its own fade; the shown one goes out again once it is full.
    for (AlphaStaticImage* image : {&mFirst, &mSecond})
        if (image->Update(dt) && image->mAlpha == 1.0f && image == mCurrent) StartMorph(false);
    return false;
}

void TMorphingObject2::Draw(float alphaFactor)
{
    TObject::Draw(alphaFactor);
    if (!mVisible) return;
    mFirst.Draw(alphaFactor);
    mSecond.Draw(alphaFactor);
}

bool TMorphingObject2::HitTest(int32_t x, int32_t y)
{
    // Only the two pictures' rectangles count here, joined into one box; the object's own position
    // and size are not used.
    const Rect_t first{SaturateToInt32(mFirst.mX), SaturateToInt32(mFirst.mY), mFirst.GetWidth(), mFirst.GetHeight()};
    const Rect_t second{SaturateToInt32(mSecond.mX), SaturateToInt32(mSecond.mY), mSecond.GetWidth(),
                        mSecond.GetHeight()};
    const Rect_t box = RectUnion(first, second);
    return int64_t(x) >= box.x && int64_t(x) < int64_t(box.x) + box.w && int64_t(y) >= box.y &&
           int64_t(y) < int64_t(box.y) + box.h;
}

void TMorphingObject2::LoadResources()
{
    TObject::LoadResources();
    {
        const TPictureLoadScope load = PictureLoad();
        mFirst.SetTexture(mFirst.mTextureName);
        mSecond.SetTexture(mSecond.mTextureName);
    }
    // The object takes over the first picture's place and size, replacing what it had. This has to
    // follow SetTexture, as the size comes from the texture.
    mX = std::trunc(mFirst.mX);
    mY = std::trunc(mFirst.mY);
    mWidth = static_cast<float>(mFirst.GetWidth());
    mHeight = static_cast<float>(mFirst.GetHeight());
}

void TMorphingObject2::FreeResources()
{
    TObject::FreeResources();
    mFirst.FreeTexture();
    mSecond.FreeTexture();
}
