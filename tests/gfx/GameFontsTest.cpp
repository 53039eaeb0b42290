// The fonts the game ships (assets/fonts.xml): every id the code and the data name loads, covers the
// whole character set and has sensible metrics. With VORLIN_FONT_SAMPLE=FILE.png set, the test also
// writes a sample of every font at the screen's size, for a look by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "FontBaker.h"
#include "FontTest.h"
#include "app/StringHelpers.h"
#include "app/XmlHelpers.h"
#include "gfx/font/TFontRegistry.h"

namespace {
struct GameFont {
    const char* id;
    int minHeight;  // the line spacing must reach it, so that the text reads at 1366 x 768
};

const GameFont kGameFonts[] = {{"default", 20}, {"default16", 16}, {"small", 14},       {"button", 22},
                               {"big", 30},     {"title", 40},     {"maproomname", 16}, {"defaultnumbers", 16},
                               {"numbers", 14}};

class GameFontsTest : public FontTest {
protected:
    int WindowWidth() const override { return 1366; }
    int WindowHeight() const override { return 768; }
    void SetUp() override
    {
        FontTest::SetUp();
        const std::filesystem::path shipped = std::filesystem::path(VORLIN_SOURCE_DIR) / "assets";
        // The base has already made this folder for its atlas, and a symlink cannot be created
        // over an existing path.
        std::filesystem::remove_all(mRoot + "/assets/fonts");
        std::filesystem::create_directory_symlink(shipped / "fonts", mRoot + "/assets/fonts");
        std::filesystem::copy_file(shipped / "fonts.xml", mRoot + "/assets/fonts.xml");
        TFontRegistry::Instance()->Load(LoadXmlFile("fonts.xml"));
        FreeXmlFile();
    }
};

TEST_F(GameFontsTest, EveryGameFontLoadsWithTheWholeCharacterSet)
{
    const std::vector<uint32_t> chars = DefaultCharacterSet();
    for (const GameFont& entry : kGameFonts) {
        SCOPED_TRACE(entry.id);
        ImageFont* font = TFontRegistry::Instance()->Find(entry.id);
        ASSERT_NE(font, nullptr);
        // The condition keeps the message from indexing an empty list when the loader logged
        // nothing.
        ASSERT_TRUE(font->IsLoaded()) << (FontErrors().empty() ? "" : FontErrors()[0]);
        EXPECT_GE(font->GetLineSpacing(), entry.minHeight);
        EXPECT_GT(font->GetAscent(), font->GetAscentPadding());
        EXPECT_GT(font->GetDescent(), 0);
        // Glyphs are looked up in the first layer alone; the widths below are those of the whole
        // font.
        const FontLayer& main = font->GetData()->mLayers.front();
        for (uint32_t c : chars) {
            ASSERT_NE(main.FindGlyph(c), nullptr) << std::hex << c;
            EXPECT_GT(font->CharWidthW(static_cast<wchar_t>(c)), 0) << std::hex << c;
        }
        // A scaled layer measures but does not draw, so it would pass the width checks above and
        // still put no text on the screen.
        for (const ActiveFontLayer& layer : font->GetActiveLayers()) EXPECT_FALSE(layer.mScaled);
    }
    // The message is evaluated only when the check fails, so there is a first line to show.
    EXPECT_TRUE(FontErrors().empty()) << FontErrors()[0];
}

TEST_F(GameFontsTest, SampleOfEveryFont)
{
    const char* path = getenv("VORLIN_FONT_SAMPLE");
    // GTEST_SKIP returns from the test, so nothing below runs without a path.
    if (!path) GTEST_SKIP() << "set VORLIN_FONT_SAMPLE=FILE.png to write the sample";
    ClearScreen(0xE8DCC0);
    int y = 10;
    for (const GameFont& entry : kGameFonts) {
        ImageFont* font = TFontRegistry::Instance()->Find(entry.id);
        ASSERT_NE(font, nullptr);
        // White text for maproomname, button and the two ids that contain "numbers"; the rest are
        // dark on the light background.
        const bool light = std::string(entry.id) == "maproomname" ||
                           std::string(entry.id).find("numbers") != std::string::npos ||
                           std::string(entry.id) == "button";
        const uint32_t color = light ? 0xFFFFFFFF : 0xFF302010;
        // DrawTextW takes the baseline, so y goes down by the ascent first, then by the rest of
        // the line and a gap of 8. With ascent 20 and spacing 26, a line starting at 10 has its
        // baseline at 30 and the next starts at 44.
        y += font->GetAscent();
        font->DrawTextW(10, y,
                        Utf8ToWide(std::string(entry.id) +
                                   ": Paint the picture — Раскрась картинку! 0123456789 «Éàçñ…» №5 “AV” To"),
                        color, Rect_t{}, true);
        y += font->GetLineSpacing() - font->GetAscent() + 8;
    }
    EXPECT_TRUE(THeadlessTest::SavePng(path));
}
}  // namespace
