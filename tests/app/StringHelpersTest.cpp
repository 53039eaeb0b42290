/*
 * Runs the text, path and number helpers over tables of inputs and exact answers. Converted text
 * is compared as hex dumps, so a failure shows the differing bytes or code points instead of
 * unprintable characters. A wide string here holds one code point in each element, which needs a
 * wchar_t wide enough for 0x10FFFF. Where a helper fills an output argument, the tests put a stale
 * value in it first, to show that it is replaced even when the input is empty or refused.
 */
#include "app/StringHelpers.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// The loop variable is unsigned so that byte E9 prints as E9 and is not sign-extended. Two digits,
// a space and the terminator fill the four characters exactly.
std::string Hex(const std::string& bytes)
{
    std::string out;
    char piece[4];
    for (unsigned char c : bytes) {
        snprintf(piece, sizeof(piece), "%02X ", c);
        out += piece;
    }
    return out;
}

// Eight hex digits, a space and the terminator need ten characters, so twelve are enough for a
// 32-bit element.
std::string HexWide(const std::wstring& text)
{
    std::string out;
    char piece[12];
    for (wchar_t c : text) {
        snprintf(piece, sizeof(piece), "%X ", static_cast<unsigned>(c));
        out += piece;
    }
    return out;
}
}  // namespace

// Well-formed text both ways: the UTF-8 form and the code points must match exactly.
TEST(TextConversionTest, Utf8RoundTripsEveryRange)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::wstring wide;
    };
    // One row for each encoded length from one to four bytes. In C3 A9 the lead carries 3 and the
    // continuation 0x29, so the result is 3 * 64 + 41 = 233, which is U+00E9.
    const Case cases[] = {
        {"ASCII", "Play", L"Play"},
        {"Latin-1", "caf\xC3\xA9", L"caf\u00E9"},
        {"BMP", "\xE2\x82\xAC \xE6\x97\xA5", L"\u20AC \u65E5"},
        {"surrogate pair range", "\xF0\x9F\x8E\xA8", std::wstring(1, static_cast<wchar_t>(0x1F3A8))},
        {"highest code point", "\xF4\x8F\xBF\xBF", std::wstring(1, static_cast<wchar_t>(0x10FFFF))},
        {"empty", "", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexWide(Utf8ToWide(c.utf8)), HexWide(c.wide)) << c.name;
        EXPECT_EQ(Hex(WideToUtf8(c.wide)), Hex(c.utf8)) << c.name;
    }
}

