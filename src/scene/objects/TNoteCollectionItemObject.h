// One collection item (a note) shown with its picture, faint until collected; over a collected note
// its points fade in beside it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "gfx/IncValue.h"
#include "scene/TObject.h"

struct CollectionItem_t;
class TSimpleTextImage;

class TNoteCollectionItemObject : public TObject {
public:
    static constexpr int32_t kTypeId = 66;

    TNoteCollectionItemObject();
    ~TNoteCollectionItemObject() override;

    void Draw(float alphaFactor) override;
    bool Update(float dt) override;
    int32_t GetType() const override { return kTypeId; }
    void LoadResources() override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    // No hover sounds: the points text is the answer to the pointer.
    void OnMouseEnter(int32_t x, int32_t y) override;
    void OnMouseLeave(int32_t x, int32_t y) override;
    void SetAlpha(float alpha) override;  // times the factor

    const TSimpleTextImage& GetPointsText() const { return *mPointsText; }

private:
    float mAlphaFactor = 0.0f;
    std::unique_ptr<TSimpleTextImage> mPointsText;
    IncValue_t mTextFade;
    float mFadeTime = 0.2f;
    CollectionItem_t* mItem = nullptr;  // the registry's
};
