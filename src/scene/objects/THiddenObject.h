// A scene object whose effect is its own alpha: it swings between two alphas for ever ("flipflop"),
// fades once to the complement and fires, flashes once and fires ("flash"), or flashes after every
// pause ("flashrepeat"), when it is clicked or activated.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/IncValue.h"
#include "gfx/PulseValue.h"
#include "scene/TObject.h"

class THiddenObject : public TObject {
public:
    static constexpr int32_t kTypeId = 1;
    enum Effect : int32_t { kFlipFlop = 0, kFade = 1, kFlash = 2, kFlashRepeat = 3 };

    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    // False, with the object as it was, for a record cut short or holding an unknown effect.
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    void Activate(int32_t n, int32_t x, int32_t y) override;
    void OnClickStep(int32_t n, int32_t x, int32_t y) override;

    // resume: a saved running effect goes on toward its saved target.
    void StartEffect(bool resume);

    int32_t GetEffect() const { return mEffect; }
    float GetTarget() const { return mTarget; }

private:
    bool IsPulsed() const { return mEffect == kFlash || mEffect == kFlashRepeat; }
    void ShowEffectAlpha();
    void NextOrPause();
    void Finish();

    int32_t mEffect = kFade;
    float mEffectTime = 1.0f;
    IncValue_t mTween;
    PulseValue_t mPulse;
    float mTarget = 0.0f;
    float mMaxAlpha = 1.0f;
    float mMinAlpha = 1.0f;
    float mPause = 0.0f;
    IncValue_t mPauseTween;
    std::vector<std::string> mStepSounds;
    bool mStarted = false;
};
