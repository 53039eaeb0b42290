/*
 * Moves the region by adding one running value to both of its v edges, so its height never
 * changes. While the start delay runs, the spin is not advanced.
 */
#include "scene/objects/TUVSpinObject.h"

#include "app/XmlHelpers.h"
#include "scene/objects/ObjectTimes.h"

bool TUVSpinObject::Load(const TiXmlElement* element, const std::string& folder)
{
    if (!TUVObject::Load(element, folder)) return false;
    mSpinTime = ReadObjectSeconds(element, "time", 15.0f, mName, false);
    mStartDelay = ReadObjectSeconds(element, "stime", 0.0f, mName, false);
    mAscending = GetXmlBool(element, "asc", true);
    mBaseV1 = mV1;
    mBaseV2 = mV2;
    mSpin = IncValue_t();
    mDelayTimer = TTimer();
    if (mStartDelay > 0.0f) mDelayTimer.Start(mStartDelay);
    return true;
}

void TUVSpinObject::StartSpin()
{
    mSpin.Start(0.0f, mAscending ? 1.0f : -1.0f, mSpinTime, true);
}

bool TUVSpinObject::Update(float dt)
{
    TObject::Update(dt);
    if (mDelayTimer.IsRunning()) {
        if (mDelayTimer.Update(dt)) StartSpin();
        return false;
    }
    mSpin.Update(dt);
    mV1 = mBaseV1 + mSpin.GetValue();
    mV2 = mBaseV2 + mSpin.GetValue();
    // Starting over jumps back by one whole texture height, which shows the same picture: 1.25 to
    // 1.75 looks like 0.25 to 0.75.
    if (mSpin.mDone) StartSpin();
    return false;
}
