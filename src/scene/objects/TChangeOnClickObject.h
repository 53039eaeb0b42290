// A picture that shows the next of its "img" pictures on every accepted click (after the last comes
// the first), fading the new one in over "morphing_time" seconds on top of the old one. It is right
// when it shows the picture "correct_idx"; its parent, the click parent, watches for that.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/AlphaStaticImage.h"
#include "scene/TObject.h"

class TChangeOnClickObject : public TObject {
public:
    static constexpr int32_t kTypeId = 70;

    TChangeOnClickObject();
    ~TChangeOnClickObject() override;

    void Draw(float alphaFactor) override;
    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    void LoadResources() override;
    void FreeResources() override;
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    bool HitTest(int32_t x, int32_t y) override;

    int32_t GetCurrentIndex() const { return mCurrent; }
    int32_t GetPreviousIndex() const { return mPrevious; }
    bool IsCorrect() const { return mCurrent == mCorrect; }
    bool IsFading() const;
    const std::vector<std::unique_ptr<AlphaStaticImage>>& GetPictures() const { return mPictures; }

private:
    AlphaStaticImage* Picture(int32_t index) const;

    int32_t mCorrect = 0;
    float mMorphTime = 0.2f;
    std::vector<std::unique_ptr<AlphaStaticImage>> mPictures;
    int32_t mCurrent = 0;  // -1 without pictures
    int32_t mPrevious = 0;
};
