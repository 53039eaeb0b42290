// A text label inside a scene, styled and placed by its own layout: the object element holds
// "style" and "object" children in the layout grammar, and the entry named "text" is the label.
// Other objects set what it says at run time.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "scene/TObject.h"

class TSimpleTextImage;
class TUIInfoHolder;

class TTextObject : public TObject {
public:
    static constexpr int32_t kTypeId = 68;

    TTextObject();
    ~TTextObject() override;

    // The label moves to the place, cut to whole pixels toward zero.
    void SetPosition(float x, float y, bool moveChildren = false) override;
    void MoveBy(float dx, float dy) override;
    int32_t GetType() const override { return kTypeId; }
    bool Load(const TiXmlElement* element, const std::string& folder) override;
    void Draw(float alphaFactor) override;

    // Shown from the next draw in the layout's style; the text key stays as the layout gave it.
    void SetText(const std::string& text);
    TSimpleTextImage* GetText() const { return mText.get(); }  // null until loaded

private:
    void PlaceText();

    std::unique_ptr<TSimpleTextImage> mText;
    std::unique_ptr<TUIInfoHolder> mLayout;
};
