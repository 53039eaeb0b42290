// The help book: reading pages, their text blocks, pictures and animations; turning pages and
// restarting their animations; and drawing texts under pictures under animations.
#include <gtest/gtest.h>

#include <string>

#include "WidgetTest.h"
#include "ui/THelpBook.h"

namespace {
// Each wide character is cut to one char on its own, so the result is faithful only for plain
// ASCII, which the texts compared here are.
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

class HelpBookTest : public WidgetTest {
protected:
    // Wraps the pages in the root element and stores them under the name the tests load, so it has
    // to run before mBook.Load.
    void WriteBook(const std::string& pages) { WriteAssetFile("help.xml", "<help>" + pages + "</help>"); }
    // The first row, top to bottom, in which column x holds the colour; -1 when none does.
    int RowOf(int x, int y0, int y1, uint32_t color)
    {
        // The range ends before y1: rows 100 to 139 are searched for 100 and 140. The first match
        // wins, which gives the topmost row of a glyph.
        for (int y = y0; y < y1; ++y)
            if (At(x, y) == color) return y;
        return -1;
    }
    THelpBook mBook;
};

struct BlockCase {
    const char* name;
    const char* attributes;
    // The rectangle expected after the page's offset has been added, not the numbers as written in
    // the attributes.
    int32_t x, y, w, h;
};

class TextBlockTest : public HelpBookTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(TextBlockTest, ReadsTheBlocksRectangleAndAddsThePageOffset)
{
    const BlockCase& c = GetParam();
    // The offset moves the block and leaves its size alone: x 10 + 5 = 15 and y 20 + 7 = 27, while
    // 300 by 40 stays.
    WriteBook(std::string(R"(<page DX="5" DY="7"><text )") + c.attributes + "/></page>");
    mBook.Load("help.xml");
    ASSERT_EQ(mBook.GetPageCount(), 1);
    // Asserted rather than expected, because the next line takes element 0.
    ASSERT_EQ(mBook.GetPage(0)->mTexts.size(), 1u);
    const HelpText_t& text = mBook.GetPage(0)->mTexts[0];
    EXPECT_EQ(text.mX, c.x);
    EXPECT_EQ(text.mY, c.y);
    EXPECT_EQ(text.mW, c.w);
    EXPECT_EQ(text.mH, c.h);
}

// A rect with a width above 0 hides the single keys, so x="99" has no effect. With width 0 the
// keys take over and get the offset too: 1 + 5 = 6 and 2 + 7 = 9. A rect of three numbers still
// counts, its height staying 0 although h="50" is given.
INSTANTIATE_TEST_SUITE_P(Cases, TextBlockTest,
                         ::testing::Values(BlockCase{"rect", R"(rect="10.20.300.40" x="99")", 15, 27, 300, 40},
                                           BlockCase{"rect_of_width_0_uses_the_keys",
                                                     R"(rect="10.20.0.40" x="1" y="2" w="3" h="4")", 6, 9, 3, 4},
                                           BlockCase{"rect_of_three_numbers_counts_so_far",
                                                     R"(rect="10.20.300" h="50")", 15, 27, 300, 0},
                                           BlockCase{"keys_only", R"(x="1" y="2" w="3" h="4")", 6, 9, 3, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpBookTest, BlockTakesItsTextFromTheTableAndKeepsItsSettings)
{
    LoadTexts({{"help_one", "Paint by numbers"}});
    // The second block gives only a rectangle and an id that is not in the table, to show the
    // fallback text and the default alignment next to a fully described block.
    WriteBook(R"(<page><text rect="0.0.100.20" id="help_one" font="big" fontsize="30" align="1" color="255.0.0.255"/>
                 <text rect="0.0.100.20" id="no_such_key"/></page>)");
    mBook.Load("help.xml");
    const std::vector<HelpText_t>& texts = mBook.GetPage(0)->mTexts;
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(Narrow(texts[0].mText), "Paint by numbers");
    EXPECT_EQ(texts[0].mFont, "big");
    EXPECT_EQ(texts[0].mFontSize, 30);
    EXPECT_EQ(texts[0].mAlign, 1);
    // Colour parts are written as 0 to 255 and kept as 0 to 1, so 255 becomes 1.0.
    EXPECT_FLOAT_EQ(texts[0].mColor.r, 1.0f);
    EXPECT_EQ(Narrow(texts[1].mText), "no_such_key") << "a missing key shows itself";
    EXPECT_EQ(texts[1].mAlign, 0);
}

TEST_F(HelpBookTest, PagesTurnWithinTheBook)
{
    WriteBook("<page/><page/><page/>");
    mBook.Load("help.xml");
    ASSERT_EQ(mBook.GetPageCount(), 3);
    EXPECT_EQ(mBook.GetCurrentPage(), 0);
    // Turning back on page 0 has to leave the index at 0; a step to -1 would make it useless as an
    // index into the pages.
    mBook.PrevPage();
    EXPECT_EQ(mBook.GetCurrentPage(), 0) << "no page before the first";
    mBook.NextPage();
    mBook.NextPage();
    EXPECT_EQ(mBook.GetCurrentPage(), 2);
    mBook.NextPage();
    EXPECT_EQ(mBook.GetCurrentPage(), 2) << "no page after the last";
    mBook.PrevPage();
    EXPECT_EQ(mBook.GetCurrentPage(), 1);
}

TEST_F(HelpBookTest, BookWithoutPagesStaysStill)
{
    // No book was written in this test, so the load fails, and the book has to stay usable as an
    // empty one.
    mBook.Load("help.xml");  // not there
    EXPECT_TRUE(ContainsInOrder(ReadLogLines(), {"help.xml"})) << "the missing file is logged";
    EXPECT_EQ(mBook.GetPageCount(), 0);
    mBook.NextPage();
    mBook.PrevPage();
    EXPECT_EQ(mBook.GetCurrentPage(), 0);
    // The index still reads 0 in an empty book although there is no page 0, so a caller has to
    // test the pointer and not the index.
    EXPECT_EQ(mBook.GetCurrent(), nullptr);
    // Nothing is compared here: the test passes if drawing a page that does not exist, at 0 or at
    // -1, simply returns.
    mBook.Draw(0, 1.0f);
    mBook.Draw(-1, 1.0f);
}

TEST_F(HelpBookTest, TurningToAPageRestartsItsAnimations)
{
    // The sheet is 40 by 10 pixels, which holds exactly the four frames of 10 by 10 that the page
    // asks for.
    SaveSolidPng("help/anim.png", 40, 10, 0xFF0000FF);
    WriteBook(
        R"(<page><cadrimage x="3" y="4" filename="help/anim" frames="4" cadrw="10" cadrh="10" speed="0.1"/></page>)");
    mBook.Load("help.xml");
    // The reference stays good through the page turn below because turning restarts the same
    // animation object and does not reload the book.
    TCadrImage& animation = *mBook.GetPage(0)->mAnimations.at(0);
    EXPECT_TRUE(animation.mPlaying) << "the first page plays from the start";
    // At 0.1 seconds a frame, 0.25 seconds complete two steps, so frame 2 shows and half a step is
    // left over.
    mBook.GetCurrent()->UpdateAnimations(0.25f);
    EXPECT_EQ(animation.mFrame, 2);
    mBook.NextPage();  // the last page already: it stays and starts over
    EXPECT_EQ(animation.mFrame, 0);
    EXPECT_TRUE(animation.mPlaying);
    EXPECT_EQ(animation.mLoops, -1) << "endlessly";
    EXPECT_EQ(mBook.GetPage(0)->mAnimationPositions.at(0).x, 3);
}

// Frame sizes beyond any sheet are cut when the page is read, so a frame's place in its sheet
// (size times row) stays in range however many frames there are.
TEST_F(HelpBookTest, HugeFrameSizesAreCutSoThatFramesCannotOverflow)
{
    // No picture of this name is saved, so the frames can only come from the numbers in the
    // element, all of them at the limits of a 32-bit integer.
    WriteBook(R"(<page><cadrimage filename="help/none" frames="5" cadrw="2147483647" cadrh="2147483647"
                 tw="-2147483648" x="2147483647" y="-2147483648" speed="0.1"/></page>)");
    mBook.Load("help.xml");
    TCadrImage& animation = *mBook.GetPage(0)->mAnimations.at(0);
    // Guards the index 4 used below; the frame count of 5 is kept as given, only the sizes are
    // cut.
    ASSERT_EQ(animation.mFrames.size(), 5u);
    // The fifth frame lies four heights down: 4 * 16384 = 65536. With the height as written, 4 *
    // 2147483647 would not fit in 32 bits.
    EXPECT_EQ(animation.mFrames[4].y, 4 * 16384);
    EXPECT_EQ(animation.mFrames[4].h, 16384);
    // The extreme position and target width are still in place here, so drawing has to cope with
    // them; getting past this line is the check.
    mBook.Draw(0, 1.0f);
}

TEST_F(HelpBookTest, TextsDrawUnderPicturesUnderAnimationsWhateverTheirOrder)
{
    SaveSolidPng("help/green.png", 30, 30, 0xFF00FF00);
    SaveSolidPng("help/blue.png", 40, 40, 0xFF0000FF);
    // The elements stand in the reverse of the drawing order, so a book that drew them as they
    // come would put the text on top and fail.
    WriteBook(R"(<page>
        <cadrimage x="40" y="0" filename="help/blue" frames="1" cadrw="40" cadrh="40" speed="1"/>
        <image x="20" y="0" image="help/green"/>
        <text rect="0.0.200.40" id="AAAAAAAAAAAAAAAAAAA" color="255.0.0.255" align="2"/>
    </page>)");
    mBook.Load("help.xml");
    // The origin is added to every place on the page: the text starts at x 100, the picture covers
    // 120 to 149 and the animation 140 to 179.
    mBook.SetOrigin(100, 100);
    ClearScreen(0x000000);
    mBook.Draw(0, 1.0f);
    // Column 103 is left of the picture, so red there can only be the text. The row found is used
    // for the other three probes, which makes sure they hit a height where the text has ink.
    const int row = RowOf(103, 100, 140, 0xFF0000);
    ASSERT_GE(row, 100) << "the text, in the font \"default\" when the block names none";
    ASSERT_LT(row, 130);
    // Column 125 is under the picture alone, 145 is where picture and animation overlap, and 185
    // is past the animation's end at 180.
    EXPECT_EQ(Hex(At(125, row)), Hex(0x00FF00)) << "the picture covers the text";
    EXPECT_EQ(Hex(At(145, row)), Hex(0x0000FF)) << "the animation covers the picture and the text";
    EXPECT_EQ(Hex(At(185, row)), Hex(0xFF0000)) << "the text beyond both";
}

struct AlignCase {
    const char* name;
    int32_t align;
    int32_t glyphX;  // where the two glyphs begin, the block at 100 being 200 wide
};

// Uses the same book fixture, with one run per alignment value.
class HelpAlignTest : public HelpBookTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(HelpAlignTest, AlignsTheBlocksText)
{
    const AlignCase& c = GetParam();
    WriteBook(R"(<page><text rect="0.0.200.40" id="AA" color="255.0.0.255" align=")" + std::to_string(c.align) +
              R"("/></page>)");
    mBook.Load("help.xml");
    mBook.SetOrigin(100, 100);
    ClearScreen(0x000000);
    mBook.Draw(0, 1.0f);
    // Probes three pixels into the first glyph. RowOf gives -1 when the column has no red, which
    // fails the comparison with 100.
    const int row = RowOf(c.glyphX + 3, 100, 140, 0xFF0000);
    EXPECT_GE(row, 100) << "no glyph at " << c.glyphX;
    // The column just before the expected start has to be empty; without this check a text that
    // began further left would pass as well.
    EXPECT_EQ(RowOf(c.glyphX - 3, 100, 140, 0xFF0000), -1) << "something left of " << c.glyphX;
}

// The two glyphs are 20 pixels wide together. Centred they begin at 100 + (200 - 20) / 2 = 190,
// right-aligned at 100 + 200 - 20 = 280. The value -1 behaves like 2 and not like the default 0.
INSTANTIATE_TEST_SUITE_P(Cases, HelpAlignTest,
                         ::testing::Values(AlignCase{"0_centres", 0, 190}, AlignCase{"1_right_aligns", 1, 280},
                                           AlignCase{"2_left_aligns", 2, 100},
                                           AlignCase{"minus_1_left_aligns", -1, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpBookTest, ShippedBookHasItsPagesAndPictures)
{
    // Brings in the real book with its picture folder, so this test fails when a page names a
    // picture that is not among them.
    UseShippedAssets({"help.xml", "textures/help"});
    mBook.Load("help.xml");
    ASSERT_GE(mBook.GetPageCount(), 3);
    for (int i = 0; i < mBook.GetPageCount(); ++i) {
        const THelpPage& page = *mBook.GetPage(i);
        EXPECT_FALSE(page.mTexts.empty()) << "page " << i;
        // A page may have no pictures at all; those it does name must have a texture.
        for (const HelpImage_t& image : page.mImages) EXPECT_TRUE(image.mImage->GetTexture()) << "page " << i;
        for (const auto& animation : page.mAnimations) EXPECT_TRUE(animation->mImage.GetTexture()) << "page " << i;
    }
    // No page reference from the loop may be used after this, since the pages go with the book's
    // content.
    mBook.Clear();
    EXPECT_EQ(mBook.GetPageCount(), 0);
}
}  // namespace
