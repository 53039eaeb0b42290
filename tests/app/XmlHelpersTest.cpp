/*
 * Pins down how XML attributes, lists, child elements and whole files are read, including what
 * comes back for empty, missing or malformed input. The getter tests run tables of texts against
 * elements held in memory. The loading tests write files through the headless fixture, load them,
 * and compare both the returned pointers and the log text. Two owners of a document appear there:
 * LoadXmlFile keeps a shared one that FreeXmlFile releases, while LoadXmlDocument fills a pointer
 * held by the caller.
 */
#include "app/XmlHelpers.h"

#include <gtest/gtest.h>

#include "THeadlessTest.h"
#include "app/TLog.h"

namespace {
// One element parsed from text, kept alive with its document.
struct Element {
    // The document owns the element, so the pointer is good only while this object lives. It stays
    // null when the text yields no element, which is why the table loop asserts it before use.
    explicit Element(const char* xml)
    {
        document.Parse(xml);
        element = document.FirstChildElement();
    }
    TiXmlDocument document;
    TiXmlElement* element = nullptr;
};
}  // namespace

// An expression is at most two terms: "1+2+3" gives 3, the rest being dropped, and "-10-5" gives
// just -10. The exponent's minus in "1e-3" counts as a subtraction, so the result is 1 - 3 = -2.
// The integer form truncates each term, hence 1 + 0 = 1 for "1.5+0.25", where the float form gives
// 1.75.
TEST(XmlExpressionTest, SumsAndDifferences)
{
    struct Case {
        const char* text;
        int32_t integer;
        float real;
    };
    const Case cases[] = {
        {"100+20", 120, 120.0f}, {"768-30", 738, 738.0f}, {"-5", -5, -5.0f},      {"1+2+3", 3, 3.0f},
        {"-10-5", -10, -10.0f},  {"10--5", 15, 15.0f},    {"1.5+0.25", 1, 1.75f}, {"1e-3", -2, -2.0f},
        {"abc", 0, 0.0f},        {"", 0, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseIntExpression(c.text), c.integer) << c.text;
        EXPECT_FLOAT_EQ(ParseFloatExpression(c.text), c.real) << c.text;
    }
    EXPECT_EQ(ParseIntExpression("99999999999"), INT32_MAX);  // clamped, not undefined
}

TEST(XmlGetterTest, AliasIsReadWhenTheAttributeIsAbsentOrEmpty)
{
    struct Case {
        const char* xml;
        int32_t integer;
        float real;
        bool flag;
    };
    // Each element is read with the name "value", the alias "v" and the defaults 7, 0.5, true.
    const Case cases[] = {
        {"<e value='3' v='4'/>", 3, 3.0f, false},
        {"<e value='' v='4'/>", 4, 4.0f, false},
        {"<e v='1'/>", 1, 1.0f, true},
        {"<e value='' v=''/>", 7, 0.5f, true},
        {"<e/>", 7, 0.5f, true},
        {"<e value='2.75'/>", 2, 2.75f, false},
        {"<e value='true'/>", 0, 0.0f, true},
    };
    for (const Case& c : cases) {
        Element e(c.xml);
        ASSERT_NE(e.element, nullptr) << c.xml;
        EXPECT_EQ(GetXmlInt(e.element, "value", 7, "v"), c.integer) << c.xml;
        EXPECT_EQ(GetXmlUInt(e.element, "value", 7u, "v"), c.integer) << c.xml;
        EXPECT_FLOAT_EQ(GetXmlFloat(e.element, "value", 0.5f, "v"), c.real) << c.xml;
        EXPECT_EQ(GetXmlBool(e.element, "value", true, "v"), c.flag) << c.xml;
    }
    EXPECT_EQ(GetXmlInt(nullptr, "value", 7, "v"), 7);
    Element e("<e v='9'/>");
    EXPECT_EQ(GetXmlInt(e.element, "value", 7), 7) << "without an alias only the name counts";
}