TEST(TextConversionTest, BrokenUtf8BecomesReplacementWithoutReadingPastTheEnd)
{
    struct Case {
        const char* name;
        std::string utf8;
        std::wstring wide;
    };
    // The number of replacement marks matters as much as their presence. E0 80 AF has the shape of
    // a three-byte sequence but a forbidden value, so it gives one mark for all three bytes. C0
    // cannot begin a sequence at all, so it and the AF after it give one each. A byte that does
    // not continue a sequence is kept: C3 followed by z gives a mark and then z.
    const Case cases[] = {
        {"stray continuation", "a\x80z", L"a\uFFFDz"},
        {"truncated at the end", std::string("ab\xE2\x82", 4), L"ab\uFFFD"},
        {"lead without continuation", "\xC3z", L"\uFFFDz"},
        {"overlong slash", "\xC0\xAF", L"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", L"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", L"\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", L"\uFFFD"},
        {"byte FF", "\xFF", L"\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(HexWide(Utf8ToWide(c.utf8)), HexWide(c.wide)) << c.name;

    // The last byte announces a sequence the buffer does not hold: nothing past it may be read.
    std::string tail(1, '\xF0');
    // F0 promises three more bytes and none follow.
    EXPECT_EQ(HexWide(Utf8ToWide(tail)), HexWide(L"\uFFFD"));
}

TEST(TextConversionTest, WideCodePointsWithoutUtf8FormAreReplaced)
{
    // The first bad value is a surrogate and the second lies one past the highest code point; each
    // becomes EF BF BD, the UTF-8 form of U+FFFD.
    std::wstring text = {L'a', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000)};
    EXPECT_EQ(Hex(WideToUtf8(text)), Hex("a\xEF\xBF\xBD\xEF\xBF\xBD"));
}

TEST(TextConversionTest, NarrowFormIsOneBytePerCodePointUpTo255)
{
    EXPECT_EQ(HexWide(WidenBytes("\xE9\x41\xFF")), HexWide(L"\u00E9A\u00FF"));
    EXPECT_EQ(Hex(WideToNarrow(L"\u00E9A\u00FF")), Hex("\xE9\x41\xFF"));
    // One code point above 255 empties the whole result instead of being dropped or replaced.
    // Callers cannot tell this from an empty input by the result alone.
    EXPECT_EQ(WideToNarrow(L"ab\u0100cd"), "");
    EXPECT_EQ(WideToNarrow(L""), "");
}

TEST(TextConversionTest, CaseChangesTouchOnlyAsciiLetters)
{
    // The byte C9 and the code point E9 are letters in Latin-1, yet both stay as they are.
    EXPECT_EQ(ToLowerCopy("Menu_PLAY \xC9"), "menu_play \xC9");
    EXPECT_EQ(HexWide(WideToUpper(L"menu_play \u00E9")), HexWide(L"MENU_PLAY \u00E9"));
}

TEST(FormatStringTest, GrowsPastAnyBuffer)
{
    EXPECT_EQ(FormatString("%s=%d", "level", 7), "level=7");
    // Three neighbouring lengths and one of two million: the result must grow to fit the text,
    // with nothing lost at the end.
    for (size_t length : {159u, 160u, 161u, 2000000u}) {
        std::string big(length, 'x');
        std::string text = FormatString("[%s]", big.c_str());
        // Fatal, because front() and back() must not be called on an empty string.
        ASSERT_EQ(text.size(), length + 2) << length;
        EXPECT_EQ(text.front(), '[');
        EXPECT_EQ(text.back(), ']');
    }
}

TEST(SplitStringTest, TrimsAndDropsEmptyPieces)
{
    struct Case {
        const char* text;
        char delimiter;
        std::vector<std::string> pieces;
    };
    // Pieces are trimmed first and dropped if nothing remains. The second row splits into " a ",
    // three spaces, "b" and one space, which leaves a and b. Spaces inside a piece stay, as in "a
    // b".
    const Case cases[] = {
        {"a;;b;", ';', {"a", "b"}},
        {" a ;   ;b; ", ';', {"a", "b"}},
        {"   ", ';', {}},
        {"", ';', {}},
        {"one", ';', {"one"}},
        {"x, y ,z", ',', {"x", "y", "z"}},
        {"a b;c", ';', {"a b", "c"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> list = {"stale"};
        // The answer is the number of pieces kept, not the number of delimiters met.
        EXPECT_EQ(SplitString(c.text, c.delimiter, list), static_cast<int>(c.pieces.size())) << c.text;
        EXPECT_EQ(list, c.pieces) << c.text;
    }
    std::vector<std::string> list = {"stale"};
    // Null counts as empty text and still clears the list.
    EXPECT_EQ(SplitString(nullptr, ';', list), 0);
    EXPECT_TRUE(list.empty());
}

TEST(SplitStringTest, TrimSpacesWorksInPlace)
{
    // A writable array, since the helper takes its text without const; the trimmed text is read
    // through the returned pointer.
    char text[] = "  two words  ";
    char* kept = TrimSpaces(text);
    EXPECT_STREQ(kept, "two words");
    char blank[] = "   ";
    EXPECT_STREQ(TrimSpaces(blank), "");
}

TEST(PathHelpersTest, DirectoryAndTitle)
{
    struct Case {
        const char* path;
        const char* directory;
        const char* withSeparator;
        const char* title;
    };
    // The last separator of either kind ends the directory, and asking for it keeps that same
    // character. The title loses only its last extension, so file.tar.gz gives file.tar, and a dot
    // in a folder name is not taken for one, as my.folder/readme shows. A path that ends in a
    // separator has an empty title.
    const Case cases[] = {
        {"textures/stage1/cat.png", "textures/stage1", "textures/stage1/", "cat"},
        {"fonts\\big\\a.fnt", "fonts\\big", "fonts\\big\\", "a"},
        {"mixed/dir\\file.tar.gz", "mixed/dir", "mixed/dir\\", "file.tar"},
        {"my.folder/readme", "my.folder", "my.folder/", "readme"},
        {"plain.txt", "", "", "plain"},
        {"plain", "", "", "plain"},
        {"folder/", "folder", "folder/", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetDirectoryPart(c.path, false), c.directory) << c.path;
        EXPECT_EQ(GetDirectoryPart(c.path, true), c.withSeparator) << c.path;
        EXPECT_EQ(GetFileTitle(c.path), c.title) << c.path;
    }
}

TEST(PathHelpersTest, ResolveRelativePathFoldsLeadingDots)
{
    struct Case {
        const char* name;
        const char* base;
        const char* expected;
    };
    // Each leading ".." removes one folder from the base: two of them turn x/y/z/ into x/. A
    // separator at the end of the base makes no difference. A base that itself ends in ".." has no
    // named folder to remove, so the dots are added after it. Names starting at a root or a drive
    // ignore the base. In the rows whose name has a backslash, the whole result uses backslashes.
    const Case cases[] = {
        {"../img/a.png", "fonts/big/", "fonts/img/a.png"},
        {"../img/a.png", "fonts/big", "fonts/img/a.png"},
        {"./a.png", "fonts", "fonts/a.png"},
        {"a.png", "fonts/big", "fonts/big/a.png"},
        {"sub/a.png", "fonts", "fonts/sub/a.png"},
        {"../../a.png", "x/y/z/", "x/a.png"},
        {"../a.png", "fonts/../", "fonts/../../a.png"},
        {"sub/../a.png", "fonts", "fonts/sub/../a.png"},  // only leading dots fold
        {"/abs/a.png", "fonts", "/abs/a.png"},
        {"img\\a.png", "fonts/big", "fonts\\big\\img\\a.png"},
        {"img/a.png", "", "img/a.png"},
        {"img\\sub/a.png", "", "img\\sub\\a.png"},
        {"C:/x/a.png", "fonts", "C:/x/a.png"},
        {"a.png", "D:games/fonts", "D:games/fonts/a.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveRelativePath(c.name, c.base), c.expected) << c.name << " in " << c.base;
}

TEST(PathHelpersTest, StringsEqualStopsAtNul)
{
    EXPECT_TRUE(StringsEqual("abc", "abc"));
    EXPECT_FALSE(StringsEqual("abc", "abd"));
    // The first string holds four characters, but the comparison ends at the NUL after "ab".
    EXPECT_TRUE(StringsEqual(std::string("ab\0x", 4), "ab"));
}

TEST(WideNumberTest, Integers)
{
    struct Case {
        const wchar_t* text;
        bool ok;
        int32_t value;
    };
    // The accepted forms are narrower and odder than usual. A plain 0x or 0X starts a hex number,
    // but after a minus sign the prefix is a bare x: -x10 is -16, while -0x10 is refused. A lone
    // minus passes as 0, and an x without the minus fails.
    const Case cases[] = {
        {L"42", true, 42},    {L"-17", true, -17}, {L"0x1F", true, 31},  {L"0XfF", true, 255},
        {L"-x10", true, -16}, {L"-", true, 0},     {L"-0x10", false, 0}, {L"", false, 0},
        {L"12a", false, 0},   {L"5x", false, 0},   {L"x5", false, 0},    {L"1 2", false, 0},
    };
    for (const Case& c : cases) {
        // Refused text must store 0, so the 99 may not survive.
        int32_t out = 99;
        EXPECT_EQ(ParseWideInt(c.text, out), c.ok) << HexWide(c.text);
        EXPECT_EQ(out, c.value) << HexWide(c.text);
    }
}

TEST(WideNumberTest, Fractions)
{
    struct Case {
        const wchar_t* text;
        bool ok;
        float value;
    };
    // An optional minus, digits and at most one point are accepted, and digits may be absent on
    // one side of the point. Exponents, a plus sign and a second point are refused and store 0.
    const Case cases[] = {
        {L"1.5", true, 1.5f}, {L"-0.25", true, -0.25f}, {L"12", true, 12.0f},    {L".5", true, 0.5f},
        {L"3.", true, 3.0f},  {L"1e3", false, 0.0f},    {L"1.2.3", false, 0.0f}, {L"+1", false, 0.0f},
        {L"", false, 0.0f},   {L"0.125", true, 0.125f},
    };
    for (const Case& c : cases) {
        float out = 99.0f;
        EXPECT_EQ(ParseWideFloat(c.text, out), c.ok) << HexWide(c.text);
        EXPECT_FLOAT_EQ(out, c.value) << HexWide(c.text);
    }
}
