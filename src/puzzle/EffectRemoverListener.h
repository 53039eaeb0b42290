// What the owner of a spark burst hears: each target point once as its trail reaches it, then the end
// of the burst once its last spark has faded.
#pragma once
#include <cstdint>

class EffectRemover;

class EffectRemoverListener {
public:
    virtual ~EffectRemoverListener() = default;
    virtual void OnRemoverFinished(EffectRemover* effect, int32_t tag) {}
    virtual void OnRemoverPointReached(EffectRemover* effect, int32_t pointIndex, int32_t tag) {}
};
