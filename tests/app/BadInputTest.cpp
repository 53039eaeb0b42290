// Inputs that fuzzing found the readers mishandled: colour components outside 0-255 and XML files
// that end inside a UTF-8 sequence.
#include <gtest/gtest.h>

#include <string>

#include "THeadlessTest.h"
#include "app/XmlHelpers.h"

namespace {
struct ColourCase {
    const char* name;
    const char* text;
    Color_t expected;
};

class ColourRangeTest : public ::testing::TestWithParam<ColourCase> {};

// Locks a departure: the reader clamps each dotted component to 0..255.
TEST_P(ColourRangeTest, ComponentsStayInsideTheirRange)
{
    TiXmlElement element("text");
    element.SetAttribute("color", GetParam().text);
    const Color_t colour = GetXmlColor(&element, "color", Color_t());
    EXPECT_FLOAT_EQ(colour.r, GetParam().expected.r);
    EXPECT_FLOAT_EQ(colour.g, GetParam().expected.g);
    EXPECT_FLOAT_EQ(colour.b, GetParam().expected.b);
    EXPECT_FLOAT_EQ(colour.a, GetParam().expected.a);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColourRangeTest,
    ::testing::Values(ColourCase{"in_range", "51.102.0.255", {0.2f, 0.4f, 0.0f, 1.0f}},
                      ColourCase{"huge_component", "74.59.99999999999999999999.255", {74 / 255.0f, 59 / 255.0f, 1, 1}},
                      ColourCase{"negative_and_above", "-5.300.51.9999", {0.0f, 1.0f, 0.2f, 1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// TinyXML steps over a UTF-8 sequence by the length its first byte announces: a file cut inside one
// must be refused (or read) without a byte read past its end; the sanitizer build checks the latter.
class XmlEndingTest : public THeadlessTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(XmlEndingTest, AFileCutInsideACharacterIsReadSafely)
{
    WriteAssetFile("cut.xml", "<rewards><reward type=\"percent\" name=\"" + GetParam());
    std::unique_ptr<TiXmlDocument> document;
    EXPECT_EQ(LoadXmlDocument("cut.xml", document), nullptr);
    WriteAssetFile("cut.xml", "<rewards><reward" + GetParam());
    EXPECT_EQ(LoadXmlDocument("cut.xml", document), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlEndingTest,
                         ::testing::Values(std::string("\xC4"), std::string("\xE2\x82"), std::string("\xF0"),
                                           std::string("\xF0\x9F\x8E"), std::string("\xFF\xFF\xC4\xFF\xC4\xC4")));
}  // namespace