TEST(XmlGetterTest, BoolsAreTrueOnlyForOneAndTrue)
{
    struct Case {
        const char* text;
        bool value;
    };
    const Case cases[] = {{"1", true},  {"true", true}, {"TRUE", false}, {"yes", false},
                          {"0", false}, {"2", false},   {"True", false}, {"false", false}};
    for (const Case& c : cases) {
        TiXmlElement element("e");
        element.SetAttribute("b", c.text);
        // The default passed is the opposite of the expected value, so a getter that merely fell
        // back to its default would fail on every row.
        EXPECT_EQ(GetXmlBool(&element, "b", !c.value), c.value) << c.text;
    }
}

// Unlike the number getters, the string getters treat an empty attribute as a real value; the
// default is for a missing attribute or a null element. The forms with an output argument
// overwrite what it held, as "stale" shows.
TEST(XmlGetterTest, StringsKeepAnEmptyValue)
{
    Element e("<e name='' title='Hello'/>");
    EXPECT_EQ(GetXmlString(e.element, "name", "def"), "");
    EXPECT_EQ(GetXmlString(e.element, "title", "def"), "Hello");
    EXPECT_EQ(GetXmlString(e.element, "missing", "def"), "def");
    EXPECT_EQ(GetXmlAttr(nullptr, "title", "def"), "def");
    std::string out = "stale";
    GetXmlString(out, e.element, "title", "def");
    EXPECT_EQ(out, "Hello");
    GetXmlAttr(out, e.element, "missing", "def");
    EXPECT_EQ(out, "def");
}

TEST(XmlGetterTest, SizesTakeTheFractionOfTheReference)
{
    struct Case {
        const char* text;
        int32_t value;
    };
    // Text with a fractional part scales the reference of 1366, and just that part counts: "1.5"
    // gives 0.5 * 1366 = 683, the same as "0.5". Whole numbers and sums are taken as they are, and
    // an empty text gives the default 11. "1e39" is beyond the float range, so its leading digit
    // is read as the whole number 1.
    const Case cases[] = {
        {"0.25", 342},  // 341.5 rounds away from zero
        {"300", 300},
        {"1.5", 683},
        {"0.5", 683},
        {"100+50", 150},
        {"", 11},
        {"-0.25", -342},
        // Locks a departure: a value that is no finite number is read as a whole one, never as a
        // share of the reference, whose conversion would be undefined.
        {"nan", 0},
        {"1e39", 1},
    };
    for (const Case& c : cases) {
        TiXmlElement element("e");
        element.SetAttribute("w", c.text);
        EXPECT_EQ(GetXmlSize(&element, "w", 1366, 11), c.value) << c.text;
    }
}

TEST(XmlGetterTest, ColoursInBothNotations)
{
    struct Case {
        const char* text;
        float r, g, b, a;
    };
    // Hexadecimal text puts alpha first, as in "80ff0000" with alpha 0x80 = 128, while the dotted
    // form puts it last. Six hexadecimal digits mean an opaque colour.
    const Case cases[] = {
        {"ff0000", 1.0f, 0.0f, 0.0f, 1.0f},
        {"80ff0000", 1.0f, 0.0f, 0.0f, 128 / 255.0f},
        {"00ff0000", 1.0f, 0.0f, 0.0f, 1.0f},  // below 0x1000000: the alpha byte is not read
        {"10.20.30.40", 10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 40 / 255.0f},
        {"255.128.0.255", 1.0f, 128 / 255.0f, 0.0f, 1.0f},
        {"123456", 0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1.0f},
        {"1.2.3", 0.0f, 0.0f, 1 / 255.0f, 1.0f},  // not four numbers: read as hexadecimal 1
    };
    for (const Case& c : cases) {
        TiXmlElement element("e");
        element.SetAttribute("color", c.text);
        Color_t color = GetXmlColor(&element, "color", Color_t{0.1f, 0.2f, 0.3f, 0.4f});
        EXPECT_FLOAT_EQ(color.r, c.r) << c.text;
        EXPECT_FLOAT_EQ(color.g, c.g) << c.text;
        EXPECT_FLOAT_EQ(color.b, c.b) << c.text;
        EXPECT_FLOAT_EQ(color.a, c.a) << c.text;
    }
    // An empty attribute and a missing one both give the default colour; a different component is
    // checked for each.
    Element e("<e color=''/>");
    EXPECT_FLOAT_EQ(GetXmlColor(e.element, "color", Color_t{0.1f, 0.2f, 0.3f, 0.4f}).a, 0.4f);
    EXPECT_FLOAT_EQ(GetXmlColor(e.element, "missing", Color_t{0.1f, 0.2f, 0.3f, 0.4f}).r, 0.1f);
}

