// The cloud object: its layers' offsets stepped on the virtual clock and wrapped, the tiles drawn and
// clipped to its rectangle, and the rectangles and layers it cannot draw.
#include <gtest/gtest.h>

#include <ostream>

#include "FrameTestSupport.h"
#include "GfxTest.h"
#include "SceneTestSupport.h"
#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "scene/objects/TCloudsObject.h"

namespace {
constexpr uint32_t kBackground = 0x000000;
constexpr uint32_t kSky = 0xFF0000FF;
constexpr uint32_t kLeft = 0xFFFF0000;   // a layer's left half
constexpr uint32_t kRight = 0xFF00FF00;  // and its right half

bool Close(uint32_t drawn, uint32_t wanted)
{
    return Near(drawn, wanted);
}

class CloudsTest : public GfxTest {
protected:
    void SetUp() override
    {
        GfxTest::SetUp();
        SaveSolidPng("sky/back.png", 80, 40, kSky);
        // 40 x 10, and 20 x 20 for the layers that move vertically.
        SavePng("sky/wide.png", 40, 10, [](int x, int) { return x < 20 ? kLeft : kRight; });
        SavePng("sky/tall.png", 20, 20, [](int, int y) { return y < 10 ? kLeft : kRight; });
    }
    std::unique_ptr<TCloudsObject> Clouds(const std::string& attributes)
    {
        auto clouds = LoadTree<TCloudsObject>("<object type='cloud' id='sky' " + attributes + "/>", &mScene, "sky/");
        clouds->LoadResources();
        return clouds;
    }
    uint32_t DrawnAt(TObject& object, int x, int y)
    {
        const auto draw = [&object] { object.Draw(1.0f); };
        return THeadlessTest::DrawnAt(kBackground, draw, x, y);
    }

