/*
 * Finds the current profile by its type and keeps one value per state name, a later one replacing
 * the earlier.
 */
#include "app/THopaBaseUserInfo.h"

THopaBaseUserInfo* THopaBaseUserInfo::Current()
{
    return dynamic_cast<THopaBaseUserInfo*>(GetUserInfo());
}

void THopaBaseUserInfo::Reset()
{
    TUserInfo::Reset();
    mStates.clear();
    mHintSparklePeriod = kDefaultSparklePeriod;
    mXoHintsOn = true;
    mTipsOn = true;
    mPlayTimes = {};
    mPlayMode = 0;
}

bool THopaBaseUserInfo::HasState(const std::string& name, const std::string& value) const
{
    auto it = mStates.find(name);
    // A name never set matches no value, not even an empty one.
    return it != mStates.end() && it->second == value;
}

void THopaBaseUserInfo::SetState(const std::string& name, const std::string& value)
{
    mStates[name] = value;
}