TEST(XmlGetterTest, RectsNeedAllFourNumbers)
{
    struct Case {
        const char* text;
        const char* separator;
        bool ok;
        int32_t values[4];
    };
    // The 7s are the values the variables hold beforehand, so a 7 in the expected result marks one
    // that was not written. Reading stops at the first bad number: "x,1,2,3" changes nothing,
    // although three valid numbers follow.
    const Case cases[] = {
        {"10,20,300,40", ",", true, {10, 20, 300, 40}},
        {"10 20 300 40", " ", true, {10, 20, 300, 40}},
        {"-1;2;-3;4", ";", true, {-1, 2, -3, 4}},
        {"10,20", ",", false, {10, 20, 7, 7}},  // the values read are kept, the others untouched
        {"x,1,2,3", ",", false, {7, 7, 7, 7}},
        {"1%2%3%4", "%", true, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        TiXmlElement element("e");
        element.SetAttribute("rect", c.text);
        int32_t a = 7, b = 7, cc = 7, d = 7;
        EXPECT_EQ(GetXmlInts4(a, b, cc, d, c.separator, &element, "rect"), c.ok) << c.text;
        EXPECT_EQ(a, c.values[0]) << c.text;
        EXPECT_EQ(b, c.values[1]) << c.text;
        EXPECT_EQ(cc, c.values[2]) << c.text;
        EXPECT_EQ(d, c.values[3]) << c.text;
    }
    int32_t a = 7, b = 7, c = 7, d = 7;
    EXPECT_FALSE(GetXmlInts4(a, b, c, d, ",", nullptr, "rect"));
    // A null element leaves all four variables at 7, and 4 * 7 = 28.
    EXPECT_EQ(a + b + c + d, 28);
}

TEST(XmlGetterTest, Lists)
{
    // The texts carry deliberate flaws: blank entries and a trailing separator in names, a sum in
    // floats, and in points a word and a pair without its second number.
    Element e("<e names=' a ;  ; b;' floats='1.5;2+1;-3' points='1,2; 10+5 , 768-8 ;bad;3,' "
              "fpoints='0.5,1.25;2-0.5,3'/>");
    std::vector<std::string> names = {"stale"};
    // Entries are trimmed and blank ones skipped, so four pieces yield two names. The list is
    // replaced on each call, even by nothing when the attribute is missing.
    EXPECT_EQ(GetXmlStringList(e.element, "names", ';', names), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(GetXmlStringList(e.element, "missing", ';', names), 0);
    EXPECT_TRUE(names.empty());

    std::vector<float> floats = {9.0f};
    GetXmlFloatList(e.element, "floats", floats);
    EXPECT_EQ(floats, (std::vector<float>{9.0f, 1.5f, 2.0f, -3.0f}));  // appended; no sums here

    std::vector<std::pair<int32_t, int32_t>> points;
    GetXmlPointList(e.element, "points", points);
    // Both halves of a point accept sums, so "10+5 , 768-8" becomes 15 and 760; "bad" and "3," are
    // left out without ending the list.
    EXPECT_EQ(points, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {15, 760}}));

    std::vector<std::pair<float, float>> fpoints;
    GetXmlFloatPointList(e.element, "fpoints", fpoints);
    EXPECT_EQ(fpoints, (std::vector<std::pair<float, float>>{{0.5f, 1.25f}, {1.5f, 3.0f}}));
    GetXmlFloatPointList(e.element, "missing", fpoints);
    // The point list is left as it was when the attribute is missing, in contrast to the string
    // list, which is emptied.
    EXPECT_EQ(fpoints.size(), 2u);
}

