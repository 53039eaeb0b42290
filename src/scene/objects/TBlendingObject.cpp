/*
 * Drives the object's alpha from a pulse. Activate starts the pulse, Update copies its clamped
 * value to the alpha until it finishes, and event row 0 runs at that moment. Load leaves the alpha
 * at 0.
 */
#include "scene/objects/TBlendingObject.h"

#include <algorithm>

#include "app/XmlHelpers.h"
#include "scene/objects/ObjectTimes.h"

bool TBlendingObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TObject::Load(element, folder)) return false;
    mOnShow = GetXmlBool(element, "onshow", false);
    mPhaseTime = ReadObjectSeconds(element, "time", 2.0f, mName, false);
    mPulse = PulseValue_t();
    if (GetXmlBool(element, "active", false)) ActivateNow();
    SetAlpha(0.0f);
    return true;
}

void TBlendingObject::Activate(int32_t n, int32_t x, int32_t y)
{
    TObject::Activate(n, x, y);
    mPulse.Start(0.0f, 0.5f, 1.0f, mPhaseTime);
}

bool TBlendingObject::Update(float dt)
{
    TObject::Update(dt);
    // Once the pulse has finished, updates stop here, so the reactions run once per pulse and the
    // alpha is left alone afterwards.
    if (mPulse.mFinished) return false;
    const bool finished = mPulse.Update(dt);
    SetAlpha(std::clamp(mPulse.GetValue(), 0.0f, 1.0f));
    if (finished) ApplyEventReactions(0);
    return false;
}

void TBlendingObject::OnSceneShow()
{
    TObject::OnSceneShow();
    if (mOnShow) ActivateNow();
}

void TBlendingObject::OnSceneHide()
{
    TObject::OnSceneHide();
    if (mOnShow) SetAlpha(0.0f);
}
