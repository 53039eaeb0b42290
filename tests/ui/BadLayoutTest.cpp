// Layouts, help pages and cursors with positions and sizes far outside any screen, and colours
// outside their range, as fuzzing found them: they load clamped and draw without overflowing (the sanitizer build
// checks the arithmetic).
#include <gtest/gtest.h>

#include <string>

#include "WidgetTest.h"
#include "gfx/TGameCursors.h"
#include "ui/TClassicWindow.h"
#include "ui/THelpBook.h"
#include "ui/layout/TUIBaseBox.h"
#include "ui/layout/TUIInfoHolder.h"

namespace {
// This is 1048576, so a sum of several cut values stays far inside an int32_t.
constexpr int32_t kFar = 1 << 20;  // where layout values are cut

class BadLayoutTest : public WidgetTest {};

// The attributes are pasted into the object's XML as they stand; x, y, w and h are what the record
// must hold after loading.
struct HugeCase {
    const char* name;
    const char* attributes;
    int32_t x, y, w, h;
};

class HugeLayoutTest : public BadLayoutTest, public ::testing::WithParamInterface<HugeCase> {};

TEST_P(HugeLayoutTest, ValuesAreCutAndTheWindowDraws)
{
    WriteAssetFile("ui/huge.xml", std::string("<layout><object name=\"label\" type=\"text\" text=\"hello\" "
                                              "font=\"default\" color=\"10.20.300.999\" ") +
                                      GetParam().attributes + "/></layout>");
    TClassicWindow window("ui/huge.xml", true);
    const TUIBaseBox* label = window.GetInfoHolder()->FindInfo("label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->mX, GetParam().x);
    EXPECT_EQ(label->mY, GetParam().y);
    EXPECT_EQ(label->mW, GetParam().w);
    EXPECT_EQ(label->mH, GetParam().h);
    // Nothing is compared from here on: the window only has to get through showing, updating and
    // drawing with these values.
    window.Show();
    window.Update(0.1f);
    window.Draw();
}

// The cut works in both directions and for sizes too: h="-3000000" lies below -1048576 and becomes
// -kFar. 99999999999 does not even fit an int32_t, and must end at kFar instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Cases, HugeLayoutTest,
    ::testing::Values(HugeCase{"huge_height", "rect=\"10.10.100.2147483647\"", 10, 10, 100, kFar},
                      HugeCase{"huge_negative_place", "rect=\"-2147483648.-99999999.50.20\"", -kFar, -kFar, 50, 20},
                      HugeCase{"huge_keys", "x=\"99999999999\" y=\"5\" w=\"3000000\" h=\"-3000000\"", kFar, 5, kFar,
                               -kFar}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BadLayoutTest, HelpTextFarOffThePageIsCutAndDrawn)
{
    WriteAssetFile("help.xml", R"(<help><page DX="2147483647" DY="-2147483648">
        <text rect="2147483647.10.300.2147483647" id="t" font="default" color="74.59.99999999999.255"/>
        <image x="2147483647" y="0" image="none"/>
    </page></help>)");
    THelpBook book;
    book.Load("help.xml");
    ASSERT_EQ(book.GetPageCount(), 1);
    const HelpText_t& text = book.GetPage(0)->mTexts.at(0);
    // The page's offset and the text's place are cut separately and then added: DX and x each give
    // kFar, hence twice kFar. The sum is not cut again. Likewise DY gives -kFar, and the text's
    // own 10 is added to it.
    EXPECT_EQ(text.mX, 2 * kFar);
    EXPECT_EQ(text.mY, 10 - kFar);
    EXPECT_EQ(text.mH, kFar);
    book.Draw(0, 1.0f);
}

TEST_F(BadLayoutTest, CursorWithAFrameBeyondAnyPictureStillDraws)
{
    SavePng("cur/arrow.png", 8, 8, [](int, int) { return 0xFFFF0000u; });
    // The picture is only 8 x 8. The first rectangle is far larger than it; the second has a width
    // that fits an int32_t, but four frames of it side by side would come to 8452311156, which
    // does not.
    WriteAssetFile("cursors.xml", R"(<game><cursors>
        <cursor name="default" filename="cur/arrow" rect="0,0,99999999999,2147483647" hotspot="1,1"/>
        <cursor name="hand" filename="cur/arrow" rect="0,0,2113077789,8" frames="4" speed="0.01"/>
    </cursors></game>)");
    LoadGameCursors("cursors.xml");
    TGameCursors* cursors = TGameCursors::Instance();
    ASSERT_NE(cursors->GetCurrent(), nullptr);
    cursors->SetMousePosition(100, 100);
    for (const char* name : {"default", "hand"}) {
        cursors->Select(name);
        cursors->Update(0.1f);
        cursors->Draw();
    }
    // The cursors are a singleton, so they are dropped here to keep these two out of later tests.
    TGameCursors::Destroy();
}
}  // namespace
