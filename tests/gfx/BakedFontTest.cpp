// Fonts baked from DejaVu Sans with tools/fontbake at test time: they load, measure what FreeType
// measures and draw their glyphs where FreeType places them.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>

#include "FontBaker.h"
#include "FontTest.h"
#include "gfx/font/ImageFont.h"

namespace {
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kSize = 20;

// FreeType's own view of one glyph at the baked size and with the baker's load flags.
struct FreeTypeGlyph {
    // Whole pixels: advance is the pen step, left runs from the pen to the first bitmap column,
    // top runs from the baseline up to the first bitmap row.
    int advance = 0;
    int left = 0;
    int top = 0;
    int rows = 0;
};

class BakedFontTest : public FontTest {
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        // A failed assertion here skips the test body but not TearDown, which is why both FreeType
        // handles start as null and are tested before release.
        ASSERT_TRUE(std::filesystem::exists(kDejaVu)) << kDejaVu << " is missing: install fonts-dejavu-core";
        ASSERT_EQ(FT_Init_FreeType(&mLibrary), 0);
        ASSERT_EQ(FT_New_Face(mLibrary, kDejaVu, 0, &mFace), 0);
        ASSERT_EQ(FT_Set_Pixel_Sizes(mFace, 0, kSize), 0);
    }
    void TearDown() override
    {
        // The face goes first: FT_Done_FreeType also destroys the faces of its library, so the
        // reverse order would release this one twice.
        if (mFace) FT_Done_Face(mFace);
        if (mLibrary) FT_Done_FreeType(mLibrary);
        FontTest::TearDown();
    }
    // Bakes into the test's asset root and loads the result back through the path relative to
    // assets. The checks are EXPECT, so a font object is returned even after a failed bake. The
    // bake's counters stay in mResult until the next call.
    std::unique_ptr<ImageFont> Bake(const std::string& name, int outline = 0, bool shadow = false)
    {
        FontBakeOptions_t options;
        options.mFontFile = kDejaVu;
        options.mPixelSize = kSize;
        options.mChars = DefaultCharacterSet();
        options.mOutline = outline;
        options.mShadow = shadow;
        options.mDescriptorPath = mRoot + "/assets/fonts/" + name + ".txt";
        std::string error;
        EXPECT_TRUE(BakeFont(options, mResult, error)) << error;
        auto font = std::make_unique<ImageFont>("fonts/" + name + ".txt");
        EXPECT_TRUE(font->IsLoaded()) << (FontErrors().empty() ? "" : FontErrors()[0]);
        return font;
    }
    // Each call overwrites the face's single glyph slot, so the numbers are copied out before
    // returning. The glyph has to be rendered first, because an outline has no bitmap position or
    // row count until then.
    FreeTypeGlyph Glyph(uint32_t c) const
    {
        FreeTypeGlyph g;
        const FT_UInt index = FT_Get_Char_Index(mFace, c);
        EXPECT_NE(index, 0u) << c;
        EXPECT_EQ(FT_Load_Glyph(mFace, index, FT_LOAD_DEFAULT), 0);
        EXPECT_EQ(FT_Render_Glyph(mFace->glyph, FT_RENDER_MODE_NORMAL), 0);
        // The advance is in 1/64 pixel; adding 32 rounds to the nearest pixel. 13.5 px is 864, and
        // (864 + 32) >> 6 gives 14.
        g.advance = static_cast<int>((mFace->glyph->advance.x + 32) >> 6);
        g.left = mFace->glyph->bitmap_left;
        g.top = mFace->glyph->bitmap_top;
        g.rows = static_cast<int>(mFace->glyph->bitmap.rows);
        return g;
    }
    int Kerning(uint32_t a, uint32_t b) const
    {
        FT_Vector delta{0, 0};
        FT_Get_Kerning(mFace, FT_Get_Char_Index(mFace, a), FT_Get_Char_Index(mFace, b), FT_KERNING_DEFAULT, &delta);
        // FT_KERNING_DEFAULT returns grid-fitted distances, so the shift loses no fraction: -64
        // becomes -1 pixel.
        return static_cast<int>(delta.x >> 6);
    }
    // The rows and columns of the lit pixels (red above 128) in a box of the frame.
    struct Box {
        // The limits start inside out, so the first lit pixel sets all four; with no lit pixel
        // right stays below left.
        int left = 10000, top = 10000, right = -1, bottom = -1;
    };
    // x1 and y1 are exclusive. The frame is read once and then scanned.
    Box LitBox(int x0, int y0, int x1, int y1) const
    {
        Box box;
        const Frame_t frame = ReadFrame();
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (Red(frame.At(x, y)) > 128) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                }
        return box;
    }

    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
    FontBakeResult_t mResult;
};

TEST_F(BakedFontTest, EveryCharacterOfTheSetIsBakedWithFreeTypesAdvance)
{
    auto font = Bake("plain");
    const std::vector<uint32_t> chars = DefaultCharacterSet();
    EXPECT_EQ(mResult.mMissing, 0);
    EXPECT_EQ(mResult.mGlyphs, static_cast<int>(chars.size()));
    // The front layer is the one holding the glyphs themselves; a plain bake is searched there for
    // every character of the set.
    const FontLayer& main = font->GetData()->mLayers.front();
    for (uint32_t c : chars) {
        ASSERT_NE(main.FindGlyph(c), nullptr) << std::hex << c;
        EXPECT_EQ(font->CharWidthW(static_cast<wchar_t>(c)), Glyph(c).advance) << std::hex << c;
    }
    EXPECT_EQ(font->GetPointSize(), kSize);
    // Ascender and line height are rounded up rather than to nearest: 18.25 px is 1168, and (1168
    // + 63) >> 6 gives 19.
    EXPECT_EQ(font->GetAscent(), static_cast<int>((mFace->size->metrics.ascender + 63) >> 6));
    EXPECT_EQ(font->GetLineSpacing(), static_cast<int>((mFace->size->metrics.height + 63) >> 6));
    EXPECT_GT(font->GetDescent(), 0);
}

