// A scene object that shows two pictures of its own in turn: the one shown fades out, and once the
// pause has run from the start of that fade the other fades in and straight out again, and so on.
// With "active" false it shows its first picture until it is activated.
#pragma once
#include <cstdint>
#include <string>

#include "app/TTimer.h"
#include "gfx/AlphaStaticImage.h"
#include "scene/TObject.h"

class TMorphingObject2 : public TObject {
public:
    static constexpr int32_t kTypeId = 52;

    void Draw(float alphaFactor) override;
    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    void LoadResources() override;
    void FreeResources() override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void Activate(int32_t n, int32_t x, int32_t y) override;
    bool HitTest(int32_t x, int32_t y) override;

    // up: the current picture fades in; otherwise out, and the pause begins.
    virtual void StartMorph(bool up);

    AlphaStaticImage& GetImage(int index) { return index == 0 ? mFirst : mSecond; }
    int GetCurrentIndex() const { return mCurrent == &mFirst ? 0 : 1; }

private:
    void PlaceImage(AlphaStaticImage& image, int32_t x, int32_t y);

    AlphaStaticImage mFirst;
    AlphaStaticImage mSecond;
    AlphaStaticImage* mCurrent = &mFirst;
    TTimer mPauseTimer;
    float mMorphTime = 2.0f;
    float mPause = 1.0f;
};