    TRecordingScene mScene;
};

struct OffsetCase {
    const char* name;
    std::string attributes;
    int stepMs;
    std::vector<float> offsets;  // the first layer's offset after each step
};

void PrintTo(const OffsetCase& c, std::ostream* os)
{
    *os << c.name;
}

class CloudsOffsetTest : public CloudsTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(CloudsOffsetTest, MovesAndWrapsTheLayerAtEachMoment)
{
    const OffsetCase& c = GetParam();
    auto clouds = Clouds(c.attributes);
    std::vector<float> offsets;
    for (size_t i = 0; i < c.offsets.size(); ++i) {
        RunFrame(*clouds, c.stepMs);
        offsets.push_back(clouds->GetOffset(0));
    }
    ASSERT_EQ(offsets.size(), c.offsets.size());
    for (size_t i = 0; i < offsets.size(); ++i) EXPECT_NEAR(offsets[i], c.offsets[i], 0.01f) << "step " << i;
}

const std::string kRect = "rect='20,20,80,40' imgback='back' ";

INSTANTIATE_TEST_SUITE_P(
    Layers, CloudsOffsetTest,
    ::testing::Values(
        // Past the rectangle's width the offset goes back by one layer width, not to 0.
        OffsetCase{
            "sideways wraps past the width", kRect + "imgclouds='wide' speed='50'", 500, {25, 50, 75, 60, 45, 70}},
        OffsetCase{"sideways backwards wraps below 0", kRect + "imgclouds='wide' speed='-30'", 500, {25, 10, 35, 20}},
        OffsetCase{"up backwards stays under the height",
                   kRect + "imgclouds='tall' speed='-30' up='1'",
                   500,
                   {5, 10, 15, 0, 5}},
        OffsetCase{"up wraps past the height", kRect + "imgclouds='tall' speed='30' up='1'", 500, {15, 10, 5, 20, 15}},
        // One frame far longer than a wrap is folded back inside the strip at once.
        OffsetCase{"a long frame stays bounded", kRect + "imgclouds='wide' speed='50'", 61000, {10, 20}},
        OffsetCase{"no texture, no motion", kRect + "speed='50'", 500, {0, 0}},
        OffsetCase{"a missing texture, no motion", kRect + "imgclouds='none' speed='50'", 500, {0, 0}},
        OffsetCase{"hidden, no motion", kRect + "imgclouds='wide' speed='50' visible='0'", 500, {0, 0}}),
    [](const auto& info) {
        std::string text = info.param.name;
        for (char& ch : text)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return text;
    });

TEST_F(CloudsTest, ReadsItsKeysAndNamesItsImagesInTheFolder)
{
    auto clouds = Clouds("rect='1,2,3,4' imgback='back' imgclouds='wide' imgclouds2='tall' speed='7' speed2='-8'"
                         " up='1' setcliprect='0'");
    EXPECT_EQ(clouds->GetCloudRect().x, 1);
    EXPECT_EQ(clouds->GetCloudRect().y, 2);
    EXPECT_EQ(clouds->GetCloudRect().w, 3);
    EXPECT_EQ(clouds->GetCloudRect().h, 4);
    EXPECT_EQ(clouds->GetBackName(), "sky/back");
    EXPECT_EQ(clouds->GetLayerName(1), "sky/tall");
    EXPECT_FLOAT_EQ(clouds->GetSpeed(1), -8.0f);
    EXPECT_TRUE(clouds->MovesUp());
    EXPECT_FALSE(clouds->SetsClipRect());
    EXPECT_EQ(clouds->GetType(), 0);

    // Without a folder the images are looked for among the textures.
    auto bare = LoadTree<TCloudsObject>("<object type='cloud' imgclouds='wide'/>", &mScene, "");
    EXPECT_EQ(bare->GetLayerName(0), "textures/wide");
    EXPECT_EQ(bare->GetBackName(), "");
}

// ---- What is drawn: the layer's copies run leftwards from the offset, inside the rectangle.

struct ProbeCase {
    int x;
    int y;
    uint32_t colour;
};

TEST_F(CloudsTest, DrawsTheBackAndTheLayersCopiesClippedToTheRectangle)
{
    auto clouds = Clouds(kRect + "imgclouds='wide' speed='50'");
    RunFrame(*clouds, 500);  // offset 25: copies start at 45, 5 and -35
    const ProbeCase probes[] = {
        {50, 25, kLeft},   // the copy at 45
        {70, 25, kRight},  //
        {30, 25, kRight},  // the copy at 5, its part inside the rectangle
        {50, 45, kSky},    // below the layer
        {10, 25, kBackground}, {110, 45, kBackground},
    };
    for (const ProbeCase& p : probes) EXPECT_PRED2(Close, DrawnAt(*clouds, p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(CloudsTest, WithoutItsClipTheCopiesShowOutsideTheRectangle)
{
    auto clouds = Clouds(kRect + "imgclouds='wide' speed='50' setcliprect='0'");
    RunFrame(*clouds, 500);
    EXPECT_PRED2(Close, DrawnAt(*clouds, 10, 25), kLeft);  // the copy at 5
    EXPECT_PRED2(Close, DrawnAt(*clouds, 0, 25), kRight);  // the copy at -35
    EXPECT_PRED2(Close, DrawnAt(*clouds, 10, 15), kBackground);
}

TEST_F(CloudsTest, PutsBackTheClipThatWasInForce)
{
    auto clouds = Clouds(kRect + "imgclouds='wide' speed='50'");
    SDL_Renderer* renderer = gRenderer->renderer;
    // A fill of the whole screen after the clouds shows which clip they left behind.
    auto fillAfter = [&](int x, int y) {
        ClearScreen(kBackground);
        clouds->Draw(1.0f);
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderFillRect(renderer, nullptr);
        return ReadPixel(x, y);
    };
    const SDL_Rect scene{0, 0, 60, 200};
    SDL_RenderSetClipRect(renderer, &scene);
    EXPECT_PRED2(Close, fillAfter(10, 10), 0xFFFFFFFFu) << "inside the scene's clip";
    EXPECT_PRED2(Close, fillAfter(200, 150), kBackground) << "the scene's clip still holds";
    SDL_RenderSetClipRect(renderer, nullptr);
    EXPECT_PRED2(Close, fillAfter(300, 150), 0xFFFFFFFFu) << "without a clip before, none after";
}

TEST_F(CloudsTest, AnUpLayerTilesUpwardsFromItsOffset)
{
    auto clouds = Clouds(kRect + "imgclouds='tall' speed='10' up='1'");
    RunFrame(*clouds, 500);  // offset 5: copies at y 25 and 5
    EXPECT_PRED2(Close, DrawnAt(*clouds, 25, 30), kLeft);
    EXPECT_PRED2(Close, DrawnAt(*clouds, 25, 22), kRight);  // the copy above, clipped at 20
    EXPECT_PRED2(Close, DrawnAt(*clouds, 45, 30), kSky);    // right of the 20-wide layer
}

// Only the stretches of a layer that hold a cloud are copied, each at its own place in the tile.
TEST_F(CloudsTest, CopiesOnlyTheCloudsOfAMostlyClearLayerEachInItsPlace)
{
    // Two clouds in a 60-wide clear strip: x 5 to 15 and 40 to 50.
    SavePng("sky/gaps.png", 60, 10, [](int x, int) {
        return x >= 5 && x < 15 ? kLeft : x >= 40 && x < 50 ? kRight : 0x00000000u;
    });
    auto clouds = Clouds(kRect + "imgclouds='gaps' speed='50'");
    const std::vector<std::pair<int32_t, int32_t>> spans{{5, 15}, {40, 50}};
    EXPECT_EQ(clouds->GetLayerSpans(0), spans);
    RunFrame(*clouds, 500);  // offset 25: tiles start at 45 and -15
    const ProbeCase probes[] = {
        {52, 25, kLeft},  {58, 25, kLeft},  {87, 25, kRight}, {94, 25, kRight},  // the tile at 45
        {27, 25, kRight}, {32, 25, kRight},                                      // the tile at -15
        {40, 25, kSky},   {70, 25, kSky},   {62, 25, kSky},                      // the clear sky between
    };
    for (const ProbeCase& p : probes) EXPECT_PRED2(Close, DrawnAt(*clouds, p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST_F(CloudsTest, ALayerWithoutTextureLeavesTheBackAlone)
{
    auto clouds = Clouds(kRect + "imgclouds='none' speed='50'");
    RunFrame(*clouds, 500);
    EXPECT_PRED2(Close, DrawnAt(*clouds, 50, 25), kSky);
    EXPECT_EQ(LogLinesWith("layer sky/none is missing"), 1);
}

// ---- Rectangles it cannot draw: nothing is drawn, one line, and no update or draw runs away.

struct BadRectCase {
    const char* name;
    std::string rect;
    const char* logged;
};

void PrintTo(const BadRectCase& c, std::ostream* os)
{
    *os << c.name;
}

class CloudsBadRectTest : public CloudsTest, public ::testing::WithParamInterface<BadRectCase> {};

TEST_P(CloudsBadRectTest, DrawsNothingAndSaysSoOnce)
{
    const BadRectCase& c = GetParam();
    auto clouds = Clouds("rect='" + c.rect + "' imgback='back' imgclouds='wide' speed='50'");
    RunFrame(*clouds, 500);
    for (int x : {0, 20, 50, 90})
        for (int y : {0, 25, 45}) EXPECT_PRED2(Close, DrawnAt(*clouds, x, y), kBackground) << x << "," << y;
    EXPECT_EQ(LogLinesWith(c.logged), 1);
}

INSTANTIATE_TEST_SUITE_P(Rects, CloudsBadRectTest,
                         ::testing::Values(BadRectCase{"zero width", "20,20,0,40", "empty rectangle"},
                                           BadRectCase{"zero height", "20,20,80,0", "empty rectangle"},
                                           BadRectCase{"negative width", "20,20,-80,40", "empty rectangle"},
                                           BadRectCase{"not numbers", "a,b,c,d", "is not four numbers"},
                                           BadRectCase{"three numbers", "20,20,80", "is not four numbers"}),
                         [](const auto& info) {
                             std::string text = info.param.name;
                             for (char& ch : text)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return text;
                         });
}  // namespace
