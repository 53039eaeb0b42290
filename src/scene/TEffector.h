// A named animator of one scene object's drawing values. This holds what the object asks of its
// bound effector; keys, tracks, repeaters and state come with the effector table.
#pragma once
#include <tinyxml.h>

#include <string>

class DrawObject;
class TBaseBuffer;

class TEffector {
public:
    virtual ~TEffector() = default;
    virtual void Apply(float dt) {}
    virtual void SetTarget(DrawObject* target) { mTarget = target; }
    virtual void LoadState(TBaseBuffer& in) {}
    virtual void Load(const TiXmlElement* element) {}
    virtual void Start() { mPlaying = true; }
    virtual void Stop() { mPlaying = false; }
    virtual void OnFinished(int code) {}
    virtual void SaveState(TBaseBuffer& out) {}
    // True while the effector keeps its target out of sight, so a saved state records it hidden.
    virtual bool HidesTarget() const { return false; }

    const std::string& GetName() const { return mName; }
    void SetName(const std::string& name) { mName = name; }
    DrawObject* GetTarget() const { return mTarget; }
    bool IsPlaying() const { return mPlaying; }

protected:
    std::string mName;
    DrawObject* mTarget = nullptr;
    bool mPlaying = true;
};
