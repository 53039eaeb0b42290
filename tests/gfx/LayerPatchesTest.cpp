// The search for a kept layer's patches alone, rectangles in and out: what changed is drawn again
// in parts that lie apart, take in whole what a cut would change, and stay under half the layer.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/TLayerPatches.h"

namespace {
struct PatchCase {
    const char* name;
    std::vector<SDL_Rect> changed, uncuttable;
    bool found;
    std::vector<SDL_Rect> parts;  // in any order
};

bool SameRect(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

class LayerPatchesTest : public ::testing::TestWithParam<PatchCase> {};

TEST_P(LayerPatchesTest, FindsThePartsToDrawAgain)
{
    const PatchCase& c = GetParam();
    LayerPatchInput_t input;
    input.layer = {0, 0, 200, 100};
    input.changed = c.changed;
    input.uncuttable = c.uncuttable;
    std::vector<SDL_Rect> parts;
    ASSERT_EQ(TLayerPatches::Find(input, parts), c.found);
    if (!c.found) return;
    ASSERT_EQ(parts.size(), c.parts.size());
    for (const SDL_Rect& want : c.parts) {
        bool seen = false;
        for (const SDL_Rect& part : parts) seen = seen || SameRect(part, want);
        EXPECT_TRUE(seen) << want.x << "," << want.y << " " << want.w << "x" << want.h;
    }
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j) EXPECT_FALSE(TLayerPatches::Meet(parts[i], parts[j]));
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, LayerPatchesTest,
    ::testing::Values(
        PatchCase{"nothing changed", {}, {}, true, {}},
        PatchCase{
            "two apart stay apart", {{0, 0, 10, 10}, {100, 50, 10, 10}}, {}, true, {{0, 0, 10, 10}, {100, 50, 10, 10}}},
        PatchCase{"overlapping ones become one", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {}, true, {{0, 0, 15, 15}}},
        // Joined at no waste: side by side.
        PatchCase{"neighbours become one", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {}, true, {{0, 0, 20, 10}}},
        PatchCase{"cut to the layer", {{190, 90, 30, 30}}, {}, true, {{190, 90, 10, 10}}},
        PatchCase{"off the layer is no part", {{300, 0, 10, 10}}, {}, true, {}},
        // A scaled copy a cut would sample anew is taken in whole, and what it then
        // meets joins too.
        PatchCase{"an uncuttable draw is taken in whole",
                  {{50, 50, 4, 4}, {70, 20, 5, 5}},
                  {{40, 40, 20, 20}},
                  true,
                  {{40, 40, 20, 20}, {70, 20, 5, 5}}},
        PatchCase{"an uncuttable draw not met stays out", {{0, 0, 4, 4}}, {{40, 40, 20, 20}}, true, {{0, 0, 4, 4}}},
        PatchCase{"past half the layer it is drawn whole", {{0, 0, 150, 80}}, {}, false, {}},
        PatchCase{"grown past half by an uncuttable draw", {{0, 0, 5, 5}}, {{0, 0, 160, 70}}, false, {}}),
    [](const ::testing::TestParamInfo<PatchCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// Many small changes far apart are joined until few enough parts are left, still apart.
TEST(LayerPatchesLimitTest, ManyChangesAreJoinedIntoFewParts)
{
    LayerPatchInput_t input;
    input.layer = {0, 0, 2000, 2000};
    for (int i = 0; i < 100; ++i) input.changed.push_back({(i % 10) * 200, (i / 10) * 200, 2, 2});
    std::vector<SDL_Rect> parts;
    ASSERT_TRUE(TLayerPatches::Find(input, parts));
    EXPECT_LE(parts.size(), 64u);
    for (const SDL_Rect& changed : input.changed) {
        bool inside = false;
        for (const SDL_Rect& part : parts) inside = inside || TLayerPatches::Contains(part, changed);
        EXPECT_TRUE(inside) << changed.x << "," << changed.y;
    }
}

// With the cover checked, a part must lie in what the layer covers and inside one draw that covers
// it wholly: elsewhere what the layer held before would show through.
TEST(LayerPatchesCoverTest, APartMustLieInsideOneDrawThatCoversIt)
{
    struct CoverCase {
        const char* name;
        SDL_Rect changed;
        bool found;
    };
    const CoverCase cases[] = {
        {"inside a covering draw", {20, 20, 10, 10}, true},
        {"across two covering draws", {45, 20, 10, 10}, false},
        {"outside the layer's cover", {150, 20, 10, 10}, false},
    };
    for (const CoverCase& c : cases) {
        LayerPatchInput_t input;
        input.layer = {0, 0, 200, 100};
        input.changed = {c.changed};
        input.checkCover = true;
        input.cover = {0, 0, 100, 100};
        input.covers = {{0, 0, 50, 100}, {50, 0, 50, 100}};
        std::vector<SDL_Rect> parts;
        EXPECT_EQ(TLayerPatches::Find(input, parts), c.found) << c.name;
    }
}
}  // namespace
