/*
 * Adds a timed return to the drag slider: releasing the mouse starts mSpring from the present
 * value towards the default, and Update feeds its value to SetValue until it is done. The spring
 * is saved along with the slider, so a return under way goes on after loading.
 */
#include "scene/objects/TSpringedObject.h"

#include <cmath>

#include "app/TBaseBuffer.h"
#include "app/XmlHelpers.h"
#include "scene/objects/TObjectRecordGuard.h"

bool TSpringedObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TDragSliderObject::Load(element, folder)) return false;
    mSpringTime = GetXmlFloat(element, "time", 0.1f);
    // A time that is no number would leave the spring stepping nowhere for ever.
    if (!std::isfinite(mSpringTime)) mSpringTime = 0.1f;
    return true;
}

bool TSpringedObject::OnMouseUp(const SceneMouseEvent_t& event)
{
    const TObjectLifeWatch alive = mReactions.Watch();
    const bool taken = TDragSliderObject::OnMouseUp(event);
    // Starts on each release the object survives, whether or not the base took the event. The
    // absolute value lets "time" carry either sign.
    if (alive.IsAlive()) mSpring.Start(mValue, mDefaultValue, std::fabs(mSpringTime), true);
    return taken;
}

bool TSpringedObject::Update(float dt)
{
    TDragSliderObject::Update(dt);
    if (!mSpring.mDone) {
        mSpring.Update(dt);
        SetValue(mSpring.GetValue());
    }
    return false;
}

void TSpringedObject::SaveState(TBaseBuffer& out)
{
    TDragSliderObject::SaveState(out);
    mSpring.Save(out);
}

bool TSpringedObject::LoadState(TBaseBuffer& in)
{
    TObjectRecordGuard before(*this);
    const float value = mValue;
    // The spring is read into a local copy, so a failed read leaves mSpring alone. The base record
    // is read first because SaveState writes it first.
    IncValue_t spring;
    if (!TDragSliderObject::LoadState(in) || !spring.Load(in) || !std::isfinite(spring.mCurrent) ||
        !std::isfinite(spring.mFrom) || !std::isfinite(spring.mTo) || !std::isfinite(spring.mElapsed) ||
        !std::isfinite(spring.mDuration)) {
        before.Restore();
        SetValue(value);
        return false;
    }
    mSpring = spring;
    return true;
}
