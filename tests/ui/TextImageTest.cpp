// The text widget: where one line and wrapped lines are drawn for each alignment, the colour under
// the pointer, text keys, building from a layout record, and the pixels a real font leaves.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "GfxTest.h"
#include "THeadlessTest.h"
#include "app/AppGlobals.h"
#include "app/Renderer.h"
#include "app/StringHelpers.h"
#include "app/TTermins.h"
#include "app/XmlHelpers.h"
#include "gfx/TGameCursors.h"
#include "gfx/TextureCache.h"
#include "gfx/font/ImageFont.h"
#include "gfx/font/TFontRegistry.h"
#include "ui/TMyWindowManager.h"
#include "ui/TSimpleTextImage.h"
#include "ui/layout/TUIInfoHolder.h"
#include "ui/layout/TUIText.h"

namespace {
// Cuts each wide character down to one char, so it is exact only for plain ASCII text such as
// these cases use.
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// Every character is 10 wide (a line feed 0); the font writes down what it is asked to draw.
class TRecordingFont : public ImageFont {
public:
    // One drawing request: the start of the text, its baseline, and the colour with alpha in the
    // top byte.
    struct Call {
        int32_t x, y;
        std::string text;
        uint32_t color;
    };
    // The metrics are set by hand, so the expected positions follow from these numbers and not
    // from a descriptor. A first baseline lies 20 - 2 = 18 below the top of its line, and lines
    // are 24 + 4 = 28 apart.
    TRecordingFont() : ImageFont("fonts/none.txt")
    {
        mAscent = 20;
        mHeight = 24;
        mAscentPadding = 2;
        mLineSpacingOffset = 4;  // lines 28 apart
    }
    int32_t CharWidthKernW(wchar_t c, wchar_t previous) override { return c == L'\n' ? 0 : 10; }
    // Adds up the character widths without kerning, so n characters other than line feeds are 10 *
    // n wide.
    int32_t StringWidthW(const std::wstring& text) override
    {
        int32_t width = 0;
        for (wchar_t c : text) width += CharWidthKernW(c, 0);
        return width;
    }
    void DrawStringW(int32_t x, int32_t y, const std::wstring& text, uint32_t color, const Rect_t&, std::list<Rect_t>*,
                     int32_t*, bool draw) override
    {
        // A call with draw off only measures, so it is left out and mCalls holds nothing but real
        // drawing.
        if (draw) mCalls.push_back({x, y, Narrow(text), color});
    }
    std::vector<Call> mCalls;
};

class TextImageTest : public THeadlessTest {
protected:
    // A member of the fixture, so it outlives the widgets that a test body keeps on its stack and
    // that point to it.
    TRecordingFont mFont;
};

struct LineCase {
    const char* name;
    int32_t align;
    int32_t x;  // where the text starts
};

class OneLineTest : public TextImageTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(OneLineTest, AlignsTheLineAndPutsTheBaselineMidway)
{
    TMyWindow parent;
    // The parent is moved off the origin so that the test also covers adding the parent's position
    // to the child's own.
    parent.mX = 5;
    parent.mY = 7;
    auto* text = new TSimpleTextImage();  // 300 x 30
    parent.AddChild(text);
    text->mFont = &mFont;
    text->SetPosition(50, 60);
    text->mTextAlign = GetParam().align;
    text->SetText("abcdefghij");  // 100 wide
    parent.Draw();
    ASSERT_EQ(mFont.mCalls.size(), 1u);
    EXPECT_EQ(mFont.mCalls[0].text, "abcdefghij");
    EXPECT_EQ(mFont.mCalls[0].x, 5 + 50 + GetParam().x);
    EXPECT_EQ(mFont.mCalls[0].y, 7 + 60 + 24) << "(ascent 20 + height 30) / 2 - 1";
}

// The text is 100 wide in a box of 300: centred it starts at (300 - 100) / 2 = 100, right-aligned
// at 300 - 100 = 200. A value outside the known ones falls back to the left.
INSTANTIATE_TEST_SUITE_P(Cases, OneLineTest,
                         ::testing::Values(LineCase{"centred", 0, 100}, LineCase{"right", 1, 200},
                                           LineCase{"left", 2, 0}, LineCase{"any_other_value_is_left", -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The lines are the exact pieces expected, with blanks kept or dropped; an empty string stands for
// a line that is drawn without text.
struct WrapCase {
    const char* name;
    const char* text;
    int32_t width;
    std::vector<std::string> lines;
};

class WrapTest : public TextImageTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTest, BreaksAtBlanksAndLineFeeds)
{
    const WrapCase& c = GetParam();
    TSimpleTextImage text;
    text.mFont = &mFont;
    const std::wstring wide = WidenBytes(c.text);
    // The rectangle's height is 0 and still every line is expected, so the height does not limit
    // the wrapping; only the width does.
    const int32_t height = text.DrawWrapped(Rect_t{0, 100, c.width, 0}, wide, 0xFFFFFFFF, 2);
    std::vector<std::string> lines;
    for (size_t i = 0; i < mFont.mCalls.size(); ++i) {
        lines.push_back(mFont.mCalls[i].text);
        EXPECT_EQ(mFont.mCalls[i].y, 100 + 18 + 28 * static_cast<int32_t>(i)) << "baseline of line " << i;
    }
    EXPECT_EQ(lines, c.lines);
    const int32_t count = static_cast<int32_t>(c.lines.size());
    // 4 is the height of 24 less the ascent of 20. One line gives 22, two give 50 and three give
    // 78, without spacing after the last line.
    EXPECT_EQ(height, 4 + 18 + 28 * (count - 1)) << "down to the descent of the last line";
    mFont.mCalls.clear();
    // Measuring and drawing have to break the text in the same way; a change to one that misses
    // the other shows up here as a different height.
    EXPECT_EQ(text.MeasureWrapped(c.width, wide), height);
    EXPECT_TRUE(mFont.mCalls.empty()) << "measuring draws nothing";
}

// "ab c" is 40 wide and fits 40 exactly. "ab cd" in 35 has room for three characters, so it goes
// back to the blank, which neither line keeps. A word without blanks is cut after three
// characters. A width of 5 is less than one character, yet each line takes one, as otherwise the
// wrapping would not move on.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTest,
    ::testing::Values(WrapCase{"fits_on_one_line", "ab c", 40, {"ab c"}},
                      WrapCase{"breaks_at_the_last_blank", "ab cd", 35, {"ab", "cd"}},
                      WrapCase{"line_feed_breaks_a_short_line", "ab\ncd", 100, {"ab", "cd"}},
                      WrapCase{"blanks_after_an_automatic_break_are_dropped", "abc  de", 35, {"abc", "de"}},
                      WrapCase{"blanks_after_a_line_feed_stay", "a\n  b", 35, {"a", "  b"}},
                      WrapCase{"long_word_is_cut", "abcdefg", 35, {"abc", "def", "g"}},
                      WrapCase{"at_least_one_character_a_line", "ab", 5, {"a", "b"}},
                      WrapCase{"empty_line_between_line_feeds", "a\n\nb", 100, {"a", "", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextImageTest, WrappedLinesAreAlignedEachByItselfAndCentredInTheHeight)
{
    TSimpleTextImage text;
    text.mFont = &mFont;
    // "ab cde" is 60 wide in a box of 35, so it breaks at the blank. Right-aligned, "ab" starts at
    // 35 - 20 = 15 and "cde" at 35 - 30 = 5.
    text.SetRect(10, 20, 35, 100);
    text.mWrapped = true;
    text.mTextAlign = 1;
    text.SetText("ab cde");
    text.Draw();
    ASSERT_EQ(mFont.mCalls.size(), 2u);
    // Two lines are 50 high: (100 - 50) / 2 - 1 = 24 below the top, then the first baseline.
    EXPECT_EQ(mFont.mCalls[0].text, "ab");
    EXPECT_EQ(mFont.mCalls[0].x, 10 + 15);
    EXPECT_EQ(mFont.mCalls[0].y, 20 + 24 + 18);
    EXPECT_EQ(mFont.mCalls[1].text, "cde");
    EXPECT_EQ(mFont.mCalls[1].x, 10 + 5);
    EXPECT_EQ(mFont.mCalls[1].y, 20 + 24 + 18 + 28);

    mFont.mCalls.clear();
    text.mTextAlign = 0;
    text.Draw();
    // Integer division drops the half: 15 / 2 gives 7.
    EXPECT_EQ(mFont.mCalls[0].x, 10 + 7) << "(35 - 20) / 2";
}

TEST_F(TextImageTest, HoverTakesTheOverColourAndTheWindowGivesTheOpacity)
{
    TMyWindow parent;
    parent.mAlpha = 0.5f;
    auto* text = new TSimpleTextImage();
    parent.AddChild(text);
    text->mFont = &mFont;
    text->mTextColor = Color_t{1.0f, 0.0f, 0.0f, 1.0f};
    // The alpha of 0.2 is a marker: on its own it would give 51, or 0x33, in the top byte, which
    // the expected colour rules out.
    text->mOverColor = Color_t{0.0f, 1.0f, 0.0f, 0.2f};
    text->SetText("hi");
    parent.Draw();
    // Set by hand, since no window manager is sending pointer moves in this test.
    text->mIsHovered = true;
    parent.Draw();
    ASSERT_EQ(mFont.mCalls.size(), 2u);
    // 0.5 * 255 = 127.5 is cut to 127, which is 0x7F, and not rounded up to 0x80.
    EXPECT_EQ(mFont.mCalls[0].color, 0x7FFF0000u) << "an alpha of 0.5 gives 127";
    EXPECT_EQ(mFont.mCalls[1].color, 0x7F00FF00u) << "the over colour's own alpha does not count";
}

TEST_F(TextImageTest, DrawsNothingWithoutTextFontOrVisibility)
{
    TSimpleTextImage text;
    text.mFont = &mFont;
    text.Draw();  // no text
    text.SetText("x");
    text.Hide();
    text.Draw();
    // Text and visibility are restored before the font is taken away, so each Draw lacks just one
    // thing. The last one cannot reach the recorder at all; it checks that a null font is not
    // followed.
    text.Show();
    text.mFont = nullptr;
    text.Draw();
    EXPECT_TRUE(mFont.mCalls.empty());
}

TEST_F(TextImageTest, KeyedTextComesFromTheTextTableAndSetTextLeavesTheKey)
{
    WriteAssetFile("strings.xml", R"(<s><string id="greeting" value="Hello"/></s>)");
    // The text table is one shared instance. It is released first so that only this file's strings
    // count, and again at the end so that "greeting" does not leak into other tests.
    TTermins::Release();
    ASSERT_TRUE(TTermins::Instance()->LoadStrings("strings.xml"));
    TSimpleTextImage text;
    text.SetTextKey("greeting");
    EXPECT_EQ(text.mText, L"Hello");
    text.SetText("direct \xE9");
    // The byte 0xE9 becomes the character with the same number.
    EXPECT_EQ(text.mText, L"direct \u00E9");
    EXPECT_EQ(text.mTextKey, "greeting");
    // The key survived SetText, so a refresh looks it up again and replaces the direct text.
    text.Refresh();
    EXPECT_EQ(text.mText, L"Hello");
    text.SetTextKey("missing");
    EXPECT_EQ(text.mText, L"missing") << "a missing key shows itself";
    text.ClearTextKey();
    EXPECT_TRUE(text.mText.empty());
    EXPECT_TRUE(text.mTextKey.empty());
    TTermins::Release();
}

TEST_F(TextImageTest, BuiltFromALayoutRecord)
{
    // Emptied so that no font left over from another test can answer to "nosuch".
    TFontRegistry::Destroy();
    TUIInfoHolder holder;
    TiXmlDocument document;
    document.Parse(R"(<l><style name="caption" type="text" font="nosuch" flags="1" overcolor="0.255.0.255"/>
        <object name="title" type="imagetext" style="caption" x="0.5" y="100" w="300" h="40" halign="0"
                valign="1" id="12" color="255.0.0.255" wrapped="1" dofinger="1" text="title.key"/></l>)");
    holder.Load(document.RootElement());
    const auto* record = dynamic_cast<const TUIImageText*>(holder.FindInfo("title"));
    ASSERT_NE(record, nullptr);
    TMyWindow parent;
    TSimpleTextImage* text = CreateSimpleTextImage(record, &parent);
    ASSERT_EQ(parent.mChildren.size(), 1u);
    EXPECT_EQ(parent.mChildren[0], text);
    EXPECT_EQ(text->mParent, &parent);
    EXPECT_EQ(text->GetType(), 4);
    EXPECT_EQ(text->mName, "title");
    EXPECT_EQ(text->mId, 12);
    // x="0.5" is a fraction of the 1366 wide layout, giving 683, while y="100" is taken in pixels.
    // The alignments then shift the box by half its width and by its full height.
    EXPECT_EQ(text->GetX(), 683 - 150) << "anchored at its centre";
    EXPECT_EQ(text->GetY(), 100 - 40) << "anchored at its bottom";
    EXPECT_EQ(text->GetWidth(), 300);
    EXPECT_EQ(text->mFont, nullptr) << "no font of that id: the text draws nothing";
    // Comes from the style's flags="1". The halign of 0 places the box and does not align the text
    // inside it.
    EXPECT_EQ(text->mTextAlign, 1);
    EXPECT_FLOAT_EQ(text->mTextColor.r, 1.0f);
    EXPECT_FLOAT_EQ(text->mOverColor.g, 1.0f);
    // The style does not mention wrapping, so its default of off wins over the record's
    // wrapped="1".
    EXPECT_FALSE(text->mWrapped) << "a text style's wrapping replaces the record's";
    EXPECT_TRUE(text->mHandCursor);
    EXPECT_EQ(text->mTextKey, "title.key");
    EXPECT_EQ(text->mText, L"title.key");
    text->ApplyStyle(nullptr);  // nothing
    EXPECT_EQ(text->mName, "title");
    // With neither record nor parent the factory still returns a text, of the default size.
    // Nothing else holds it, so the test deletes it.
    TSimpleTextImage* loose = CreateSimpleTextImage(nullptr, nullptr);
    EXPECT_EQ(loose->GetWidth(), 300);
    EXPECT_EQ(loose->GetHeight(), 30);
    delete loose;
    TFontRegistry::Destroy();
    TTermins::Release();
}

// A real descriptor font and a renderer: the pixels show where the glyphs went.
class TextImagePixelTest : public GfxTest {
protected:
    int WindowWidth() const override { return 400; }
    void SetUp() override
    {
        GfxTest::SetUp();
        // Fonts and windows are shared instances, so whatever an earlier test left is dropped
        // before this fixture fills them.
        TFontRegistry::Destroy();
        TMyWindowManager::Destroy();
        // A solid white picture turns each glyph into a full block in the text colour, so the
        // pixels can be compared exactly.
        SaveSolidPng("fonts/glyphs.png", 16, 16, 0xFFFFFFFF);
        // Two 8 x 16 glyphs advancing 10 each, the baseline 16 below their top.
        WriteAssetFile("fonts/test.txt", "CreateLayer Main;\n"
                                         "LayerSetImage Main 'glyphs';\n"
                                         "LayerSetAscent Main 16;\n"
                                         "LayerSetImageMap Main ('A' 'B') ((0 0 8 16) (8 0 8 16));\n"
                                         "LayerSetCharWidths Main ('A' 'B') (10 10);\n");
        WriteAssetFile("fonts.xml", R"(<fonts><font name="fonts/test.txt" id="test"/></fonts>)");
        TFontRegistry::Instance()->Load(LoadXmlFile("fonts.xml"));
        // The registry has read the document by now; freeing it earlier would pull it away during
        // loading.
        FreeXmlFile();
    }
    void TearDown() override
    {
        // Windows go first and the fonts they may point to after them, all before the base class
        // takes down its own set-up.
        TMyWindowManager::Destroy();
        TFontRegistry::Destroy();
        ReleaseFontGlyphPool();
        GfxTest::TearDown();
    }
    uint32_t At(int x, int y) const { return ReadPixel(x, y) & 0xFFFFFF; }
};

TEST_F(TextImagePixelTest, GlyphsLandWhereTheAlignmentPutsThem)
{
    ImageFont* font = TFontRegistry::Instance()->Find("test");
    // These checks come before any drawing so that a descriptor that failed to load is reported as
    // such and not as wrong pixels. The width of 20 is two advances of 10, including the 2 empty
    // columns after each glyph.
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(font->IsLoaded()) << "the descriptor did not load";
    ASSERT_EQ(font->StringWidthW(L"AB"), 20);
    TSimpleTextImage text;
    text.SetFont("test");
    text.SetRect(100, 50, 200, 30);
    text.mTextColor = Color_t{1.0f, 0.0f, 0.0f, 1.0f};
    text.SetText("AB");
    // Centred: x = 100 + (200 - 20) / 2 = 190; baseline 50 + (16 + 30) / 2 - 1 = 72, glyph tops at 56.
    text.Draw();
    // The first glyph covers x 190 to 197 and the second 200 to 207, both y 56 to 71. The black
    // points are just outside: the gap at 198, the column at 189, and the rows 55 and 72.
    EXPECT_EQ(At(193, 60), 0xFF0000u);
    EXPECT_EQ(At(203, 70), 0xFF0000u);
    EXPECT_EQ(At(198, 60), 0x000000u) << "the gap between the two glyphs";
    EXPECT_EQ(At(189, 60), 0x000000u);
    EXPECT_EQ(At(193, 55), 0x000000u);
    EXPECT_EQ(At(193, 72), 0x000000u);

    // Without clearing, the centred glyphs would still be there and the last check, that 193 is
    // black, would fail.
    ClearScreen(0x000000);
    text.mTextAlign = 1;  // right: starts at 280
    text.mIsHovered = true;
    text.mOverColor = Color_t{0.0f, 0.0f, 1.0f, 1.0f};
    text.Draw();
    EXPECT_EQ(At(283, 60), 0x0000FFu);
    EXPECT_EQ(At(193, 60), 0x000000u);
}

TEST_F(TextImagePixelTest, HandspotCursorWhileOverAClickableText)
{
    SaveSolidPng("cur/arrow.png", 8, 8, 0xFFFF0000);
    SaveSolidPng("cur/spot.png", 8, 8, 0xFF00FF00);
    // A third cursor with a similar name is loaded, so the test shows that a text picks "handspot"
    // and not "hand".
    SaveSolidPng("cur/hand.png", 8, 8, 0xFF0000FF);
    WriteAssetFile("cursors.xml", R"(<c><cursors><cursor name="default" filename="cur/arrow"/>
        <cursor name="handspot" filename="cur/spot"/><cursor name="hand" filename="cur/hand"/></cursors></c>)");
    LoadGameCursors("cursors.xml");
    TMyWindowManager* windows = TMyWindowManager::Instance();
    auto* screen = new TMyWindow();
    screen->SetRect(0, 0, 400, 200);
    auto* link = new TSimpleTextImage();
    screen->AddChild(link);
    link->SetRect(10, 10, 100, 30);
    // The flag that makes the text ask for the cursor.
    link->mHandCursor = true;
    windows->SetScreen(screen, false, 0);
    // The link covers x 10 to 109 and y 10 to 39, so 20, 20 is on it. The later point 300, 150 is
    // off the link but still on the 400 x 200 screen, so the default cursor returns without the
    // pointer leaving the window.
    InputEvent_t over{kInputMouseMove, 0, 20, 20, 0};
    windows->HandleEvent(&over);
    ASSERT_NE(TGameCursors::Instance()->GetCurrent(), nullptr);
    EXPECT_EQ(TGameCursors::Instance()->GetCurrent()->mName, "handspot");
    InputEvent_t away{kInputMouseMove, 0, 300, 150, 0};
    windows->HandleEvent(&away);
    EXPECT_EQ(TGameCursors::Instance()->GetCurrent()->mName, "default");
}
}  // namespace
