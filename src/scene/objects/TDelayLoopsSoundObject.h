// An invisible scene object that, once activated, plays its sound after each delay of a list
// ("delays"), then starts over ("loop" -1) or runs its event reactions. A delay of 0 or less ends
// the sequence there.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/TTimer.h"
#include "scene/TObject.h"

class TDelayLoopsSoundObject : public TObject, public TTimerListener {
public:
    static constexpr int32_t kTypeId = 62;

    TDelayLoopsSoundObject();

    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    // Starts the sequence again from its first delay, also while it runs.
    void Activate(int32_t n, int32_t x, int32_t y) override;

    void Restart() override;
    void OnTimerFinish() override;

    bool IsWaiting() const { return mTimer.IsRunning(); }

private:
    void StartDelay(float seconds);

    std::vector<float> mDelays;
    size_t mNextDelay = 0;
    std::string mSoundId;
    TTimer mTimer;
    int32_t mLoop = 1;
};
