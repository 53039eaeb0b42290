// The objects that lay their texture out anew: a texture region cut at the seams and drawn, a region
// that scrolls on the virtual clock, and an image stretched upwards from its bottom edge.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "FrameTestSupport.h"
#include "GfxTest.h"
#include "SceneTestSupport.h"
#include "gfx/StaticImage.h"
#include "scene/objects/TUDFlexibleObject.h"
#include "scene/objects/TUVObject.h"
#include "scene/objects/TUVSpinObject.h"

namespace {
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
// Given without alpha, but a cleared pixel reads back opaque, which is why the probes outside the
// drawing expect 0xFF000000.
constexpr uint32_t kBackground = 0x000000;

class TextureLayoutTest : public GfxTest {
protected:
    // The caller names the class it expects for the type key and gets the loaded object typed as
    // that class. The object works with the fixture's scene, so it must not outlive the test.
    template <class T> std::unique_ptr<T> Make(const std::string& type, const std::string& attributes)
    {
        return LoadTree<T>("<object type='" + type + "' id='layout' " + attributes + "/>", &mScene);
    }
    TRecordingScene mScene;
};

struct KindCase {
    const char* key;
    int32_t typeId;
};

class LayoutKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(LayoutKindTest, MakesTheClassOfItsKey)
{
    // The factory hands out a bare pointer, and the unique_ptr takes over its ownership.
    std::unique_ptr<TObject> object(TObjectFactory::CreateObject(GetParam().key));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetType(), GetParam().typeId);
}

// The "udflex" key answers with the type id of TFlexibleObject, although the stretch tests below
// load the same key as a TUDFlexibleObject. Code that tells objects apart by type id depends on
// this.
INSTANTIATE_TEST_SUITE_P(Keys, LayoutKindTest,
                         ::testing::Values(KindCase{"uv_obj", TUVObject::kTypeId},
                                           KindCase{"uvspin_obj", TUVSpinObject::kTypeId},
                                           KindCase{"udflex", TFlexibleObject::kTypeId}));

// ---- Cut points at the seams.

struct CutCase {
    // The name becomes part of the test's name as it stands, so it may hold only letters, digits
    // and underscores.
    const char* name;
    float from, to;
    std::vector<float> cuts;
};

void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.name;
}

class CutPointTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutPointTest, CutsAtEveryWholeNumberBetween)
{
    // The floats are compared exactly, so both ends have to come back unchanged, without rounding
    // towards a seam.
    EXPECT_EQ(TUVObject::CutPoints(GetParam().from, GetParam().to), GetParam().cuts);
}

