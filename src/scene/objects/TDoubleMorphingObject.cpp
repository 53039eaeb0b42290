#include "scene/objects/TDoubleMorphingObject.h"

#include <algorithm>

// The own picture's fade is stepped before the morph picture's, in the same update, so that a fade
// the morph starts is first stepped by both on the next update and the two alphas keep their sum.
bool TDoubleMorphingObject::Update(float dt)
{
    if (mActive && mOwnFade.mRunning) mOwnFade.Update(dt);
    SetAlpha(std::clamp(mOwnFade.GetValue(), 0.0f, 1.0f));
    return TMorphingObject::Update(dt);
}

void TDoubleMorphingObject::ApplyMorphAlpha()
{
    TMorphingObject::ApplyMorphAlpha();
    mOwnFade.SetValue(mMaxAlpha);
    SetAlpha(mMaxAlpha);
}

void TDoubleMorphingObject::StartMorph(bool up)
{
    TMorphingObject::StartMorph(up);
    if (up)
        mOwnFade.Start(mMaxAlpha, mMinAlpha, mMorphTime, true);
    else
        mOwnFade.Start(mMinAlpha, mMaxAlpha, mMorphTime, true);
}

void TDoubleMorphingObject::RestartMorph()
{
    TMorphingObject::RestartMorph();
    mOwnFade.Start(mMaxAlpha, mMinAlpha, mMorphTime, true);
}