TEST(XmlGetterTest, ChildrenAndText)
{
    Element e("<e><a n='1'/><b/><a n='2'>text</a><a n='3'><x/>after</a></e>");
    std::vector<TiXmlElement*> children;
    GetXmlChildren(e.element, "a", children);
    // The b element between them is skipped and document order is kept, so index 2 is the one with
    // n='3'.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(GetXmlInt(children[2], "n", 0), 3);
    EXPECT_EQ(GetXmlText(children[0]), "");
    EXPECT_EQ(GetXmlText(children[1]), "text");
    EXPECT_EQ(GetXmlText(children[2]), "") << "the first child is an element, not text";
    EXPECT_EQ(GetXmlText(nullptr), "");
}

class XmlLoadTest : public THeadlessTest {
protected:
    // Reads the file afresh on each call, so a saved result lacks whatever is logged later.
    std::string Log() { return ReadWholeFile(TLog::Instance()->GetPath()); }
    void TearDown() override
    {
        // The shared document outlives a single load, so it is released here to keep one test's
        // tree from reaching the next.
        FreeXmlFile();
        THeadlessTest::TearDown();
    }
};

TEST_F(XmlLoadTest, ReadsAnyLineEndsThroughTheFileObject)
{
    // Mixes CR LF, a lone CR and a lone LF, so each kind of line end has to pass through the
    // loader.
    WriteAssetFile("ui/a.xml", "<?xml version=\"1.0\"?>\r\n<!-- c -->\r<root k=\"1\">\r\n<child/>\n</root>\r\n");
    TiXmlElement* root = LoadXmlFile("ui/a.xml");
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Value(), "root");
    EXPECT_EQ(GetXmlInt(root, "k", 0), 1);
    EXPECT_NE(root->FirstChildElement("child"), nullptr);

    WriteUserFile("mine.xml", "<mine/>");
    std::unique_ptr<TiXmlDocument> own;
    // The "user:" prefix selects the file written by WriteUserFile, while the plain path above
    // found the asset. The returned element belongs to the document in own.
    TiXmlElement* mine = LoadXmlDocument("user:mine.xml", own);
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_STREQ(mine->Value(), "mine");
    EXPECT_STREQ(root->Value(), "root") << "a private document leaves the shared one alone";
}

TEST_F(XmlLoadTest, FailuresGiveTheErrorTextAndRowAndDropTheDocument)
{
    WriteAssetFile("good.xml", "<good/>");
    WriteAssetFile("empty.xml", "");
    WriteAssetFile("broken.xml", "<a>\n<b>\n</a>\n");
    // A good load comes first so that there is a shared document to lose; otherwise the null check
    // after the failed load would prove nothing.
    ASSERT_NE(LoadXmlFile("good.xml"), nullptr);

    EXPECT_EQ(LoadXmlFile("missing.xml"), nullptr);
    EXPECT_EQ(gCurrentXmlDocument, nullptr) << "the previously shared document is gone";
    EXPECT_EQ(LoadXmlFile("empty.xml"), nullptr);
    EXPECT_EQ(LoadXmlFile("broken.xml"), nullptr);
    // Starts out non-null to show that a failed load clears the caller's pointer too.
    std::unique_ptr<TiXmlDocument> own = std::make_unique<TiXmlDocument>();
    EXPECT_EQ(LoadXmlDocument("../outside.xml", own), nullptr);
    EXPECT_EQ(own, nullptr);

    std::string log = Log();
    EXPECT_NE(log.find("File not found missing.xml error=Failed to open file line = 0\n"), std::string::npos) << log;
    EXPECT_NE(log.find("File not found missing.xml \n"), std::string::npos) << log;
    // One failed load writes two lines, the one with the error text and then the short one;
    // searching for both as one string fixes their order.
    EXPECT_NE(log.find("File not found empty.xml error=Error document empty. line = 0\nFile not found empty.xml \n"),
              std::string::npos)
        << log;
    // The error text tells a broken file from a missing one.
    EXPECT_NE(log.find("File not found broken.xml error=Error reading end tag. line = 3\n"), std::string::npos) << log;
    EXPECT_NE(log.find("File not found broken.xml \n"), std::string::npos) << log;
    EXPECT_EQ(log.find("broken.xml error=Failed to open file"), std::string::npos) << log;
    EXPECT_NE(log.find("File not found ../outside.xml error=Failed to open file line = 0"), std::string::npos) << log;
}

