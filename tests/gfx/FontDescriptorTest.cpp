// The font descriptor language: commands, values, quoting, lists, named values, encodings and the
// errors that stop a descriptor.
#include <gtest/gtest.h>

#include <functional>

#include "FontTest.h"
#include "TestCaseName.h"
#include "gfx/TTexture.h"
#include "gfx/font/FontData.h"
#include "gfx/font/ImageFont.h"

namespace {
const char* const kLayer = "CreateLayer L; LayerSetImage L 'atlas.png';\n";

// Prints the stored value as the parser holds it: lists come out as "(1, 2)" and the quotes of a
// token stay in place. Use DefineString instead to see the value with its quotes resolved. Callers
// pass names in upper case, the form in which Define stores them.
std::string DefineText(const FontData& data, const wchar_t* name)
{
    return Narrow(DescParserW::ElementToString(data.FindDefine(name)));
}

// An unknown name gives a default layer instead of dereferencing end(), so a wrong name shows up
// as a failed expectation. The fallback is static because the function returns a reference; a
// layer that was found lives in the data and must not be used after it.
const FontLayer& Layer(const FontData& data, const wchar_t* name)
{
    static const FontLayer kNone;
    auto it = data.mLayerNames.find(name);
    return it == data.mLayerNames.end() ? kNone : *it->second;
}

std::string DefineString(FontData& data, const wchar_t* name)
{
    SingleDataElementW token(name);
    std::wstring out;
    return data.ConvertToString(&token, out) ? Narrow(out) : "<none>";
}

// One descriptor and what loading it must give. loaded and error are separate because a command
// can log a message without stopping the descriptor: the second layer of a name expects loaded
// true together with "Layer Already Exists".
struct DescriptorCase {
    // Used unchanged as the test's name, so it has to be unique in the suite and made of letters,
    // digits and underscores.
    const char* name;
    bool withLayer;  // kLayer goes first
    const char* text;
    bool loaded;
    const char* error;  // the message logged, or "" for none
    // May be null. It also runs after a failed load, which lets a case check what the commands
    // before the failure left behind.
    std::function<void(FontData&)> check;
};

// GoogleTest finds this overload through the argument's type and prints the name for a failing
// case; without it the struct would be shown as raw bytes.
void PrintTo(const DescriptorCase& c, std::ostream* out)
{
    *out << c.name;
}

class DescriptorTest : public FontTest, public ::testing::WithParamInterface<DescriptorCase> {};

// Load's result and mLoaded are checked apart: the first is true for every case here, including
// those whose descriptor stops with an error, and only the second tells whether the whole text was
// accepted.
TEST_P(DescriptorTest, LoadsOrStopsWithItsError)
{
    const DescriptorCase& c = GetParam();
    const std::string path = WriteDescriptor("case.txt", std::string(c.withLayer ? kLayer : "") + c.text);
    FontData data;
    ASSERT_TRUE(data.Load(path));
    EXPECT_EQ(data.mLoaded, c.loaded) << c.text;
    const std::vector<std::string> errors = FontErrors();
    if (*c.error == '\0') {
        // The streamed text is evaluated only when the expectation fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(errors.empty()) << c.text << "\n first message: " << errors.front();
    } else {
        bool found = false;
        // Any of the logged lines may carry the wanted text, so messages beside it do not fail the
        // case.
        for (const std::string& line : errors) found = found || line.find(c.error) != std::string::npos;
        EXPECT_TRUE(found) << c.text << "\n wanted: " << c.error << "\n got: " << (errors.empty() ? "" : errors[0]);
    }
    // The expectations above do not leave the test, so the check runs even when one of them
    // failed. An ASSERT inside a check leaves only that lambda.
    if (c.check) c.check(data);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, DescriptorTest,
    ::testing::Values(
        // Comments, separators and the cutting into commands.
        DescriptorCase{"comment_runs_to_the_line_end", false, "# comment; Define A 1;\nDefine B 2;", true, "",
                       [](FontData& d) {
                           // The semicolon inside the comment does not end it: everything up to
                           // the newline is dropped, Define A included, and reading goes on with
                           // Define B.
                           EXPECT_EQ(d.FindDefine(L"A"), nullptr);
                           EXPECT_EQ(DefineText(d, L"B"), "2");
                       }},
        DescriptorCase{"comment_after_a_command", false, "  Define A 1; # note\n", true, "",
                       [](FontData& d) { EXPECT_EQ(DefineText(d, L"A"), "1"); }},
        DescriptorCase{"hash_inside_a_command_is_a_character", false, "Define A x#y;", true, "",
                       [](FontData& d) { EXPECT_EQ(DefineText(d, L"A"), "x#y"); }},
        DescriptorCase{"empty_commands_are_skipped", false, ";;  ;\r\n;", true, "", nullptr},
        DescriptorCase{"command_over_several_lines", false, "Define\r\n  R\n (1,\n2);", true, "",
                       [](FontData& d) { EXPECT_EQ(DefineText(d, L"R"), "(1, 2)"); }},
        DescriptorCase{"last_command_needs_no_semicolon", false, "SetDefaultPointSize 9", true, "",
                       [](FontData& d) { EXPECT_EQ(d.mDefaultPointSize, 9); }},
        DescriptorCase{"reading_stops_at_the_first_failure", false,
                       "SetDefaultPointSize 5; Bogus; SetDefaultPointSize 7;", false, "line 1: Unknown Command",
                       [](FontData& d) { EXPECT_EQ(d.mDefaultPointSize, 5); }},
        DescriptorCase{"error_names_the_line", false, "Define A 1;\n\n# x\nSetDefaultPointSize;", false,
                       "line 4: Invalid Number of Parameters", nullptr},
        DescriptorCase{"command_names_ignore_case", false, "setdefaultpointsize 12;", true, "",
                       [](FontData& d) { EXPECT_EQ(d.mDefaultPointSize, 12); }},
        DescriptorCase{"too_many_items", false, "SetDefaultPointSize 1 2;", false, "Invalid Number of Parameters",
                       nullptr},
        DescriptorCase{"hexadecimal_integer", false, "SetDefaultPointSize 0x1A;", true, "",
                       [](FontData& d) { EXPECT_EQ(d.mDefaultPointSize, 26); }},
        DescriptorCase{"integer_without_plus_sign", false, "SetDefaultPointSize +5;", false,
                       "Invalid Paramater Type", nullptr},
        DescriptorCase{"integer_is_read_as_written", false, "Define N 5; SetDefaultPointSize N;", false,
                       "Invalid Paramater Type", nullptr},

        // Named values.
        DescriptorCase{"define_names_are_upper_cased", false, "Define A 1; Define a 2;", true, "",
                       [](FontData& d) {
                           // Both commands write the key "A", so the second replaces the first
                           // value and one entry is left.
                           EXPECT_EQ(d.mDefines.size(), 1u);
                           EXPECT_EQ(DefineText(d, L"A"), "2");
                       }},
        DescriptorCase{"define_name_must_not_be_a_literal", false, "Define 5X 1;", false, "Invalid Paramater Type",
                       nullptr},
        DescriptorCase{"define_of_a_list_with_an_undefined_name", false, "Define X 1; Define X (Y 1);", false,
                       "Unable to Dereference \"Y\"", [](FontData& d) { EXPECT_EQ(d.FindDefine(L"X"), nullptr); }},
        DescriptorCase{"define_copies_a_define", false, "Define A (1 2); Define B a; Define A 3;", true, "",
                       [](FontData& d) { EXPECT_EQ(DefineText(d, L"B"), "(1, 2)"); }},
        DescriptorCase{"nested_lists", false, "Define R ((1 2) (3 (4 5)) ());", true, "",
                       [](FontData& d) { EXPECT_EQ(DefineText(d, L"R"), "((1, 2), (3, (4, 5)), ())"); }},
        DescriptorCase{"list_define_inside_a_list", false, "Define P (1 2); Define Q (p 3);", true, "",
                       [](FontData& d) { EXPECT_EQ(DefineText(d, L"Q"), "((1, 2), 3)"); }},
        DescriptorCase{"horizontal_span_of_rectangles", false, "CreateHorzSpanRectList R (10 20 0 16) (5 6 7);",
                       true, "",
                       [](FontData& d) {
                           // The first list gives the starting x and y and the height, the second
                           // list the widths. x starts at 10 and moves on by each width: 10, then
                           // 10 + 5 = 15, then 15 + 6 = 21, while y stays 20 and the height 16.
                           EXPECT_EQ(DefineText(d, L"R"), "((10, 20, 5, 16), (15, 20, 6, 16), (21, 20, 7, 16))");
                       }},
        DescriptorCase{"horizontal_span_needs_four_numbers", false, "CreateHorzSpanRectList R (10 20 0) (5);",
                       false, "Invalid Paramater Type", nullptr},

        // Quotes and backslashes.
        DescriptorCase{"doubled_quote_stands_for_one", false, "Define S 'it''s';", true, "",
                       [](FontData& d) { EXPECT_EQ(DefineString(d, L"S"), "it's"); }},
        DescriptorCase{"other_quote_inside_quotes_is_ordinary", false, "Define S \"it's\"; Define T '\"a\"';", true,
                       "",
                       [](FontData& d) {
                           // Each kind of quote is closed only by its own kind, so the apostrophe
                           // needs no doubling between double quotes, and the reverse holds for T.
                           EXPECT_EQ(DefineString(d, L"S"), "it's");
                           EXPECT_EQ(DefineString(d, L"T"), "\"a\"");
                       }},
        DescriptorCase{"quoted_parts_join_one_token", false, "Define S ab\"c d\"e;", true, "",
                       [](FontData& d) { EXPECT_EQ(DefineText(d, L"S"), "ab\"c d\"e"); }},
        DescriptorCase{"semicolon_and_separators_inside_quotes", false, "Define S 'a;b, (c)';", true, "",
                       [](FontData& d) { EXPECT_EQ(DefineString(d, L"S"), "a;b, (c)"); }},
        DescriptorCase{"backslash_protects_a_separator", false, "Define S x\\ y; Define P \\(1;", true, "",
                       [](FontData& d) {
                           // The protected space does not separate items, so Define still receives
                           // one name and one value.
                           EXPECT_EQ(DefineText(d, L"S"), "x y");
                           // A protected parenthesis is a plain character: it opens no list, and
                           // so nothing is left unterminated at the semicolon.
                           EXPECT_EQ(DefineText(d, L"P"), "(1");
                       }},
        DescriptorCase{"backslash_inside_quotes", false, "Define S 'a\\\\b'; Define Q 'x\\'';", true, "",
                       [](FontData& d) {
                           // The file holds 'a\\b' with two backslashes; the first protects the
                           // second, and one is left.
                           EXPECT_EQ(DefineString(d, L"S"), "a\\b");
                           EXPECT_EQ(DefineString(d, L"Q"), "x'");  // the protected quote follows a dropped one
                       }},
        DescriptorCase{"continuation_lines_of_a_quote", false, "Define T 'a\n   b\n# gone\nc';", true, "",
                       [](FontData& d) { EXPECT_EQ(DefineString(d, L"T"), "a\nb\nc"); }},
        DescriptorCase{"char_map", false, "SetCharMap ('a' \"'\" '\"') ('b' 'q' 'd');", true, "",
                       [](FontData& d) {
                           // The two lists are paired by position: the first character of the left
                           // list maps to the first of the right one, and so on. The apostrophe is
                           // written between double quotes and the double quote between
                           // apostrophes, which avoids doubling either.
                           EXPECT_EQ(d.mCharMap['a'], 'b');
                           EXPECT_EQ(d.mCharMap['\''], 'q');
                           EXPECT_EQ(d.mCharMap['"'], 'd');
                           // A character that no command names maps to itself.
                           EXPECT_EQ(d.mCharMap['c'], 'c');
                       }},
        DescriptorCase{"single_define_keeps_its_quotes_in_a_list", false, "Define Q 'a'; SetCharMap (Q) ('b');",
                       false, "Invalid Paramater Type", nullptr},
        DescriptorCase{"char_map_sizes_must_match", false, "SetCharMap ('a' 'b') ('c');", false,
                       "List Size Mismatch", nullptr},

        // Tokenizer errors.
        DescriptorCase{"list_after_a_token", false, "Define X ab(c);", false, "Unexpected List Start", nullptr},
        DescriptorCase{"list_end_at_top_level", false, "Define X 1);", false, "Unexpected List End", nullptr},
        DescriptorCase{"unterminated_list", false, "Define X (1 2;", false, "Unterminated List", nullptr},
        DescriptorCase{"unterminated_single_quotes", false, "Define X 'abc;", false, "Unterminated Single Quotes",
                       nullptr},
        DescriptorCase{"unterminated_double_quotes", false, "Define X \"abc;", false, "Unterminated Double Quotes",
                       nullptr},
        DescriptorCase{"command_starting_with_a_list", false, "(a) b;", false, "Missing Command", nullptr},

        // Layers.
        DescriptorCase{"layer_defaults_and_image", true, "", true, "",
                       [](FontData& d) {
                           // The case adds no text of its own, so apart from the image these are
                           // the values that CreateLayer gives a layer.
                           const FontLayer& l = Layer(d, L"L");
                           ASSERT_TRUE(l.mImage);
                           EXPECT_EQ(l.mImage->GetWidth(), 64);
                           EXPECT_TRUE(l.mImage->GetAlphaMask().empty());  // glyphs need no hit test
                           // Opaque white, as the packed form of the multiplier (1 1 1 1).
                           EXPECT_EQ(l.mColorMult, 0xFFFFFFFFu);
                           EXPECT_EQ(l.mDrawMode, -1);
                           EXPECT_EQ(l.mPointMin, -1);
                           // The key is the path made from the descriptor's folder and the name in
                           // the command, not the bare name, so descriptors in different folders
                           // do not mix up equal names.
                           EXPECT_EQ(d.mImageCache.count("fonts/atlas.png"), 1u);
                       }},
        DescriptorCase{"layer_names_ignore_case", true, "LayerSetAscent l 15;", true, "",
                       [](FontData& d) { EXPECT_EQ(Layer(d, L"L").mAscent, 15); }},
        DescriptorCase{"layer_settings", true,
                       "LayerSetAscentPadding L 2; LayerSetLineSpacingOffset L -3; LayerSetSpacing L 1;"
                       "LayerSetBaseOrder L 4; LayerSetOffset L (2 -1); LayerSetPointSize L 18;"
                       "LayerPointRange L 30 10; LayerSetDrawMode L 0x1;",
                       true, "",
                       [](FontData& d) {
                           // All the commands go into one descriptor, so a command that wrote to
                           // another's field would show as a wrong value here.
                           const FontLayer& l = Layer(d, L"L");
                           EXPECT_EQ(l.mAscentPadding, 2);
                           EXPECT_EQ(l.mLineSpacingOffset, -3);
                           EXPECT_EQ(l.mSpacing, 1);
                           EXPECT_EQ(l.mBaseOrder, 4);
                           EXPECT_EQ(l.mOffsetX, 2);
                           EXPECT_EQ(l.mOffsetY, -1);
                           EXPECT_EQ(l.mPointSize, 18);
                           // The two ends are stored in the order given, without a swap: a first
                           // value above the second, 30 and 10, is accepted.
                           EXPECT_EQ(l.mPointMin, 30);
                           EXPECT_EQ(l.mPointMax, 10);
                           // The argument was written 0x1: the hexadecimal form works for this
                           // number too.
                           EXPECT_EQ(l.mDrawMode, 1);
                       }},
        DescriptorCase{"draw_mode_outside_its_set", true, "LayerSetDrawMode L 2;", false, "Invalid Paramater Type",
                       nullptr},
        DescriptorCase{"offset_needs_two_numbers", true, "LayerSetOffset L (1 2 3);", false,
                       "Invalid Paramater Type", nullptr},
        DescriptorCase{"colour_multiplier", true, "LayerSetColorMult L (1 0.5 0 1);", true, "",
                       [](FontData& d) { EXPECT_EQ(Layer(d, L"L").mColorMult, 0xFFFF7F00u); }},
        DescriptorCase{"colour_values_clamp", true, "LayerSetColorAdd L (2 -1 0.25 1.5);", true, "",
                       [](FontData& d) { EXPECT_EQ(Layer(d, L"L").mColorAdd, 0xFFFF003Fu); }},
        DescriptorCase{"colour_needs_four_numbers", true, "LayerSetColorAdd L (1 1 1);", false,
                       "Invalid Paramater Type", nullptr},
        DescriptorCase{"undefined_layer", true, "LayerSetAscent M 1;", false, "Undefined Layer", nullptr},
        DescriptorCase{"tags_are_upper_cased", true, "LayerRequireTags L ('bold' \"Big\"); LayerExcludeTags L ('x');",
                       true, "",
                       [](FontData& d) {
                           // The order of the list is kept, and either kind of quote marks a
                           // literal. A tag without quotes would be looked up as a define, as the
                           // next case shows.
                           EXPECT_EQ(Layer(d, L"L").mRequiredTags, (std::vector<std::wstring>{L"BOLD", L"BIG"}));
                           EXPECT_EQ(Layer(d, L"L").mExcludedTags, std::vector<std::wstring>{L"X"});
                       }},
        DescriptorCase{"bare_tag_must_be_defined", true, "LayerRequireTags L (bold);", false,
                       "Unable to Dereference \"bold\"", nullptr},
        DescriptorCase{"second_layer_of_a_name", true, "LayerSetAscent L 3; CreateLayer l; LayerSetAscent L 4;", true,
                       "Layer Already Exists",
                       [](FontData& d) {
                           // The repeated CreateLayer logs its message but still appends a layer
                           // and lets the descriptor go on, so the list has two entries while the
                           // name table still leads to the first.
                           ASSERT_EQ(d.mLayers.size(), 2u);
                           EXPECT_EQ(d.mLayers.front().mAscent, 4);  // the name keeps the first layer
                           EXPECT_EQ(d.mLayers.back().mAscent, 0);
                       }},
        DescriptorCase{"layer_from_a_layer", true,
                       "LayerSetAscent L 9; LayerSetColorMult L (0 0 0 1); LayerSetCharWidths L ('a') (5);"
                       "CreateLayerFrom M L;",
                       true, "",
                       [](FontData& d) {
                           // M takes over the settings that L has when the command runs, which is
                           // why L is filled in first.
                           const FontLayer& m = Layer(d, L"M");
                           EXPECT_EQ(m.mAscent, 9);
                           // The list gives red, green, blue and alpha, and the packed value holds
                           // alpha in its top byte, followed by red, green and blue. Each part is
                           // multiplied by 255 and cut to a whole number: (1 0.5 0 1) gives
                           // 0xFFFF7F00, because 127.5 becomes 0x7F. Values outside 0 to 1 are
                           // clamped first.
                           EXPECT_EQ(m.mColorMult, 0xFF000000u);
                           // The picture is shared, not loaded again: both layers hold the same
                           // texture.
                           EXPECT_TRUE(m.mImage == Layer(d, L"L").mImage);
                           EXPECT_EQ(m.FindPage('a'), nullptr);  // glyphs are not copied
                       }},
        DescriptorCase{"same_image_loads_once", true, "CreateLayer M; LayerSetImage M 'atlas.png';", true, "",
                       [](FontData& d) {
                           EXPECT_TRUE(Layer(d, L"M").mImage == Layer(d, L"L").mImage);
                           // Layer returns a reference, so the call itself adds no handle to the
                           // count.
                           EXPECT_EQ(Layer(d, L"L").mImage.GetUseCount(), 3);  // two layers and the cache
                       }},
        DescriptorCase{"image_that_does_not_load", false, "CreateLayer L; LayerSetImage L 'none.png';", false,
                       "Failed to Load Image", nullptr},

        // Glyph tables.
        DescriptorCase{"image_map_to_the_edges", true, "LayerSetImageMap L ('a' 'b') ((0 0 64 32) (60 30 4 2));",
                       true, "",
                       [](FontData& d) {
                           // The second rectangle ends at 60 + 4 = 64, exactly the width of the
                           // picture, and that is allowed. The next case reaches 1 + 64 = 65 and
                           // is refused.
                           const CharData* b = Layer(d, L"L").FindGlyph('b');
                           ASSERT_NE(b, nullptr);
                           EXPECT_EQ(b->mRect[0], 60);
                           EXPECT_EQ(b->mRect[3], 2);
                           // The height is worked out while the image map is set, as the largest
                           // of vertical offset plus rectangle height: here 32 against 2. Offsets
                           // given later do not change it. In the case with offsets below, 'a'
                           // gives 5 + 10 = 15 and 'b' gives 12, and the offset of 9 that 'b' gets
                           // afterwards does not raise the result to 21.
                           EXPECT_EQ(Layer(d, L"L").mGlyphHeight, 32);
                       }},
        DescriptorCase{"image_map_one_past_the_edge", true, "LayerSetImageMap L ('a') ((1 0 64 32));", false,
                       "Image rectangle out of bounds", nullptr},
        DescriptorCase{"image_map_of_negative_size", true, "LayerSetImageMap L ('a') ((10 10 -4 2));", false,
                       "Image rectangle out of bounds", nullptr},
        DescriptorCase{"image_map_before_the_image", false, "CreateLayer N; LayerSetImageMap N ('a') ((0 0 1 1));",
                       false, "Layer image not set", nullptr},
        DescriptorCase{"glyph_height_counts_earlier_offsets", true,
                       "LayerSetCharOffsets L ('a') ((0 5)); LayerSetImageMap L ('a' 'b') ((0 0 4 10) (0 0 4 12));"
                       "LayerSetCharOffsets L ('b') ((0 9));",
                       true, "", [](FontData& d) { EXPECT_EQ(Layer(d, L"L").mGlyphHeight, 15); }},
        DescriptorCase{"image_map_from_defines", true,
                       "Define C ('x' 'y'); CreateHorzSpanRectList R (0 0 0 8) (3 4); LayerSetImageMap L C R;", true,
                       "",
                       [](FontData& d) {
                           // C and R are names, and the command takes the lists behind them. R
                           // holds (0 0 3 8) and (3 0 4 8), one rectangle per width, and 'y' as
                           // the second character takes the second.
                           const CharData* y = Layer(d, L"L").FindGlyph('y');
                           ASSERT_NE(y, nullptr);
                           EXPECT_EQ(y->mRect[0], 3);
                           EXPECT_EQ(y->mRect[2], 4);
                       }},
        DescriptorCase{"per_glyph_entry_of_two_characters", true, "LayerSetCharWidths L ('ab' 'c') (1 2);", false,
                       "Invalid Paramater Type",
                       [](FontData& d) {
                           // The entry 'ab' makes the command fail, but the list is worked through
                           // to its end first, so 'c' after it still receives its width.
                           ASSERT_NE(Layer(d, L"L").FindGlyph('c'), nullptr);
                           EXPECT_EQ(Layer(d, L"L").FindGlyph('c')->mWidth, 2);  // the good entries stay
                       }},
        DescriptorCase{"per_glyph_list_sizes", true, "LayerSetCharOrders L ('a' 'b') (1);", false,
                       "List Size Mismatch", nullptr},
        DescriptorCase{"widths_orders_and_pages", true,
                       "LayerSetCharWidths L ('a') (7); LayerSetCharOrders L ('a') (-3);", true, "",
                       [](FontData& d) {
                           const FontLayer& l = Layer(d, L"L");
                           // Both commands write to the same glyph: setting the order afterwards
                           // leaves the width as it was.
                           EXPECT_EQ(l.FindGlyph('a')->mWidth, 7);
                           EXPECT_EQ(l.FindGlyph('a')->mOrder, -3);
                           // A page covers a range of characters and is found by any of them,
                           // whether or not that character has data of its own: 0x20 and 'a'
                           // (0x61) share one, 0x100 lies outside it.
                           EXPECT_NE(l.FindPage(0x20), nullptr);  // the page of 'a'
                           EXPECT_EQ(l.FindPage(0x100), nullptr);
                       }},
        DescriptorCase{"kerning_offsets_are_signed_bytes", true,
                       "LayerSetCharWidths L ('A') (5); LayerSetKerningPairs L ('AV' 'Ax') (-2 300);", true, "",
                       [](FontData& d) {
                           // The widths come first so that 'A' has a glyph page. Kerning pairs do
                           // not create one, and a first character without a page ends the list of
                           // pairs.
                           const CharData* a = Layer(d, L"L").FindGlyph('A');
                           EXPECT_EQ(a->KerningWith('V'), -2);
                           // 300 does not fit a signed byte and wraps around: 300 - 256 = 44.
                           EXPECT_EQ(a->KerningWith('x'), 44);
                           // A character with no pair gives 0, and so does one outside the first
                           // 256 codes, as the next line checks.
                           EXPECT_EQ(a->KerningWith('W'), 0);
                           EXPECT_EQ(a->KerningWith(0x416), 0);
                       }},
        DescriptorCase{"kerning_pair_of_one_character", true,
                       "LayerSetCharWidths L ('A') (5); LayerSetKerningPairs L ('A' 'AV') (1 2);", false,
                       "Invalid Paramater Type",
                       [](FontData& d) { EXPECT_EQ(Layer(d, L"L").FindGlyph('A')->KerningWith('V'), 2); }}),
    [](const ::testing::TestParamInfo<DescriptorCase>& info) { return std::string(info.param.name); });

// The same commands in the three encodings.
class DescriptorEncodingTest : public FontTest {};

// Writes the same three commands as 16-bit text in either byte order and then as plain bytes, and
// expects the same point size and widths each time. Only the code of the first glyph differs in
// the byte form.
TEST_F(DescriptorEncodingTest, ReadsBothByteOrdersAndEightBitText)
{
    const std::wstring text = L"SetDefaultPointSize 24;\nCreateLayer L;\nLayerSetCharWidths L ('\u0416' 'a') (9 4);";
    for (int encoding = 0; encoding < 3; ++encoding) {
        // Adds the number of the encoding to a failure message, since the expectations below are
        // shared by all three rounds.
        SCOPED_TRACE(encoding);
        std::string path;
        if (encoding == 2) {
            // The apostrophe after \xC6 is no hexadecimal digit, so the escape ends there and
            // stands for a single byte.
            path = WriteDescriptor("bytes.txt", "SetDefaultPointSize 24;\nCreateLayer L;\n"
                                                "LayerSetCharWidths L ('\xC6' 'a') (9 4);");
        } else {
            // The last argument chooses the byte order, so rounds 0 and 1 cover one order each.
            path = WriteDescriptorUtf16("wide.txt", text, encoding == 1);
        }
        // Each round needs fresh data, because data that has loaded refuses to read another file.
        FontData data;
        data.Load(path);
        ASSERT_TRUE(data.mLoaded);
        EXPECT_EQ(data.mDefaultPointSize, 24);
        const FontLayer& layer = data.mLayers.front();
        // Without a mark every byte is its own character code: no code page applies.
        const uint32_t wide = encoding == 2 ? 0xC6 : 0x416;
        // In the Windows Cyrillic code page the byte 0xC6 is U+0416. Finding the glyph under 0xC6
        // itself shows that no such conversion takes place.
        ASSERT_NE(layer.FindGlyph(wide), nullptr);
        EXPECT_EQ(layer.FindGlyph(wide)->mWidth, 9);
        EXPECT_EQ(layer.FindGlyph('a')->mWidth, 4);
    }
}

TEST_F(DescriptorEncodingTest, KerningStopsAtACharacterWithoutGlyphs)
{
    // U+0416 has no glyph page: the pairs after it are dropped, and the command still succeeds.
    FontData data;
    // The bad pair stands in the middle, so the pair before it shows what is kept and the pair
    // after it what is lost.
    data.Load(WriteDescriptorUtf16("kern.txt",
                                   L"CreateLayer L; LayerSetCharWidths L ('A') (5);"
                                   L"LayerSetKerningPairs L ('AV' '\u0416V' 'AW') (-1 -2 -3);",
                                   false));
    ASSERT_TRUE(data.mLoaded);
    const CharData* a = data.mLayers.front().FindGlyph('A');
    EXPECT_EQ(a->KerningWith('V'), -1);
    // 'AW' is a valid pair whose first character has glyphs; it gives 0 only because the list
    // ended before it was reached.
    EXPECT_EQ(a->KerningWith('W'), 0);
    // The failed lookup must not leave an empty page behind.
    EXPECT_EQ(data.mLayers.front().FindPage(0x416), nullptr);
}

TEST_F(DescriptorEncodingTest, EndOfWideTextEndsTheCommand)
{
    // A 0xFFFF unit ends a command like the end of the file; an odd last byte is no character.
    std::string bytes = "\xFF\xFE";
    // The two-character string is built from a list of characters because a literal "\0" would be
    // taken as the end of the text and its zero byte lost.
    for (char c : std::string("SetDefaultPointSize 3")) bytes += std::string{c, '\0'};
    // No semicolon stands between the two commands. If this unit were an ordinary character, it
    // would join the 3 and the following word to one item and the command would fail.
    bytes += "\xFF\xFF";
    for (char c : std::string("Define A 1")) bytes += std::string{c, '\0'};
    // Half a unit: were it read as a character, the value of A would be "1X" instead of "1".
    bytes += "X";
    FontData data;
    data.Load(WriteDescriptor("odd.txt", bytes));
    EXPECT_TRUE(data.mLoaded);
    EXPECT_EQ(data.mDefaultPointSize, 3);
    EXPECT_EQ(DefineText(data, L"A"), "1");
}

TEST_F(DescriptorEncodingTest, MissingFileIsLoggedAndLeavesTheDataUnloaded)
{
    FontData data;
    // The result is true although nothing could be opened; a caller has to look at mLoaded to
    // learn whether there is a font.
    EXPECT_TRUE(data.Load("fonts/none.txt"));
    EXPECT_FALSE(data.mLoaded);
    // After a failure the data is still unloaded, and asking again must not change that.
    EXPECT_FALSE(data.Load("fonts/none.txt") && data.mLoaded);
    FontData folder;
    folder.Load("fonts");  // a folder opens on Linux but does not read
    EXPECT_FALSE(folder.mLoaded);
    const std::vector<std::string> errors = FontErrors();
    // A lower bound, because the repeated Load on the same missing file may add a line between the
    // two that are checked.
    ASSERT_GE(errors.size(), 2u);
    EXPECT_NE(errors[0].find("error load font file fonts/none.txt"), std::string::npos);
    EXPECT_NE(errors.back().find("error load font file fonts"), std::string::npos);
}

// Locks a departure: an empty descriptor gave a font of nothing without a word.
TEST_F(DescriptorEncodingTest, AnEmptyFileIsLoggedAndLeavesTheDataUnloaded)
{
    FontData data;
    // The file exists and can be opened, so this is a different path from the missing file, with a
    // message of its own.
    data.Load(WriteDescriptor("empty.txt", ""));
    EXPECT_FALSE(data.mLoaded);
    const std::vector<std::string> errors = FontErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("empty.txt: it is empty"), std::string::npos) << errors[0];
}

TEST_F(DescriptorEncodingTest, LoadedDataIsNeverReadAgain)
{
    const std::string path = WriteDescriptor("once.txt", "SetDefaultPointSize 4;");
    FontData data;
    ASSERT_TRUE(data.Load(path));
    // The new text differs only in its number, so a second reading would show as 8 instead of 4.
    WriteDescriptor("once.txt", "SetDefaultPointSize 8;");
    // False means that the data was loaded before and the file was left alone.
    EXPECT_FALSE(data.Load(path));
    EXPECT_EQ(data.mDefaultPointSize, 4);
}

TEST_F(DescriptorEncodingTest, ImageNameIsRelativeToTheDescriptor)
{
    // The picture is 8 pixels wide and the fixture's atlas 64, so the width alone tells which file
    // a layer received.
    SaveSolidPng("fonts/sub/glyphs.png", 8, 8, 0xFFFFFFFF);
    // The first name is found in the descriptor's own folder and the second climbs out of it. The
    // first also shows that an image name works without quotes.
    const std::string path =
        WriteDescriptor("sub/f.txt", "CreateLayer L; LayerSetImage L glyphs.png; CreateLayer M; LayerSetImage M "
                                     "'../atlas.png';");
    FontData data;
    data.Load(path);
    ASSERT_TRUE(data.mLoaded) << (FontErrors().empty() ? "" : FontErrors()[0]);
    EXPECT_EQ(data.mLayers.front().mImage->GetWidth(), 8);
    EXPECT_EQ(data.mLayers.back().mImage->GetWidth(), 64);
}
}  // namespace

