// A scene object that draws a region of its texture given in texture units (one unit is the image's
// width along u, its height along v), repeating the texture where the region crosses a seam.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "scene/TObject.h"

class TUVObject : public TObject {
public:
    static constexpr int32_t kTypeId = 57;
    // More cuts than any screen shows: a region wider than this many textures is cut off there.
    static constexpr size_t kMaxCuts = 1024;

    void Draw(float alphaFactor) override;
    int32_t GetType() const override { return kTypeId; }
    bool Load(const TiXmlElement* element, const std::string& folder) override;

    // from, the whole numbers strictly between, to; empty unless from < to.
    static std::vector<float> CutPoints(float from, float to);

    void SetRegion(float u1, float v1, float u2, float v2);
    float GetV1() const { return mV1; }
    float GetV2() const { return mV2; }

protected:
    float mU1 = 0.0f;
    float mV1 = 0.0f;
    float mU2 = 1.0f;
    float mV2 = 1.0f;

private:
    void DrawCell(float ua, float va, float ub, float vb, float width, float height);
};
