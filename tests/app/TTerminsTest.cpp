/*
 * Checks the table that turns text keys into display strings, from the XML files that feed it to
 * the window title taken from it at startup. A typical test writes a small file as an asset, loads
 * it into the table and compares the wide or narrow text that comes back. The table is a single
 * shared instance, so the fixtures release it to keep entries from leaking into the next test, and
 * a pointer to it has to be fetched again after a release. The startup tests run the whole
 * application start instead and read the title from the window.
 */
#include "app/TTermins.h"

#include <gtest/gtest.h>

#include "THeadlessTest.h"
#include "app/AppGlobals.h"
#include "app/TAppShell.h"
#include "app/TLog.h"

namespace {
// Key and text go in unescaped, so a caller must pass text that is already valid inside an XML
// element.
std::string Row(const std::string& key, const std::string& text)
{
    return "<Row><Cell><Data ss:Type=\"String\">" + key + "</Data></Cell><Cell><Data ss:Type=\"String\">" + text +
           "</Data></Cell></Row>\r\n";
}

// The frame of an office suite's spreadsheet XML around the rows of its first table.
std::string Workbook(const std::string& rows, const std::string& second = "")
{
    // The second argument lands after the closed first worksheet, so a test can add another sheet
    // without disturbing the first table.
    return "<?xml version=\"1.0\"?>\r\n<?mso-application progid=\"Excel.Sheet\"?>\r\n"
           "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
           "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\r\n"
           "<Styles><Style ss:ID=\"Default\"/></Styles>\r\n"
           "<Worksheet ss:Name=\"Texts\"><Table>\r\n" +
           rows + "</Table></Worksheet>\r\n" + second + "</Workbook>\r\n";
}
}  // namespace

class TTerminsTest : public THeadlessTest {
protected:
    void SetUp() override
    {
        THeadlessTest::SetUp();
        // Drops whatever table an earlier test left behind, so the instance fetched next starts
        // without entries.
        TTermins::Release();
        mTable = TTermins::Instance();
    }
    void TearDown() override
    {
        TTermins::Release();
        THeadlessTest::TearDown();
    }
    // Borrowed from the singleton and stale after a release, so a test that releases must fetch it
    // again.
    TTermins* mTable = nullptr;
};

