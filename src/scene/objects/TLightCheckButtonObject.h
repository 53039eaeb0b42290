// A two-state push button: each press on its picture pushes it in or lets it out, with its sound
// both ways. With "unpushtime" it pops out by itself that long after being pushed and then runs its
// event reactions of row 0.
#pragma once
#include <cstdint>
#include <string>

#include "gfx/IncValue.h"
#include "gfx/StaticImage.h"
#include "scene/TObject.h"

class TLightCheckButtonObject : public TObject {
public:
    static constexpr int32_t kTypeId = 27;

    void Draw(float alphaFactor) override;
    bool Update(float dt) override;
    void Reset() override { mPushed = false; }
    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    void LoadResources() override;
    void FreeResources() override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    bool HitTest(int32_t x, int32_t y) override;

    bool IsPushed() const { return mPushed; }

private:
    StaticImage& Shown() { return mPushed ? mPushedImage : mNormalImage; }

    StaticImage mNormalImage;
    StaticImage mPushedImage;
    float mReleaseTime = 0.0f;
    IncValue_t mRelease;
    bool mPushed = false;
};
