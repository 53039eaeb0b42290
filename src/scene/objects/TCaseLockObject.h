// A combination lock: a container of wheels (slide rotators) that runs its event reactions of row 0
// whenever a wheel stops and every wheel shows its entry of "combination", and those of row 1
// "delay" seconds later. Presses travel into the wheels, the topmost first.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/TTimer.h"
#include "scene/objects/TSlideImageRotator.h"
#include "scene/objects/TTransparentObject.h"

class TCaseLockObject : public TTransparentObject, public TSlideRotatorListener {
public:
    static constexpr int32_t kTypeId = 44;

    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void OnLoaded() override;
    void Unlock() override;  // the wheels too
    void Lock() override;

    void OnRotatorStopped(TSlideImageRotator* rotator) override;

    bool ShowsCombination() const;

private:
    std::vector<TSlideImageRotator*> Wheels() const;

    std::vector<int32_t> mCombination;
    float mDelay = 1.0f;
    TTimer mDelayTimer;
};
