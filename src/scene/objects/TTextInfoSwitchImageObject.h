// An information object with a preview picture and two pictures of which one is shown over it and
// takes its clicks: only where the shown picture is opaque is the object hit.
#pragma once
#include <cstdint>
#include <string>

#include "gfx/StaticImage.h"
#include "scene/objects/TImageSwitcher.h"
#include "scene/objects/TTextInfoObject.h"

class TTextInfoSwitchImageObject : public TTextInfoObject {
public:
    static constexpr int32_t kTypeId = 50;

    int32_t GetType() const override { return kTypeId; }
    void LoadResources() override;
    void FreeResources() override;
    // False, with the object as it was, for a record cut short.
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    bool HitTest(int32_t x, int32_t y) override;
    void Draw(float alphaFactor) override;

    TImageSwitcher& GetSwitcher() { return mSwitcher; }
    // Placed and loaded for whoever shows it; the object itself never draws it.
    StaticImage& GetPreview() { return mPreview; }

private:
    StaticImage mPreview;
    TImageSwitcher mSwitcher;
};
