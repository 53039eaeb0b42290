// An effector whose finished channels are reported to its target's parent object instead of the
// target, so a group learns when one of its parts has played out.
#pragma once
#include "scene/TEffector.h"

class TParentSignalEffector : public TEffector {
public:
    TParentSignalEffector() = default;

    void OnFinished(int code) override;
    TEffector* Clone() const override { return new TParentSignalEffector(*this); }

protected:
    TParentSignalEffector(const TParentSignalEffector& other) = default;
};
