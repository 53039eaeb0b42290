/*
 * Pins down how INI text is split into sections and keys and how values are read back as strings,
 * ints, floats or hex. The tests feed text through a small helper, or load a file from the asset
 * folder, then query the sections. Asking for a section that is not there adds it, so a lookup can
 * change the section count, and checks for absence have to look at the map itself.
 */
#include "app/IniFile.h"

#include <gtest/gtest.h>

#include <cstring>

#include "THeadlessTest.h"

namespace {
void Parse(IniFile_t& ini, const std::string& text, bool clearFirst = false)
{
    ini.Parse(text.data(), text.size(), clearFirst);
}

std::string Value(IniFile_t& ini, const char* section, const char* key)
{
    // The default tells an absent key, read as <missing>, from a bare key, whose value is empty.
    std::string out;
    ini.GetSection(section).GetString(key, "<missing>", out);
    return out;
}
}  // namespace

// The same file with both line ends must read the same.
class IniLineEndTest : public ::testing::TestWithParam<const char*> {};

TEST_P(IniLineEndTest, ReadsSectionsKeysAndBareKeys)
{
    std::string eol = GetParam();
    // A semicolon begins a comment only at the start of a line: Count keeps its whole tail as
    // text, and GetInt stops at the semicolon and gives 5.
    std::string text = "Orphan=1" + eol + "[Main]" + eol + "; a comment" + eol + "Sprite=a.png" + eol +
                       "  Speed  =  2.5" + eol + "Flag" + eol + eol + "Count = 5;not a comment" + eol +
                       "[Emitter] trailing" + eol + "Colour=ff8000" + eol + "Path=a=b";  // no final line end
    IniFile_t ini;
    Parse(ini, text);
    ASSERT_EQ(ini.GetSectionCount(), 2);
    IniSection_t& main = ini.GetSection("Main");
    EXPECT_EQ(Value(ini, "Main", "Sprite"), "a.png");
    EXPECT_EQ(Value(ini, "Main", "Speed"), "  2.5") << "values keep their blanks";
    EXPECT_FLOAT_EQ(main.GetFloat("Speed", 0.0f), 2.5f);
    EXPECT_EQ(main.GetInt("Count", 0), 5);
    EXPECT_EQ(Value(ini, "Main", "Count"), " 5;not a comment");
    EXPECT_TRUE(main.HasKey("Flag"));
    EXPECT_EQ(main.GetInt("Flag", 42), 0) << "a bare key exists with an empty value";
    EXPECT_EQ(main.mKeys.count(""), 0u) << "an empty line is no key";
    // Sprite, Speed, Flag and Count; neither the comment nor the empty line adds one.
    EXPECT_EQ(main.mKeys.size(), 4u);
    // The comment above a key is kept with it, and ends in CR LF even when the text was read with
    // bare LF.
    EXPECT_EQ(main.mKeys.at("Sprite").comment, "; a comment\r\n");
    EXPECT_EQ(main.GetHex("Sprite", -1), 0xA) << "%x reads the leading hex digit of a.png";
    EXPECT_EQ(ini.GetSection("Emitter").GetHex("Colour", 0), 0xFF8000);
    EXPECT_EQ(Value(ini, "Emitter", "Path"), "a=b");
    EXPECT_EQ(main.Find("Orphan"), main.End()) << "keys before the first section are ignored";
    // Still two, as the lookups above named only sections that the text holds.
    EXPECT_EQ(ini.GetSectionCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, IniLineEndTest, ::testing::Values("\r\n", "\n"),
                         [](const auto& info) { return std::string(info.index == 0 ? "CrLf" : "Lf"); });

TEST(IniFileTest, SectionsOfOneNameMergeAndTheLastValueWins)
{
    IniFile_t ini;
    // The second [A] reopens the first: x goes from 1 to 9 while y stays 2. The next parse does
    // not clear, so B gains w beside z, and the empty C counts as the third section.
    Parse(ini, "[A]\nx=1\ny=2\n[B]\nz=3\n[A]\nx=9\n");
    Parse(ini, "[B]\nw=4\n[C]\n");
    EXPECT_EQ(ini.GetSectionCount(), 3);
    EXPECT_EQ(ini.GetSection("A").GetInt("x", 0), 9);
    EXPECT_EQ(ini.GetSection("A").GetInt("y", 0), 2);
    EXPECT_EQ(ini.GetSection("B").GetInt("z", 0), 3);
    EXPECT_EQ(ini.GetSection("B").GetInt("w", 0), 4);

    Parse(ini, "[D]\nk=1\n", true);
    EXPECT_EQ(ini.GetSectionCount(), 1) << "clear first drops what was held";
}

TEST(IniFileTest, NamesAreCaseSensitiveAndMissingSectionsAreAdded)
{
    IniFile_t ini;
    Parse(ini, "[Main]\nKey=1\n");
    EXPECT_EQ(ini.GetSection("Main").GetInt("key", -1), -1);
    EXPECT_EQ(ini.GetSection("main").GetInt("Key", -1), -1);
    EXPECT_EQ(ini.GetSectionCount(), 2) << "asking for a missing section adds it";
    EXPECT_EQ(ini.GetSection("Main").GetFloat("none", 1.5f), 1.5f);
    std::string out;
    ini.GetSection("Main").GetString("none", "def", out);
    EXPECT_EQ(out, "def");
    ini.GetSection("Main").SetString("none", "7");
    EXPECT_EQ(ini.GetSection("Main").GetInt("none", 0), 7);
}

TEST(IniFileTest, NulByteEndsTheTextAndEmptyInputChangesNothing)
{
    IniFile_t ini;
    Parse(ini, "[A]\n");
    // Empty input returns before the clear takes effect, so section A survives although clearing
    // was asked for.
    ini.Parse("", 0, true);
    EXPECT_EQ(ini.GetSectionCount(), 1);
    const char bytes[] = "[B]\nx=1\0\n[C]\ny=2\n";
    // The size leaves out only the literal's own terminator; the NUL after x=1 lies inside it, so
    // the parser itself must stop there.
    ini.Parse(bytes, sizeof(bytes) - 1, false);
    EXPECT_EQ(ini.GetSection("B").GetInt("x", 0), 1);
    // Looked up in the map, because GetSection would add C.
    EXPECT_EQ(ini.mSections.count("C"), 0u);
}

class IniLoadTest : public THeadlessTest {};

TEST_F(IniLoadTest, LoadsThroughTheFileObject)
{
    // The last line has no line end, and its value must still arrive whole.
    WriteAssetFile("particles/smoke.ini", "[Main]\r\nSprite=a.png");
    IniFile_t ini;
    ini.Load("particles/smoke.ini", true);
    EXPECT_EQ(ini.GetSection("Main").mKeys.at("Sprite").value, "a.png");

    IniFile_t missing;
    missing.Load("particles/none.ini", true);
    EXPECT_EQ(missing.GetSectionCount(), 0);
}
