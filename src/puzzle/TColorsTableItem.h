// One swatch of the colour table: the colour, its number, a frame while it is the selected colour
// and a mark once it is complete. Its size is the size of the swatch texture.
#pragma once
#include <cstdint>

#include "common/Color.h"
#include "gfx/DrawObject.h"
#include "gfx/IncValue.h"
#include "gfx/StaticImage.h"

class TColorsTableItem : public DrawObject {
public:
    static constexpr int32_t kLabels = 20;  // labels in the number strip

    TColorsTableItem();

    void Draw(float alpha) override;
    bool Update(float dt) override { return mScale.Update(dt); }

    void SetColor(const Color_t& color);  // also picks a number colour that reads on it
    void Select();
    void Deselect();
    bool Contains(int x, int y);  // position plus offset, item size

    Color_t mColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color_t mNumberColor{0.0f, 0.0f, 0.0f, 1.0f};
    StaticImage mColorImage;
    StaticImage mNumberImage;
    StaticImage mFrameImage;
    StaticImage mCompleteImage;
    IncValue_t mScale;  // of the number
    bool mComplete = false;
    bool mSelected = false;
    int32_t mIndex = 0;
};
