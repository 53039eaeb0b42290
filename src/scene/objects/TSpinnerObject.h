// A drum of pictures that turns one step per accepted click: the picture before the current one
// slides in from above ("dy" pixels over "time" seconds) while the old one slides out, both clipped
// to "rect". Its position is the index of the picture shown at rest.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/IncValue.h"
#include "gfx/TClippingImage.h"
#include "scene/TObject.h"

class TSpinnerObject : public TObject {
public:
    static constexpr int32_t kTypeId = 72;
    static constexpr int32_t kNone = -1;

    void Draw(float alphaFactor) override;
    bool Update(float dt) override;  // never finished
    int32_t GetType() const override { return kTypeId; }
    bool OnMouseDown(const SceneMouseEvent_t& event) override;
    void LoadResources() override;
    void FreeResources() override;
    // False, with the drum as it was, for a record cut short or an index the drum does not have.
    bool LoadState(TBaseBuffer& in) override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void SaveState(TBaseBuffer& out) override;
    bool HitTest(int32_t x, int32_t y) override;

    // One turn of the drum; a drum of fewer than two pictures has nothing to turn to.
    void Step();
    int32_t GetCurrent() const { return mCurrent; }
    bool IsTurning() const { return mOutgoing != kNone; }
    // What the puzzles read: the picture scrolling out while a step runs, else the one at rest,
    // else kNone for an empty drum.
    int32_t GetPosition() const { return IsTurning() ? mOutgoing : mCurrent; }
    size_t GetImageCount() const { return mImages.size(); }
    TClippingImage& GetImage(size_t index) { return *mImages[index]; }

private:
    void ShowCurrentAt(float x, float y);

    int32_t mStepDistance = 0;
    float mStepTime = 0.2f;
    IncValue_t mScroll;
    std::vector<std::unique_ptr<TClippingImage>> mImages;
    int32_t mCurrent = kNone;
    int32_t mOutgoing = kNone;
};
