/*
 * Checks how the attributes of a picture element become the fields of a StaticImage. Each case
 * parses a small element, loads it into an image whose name and blend mode were set beforehand,
 * and compares the fields, which shows both what an attribute sets and what its absence leaves
 * alone. Loading fills in the texture's name only; the last test then loads the texture by that
 * name and draws it.
 */
#include "gfx/StaticImageXml.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>

#include "GfxTest.h"
#include "gfx/DrawState.h"
#include "gfx/StaticImage.h"

namespace {

struct PictureCase {
    const char* name;
    // Attributes as they would stand inside the element. Positions may be small sums: "768-30" is
    // read as 738.
    const char* attributes;
    // The folder is put in front of the file name, "lamp" becoming "rooms/hall/lamp". With no file
    // given the old name stays, without the folder.
    const char* textureName;
    float x, y;
    bool centered;
    // In radians, while the attribute is in degrees: 90 gives 1.5707963.
    float angle;
    float alpha;
    // "visible" decides when present, and "v" is read only in its absence, so visible="1" v="0" is
    // visible.
    bool visible;
    float offsetX, offsetY;
    // Both axes must be given: scx="2" alone leaves the scale at 1, 1.
    float scaleX, scaleY;
    // Needs both tcx and tcy; a 0 counts as given, so "5" and "0" set the centre (5, 0).
    bool customCenter;
    float centerX, centerY;
    int32_t blend;  // the image starts additive, so a kept mode shows as 2
};

class PictureTest : public GfxTest, public ::testing::WithParamInterface<PictureCase> {
protected:
    // The returned element belongs to mDocument and lives until the next call replaces the
    // document, so it must be used before then.
    const TiXmlElement* Element(const std::string& attributes)
    {
        mDocument = std::make_unique<TiXmlDocument>();
        mDocument->Parse(("<picture " + attributes + "/>").c_str());
        return mDocument->RootElement();
    }
    // Held by the fixture because TinyXML elements are destroyed with their document.
    std::unique_ptr<TiXmlDocument> mDocument;
};

TEST_P(PictureTest, AttributesSetUpTheImage)
{
    const PictureCase& c = GetParam();
    StaticImage image;
    // Neither value is a default, so a case without a file or an "additive" attribute shows that
    // the loader kept them. additive="0" is different from no attribute: it switches to normal
    // alpha blending.
    image.mTextureName = "old";
    image.SetBlendMode(kBlendAdd);
    LoadStaticImageXml(image, Element(c.attributes), "rooms/hall/");
    EXPECT_EQ(image.mTextureName, c.textureName);
    EXPECT_FLOAT_EQ(image.mX, c.x);
    EXPECT_FLOAT_EQ(image.mY, c.y);
    EXPECT_EQ(image.mCentered, c.centered);
    EXPECT_NEAR(image.mAngle, c.angle, 1e-6f);
    EXPECT_FLOAT_EQ(image.mAlpha, c.alpha);
    EXPECT_EQ(image.mVisible, c.visible);
    EXPECT_FLOAT_EQ(image.mOffsetX, c.offsetX);
    EXPECT_FLOAT_EQ(image.mOffsetY, c.offsetY);
    EXPECT_FLOAT_EQ(image.mScaleX, c.scaleX);
    EXPECT_FLOAT_EQ(image.mScaleY, c.scaleY);
    EXPECT_EQ(image.mCustomCenter, c.customCenter);
    // The coordinates mean something only with a custom centre; the zeros in the other rows are
    // fillers and are not compared.
    if (c.customCenter) {
        EXPECT_FLOAT_EQ(image.mDrawState.mCenterX, c.centerX);
        EXPECT_FLOAT_EQ(image.mDrawState.mCenterY, c.centerY);
    }
    EXPECT_EQ(image.mDrawState.mBlendMode, c.blend);
}

// name, attributes, texture, x, y, centred, angle, alpha, visible, offset, scale, custom centre, blend
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureTest,
    ::testing::Values(PictureCase{"defaults", R"(filename="lamp")", "rooms/hall/lamp", 0, 0, false, 0, 1, true, 0, 0, 1,
                                  1, false, 0, 0, kBlendAdd},
                      PictureCase{"image_when_filename_is_empty", R"(filename="" image="lamp")", "rooms/hall/lamp", 0,
                                  0, false, 0, 1, true, 0, 0, 1, 1, false, 0, 0, kBlendAdd},
                      PictureCase{"no_file_keeps_the_name", R"(x="3")", "old", 3, 0, false, 0, 1, true, 0, 0, 1, 1,
                                  false, 0, 0, kBlendAdd},
                      PictureCase{"centred_position_with_a_sum", R"(image="a" x="100+20" y="768-30" pos_is_center="1")",
                                  "rooms/hall/a", 120, 738, true, 0, 1, true, 0, 0, 1, 1, false, 0, 0, kBlendAdd},
                      PictureCase{"whole_degrees_alpha_and_offsets",
                                  R"(image="a" angle="90" alpha="0.25" trancex="4" trancey="-2")", "rooms/hall/a", 0, 0,
                                  false, 1.5707963f, 0.25f, true, 4, -2, 1, 1, false, 0, 0, kBlendAdd},
                      PictureCase{"visible_read_first", R"(image="a" visible="1" v="0")", "rooms/hall/a", 0, 0, false,
                                  0, 1, true, 0, 0, 1, 1, false, 0, 0, kBlendAdd},
                      PictureCase{"v_when_visible_is_absent", R"(image="a" v="0")", "rooms/hall/a", 0, 0, false, 0, 1,
                                  false, 0, 0, 1, 1, false, 0, 0, kBlendAdd},
                      PictureCase{"one_scale_axis_changes_nothing", R"(image="a" scx="2")", "rooms/hall/a", 0, 0, false,
                                  0, 1, true, 0, 0, 1, 1, false, 0, 0, kBlendAdd},
                      PictureCase{"both_scale_axes", R"(image="a" scx="2" scy="0.5")", "rooms/hall/a", 0, 0, false, 0,
                                  1, true, 0, 0, 2, 0.5f, false, 0, 0, kBlendAdd},
                      PictureCase{"one_centre_coordinate_changes_nothing", R"(image="a" tcx="5")", "rooms/hall/a", 0, 0,
                                  false, 0, 1, true, 0, 0, 1, 1, false, 0, 0, kBlendAdd},
                      PictureCase{"rotation_centre", R"(image="a" tcx="5" tcy="0")", "rooms/hall/a", 0, 0, false, 0, 1,
                                  true, 0, 0, 1, 1, true, 5, 0, kBlendAdd},
                      PictureCase{"additive_false_blends_normally", R"(image="a" additive="0")", "rooms/hall/a", 0, 0,
                                  false, 0, 1, true, 0, 0, 1, 1, false, 0, 0, kBlendAlpha},
                      PictureCase{"additive_true", R"(image="a" additive="true")", "rooms/hall/a", 0, 0, false, 0, 1,
                                  true, 0, 0, 1, 1, false, 0, 0, kBlendAdd}),
    [](const auto& info) { return std::string(info.param.name); });

