/*
 * Drives an image's angle with a tween and reports to a listener by name.
 */
#include "scene/objects/TImageRotationEffect.h"

#include <cmath>

#include "gfx/StaticImage.h"

TImageRotationEffect::TImageRotationEffect(float targetAngle, float seconds, StaticImage* image,
                                           const std::string& name, TRotationEffectListener* listener)
    : mImage(image), mListener(listener)
{
    mName = name;
    // Without an image the tween still runs, from angle 0, so the listener hears of the end all
    // the same.
    mAngle.Start(image ? image->mAngle : 0.0f, targetAngle, std::fabs(seconds), true);
}

void TImageRotationEffect::Update(float dt)
{
    const bool done = mAngle.Update(dt);
    if (mImage) mImage->mAngle = mAngle.GetValue();
    if (!done) return;
    mFinished = true;
    if (mListener) mListener->OnRotationFinished(mName);
}
