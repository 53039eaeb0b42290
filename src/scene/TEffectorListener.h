// How an effector tells its owner that it started, stopped, or that one of its channels played out.
#pragma once

class TEffector;

class TEffectorListener {
public:
    virtual ~TEffectorListener() = default;
    virtual void OnEffectorStarted(TEffector* effector) {}
    virtual void OnEffectorStopped(TEffector* effector) {}
    virtual void OnEffectorFinished(TEffector* effector, int channel) {}
};
