// A random effector whose every sequence starts from values drawn anew within ranges of its own
// ("sminmax"), whatever the object's values are.
#pragma once
#include "scene/TRandomEffector.h"

class TRandomEffectorOwnSV : public TRandomEffector {
public:
    TRandomEffectorOwnSV() { mChanges = 1; }

    bool Load(const TiXmlElement* element) override;
    TEffector* Clone() const override { return new TRandomEffectorOwnSV(*this); }
    void MakeStartValues() override;
    void OnRegenerate() override { MakeStartValues(); }

protected:
    TRandomEffectorOwnSV(const TRandomEffectorOwnSV& other) = default;

private:
    std::vector<std::pair<float, float>> mStartMinMax;
};
