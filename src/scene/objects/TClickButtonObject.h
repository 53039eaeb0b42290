// A button that shows its pressed picture (the second "img") from an accepted press until the
// release, and its normal picture (the first) otherwise.
#pragma once
#include <cstdint>
#include <string>

#include "gfx/StaticImage.h"
#include "scene/TObject.h"

class TClickButtonObject : public TObject {
public:
    static constexpr int32_t kTypeId = 75;

    void Draw(float alphaFactor) override;
    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    bool OnMouseUp(const SceneMouseEvent_t& event) override;
    void LoadResources() override;
    void FreeResources() override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    bool HitTest(int32_t x, int32_t y) override;

    bool IsPressed() const { return mPressed; }

private:
    StaticImage& Shown() { return mPressed ? mPressedImage : mNormalImage; }

    StaticImage mNormalImage;
    StaticImage mPressedImage;
    bool mPressed = false;
};
