// A layer that fades in on one activation and out on the next, and takes every press while it can
// be seen, so that what lies under it waits until it has gone.
#pragma once
#include <cstdint>
#include <string>

#include "gfx/IncValue.h"
#include "scene/TObject.h"

class TFocuserObject : public TObject {
public:
    static constexpr int32_t kTypeId = 60;

    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    // False, with the object as it was, for a record cut short or holding an alpha outside 0 to 1.
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    void Activate(int32_t n, int32_t x, int32_t y) override;
    bool HitTest(int32_t x, int32_t y) override { return mAlpha > 0.0f; }

    bool IsTowardFull() const { return mTowardFull; }
    bool IsFading() const { return mFade.mRunning; }

private:
    IncValue_t mFade;  // its duration is the fade time
    float mFullAlpha = 1.0f;
    bool mTowardFull = true;
};