TEST_F(TTerminsTest, LooksKeysUpWhateverTheirCase)
{
    // One workbook serves all the cases. A `#` in a text stands for a line break, `Dup` and `dup`
    // are the same key, an empty second cell stores an empty text, and a row with a single cell
    // leaves its key answering as if it were missing.
    WriteAssetFile("termins.xml",
                   Workbook(Row("Menu_Play", "Play") + Row("GameName", "Vorlin") + Row("Two", "first#second") +
                                Row("Cafe", "caf\xC3\xA9 \xE2\x82\xAC") + Row("Dup", "old") + Row("dup", "new") +
                                "<Row><Cell><Data>Blank</Data></Cell><Cell/></Row>\r\n" +
                                "<Row><Cell><Data>Alone</Data></Cell></Row>\r\n" + "<Row><Cell><Data/></Cell>" +
                                "<Cell><Data>no key</Data></Cell></Row>\r\n",
                            "<Worksheet><Table>" + Row("Later", "never") + "</Table></Worksheet>"));
    ASSERT_TRUE(mTable->Load("termins.xml"));
    struct Case {
        const char* key;
        std::wstring text;
    };
    const Case cases[] = {
        {"menu_play", L"Play"},
        {"MENU_PLAY", L"Play"},
        {"Menu_Play", L"Play"},
        {"two", L"first\nsecond"},
        {"cafe", L"caf\u00E9 \u20AC"},
        {"DUP", L"new"},              // the later row wins
        {"blank", L""},               // a stored empty text is not the key
        {"NoSuchKey", L"NoSuchKey"},  // a missing key keeps its case
        {"Alone", L"Alone"},
        {"Later", L"Later"},  // only the first worksheet is read
        {"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(mTable->GetText(c.key), c.text) << c.key;

    EXPECT_EQ(mTable->GetTextA("MENU_play"), "Play");
    EXPECT_EQ(mTable->GetTextA("NoSuchKey"), "NoSuchKey");
    // The narrow form has one byte per character. U+00E9 would fit but U+20AC does not, and one
    // such character empties the whole answer instead of just dropping out.
    EXPECT_EQ(mTable->GetTextA("cafe"), "") << "the euro sign has no narrow form";
    EXPECT_EQ(mTable->GetTextA("two"), "first\nsecond");
}

TEST_F(TTerminsTest, RichTextCellsFallBackToTheirFont)
{
    // These cells spell the element `ss:Data`, where Row() writes plain `Data`, and the loader has
    // to take both. `Rich` has its text directly inside the font, `Nested` has another element
    // there first.
    WriteAssetFile("termins.xml",
                   Workbook("<Row><Cell><Data>Rich</Data></Cell><Cell><ss:Data ss:Type=\"String\" "
                            "xmlns=\"http://www.w3.org/TR/REC-html40\"><Font html:Color=\"#FF0000\">Red#text</Font>"
                            "</ss:Data></Cell></Row>\r\n"
                            "<Row><Cell><Data>Nested</Data></Cell><Cell><ss:Data><Font><B>bold</B></Font>"
                            "</ss:Data></Cell></Row>\r\n"));
    ASSERT_TRUE(mTable->Load("termins.xml"));
    EXPECT_EQ(mTable->GetText("rich"), L"Red\ntext");
    EXPECT_EQ(mTable->GetText("nested"), L"") << "a font that starts with an element gives no text";
}

TEST_F(TTerminsTest, MissingFileOrTableLeavesTheTableAsItWas)
{
    // `a.xml` is the good table that must survive. The other two are well-formed but stop at
    // different depths: one has no worksheet, the other a worksheet without a table.
    WriteAssetFile("a.xml", Workbook(Row("Key", "Text")));
    WriteAssetFile("nosheet.xml", "<Workbook><Other/></Workbook>");
    WriteAssetFile("notable.xml", "<Workbook><Worksheet/></Workbook>");
    ASSERT_TRUE(mTable->Load("a.xml"));
    EXPECT_FALSE(mTable->Load("missing.xml"));
    EXPECT_FALSE(mTable->Load("nosheet.xml"));
    EXPECT_FALSE(mTable->Load("notable.xml"));
    EXPECT_EQ(mTable->GetText("key"), L"Text");
    std::string log = ReadWholeFile(TLog::Instance()->GetPath());
    EXPECT_NE(log.find("File not found missing.xml error=Failed to open file line = 0"), std::string::npos) << log;
    EXPECT_NE(log.find("notable.xml has no Worksheet with a Table"), std::string::npos) << log;
}

TEST_F(TTerminsTest, StringListsAreTakenByteForByteAndMerge)
{
    WriteAssetFile("a.xml", Workbook(Row("Kept", "kept") + Row("Over", "old")));
    // A lone 0xE9 is not valid UTF-8, so getting U+00E9 back shows that each byte became one
    // character. A string without a value stores an empty text, while an element of another name
    // is passed over.
    WriteAssetFile("strings.xml",
                   "<strings><string id=\"Over\" value=\"new#\xE9\"/><string id=\"NoValue\"/><other id=\"x\" "
                   "value=\"y\"/></strings>");
    ASSERT_TRUE(mTable->Load("a.xml"));
    ASSERT_TRUE(mTable->LoadStrings("strings.xml"));
    // Comes after the good loads, so the lookups below also show that a failed load takes nothing
    // away.
    EXPECT_FALSE(mTable->LoadStrings("missing.xml"));
    EXPECT_EQ(mTable->GetText("kept"), L"kept");
    EXPECT_EQ(mTable->GetText("OVER"), L"new#\u00E9") << "no UTF-8 decoding and no line break here";
    EXPECT_EQ(mTable->GetText("novalue"), L"");
    EXPECT_EQ(mTable->GetText("x"), L"x");
}

TEST_F(TTerminsTest, NarrowAndWideFormsAreOneBytePerCodePoint)
{
    EXPECT_EQ(mTable->Widen("\xE9t\xE9"), L"\u00E9t\u00E9");
    EXPECT_EQ(mTable->Narrow(L"\u00E9t\u00E9"), "\xE9t\xE9");
    // U+0100 is the first code point that does not fit in one byte.
    EXPECT_EQ(mTable->Narrow(L"\u0100"), "");
    EXPECT_FALSE(IsJapaneseLanguage());
}

TEST_F(TTerminsTest, ReleaseStartsAfresh)
{
    WriteAssetFile("a.xml", Workbook(Row("Key", "Text")));
    ASSERT_TRUE(mTable->Load("a.xml"));
    // The rows go with the old instance: `Key` answered `Text` before and now answers itself.
    TTermins::Release();
    mTable = TTermins::Instance();
    EXPECT_EQ(mTable->GetText("Key"), L"Key");
}

class StartupTextTest : public THeadlessTest {
protected:
    void TearDown() override
    {
        // The shutdown in the base runs while the table still exists, and the table is dropped
        // after it.
        THeadlessTest::TearDown();
        TTermins::Release();
    }
    TAppShell mShell;  // outlives the shutdown in TearDown
};

TEST_F(StartupTextTest, WindowTitleIsTheGameNameInUtf8)
{
    // A table left from an earlier test could supply the title, so the start is made to read the
    // file written here.
    TTermins::Release();
    WriteAssetFile("termins.xml", Workbook(Row("GameName", "Vorlin \xE2\x80\x93 caf\xC3\xA9")));
    ASSERT_EQ(StartApplication(&mShell), 0);
    ASSERT_NE(gWindow, nullptr);
    // The en dash has no one-byte form, so a title taken through the narrow text would come out
    // empty. The title must be encoded from the wide text.
    EXPECT_STREQ(SDL_GetWindowTitle(gWindow), "Vorlin \xE2\x80\x93 caf\xC3\xA9");
}

// Locks in a departure: the written start reads the table before the folder names are set, so its
// "File not found" would open (and truncate) a "log.txt" in the application-data folder itself,
// where another program's file of that name may lie.
TEST_F(StartupTextTest, MissingTableGivesTheKeyAsTitleAndLogsInTheUserFolder)
{
    TTermins::Release();
    ASSERT_EQ(StartApplication(&mShell), 0);
    ASSERT_NE(gWindow, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(gWindow), "GameName");
    EXPECT_EQ(TLog::Instance()->GetPath(), mUserFolder + "/log.txt");
    // The start goes on after the missing table and logs more, so the complaint is looked for as
    // the first of several lines.
    std::vector<std::string> lines = ReadLogLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "File not found termins.xml error=Failed to open file line = 0");
}
