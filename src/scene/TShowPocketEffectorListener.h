// How a show-pocket effector tells its room that a pocket has finished growing open or shrinking shut.
#pragma once

class TShowPocketEffector;

class TShowPocketEffectorListener {
public:
    virtual ~TShowPocketEffectorListener() = default;
    virtual void OnShowPocketEffectorDone(TShowPocketEffector* effector) {}
};
