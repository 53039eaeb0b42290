// Restarts the effectors that share it at intervals of its own. An effector and its clones share one
// repeater: it is advanced once per frame, by the first of them that is playing on a target, and
// when it runs out it restarts every one of them that is playing, so clones repeat in step.
#pragma once
#include <vector>

class TBaseBuffer;
class TEffector;
class TiXmlElement;

class TRepeater {
public:
    virtual ~TRepeater() = default;
    virtual void Update(float dt) = 0;
    virtual void SaveState(TBaseBuffer& out) const = 0;
    // False, with nothing changed, when the stream ran short.
    virtual bool LoadState(TBaseBuffer& in) = 0;

    void AddEffector(TEffector* effector);
    void RemoveEffector(TEffector* effector);
    bool AdvancesWith(const TEffector* effector) const;
    const std::vector<TEffector*>& GetEffectors() const { return mEffectors; }

protected:
    void RestartEffectors();

private:
    std::vector<TEffector*> mEffectors;  // not owned; the one that made the repeater first
};

// A new repeater of the element's "type" (default "vartime") for the effector, null for any other
// type. The caller owns it.
TRepeater* CreateRepeater(const TiXmlElement* element, TEffector* effector);