INSTANTIATE_TEST_SUITE_P(Cuts, CutPointTest,
                         ::testing::Values(CutCase{"InsideTwoCopies", 0.25f, 1.75f, {0.25f, 1, 1.75f}},
                                           CutCase{"WholeEnds", 1, 3, {1, 2, 3}},
                                           CutCase{"TwoAndAHalf", 0, 2.5f, {0, 1, 2, 2.5f}},
                                           CutCase{"AcrossZero", -0.5f, 0.5f, {-0.5f, 0, 0.5f}},
                                           CutCase{"AlmostWholeStart", 1.0000001f, 2, {1.0000001f, 2}},
                                           CutCase{"Empty", 1, 1, {}}, CutCase{"Backwards", 2, 1, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CutPointLimitTest, HugeRegionIsCutOffRatherThanCutForEver)
{
    // A cut at each whole number would need a billion entries. The list stops after kMaxCuts of
    // them and then adds the end, so the region is still closed, with one last wide cell.
    const std::vector<float> cuts = TUVObject::CutPoints(0.0f, 1e9f);
    EXPECT_EQ(cuts.size(), TUVObject::kMaxCuts + 1);
    EXPECT_EQ(cuts.back(), 1e9f);
    // An infinite end cannot be closed by a last cut, so it gives no cuts at all.
    EXPECT_TRUE(TUVObject::CutPoints(0.0f, std::numeric_limits<float>::infinity()).empty());
}

// ---- The region drawn.

struct RegionCase {
    const char* name;
    std::string region;
    // Screen points and the colour expected at each, chosen beside the seams and just outside the
    // drawing.
    std::vector<std::pair<std::pair<int, int>, uint32_t>> probes;
};

void PrintTo(const RegionCase& c, std::ostream* os)
{
    *os << c.name;
}

class UvDrawTest : public TextureLayoutTest, public ::testing::WithParamInterface<RegionCase> {};

// The texture: 4 x 4, its left half red and its right half green; the object at (10, 10).
TEST_P(UvDrawTest, DrawsEachCellOfTheRegion)
{
    SavePng("textures/halves.png", 4, 4, [](int x, int) { return x < 2 ? kRed : kGreen; });
    auto uv = Make<TUVObject>("uv_obj", "name='halves' x='10' y='10' " + GetParam().region);
    uv->LoadResources();
    // The screen is cleared after this frame has run, so the pixels read below come from the one
    // Draw call alone.
    RunFrame(*uv, 16);
    ClearScreen(kBackground);
    uv->Draw(1.0f);
    for (const auto& [point, colour] : GetParam().probes)
        EXPECT_EQ(ReadPixel(point.first, point.second), colour) << point.first << "," << point.second;
}

// One copy is 4 pixels wide, so a region of 1.5 covers 6, from x = 10 to 15: red at 10, green at
// 12, red again from 14, and background at 16. Starting at 0.5, the green half comes first and the
// red half of the next copy follows from 12. Two copies high cover rows 10 to 17. A region without
// width draws nothing.
INSTANTIATE_TEST_SUITE_P(
    Regions, UvDrawTest,
    ::testing::Values(
        RegionCase{"OneAndAHalfWide",
                   "u2='1.5'",
                   {{{10, 10}, kRed}, {{12, 10}, kGreen}, {{14, 10}, kRed}, {{15, 13}, kRed}, {{16, 10}, 0xFF000000}}},
        RegionCase{
            "StartingHalfWay", "u1='0.5' u2='1.5'", {{{10, 10}, kGreen}, {{12, 10}, kRed}, {{14, 10}, 0xFF000000}}},
        RegionCase{"TwoHigh", "v2='2'", {{{10, 15}, kRed}, {{13, 15}, kGreen}, {{10, 18}, 0xFF000000}}},
        RegionCase{"NoWidth", "u1='1' u2='1'", {{{10, 10}, 0xFF000000}, {{12, 10}, 0xFF000000}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextureLayoutTest, DrawingLeavesTheImageAsItWas)
{
    SavePng("textures/halves.png", 4, 4, [](int x, int) { return x < 2 ? kRed : kGreen; });
    // This region is cut at 0.5, 1, 2 and 2.25, giving three cells of different widths. A position
    // or size that Draw set on the shared image for one of them and did not put back would show in
    // the checks.
    auto uv = Make<TUVObject>("uv_obj", "name='halves' x='10' y='10' u1='0.5' u2='2.25'");
    uv->LoadResources();
    RunFrame(*uv, 16);
    uv->Draw(1.0f);
    EXPECT_FLOAT_EQ(uv->GetImage()->mX, 10.0f);
    EXPECT_FLOAT_EQ(uv->GetImage()->mY, 10.0f);
    EXPECT_EQ(uv->GetImage()->GetWidth(), 4);
}

// ---- The scrolling region.

struct SpinCase {
    const char* name;
    std::string attributes;
    std::vector<float> v1;  // after each step of 500 ms
};

void PrintTo(const SpinCase& c, std::ostream* os)
{
    *os << c.name;
}

class UvSpinTest : public TextureLayoutTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(UvSpinTest, SlidesOneTextureHeightPerSpin)
{
    // One texture height in 2 seconds makes 0.25 for each step of 500 ms.
    auto spin = Make<TUVSpinObject>("uvspin_obj", "v1='0' v2='1' time='2' " + GetParam().attributes);
    for (size_t i = 0; i < GetParam().v1.size(); ++i) {
        RunFrame(*spin, 500);
        EXPECT_NEAR(spin->GetV1(), GetParam().v1[i], 1e-5) << "step " << i + 1;
        // Both edges have to move together. If they drifted apart, the texture would be squeezed
        // or stretched while scrolling.
        EXPECT_NEAR(spin->GetV2() - spin->GetV1(), 1.0f, 1e-5) << "step " << i + 1;
    }
}

// The first step only starts the movement and stays at 0. After a full spin the value stands at 1
// and the next step gives 0.25, not 1.25, so it starts over instead of growing without end;
// descending does the same below zero. With a delay of 2 seconds the first four steps stay at 0
// and the fifth gives 0.25.
INSTANTIATE_TEST_SUITE_P(Spins, UvSpinTest,
                         ::testing::Values(SpinCase{"Ascending", "", {0, 0.25f, 0.5f, 0.75f, 1, 0.25f}},
                                           SpinCase{"Descending", "asc='0'", {0, -0.25f, -0.5f, -0.75f, -1, -0.25f}},
                                           SpinCase{"AfterItsDelay", "stime='2'", {0, 0, 0, 0, 0.25f, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The stretch.

TEST_F(TextureLayoutTest, StretchKeepsTheBottomEdge)
{
    SaveSolidPng("textures/spring.png", 10, 100, kRed);
    auto flex = Make<TUDFlexibleObject>("udflex", "name='spring' x='20' y='30'");
    flex->LoadResources();
    flex->OnSceneShow();
    // The first number is the stretch to reach and the second the seconds to take, so half of the
    // way from 1 to 1.5 is done after 500 ms.
    flex->SetScale(1.5f, 1.0f);
    RunFrame(*flex, 500);
    EXPECT_FLOAT_EQ(flex->GetStretch(), 1.25f);
    // The bottom edge is at 30 + 100 = 130. At a stretch of 1.25 the image is 125 high, so its top
    // has to move up to 130 - 125 = 5.
    EXPECT_FLOAT_EQ(flex->mY, 5.0f);
    RunFrame(*flex, 500);
    const Rect_t rect = flex->GetCurrentRect();
    // At the full stretch of 1.5 the height is 150 and the top is at -20, above the screen's edge,
    // with the bottom still at 130.
    EXPECT_EQ(rect.h, 150);
    EXPECT_EQ(rect.y + rect.h, 130) << "the bottom edge stays";
    EXPECT_EQ(rect.x, 20);
    EXPECT_FLOAT_EQ(flex->GetImage()->mScaleY, 1.5f);
    // The ratio is taken from the picture's own height of 100, not the stretched 150: 100 / 50 =
    // 2.
    EXPECT_FLOAT_EQ(flex->StretchRatio(50), 2.0f);
    EXPECT_FLOAT_EQ(flex->StretchRatio(0), 0.0f) << "no height divides nothing";
}

TEST_F(TextureLayoutTest, NegativeTimeTakesTheLoadedTime)
{
    SaveSolidPng("textures/spring.png", 10, 100, kRed);
    auto flex = Make<TUDFlexibleObject>("udflex", "name='spring' time='0.5'");
    flex->LoadResources();
    flex->OnSceneShow();
    // The -1 stands for the time loaded from the XML, here 0.5 seconds. The stretch from 1 to 2 is
    // therefore at 1.5 after 250 ms and complete after 500.
    flex->SetScale(2.0f, -1.0f);
    RunFrame(*flex, 250);
    EXPECT_FLOAT_EQ(flex->GetStretch(), 1.5f);
    RunFrame(*flex, 250);
    EXPECT_FLOAT_EQ(flex->GetStretch(), 2.0f);
    EXPECT_TRUE(flex->SavesPosition());
}
}  // namespace
