// A scene object that fades a second picture in and out over its own, resting at both ends: at its
// lowest alpha for the first pause, then rising, at its highest for the second pause, then falling.
// Active from the start unless its scene file says otherwise.
#pragma once
#include <cstdint>
#include <string>

#include "app/TTimer.h"
#include "gfx/AlphaStaticImage.h"
#include "scene/TObject.h"

class TMorphingObject : public TObject {
public:
    static constexpr int32_t kTypeId = 51;

    TMorphingObject();

    void Draw(float alphaFactor) override;
    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    void LoadResources() override;
    void FreeResources() override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void Activate(int32_t n, int32_t x, int32_t y) override;
    bool HitTest(int32_t x, int32_t y) override;

    // The resting look: the morph picture at its lowest alpha.
    virtual void ApplyMorphAlpha();
    virtual void StartMorph(bool up);
    virtual void RestartMorph();

    AlphaStaticImage& GetMorphImage() { return mMorph; }

protected:
    float mMorphTime = 2.0f;
    float mMinAlpha = 0.0f;
    float mMaxAlpha = 1.0f;

private:
    void PlaceMorphImage();

    AlphaStaticImage mMorph;
    TTimer mPauseTimer;
    float mPauses[2] = {0.0f, 0.0f};  // at the lowest alpha, at the highest
    int32_t mPauseIndex = 0;
    // Where the picture sits from the object's draw origin, so that it follows the object.
    float mMorphOffsetX = 0.0f;
    float mMorphOffsetY = 0.0f;
};
