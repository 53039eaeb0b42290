// An invisible scene object that, once activated, waits "time" seconds and then clicks itself: its
// click reactions, links and first "tools" entry run as if the player had clicked it. An activation
// while it waits keeps the wait; one after it fired starts it again. "maxactive" is read and saved
// with the starts, but limits nothing.
#pragma once
#include <cstdint>
#include <string>

#include "scene/TObject.h"

class TTimerObject : public TObject {
public:
    static constexpr int32_t kTypeId = 0;

    bool Update(float dt) override;
    void LoadResources() override {}
    void FreeResources() override {}
    // False, with the object as it was, for a record cut short or holding a negative time or count.
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    // What it has run through is forgotten; its time stays as loaded.
    void ResetState() override;

    float GetElapsed() const { return mElapsed; }
    int32_t GetStarts() const { return mStarts; }

private:
    float mTime = 0.0f;
    float mElapsed = 0.0f;
    int32_t mStarts = 0;
    int32_t mMaxActive = 1;
};
