// Selectable text rows: the "textselectuser" vocabulary of the player list's holder, the row's
// colours under the pointer, selected and not, and its fill and frame.
#include <gtest/gtest.h>

#include <string>

#include "WidgetTest.h"
#include "ui/TMyWindowManager.h"
#include "ui/TSimpleTextSelected.h"
#include "ui/layout/TUIInfoHolder.h"
#include "ui/layout/TUIInfoHolderSelectUser.h"
#include "ui/layout/TUITextSelected.h"

namespace {
// Both rows are 200 x 30: "name1" covers x 100 to 299 and y 100 to 129, "framed" the same columns
// and y 200 to 229. The pointer and pixel positions in the tests are chosen from these, so moving
// a row means changing them too. "name1" gets its colours from the style, while "framed" states
// its own.
constexpr const char* kRows = R"(<l>
    <style name="rows" type="textselectuser" color="200.200.200.255" overcolor="0.255.0.255"
           selectedcolor="255.0.0.255" backcolor="0.0.255.255"/>
    <object name="name1" type="textselectuser" style="rows" x="100" y="100" w="200" h="30" font="test" text="AB"
            flags="2"/>
    <object name="framed" type="textselectuser" x="100" y="200" w="200" h="30" font="test" text="AB"
            framecolor="255.255.255.255" backcolor="0.0.255.255" color="200.200.200.255"/>
</l>)";

// Compares exactly, without a tolerance. That holds here because the expected components are 0 or
// 1, or both sides are colours of the same row; a value such as 200 / 255 is checked with
// EXPECT_FLOAT_EQ instead.
bool SameColor(const Color_t& a, const Color_t& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class SelectableTextTest : public WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        TiXmlDocument document;
        document.Parse(kRows);
        mHolder.Load(document.RootElement());
        mScreen = new TMyWindow();
        mScreen->mWidth = 1366;
        mScreen->mHeight = 768;
        mWindows->SetScreen(mScreen, false, 0);
    }
    TSimpleTextSelected* Row(const char* name)
    {
        // A name that is not in kRows, or a record of another type, becomes null here, so a test
        // must ask for a row of kRows.
        return CreateSimpleTextSelected(dynamic_cast<TUITextSelected*>(mHolder.FindInfo(name)), mScreen);
    }
    void Draw()
    {
        // The backdrop differs from every colour in kRows, so a pixel still 0x101010 was not drawn
        // on.
        ClearScreen(0x101010);
        mScreen->Draw();
    }

    TUIInfoHolderSelectUser mHolder;
    TMyWindow* mScreen = nullptr;
};

TEST_F(SelectableTextTest, OnlyThePlayerListsHolderKnowsTheRows)
{
    TiXmlDocument document;
    document.Parse(kRows);
    // The same document goes into both holders, so the different outcome comes from the holder and
    // not from the XML.
    TUIInfoHolder plain;
    plain.Load(document.RootElement());
    EXPECT_EQ(plain.FindInfo("name1"), nullptr) << "an unlisted type for an ordinary holder";
    auto* record = dynamic_cast<TUITextSelected*>(mHolder.FindInfo("name1"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->mKind, kUITextSelected);
    EXPECT_TRUE(SameColor(record->mRowOverColor, Color_t{0, 1, 0, 1})) << "from the style";
    EXPECT_TRUE(SameColor(record->mRowSelectedColor, Color_t{1, 0, 0, 1}));
    EXPECT_TRUE(SameColor(record->mBackColor, Color_t{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(record->mNormalColor.r, 200.0f / 255.0f) << "the style's colour";
}

TEST_F(SelectableTextTest, SelectedRowKeepsItsColourUnderThePointer)
{
    TSimpleTextSelected* row = Row("name1");
    row->SetSelected(false);
    Move(150, 115);
    EXPECT_TRUE(SameColor(row->mTextColor, Color_t{0, 1, 0, 1})) << "hovered";
    // y 400 is below both rows, the lower of which ends at 229.
    Move(150, 400);
    EXPECT_TRUE(SameColor(row->mTextColor, row->mNormalColor)) << "left";
    row->SetSelected(true);
    Move(150, 115);
    EXPECT_TRUE(SameColor(row->mTextColor, Color_t{1, 0, 0, 1})) << "selected, hovered";
    // The pointer still rests on the row, yet unselecting brings back the normal colour rather
    // than the hover colour.
    row->SetSelected(false);
    EXPECT_TRUE(SameColor(row->mTextColor, row->mNormalColor)) << "unselected under the pointer";
    Draw();
    // 200 is 0xC8, the style's "color" at full opacity.
    EXPECT_EQ(Hex(At(103, 118)), Hex(0xC8C8C8)) << "drawn in its own colour, not the hover colour";
}

TEST_F(SelectableTextTest, FrameShowsAlwaysAndTheFillOnlyWhileSelected)
{
    TSimpleTextSelected* row = Row("framed");
    row->SetSelected(false);
    Draw();
    EXPECT_EQ(Hex(At(100, 210)), Hex(0xFFFFFF)) << "the frame";
    EXPECT_EQ(Hex(At(250, 210)), Hex(0x101010)) << "no fill";
    row->SetSelected(true);
    Draw();
    // 299 is the last column of the row (100 + 200 - 1), so this checks the right edge where the
    // first check took the left one.
    EXPECT_EQ(Hex(At(299, 220)), Hex(0xFFFFFF)) << "the frame";
    EXPECT_EQ(Hex(At(250, 210)), Hex(0x0000FF)) << "the fill of a selected row";
    // The row now spans x -10 to 189 and is still selected. Column 150 is inside it, so only the
    // position can account for the missing fill.
    row->mX = -10;  // partly off the left edge
    Draw();
    EXPECT_EQ(Hex(At(150, 210)), Hex(0x101010)) << "no fill off screen";
}

TEST_F(SelectableTextTest, FactoryAppendsTheRowOnce)
{
    TSimpleTextSelected* row = Row("name1");
    EXPECT_EQ(row->mParent, mScreen);
    EXPECT_EQ(mScreen->mChildren.size(), 1u);
    EXPECT_EQ(row->mName, "name1");
}
}  // namespace
