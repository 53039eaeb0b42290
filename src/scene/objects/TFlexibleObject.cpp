/*
 * Drives a stretch factor through a tween that SetScale starts and Update steps, handing each
 * value to the subclass's SetStretch. Showing the scene resets the factor to 1 and takes the
 * image's rectangle as the base.
 */
#include "scene/objects/TFlexibleObject.h"

#include <cmath>

#include "common/Saturate.h"
#include "gfx/StaticImage.h"
#include "scene/objects/ObjectTimes.h"

bool TFlexibleObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mStretchTime = ReadObjectSeconds(element, "time", 0.1f, mName, false);
    return true;
}

void TFlexibleObject::OnSceneShow()
{
    TObject::OnSceneShow();
    mStretch = 1.0f;
    if (!mImage) return;
    mBase = {SaturateToInt32(mImage->mX), SaturateToInt32(mImage->mY), mImage->GetWidth(), mImage->GetHeight()};
    mCurrent = mBase;
}

void TFlexibleObject::SetScale(float stretch, float time)
{
    // A NaN or infinite target is dropped, and a tween already running goes on.
    if (!std::isfinite(stretch)) return;
    mTween.Start(mStretch, stretch, time < 0.0f ? mStretchTime : std::fabs(time), true);
}

// The base update would give the image the object's own scale again, so it does not run.
bool TFlexibleObject::Update(float dt)
{
    if (mTween.mRunning) {
        mTween.Update(dt);
        SetStretch(mTween.GetValue());
    }
    return false;
}