// A null element is allowed and means no change. Position, centring and alpha are first moved off
// their defaults, so a loader that reset them would be noticed.
TEST_F(PictureTest, NoElementLeavesTheImageAlone)
{
    StaticImage image;
    image.SetPosition(7, 8, true);
    image.mAlpha = 0.5f;
    LoadStaticImageXml(image, nullptr, "rooms/hall/");
    EXPECT_FLOAT_EQ(image.mX, 7);
    EXPECT_FLOAT_EQ(image.mAlpha, 0.5f);
    EXPECT_TRUE(image.mCentered);
    EXPECT_TRUE(image.mTextureName.empty());
}

TEST_F(PictureTest, TheNamedPictureLoadsFromTheFolder)
{
    SaveSolidPng("rooms/hall/lamp.png", 12, 6, 0xFF00FF00);
    StaticImage image;
    LoadStaticImageXml(image, Element(R"(filename="lamp" x="40" y="20" pos_is_center="true")"), "rooms/hall/");
    EXPECT_FALSE(image.GetTexture()) << "only named here";
    // The name carries the folder but no extension, and this call is what loads the picture.
    image.SetTexture(image.mTextureName);
    ASSERT_TRUE(image.GetTexture());
    EXPECT_EQ(image.GetWidth(), 12);
    ClearScreen(0x000000);
    image.Draw(1.0f);
    // Centred on (40, 20), the 12 x 6 picture covers x 34..45 and y 17..22, which makes x 33 the
    // first column outside it.
    EXPECT_TRUE(Near(ReadPixel(40, 20), 0x00FF00)) << "centred on its position";
    EXPECT_TRUE(Near(ReadPixel(33, 20), 0x000000));
}

}  // namespace