TEST_F(XmlLoadTest, ParseErrorsNameTheirLine)
{
    // The fault is on the third row, where a tag opens inside another. Counting the CR and the LF
    // as separate line ends would report a later row.
    WriteAssetFile("broken.xml", "<root>\r\n<a>\r\n<b <c/>\r\n</a></root>\r\n");
    EXPECT_EQ(LoadXmlFile("broken.xml"), nullptr);
    std::string log = Log();
    EXPECT_NE(log.find("line = 3\n"), std::string::npos) << log;
}

// A null element alone does not mean that loading failed: this file parses, so the caller still
// gets its document, whereas a failed load leaves own null.
TEST_F(XmlLoadTest, DocumentWithoutElementIsHandedOver)
{
    WriteAssetFile("decl.xml", "<?xml version=\"1.0\"?>\n<!-- nothing else -->\n");
    std::unique_ptr<TiXmlDocument> own;
    EXPECT_EQ(LoadXmlDocument("decl.xml", own), nullptr);
    EXPECT_NE(own, nullptr);
}

namespace {
// Wraps inner in depth pairs of tags: depth 2 around "x" gives <a><a>x</a></a>. The opening tags
// take 3 characters each, so the first 300000 characters of Nested(100000) are exactly its opening
// tags, with no closing one.
std::string Nested(int depth, const std::string& inner = "")
{
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    text += inner;
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
}

struct DepthCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::string xml;
    bool loads;
};

class XmlDepthTest : public XmlLoadTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(XmlDepthTest, RefusesNestingTooDeepForTheParserBeforeParsing)
{
    const DepthCase& c = GetParam();
    WriteAssetFile("deep.xml", c.xml);
    EXPECT_EQ(LoadXmlFile("deep.xml") != nullptr, c.loads);
    // The log is checked besides the result because a deep file could also fail in the parser; the
    // message proves that the depth check refused it.
    const bool refused = Log().find("deep.xml nests its elements deeper than 256 levels: refused") != std::string::npos;
    EXPECT_EQ(refused, !c.loads) << Log();
}

// What only looks like an element opens no level: empty elements, comments, CDATA, declarations,
// and a '>' inside a quoted attribute value; and a "<?>", which the parser ends at its '>', hides
// none of the levels after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlDepthTest,
    ::testing::Values(DepthCase{"as_deep_as_allowed", Nested(256), true},
                      DepthCase{"one_level_deeper", Nested(257), false},
                      DepthCase{"a_hundred_thousand_levels", Nested(100000), false},
                      DepthCase{"never_closed", Nested(100000).substr(0, 300000), false},
                      DepthCase{"empty_elements_side_by_side",
                                Nested(250,
                                       [] {
                                           std::string many;
                                           // If these counted as open levels, 250 + 1000 would
                                           // pass the limit of 256; as each closes itself, the
                                           // depth peaks at 251.
                                           for (int i = 0; i < 1000; ++i) many += "<b x=\"1\"/>";
                                           return many;
                                       }()),
                                true},
                      DepthCase{"markup_inside_comments_and_cdata",
                                Nested(250,
                                       [] {
                                           // Counting the tags in here would reach 250 + 20 = 270
                                           // levels, above the limit, so the file loads only if
                                           // they are ignored.
                                           std::string inner =
                                               "<!--" + Nested(20) + "--><![CDATA[" + Nested(20) + "]]>";
                                           return inner + "<c v='a/>' w=\"x>y\"/>";
                                       }()),
                                true},
                      DepthCase{"a_declaration_before_the_elements", "<?xml version=\"1.0\"?>" + Nested(256), true},
                      DepthCase{"a_tag_that_only_looks_like_a_declaration", "<?>" + Nested(257), false}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace
