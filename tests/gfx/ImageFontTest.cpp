// Image fonts: choosing layers, measuring with kerning and spacing, and drawing glyphs in draw order.
#include "gfx/font/ImageFont.h"

#include <gtest/gtest.h>

#include <list>

#include "FontTest.h"
#include "gfx/TTexture.h"
#include "gfx/font/DescParserW.h"

namespace {
// Solid white glyph blocks: A (0 0 4 8), B (8 0 6 6), V (16 0 5 8).
const char* const kGlyphs = "SetDefaultPointSize 10;\n"
                            "CreateLayer Main;\n"
                            "LayerSetPointSize Main 10;\n"
                            "LayerSetImage Main 'glyphs.png';\n"
                            "LayerSetAscent Main 8;\n"
                            "LayerSetAscentPadding Main 1;\n"
                            "LayerSetLineSpacingOffset Main 2;\n"
                            "LayerSetSpacing Main 1;\n"
                            "Define Chars ('A' 'B' 'V' ' ');\n"
                            "Define Offsets ((1 0) (0 2) (0 0) (0 0));\n"
                            "Define Rects ((0 0 4 8) (8 0 6 6) (16 0 5 8) (0 0 0 0));\n"
                            "Define Widths (6 7 6 3);\n"
                            "LayerSetCharOffsets Main Chars Offsets;\n"
                            "LayerSetImageMap Main Chars Rects;\n"
                            "LayerSetCharWidths Main Chars Widths;\n"
                            "LayerSetKerningPairs Main ('AV' 'VA') (-2 -1);\n";

// Builds fonts from kGlyphs plus a test's own commands, and reads back what they measure, which
// layers they choose and which glyphs they queue.
class ImageFontTest : public FontTest {
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        // Opaque white inside the three blocks and transparent white elsewhere, so that only the
        // blocks cover the background.
        SavePng("fonts/glyphs.png", 32, 8, [](int x, int y) {
            const bool a = x < 4, b = x >= 8 && x < 14 && y < 6, v = x >= 16 && x < 21;
            return (a || b || v) ? 0xFFFFFFFFu : 0x00FFFFFFu;
        });
    }
    // The extra commands come after the Main layer, so they can override its settings and reuse
    // the lists Chars, Offsets, Rects and Widths. The check is an EXPECT because ASSERT macros
    // need a function that returns void.
    std::unique_ptr<ImageFont> MakeFont(const std::string& extra = "")
    {
        auto font = std::make_unique<ImageFont>(WriteDescriptor("glyphs.txt", std::string(kGlyphs) + extra));
        EXPECT_TRUE(font->IsLoaded()) << (FontErrors().empty() ? "" : FontErrors()[0]);
        return font;
    }
    static int32_t DrawnWidth(ImageFont& font, const std::wstring& text)
    {
        // Starts at -1 so that a width left unset cannot pass for an empty text's 0.
        int32_t width = -1;
        font.DrawStringW(0, 0, text, 0xFFFFFFFF, Rect_t{}, nullptr, &width, false);
        return width;
    }
    static std::vector<std::string> ActiveLayerNames(ImageFont& font)
    {
        // Tags and point size change the choice of layers, so the font is prepared before the list
        // is read. The names come out in the order of the active layers, not of the name map.
        font.EnsurePrepared();
        std::vector<std::string> names;
        for (const ActiveFontLayer& active : font.GetActiveLayers())
            for (const auto& [name, layer] : font.GetData()->mLayerNames)
                if (layer == active.mSource) names.push_back(Narrow(name));
        return names;
    }
    // Counts the glyph records that the last draw call left linked in the buckets.
    static int CountQueued()
    {
        int count = 0;
        for (int b = 0; b < kFontBucketCount; ++b)
            for (FontGlyphDraw_t* d = GetFontBucketHeads()[b]; d; d = d->mNext) ++count;
        return count;
    }
};

struct WidthCase {
    const char* name;
    std::wstring text;
    int32_t width;
};

// GoogleTest finds this by argument type and uses it in messages instead of printing the struct's
// bytes.
void PrintTo(const WidthCase& c, std::ostream* out)
{
    *out << c.name;
}

class FontWidthTest : public ImageFontTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(FontWidthTest, MeasuredWidthIsTheDrawnWidth)
{
    const WidthCase& c = GetParam();
    auto font = MakeFont();
    EXPECT_EQ(font->StringWidthW(c.text), c.width);
    EXPECT_EQ(DrawnWidth(*font, c.text), c.width);
}

// Kerning depends on the order of the pair: VAV is 6, then 1 - 1 + 6 for VA, then 1 - 2 + 6 for
// AV, 17 in all. A character without a glyph adds no width, but the spacing before it stays, so
// the last case gives 7 and not 6.
INSTANTIATE_TEST_SUITE_P(
    Texts, FontWidthTest,
    ::testing::Values(WidthCase{"empty", L"", 0}, WidthCase{"last_character_adds_no_spacing", L"A", 6},
                      WidthCase{"spacing_between_characters", L"AB", 6 + 1 + 7},
                      WidthCase{"kerning_after_spacing", L"AV", 6 + 1 - 2 + 6},
                      WidthCase{"kerning_both_ways", L"VAV", 6 + 1 - 1 + 6 + 1 - 2 + 6},
                      WidthCase{"blank_without_image", L"A B", 6 + 1 + 3 + 1 + 7},
                      // The layer has no page for U+0416: measuring keeps the spacing after A, as drawing does.
                      WidthCase{"character_without_a_glyph_page", L"A\u0416B", 6 + 1 + 7},
                      WidthCase{"character_beyond_sixteen_bits", L"A\U0001F600", 6 + 1}),
    [](const ::testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

TEST_F(ImageFontTest, MetricsComeFromTheLayer)
{
    auto font = MakeFont();
    EXPECT_EQ(font->GetAscent(), 8);
    EXPECT_EQ(font->GetAscentPadding(), 1);
    EXPECT_EQ(font->GetHeight(), 8);  // the tallest of rectangle height plus offset
    // The height equals the ascent, so nothing is left below the baseline; the line spacing is the
    // height 8 plus the offset 2.
    EXPECT_EQ(font->GetDescent(), 0);
    EXPECT_EQ(font->GetLineSpacing(), 10);
    EXPECT_EQ(font->GetPointSize(), 10);
    EXPECT_EQ(font->GetDefaultPointSize(), 10);
    // The second argument is the character before: spacing 1, the AV pair's -2 and V's own 6 give
    // 5.
    EXPECT_EQ(font->CharWidthKernW(L'V', L'A'), 1 - 2 + 6);
    EXPECT_EQ(font->CharWidthW(L'V'), 6);
}

TEST_F(ImageFontTest, DrawsEachGlyphFromTheBaselineInTheTextColour)
{
    auto font = MakeFont();
    std::list<Rect_t> rects;
    int32_t width = 0;
    font->DrawStringW(10, 50, L"AB", 0xFFFF0000, Rect_t{}, &rects, &width, true);
    EXPECT_EQ(width, 14);
    ASSERT_EQ(rects.size(), 2u);
    // A: offset (1, 0) from the pen at 10, top at the baseline minus the ascent.
    EXPECT_EQ(rects.front().x, 11);
    EXPECT_EQ(rects.front().y, 42);
    EXPECT_EQ(rects.front().w, 4);
    EXPECT_EQ(rects.front().h, 8);
    EXPECT_EQ(rects.back().x, 17);  // pen 10 + 6 + spacing 1
    EXPECT_EQ(rects.back().y, 44);

    // The pixels probe the edges: A covers x 11 to 14 and y 42 to 49, B covers x 17 to 22 and y 44
    // to 49, and the points just outside stay black.
    EXPECT_EQ(ReadPixel(11, 42) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(ReadPixel(14, 49) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(ReadPixel(10, 45) & 0xFFFFFF, 0u);
    EXPECT_EQ(ReadPixel(15, 45) & 0xFFFFFF, 0u);
    EXPECT_EQ(ReadPixel(12, 50) & 0xFFFFFF, 0u);  // nothing below the baseline
    EXPECT_EQ(ReadPixel(17, 44) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(ReadPixel(22, 49) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(ReadPixel(18, 43) & 0xFFFFFF, 0u);

    ClearScreen(0x000000);
    font->DrawTextW(10, 50, L"AB", 0xFFFF0000, Rect_t{}, false);  // measured, not drawn
    EXPECT_EQ(ReadPixel(12, 45) & 0xFFFFFF, 0u);
}

TEST_F(ImageFontTest, LayerColoursMixWithTheTextColour)
{
    struct Case {
        const char* layer;
        uint32_t color;
        uint32_t drawn;
    };
    // The add works on the 0 to 255 scale and is clamped: 0.251 is about 64, and 0xF0 + 64 passes
    // 255, so red ends at 0xFF, while the same colour without the add stays 0xF0. A multiplier of
    // 0.5 takes 0xFF to 0x7F; on alpha it gives the same grey by blending white over the black
    // screen.
    for (const Case& c :
         {Case{"", 0xFF00FF00, 0x00FF00}, Case{"LayerSetColorAdd Main (0.251 0 0 0);", 0xFFF00000, 0xFF0000},
          Case{"", 0xFFF00000, 0xF00000}, Case{"LayerSetColorMult Main (0.5 1 1 1);", 0xFFFF00FF, 0x7F00FF},
          Case{"LayerSetColorMult Main (1 1 1 0.5);", 0xFFFFFFFF, 0x7F7F7F}}) {
        SCOPED_TRACE(std::string(c.layer) + " " + Hex(c.color));
        ClearScreen(0x000000);
        auto font = MakeFont(c.layer);
        font->DrawTextW(10, 50, L"A", c.color, Rect_t{}, true);
        EXPECT_TRUE(Near(ReadPixel(12, 45), c.drawn)) << Hex(ReadPixel(12, 45));
    }
}

// Order 0 lands in bucket 128 and the ends are clamped: -200 + 128 falls below 0 and goes to
// bucket 0, 300 + 128 goes to 255. The buckets can be read after the call even though nothing was
// drawn.
TEST_F(ImageFontTest, DrawOrderPicksTheBucket)
{
    auto font = MakeFont("LayerSetCharOrders Main ('A' 'B') (-200 300);");
    font->DrawStringW(0, 20, L"ABVV", 0xFFFFFFFF, Rect_t{}, nullptr, nullptr, false);
    FontGlyphDraw_t** heads = GetFontBucketHeads();
    ASSERT_NE(heads[0], nullptr);
    EXPECT_EQ(heads[0]->mX, 1);  // A
    EXPECT_EQ(heads[0]->mNext, nullptr);
    ASSERT_NE(heads[255], nullptr);
    EXPECT_EQ(heads[255]->mSource.x, 8);  // B
    ASSERT_NE(heads[128], nullptr);       // V twice, in the order queued
    ASSERT_NE(heads[128]->mNext, nullptr);
    EXPECT_LT(heads[128]->mX, heads[128]->mNext->mX);
}

TEST_F(ImageFontTest, UnderlayersOfTheWholeTextDrawFirst)
{
    // A black layer six pixels to the left under the white glyphs: the second A's underlayer falls on
    // the first A, and the first A still shows, because each layer is drawn for the whole text at once.
    auto font = MakeFont("CreateLayerFrom Under Main; LayerSetBaseOrder Under -1; LayerSetOffset Under (-6 0);"
                         "LayerSetColorMult Under (0 0 0 1); LayerSetCharOffsets Under Chars Offsets;"
                         "LayerSetImageMap Under Chars Rects; LayerSetCharWidths Under Chars Widths;");
    // Blue, so that the black underlayer can be told from the background.
    ClearScreen(0x0000FF);
    font->DrawTextW(10, 50, L"AA", 0xFFFFFFFF, Rect_t{}, true);
    // The pens are at 10 and 17, so the white glyphs cover x 11 to 14 and 18 to 21, and the black
    // ones 5 to 8 and 12 to 15. At 13 both fall together and white must win; at 15 only the second
    // underlayer is left.
    EXPECT_EQ(ReadPixel(7, 45) & 0xFFFFFF, 0x000000u);  // the first A's underlayer
    EXPECT_EQ(ReadPixel(9, 45) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(ReadPixel(13, 45) & 0xFFFFFF, 0xFFFFFFu);  // the first A over the second one's underlayer
    EXPECT_EQ(ReadPixel(15, 45) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(ReadPixel(18, 45) & 0xFFFFFF, 0xFFFFFFu);  // the second A
}

TEST_F(ImageFontTest, PoolStopsTheTextAtItsLastSlot)
{
    auto font = MakeFont("CreateLayerFrom Shadow Main; LayerSetCharWidths Shadow Chars Widths;");
    ASSERT_EQ(font->GetActiveLayers().size(), 2u);
    const std::wstring text(3000, L'A');
    int32_t width = 0;
    font->DrawStringW(0, 20, text, 0xFFFFFFFF, Rect_t{}, nullptr, &width, false);
    EXPECT_EQ(CountQueued(), kFontGlyphPoolSize);
    // Each character that fits counts 6 + 1, the last one too because more text follows it:
    // 14,336, not the 20,999 of all 3,000.
    EXPECT_EQ(width, 2048 * 7);  // two layers a character: 2,048 characters fit
    font->DrawStringW(0, 20, L"AB", 0xFFFFFFFF, Rect_t{}, nullptr, &width, false);
    EXPECT_EQ(CountQueued(), 4);  // the next call starts at the first slot again
    EXPECT_EQ(width, 14);
}

TEST_F(ImageFontTest, TagsAndPointSizesChooseTheLayers)
{
    auto font = MakeFont("CreateLayer Bold; LayerRequireTags Bold ('bold');"
                         "CreateLayer Plain; LayerExcludeTags Plain ('outline');"
                         "CreateLayer Big; LayerPointRange Big 20 -1;"
                         "CreateLayer Mid; LayerPointRange Mid 8 12;");
    // Size 10 lies in Mid's range and below Big's, and the font has no tags yet, so Bold is out
    // and Plain is in.
    EXPECT_EQ(ActiveLayerNames(*font), (std::vector<std::string>{"MAIN", "PLAIN", "MID"}));
    // Tags ignore case, and the answer tells whether the set changed: a second "outline" or a
    // missing "italic" gives false.
    EXPECT_TRUE(font->AddTag("OUTLINE"));
    EXPECT_FALSE(font->AddTag("outline"));
    EXPECT_TRUE(font->HasTag("Outline"));
    EXPECT_TRUE(font->AddTag("bold"));
    EXPECT_EQ(ActiveLayerNames(*font), (std::vector<std::string>{"MAIN", "BOLD", "MID"}));
    EXPECT_FALSE(font->RemoveTag("italic"));
    EXPECT_TRUE(font->RemoveTag("Bold"));
    EXPECT_TRUE(font->RemoveTag("outline"));
    // 18 falls between Mid's upper end 12 and Big's lower end 20. The lower end itself counts as
    // inside, and an upper end of -1 means no limit, so 400 still chooses Big.
    font->SetPointSize(18);
    EXPECT_EQ(ActiveLayerNames(*font), (std::vector<std::string>{"MAIN", "PLAIN"}));
    font->SetPointSize(20);
    EXPECT_EQ(ActiveLayerNames(*font), (std::vector<std::string>{"MAIN", "PLAIN", "BIG"}));
    font->SetPointSize(400);
    EXPECT_EQ(ActiveLayerNames(*font), (std::vector<std::string>{"MAIN", "PLAIN", "BIG"}));
}

TEST_F(ImageFontTest, ScaledLayerMeasuresButDoesNotDraw)
{
    auto font = MakeFont();
    font->SetScale(2.0f);
    // The spacing is scaled along with the widths.
    EXPECT_EQ(font->StringWidthW(L"AB"), 12 + 2 + 14);
    EXPECT_EQ(font->GetAscent(), 16);
    EXPECT_EQ(font->GetLineSpacing(), 20);
    ASSERT_EQ(font->GetActiveLayers().size(), 1u);
    EXPECT_TRUE(font->GetActiveLayers().front().mScaled);
    // In the image B starts at 8, which doubled would be 16; the scaled rectangles are laid out
    // anew, side by side.
    EXPECT_EQ(font->GetActiveLayers().front().GlyphRect('B').x, 8);  // packed after A's 8
    font->DrawTextW(10, 50, L"AB", 0xFFFFFFFF, Rect_t{}, true);
    // A doubled A would cover x 12 to 19 and y 34 to 49, so this pixel would be lit if the layer
    // drew.
    EXPECT_EQ(ReadPixel(13, 40) & 0xFFFFFF, 0u);

    font->SetScale(1.0f);
    // 15 over 10 stretches A's width from 6 to 9, and going back to 10 lets the layer draw again.
    font->SetPointSize(15);  // the layer was drawn for 10
    EXPECT_EQ(font->StringWidthW(L"A"), 9);
    font->SetPointSize(10);
    font->DrawTextW(10, 50, L"A", 0xFFFFFFFF, Rect_t{}, true);
    EXPECT_EQ(ReadPixel(12, 45) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(ImageFontTest, ByteInterpretationKeepsTheLowByte)
{
    auto font = MakeFont("SetCharMap ('a') ('A');");
    // The plain calls cut a character to its low byte, so U+0141 measures as A; the W calls keep
    // it whole and find no glyph.
    EXPECT_EQ(font->StringWidth(L"\u0141"), 6);  // U+0141 is 0x41 in bytes
    EXPECT_EQ(font->StringWidthW(L"\u0141"), 0);
    EXPECT_EQ(font->StringWidthW(L"a"), 6);  // mapped to A
    // Kerning sees the mapped character: "aV" is kerned as AV, 6 + 1 - 2 + 6.
    EXPECT_EQ(font->StringWidth(L"aV"), 11);
    EXPECT_EQ(font->CharWidthKern(L'V', L'a'), 5);
    int32_t width = 0;
    font->DrawString(0, 20, L"\u0141B", 0xFFFFFFFF, Rect_t{}, nullptr, &width, false);
    EXPECT_EQ(width, 14);
}

TEST_F(ImageFontTest, DuplicateSharesTheData)
{
    auto font = MakeFont();
    // Added before the copy is made, so that the copy must carry the tag over.
    font->AddTag("x");
    std::unique_ptr<TMyFont> copy = font->Duplicate();
    ASSERT_NE(copy, nullptr);
    auto* image = static_cast<ImageFont*>(copy.get());
    EXPECT_EQ(image->GetData(), font->GetData());
    EXPECT_EQ(font->GetData()->mRefCount, 2);
    EXPECT_TRUE(image->HasTag("X"));
    // The data is counted, not owned by the first font: the copy must still measure and draw after
    // the original has gone.
    font.reset();
    EXPECT_EQ(image->GetData()->mRefCount, 1);
    EXPECT_EQ(copy->StringWidthW(L"AB"), 14);
    EXPECT_EQ(copy->GetAscent(), 8);
    image->DrawTextW(10, 50, L"A", 0xFFFFFFFF, Rect_t{}, true);
    EXPECT_EQ(ReadPixel(12, 45) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(ImageFontTest, UnloadedFontMeasuresNothingAndDrawsNothing)
{
    // The commands before the unknown one are valid and give A a width, yet a descriptor that
    // fails part-way must leave the font measuring 0.
    ImageFont font(WriteDescriptor("broken.txt", "CreateLayer Main; LayerSetImage Main 'glyphs.png';"
                                                 "LayerSetCharWidths Main ('A') (6); Oops;"));
    EXPECT_FALSE(font.IsLoaded());
    EXPECT_EQ(font.GetAscent(), 0);
    EXPECT_EQ(font.GetHeight(), 0);
    EXPECT_EQ(font.StringWidthW(L"AAA"), 0);
    EXPECT_TRUE(font.GetActiveLayers().empty());
    // Both outputs start with something in them, to show that the call clears them even when it
    // has no font to draw.
    std::list<Rect_t> rects{Rect_t{}};
    int32_t width = 5;
    font.DrawStringW(0, 20, L"A", 0xFFFFFFFF, Rect_t{}, &rects, &width, true);
    EXPECT_EQ(width, 0);
    EXPECT_TRUE(rects.empty());
}

// Numbers far beyond any glyph are cut when the descriptor is read, so neither loading (a span
// list adding its widths) nor measuring and drawing a long text (scaled or not) can overflow.
TEST_F(ImageFontTest, HugeNumbersAreCutSoThatTextCannotOverflow)
{
    auto font = MakeFont("LayerSetSpacing Main 2147483647;\n"
                         "LayerSetAscent Main -2147483648;\n"
                         "LayerSetOffset Main (2147483647 2147483647);\n"
                         "Define Huge (2147483647 2147483647 2147483647);\n"
                         "CreateHorzSpanRectList Spans (0 0 0 8) Huge;\n"
                         "LayerSetCharWidths Main ('A' 'B' 'V') Huge;\n");
    const int32_t limit = DescParserW::kMaxNumber;
    const FontLayer& layer = font->GetData()->mLayers.front();
    EXPECT_EQ(layer.mSpacing, limit);
    EXPECT_EQ(layer.mAscent, -limit);
    // Each x is the sum of the widths before it, cut to the limit as well: the third would be
    // 32768 and stays at 16384.
    EXPECT_EQ(Narrow(font->GetDefineText("spans")), "((0, 0, 16384, 8), (16384, 0, 16384, 8), (16384, 0, 16384, 8))");
    const std::wstring text(200, L'A');
    // 399 times 16384 is 6,537,216, well inside 32 bits.
    EXPECT_EQ(DrawnWidth(*font, text), 200 * limit + 199 * limit);
    font->DrawStringW(2000000000, -2000000000, text, 0xFFFFFFFF, Rect_t{0, 0, 100, 100}, nullptr, nullptr, true);
    // Size 1000 over the layer's 10, times scale 1000, asks for a factor of 100,000. One A would
    // then be 1,638,400,000 wide, already past 1 << 30, so the scaled total has to be limited too.
    font->SetPointSize(1000);
    font->SetScale(1000.0f);
    const int32_t scaled = DrawnWidth(*font, text);
    EXPECT_GT(scaled, 0);
    EXPECT_LE(scaled, 1 << 30);
    font->DrawStringW(2000000000, 2000000000, text, 0xFFFFFFFF, Rect_t{0, 0, 100, 100}, nullptr, nullptr, true);
}

TEST_F(ImageFontTest, DefinesReadBackAsText)
{
    // Names are found in either case, nested lists come back with commas, and an unknown name
    // gives an empty text.
    auto font = MakeFont("Define Greeting 'hi'; Define Pair (1 (2 3));");
    EXPECT_EQ(Narrow(font->GetDefineText("greeting")), "'hi'");
    EXPECT_EQ(Narrow(font->GetDefineText("PAIR")), "(1, (2, 3))");
    EXPECT_EQ(font->GetDefineText("none"), L"");
}
}  // namespace