namespace {
// A descriptor past a bound of the language: lists nested without end, or named values that repeat
// the one before until they would fill the memory. It stops at one line and the font stays unloaded,
// as a missing descriptor leaves it; one just inside every bound loads.
struct BoundCase {
    const char* name;
    // Owns its text, unlike DescriptorCase, because the functions below build it at run time.
    std::string text;
    const char* error;  // the one line logged, or "" when the descriptor loads
};

void PrintTo(const BoundCase& c, std::ostream* out)
{
    *out << c.name;
}

// Nested(2) gives "Define A ((1));", so depth is the number of lists around the single value.
std::string Nested(int depth)
{
    return "Define A " + std::string(depth, '(') + "1" + std::string(depth, ')') + ";";
}

// Each define holds fanout copies of the one before, levels times over.
std::string Repeating(int fanout, int levels)
{
    std::string text = "Define D0 (1 2 3 4 5 6 7 8 9 10);\n";
    for (int level = 1; level <= levels; ++level) {
        text += "Define D" + std::to_string(level) + " (";
        for (int i = 0; i < fanout; ++i) text += " D" + std::to_string(level - 1);
        text += ");\n";
    }
    return text;
}

// Defines that each wrap the one before in a further list.
std::string Wrapping(int levels)
{
    std::string text = "Define W0 (1);\n";
    for (int level = 1; level <= levels; ++level)
        text += "Define W" + std::to_string(level) + " (W" + std::to_string(level - 1) + ");\n";
    return text;
}

// Many names for one value of about 3 MB.
std::string ManyCopies(int copies)
{
    // 716800 characters take 2867200 bytes where wchar_t has four, which is below the 4 MB allowed
    // for one value, so only the sum can fail. C0 and four copies take about 14.3 million bytes
    // and fit into 16 MB; a sixth value brings the sum to about 17.2 million and passes it.
    std::string text = "Define C0 '" + std::string(700 << 10, 'x') + "';\n";
    for (int i = 1; i <= copies; ++i) text += "Define C" + std::to_string(i) + " C0;\n";
    return text;
}

class DescriptorBoundsTest : public FontTest, public ::testing::WithParamInterface<BoundCase> {};

// Expects exactly one line, not just a matching one among others: the descriptor must stop at the
// first value past a bound and not log again for the defines that follow.
TEST_P(DescriptorBoundsTest, StopsWithOneLineAndLeavesTheFontUnloaded)
{
    const BoundCase& c = GetParam();
    FontData data;
    // As with other descriptor errors, Load itself still returns true when a bound stops the
    // reading.
    ASSERT_TRUE(data.Load(WriteDescriptor("bounds.txt", c.text)));
    EXPECT_EQ(data.mLoaded, *c.error == '\0');
    const std::vector<std::string> errors = FontErrors();
    if (*c.error == '\0') {
        EXPECT_TRUE(errors.empty()) << errors.front();
        // The checks below need a logged line, and a case that loads has none.
        return;
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
}

// Most bounds have a case past them and one within them, so a limit set too low fails here as well
// as one set too high. The names contain spaces, which GoogleTest does not accept in a test name,
// so they go through CaseName.
INSTANTIATE_TEST_SUITE_P(
    Cases, DescriptorBoundsTest,
    ::testing::Values(
        BoundCase{"40000 nested lists", Nested(40000), "line 1: Lists nest deeper than 32 levels"},
        BoundCase{"32 nested lists", Nested(32), ""},
        BoundCase{"six levels that repeat the one before", Repeating(8, 6), "line 6: Value holds more than 4 MB"},
        BoundCase{"four levels that repeat the one before", Repeating(8, 4), ""},
        BoundCase{"defines wrapping the one before", Wrapping(40), "line 33: Value nests deeper than 32 levels"},
        BoundCase{"one value under many names", ManyCopies(10), "Named values together hold more than 16 MB"},
        BoundCase{"one value under a few names", ManyCopies(4), ""}),
    [](const auto& info) { return CaseName(info.param.name); });
}  // namespace
