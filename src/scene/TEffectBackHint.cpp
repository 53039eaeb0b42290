/*
 * Centres an image on a point and, on each update, steps a repeating pulse that scales it and a
 * ramp that times its life; when the ramp is done, so is the effect.
 */
#include "scene/TEffectBackHint.h"

TEffectBackHint::TEffectBackHint(float x, float y, const std::string& texture, float seconds)
{
    mX = x;  // the point the arrow is centred on
    mY = y;
    mImage.SetTexture(texture);
    mImage.SetPosition(x, y, true);
    mPulse.mRepeat = -1;
    mPulse.Start(1.0f, 0.95f, 0.9f, 1.0f);
    mLife.Start(0.0f, 1.0f, seconds, true);
}

bool TEffectBackHint::Update(float dt)
{
    mLife.Update(dt);
    mPulse.Update(dt);
    mImage.SetScale(mPulse.GetValue());
    mFinished = mLife.mDone;
    return mFinished;
}

void TEffectBackHint::Draw()
{
    mImage.Draw(1.0f);
}