TEST_F(BakedFontTest, KerningChangesTheMeasuredWidth)
{
    auto font = Bake("kerned");
    ASSERT_GT(mResult.mKerningPairs, 0);
    int checked = 0;
    for (const wchar_t* pair : {L"AV", L"AT", L"LT", L"Te", L"Yo", L"VA", L"Ty"}) {
        const int kerning = Kerning(pair[0], pair[1]);
        // Grid fitting can round a small kerning to zero at this size. Such a pair would prove
        // nothing, so it is skipped, and the count after the loop makes sure that at least one
        // pair was really compared.
        if (kerning == 0) continue;
        ++checked;
        const int plain = Glyph(pair[0]).advance + Glyph(pair[1]).advance;
        EXPECT_EQ(font->StringWidthW(pair), plain + kerning) << Narrow(pair);
        // Drawing reports its own width, which has to agree with the measured one, or laid out
        // text would drift from what is painted.
        int32_t drawn = 0;
        font->DrawStringW(0, 50, pair, 0xFFFFFFFF, Rect_t{}, nullptr, &drawn, false);
        EXPECT_EQ(drawn, plain + kerning) << Narrow(pair);
    }
    EXPECT_GT(checked, 0) << "none of the pairs is kerned at " << kSize << " px";
}

TEST_F(BakedFontTest, GlyphSitsOnTheBaselineWhereFreeTypePutsIt)
{
    auto font = Bake("placed");
    // A plain capital, a letter with a descender, a Cyrillic letter and an accented capital, so
    // that heights above and below the baseline differ.
    for (uint32_t c : {uint32_t('H'), uint32_t('g'), uint32_t(0x416), uint32_t(0xC9)}) {
        SCOPED_TRACE(c);
        ClearScreen(0x000000);
        font->DrawTextW(20, 100, std::wstring(1, static_cast<wchar_t>(c)), 0xFFFFFFFF, Rect_t{}, true);
        const FreeTypeGlyph g = Glyph(c);
        const Box box = LitBox(0, 0, 100, 150);
        EXPECT_EQ(box.top, 100 - g.top);
        // Rows count downwards from the top one: with top 15 and 15 rows the glyph fills rows 85
        // to 99, just above the baseline at 100.
        EXPECT_EQ(box.bottom, 100 - g.top + g.rows - 1);
        EXPECT_NEAR(box.left, 20 + g.left, 1);  // an edge column may be lit below half
    }
}

TEST_F(BakedFontTest, OutlineAndShadowLieUnderTheGlyphs)
{
    auto font = Bake("outlined", 2, true);
    ASSERT_EQ(font->GetActiveLayers().size(), 3u);
    const FreeTypeGlyph g = Glyph('H');
    // Blue has no red part, and neither has the black outline, so red alone finds the white glyph
    // while the outline still differs from the background.
    ClearScreen(0x0000FF);
    font->DrawTextW(20, 100, L"H", 0xFFFFFFFF, Rect_t{}, true);
    const int middleY = 100 - g.top / 2;
    int stemX = 0;  // the first fully lit column of the left stem
    while (stemX < 100 && Red(ReadPixel(stemX, middleY)) < 250) ++stemX;
    ASSERT_LT(stemX, 100) << "no white glyph drawn";
    EXPECT_NEAR(stemX, 20 + g.left, 1);
    // The outline is 2 pixels wide, so 2 columns left of the stem is still black, while 5 columns
    // left is past it.
    EXPECT_TRUE(Near(ReadPixel(stemX - 2, middleY), 0x000000, 8)) << Hex(ReadPixel(stemX - 2, middleY));  // outline
    EXPECT_EQ(ReadPixel(stemX - 5, middleY) & 0xFFFFFF, 0x0000FFu);  // the background
    EXPECT_EQ(font->CharWidthW(L'H'), g.advance);                    // layers keep the advance
    EXPECT_EQ(font->StringWidthW(L"AV"), Glyph('A').advance + Glyph('V').advance + Kerning('A', 'V'));
}

TEST_F(BakedFontTest, CharactersOfATextJoinTheSet)
{
    std::vector<uint32_t> chars{'b', 'a'};
    AddCharacters(chars, "a\xE2\x80\x94\n\xE2\x9C\x93\tb\xC3\xA9");  // a — ✓ b é, with controls
    // The result is sorted by code, holds 'a' and 'b' once although the text repeats them, and
    // leaves out the newline and the tab.
    EXPECT_EQ(chars, (std::vector<uint32_t>{'a', 'b', 0xE9, 0x2014, 0x2713}));
}

TEST_F(BakedFontTest, FileThatIsNoFontIsRefused)
{
    FontBakeOptions_t options;
    options.mFontFile = WriteAssetFile("notafont.ttf", "hello");
    options.mChars = {'a'};
    options.mDescriptorPath = mRoot + "/assets/fonts/x.txt";
    FontBakeResult_t result;
    std::string error;
    EXPECT_FALSE(BakeFont(options, result, error));
    // The message has to name the refused file so that a failed bake can be traced to its input.
    EXPECT_NE(error.find("notafont.ttf"), std::string::npos);
}
}  // namespace
