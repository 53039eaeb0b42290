// Stand-in for the hidden-object player profile until its own branch lands: the scene engine codes
// against this interface. No profile of this kind exists yet, so Current() answers null.
#pragma once
#include <string>

#include "app/TUserInfo.h"

class THopaBaseUserInfo : public TUserInfo {
public:
    // The current profile when it is of this kind, else null.
    static THopaBaseUserInfo* Current() { return dynamic_cast<THopaBaseUserInfo*>(GetUserInfo()); }

    virtual bool HasState(const std::string& name, const std::string& value) { return false; }
    virtual void SetState(const std::string& name, const std::string& value) {}
    virtual int GetHintSparklePeriod() { return 0; }  // seconds; 0 or less: no sparkles
    virtual bool AreXoHintsOn() { return false; }
    virtual bool AreTipsOn() { return false; }
};
