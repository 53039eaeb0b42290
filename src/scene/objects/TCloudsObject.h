// A scene object ("cloud") that draws a back image and two cloud layers scrolling endlessly inside
// its rectangle, sideways or vertically, each layer tiled so that it always covers the strip behind it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gfx/StaticImage.h"
#include "scene/TObject.h"

class TCloudsObject : public TObject {
public:
    static constexpr int kLayerCount = 2;

    TCloudsObject() = default;
    ~TCloudsObject() override;

    void Draw(float alphaFactor) override;
    bool Update(float dt) override;  // never finished
    void LoadResources() override;
    void FreeResources() override;
    bool Load(const TiXmlElement* element, const std::string& folder) override;

    const Rect_t& GetCloudRect() const { return mRect; }
    float GetOffset(int layer) const { return mOffsets[layer]; }
    float GetSpeed(int layer) const { return mSpeeds[layer]; }
    bool MovesUp() const { return mUp; }
    bool SetsClipRect() const { return mSetClipRect; }
    const std::string& GetLayerName(int layer) const { return mLayerNames[layer]; }
    const std::string& GetBackName() const { return mBackName; }
    // The stretches along the layer's tile that hold anything to see, [from, to) in texels; only
    // they are copied. A layer without a kept alpha mask is one stretch from end to end.
    const std::vector<std::pair<int32_t, int32_t>>& GetLayerSpans(int layer) const { return mSpans[layer]; }

private:
    // The layer's tile side along its motion; 0 for a layer that has no texture or an empty one.
    int32_t TileSide(int layer);
    void WrapOffset(int layer, float tile);
    void DrawLayer(int layer, float alphaFactor);
    void FindSpans(int layer);
    // Copies the layer's stretches of the tile that starts at c along the motion.
    void DrawTile(int layer, float c, float alphaFactor);

    std::string mBackName;
    std::array<std::string, kLayerCount> mLayerNames;
    std::array<float, kLayerCount> mLoadedSpeeds{};
    bool mLoadedUp = false;
    Rect_t mLoadedRect{};
    StaticImage mBack;
    std::array<StaticImage, kLayerCount> mLayers;
    std::array<std::vector<std::pair<int32_t, int32_t>>, kLayerCount> mSpans;
    Rect_t mRect{};  // the settings in force
    std::array<float, kLayerCount> mSpeeds{};
    bool mUp = false;
    std::array<float, kLayerCount> mOffsets{};
    bool mSetClipRect = true;
};
