/*
 * Puts a white atlas and test-written descriptors under the assets folder, and reads the loader's
 * complaints back from the log. The registry and glyph pool go before the base's TearDown, which
 * releases the textures and resets the drawing globals.
 */
#include "FontTest.h"

#include "app/StringHelpers.h"
#include "gfx/font/ImageFont.h"
#include "gfx/font/TFontRegistry.h"

void FontTest::SetUp()
{
    GfxTest::SetUp();
    SaveSolidPng("fonts/atlas.png", 64, 32, 0xFFFFFFFF);
}

void FontTest::TearDown()
{
    TFontRegistry::Destroy();
    ReleaseFontGlyphPool();
    GfxTest::TearDown();
}

std::string FontTest::WriteDescriptor(const std::string& name, const std::string& text) const
{
    WriteAssetFile("fonts/" + name, text);
    return "fonts/" + name;
}

std::string FontTest::WriteDescriptorUtf16(const std::string& name, const std::wstring& text, bool bigEndian) const
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // Only the low sixteen bits of a character are written, as two bytes: U+0416 becomes 04 16
    // big-endian and 16 04 otherwise.
    for (wchar_t c : text) {
        const char hi = static_cast<char>((c >> 8) & 0xFF);
        const char lo = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? hi : lo;
        bytes += bigEndian ? lo : hi;
    }
    return WriteDescriptor(name, bytes);
}

std::vector<std::string> FontTest::FontErrors() const
{
    std::vector<std::string> lines;
    for (const std::string& line : ReadLogLines())
        if (line.rfind("font ", 0) == 0 || line.find("error load font file") != std::string::npos)
            lines.push_back(line);
    return lines;
}

std::string Narrow(const std::wstring& text)
{
    return WideToUtf8(text);
}
