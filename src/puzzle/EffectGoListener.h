// What the owner of a message picture hears about it. The middle slot is a notice the effect never
// sends; it is kept so that the order of the other two stays where listeners expect it.
#pragma once

class EffectGo;

class EffectGoListener {
public:
    virtual ~EffectGoListener() = default;
    virtual void OnEffectGoFinished(EffectGo* effect) {}  // faded out; the owner's list deletes it next
    virtual void OnEffectGoDelayEnded(EffectGo* effect) {}
    virtual void OnEffectGoShown(EffectGo* effect) {}  // the hold is over and the fade begins
};
