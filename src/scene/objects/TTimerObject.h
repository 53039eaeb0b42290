// An invisible scene object that, once activated, waits "time" seconds and then clicks itself: its
// click reactions, links and first "tools" entry run as if the player had clicked it. It starts at
// most "maxactive" times (below 0: without limit).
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
    // While it waits, or once its starts are used up, an activation changes nothing.
    void Activate(int32_t n, int32_t x, int32_t y) override;
    // What it has run through is forgotten; its time and its limit stay as loaded.
    void ResetState() override;

    float GetElapsed() const { return mElapsed; }
    int32_t GetStarts() const { return mStarts; }

private:
    float mTime = 0.0f;
    float mElapsed = 0.0f;
    int32_t mStarts = 0;
    int32_t mMaxActive = 1;
};
