#include "scene/TTool.h"

#include <cmath>

#include "app/TLog.h"
#include "media/TSoundManager.h"

TTool::TTool()
{
    mPower.SetValue(1.0f);
}

bool TTool::IsUsable() const
{
    return mOwned || mPartsCollected >= mPartsNeeded;
}

void TTool::ApplyAt(int32_t x, int32_t y, int32_t count)
{
    PlaySoundByName(mApplySound);
    mState = 0;
    TLog::Instance()->Debug("tool %s apply none", mId.c_str());
}

float TTool::ApplyPower(float power)
{
    if (power > 0.0f)
        mPower.Start(power, 0.0f, std::fabs(mPowerTime), true);
    else
        mPower.Start(0.0f, power, std::fabs(mPowerTime), true);
    return mPower.GetValue();
}
