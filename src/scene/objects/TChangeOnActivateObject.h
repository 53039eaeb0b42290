// A picture that, each time it is activated, fades out over "alpha_time" seconds and fades the next
// of its "img" pictures in (after the last comes the first); an activation during a fade is ignored.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/AlphaStaticImage.h"
#include "scene/TObject.h"

class TChangeOnActivateObject : public TObject {
public:
    static constexpr int32_t kTypeId = 76;

    TChangeOnActivateObject();
    ~TChangeOnActivateObject() override;

    void Draw(float alphaFactor) override;
    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    void LoadResources() override;
    void FreeResources() override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void Activate(int32_t n, int32_t x, int32_t y) override;

    int32_t GetCurrentIndex() const { return mCurrent; }
    bool IsFading() const;
    const std::vector<std::unique_ptr<AlphaStaticImage>>& GetPictures() const { return mPictures; }

private:
    AlphaStaticImage* CurrentPicture() const;
    void ShowNext();  // the next picture fades in from nothing

    float mFadeTime = 0.1f;
    std::vector<std::unique_ptr<AlphaStaticImage>> mPictures;
    int32_t mCurrent = -1;  // -1 without pictures
};
