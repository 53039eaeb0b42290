// The base of a scene object's rotation effects, kept in a list by the object and stepped by the
// RotationEffectList helpers, which delete an effect once it says it has finished.
#pragma once
#include <memory>
#include <string>
#include <vector>

class TRotationEffect {
public:
    virtual ~TRotationEffect() = default;
    virtual void Update(float dt) {}  // seconds; sets mFinished when the rotation has ended

    std::string mName;  // matched exactly by RotationEffectList::Find
    bool mFinished = false;
};

using RotationEffectList_t = std::vector<std::unique_ptr<TRotationEffect>>;
